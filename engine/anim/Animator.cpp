/*
 * Plays a state machine loaded from a controller: parameters steer transitions, a state's tracks
 * pose transforms, and its events go out to components. SetController loads the data, and Rebind
 * resets the parameters and resolves track paths into tables indexed like the controller's own
 * lists. Each Update takes at most one transition, advances the clock, applies the tracks and then
 * fires the events passed. Play and transitions both go through Enter, which restarts the clock
 * and counts the entry, so event delivery can notice a switch made midway.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/MethodCall.h"

namespace engine {

void Animator::Reflect(Fields<Animator>& f) {
    f("controller", &Animator::controller);
    f("updateMode", &Animator::updateMode);
}

void Animator::OnCreate() {
    if (!controller.empty()) SetController(controller);
}

// A failed load is logged and leaves no controller; Rebind then clears the tables of the old one.
void Animator::SetController(std::string contentPath) {
    controller = std::move(contentPath);
    _controller.reset();
    if (!controller.empty()) {
        try {
            _controller = AnimatorController::Load(gameObject()->world().app().contentPath, controller);
        } catch (const DataError& e) {
            Log::Error("Animator \"{}\": {}", gameObject()->name, e.what());
        }
    }
    Rebind();
}

// ---- parameters ------------------------------------------------------------------------------------

namespace {
const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    }
    return "?";
}
} // namespace

// The key, not the message, decides what is a repeat, so a bad name used every frame logs once.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (!_warned.insert(key).second) return;
    Log::Warning("Animator \"{}\" ({}): {}", gameObject()->name, controller.empty() ? "no controller" : controller,
                 message);
}

// Returns the index into _values, or -1 for an unknown name or a type mismatch; setters then do
// nothing and getters give false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0) {
        WarnOnce("parameter " + std::string(name), "no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimatorParameterType actual = _controller->parameters[static_cast<size_t>(index)].type;
    if (actual != type) {
        const std::string what = "parameter \"" + std::string(name) + "\" is a " + ParameterTypeName(actual) +
                                 ", not a " + ParameterTypeName(type);
        WarnOnce("parameter " + std::string(name), what);
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) _values[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && _values[static_cast<size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set across frames until ResetTrigger, Rebind or a taken transition that tests it
    // clears it.
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) _values[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) _values[static_cast<size_t>(i)] = 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) _values[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? static_cast<float>(_values[static_cast<size_t>(i)]) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) _values[static_cast<size_t>(i)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(_values[static_cast<size_t>(i)]) : 0;
}

// ---- states ----------------------------------------------------------------------------------------

const AnimatorState* Animator::State() const {
    return _controller && _state >= 0 ? &_controller->states[static_cast<size_t>(_state)] : nullptr;
}

void Animator::Play(std::string_view stateName) {
    const int index = _controller ? _controller->FindState(stateName) : -1;
    if (index < 0) {
        WarnOnce("state " + std::string(stateName), "no state \"" + std::string(stateName) + "\"");
        return;
    }
    Enter(index);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    const AnimatorState* state = State();
    return state ? state->name : none;
}

bool Animator::IsInState(std::string_view stateName) const {
    const AnimatorState* state = State();
    return state && state->name == stateName;
}

float Animator::GetCurrentStateLength() const {
    const AnimatorState* state = State();
    return state ? state->length : 0.0f;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = State();
    if (!state) return 0.0f;
    // Loops are not wrapped: 5 s into a 2 s state gives 2.5. A zero length counts as finished.
    return state->length > 0 ? static_cast<float>(_time / state->length) : 1.0f;
}

// Puts parameters back to their defaults and restarts at the default state. The tables must be
// filled before Enter, whose ApplyTracks reads them.
void Animator::Rebind() {
    _values.clear();
    _targets.clear();
    _state = -1;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->parameters) _values.push_back(p.defaultValue);
    for (const AnimatorState& state : _controller->states) {
        std::vector<Ref<Transform>>& targets = _targets.emplace_back();
        for (const AnimatorTrack& track : state.tracks) {
            Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
            if (!target)
                WarnOnce("path " + track.path, "no object at \"" + track.path + "\" for the tracks of state \"" +
                                                   state.name + "\"");
            // A missing object still takes a slot, keeping targets in step with the state's
            // tracks.
            targets.emplace_back(target);
        }
    }
    Enter(_controller->defaultState);
}

// Poses the objects at time 0 at once, so a state entered through Play shows without waiting for
// the next Update. Events at time 0 are left to Update, which reads _justEntered.
void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    _justEntered = true;
    ++_entries;
    ApplyTracks();
}

// ---- the frame -------------------------------------------------------------------------------------

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.from != kAnyState && t.from != _state) return false;
    // Only any-state transitions are barred from re-entering the current state; one that names its
    // source may loop back.
    if (t.from == kAnyState && t.to == _state && !t.canTransitionToSelf) return false;
    // Tested before this frame's time is added: with exitTime 1 and length 2, the switch waits for
    // an Update that begins with _time at 2 or more.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const double value = _values[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::TriggerSet: holds = value != 0; break;
        case ConditionMode::Equals: holds = value == c.threshold; break;
        case ConditionMode::NotEquals: holds = value != c.threshold; break;
        case ConditionMode::Greater: holds = value > c.threshold; break;
        case ConditionMode::Less: holds = value < c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// List order is priority: the first transition that holds wins. Only the winner's triggers are
// used up; others stay set for later frames.
void Animator::TakeTransition() {
    for (const AnimatorTransition& t : _controller->transitions) {
        if (!Holds(t)) continue;
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == ConditionMode::TriggerSet) _values[static_cast<size_t>(c.parameter)] = 0;
        Enter(t.to);
        return;
    }
}

void Animator::Update() {
    if (!State()) return;
    const TimeState& time = gameObject()->world().time();
    const double dt = updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // Done before the clock moves, so a new state starts from 0 and gets this frame's whole step.
    TakeTransition();
    const double from = _time;
    const bool includeFrom = _justEntered;
    // Cleared before events go out, since a receiver may call Play and set it again for the next
    // Update.
    _justEntered = false;
    _time += dt;
    ApplyTracks();
    FireEvents(from, _time, includeFrom);
}

void Animator::ApplyTracks() {
    const AnimatorState* state = State();
    if (!state || state->tracks.empty()) return;
    // A looping state of length 1 at 2.5 s samples at 0.5; the others hold their final pose past
    // the end.
    const float t = state->loop ? static_cast<float>(std::fmod(_time, static_cast<double>(state->length)))
                                : static_cast<float>(std::min(_time, static_cast<double>(state->length)));
    const std::vector<Ref<Transform>>& targets = _targets[static_cast<size_t>(_state)];
    for (size_t i = 0; i < state->tracks.size(); ++i) {
        Transform* target = targets[i].Get();
        if (!target) continue;
        const AnimatorTrack& track = state->tracks[i];
        if (track.property == AnimatedProperty::Active) {
            // Active uses just the first axis curve, read as on above 0.5.
            target->gameObject()->SetActive(track.axes[0]->Evaluate(t) > 0.5f);
            continue;
        }
        // Start from the current value, so an axis without a curve keeps what it has.
        Vec3 v = track.property == AnimatedProperty::LocalPosition      ? target->localPosition()
                 : track.property == AnimatedProperty::LocalEulerAngles ? target->localEulerAngles()
                                                                         : target->localScale();
        for (int axis = 0; axis < 3; ++axis)
            if (const auto& curve = track.axes[static_cast<size_t>(axis)]) v[axis] = curve->Evaluate(t);
        switch (track.property) {
        case AnimatedProperty::LocalPosition: target->SetLocalPosition(v); break;
        case AnimatedProperty::LocalEulerAngles: target->SetLocalEulerAngles(v); break;
        case AnimatedProperty::LocalScale: target->SetLocalScale(v); break;
        case AnimatedProperty::Active: break;
        }
    }
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState* state = State();
    if (!state || state->events.empty()) return;
    // Re-entering the same state also changes this count, which comparing _state would miss.
    const unsigned entry = _entries;
    // The start is left out except just after entry, so an event on a frame boundary fires once
    // and one at time 0 is not lost.
    auto passed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const double length = state->length;
    // A looping state passes its events once per cycle; the others have a single cycle.
    const double firstCycle = state->loop ? std::floor(from / length) : 0;
    // _time keeps growing in a loop: going from 0.9 to 1.2 with length 1 covers cycles 0 and 1, so
    // an event at 0.1 is tested at 0.1 and 1.1 and fires for the second.
    const double lastCycle = state->loop ? std::floor(to / length) : 0;
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const AnimatorEventKey& key : state->events) {
            if (!passed(cycle * length + key.time)) continue;
            Fire(key);
            if (IsDestroyed() || entry != _entries) return;  // a receiver switched state or ended us
        }
}

// Enabled receivers on the target object hear the event first, then CallDeclared gets the same
// name. animationEvent is raised last, even when the path finds no object.
void Animator::Fire(const AnimatorEventKey& key) {
    Transform* target = key.path.empty() ? transform() : transform()->Find(key.path);
    if (target) {
        GameObject& object = *target->gameObject();
        const auto& components = object.components();
        // The size is read again each turn, so a receiver may add a component during the loop.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) receiver->OnAnimationEvent(key.function);
        }
        CallDeclared(object, key.function);
    } else {
        WarnOnce("event path " + key.path, "no object at \"" + key.path + "\" for the event \"" + key.function + "\"");
    }
    animationEvent.Raise(key.function);
}

} // namespace engine

ENGINE_COMPONENT(engine::Animator, "Animator")
