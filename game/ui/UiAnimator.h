#pragma once
// UiAnimator: plays a control's show and hide animations on the Animator of the same object, by
// state name or by trigger. The continue callback runs at the clip's "AnimationEventComplete"
// event, or at the end of the state when the clip has none; the complete callback runs at the end
// of the state. Waits are in real time, so the animations run while the time scale is 0 (give the
// Animator updateMode "UnscaledTime").
//
// Designer fields (defaults in brackets): _type [Animation] "Animation" plays the state of that
// name, "Trigger" fires the trigger of that name; _animationShowName ["show"]; _animationHideName
// ["hide"].
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/IAnimator.h"

namespace engine {
template <class C>
class Fields;
template <class E>
struct EnumNames;
class Animator;
} // namespace engine

namespace Sources::UI {

class UiAnimator : public engine::Component, public IAnimator, public engine::AnimationEventReceiver {
public:
    enum class Type { Animation = 0, Trigger = 1 };

    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<UiAnimator>& f);

    void PlayShow() override;
    void PlayHide() override;
    /// Plays the show name and waits for its continue point and its end.
    void PlayShow(Callback onContinue, Callback onComplete) override;
    /// Plays the hide name and waits for its continue point and its end; on an inactive object
    /// both callbacks run at once.
    void PlayHide(Callback onContinue, Callback onComplete) override;
    /// Releases the continue point of the running show or hide early (an event in the clip).
    void AnimationEventComplete();
    /// Answers the clip event "AnimationEventComplete".
    void OnAnimationEvent(const std::string& function) override;

    /// Looks up the Animator on the same object.
    void OnCreate() override;
    /// Stops the wait; with Trigger, also resets both triggers.
    void OnDisable() override;

private:
    /// Plays a state or fires a trigger by _type; throws engine::ArgumentError for any other type.
    void Play(const std::string& name);
    void Begin(const std::string& name, Callback onContinue, Callback onComplete, bool hide);
    engine::Routine Wait(Callback onComplete);

    Type _type = Type::Animation;
    std::string _animationShowName = "show";
    std::string _animationHideName = "hide";
    engine::Ref<engine::Animator> _animator;
    engine::Routine _current;
    Callback _onContinue;
};

} // namespace Sources::UI

template <>
struct engine::EnumNames<Sources::UI::UiAnimator::Type> {
    static inline const char* const names[] = {"Animation", "Trigger"};
    static constexpr int count = 2;
};
