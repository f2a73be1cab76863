/*
 * Turns the JSON of an animator controller into lists in which parameter and state names have
 * become indexes. load() fetches the text and hands the parsed JSON to parse(), which fills one
 * new controller through a series of read steps. A step that meets a problem reports it and goes
 * on where it can, so a single run can collect many problems. Faulty entries may sit in the lists
 * meanwhile, but parse() then returns null instead of the controller.
 */
#include "platform/render/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/assets/ContentFolder.h"
#include "platform/assets/JsonReader.h"

namespace engine {
namespace {

// The comma expression assigns out and then yields true. An unknown word returns false and leaves
// out untouched.
bool parseType(std::string_view s, AnimatorController::ParamType& out) {
    using T = AnimatorController::ParamType;
    if (s == "bool") return out = T::Bool, true;
    if (s == "int") return out = T::Int, true;
    if (s == "float") return out = T::Float, true;
    if (s == "trigger") return out = T::Trigger, true;
    return false;
}

}  // namespace

// Returns the first match. The read steps also call this on the list while it is still being
// filled, to catch duplicates.
int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::parse(const nlohmann::json& j, const std::string& file,
                                                                    const ContentFolder* content,
                                                                    std::vector<std::string>& errors) {
    JsonReader reader(file, &errors);
    JsonValue root = reader.root(j);
    if (!root.isObject()) {
        root.named("(top level)").fail("expected an object with \"states\"");
        return nullptr;
    }
    root.onlyKeys({"parameters", "defaultState", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->file_ = file;
    // Keep this order: readDefaultState() and readTransitions() look names up in what the first
    // two calls stored, and would find none of them if they ran earlier.
    c->readParameters(root["parameters"]);
    c->readStates(root["states"], content);
    c->readDefaultState(root["defaultState"]);
    c->readTransitions(root["transitions"]);
    // This check keeps a controller with an index of -1 or an empty frame list from reaching an
    // Animator, which indexes and divides without testing for either.
    if (!reader.ok()) return nullptr;
    return c;
}

void AnimatorController::readParameters(const JsonValue& list) {
    if (!list.exists() || !list.expectList()) return;
    for (const JsonValue& p : list.elements()) {
        if (!p.isObject()) {
            p.fail("expected an object {\"name\", \"type\"}");
            continue;
        }
        p.onlyKeys({"name", "type", "default"});
        Parameter param;
        auto name = p["name"].nonEmptyString();
        if (!name) continue;
        param.name = *name;
        JsonValue type = p["type"];
        // isString() has to come first, since get<std::string>() throws on any other JSON type.
        if (!type.isString() || !parseType(type.json().get<std::string>(), param.type)) {
            type.fail("expected \"bool\", \"int\", \"float\" or \"trigger\"");
            continue;
        }
        // A default that is left out stays 0, so a bool starts false.
        if (JsonValue d = p["default"]; d.exists()) {
            switch (param.type) {
                case ParamType::Bool:
                    if (auto v = d.get<bool>()) param.defaultValue = *v ? 1.0f : 0.0f;
                    break;
                case ParamType::Int:
                    if (auto v = d.get<int>()) param.defaultValue = static_cast<float>(*v);
                    break;
                case ParamType::Float:
                    if (auto v = d.get<float>()) param.defaultValue = *v;
                    break;
                case ParamType::Trigger:
                    d.fail("a trigger has no default");
                    break;
            }
        }
        // Tested last, so a second definition still has its type and default checked before it is
        // dropped. The first one keeps its index.
        if (findParameter(param.name) >= 0) {
            p["name"].fail("parameter '" + param.name + "' is defined twice");
            continue;
        }
        parameters_.push_back(std::move(param));
    }
}

void AnimatorController::readStates(const JsonValue& list, const ContentFolder* content) {
    // Unlike the other lists, this one must be present: defaultState_ is 0 unless a name is given,
    // and that index needs a state to point to.
    if (!list.isList() || list.size() == 0) {
        list.fail("expected a list of at least one state");
        return;
    }
    for (const JsonValue& s : list.elements()) {
        if (!s.isObject()) {
            s.fail("expected an object {\"name\", \"frames\"}");
            continue;
        }
        s.onlyKeys({"name", "frames", "fps", "loop"});
        State st;
        auto name = s["name"].nonEmptyString();
        if (!name) continue;
        st.name = *name;
        // At 0 or less, the normalised time would never grow and an exit time above 0 could never
        // be reached.
        if (JsonValue fps = s["fps"]; fps.exists()) {
            auto v = fps.get<float>();
            if (v && *v > 0.0f)
                st.fps = *v;
            else if (v)
                fps.fail("expected a number above 0");
        }
        s["loop"].read(st.loop);
        JsonValue frames = s["frames"];
        // There is no continue here: the state is still stored under its name, so transitions that
        // mention it do not add misleading errors about an unknown state.
        if (!frames.isList() || frames.size() == 0) frames.fail("expected a list of at least one sprite path");
        for (const JsonValue& frame : frames.elements()) {
            auto path = frame.nonEmptyString();
            if (!path) continue;
            // Without a content folder, paths are stored as written.
            if (content) {
                std::string err;
                auto norm = content->normalise(*path, err, true);
                if (!norm) {
                    frame.fail(err);
                    continue;
                }
                path = std::move(norm);
            }
            st.frames.push_back(std::move(*path));
        }
        if (findState(st.name) >= 0) {
            s["name"].fail("state '" + st.name + "' is defined twice");
            continue;
        }
        states_.push_back(std::move(st));
    }
}

void AnimatorController::readDefaultState(const JsonValue& name) {
    if (!name.exists()) return;
    if (auto state = name.nonEmptyString()) {
        defaultState_ = findState(*state);
        if (defaultState_ < 0) name.fail("no state named '" + *state + "'");
    }
}

void AnimatorController::readTransitions(const JsonValue& list) {
    if (!list.exists() || !list.expectList()) return;
    for (const JsonValue& t : list.elements()) {
        if (!t.isObject()) {
            t.fail("expected an object {\"from\", \"to\", \"conditions\"}");
            continue;
        }
        t.onlyKeys({"from", "to", "conditions", "hasExitTime", "exitTime"});
        Transition tr;
        auto from = t["from"].nonEmptyString();
        auto to = t["to"].nonEmptyString();
        if (!from || !to) continue;
        // "*" keeps the preset kAnyState. An unknown name also gives -1, the same value, so the
        // fail() call is what stops a misspelt state from becoming an any-state transition.
        if (*from != "*") {
            tr.from = findState(*from);
            if (tr.from < 0) t["from"].fail("no state named '" + *from + "'");
        }
        tr.to = findState(*to);
        if (tr.to < 0) t["to"].fail("no state named '" + *to + "'");
        t["hasExitTime"].read(tr.hasExitTime);
        if (JsonValue exit = t["exitTime"]; exit.exists()) {
            auto v = exit.get<float>();
            if (v && *v >= 0.0f)
                tr.exitTime = *v;
            else if (v)
                exit.fail("expected a number of at least 0");
        }
        // The check after the loop looks at the raw JSON as well as the built list: if conditions
        // were written but refused, saying that one is needed would mislead.
        JsonValue conditions = t["conditions"];
        if (conditions.exists() && conditions.expectList())
            for (const JsonValue& cj : conditions.elements())
                if (auto cond = readCondition(cj)) tr.conditions.push_back(*cond);
        // A transition with nothing to wait for would fire every frame.
        if (tr.conditions.empty() && !tr.hasExitTime && conditions.json().empty())
            t.fail("needs a condition or \"hasExitTime\": true");
        transitions_.push_back(std::move(tr));
    }
}

// Gives the condition, or nullopt after a problem. For {"param": "speed", "greater": 3}, with
// speed an int at index 1, the result is parameter 1, op Greater, value 3.
std::optional<AnimatorController::Condition> AnimatorController::readCondition(const JsonValue& cj) const {
    if (!cj.isObject()) {
        cj.fail("expected an object {\"param\", ...}");
        return std::nullopt;
    }
    cj.onlyKeys({"param", "equals", "notEquals", "greater", "less"});
    auto name = cj["param"].nonEmptyString();
    if (!name) return std::nullopt;
    Condition cond;
    cond.parameter = findParameter(*name);
    if (cond.parameter < 0) {
        cj["param"].fail("no parameter named '" + *name + "'");
        return std::nullopt;
    }
    ParamType type = parameters_[static_cast<std::size_t>(cond.parameter)].type;
    std::vector<std::pair<Op, JsonValue>> ops;
    // Gathers every operator present instead of stopping at the first, so that a condition with
    // two can be refused.
    for (auto [key, op] :
         {std::pair{"equals", Op::Equals}, {"notEquals", Op::NotEquals}, {"greater", Op::Greater}, {"less", Op::Less}})
        if (cj.has(key)) ops.push_back({op, cj[key]});
    // A trigger keeps the preset op IsSet, which Animator::holds() passes when the value is not 0.
    if (type == ParamType::Trigger) {
        if (!ops.empty()) cj.fail("a trigger condition takes no operator");
        return cond;
    }
    if (ops.size() != 1) {
        cj.fail("expected exactly one of equals, notEquals, greater, less");
        return std::nullopt;
    }
    cond.op = ops[0].first;
    const nlohmann::json& v = ops[0].second.json();
    std::string notFit;
    if (type == ParamType::Bool) {
        bool b = false;
        // The comma expression reports the problem and then returns nullopt. notEquals is refused
        // for a bool, as "equals" with the opposite value says the same.
        if (cond.op != Op::Equals || !JsonValue::convert(v, b, notFit))
            return cj.fail("a bool condition is \"equals\": true or false"), std::nullopt;
        cond.value = b ? 1.0f : 0.0f;
    } else if (type == ParamType::Int) {
        int i = 0;
        if (!JsonValue::convert(v, i, notFit))
            return cj.fail("an int condition compares with a whole number"), std::nullopt;
        cond.value = static_cast<float>(i);
    } else {
        float f = 0.0f;
        // Equality is refused for floats: a value built up from sums seldom matches a written
        // number exactly.
        if ((cond.op != Op::Greater && cond.op != Op::Less) || !JsonValue::convert(v, f, notFit))
            return cj.fail("a float condition is \"greater\" or \"less\" with a number"), std::nullopt;
        cond.value = f;
    }
    return cond;
}

// Leaves error empty on success. Once the path is normalised, that form names the file in the
// messages that follow.
std::shared_ptr<const AnimatorController> AnimatorController::load(const ContentFolder& content, std::string_view path,
                                                                   std::string& error) {
    std::string err;
    auto norm = content.normalise(path, err, true);
    if (!norm) {
        error = std::string(path) + ": " + err;
        return nullptr;
    }
    auto text = content.readText(*norm, err);
    if (!text) {
        error = *norm + ": " + err;
        return nullptr;
    }
    std::vector<std::string> errors;
    JsonReader reader(*norm, &errors);
    std::shared_ptr<const AnimatorController> controller;
    // When the text does not parse, controller stays null and the errors are joined below all the
    // same.
    if (auto json = reader.parse(*text)) controller = parse(*json, *norm, &content, errors);
    error.clear();
    // The line break goes between problems and not before the first: "a" and "b" become "a\nb".
    for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e;
    return controller;
}

}  // namespace engine
