/*
 * Reads templates, caches them by normalised path and checks them by building. A check is
 * recursive: load builds the template, the build calls loadNested for its children, and these add
 * themselves to the top entry of checking_. Templates enter the cache before their check ends, so
 * a failed check must take out again everything it let in.
 */
#include "platform/assets/TemplateLibrary.h"

#include "platform/assets/JsonReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

TemplateLibrary::TemplateLibrary(ContentFolder content) : content_(std::move(content)) {}

namespace {
// Puts no newline after the last line, which lets check split the text back into the same lines.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}
}  // namespace

std::shared_ptr<const Template> TemplateLibrary::load(std::string_view path, std::string& error) {
    return load(path, error, true);
}

// With no check under way, or during a thorough one, nobody else would report this template's
// errors separately, so it is checked alone.
std::shared_ptr<const Template> TemplateLibrary::loadNested(std::string_view path, std::string& error) {
    return load(path, error, checking_.empty() || thorough_);
}

std::shared_ptr<const Template> TemplateLibrary::load(std::string_view path, std::string& error, bool checkAlone) {
    // Authored references are nearly always already normal: found as they
    // are, they skip the file system checks a first load made.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    auto norm = normalisedPath(path, error);
    if (!norm) return nullptr;
    if (auto it = cache_.find(*norm); it != cache_.end()) return it->second;

    auto text = content_.readText(*norm, error);
    if (!text) return nullptr;
    JsonReader reader(*norm);
    auto json = reader.parse(*text);
    if (json && !json->is_object()) reader.fail("", "a template must be a JSON object, got " + jsonTypeName(*json));
    if (!reader.ok()) {
        error = reader.text();
        return nullptr;
    }
    auto tpl = std::make_shared<Template>(*this, *norm, std::move(*json));
    // Cached before the check, so a template that refers to itself (a
    // spawner of its own kind) finds itself instead of recursing.
    cache_[*norm] = tpl;
    // Needs an entry in checking_: loadNested asks for this only when one exists, and instantiate
    // pushes one first.
    if (!checkAlone) {
        checking_.back().push_back(*norm);
        return tpl;
    }
    // Pushed before the build, as nested loads write to the top entry while it runs.
    checking_.emplace_back();
    std::vector<std::string> errors;
    {
        Scene scratch;
        tpl->build(scratch, nullptr, {}, errors);
    }
    std::vector<std::string> leftToThis = std::move(checking_.back());
    checking_.pop_back();
    if (errors.empty()) return tpl;

    // The nested templates were never checked apart from this failed build, so they may not stay
    // cached either.
    cache_.erase(*norm);
    for (const auto& nested : leftToThis) cache_.erase(nested);
    // Happens once at most: in thorough mode nested loads check themselves and leave nothing here.
    if (!thorough_ && !leftToThis.empty()) {
        // Again with every nested template checked on its own, for the
        // errors a broken child gives its parent ("its errors follow").
        thorough_ = true;
        auto again = load(*norm, error, true);
        thorough_ = false;
        return again;
    }
    error = joinLines(errors);
    return nullptr;
}

// A cached template is instantiated directly. Otherwise the real build doubles as the check, and
// on failure all it cached is dropped and a full load supplies the errors.
GameObject* TemplateLibrary::instantiate(std::string_view path, Scene& scene, Vec2 worldPosition, std::string& error) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second->instantiate(scene, worldPosition);
    checking_.emplace_back();
    auto tpl = load(path, error, false);
    std::vector<std::string> errors;
    GameObject* root = tpl ? tpl->instantiateIfSound(scene, worldPosition, errors) : nullptr;
    std::vector<std::string> leftToThis = std::move(checking_.back());
    checking_.pop_back();
    if (root) return root;
    for (const auto& loaded : leftToThis) cache_.erase(loaded);
    if (!tpl) return nullptr;
    // Checked again on its own, for its errors as a load gives them.
    tpl = load(path, error);
    return tpl ? tpl->instantiate(scene, worldPosition) : nullptr;
}

// Refused paths are not remembered, so they are tried anew each time.
std::optional<std::string> TemplateLibrary::normalisedPath(std::string_view path, std::string& error) {
    if (auto it = normalised_.find(path); it != normalised_.end()) return it->second;
    auto norm = content_.normalise(path, error);
    if (norm) normalised_.emplace(std::string(path), *norm);
    return norm;
}

std::shared_ptr<const Template> TemplateLibrary::load(std::string_view path) {
    std::string error;
    auto tpl = load(path, error);
    if (!tpl) Log::error(error);
    return tpl;
}

// Forgets remembered paths and this template's cache entry first, so the file is read again.
std::vector<std::string> TemplateLibrary::check(std::string_view path) {
    std::string error;
    normalised_.clear();
    auto norm = content_.normalise(path, error);
    if (norm) cache_.erase(*norm);
    if (load(path, error)) return {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\nb" this takes "a", moves start to 2, then takes "b" and stops, as no newline is
    // left.
    while (start <= error.size()) {
        auto nl = error.find('\n', start);
        lines.push_back(error.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
