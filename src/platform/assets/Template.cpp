/*
 * Turns a template's JSON tree into scene objects in two passes. build first has buildNode create
 * the objects and attach their components, queuing each component's JSON as pending work, and then
 * reads the queued fields through a BuildContext, with overrides last. Problems collect in one
 * error list shared by the whole recursion, nested templates included, and building goes on past
 * most of them. The instantiate methods place the root and end in finish, which logs the problems
 * and sets the root's active flag.
 */
#include "platform/assets/Template.h"

#include "platform/assets/FieldContext.h"
#include "platform/assets/Fields.h"
#include "platform/assets/JsonReader.h"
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

// Made anew by each build call, so object paths in a nested template's fields start at that
// template's own root, not at the outermost one.
class BuildContext : public FieldContext {
public:
    BuildContext(TemplateLibrary& lib, Scene& scene, GameObject& root) : lib_(lib), scene_(scene), root_(root) {}

    // An empty path means the root itself, which is how an override without a path reaches it.
    GameObject* objectAt(std::string_view path, std::string& error) override {
        if (path.empty()) return &root_;
        Transform* t = root_.transform().find(path);
        if (!t) error = "no object '" + std::string(path) + "' in this template";
        return t ? &t->gameObject() : nullptr;
    }
    // The optional is flattened to a plain string here: a refused path comes back empty.
    std::string contentPath(std::string_view path, std::string& error) override {
        auto norm = lib_.normalisedPath(path, error);
        return norm ? *norm : std::string{};
    }
    // Uses load rather than loadNested: a template that a field refers to is not built as a child
    // by this build, so it needs a check of its own.
    std::shared_ptr<const Template> loadTemplate(std::string_view path, std::string& error) override {
        return lib_.load(path, error);
    }
    Scene& scene() override { return scene_; }

private:
    TemplateLibrary& lib_;
    Scene& scene_;
    GameObject& root_;
};

