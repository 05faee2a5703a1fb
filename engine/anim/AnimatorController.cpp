#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"

namespace engine {

namespace {

using nlohmann::json;

std::string Join(const std::string& path, const std::string& member) {
    return path.empty() ? member : path + "." + member;
}

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

/// Reads the members of one controller file, naming the file and the path in every error.
class Reader {
public:
    explicit Reader(const std::string& file) : _file(file) {}

    DataError Error(const std::string& path, const std::string& what) const { return DataError(_file, path, what); }

    /// Checks that j is an object whose members are all among `allowed`.
    void Object(const json& j, const std::string& path, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) throw Error(path, "expected an object, found " + j.dump());
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
                throw Error(Join(path, it.key()), "unknown member");
    }

    /// The member, or nullptr when absent.
    static const json* Find(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const json& Required(const json& object, const char* key, const std::string& path) const {
        const json* member = Find(object, key);
        if (!member) throw Error(Join(path, key), "missing");
        return *member;
    }

    /// A required, non-empty text.
    std::string Name(const json& object, const char* key, const std::string& path) const {
        const json& v = Required(object, key, path);
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            throw Error(Join(path, key), "expected a non-empty text, found " + v.dump());
        return v.get<std::string>();
    }

    /// An optional text (absent: empty).
    std::string Text(const json& object, const char* key, const std::string& path) const {
        const json* v = Find(object, key);
        if (!v) return {};
        if (!v->is_string()) throw Error(Join(path, key), "expected a text, found " + v->dump());
        return v->get<std::string>();
    }

    double Number(const json& v, const std::string& path) const {
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            throw Error(path, "expected a number, found " + v.dump());
        return v.get<double>();
    }

    double WholeNumber(const json& v, const std::string& path) const {
        if (!v.is_number_integer()) throw Error(path, "expected a whole number, found " + v.dump());
        return v.get<double>();
    }

    bool Flag(const json& v, const std::string& path) const {
        if (!v.is_boolean()) throw Error(path, "expected true or false, found " + v.dump());
        return v.get<bool>();
    }

    /// An optional list member (absent: empty).
    const json& List(const json& object, const char* key, const std::string& path) const {
        static const json empty = json::array();
        const json* v = Find(object, key);
        if (!v) return empty;
        if (!v->is_array()) throw Error(Join(path, key), "expected a list, found " + v->dump());
        return *v;
    }

    const std::string& file() const { return _file; }

private:
    const std::string& _file;
};

AnimatorParameter ReadParameter(const json& j, const std::string& path, const Reader& r) {
    r.Object(j, path, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.Name(j, "name", path);
    const std::string type = r.Name(j, "type", path);
    static const std::map<std::string, AnimatorParameterType> kTypes = {
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger},
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int}};
    auto it = kTypes.find(type);
    if (it == kTypes.end())
        throw r.Error(Join(path, "type"), "unknown type \"" + type + "\" (bool, trigger, float or int)");
    p.type = it->second;
    if (const json* def = Reader::Find(j, "default")) {
        const std::string defPath = Join(path, "default");
        switch (p.type) {
        case AnimatorParameterType::Bool: p.defaultValue = r.Flag(*def, defPath) ? 1 : 0; break;
        case AnimatorParameterType::Trigger: throw r.Error(defPath, "a trigger has no default");
        case AnimatorParameterType::Float: p.defaultValue = r.Number(*def, defPath); break;
        case AnimatorParameterType::Int: p.defaultValue = r.WholeNumber(*def, defPath); break;
        }
    }
    return p;
}

AnimatorTrack ReadTrack(const json& j, const std::string& path, const Reader& r) {
    r.Object(j, path, {"path", "property", "curves", "curve"});
    AnimatorTrack track;
    track.path = r.Text(j, "path", path);
    const std::string property = r.Name(j, "property", path);
    static const std::map<std::string, AnimatedProperty> kProperties = {
        {"localPosition", AnimatedProperty::LocalPosition},
        {"localEulerAngles", AnimatedProperty::LocalEulerAngles},
        {"localScale", AnimatedProperty::LocalScale},
        {"active", AnimatedProperty::Active}};
    auto it = kProperties.find(property);
    if (it == kProperties.end())
        throw r.Error(Join(path, "property"), "unknown property \"" + property +
                                                  "\" (localPosition, localEulerAngles, localScale or active)");
    track.property = it->second;

    if (track.property == AnimatedProperty::Active) {
        if (Reader::Find(j, "curves")) throw r.Error(Join(path, "curves"), "an active track takes one \"curve\"");
        const std::string curvePath = Join(path, "curve");
        track.axes[0] = Curve::FromJson(r.Required(j, "curve", path), r.file(), curvePath);
        return track;
    }
    if (Reader::Find(j, "curve")) throw r.Error(Join(path, "curve"), "this property takes per-axis \"curves\"");
    const std::string curvesPath = Join(path, "curves");
    const json& curves = r.Required(j, "curves", path);
    r.Object(curves, curvesPath, {"x", "y", "z"});
    if (curves.empty()) throw r.Error(curvesPath, "expected at least one of \"x\", \"y\", \"z\"");
    static const char* const kAxes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
        if (const json* curve = Reader::Find(curves, kAxes[axis]))
            track.axes[static_cast<size_t>(axis)] = Curve::FromJson(*curve, r.file(), Join(curvesPath, kAxes[axis]));
    return track;
}

AnimatorState ReadState(const json& j, const std::string& path, const Reader& r) {
    r.Object(j, path, {"name", "length", "loop", "tracks", "events"});
    AnimatorState state;
    state.name = r.Name(j, "name", path);
    if (state.name == "Any") throw r.Error(Join(path, "name"), "\"Any\" is reserved for transitions from any state");
    const std::string lengthPath = Join(path, "length");
    const double length = r.Number(r.Required(j, "length", path), lengthPath);
    if (length < 0) throw r.Error(lengthPath, "a length cannot be negative");
    state.length = static_cast<float>(length);
    if (const json* loop = Reader::Find(j, "loop")) state.loop = r.Flag(*loop, Join(path, "loop"));
    if (state.loop && state.length <= 0) throw r.Error(lengthPath, "a looping state needs a length above 0");

    const json& tracks = r.List(j, "tracks", path);
    for (size_t i = 0; i < tracks.size(); ++i)
        state.tracks.push_back(ReadTrack(tracks[i], Index(Join(path, "tracks"), i), r));

    const json& events = r.List(j, "events", path);
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string eventPath = Index(Join(path, "events"), i);
        r.Object(events[i], eventPath, {"time", "function"});
        AnimatorEventKey key;
        const std::string timePath = Join(eventPath, "time");
        const double time = r.Number(r.Required(events[i], "time", eventPath), timePath);
        if (time < 0 || time > state.length)
            throw r.Error(timePath, "the time must lie within the state's length (0 to " + json(length).dump() + " s)");
        key.time = static_cast<float>(time);
        key.function = r.Name(events[i], "function", eventPath);
        state.events.push_back(std::move(key));
    }
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimatorEventKey& a, const AnimatorEventKey& b) { return a.time < b.time; });
    return state;
}

