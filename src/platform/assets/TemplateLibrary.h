#pragma once
// Loads templates from the content folder, once each, and checks each one
// fully on first load by building it in a scratch scene: unknown keys,
// component classes and fields, wrong value types, bad references and paths
// outside the content folder are all reported then, each naming the file,
// the object path and the field.
//
// A template nested as a child of one being checked is checked by that same
// scratch build rather than by one of its own, so a deep tree (the scene, its
// screens, their parts) is built once, not once per level of nesting. Should
// that build find a problem, the check is made again the thorough way, so the
// errors read as if every template had been checked on its own.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentFolder.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneSystem.h"

namespace engine {

class TemplateLibrary : public SceneSystem {
public:
    explicit TemplateLibrary(ContentFolder content);

    const ContentFolder& content() const { return content_; }

    // The template, or nullptr with `error` holding every problem, one per line.
    std::shared_ptr<const Template> load(std::string_view path, std::string& error);
    // As load, logging the error.
    std::shared_ptr<const Template> load(std::string_view path);
    // As load, for a template about to be built as a child of another: while
    // that other is being checked, its build checks this one too.
    std::shared_ptr<const Template> loadNested(std::string_view path, std::string& error);
    // Loads and instantiates a template in one build, which is its check too,
    // for one built once at start (the scene): no scratch build before it.
    // nullptr with `error` as load gives it when the template has problems.
    GameObject* instantiate(std::string_view path, Scene& scene, Vec2 worldPosition, std::string& error);
    // Every problem of a template file, without caching (the content checker).
    std::vector<std::string> check(std::string_view path);
    // content().normalise, remembered for the paths that passed: templates
    // name the same few sprites and templates again and again.
    std::optional<std::string> normalisedPath(std::string_view path, std::string& error);

private:
    // `checkAlone`: build it in a scratch scene now; else it is left to the
    // check under way, which builds it as one of its children.
    std::shared_ptr<const Template> load(std::string_view path, std::string& error, bool checkAlone);

    ContentFolder content_;
    // One entry per check under way: the templates nested in it whose own
    // check was left to it.
    std::vector<std::vector<std::string>> checking_;
    bool thorough_ = false;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> normalised_;
};

}  // namespace engine