// The fields pointer leads into the owning Template's root_, so an entry is usable only while that
// template lives; the list never leaves build.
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
GameObject* buildNode(const Template& tpl, TemplateLibrary& lib, const nlohmann::json& json, Scene& scene,
                      Transform* parent, const std::string& objectPath, std::vector<PendingComponent>& pending,
                      std::vector<std::string>& errors, int depth, bool isRoot) {
    // A reader per node costs no messages, since each one appends to the caller's list.
    JsonReader reader(tpl.path(), &errors);
    JsonValue node = reader.root(json).named(objectPath.empty() ? std::string("(root)") : objectPath);
    if (!node.isObject()) {
        node.fail("an object must be a JSON object");
        return nullptr;
    }
    // The result is ignored on purpose of going on: an unknown key is reported, yet the object is
    // still built so that later problems show up too.
    node.onlyKeys(
        {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"});

    const bool nestsTemplate = node.has("template") && !isRoot;
    GameObject* obj = nullptr;
    if (nestsTemplate) {
        JsonValue ref = node["template"];
        // This text is used when the reference is not a string, as loadNested is then not called.
        std::string error = "expected a content path";
        auto nested = ref.isString() ? lib.loadNested(ref.json().get<std::string>(), error) : nullptr;
        if (!nested) {
            ref.fail(error);
            return nullptr;
        }
        // Depth grows per nested template, not per child level. A template nesting itself is found
        // in the cache and builds at depths 0 to 16; the build at 16 is refused here, which ends
        // the recursion.
        if (depth >= kMaxNesting) {
            ref.fail("nested too deep (does it contain itself?)");
            return nullptr;
        }
        // The nested build fills its own fields before returning. The keys below then change only
        // its root, so name, tag, layer and placement given here win over those in its file.
        obj = nested->build(scene, parent, {}, errors, depth + 1);
        if (!obj) return nullptr;
        if (node.has("components") || node.has("children"))
            node.fail("a nested template takes no components or children here");
    } else {
        obj = &scene.createObject("GameObject", parent, !isRoot);
    }

    if (node.has("name")) {
        if (auto name = node["name"].get<std::string>()) obj->setName(*name);
    } else if (!nestsTemplate) {
        // Without a "name", a nested root keeps the name its own build gave it, the file's root
        // takes rootName, and other objects become "GameObject".
        obj->setName(isRoot ? tpl.rootName() : "GameObject");
    }
    if (node.has("tag"))
        if (auto tag = node["tag"].get<std::string>()) obj->setTag(*tag);
    if (JsonValue layer = node["layer"]; layer.exists()) {
        int index = -1;
        std::string notInt;
        if (layer.isString())
            index = Layers::nameToLayer(layer.json().get<std::string>());
        else
            JsonValue::convert(layer.json(), index, notInt);  // leaves -1 unless a whole number
        // One range test covers both forms: 2.5 leaves index at -1 and is reported as an unknown
        // layer, as is a number equal to kCount.
        if (index < 0 || index >= Layers::kCount)
            layer.fail("unknown layer " + jsonText(layer.json()));
        else
            obj->setLayer(index);
    }
    if (node.has("active")) {
        // The root's own flag is applied when the instance is finished.
        if (auto active = node["active"].get<bool>(); active && !isRoot) obj->setActive(*active);
    }
    // A missing or malformed vector leaves the transform as it is, which for a nested template
    // means its authored placement.
    auto readVec = [&](const char* key, auto apply) {
        if (JsonValue v = node[key]; v.exists()) {
            Vec2 vec;
            std::string error;
            if (detail::readVec2(v.json(), vec, error))
                apply(vec);
            else
                v.fail(error);
        }
    };
    readVec("position", [&](Vec2 v) { obj->transform().setLocalPosition(v); });
    readVec("scale", [&](Vec2 v) { obj->transform().setLocalScale(v); });
    if (node.has("rotation"))
        if (auto degrees = node["rotation"].get<float>()) obj->transform().setLocalRotation(*degrees);

    // Components and children of a nested template came from its own file and are already filled,
    // so they must not be queued again.
    if (nestsTemplate) return obj;
    if (JsonValue list = node["components"]; list.exists() && list.expectList())
        for (const JsonValue& cj : list.elements()) {
            // A bad entry is skipped by itself; the remaining components of the object are still
            // attached.
            if (!cj.isObject() || !cj["type"].isString()) {
                cj.fail("expected {\"type\": ClassName, ...}");
                continue;
            }
            std::string type = cj["type"].json().get<std::string>();
            const ComponentClass* cls = ClassRegistry::instance().find(type);
            if (!cls || !cls->create) {
                cj.fail(cls ? "component class '" + type + "' is abstract" : "unknown component class '" + type + "'");
                continue;
            }
            // Fields wait in the pending list because one may name an object further down the tree
            // that does not exist yet.
            Component& c = obj->attach(cls->create());
            pending.push_back({&c, &cj.json(), objectPath});
        }
    if (JsonValue list = node["children"]; list.exists() && list.expectList())
        for (const JsonValue& child : list.elements()) {
            // This path serves messages only: an unnamed child of "Panel" is reported as
            // "Panel/?".
            std::string childName = child["name"].isString() ? child["name"].json().get<std::string>() : "?";
            std::string childPath = objectPath.empty() ? childName : objectPath + "/" + childName;
            // The returned pointer is not needed: a child that fails has reported why, and its
            // siblings are still built.
            buildNode(tpl, lib, child.json(), scene, &obj->transform(), childPath, pending, errors, depth, false);
        }
    return obj;
}

// Looks the field up by the component's actual class and appends any failure, including a JSON
// exception thrown by the reader, to `errors` so the remaining fields are still tried.
void applyField(Component& c, const std::string& field, const nlohmann::json& value, FieldContext& ctx,
                std::vector<std::string>& errors, const std::string& at) {
    const FieldInfo* info = ClassRegistry::instance().findField(c.className(), field);
    if (!info) {
        errors.push_back(at + ": " + std::string(c.className()) + "." + field + ": unknown field");
        return;
    }
    std::string error;
    if (!catchJsonErrors([&] { return info->read(c, value, ctx, error); }, error))
        errors.push_back(at + ": " + std::string(c.className()) + "." + field + ": " + error);
}

}  // namespace

// Splits "Hud/Score:Label.text" into object path "Hud/Score", component "Label" and field "text".
// On failure `out` has been reset and may hold just the object path.
bool FieldOverride::parse(std::string_view key, nlohmann::json value, FieldOverride& out, std::string& error) {
    std::string_view rest = key;
    out = {};
    // The path is cut off first, so dots in object names do not disturb the search for the
    // component's dot.
    if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        out.objectPath = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    auto dot = rest.find('.');
    // Rejects "Label", ".text" and "Label."; with "Label.a.b" the first dot splits and the field
    // is "a.b".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        error = "property '" + std::string(key) + "' is not of the form Component.field or Path:Component.field";
        return false;
    }
    out.component = std::string(rest.substr(0, dot));
    out.field = std::string(rest.substr(dot + 1));
    out.value = std::move(value);
    return true;
}

