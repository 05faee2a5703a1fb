#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Boss.h"
#include "game/app/Game.h"
#include "game/level/LevelGenerator.h"
#include "game/player/HandsController.h"
#include "game/player/JoystickController.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

namespace {

using engine::InputEvent;
using engine::Vec2;

/// A release is held back after this fraction of a turn section.
constexpr float kLateInTurn = 0.3f;
/// Frames ahead that a release must stay clear of the late part of a turn (the release lands in
/// the next frame).
constexpr int kTurnLookAhead = 2;
/// Frames to wait after tapping the next-level button before tapping it again.
constexpr int kButtonRetryFrames = 30;
/// Where the finger goes down, as a fraction of the screen (below the player).
constexpr Vec2 kPressPoint{0.5f, 300.0f / 1920.0f};

bool WeaponHeld(const HandsController& hands) { return hands.weaponPoint && hands.weaponPoint->childCount() > 0; }

} // namespace

void AutoPlayer::Play(engine::World& world, const WorldScan& scan, std::vector<InputEvent>& events, bool moveOn) {
    _events = &events;
    HandsController* hands = scan.hands;
    if (!hands) {  // between levels
        if (_held) Up();
        return;
    }
    if (_hands != hands) {  // a new level: the first press starts the run
        _hands = hands;
        _held = false;
        _heading = 0;
        _waitFrames = 0;
        _lastPosition = hands->transform()->position();
        Tap(PressPoint(world));
        return;
    }
    const engine::Vec3 position = hands->transform()->position();
    _roadSpeed = glm::distance(position, _lastPosition);
    _lastPosition = position;
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    const UI::ScreenGame* screen = scan.screen;
    if (screen && screen->NextButton() && screen->NextButton()->activeInTree()) return Won(*screen->NextButton(), moveOn);
    if (hands->HasBottle() || hands->HasSafe() || WeaponHeld(*hands)) return Throw(*hands, world);
    if (hands->Targets() == 0 && !scan.boss) {  // the last bottle is on its way: the win follows
        if (_held) Up();
        return;
    }
    ReachOut(scan, world);
}

void AutoPlayer::Won(const engine::GameObject& nextButton, bool moveOn) {
    if (_held) return Up();
    if (!moveOn) return;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(nextButton.transform());
    if (!rect) return;
    const engine::Rect area = rect->ScreenRect();
    Tap(Vec2(std::round(area.x + area.width / 2), std::round(area.y + area.height / 2)));
    _waitFrames = kButtonRetryFrames;
}

void AutoPlayer::Throw(const HandsController& hands, engine::World& world) {
    if (!hands.IsReadyToThrow()) {  // bring it home (and drink)
        if (_held) Up();
        return;
    }
    const float delta = world.time().deltaTime;
    if (TurnAhead(hands, delta)) return;
    if (_held) Up();
    else Tap(PressPoint(world));
    // The throw leaves the hand a moment later; until then another tap would only start it again.
    _waitFrames = delta > 0 ? static_cast<int>(std::ceil(Game::Config().ThrowDelay() / delta)) + 2 : 0;
}

void AutoPlayer::ReachOut(const WorldScan& scan, engine::World& world) {
    const RoadView view(scan, _roadSpeed);
    const float speed = Game::Config().Speed();
    std::optional<Reach> best;
    auto consider = [&](const std::vector<Footprint>& targets) {
        for (const Footprint& target : targets)
            if (std::optional<Reach> way = view.WayTo(target, speed, _heading))
                if (!best || way->frames < best->frames) best = way;
    };
    consider(view.weapons);
    consider(view.runners);
    consider(view.safes);  // now and then: one that the hands reach sooner than anything else
    if (!best) {
        if (_held) Up();
        return;
    }
    _heading = best->heading;
    const Vec2 press = PressPoint(world);
    if (!_held) return Down(press);  // the joystick centres where the finger lands: steer from the next frame on
    MoveTo(press + Vec2(std::round(_heading * JoystickRange(scan)), 0));
}

bool AutoPlayer::TurnAhead(const HandsController& hands, float deltaTime) {
    const FollowSpline* follower = hands.playerFollowSpline.Get();
    const LevelGenerator* road = hands.levelGenerator.Get();
    if (!follower || !road || follower->durationInSecond <= 0) return false;
    const std::vector<int>& turns = road->TurnSections();
    const float step = deltaTime * follower->Speed() / follower->durationInSecond;
    for (int k = 0; k <= kTurnLookAhead; ++k) {
        const float rate = follower->Rate() + step * static_cast<float>(k);
        const bool turn = std::find(turns.begin(), turns.end(), static_cast<int>(std::floor(rate))) != turns.end();
        if (turn && std::fmod(rate, 1.0f) > kLateInTurn) return true;
    }
    return false;
}

void AutoPlayer::Down(Vec2 at) {
    _events->push_back(InputEvent{InputEvent::Type::PointerDown, at});
    _held = true;
}

void AutoPlayer::MoveTo(Vec2 at) { _events->push_back(InputEvent{InputEvent::Type::PointerMove, at}); }

void AutoPlayer::Up() {
    _events->push_back(InputEvent{InputEvent::Type::PointerUp, Vec2(0)});
    _held = false;
}

void AutoPlayer::Tap(Vec2 at) {
    Down(at);
    _events->push_back(InputEvent{InputEvent::Type::PointerUp, at});
    _held = false;
}

Vec2 AutoPlayer::PressPoint(engine::World& world) {
    const engine::ApplicationState& app = world.app();
    return glm::round(Vec2(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)) * kPressPoint);
}

float AutoPlayer::JoystickRange(const WorldScan& scan) {
    const JoystickController* controller = scan.joystick;
    const auto* joystick = controller ? controller->gameObject()->GetComponent<engine::DynamicJoystick>() : nullptr;
    const engine::RectTransform* base = joystick ? joystick->background.Get() : nullptr;
    if (!base) return 0;
    return base->rect().width * 0.5f * joystick->handleRange * base->ScaleFactor();
}

} // namespace Sources
