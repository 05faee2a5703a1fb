/*
 * Turns the JSON text of a controller into an AnimatorController and keeps one shared copy per
 * file. Load finds or reads the file and Read parses it. ReadRecord then fills a ControllerForm,
 * and the free function Build converts that form. Parameters and states are built before the
 * default state and the transitions, because the latter store indexes that are looked up by name
 * in the former. Each form's Build dereferences its optionals untested, so it relies on that
 * form's Check having passed. One LoadContext goes through all of it and carries the path that
 * errors report.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/base/Errors.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/ContentPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordContext.h"
#include "engine/data/Reflection.h"

namespace engine {

// Indexed by the enum's value, so the order must match AnimatorParameterType: entry 1, "trigger",
// is Trigger. A new value needs its name here and a higher count below.
inline constexpr const char* kParameterTypeNames[] = {"bool", "trigger", "float", "int"};
// Same rule for AnimatedProperty: entry 3, "active", is Active.
inline constexpr const char* kPropertyNames[] = {"localPosition", "localEulerAngles", "localScale", "active"};
/// The names controller files use for the values.
template <>
struct EnumNames<AnimatorParameterType> {
    static inline const char* const* names = kParameterTypeNames;
    // Also the upper bound CheckNamed tests against, so it must equal the length of the name list.
    static constexpr int count = 4;
};
/// The names controller files use for the values.
template <>
struct EnumNames<AnimatedProperty> {
    static inline const char* const* names = kPropertyNames;
    static constexpr int count = 4;
};

namespace {

// The file is read in two steps: its records as written (the forms below, read by the reflection
// codecs, each checking what it can see alone), then the controller built from them, where names
// are resolved. Errors name the file and the path inside it at either step.

/// Throws what at a member of ctx's record ("" for the record itself).
[[noreturn]] void Fail(LoadContext& ctx, const std::string& member, const std::string& what) {
    // Must still be in scope when ctx.Error builds the exception, or the message would lack the
    // member.
    PathScope scope(ctx, member);
    throw ctx.Error(what);
}

/// A name that must be given and must not be empty.
void CheckName(const std::optional<std::string>& name, const char* member, LoadContext& ctx) {
    // Has to come first: the next line reads through the optional, which is only valid once
    // absence has been ruled out.
    if (!name) ThrowMissing(ctx, member);
    if (name->empty()) Fail(ctx, member, "expected a non-empty text, found \"\"");
}

/// An enum member given by number must still be one of the named values.
template <class E>
void CheckNamed(const std::optional<E>& value, const char* member, LoadContext& ctx) {
    // An absent value counts as 0 and passes, so callers report a missing member themselves before
    // calling. A type given as 7 fails, since 7 >= 4.
    const int i = value ? static_cast<int>(*value) : 0;
    if (i < 0 || i >= EnumNames<E>::count) Fail(ctx, member, "unknown value " + std::to_string(i));
}

/// Calls build(item) for each item of a list member, with ctx at "<member>[i]".
template <class T, class F>
void EachAt(LoadContext& ctx, const char* member, const std::vector<T>& items, F build) {
    PathScope list(ctx, member);
    for (size_t i = 0; i < items.size(); ++i) {
        // Nested inside the list's scope and closed after each item, so indexes do not pile up.
        // For the second condition of the first transition, "transitions", "[0]", "conditions" and
        // "[1]" are all open.
        PathScope at(ctx, "[" + std::to_string(i) + "]");
        build(items[i]);
    }
}

struct ParameterForm {
    std::optional<std::string> name;
    std::optional<AnimatorParameterType> type;
    std::optional<Json> initial;  // "default": its kind follows the type

    static void Reflect(Fields<ParameterForm>& f) {
        f("name", &ParameterForm::name);
        f("type", &ParameterForm::type);
        f("default", &ParameterForm::initial);
    }
    // The missing type is tested separately because CheckNamed lets an absent value through, and
    // Build would then dereference nothing.
    void Check(LoadContext& ctx) const {
        CheckName(name, "name", ctx);
        if (!type) ThrowMissing(ctx, "type");
        CheckNamed(type, "type", ctx);
    }
    AnimatorParameter Build(LoadContext& ctx) const {
        AnimatorParameter parameter{*name, *type, 0};
        // Without a "default" the value stays 0, which reads as false for a bool and as unset for
        // a trigger.
        if (!initial) return parameter;
        PathScope scope(ctx, "default");
        switch (*type) {
        case AnimatorParameterType::Bool: parameter.defaultValue = ReadValue<bool>(*initial, ctx) ? 1 : 0; break;
        // Giving the member at all is the error, whatever its value, so even "default": false on a
        // trigger is refused.
        case AnimatorParameterType::Trigger: throw ctx.Error("a trigger has no default");
        case AnimatorParameterType::Float: parameter.defaultValue = ReadValue<double>(*initial, ctx); break;
        case AnimatorParameterType::Int: parameter.defaultValue = static_cast<double>(ReadValue<int64_t>(*initial, ctx)); break;
        }
        return parameter;
    }
};

// Per-axis curves as written. An axis left out stays empty through TrackForm::Build, which is how
// the track knows to leave that axis alone.
struct AxesForm {
    std::optional<Curve> x;
    std::optional<Curve> y;
    std::optional<Curve> z;

    static void Reflect(Fields<AxesForm>& f) {
        f("x", &AxesForm::x);
        f("y", &AxesForm::y);
        f("z", &AxesForm::z);
    }
    void Check(LoadContext& ctx) const {
        if (!x && !y && !z) throw ctx.Error("expected at least one of \"x\", \"y\", \"z\"");
    }
};

// A track as written, holding either "curves" or "curve". Check ties the choice to the property,
// so exactly one of them is set by the time Build runs.
struct TrackForm {
    std::string path;
    std::optional<AnimatedProperty> property;
    std::optional<AxesForm> curves;
    std::optional<Curve> curve;

    static void Reflect(Fields<TrackForm>& f) {
        f("path", &TrackForm::path);
        f("property", &TrackForm::property);
        f("curves", &TrackForm::curves);
        f("curve", &TrackForm::curve);
    }
    void Check(LoadContext& ctx) const {
        if (!property) ThrowMissing(ctx, "property");
        CheckNamed(property, "property", ctx);
        // The dereference relies on the missing-property test above. Each branch refuses the wrong
        // member before asking for the right one, so a designer who mixed them up is told about
        // the member actually written.
        if (*property == AnimatedProperty::Active) {
            if (curves) Fail(ctx, "curves", "an active track takes one \"curve\"");
            if (!curve) ThrowMissing(ctx, "curve");
        } else {
            if (curve) Fail(ctx, "curve", "this property takes per-axis \"curves\"");
            if (!curves) ThrowMissing(ctx, "curves");
        }
    }
    AnimatorTrack Build() const {
        AnimatorTrack track;
        track.path = path;
        track.property = *property;
        // Testing curve alone is enough: Check allows it only on an "active" track, and in its
        // absence guarantees curves. Axes 1 and 2 of an "active" track stay empty.
        if (curve) track.axes[0] = *curve;
        else track.axes = {curves->x, curves->y, curves->z};
        return track;
    }
};

// Checks only what an event can see by itself. Whether its time fits the state needs the length,
// so StateForm::Check tests that.
struct EventForm {
    std::optional<float> time;
    std::optional<std::string> function;
    std::string path;  // the object below the animator's that hears it; empty: the animator's own

    static void Reflect(Fields<EventForm>& f) {
        f("time", &EventForm::time);
        f("function", &EventForm::function);
        f("path", &EventForm::path);
    }
    void Check(LoadContext& ctx) const {
        if (!time) ThrowMissing(ctx, "time");
        CheckName(function, "function", ctx);
    }
};

struct StateForm {
    std::optional<std::string> name;
    std::optional<float> length;  // seconds
    bool loop = false;
    std::vector<TrackForm> tracks;
    std::vector<EventForm> events;

    static void Reflect(Fields<StateForm>& f) {
        f("name", &StateForm::name);
        f("length", &StateForm::length);
        f("loop", &StateForm::loop);
        f("tracks", &StateForm::tracks);
        f("events", &StateForm::events);
    }
    void Check(LoadContext& ctx) const {
        CheckName(name, "name", ctx);
        // StateNamed takes "Any" as kAnyState before it looks at the states, so a state of that
        // name could never be the "from" of a transition.
        if (*name == "Any") Fail(ctx, "name", "\"Any\" is reserved for transitions from any state");
        if (!length) ThrowMissing(ctx, "length");
        if (*length < 0) Fail(ctx, "length", "a length cannot be negative");
        // Length 0 is fine for a state that holds its pose, but a looping state wraps its time by
        // the length and so needs one above 0.
        if (loop && *length <= 0) Fail(ctx, "length", "a looping state needs a length above 0");
        EachAt(ctx, "events", events, [&](const EventForm& event) {
            // Both ends are included: with a length of 1.0, events at 0 and 1.0 pass and one at
            // 1.2 fails. The time can be dereferenced because EventForm::Check has already
            // required it.
            if (*event.time < 0 || *event.time > *length)
                Fail(ctx, "time", "the time must lie within the state's length (0 to " + Json(*length).dump() + " s)");
        });
    }
    AnimatorState Build() const {
        AnimatorState state;
        state.name = *name;
        state.length = *length;
        state.loop = loop;
        for (const TrackForm& track : tracks) state.tracks.push_back(track.Build());
        for (const EventForm& event : events) state.events.push_back(AnimatorEventKey{*event.time, *event.function, event.path});
        // AnimatorState promises events sorted by time, while files may list them in any order.
        // The stable sort keeps file order among equal times: A at 0.3, B at 0, C at 0.3 becomes
        // B, A, C.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimatorEventKey& a, const AnimatorEventKey& b) { return a.time < b.time; });
        return state;
    }
};

// A condition as written. The comparison values stay raw Json because their kind depends on the
// parameter's type, which is known only when Build looks the parameter up.
struct ConditionForm {
    std::optional<std::string> parameter;
    std::optional<Json> equals;
    std::optional<Json> notEquals;
    std::optional<Json> greater;
    std::optional<Json> less;

    static void Reflect(Fields<ConditionForm>& f) {
        f("parameter", &ConditionForm::parameter);
        f("equals", &ConditionForm::equals);
        f("notEquals", &ConditionForm::notEquals);
        f("greater", &ConditionForm::greater);
        f("less", &ConditionForm::less);
    }
    void Check(LoadContext& ctx) const { CheckName(parameter, "parameter", ctx); }

    // Needs c.parameters to be complete. It resolves the parameter, picks out the single
    // comparison given, then checks that comparison against the parameter's type and reads its
    // value accordingly.
    AnimatorCondition Build(const AnimatorController& c, LoadContext& ctx) const {
        AnimatorCondition condition;
        condition.parameter = c.FindParameter(*parameter);
        if (condition.parameter < 0) Fail(ctx, "parameter", "no parameter \"" + *parameter + "\"");
        const AnimatorParameterType type = c.parameters[static_cast<size_t>(condition.parameter)].type;

        const std::pair<const char*, const std::optional<Json>*> comparisons[] = {
            {"equals", &equals}, {"notEquals", &notEquals}, {"greater", &greater}, {"less", &less}};
        // Runs parallel to comparisons: the loop uses one index for both, so the two lists must
        // keep the same order.
        const ConditionMode modes[] = {ConditionMode::Equals, ConditionMode::NotEquals, ConditionMode::Greater, ConditionMode::Less};
        const Json* value = nullptr;
        const char* key = "";
        for (size_t i = 0; i < 4; ++i) {
            if (!*comparisons[i].second) continue;
            // The error lands on the later key in the order of comparisons: with both "greater"
            // and "less" given, "less" is reported.
            if (value) Fail(ctx, comparisons[i].first, "a condition takes one comparison");
            value = &**comparisons[i].second;
            key = comparisons[i].first;
            condition.mode = modes[i];
        }

        // With no comparison given, key is still "" and errors refer to the condition itself;
        // otherwise they point at the comparison.
        PathScope at(ctx, key);
        switch (type) {
        case AnimatorParameterType::Trigger:
            if (value) throw ctx.Error("a trigger condition takes no comparison");
            condition.mode = ConditionMode::TriggerSet;
            break;
        case AnimatorParameterType::Bool:
            // "notEquals" is refused here as well, so "not true" has to be written as "equals":
            // false. The null test comes first because the mode means nothing without a value.
            if (!value || condition.mode != ConditionMode::Equals)
                throw ctx.Error("a bool condition takes \"equals\": true or false");
            condition.threshold = ReadValue<bool>(*value, ctx) ? 1 : 0;
            break;
        case AnimatorParameterType::Float:
            if (!value || (condition.mode != ConditionMode::Greater && condition.mode != ConditionMode::Less))
                throw ctx.Error("a float condition takes \"greater\" or \"less\"");
            condition.threshold = ReadValue<double>(*value, ctx);
            break;
        case AnimatorParameterType::Int:
            if (!value) throw ctx.Error("an int condition takes \"equals\", \"notEquals\", \"greater\" or \"less\"");
            // Read as a whole number, then stored as a double like the parameter values. Doubles
            // hold whole numbers exactly up to 2^53, so equality tests work within that range.
            condition.threshold = static_cast<double>(ReadValue<int64_t>(*value, ctx));
            break;
        }
        return condition;
    }
};

struct TransitionForm {
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::vector<ConditionForm> conditions;
    std::optional<float> exitTime;  // fraction of the state's length
    bool canTransitionToSelf = false;

    static void Reflect(Fields<TransitionForm>& f) {
        f("from", &TransitionForm::from);
        f("to", &TransitionForm::to);
        f("conditions", &TransitionForm::conditions);
        f("exitTime", &TransitionForm::exitTime);
        f("canTransitionToSelf", &TransitionForm::canTransitionToSelf);
    }
    void Check(LoadContext& ctx) const {
        CheckName(from, "from", ctx);
        CheckName(to, "to", ctx);
        // Values above 1 are accepted: 2.0 on a looping state of 1.5 s asks for 3 s, that is two
        // full passes.
        if (exitTime && *exitTime < 0) Fail(ctx, "exitTime", "an exit time cannot be negative");
        // With neither, nothing would hold the transition back: an empty condition list is
        // satisfied at once, so the state would be left as soon as transitions were next tried.
        if (conditions.empty() && !exitTime) throw ctx.Error("a transition needs conditions or an exitTime");
    }
};

struct ControllerForm {
    std::vector<ParameterForm> parameters;
    std::optional<std::string> defaultState;
    std::vector<StateForm> states;
    std::vector<TransitionForm> transitions;

    static void Reflect(Fields<ControllerForm>& f) {
        f("parameters", &ControllerForm::parameters);
        f("defaultState", &ControllerForm::defaultState);
        f("states", &ControllerForm::states);
        f("transitions", &ControllerForm::transitions);
    }
    void Check(LoadContext& ctx) const {
        // Keeps the default index 0 valid when the file names no "defaultState".
        if (states.empty()) Fail(ctx, "states", "expected at least one state");
    }
};

/// The index of the state a member names; "Any" gives kAnyState where allowed.
int StateNamed(const AnimatorController& c, const std::string& name, const char* member, bool allowAny, LoadContext& ctx) {
    // Where "Any" is not allowed, as for "to" and "defaultState", it falls through to the lookup
    // and fails as an unknown state, since no state can have that name.
    if (allowAny && name == "Any") return kAnyState;
    const int index = c.FindState(name);
    if (index < 0) Fail(ctx, member, "no state \"" + name + "\"");
    return index;
}

AnimatorController Build(const ControllerForm& form, LoadContext& ctx) {
    AnimatorController c;
    c.file = ctx.file;
    EachAt(ctx, "parameters", form.parameters, [&](const ParameterForm& p) {
        // Looks only at the parameters built so far, so the first of two equal names is accepted
        // and the error points at the second.
        if (c.FindParameter(*p.name) >= 0) Fail(ctx, "name", "a second parameter \"" + *p.name + "\"");
        c.parameters.push_back(p.Build(ctx));
    });
    EachAt(ctx, "states", form.states, [&](const StateForm& s) {
        if (c.FindState(*s.name) >= 0) Fail(ctx, "name", "a second state \"" + *s.name + "\"");
        c.states.push_back(s.Build());
    });
    // Only possible once the states exist. Left out, the index stays 0, the first state.
    if (form.defaultState) c.defaultState = StateNamed(c, *form.defaultState, "defaultState", false, ctx);
    // Comes last because it needs both the state and the parameter indexes. File order is kept, as
    // it decides which transition is tried first.
    EachAt(ctx, "transitions", form.transitions, [&](const TransitionForm& t) {
        AnimatorTransition transition;
        transition.from = StateNamed(c, *t.from, "from", true, ctx);
        transition.to = StateNamed(c, *t.to, "to", false, ctx);
        EachAt(ctx, "conditions", t.conditions,
               [&](const ConditionForm& condition) { transition.conditions.push_back(condition.Build(c, ctx)); });
        transition.exitTime = t.exitTime;
        transition.canTransitionToSelf = t.canTransitionToSelf;
        c.transitions.push_back(std::move(transition));
    });
    return c;
}

} // namespace

// The cache lasts as long as the program, so a file edited after its first successful load is not
// read again. A load that throws stores nothing, and the next call tries the file afresh.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& contentFolder, std::string_view contentPath) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    // The resolved file is the cache key, not the content path, so the same content path under two
    // folders gives two entries.
    const std::string file = ContentFile(contentFolder, contentPath, ".json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;

    std::optional<std::string> text = ReadTextFile(file);
    if (!text) throw DataError(file, "", "no such file");
    // Shared by everyone who loads this file, hence const: state that changes while running
    // belongs in the Animator.
    auto controller = std::make_shared<const AnimatorController>(Read(*text, file));
    cache.emplace(file, controller);
    return controller;
}

// Touches neither the disk nor the cache. The file name only labels errors and the result, so text
// from elsewhere can be read too.
AnimatorController AnimatorController::Read(std::string_view text, const std::string& file) {
    const Json json = ParseJson(text, file);
    RecordContext ctx(file, nullptr);
    ControllerForm form;
    ReadRecord(json, form, ctx);
    return Build(form, ctx);
}

// Exact, case-sensitive match. Build also calls this on a half-filled controller to detect
// duplicates.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The -1 for a miss has the same value as kAnyState, so a result must be tested before it is
// stored as a transition's "from"; StateNamed does that.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
