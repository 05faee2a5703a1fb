#pragma once
// Animator: runs an AnimatorController on its object. Designer fields: "controller" (the content
// path of the controller, "animators/Runner") and "updateMode" ("Normal": game time; "UnscaledTime":
// real time, for UI animations that run while the time scale is 0).
//
// Each Update, in this order:
//   1. Transitions: those leaving the current state or "Any", in file order; the first whose
//      conditions all hold (and whose exit time has been reached) is taken, entering its state at
//      time 0; the triggers it tested are consumed. At most one transition per frame.
//   2. The state's time advances by this frame's delta (game or real, by updateMode).
//   3. Tracks are applied at the state's time (looping states wrap, others hold at their length).
//   4. Animation events whose time was passed this frame fire (an event at time 0 fires once the
//      state has been entered; looping states fire theirs again on every pass). Each goes to its
//      object (this one, or the descendant its "path" names): OnAnimationEvent on every enabled
//      AnimationEventReceiver there, and the method its function names on every enabled component
//      there whose class declares one (MethodCall.h); then animationEvent is raised.
// Play, Rebind and taking a transition apply the new state's tracks at once; its length is reported
// from that moment on. Triggers stay set until a transition consumes them or ResetTrigger. A
// disabled animator does not advance; its state and parameters stay as they are.
//
// Names the controller lacks (a parameter or state the designer left out) log one warning per name
// and change nothing. A controller file that fails to load is logged as an error; the animator then
// has no states and every name is unknown.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class C>
class Fields;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <class E>
struct EnumNames;
inline constexpr const char* kAnimatorUpdateModeNames[] = {"Normal", "UnscaledTime"};
/// The names data files use for the values.
template <>
struct EnumNames<AnimatorUpdateMode> {
    // Not constexpr: the codec tests `names` for null, which warns (-Waddress) on a constant address.
    static inline const char* const* names = kAnimatorUpdateModeNames;
    static constexpr int count = 2;
};

class Animator : public Component {
public:
    std::string controller;  // content path of the controller file
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Raised with the function name of each animation event that fires, after the receivers.
    Event<const std::string&> animationEvent;

    /// Declares the designer fields "controller" and "updateMode".
    static void Reflect(Fields<Animator>& f);

    /// Loads the controller at this content path (read once per file) and rebinds to it; an empty
    /// path leaves the animator without a controller.
    void SetController(std::string contentPath);
    /// The running controller, or nullptr.
    const AnimatorController* Controller() const { return _controller.get(); }

    // ---- parameters ------------------------------------------------------------------------------
    /// Sets a bool parameter; transitions see it at the next Update.
    void SetBool(std::string_view name, bool value);
    /// A bool parameter's value (false when unknown).
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
    void SetTrigger(std::string_view name);
    /// Clears a trigger that no transition has consumed yet.
    void ResetTrigger(std::string_view name);
    /// Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    /// A float parameter's value (0 when unknown).
    float GetFloat(std::string_view name) const;
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// An int parameter's value (0 when unknown).
    int GetInteger(std::string_view name) const;

    // ---- states ----------------------------------------------------------------------------------
    /// Enters the named state at time 0 at once (also when it is the current state).
    void Play(std::string_view stateName);
    /// The current state's name (empty without a controller).
    const std::string& CurrentStateName() const;
    /// True when the current state has this name.
    bool IsInState(std::string_view stateName) const;
    /// The current state's length in seconds (layer 0, the only layer); 0 without a controller.
    float GetCurrentStateLength() const;
    /// Seconds spent in the current state (not wrapped by looping).
    double stateTime() const { return _time; }
    /// The state's time over its length: 1 at the end of the first pass, beyond for loops (a state
    /// of length 0 reads 1).
    float normalizedTime() const;
    /// Back to the default state at time 0 with every parameter at its default; track targets are
    /// looked up again and the tracks applied.
    void Rebind();

    /// Loads the controller named by the designer field.
    void OnCreate() override;
    /// Runs one frame of the machine (see the top of this file).
    void Update() override;

private:
    const AnimatorState* State() const;
    /// The index of the named parameter of this type, or -1 after warning (once per name).
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    void Enter(int state);
    bool Holds(const AnimatorTransition& transition) const;
    void TakeTransition();
    void ApplyTracks();
    void FireEvents(double from, double to, bool includeFrom);
    void Fire(const AnimatorEventKey& key);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<double> _values;                       // parameter values, by parameter index
    std::vector<std::vector<Ref<Transform>>> _targets;  // track targets, by state then track
    int _state = -1;
    double _time = 0;            // seconds in the current state
    bool _justEntered = false;   // the state's time-0 events have not fired yet
    unsigned _entries = 0;       // counts state entries, so events stop when a receiver switches state
    mutable std::set<std::string, std::less<>> _warned;
};

} // namespace engine
