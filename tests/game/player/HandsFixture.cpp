/*
 * Writes a small game's content as JSON text into a temporary folder, loads it as a scene, and
 * gives tests pointers into the running result. Settings, templates and animator go to disk in
 * SetUp, before Load, because the scene refers to the animator by its content path. The scene text
 * wires its parts together by object path, so a name changed in one place must change in each path
 * that uses it. The input helpers queue one pointer event and run one frame, so a test can count
 * frames exactly from its calls.
 */
#include "HandsFixture.h"

#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "support/PointerInput.h"

namespace hands_testing {

namespace {

/// A hand: a spline of two nodes from its shoulder, its pivot and model, props on the model.
std::string Hand(const std::string& side, float x) {
    // These paths start at the scene's top, so the hand works only as a child of Player/Rig.
    // "Left" gives Player/Rig/Left/Pivot/Model, to which the trigger's references add /Bottle and
    // /SafeProp.
    const std::string model = "Player/Rig/" + side + "/Pivot/Model";
    // The pivot stands at z = 1, on the spline's second node, so model and tip start together.
    // Bottle and SafeProp begin inactive, so a test that needs one in the hand has to switch it
    // on.
    return R"({"name": ")" + side + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0],
      "components": [{"type": "Spline", "nodes": [{"position": [0, 0, 0], "direction": [0, 0, 10]},
                                                  {"position": [0, 0, 1], "direction": [0, 0, 11]}]}],
      "children": [{"name": "Pivot", "position": [0, 0, 1], "children": [
        {"name": "Model", "tag": "Hand", "components": [{"type": "Animator", "controller": "animators/Flags"},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
            {"type": "HandTrigger", "bottle": ")" + model + R"(/Bottle", "safe": ")" + model + R"(/SafeProp",
             "isLeft": )" + (side == "Left" ? "true" : "false") + R"(}],
         "children": [{"name": "Bottle", "active": false, "children": [{"name": "Cork"},
                        {"name": "Beer", "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]},
                      {"name": "SafeProp", "active": false}, {"name": "WeaponPoint"}]}]}]})";
}

} // namespace

// The bottle count is read here, while the settings are written. A test class that wants another
// number must set `bottles` before SetUp runs; a later change does not reach the file.
void HandsFixture::SetUp() {
    // Statics outlive a single test in the same process, so they are cleared before any content is
    // read.
    Sources::Game::ResetStatics();
    world.app().contentPath = content.Path();
    world.app().dataFolder = data.Path();
    // These numbers repeat the constants in the header, for example speed 1 for kSpeed and
    // speedWithBottle 0.5 for kSpeedBack. Change both together, or the tests will count frames
    // against the wrong tuning.
    content.Write("resources/Config.json", R"({"levelSettings": [{"bottles": )" + std::to_string(bottles) + R"(}],
      "speed": 1, "speedWithBottle": 0.5, "nodeDistance": 2, "minHandLength": 1.5, "maxHandLength": 6,
      "distanceToRemoveNode": 0.5, "slowdownSpeed": 0.5, "slowdownTime": 1, "winDelay": 1, "drinkDelay": 1,
      "throwDelay": 0.5, "throwingTime": 0.5,
      "throwingBottleTemplate": {"template": "templates/ThrownBottle"},
      "throwingSafeTemplate": {"template": "templates/ThrownSafe"}})");
    content.Write("templates/ThrownBottle.json", R"({"name": "ThrownBottle", "components": [{"type": "ThrowingBottle"}]})");
    // Unlike the bottle's template, the safe's root is inactive and its body ignores gravity.
    content.Write("templates/ThrownSafe.json", R"({"name": "ThrownSafe", "active": false,
      "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "ThrowingSafe", "moneyCount": 0}]})");
    // Joins the flags into a JSON list, with a comma before each entry except the first. The
    // controller's one looping state has no transitions, so setting a flag does not move the
    // animator to another state.
    std::string parameters;
    for (const char* flag : {"Idle", "Hit", "DrinkLeft", "DrinkRight", "ThrowLeft", "ThrowRight", "Win", "TakeBottle",
                             "Running", "Jump", "Dead", "Stumble"})
        parameters += std::string(parameters.empty() ? "" : ", ") + R"({"name": ")" + flag + R"(", "type": "bool"})";
    content.Write("animators/Flags.json", R"({"parameters": [)" + parameters + R"(], "states": [{"name": "Base", "length": 1, "loop": true}]})");
}

void HandsFixture::TearDown() { Sources::Game::ResetStatics(); }

