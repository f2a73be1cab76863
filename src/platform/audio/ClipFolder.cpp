/*
 * Turns a clip name into a path under one root folder, or an empty path when the name is refused.
 * The name is checked as text first, part by part, then joined to the root with the extension. If
 * something exists there, its link-free path must still lie under the link-free root, which the
 * constructor works out once. A path with nothing behind it is returned as it is, so callers check
 * for the file themselves.
 */
#include "platform/audio/ClipFolder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

bool safePart(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        auto u = static_cast<unsigned char>(c);
        // Backslash and ':' are separators or drive markers elsewhere; refuse
        // them so the same content behaves the same on every platform.
        if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
    }
    return true;
}

bool safeName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        // "ui/click" gives "ui" and then "click". A leading, trailing or doubled slash gives an
        // empty part, which safePart() refuses, so "/click" fails at once.
        std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!safePart(part)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path components, not characters: "/a/sounds2/x" is not within "/a/sounds",
    // though the text begins the same.
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

}  // namespace

ClipFolder::ClipFolder(std::filesystem::path root, std::string extension)
    : root_(std::move(root)), extension_(std::move(extension)) {
    std::error_code ec;
    realRoot_ = std::filesystem::weakly_canonical(std::filesystem::absolute(root_, ec), ec);
}

std::filesystem::path ClipFolder::pathOf(std::string_view clip) const {
    if (!safeName(clip)) return {};
    std::filesystem::path p = root_;
    p /= std::string(clip) + extension_;
    // A link in the folder must not lead outside it.
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) {
        const std::filesystem::path real = std::filesystem::canonical(p, ec);
        if (ec || !within(real, realRoot_)) {
            Log::error("audio: '", p.string(), "' leads outside the sound folder '", root_.string(), "'");
            return {};
        }
    }
    return p;
}

ClipResolver ClipFolder::resolver() const {
    return [folder = *this](std::string_view clip) { return folder.pathOf(clip); };
}

}  // namespace engine
