#pragma once
// A template: an authored tree of objects with their components and fields,
// read from a JSON file of the content folder, instantiated any number of
// times. Object keys: "name", "tag", "layer" (name or number), "active",
// "position" [x, y], "rotation" (degrees), "scale" [x, y], "components" (a
// list of {"type": ClassName, field: value...}), "children" (objects, or
// {"template": path, ...} to nest another template with its own placement).
//
// Instantiation builds the whole tree inactive, fills every field (so
// references between objects of the tree resolve), applies overrides, places
// the root, and only then activates it: onCreated hooks see a complete tree.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
class TemplateLibrary;

// One field of one component in an instance, changed from its template
// (level placement properties). objectPath "" is the root.
struct FieldOverride {
    std::string objectPath;
    std::string component;
    std::string field;
    nlohmann::json value;

    // "Component.field" or "Child/Path:Component.field".
    static bool parse(std::string_view key, nlohmann::json value, FieldOverride& out, std::string& error);
};
using Overrides = std::vector<FieldOverride>;

class Template {
public:
    Template(TemplateLibrary& library, std::string path, nlohmann::json root);

    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return root_; }
    std::string rootName() const;

    // A new root object at a world position (or a child of `parent` placed at
    // that world position). nullptr when the template cannot be built; the
    // errors are in the log, each naming file, object path and field.
    GameObject* instantiate(Scene& scene, Vec2 worldPosition, Transform* parent = nullptr,
                            const Overrides& overrides = {}) const;
    // As instantiate, but refused when the build meets any problem: what was
    // built is removed before anything of it ran, and the problems are in
    // `errors` rather than in the log.
    GameObject* instantiateIfSound(Scene& scene, Vec2 worldPosition, std::vector<std::string>& errors) const;
    // A new child of `parent` at the template's authored local placement.
    GameObject* instantiateLocal(Scene& scene, Transform& parent, const Overrides& overrides = {}) const;

    // Builds the tree inactive under `parent` (or as a root) and fills its
    // fields, appending every problem to `errors`. Engine and checker use.
    GameObject* build(Scene& scene, Transform* parent, const Overrides& overrides, std::vector<std::string>& errors,
                      int depth = 0) const;

private:
    GameObject* finish(GameObject* root, const std::vector<std::string>& errors) const;
    TemplateLibrary* library_;
    std::string path_;
    nlohmann::json root_;
};

}  // namespace engine