std::string HandsFixture::Scene(const std::string& extraObjects) {
    // A reference is an object path, with a component type after a colon where a component is
    // meant. Player names Runners, Flow and Boss, which come later in the list, so references
    // cannot depend on object order.
    return R"({"objects": [
      {"name": "Road", "components": [{"type": "Spline", "nodes": [{"position": [0, 0, 0], "direction": [0, 0, 30]},
                                                                 {"position": [0, 0, 100], "direction": [0, 0, 130]}]}]},
      {"name": "Player", "components": [{"type": "FollowSpline", "follower": "Player", "spline": "Road:Spline",
                                         "durationInSecond": 100}],
       "children": [{"name": "Rig", "components": [{"type": "Animator", "controller": "animators/Flags"},
         {"type": "HandsController", "leftHand": "Player/Rig/Left:Spline", "rightHand": "Player/Rig/Right:Spline",
          "leftHandModel": "Player/Rig/Left/Pivot/Model", "leftHandPivot": "Player/Rig/Left/Pivot",
          "leftCork": "Player/Rig/Left/Pivot/Model/Bottle/Cork",
          "leftBeerParticle": "Player/Rig/Left/Pivot/Model/Bottle/Beer:ParticleEffect",
          "rightHandModel": "Player/Rig/Right/Pivot/Model", "rightHandPivot": "Player/Rig/Right/Pivot",
          "rightCork": "Player/Rig/Right/Pivot/Model/Bottle/Cork",
          "rightBeerParticle": "Player/Rig/Right/Pivot/Model/Bottle/Beer:ParticleEffect",
          "playerFollowSpline": "Player:FollowSpline", "beerManFollowSpline": "Runners:FollowSpline",
          "weaponPoint": "Player/Rig/Right/Pivot/Model/WeaponPoint", "boss": "Boss",
          "levelController": "Flow:LevelController", "beerMans": ["Runners/Runner:BeerMan"]}],
         "children": [)" + Hand("Left", -1) + ", " + Hand("Right", 1) + R"(]}]},
      {"name": "Runners", "components": [{"type": "FollowSpline", "follower": "Runners", "spline": "Road:Spline",
                                          "durationInSecond": 100, "startRate": 0.5}],
       "children": [{"name": "Runner", "tag": "BeerMan", "components": [{"type": "Animator", "controller": "animators/Flags"},
                      {"type": "BeerMan", "bottle": "Runners/Runner/Bottle", "accelerationSpeed": 0}],
                     "children": [{"name": "Bottle"}]}]},
      {"name": "Flow", "components": [{"type": "LevelController", "playerFollowSpline": "Player:FollowSpline"}]},
      {"name": "Boss", "position": [0, 0, 40]},
      {"name": "JoystickCanvas", "components": [{"type": "Canvas"}],
       "children": [{"name": "Joystick", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "DynamicJoystick", "axisOptions": "Horizontal", "background": "JoystickCanvas/Joystick/Base:RectTransform"},
          {"type": "JoystickController"}],
         "children": [{"name": "Base", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}]}]}]})" +
           (extraObjects.empty() ? "" : ", " + extraObjects) + "]}";
}

// The pointers belong to the loaded scene, and another Load replaces them. Only `hands` is
// checked: a custom scene may lack the other objects, and their pointers are then null.
void HandsFixture::Load(const std::string& sceneText) {
    content.Write("scenes/Rig.json", sceneText);
    world.sceneManager().SetBuildList({"scenes/Rig"});
    world.sceneManager().LoadScene(0);
    hands = At<Sources::HandsController>("Player/Rig");
    left = At<engine::Spline>("Player/Rig/Left");
    right = At<engine::Spline>("Player/Rig/Right");
    animator = At<engine::Animator>("Player/Rig");
    runner = At<Sources::BeerMan>("Runners/Runner");
    // A fatal assertion leaves only this function, not the test that called it. After a failure
    // the first frame is skipped and the caller still goes on.
    ASSERT_NE(hands, nullptr);
    world.Frames(1);
}

void HandsFixture::Press(float x) {
    engine::testing::QueuePointer(world, engine::InputEvent::Type::PointerDown, engine::Vec2(x, 400));
    world.Frames(1);
}

void HandsFixture::Move(float x) {
    engine::testing::QueuePointer(world, engine::InputEvent::Type::PointerMove, engine::Vec2(x, 400));
    world.Frames(1);
}

void HandsFixture::Release() {
    engine::testing::QueuePointer(world, engine::InputEvent::Type::PointerUp);
    world.Frames(1);
}

// Takes two frames, one for the press and one for the release, which a test that counts time from
// the start must include.
void HandsFixture::StartRun() {
    Press();
    Release();
}

// Calls the controller directly, so no collision has to be staged. The prop is made active first
// because it starts hidden in the scene.
void HandsFixture::SnatchLeft() {
    engine::GameObject* prop = Object("Player/Rig/Left/Pivot/Model/Bottle");
    prop->SetActive(true);
    hands->BeerManHit(true, prop, runner);
}

// Finds the root by name and walks down from its transform, which also reaches inactive children
// such as Bottle. "Player/Rig/Left" becomes root "Player" and child path "Rig/Left".
engine::GameObject* HandsFixture::Object(const std::string& path) const {
    const size_t slash = path.find('/');
    engine::GameObject* root = world.Find(path.substr(0, slash));
    // A path without a slash names the root itself. It must return here, because npos + 1 wraps to
    // 0 and the next line would look for the whole path below the root.
    if (!root || slash == std::string::npos) return root;
    engine::Transform* found = root->transform()->Find(path.substr(slash + 1));
    return found ? found->gameObject() : nullptr;
}

// Matches the exact name and leaves out objects already marked destroyed, which the world's list
// may still hold.
int HandsFixture::CountLive(const std::string& name) const {
    int count = 0;
    for (engine::GameObject* object : world.LiveObjects())
        if (object->name == name && !object->IsDestroyed()) ++count;
    return count;
}

} // namespace hands_testing
