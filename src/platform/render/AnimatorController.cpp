#include "platform/render/AnimatorController.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentFolder.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Collects problems, each prefixed with the file and the field path.
struct Reader {
    const std::string& file;
    std::vector<std::string>& errors;
    void error(const std::string& field, const std::string& what) {
        errors.push_back(file + ": " + field + ": " + what);
    }

    bool onlyKeys(const json& j, const std::string& field, std::initializer_list<const char*> keys) {
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) {
                error(field.empty() ? it.key() : field + "." + it.key(), "unknown field");
                ok = false;
            }
        }
        return ok;
    }
    bool string(const json& j, const std::string& field, std::string& out) {
        if (!j.is_string() || j.get<std::string>().empty()) return error(field, "expected a non-empty string"), false;
        out = j.get<std::string>();
        return true;
    }
};

bool parseType(std::string_view s, AnimatorController::ParamType& out) {
    using T = AnimatorController::ParamType;
    if (s == "bool") return out = T::Bool, true;
    if (s == "int") return out = T::Int, true;
    if (s == "float") return out = T::Float, true;
    if (s == "trigger") return out = T::Trigger, true;
    return false;
}

struct Cached {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;  // why it failed, when controller is null
};
// Failures are kept too, so that a broken file spawned many times is read once.
std::map<std::string, Cached>& cache() {
    static std::map<std::string, Cached> c;
    return c;
}

}  // namespace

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

