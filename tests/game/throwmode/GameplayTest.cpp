// The throw mode's controller: counters, resets that always announce themselves, the one-frame
// routine, stops with and without scene pieces, the reactions to the pieces' events, and a whole
// throw played through real pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/core/RoutineHost.h"
#include "engine/core/Transform.h"
#include "game/throwmode/Gameplay.h"
#include "support/SnippetWorld.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using Sources::Gameplay;

// Writes down each callback as a word, in order of arrival, so a case can compare the whole
// sequence and an unexpected or repeated call shows up as well as a lacking one.
struct Listener : Sources::IGameplayListener {
    void OnBeginPresentationLevel() override { calls.push_back("begin presentation"); }
    void OnEndPresentationLevel() override { calls.push_back("end presentation"); }
    void OnBeginActionThrowing() override { calls.push_back("begin throwing"); }
    void OnEndActionThrowing() override { calls.push_back("end throwing"); }
    void OnEndGame(bool isFail) override { calls.push_back(isFail ? "lost" : "won"); }
    std::vector<std::string> calls;
};

// A controller with no scene pieces assigned and no selector bound. The listener is declared
// before the controller because the controller is built on a reference to it and must be destroyed
// first.
class GameplayTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    Listener listener;
    Gameplay gameplay{listener};
};

// The bonus starts at one while the other two counters start at zero, and the mode may not go on
// until something, such as a picked force, allows it.
TEST_F(GameplayTest, ANewModeCountsNoThrowsNoScoreAndABonusOfOne) {
    EXPECT_EQ(gameplay.CountThrows(), 0);
    EXPECT_EQ(gameplay.CountScore(), 0);
    EXPECT_EQ(gameplay.CountBonus(), 1);
    EXPECT_FALSE(gameplay.OnContinue());
}

// The counters already hold 0 and 1, so this reset changes no value and must still announce both,
// score before bonus. The throw counter is not announced. Exactly two entries also show that
// subscribing by itself delivers no current value.
TEST_F(GameplayTest, ResettingAnnouncesScoreAndBonusOnceEachEvenWhenUnchanged) {
    std::vector<std::string> seen;
    gameplay.OnCountScoreChanged().Subscribe([&](int v) { seen.push_back("score " + std::to_string(v)); });
    gameplay.OnCountBonusChanged().Subscribe([&](int v) { seen.push_back("bonus " + std::to_string(v)); });
    gameplay.OnCountThrowsChanged().Subscribe([&](int v) { seen.push_back("throws " + std::to_string(v)); });

    gameplay.ResetCounters();

    EXPECT_EQ(seen, (std::vector<std::string>{"score 0", "bonus 1"}));
    EXPECT_TRUE(listener.calls.empty());
}

