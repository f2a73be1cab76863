#pragma once
// Authored references to content files.
#include <memory>
#include <string>

namespace engine {

class Template;

// A file of the content folder, by its normalised relative path
// ("sprites/coin.svg"); empty for none. The module that uses the asset loads it.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// A template to instantiate later (a prefab field). Loaded when the owning
// template is instantiated, so a bad path is reported then.
struct TemplateRef {
    std::string path;
    std::shared_ptr<const Template> tpl;
    explicit operator bool() const { return static_cast<bool>(tpl); }
    const Template* get() const { return tpl.get(); }
    const Template* operator->() const { return tpl.get(); }
};

}  // namespace engine
