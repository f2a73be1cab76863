#include "platform/assets/Template.h"

#include <set>

#include "platform/assets/FieldContext.h"
#include "platform/assets/Fields.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

// Nested templates deeper than this are taken for a template that contains itself.
constexpr int kMaxNesting = 16;

const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                        "rotation", "scale", "components", "children", "template"};

class BuildContext : public FieldContext {
public:
    BuildContext(TemplateLibrary& lib, Scene& scene, GameObject& root) : lib_(lib), scene_(scene), root_(root) {}

    GameObject* objectAt(std::string_view path, std::string& error) override {
        if (path.empty()) return &root_;
        Transform* t = root_.transform().find(path);
        if (!t) error = "no object '" + std::string(path) + "' in this template";
        return t ? &t->gameObject() : nullptr;
    }
    std::string contentPath(std::string_view path, std::string& error) override {
        auto norm = lib_.content().normalise(path, error);
        return norm ? *norm : std::string{};
    }
    std::shared_ptr<const Template> loadTemplate(std::string_view path, std::string& error) override {
        return lib_.load(path, error);
    }
    Scene& scene() override { return scene_; }

private:
    TemplateLibrary& lib_;
    Scene& scene_;
    GameObject& root_;
};

struct PendingComponent {
    Component* component;
    const nlohmann::json* fields;
    std::string objectPath;
};

std::string where(const std::string& file, const std::string& objectPath) {
    return file + ": " + (objectPath.empty() ? std::string("(root)") : objectPath);
}

// Creates the objects and components of one object node and its children;
// fields are filled later, once the whole tree exists.
GameObject* buildNode(const Template& tpl, TemplateLibrary& lib, const nlohmann::json& node, Scene& scene,
                      Transform* parent, const std::string& objectPath, std::vector<PendingComponent>& pending,
                      std::vector<std::string>& errors, int depth, bool isRoot) {
    const std::string& file = tpl.path();
    if (!node.is_object()) {
        errors.push_back(where(file, objectPath) + ": an object must be a JSON object");
        return nullptr;
    }
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!kObjectKeys.count(it.key()))
            errors.push_back(where(file, objectPath) + ": unknown key '" + it.key() + "'");

    GameObject* obj = nullptr;
    if (node.contains("template") && !isRoot) {
        std::string error;
        auto& ref = node["template"];
        auto nested = ref.is_string() ? lib.load(ref.get<std::string>(), error) : nullptr;
        if (!ref.is_string()) error = "expected a content path";
        if (!nested) {
            errors.push_back(where(file, objectPath) + ": template: " + error);
            return nullptr;
        }
        if (depth >= kMaxNesting) {
            errors.push_back(where(file, objectPath) + ": template: nested too deep (does it contain itself?)");
            return nullptr;
        }
        obj = nested->build(scene, parent, {}, errors, depth + 1);
        if (!obj) return nullptr;
        if (node.contains("components") || node.contains("children"))
            errors.push_back(where(file, objectPath) + ": a nested template takes no components or children here");
    } else {
        obj = &scene.createObject("GameObject", parent, !isRoot);
    }

    auto bad = [&](const char* key, const std::string& msg) {
        errors.push_back(where(file, objectPath) + ": " + key + ": " + msg);
    };
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            obj->setName(it->get<std::string>());
        else
            bad("name", "expected a string");
    } else if (!node.contains("template") || isRoot) {
        obj->setName(isRoot ? tpl.rootName() : "GameObject");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            obj->setTag(it->get<std::string>());
        else
            bad("tag", "expected a string");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        if (it->is_string())
            layer = Layers::nameToLayer(it->get<std::string>());
        else if (it->is_number_integer())
            layer = it->get<int>();
        if (layer < 0 || layer >= Layers::kCount)
            bad("layer", "unknown layer " + it->dump());
        else
            obj->setLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) bad("active", "expected true or false");
        // The root's own flag is applied when the instance is finished.
        else if (!isRoot)
            obj->setActive(it->get<bool>());
    }
    std::string error;
    auto readVec = [&](const char* key, auto apply) {
        if (auto it = node.find(key); it != node.end()) {
            Vec2 v;
            if (detail::readVec2(*it, v, error))
                apply(v);
            else
                bad(key, error);
        }
    };
    readVec("position", [&](Vec2 v) { obj->transform().setLocalPosition(v); });
    readVec("scale", [&](Vec2 v) { obj->transform().setLocalScale(v); });
    if (auto it = node.find("rotation"); it != node.end()) {
        if (it->is_number())
            obj->transform().setLocalRotation(it->get<float>());
        else
            bad("rotation", "expected a number of degrees");
    }

    if (!node.contains("template") || isRoot) {
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array())
                bad("components", "expected a list");
            else
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const auto& cj = (*it)[i];
                    std::string at = "components[" + std::to_string(i) + "]";
                    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                        bad(at.c_str(), "expected {\"type\": ClassName, ...}");
                        continue;
                    }
                    std::string type = cj["type"].get<std::string>();
                    const ComponentClass* cls = ClassRegistry::instance().find(type);
                    if (!cls || !cls->create) {
                        bad(at.c_str(), cls ? "component class '" + type + "' is abstract"
                                            : "unknown component class '" + type + "'");
                        continue;
                    }
                    Component& c = obj->attach(cls->create());
                    pending.push_back({&c, &cj, objectPath});
                }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array())
                bad("children", "expected a list");
            else
                for (const auto& child : *it) {
                    std::string childName = child.is_object() && child.contains("name") && child["name"].is_string()
                                                ? child["name"].get<std::string>()
                                                : "?";
                    std::string childPath = objectPath.empty() ? childName : objectPath + "/" + childName;
                    buildNode(tpl, lib, child, scene, &obj->transform(), childPath, pending, errors, depth, false);
                }
        }
    }
    return obj;
}