// No references were ever assigned, so each step that needs a scene piece has to be passed over.
// The single 0 in `scores` shows that the reset at the end is still reached.
TEST_F(GameplayTest, StoppingWithoutScenePiecesResetsTheCountersAndCallsNoListener) {
    std::vector<int> scores;
    gameplay.OnCountScoreChanged().Subscribe([&](int v) { scores.push_back(v); });

    gameplay.StopGameplay();

    EXPECT_FALSE(gameplay.OnContinue());
    EXPECT_EQ(gameplay.CountScore(), 0);
    EXPECT_EQ(gameplay.CountBonus(), 1);
    EXPECT_EQ(gameplay.CountThrows(), 0);
    EXPECT_EQ(scores, (std::vector<int>{0}));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(GameplayTest, StoppingTurnsOffSwipeAndCameraTrackingAndPutsTheCameraAtTheStartView) {
    engine::GameObject* camera = world.CreateObject("Camera");
    // Away from the start view, so the equal positions below can come only from a move.
    camera->transform()->SetPosition({9, 9, 9});
    Gameplay::References refs;
    // Thrower, thrown object and marker manager stay unset here, so stopping has to work with a
    // partly filled set of references.
    refs.cameraLookAt = camera->AddComponent<Sources::LookAt>();
    refs.cameraSmoothFollow = camera->AddComponent<Sources::SmoothFollow>();
    refs.throwingSwipe = world.CreateObject("Swipe")->AddComponent<Sources::ThrowingSwipe>();
    engine::GameObject* start = world.CreateObject("StartView");
    start->transform()->SetPosition({1, 2, 3});
    // A turned start view makes the rotation check meaningful; with no turn it would match a
    // camera that was never rotated.
    start->transform()->SetEulerAngles({10, 20, 0});
    refs.startView = start->AddComponent<Sources::SceneReferencePointer>();
    gameplay.AssignReferences(refs);

    gameplay.StopGameplay();

    EXPECT_FALSE(refs.cameraLookAt->enabled());
    EXPECT_FALSE(refs.cameraSmoothFollow->enabled());
    EXPECT_FALSE(refs.throwingSwipe->enabled());
    // Compared exactly: a stop puts the camera in place at once, without the easing that follows a
    // finished throw.
    EXPECT_EQ(camera->transform()->position(), start->transform()->position());
    EXPECT_EQ(camera->transform()->rotation(), start->transform()->rotation());
    EXPECT_EQ(gameplay.CountBonus(), 1);
}

// Covers two kinds of absence: a reference that was set and whose piece was then destroyed, and
// references that were never set. Neither may end the stop early.
TEST_F(GameplayTest, UnsetOrDestroyedScenePiecesAreSkippedAndTheLaterStepsStillRun) {
    engine::GameObject* camera = world.CreateObject("Camera");
    camera->transform()->SetPosition({9, 9, 9});
    Gameplay::References refs;
    refs.throwingSwipe = world.CreateObject("Swipe")->AddComponent<Sources::ThrowingSwipe>();
    // Destroyed before the references are handed over, so the controller receives a reference to
    // something already gone.
    world.Destroy(refs.throwingSwipe.Get());
    refs.cameraLookAt = camera->AddComponent<Sources::LookAt>();  // no follow component, no start view
    gameplay.AssignReferences(refs);
    int bonusAnnounced = 0;
    gameplay.OnCountBonusChanged().Subscribe([&](int) { ++bonusAnnounced; });

    gameplay.StopGameplay();

    // The look-at is switched off although its follow partner is unset, so the two camera pieces
    // are handled independently. With no start view the camera keeps its place at (9, 9, 9).
    EXPECT_FALSE(refs.cameraLookAt->enabled());
    EXPECT_EQ(camera->transform()->position(), engine::Vec3(9, 9, 9));
    // One announcement proves that the counter reset ran after the skipped pieces, and ran once.
    EXPECT_EQ(bonusAnnounced, 1);
}

TEST_F(GameplayTest, TheGameplayRoutineWaitsOneFrameAndEndsWhateverTheLevel) {
    engine::RoutineHost host(world.scheduler());
    // The same controller runs both levels in turn, so the second run also shows that the first
    // left nothing behind that would hold it up. Each run is unfinished right after it starts and
    // done one frame later.
    for (int level : {0, 7}) {
        SCOPED_TRACE(level);
        engine::Routine routine = host.StartRoutine(gameplay.ProcessGameplay(level));
        EXPECT_FALSE(routine.IsDone());
        world.Frames(1);
        EXPECT_TRUE(routine.IsDone());
    }
    EXPECT_EQ(gameplay.CountScore(), 0);
    EXPECT_EQ(gameplay.CountBonus(), 1);
    EXPECT_TRUE(listener.calls.empty());
}

// ---- with the scene pieces ---------------------------------------------------------------------

// A small throwing range: a thrower whose hand holds a ball, a floor (a world bound), a crate (an
// obstacle), a bench, a bonus ring, a force bar, a swipe and a camera with its start view.
class ThrowRange : public ::testing::Test {
protected:
    ThrowRange() {
        // The numbers the cases rest on: the ball loads kinematic in the hand at height 1.5, the
        // floor's top is at 0, and the swipe's full force is 0.01 on y. The force bar starts
        // inactive, and its speed of 0 keeps the pointer at whichever end a sweep begins, so a
        // pick gives 0. The camera starts away from its start view with both tracking components
        // off.
        world.Load(R"({"name": "Thrower", "components": [{"type": "ThrowerMan", "_delayBeforeDetachItem": 0.2}], "children": [
                        {"name": "Hand", "position": [0, 1.5, 0], "children": [
                          {"name": "Ball", "tag": "Player", "components": [{"type": "Rigidbody", "isKinematic": true},
                            {"type": "SphereCollider", "radius": 0.2},
                            {"type": "Attacher", "_defaultParent": "Thrower/Hand", "_externalParent": "Flight"},
                            {"type": "ThrowableObject", "_attacher": "Thrower/Hand/Ball:Attacher"}]}]}]},
                      {"name": "Flight"},
                      {"name": "Floor", "tag": "WorldBound", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
                      {"name": "Crate", "tag": "Obstacle", "position": [0, 0.5, 30], "components": [{"type": "BoxCollider"}]},
                      {"name": "Bench", "position": [0, 0.5, -30], "components": [{"type": "BoxCollider"}]},
                      {"name": "Markers", "components": [{"type": "BonusMarkerManager", "_objects": ["Markers/Ring:TriggerObject"],
                                                          "_actionOnTigger": "DisableTrigger"}],
                       "children": [{"name": "Ring", "tag": "Bonus", "position": [0, 30, 0],
                                     "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "TriggerObject"}]}]},
                      {"name": "Swipe", "components": [{"type": "ThrowingSwipe", "enabled": false, "_forceForEachAxis": [0, 0.01, 0]}]},
                      {"name": "StartView", "position": [0, 3, -5], "components": [{"type": "SceneReferencePointer"}]},
                      {"name": "Camera", "position": [9, 9, 9], "components": [{"type": "LookAt", "enabled": false, "_target": "Thrower/Hand/Ball"},
                                                                  {"type": "SmoothFollow", "enabled": false, "_target": "Thrower/Hand/Ball"}]},
                      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                        {"name": "Power", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                           "anchoredPosition": [0, 200], "sizeDelta": [400, 100]},
                          {"type": "HorizontalSelectorWidget", "_activeArea": "Canvas/Power", "_pointer": "Canvas/Power/Pointer", "_speed": 0}],
                         "children": [{"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                      "sizeDelta": [0, 0]}, {"type": "Image"}]},
                                      {"name": "Pointer", "components": [{"type": "RectTransform"}]}]}]})");
        refs.throwerMan = world.Get<Sources::ThrowerMan>("Thrower");
        refs.throwableObject = world.Get<Sources::ThrowableObject>("Thrower/Hand/Ball");
        refs.throwingSwipe = world.Get<Sources::ThrowingSwipe>("Swipe");
        refs.cameraLookAt = world.Get<Sources::LookAt>("Camera");
        refs.cameraSmoothFollow = world.Get<Sources::SmoothFollow>("Camera");
        refs.startView = world.Get<Sources::SceneReferencePointer>("StartView");
        refs.bonusMarkerManager = world.Get<Sources::BonusMarkerManager>("Markers");
        gameplay.AssignReferences(refs);
        // The bar's object is inactive in the scene, so the search has to include inactive
        // objects.
        selector = world.FindFirst<Sources::HorizontalSelectorWidget>(true);
        gameplay.Bind(selector);
        // The wiring a throw-mode scene makes.
        refs.throwingSwipe->OnSwipeEvent.Subscribe([this](engine::Vec3 f) { gameplay.OnSwipe(f); });
        refs.throwableObject->OnCollisionEnterEvent.Subscribe([this](const engine::Collision& c) { gameplay.OnObjectThrownHasCollisionEnter(c); });
        refs.throwableObject->OnMovementStoppedOnCollisionEvent.Subscribe(
            [this](const engine::Collision& c) { gameplay.OnObjectThrownHasStoppedOnCollision(c); });
        refs.bonusMarkerManager->OnEnterToObjectEvent.Subscribe(
            [this](int n, Sources::TriggerObject* t, engine::Collider* c) { gameplay.OnEnterToBonusMarkerObject(n, t, c); });
    }
    // Each input gets a frame of its own, so a press, a move and a release are seen one after the
    // other and not merged into one frame.
    void Pointer(engine::InputEvent::Type type, engine::Vec2 at = {}) {
        world.QueueInput({.type = type, .position = at});
        world.Frames(1);
    }
    /// A press on the force bar, then a swipe of 500 pixels straight up.
    void PickAndSwipe() {
        Pointer(engine::InputEvent::Type::PointerDown, {540, 200});
        Pointer(engine::InputEvent::Type::PointerUp);
        // The swipe starts at y 600, well above the bar at 200, so this press is not another one
        // on the bar.
        Pointer(engine::InputEvent::Type::PointerDown, {540, 600});
        Pointer(engine::InputEvent::Type::PointerMove, {540, 1100});
        Pointer(engine::InputEvent::Type::PointerUp);
    }
    /// A collision of the ball with the object at this path.
    engine::Collision With(const std::string& path) {
        // Only the object and its collider are filled in; the other fields keep their defaults, so
        // the handlers are judged on what was hit and not on contact details.
        engine::Collision c;
        c.gameObject = world.Find(path);
        c.collider = c.gameObject->GetComponent<engine::Collider>();
        return c;
    }

    // Frames of 0.02 s, so that two frames are the 0.04 s of gravity checked during the flight.
    // Members are destroyed in reverse order: the routine host goes first, then the controller,
    // then the world they both use.
    engine::testing::SnippetWorld world{1.0 / 50};
    Listener listener;
    Gameplay gameplay{listener};
    Gameplay::References refs;
    Sources::HorizontalSelectorWidget* selector = nullptr;
    engine::RoutineHost host{world.scheduler()};
};