// Only the library's address is kept, so the library must outlive any build of this template.
Template::Template(TemplateLibrary& library, std::string path, nlohmann::json root)
    : library_(&library), path_(std::move(path)), root_(std::move(root)) {}

// The authored name wins; otherwise the file name up to its first dot, so "ui/coin.template.json"
// gives "coin".
std::string Template::rootName() const {
    if (root_.is_object() && root_.contains("name") && root_["name"].is_string())
        return root_["name"].get<std::string>();
    auto slash = path_.find_last_of('/');
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    auto dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// Gives nullptr only when the root object cannot be made. Any other problem still yields a root,
// so callers must look at `errors` to know whether the build was complete.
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
            // "enabled" is handled here for every component rather than looked up among the
            // class's registered fields.
            if (it.key() == "enabled") {
                bool enabled = true;
                std::string error;
                if (JsonValue::convert(it.value(), enabled, error))
                    p.component->setEnabled(enabled);
                else
                    errors.push_back(at + ": " + std::string(p.component->className()) + ".enabled: " + error);
                continue;
            }
            applyField(*p.component, it.key(), it.value(), ctx, errors, at);
        }
    }
    // Overrides run after all authored fields and therefore replace them; of two for the same
    // field, the later one stands.
    for (const auto& o : overrides) {
        std::string error;
        GameObject* target = ctx.objectAt(o.objectPath, error);
        std::string at = where(path_, o.objectPath) + " (override)";
        if (!target) {
            errors.push_back(at + ": " + error);
            continue;
        }
        Component* comp = nullptr;
        // Takes the first component that is of the named class or derived from it, so naming a
        // base class works.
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

// Must come after placement, because it switches the root on. Only a literal "active": false keeps
// it off, and errors are logged even when there is no root.
GameObject* Template::finish(GameObject* root, const std::vector<std::string>& errors) const {
    for (const auto& e : errors) Log::error(e);
    if (!root) return nullptr;
    bool active = !(root_.contains("active") && root_["active"].is_boolean() && !root_["active"].get<bool>());
    root->setActive(active);
    return root;
}

// Problems do not prevent an instance here. The world position replaces the authored one.
GameObject* Template::instantiate(Scene& scene, Vec2 worldPosition, Transform* parent,
                                  const Overrides& overrides) const {
    std::vector<std::string> errors;
    GameObject* root = build(scene, parent, overrides, errors);
    if (root) root->transform().setPosition(worldPosition);
    return finish(root, errors);
}

// `errors` must come in empty, since any entry already there would refuse the build. The root is
// destroyed while still inactive.
GameObject* Template::instantiateIfSound(Scene& scene, Vec2 worldPosition, std::vector<std::string>& errors) const {
    GameObject* root = build(scene, nullptr, {}, errors);
    if (root && !errors.empty()) scene.destroyImmediate(*root);
    if (!root || !errors.empty()) return nullptr;
    root->transform().setPosition(worldPosition);
    return finish(root, errors);
}

// Sets no position, so the authored local one read by buildNode stands.
GameObject* Template::instantiateLocal(Scene& scene, Transform& parent, const Overrides& overrides) const {
    std::vector<std::string> errors;
    return finish(build(scene, &parent, overrides, errors), errors);
}

}  // namespace engine
