#include "platform/assets/TemplateLibrary.h"

#include "platform/assets/JsonReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

TemplateLibrary::TemplateLibrary(ContentFolder content) : content_(std::move(content)) {}

namespace {
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}
}  // namespace

std::shared_ptr<const Template> TemplateLibrary::load(std::string_view path, std::string& error) {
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
    std::vector<std::string> errors;
    {
        Scene scratch;
        tpl->build(scratch, nullptr, {}, errors);
    }
    if (!errors.empty()) {
        cache_.erase(*norm);
        error = joinLines(errors);
        return nullptr;
    }
    return tpl;
}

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

std::vector<std::string> TemplateLibrary::check(std::string_view path) {
    std::string error;
    normalised_.clear();
    auto norm = content_.normalise(path, error);
    if (norm) cache_.erase(*norm);
    if (load(path, error)) return {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= error.size()) {
        auto nl = error.find('\n', start);
        lines.push_back(error.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