TEST_F(ThrowRange, APickedForceBeginsAThrowAndLetsTheModeGoOn) {
    // The object has to be switched on before the selector is activated, because the scene loads
    // it inactive.
    selector->gameObject()->SetActive(true);
    selector->ActivateSelector(true);
    Pointer(engine::InputEvent::Type::PointerDown, {540, 200});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"begin throwing"}));
    EXPECT_TRUE(gameplay.OnContinue());
    // The press lands in the middle of the bar, yet the factor is 0: the value comes from where
    // the pointer stands, not from where the finger touches.
    EXPECT_EQ(gameplay.ForceOfThrowFactor(), 0) << "the pointer stood at an end";
}

TEST_F(ThrowRange, WhatTheThrownObjectHitsDecidesWhetherTheSwipeGoesOffAndTheGameEnds) {
    struct Case {
        const char* hit;
        bool swipeOn;
        std::vector<std::string> calls;
    };
    // The tag decides. "WorldBound" leaves the swipe on and the game running, an untagged object
    // switches the swipe off, and "Obstacle" switches it off and also ends the game as lost.
    for (const Case& c : {Case{"Floor", true, {}}, Case{"Bench", false, {}}, Case{"Crate", false, {"lost"}}}) {
        SCOPED_TRACE(c.hit);
        listener.calls.clear();
        // The swipe is switched on again and the calls are cleared for each row, since an earlier
        // row may have switched it off or left an entry.
        refs.throwingSwipe->SetEnabled(true);
        gameplay.OnObjectThrownHasCollisionEnter(With(c.hit));
        EXPECT_EQ(refs.throwingSwipe->enabled(), c.swipeOn);
        EXPECT_EQ(listener.calls, c.calls);
    }
}