void applyField(Component& c, const std::string& field, const nlohmann::json& value, FieldContext& ctx,
                std::vector<std::string>& errors, const std::string& at) {
    const FieldInfo* info = ClassRegistry::instance().findField(c.className(), field);
    if (!info) {
        errors.push_back(at + ": " + std::string(c.className()) + "." + field + ": unknown field");
        return;
    }
    std::string error;
    if (!info->read(c, value, ctx, error))
        errors.push_back(at + ": " + std::string(c.className()) + "." + field + ": " + error);
}

}  // namespace

bool FieldOverride::parse(std::string_view key, nlohmann::json value, FieldOverride& out, std::string& error) {
    std::string_view rest = key;
    out = {};
    if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        out.objectPath = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        error = "property '" + std::string(key) + "' is not of the form Component.field or Path:Component.field";
        return false;
    }
    out.component = std::string(rest.substr(0, dot));
    out.field = std::string(rest.substr(dot + 1));
    out.value = std::move(value);
    return true;
}

Template::Template(TemplateLibrary& library, std::string path, nlohmann::json root)
    : library_(&library), path_(std::move(path)), root_(std::move(root)) {}

std::string Template::rootName() const {
    if (root_.is_object() && root_.contains("name") && root_["name"].is_string())
        return root_["name"].get<std::string>();
    auto slash = path_.find_last_of('/');
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    auto dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

GameObject* Template::build(Scene& scene, Transform* parent, const Overrides& overrides,
                            std::vector<std::string>& errors, int depth) const {
    std::vector<PendingComponent> pending;
    GameObject* root = buildNode(*this, *library_, root_, scene, parent, "", pending, errors, depth, true);
    if (!root) return nullptr;
    BuildContext ctx(*library_, scene, *root);
    for (auto& p : pending) {
        std::string at = where(path_, p.objectPath);
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (it->is_boolean())
                    p.component->setEnabled(it->get<bool>());
                else
                    errors.push_back(at + ": " + std::string(p.component->className()) +
                                     ".enabled: expected true or false");
                continue;
            }
            applyField(*p.component, it.key(), it.value(), ctx, errors, at);
        }
    }
    for (const auto& o : overrides) {
        std::string error;
        GameObject* target = ctx.objectAt(o.objectPath, error);
        std::string at = where(path_, o.objectPath) + " (override)";
        if (!target) {
            errors.push_back(at + ": " + error);
            continue;
        }
        Component* comp = nullptr;
        for (const auto& c : target->components())
            if (ClassRegistry::instance().isA(c->className(), o.component)) {
                comp = c.get();
                break;
            }
        if (!comp) {
            errors.push_back(at + ": no component '" + o.component + "'");
            continue;
        }
        applyField(*comp, o.field, o.value, ctx, errors, at);
    }
    // A nested template keeps its authored active flag (applied by the caller for the outermost root).
    if (depth > 0 && !(root_.contains("active") && root_["active"].is_boolean() && !root_["active"].get<bool>()))
        root->setActive(true);
    return root;
}

GameObject* Template::finish(GameObject* root, const std::vector<std::string>& errors) const {
    for (const auto& e : errors) Log::error(e);
    if (!root) return nullptr;
    bool active = !(root_.contains("active") && root_["active"].is_boolean() && !root_["active"].get<bool>());
    root->setActive(active);
    return root;
}

GameObject* Template::instantiate(Scene& scene, Vec2 worldPosition, Transform* parent,
                                  const Overrides& overrides) const {
    std::vector<std::string> errors;
    GameObject* root = build(scene, parent, overrides, errors);
    if (root) root->transform().setPosition(worldPosition);
    return finish(root, errors);
}

GameObject* Template::instantiateLocal(Scene& scene, Transform& parent, const Overrides& overrides) const {
    std::vector<std::string> errors;
    return finish(build(scene, &parent, overrides, errors), errors);
}

}  // namespace engine
