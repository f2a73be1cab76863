#pragma once
// An animator controller: authored as a JSON content file, immutable once
// loaded and shared by every Animator of the scene that uses it (see
// AnimatorControllerLibrary).
//
//   {
//     "parameters": [ {"name": "isGrounded", "type": "bool", "default": true},
//                     {"name": "speed", "type": "int"}, {"name": "blend", "type": "float"},
//                     {"name": "TriggerDie", "type": "trigger"} ],
//     "defaultState": "Run",                      // optional: the first state
//     "states": [ {"name": "Run", "frames": ["sprites/hero/run1.svg", ...],
//                  "fps": 12, "loop": true} ],    // fps default 12, loop default true
//     "transitions": [
//       {"from": "Run", "to": "Jump", "conditions": [{"param": "isGrounded", "equals": false}]},
//       {"from": "*", "to": "Die", "conditions": [{"param": "TriggerDie"}]},
//       {"from": "Land", "to": "Run", "hasExitTime": true, "exitTime": 1.0}
//     ]
//   }
//
// Conditions: a trigger takes no operator (it must be set); a bool takes
// "equals": true|false; an int "equals", "notEquals", "greater" or "less" with
// a whole number; a float "greater" or "less" with a number. "from": "*" is
// any state. "hasExitTime" adds the condition "normalised state time >=
// exitTime" (default 1: one full pass of the frames). A transition needs a
// condition or an exit time. Every problem is reported naming file and field.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentFolder;
class JsonValue;

class AnimatorController {
public:
    enum class ParamType { Bool, Int, Float, Trigger };
    enum class Op { IsSet, Equals, NotEquals, Greater, Less };

    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        float defaultValue = 0;  // bool and int defaults too (0/1, whole numbers)
    };
    struct Condition {
        int parameter = 0;  // index into parameters()
        Op op = Op::IsSet;
        float value = 0;  // bool: 0/1; int: a whole number
    };
    struct State {
        std::string name;
        std::vector<std::string> frames;  // normalised content paths
        float fps = 12.0f;
        bool loop = true;
    };
    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };

    // Reads a controller; nullptr with every problem in `errors`, each
    // starting with `file`. With a content folder, frame paths are checked
    // to exist inside it and normalised.
    static std::shared_ptr<const AnimatorController> parse(const nlohmann::json& json, const std::string& file,
                                                           const ContentFolder* content,
                                                           std::vector<std::string>& errors);
    // Reads the file at content path `path` (each time; a scene shares what
    // it loaded through its AnimatorControllerLibrary). nullptr with `error`
    // (one problem per line) when it is missing, not JSON or not a valid controller.
    static std::shared_ptr<const AnimatorController> load(const ContentFolder& content, std::string_view path,
                                                          std::string& error);

    const std::string& file() const { return file_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    int findParameter(std::string_view name) const;  // -1 when absent
    int findState(std::string_view name) const;      // -1 when absent

private:
    void readParameters(const JsonValue& list);
    void readStates(const JsonValue& list, const ContentFolder* content);
    void readDefaultState(const JsonValue& name);
    void readTransitions(const JsonValue& list);
    std::optional<Condition> readCondition(const JsonValue& json) const;

    std::string file_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