TEST_F(ThrowRange, ComingToRestHoldsTheObjectStillAndLetsTheModeGoOn) {
    // The ball loads kinematic, so it is pushed first; otherwise the check below could pass on its
    // loaded state alone.
    refs.throwableObject->AddForce(engine::Vec3(0, 0, 1));
    gameplay.OnObjectThrownHasStoppedOnCollision(With("Floor"));
    EXPECT_TRUE(refs.throwableObject->IsKinematic());
    EXPECT_TRUE(gameplay.OnContinue());
}

TEST_F(ThrowRange, OnlyTheThrownObjectInABonusMarkerRaisesTheBonus) {
    std::vector<int> bonuses;
    gameplay.OnCountBonusChanged().Subscribe([&](int b) { bonuses.push_back(b); });
    auto* ring = world.Get<Sources::TriggerObject>("Markers/Ring");
    // The crate's collider changes nothing. The ball's two entries take the bonus from 1 to 2 and
    // then 3, although the marker is the same: the handler keeps no record of markers already
    // used.
    gameplay.OnEnterToBonusMarkerObject(0, ring, world.Get<engine::Collider>("Crate"));
    gameplay.OnEnterToBonusMarkerObject(0, ring, world.Get<engine::Collider>("Thrower/Hand/Ball"));
    gameplay.OnEnterToBonusMarkerObject(0, ring, world.Get<engine::Collider>("Thrower/Hand/Ball"));
    EXPECT_EQ(bonuses, (std::vector<int>{2, 3}));
    // The handlers for targets and bonus objects take the same arguments but leave the bonus at 3
    // and the score at 0.
    gameplay.OnEnterToTargetObject(0, ring, world.Get<engine::Collider>("Thrower/Hand/Ball"));
    gameplay.OnEnterToBonusObject(0, ring, world.Get<engine::Collider>("Thrower/Hand/Ball"));
    EXPECT_EQ(gameplay.CountBonus(), 3);
    EXPECT_EQ(gameplay.CountScore(), 0);
}

