#pragma once
// LevelController: ends a level in a win and moves the game to another level. A normal level is
// won when the hands controller reports the last bottle (OnWin(false), the player already stopped);
// a boss level when the boss falls (OnWin(true)). A win plays the confetti, pulses "Win" on the
// player's animator, shows the celebration text and "level complete", stores the next level at once
// and shows the next-level button, which loads that level's scene (RestartScene).
//
// Debugging aid: the right and left arrow keys step the stored level by one (never below 0) and
// load its scene on the next frame.
//
// Levels: the stored level "pref_level" counts from 0 and never wraps; its cycle position (level
// mod 15) picks scene 1 (0-4), 2 (5-9) or 3 (10-14).
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/core/Routine.h"
#include "game/level/FollowSpline.h"

namespace Sources::UI {
class ScreenGame;
}

namespace Sources {

class LevelController : public engine::Component {
public:
    /// Confetti played at a win.
    engine::Ref<engine::ParticleEffect> confettiParticles;
    /// The player's animator; "Win" is pulsed for one frame at a win.
    engine::Ref<engine::Animator> handAnimator;
    /// Celebration text, activated at a win.
    engine::Ref<engine::GameObject> benderText;
    /// The player's follower, stopped at a boss win.
    engine::Ref<FollowSpline> playerFollowSpline;

    static void Reflect(engine::Fields<LevelController>& f);

    /// Reports a win; stopPlayer also stops the player's follower (a boss win). A second report in
    /// the same level is ignored.
    void OnWin(bool stopPlayer);
    /// Loads the scene of the level to play next (level 0 before any win or key press).
    void RestartScene();
    /// The level that RestartScene loads.
    int NextLevel() const { return _nextLevel; }
    /// The level scene number (1, 2 or 3) of a cycle position in [0, 15); 0 outside.
    static int GetSceneIndex(int levelIndex);

    /// Finds the in-game screen (shows it when there is none).
    void Start() override;
    /// The arrow keys step the stored level.
    void Update() override;

private:
    void UpdateLevels();
    static engine::Routine Launch(int level);

    engine::Ref<UI::ScreenGame> _screenGame;
    int _nextLevel = 0;
    bool _won = false;
};

} // namespace Sources
