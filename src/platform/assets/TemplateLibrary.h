#pragma once
// Loads templates from the content folder, once each, and checks each one
// fully on first load by building it in a scratch scene: unknown keys,
// component classes and fields, wrong value types, bad references and paths
// outside the content folder are all reported then, each naming the file,
// the object path and the field.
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
    // Every problem of a template file, without caching (the content checker).
    std::vector<std::string> check(std::string_view path);
    // content().normalise, remembered for the paths that passed: templates
    // name the same few sprites and templates again and again.
    std::optional<std::string> normalisedPath(std::string_view path, std::string& error);

private:
    ContentFolder content_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
    std::map<std::string, std::string, std::less<>> normalised_;
};

}  // namespace engine