std::shared_ptr<const AnimatorController> AnimatorController::parse(const json& j, const std::string& file,
                                                                    const ContentFolder* content,
                                                                    std::vector<std::string>& errors) {
    std::size_t errorsBefore = errors.size();
    Reader rd{file, errors};
    auto c = std::make_shared<AnimatorController>();
    c->file_ = file;
    if (!j.is_object()) {
        rd.error("(top level)", "expected an object with \"states\"");
        return nullptr;
    }
    rd.onlyKeys(j, "", {"parameters", "defaultState", "states", "transitions"});

    // Parameters.
    if (j.contains("parameters")) {
        const json& ps = j["parameters"];
        if (!ps.is_array())
            rd.error("parameters", "expected a list");
        else
            for (std::size_t i = 0; i < ps.size(); ++i) {
                std::string f = "parameters[" + std::to_string(i) + "]";
                const json& p = ps[i];
                if (!p.is_object()) {
                    rd.error(f, "expected an object {\"name\", \"type\"}");
                    continue;
                }
                rd.onlyKeys(p, f, {"name", "type", "default"});
                Parameter param;
                if (!p.contains("name") || !rd.string(p["name"], f + ".name", param.name)) continue;
                std::string type;
                if (!p.contains("type") || !p["type"].is_string() ||
                    !parseType(p["type"].get<std::string>(), param.type)) {
                    rd.error(f + ".type", "expected \"bool\", \"int\", \"float\" or \"trigger\"");
                    continue;
                }
                if (p.contains("default")) {
                    const json& d = p["default"];
                    switch (param.type) {
                        case ParamType::Bool:
                            if (!d.is_boolean())
                                rd.error(f + ".default", "expected true or false");
                            else
                                param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                            break;
                        case ParamType::Int:
                            if (!d.is_number_integer())
                                rd.error(f + ".default", "expected a whole number");
                            else
                                param.defaultValue = static_cast<float>(d.get<long long>());
                            break;
                        case ParamType::Float:
                            if (!d.is_number())
                                rd.error(f + ".default", "expected a number");
                            else
                                param.defaultValue = d.get<float>();
                            break;
                        case ParamType::Trigger:
                            rd.error(f + ".default", "a trigger has no default");
                            break;
                    }
                }
                if (c->findParameter(param.name) >= 0) {
                    rd.error(f + ".name", "parameter '" + param.name + "' is defined twice");
                    continue;
                }
                c->parameters_.push_back(std::move(param));
            }
    }

    // States.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        rd.error("states", "expected a list of at least one state");
    } else {
        const json& ss = j["states"];
        for (std::size_t i = 0; i < ss.size(); ++i) {
            std::string f = "states[" + std::to_string(i) + "]";
            const json& s = ss[i];
            if (!s.is_object()) {
                rd.error(f, "expected an object {\"name\", \"frames\"}");
                continue;
            }
            rd.onlyKeys(s, f, {"name", "frames", "fps", "loop"});
            State st;
            if (!s.contains("name") || !rd.string(s["name"], f + ".name", st.name)) continue;
            if (s.contains("fps")) {
                if (!s["fps"].is_number() || !(s["fps"].get<float>() > 0.0f))
                    rd.error(f + ".fps", "expected a number above 0");
                else
                    st.fps = s["fps"].get<float>();
            }
            if (s.contains("loop")) {
                if (!s["loop"].is_boolean())
                    rd.error(f + ".loop", "expected true or false");
                else
                    st.loop = s["loop"].get<bool>();
            }
            if (!s.contains("frames") || !s["frames"].is_array() || s["frames"].empty()) {
                rd.error(f + ".frames", "expected a list of at least one sprite path");
            } else {
                for (std::size_t k = 0; k < s["frames"].size(); ++k) {
                    std::string ff = f + ".frames[" + std::to_string(k) + "]";
                    std::string path;
                    if (!rd.string(s["frames"][k], ff, path)) continue;
                    if (content) {
                        std::string err;
                        auto norm = content->normalise(path, err, true);
                        if (!norm) {
                            rd.error(ff, err);
                            continue;
                        }
                        path = *norm;
                    }
                    st.frames.push_back(std::move(path));
                }
            }
            if (c->findState(st.name) >= 0) {
                rd.error(f + ".name", "state '" + st.name + "' is defined twice");
                continue;
            }
            c->states_.push_back(std::move(st));
        }
    }
    if (j.contains("defaultState")) {
        std::string name;
        if (rd.string(j["defaultState"], "defaultState", name)) {
            c->defaultState_ = c->findState(name);
            if (c->defaultState_ < 0) rd.error("defaultState", "no state named '" + name + "'");
        }
    }

    // Transitions.
    if (j.contains("transitions")) {
        const json& ts = j["transitions"];
        if (!ts.is_array())
            rd.error("transitions", "expected a list");
        else
            for (std::size_t i = 0; i < ts.size(); ++i) {
                std::string f = "transitions[" + std::to_string(i) + "]";
                const json& t = ts[i];
                if (!t.is_object()) {
                    rd.error(f, "expected an object {\"from\", \"to\", \"conditions\"}");
                    continue;
                }
                rd.onlyKeys(t, f, {"from", "to", "conditions", "hasExitTime", "exitTime"});
                Transition tr;
                std::string from, to;
                if (!t.contains("from") || !rd.string(t["from"], f + ".from", from)) continue;
                if (!t.contains("to") || !rd.string(t["to"], f + ".to", to)) continue;
                if (from != "*") {
                    tr.from = c->findState(from);
                    if (tr.from < 0) rd.error(f + ".from", "no state named '" + from + "'");
                }
                tr.to = c->findState(to);
                if (tr.to < 0) rd.error(f + ".to", "no state named '" + to + "'");
                if (t.contains("hasExitTime")) {
                    if (!t["hasExitTime"].is_boolean())
                        rd.error(f + ".hasExitTime", "expected true or false");
                    else
                        tr.hasExitTime = t["hasExitTime"].get<bool>();
                }
                if (t.contains("exitTime")) {
                    if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0.0f)
                        rd.error(f + ".exitTime", "expected a number of at least 0");
                    else
                        tr.exitTime = t["exitTime"].get<float>();
                }
                if (t.contains("conditions")) {
                    const json& cs = t["conditions"];
                    if (!cs.is_array())
                        rd.error(f + ".conditions", "expected a list");
                    else
                        for (std::size_t k = 0; k < cs.size(); ++k) {
                            std::string cf = f + ".conditions[" + std::to_string(k) + "]";
                            const json& cj = cs[k];
                            if (!cj.is_object()) {
                                rd.error(cf, "expected an object {\"param\", ...}");
                                continue;
                            }
                            rd.onlyKeys(cj, cf, {"param", "equals", "notEquals", "greater", "less"});
                            std::string pname;
                            if (!cj.contains("param") || !rd.string(cj["param"], cf + ".param", pname)) continue;
                            Condition cond;
                            cond.parameter = c->findParameter(pname);
                            if (cond.parameter < 0) {
                                rd.error(cf + ".param", "no parameter named '" + pname + "'");
                                continue;
                            }
                            ParamType type = c->parameters_[static_cast<std::size_t>(cond.parameter)].type;
                            std::vector<std::pair<Op, const json*>> ops;
                            for (auto [key, op] : {std::pair{"equals", Op::Equals},
                                                   {"notEquals", Op::NotEquals},
                                                   {"greater", Op::Greater},
                                                   {"less", Op::Less}})
                                if (cj.contains(key)) ops.push_back({op, &cj[key]});
                            if (type == ParamType::Trigger) {
                                if (!ops.empty()) rd.error(cf, "a trigger condition takes no operator");
                                tr.conditions.push_back(cond);
                                continue;
                            }
                            if (ops.size() != 1) {
                                rd.error(cf, "expected exactly one of equals, notEquals, greater, less");
                                continue;
                            }
                            cond.op = ops[0].first;
                            const json& v = *ops[0].second;
                            bool ok = false;
                            if (type == ParamType::Bool) {
                                ok = cond.op == Op::Equals && v.is_boolean();
                                if (ok)
                                    cond.value = v.get<bool>() ? 1.0f : 0.0f;
                                else
                                    rd.error(cf, "a bool condition is \"equals\": true or false");
                            } else if (type == ParamType::Int) {
                                ok = v.is_number_integer();
                                if (ok)
                                    cond.value = static_cast<float>(v.get<long long>());
                                else
                                    rd.error(cf, "an int condition compares with a whole number");
                            } else {
                                ok = (cond.op == Op::Greater || cond.op == Op::Less) && v.is_number();
                                if (ok)
                                    cond.value = v.get<float>();
                                else
                                    rd.error(cf, "a float condition is \"greater\" or \"less\" with a number");
                            }
                            if (ok) tr.conditions.push_back(cond);
                        }
                }
                // A transition with nothing to wait for would fire every frame.
                if (tr.conditions.empty() && !tr.hasExitTime && !(t.contains("conditions") && !t["conditions"].empty()))
                    rd.error(f, "needs a condition or \"hasExitTime\": true");
                c->transitions_.push_back(std::move(tr));
            }
    }
    if (errors.size() != errorsBefore) return nullptr;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const ContentFolder& content, std::string_view path,
                                                                   std::string& error) {
    std::string err;
    auto norm = content.normalise(path, err, true);
    if (!norm) {
        error = std::string(path) + ": " + err;
        return nullptr;
    }
    std::string key = content.absolute(*norm).string();
    if (auto it = cache().find(key); it != cache().end()) {
        if (!it->second.controller) error = it->second.error;
        return it->second.controller;
    }
    Cached& entry = cache()[key];
    auto text = content.readText(*norm, err);
    if (!text) {
        entry.error = *norm + ": " + err;
    } else if (json j = json::parse(*text, nullptr, false); j.is_discarded()) {
        entry.error = *norm + ": not valid JSON";
    } else {
        std::vector<std::string> errors;
        entry.controller = parse(j, *norm, &content, errors);
        for (const auto& e : errors) entry.error += (entry.error.empty() ? "" : "\n") + e;
    }
    if (!entry.controller) error = entry.error;
    return entry.controller;
}

void AnimatorController::clearCache() { cache().clear(); }

}  // namespace engine
