#pragma once
// Authored references to content files.
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Template;
class TemplateLibrary;

// A file of the content folder, by its normalised relative path
// ("sprites/coin.svg"); empty for none. The module that uses the asset loads it.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// A template to instantiate later (a prefab field). Loaded when the owning
// template is instantiated, so a bad path is reported then. One read where
// loading waits for first use (see FieldContext::templatesOnFirstUse) has its
// path checked at once and is loaded when first asked for: one that fails to
// load then reads as none, and loadError() tells why. Main thread only.
struct TemplateRef {
    std::string path;
    mutable std::shared_ptr<const Template> tpl;

    TemplateRef() = default;
    TemplateRef(std::string path, std::shared_ptr<const Template> tpl) : path(std::move(path)), tpl(std::move(tpl)) {}
    // A reference to `path` (normalised) that `library` loads when first asked for.
    static TemplateRef onFirstUse(std::string path, TemplateLibrary& library);

    explicit operator bool() const { return get() != nullptr; }
    const Template* get() const;
    const Template* operator->() const { return get(); }
    // Every problem of a load that failed at first use, one per line; empty otherwise.
    const std::string& loadError() const { return loadError_; }

private:
    mutable TemplateLibrary* library_ = nullptr;  // set while the load waits for first use
    mutable std::string loadError_;
};

}  // namespace engine
