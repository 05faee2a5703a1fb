#pragma once
// AnimatorController: a designer-made animation state machine, read from a JSON file under the
// content folder ("animators/Runner" → <content>/animators/Runner.json). It holds data only; an
// Animator component runs it. The file:
//
//   {
//     "parameters": [{"name": "Running", "type": "bool", "default": false},
//                    {"name": "show", "type": "trigger"},
//                    {"name": "Speed", "type": "float", "default": 0}, {"name": "Lives", "type": "int"}],
//     "defaultState": "Idle",                                  (optional: the first state)
//     "states": [
//       {"name": "Idle", "length": 1.0, "loop": true,          (seconds; loop is optional, false)
//        "tracks": [{"path": "Model", "property": "localPosition", "curves": {"y": {"keys": [...]}}},
//                   {"path": "Model/Cork", "property": "active", "curve": {"keys": [...]}}],
//        "events": [{"time": 0.3, "function": "AnimationEventComplete"},
//                   {"time": 0, "function": "PlaySound", "path": "Sounds/Step"}]}],
//     "transitions": [
//       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "equals": true}]},
//       {"from": "Any", "to": "show", "conditions": [{"parameter": "show"}]},
//       {"from": "Jump", "to": "Run", "exitTime": 1.0},
//       {"from": "Run", "to": "Fast", "conditions": [{"parameter": "Speed", "greater": 2}]}]
//   }
//
// Tracks animate the transform of the animator's object ("path" absent or "") or of a descendant:
// localPosition, localEulerAngles (degrees) and localScale take per-axis curves "x", "y", "z" over
// the state's time in seconds (axes without a curve are left alone); "active" takes one step curve
// (active while the value is above 0.5). Conditions: a trigger takes no comparison; a bool takes
// "equals" true or false; a float takes "greater" or "less"; an int takes one of "equals",
// "notEquals", "greater", "less" with a whole number. "exitTime" is a fraction of the state's
// length (1.0: once the state has played through). Transitions from "Any" skip the state the
// machine is already in unless they say "canTransitionToSelf": true. States switch at once (no
// cross-fades). An event goes to the animator's object, or to the descendant its "path" names.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Curve.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

/// A named input of the state machine; values of every type are held as doubles (bools as 0 or 1).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    double defaultValue = 0;
};

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

/// One animated property of one transform of the animator's tree.
struct AnimatorTrack {
    std::string path;  // "/" path from the animator's object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    /// Curves over state time in seconds for x, y, z; an "active" track keeps its one curve in [0].
    std::array<std::optional<Curve>, 3> axes;
};

/// A function name sent to an object of the animator's tree when the state's time passes `time`.
struct AnimatorEventKey {
    float time = 0;  // seconds into the state, within [0, length]
    std::string function;
    std::string path;  // "/" path from the animator's object; empty: the object itself
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; more than 0 when looping
    bool loop = false;
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEventKey> events;  // sorted by time
};

enum class ConditionMode { TriggerSet, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::TriggerSet;
    double threshold = 0;
};

/// The "from" of a transition that may leave any state.
inline constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;            // state index
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // fraction of the state's length that must have played
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    std::string file;  // the file it was read from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // never empty
    std::vector<AnimatorTransition> transitions;  // tried in this order
    int defaultState = 0;

    /// The controller at a content path under contentFolder, read once per file and shared; throws
    /// DataError naming the file (and the path inside it) when it is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& contentFolder, std::string_view contentPath);
    /// The controller a file's text describes; throws DataError naming file and the path inside it.
    static AnimatorController Read(std::string_view text, const std::string& file);

    /// The index of the parameter with this name, or -1.
    int FindParameter(std::string_view name) const;
    /// The index of the state with this name, or -1.
    int FindState(std::string_view name) const;
};

} // namespace engine