TEST_F(ThrowRange, AThrowGoesFromPickToSwipeToFlightToRestAndTheNextBegins) {
    // This routine, unlike the one-frame `ProcessGameplay`, plays one throw after another and does
    // not end by itself here, so the case has to stop it.
    engine::Routine play = host.StartRoutine(gameplay.ProcessThrows(0));
    world.Frames(1);
    // A round opens with the bar waiting for a pick, the ball held still and the swipe off; the
    // swipe becomes usable after the pick.
    EXPECT_TRUE(selector->WasActive());
    EXPECT_TRUE(refs.throwableObject->IsKinematic());
    EXPECT_FALSE(refs.throwingSwipe->enabled());

    PickAndSwipe();  // a pick at the bar's end throws at half strength: 2.5 units a second up
    // A factor of 0 halves the force, 0.01 * 0.5 = 0.005 per pixel, and the 500-pixel swipe then
    // gives 2.5 units a second.
    EXPECT_EQ(refs.throwingSwipe->ForceForEachAxis(), engine::Vec3(0, 0.005f, 0));
    EXPECT_FALSE(refs.throwableObject->IsKinematic());
    EXPECT_FALSE(refs.throwingSwipe->enabled());
    EXPECT_EQ(refs.throwableObject->transform()->parent(), world.Find("Flight")->transform());
    EXPECT_TRUE(refs.throwerMan->WasBusy());
    EXPECT_TRUE(refs.cameraLookAt->enabled());
    EXPECT_TRUE(refs.cameraSmoothFollow->enabled());
    EXPECT_EQ(gameplay.CountThrows(), 1);
    world.Frames(2);
    // The ball is now looked up under "Flight" because the throw changed its parent. The expected
    // speed is 2.5 - 0.3924, about 2.11.
    EXPECT_NEAR(world.Get<engine::Rigidbody>("Flight/Ball")->velocity().y, 2.5f - 9.81f * 0.04f, 1e-3f) << "two steps of gravity";

    // From 1.5 the ball rises about 0.3 and meets the floor roughly 0.8 s after the throw, which
    // leaves the rest of the three seconds for settling, the return to the hand and the camera's
    // way back.
    world.RunSeconds(3);  // up, down onto the floor, still
    // The next round is already open but adds no second "begin throwing", because that call waits
    // for a pick.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"begin throwing", "end throwing"}));
    EXPECT_TRUE(refs.throwableObject->IsKinematic());
    EXPECT_EQ(refs.throwableObject->transform()->parent(), world.Find("Thrower/Hand")->transform());
    EXPECT_FALSE(refs.cameraLookAt->enabled());
    EXPECT_TRUE(selector->WasActive()) << "the next throw";
    // A tolerance is used because the camera travels here over time, where a stop sets the exact
    // position.
    EXPECT_TRUE(engine::testing::VecNear(refs.cameraLookAt->transform()->position(), {0, 3, -5}, 1e-3f)) << "eased back";

    gameplay.StopGameplay();
    host.StopRoutine(play);
    // Stopping resets score and bonus but keeps the number of throws made.
    EXPECT_EQ(gameplay.CountThrows(), 1);
}

TEST_F(ThrowRange, StoppingMidThrowResetsTheThrowerAndPutsTheObjectBackInTheHandStill) {
    engine::Routine play = host.StartRoutine(gameplay.ProcessThrows(0));
    world.Frames(1);
    PickAndSwipe();
    // The routine is ended first, with the ball in flight, so the state checked below is the work
    // of `StopGameplay` alone.
    host.StopRoutine(play);
    gameplay.StopGameplay();
    EXPECT_FALSE(refs.throwerMan->WasBusy());
    EXPECT_TRUE(refs.throwableObject->IsKinematic());
    // Finding the ball by its path under the hand already requires that it was attached again; its
    // speed must be gone too, or it would carry the flight over into the next throw.
    EXPECT_EQ(world.Get<engine::Rigidbody>("Thrower/Hand/Ball")->velocity(), engine::Vec3(0));
    EXPECT_EQ(refs.throwableObject->transform()->parent(), world.Find("Thrower/Hand")->transform());
    EXPECT_FALSE(refs.throwingSwipe->enabled());
    EXPECT_EQ(refs.cameraLookAt->transform()->position(), engine::Vec3(0, 3, -5));
}

TEST_F(ThrowRange, AGameplayGoneHearsNoMoreFromItsSelector) {
    // It shares the fixture's listener, so a call that still came through after its destruction
    // would be recorded there.
    auto other = std::make_unique<Gameplay>(listener);
    other->Bind(selector);
    // The fixture's own controller is unbound, since it would otherwise answer the press with
    // "begin throwing" and hide what is being checked.
    gameplay.Bind(nullptr);
    other.reset();
    selector->gameObject()->SetActive(true);
    selector->ActivateSelector(true);
    Pointer(engine::InputEvent::Type::PointerDown, {540, 200});  // would reach freed memory under the sanitizers
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