AnimatorCondition ReadCondition(const json& j, const std::string& path, const AnimatorController& c, const Reader& r) {
    r.Object(j, path, {"parameter", "equals", "notEquals", "greater", "less"});
    AnimatorCondition condition;
    const std::string name = r.Name(j, "parameter", path);
    condition.parameter = c.FindParameter(name);
    if (condition.parameter < 0) throw r.Error(Join(path, "parameter"), "no parameter \"" + name + "\"");
    const AnimatorParameterType type = c.parameters[static_cast<size_t>(condition.parameter)].type;

    static const std::pair<const char*, ConditionMode> kModes[] = {{"equals", ConditionMode::Equals},
                                                                   {"notEquals", ConditionMode::NotEquals},
                                                                   {"greater", ConditionMode::Greater},
                                                                   {"less", ConditionMode::Less}};
    const json* value = nullptr;
    const char* key = nullptr;
    for (const auto& [k, mode] : kModes)
        if (const json* v = Reader::Find(j, k)) {
            if (value) throw r.Error(Join(path, k), "a condition takes one comparison");
            value = v;
            key = k;
            condition.mode = mode;
        }

    const std::string valuePath = key ? Join(path, key) : path;
    switch (type) {
    case AnimatorParameterType::Trigger:
        if (value) throw r.Error(valuePath, "a trigger condition takes no comparison");
        condition.mode = ConditionMode::TriggerSet;
        break;
    case AnimatorParameterType::Bool:
        if (!value || condition.mode != ConditionMode::Equals)
            throw r.Error(valuePath, "a bool condition takes \"equals\": true or false");
        condition.threshold = r.Flag(*value, valuePath) ? 1 : 0;
        break;
    case AnimatorParameterType::Float:
        if (!value || (condition.mode != ConditionMode::Greater && condition.mode != ConditionMode::Less))
            throw r.Error(valuePath, "a float condition takes \"greater\" or \"less\"");
        condition.threshold = r.Number(*value, valuePath);
        break;
    case AnimatorParameterType::Int:
        if (!value) throw r.Error(path, "an int condition takes \"equals\", \"notEquals\", \"greater\" or \"less\"");
        condition.threshold = r.WholeNumber(*value, valuePath);
        break;
    }
    return condition;
}

int StateNamed(const json& j, const char* key, const std::string& path, const AnimatorController& c,
               const Reader& r, bool allowAny) {
    const std::string name = r.Name(j, key, path);
    if (allowAny && name == "Any") return kAnyState;
    const int index = c.FindState(name);
    if (index < 0) throw r.Error(Join(path, key), "no state \"" + name + "\"");
    return index;
}

AnimatorTransition ReadTransition(const json& j, const std::string& path, const AnimatorController& c,
                                  const Reader& r) {
    r.Object(j, path, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
    AnimatorTransition t;
    t.from = StateNamed(j, "from", path, c, r, true);
    t.to = StateNamed(j, "to", path, c, r, false);
    const json& conditions = r.List(j, "conditions", path);
    for (size_t i = 0; i < conditions.size(); ++i)
        t.conditions.push_back(ReadCondition(conditions[i], Index(Join(path, "conditions"), i), c, r));
    if (const json* exit = Reader::Find(j, "exitTime")) {
        const std::string exitPath = Join(path, "exitTime");
        const double fraction = r.Number(*exit, exitPath);
        if (fraction < 0) throw r.Error(exitPath, "an exit time cannot be negative");
        t.exitTime = static_cast<float>(fraction);
    }
    if (t.conditions.empty() && !t.exitTime) throw r.Error(path, "a transition needs conditions or an exitTime");
    if (const json* self = Reader::Find(j, "canTransitionToSelf"))
        t.canTransitionToSelf = r.Flag(*self, Join(path, "canTransitionToSelf"));
    return t;
}

} // namespace

AnimatorController AnimatorController::FromJson(const json& j, const std::string& file) {
    const Reader r(file);
    r.Object(j, "", {"parameters", "defaultState", "states", "transitions"});
    AnimatorController c;
    c.file = file;

    const json& parameters = r.List(j, "parameters", "");
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string path = Index("parameters", i);
        AnimatorParameter p = ReadParameter(parameters[i], path, r);
        if (c.FindParameter(p.name) >= 0) throw r.Error(Join(path, "name"), "a second parameter \"" + p.name + "\"");
        c.parameters.push_back(std::move(p));
    }

    const json& states = r.List(j, "states", "");
    if (states.empty()) throw r.Error("states", "expected at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = Index("states", i);
        AnimatorState s = ReadState(states[i], path, r);
        if (c.FindState(s.name) >= 0) throw r.Error(Join(path, "name"), "a second state \"" + s.name + "\"");
        c.states.push_back(std::move(s));
    }
    if (Reader::Find(j, "defaultState")) c.defaultState = StateNamed(j, "defaultState", "", c, r, false);

    const json& transitions = r.List(j, "transitions", "");
    for (size_t i = 0; i < transitions.size(); ++i)
        c.transitions.push_back(ReadTransition(transitions[i], Index("transitions", i), c, r));
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& contentFolder, std::string_view contentPath) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    const std::string file =
        (std::filesystem::path(contentFolder) / (std::string(contentPath) + ".json")).string();
    if (auto it = cache.find(file); it != cache.end()) return it->second;

    std::ifstream in(file);
    if (!in) throw DataError(file, "", "no such file");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        throw DataError(file, "", std::string("not valid JSON: ") + e.what());
    }
    auto controller = std::make_shared<const AnimatorController>(FromJson(j, file));
    cache.emplace(file, controller);
    return controller;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
