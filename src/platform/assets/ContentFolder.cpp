#include "platform/assets/ContentFolder.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

struct ContentFolder::RealFolders {
    std::mutex mutex;                              // raster workers load files too
    std::unordered_map<std::string, bool> inside;  // a folder's normalised path ("" the root) -> lies inside
};

ContentFolder::ContentFolder(fs::path root) : realFolders_(std::make_shared<RealFolders>()) {
    std::error_code ec;
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) root_ = std::move(root);
}

namespace {

// Whether `real`, a resolved path, lies in `root` (or is it).
bool within(const fs::path& real, const fs::path& root) {
    auto rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::optional<std::string> ContentFolder::normalise(std::string_view path, std::string& error, bool mustExist) const {
    if (path.empty()) return error = "empty content path", std::nullopt;
    fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return error = "content path '" + std::string(path) + "' must be relative to the content folder", std::nullopt;
    fs::path norm = p.lexically_normal();
    if (norm.empty() || *norm.begin() == "..")
        return error = "content path '" + std::string(path) + "' leaves the content folder", std::nullopt;
    std::error_code ec;
    fs::path full = root_ / norm;
#ifndef __EMSCRIPTEN__
    // A file that is not itself a link lies where its folder really lies.
    const fs::file_status own = fs::symlink_status(full, ec);
    if (fs::exists(own) && !fs::is_symlink(own) && realFolders_) {
        if (std::optional<bool> inside = folderInside(norm.parent_path())) {
            if (!*inside)
                return error = "content path '" + std::string(path) + "' leads outside the content folder",
                       std::nullopt;
            return norm.generic_string();
        }
    }
#endif
    if (!fs::exists(full, ec)) {
        if (mustExist) return error = "content file '" + norm.generic_string() + "' does not exist", std::nullopt;
        return norm.generic_string();
    }
#ifndef __EMSCRIPTEN__
    // A link inside the folder must not lead outside it. (A browser's content
    // is the page's packed data file, which holds no links; resolving one
    // there costs a file-system call per folder of the path.)
    fs::path real = fs::canonical(full, ec);
    if (ec) return error = "content file '" + norm.generic_string() + "' cannot be read", std::nullopt;
    if (!within(real, root_))
        return error = "content path '" + std::string(path) + "' leads outside the content folder", std::nullopt;
#endif
    return norm.generic_string();
}

std::optional<bool> ContentFolder::folderInside(const fs::path& folder) const {
    if (folder.empty()) return true;  // the root itself
    const std::string key = folder.generic_string();
    {
        std::lock_guard lock(realFolders_->mutex);
        if (auto it = realFolders_->inside.find(key); it != realFolders_->inside.end()) return it->second;
    }
    // A folder that is not a link lies where its parent does: one look at
    // it, where resolving its whole path would look at every folder above.
    const std::optional<bool> parent = folderInside(folder.parent_path());
    if (!parent) return std::nullopt;
    std::error_code ec;
    const fs::path full = root_ / folder;
    const fs::file_status own = fs::symlink_status(full, ec);
    if (ec || !fs::exists(own)) return std::nullopt;
    bool inside = *parent;
    if (fs::is_symlink(own)) {
        const fs::path real = fs::canonical(full, ec);
        if (ec) return std::nullopt;
        inside = within(real, root_);
    }
    std::lock_guard lock(realFolders_->mutex);
    realFolders_->inside.emplace(key, inside);
    return inside;
}

std::optional<std::string> ContentFolder::readText(std::string_view path, std::string& error) const {
    auto norm = normalise(path, error);
    if (!norm) return std::nullopt;
    std::ifstream in(absolute(*norm), std::ios::binary);
    if (!in) return error = "cannot open content file '" + *norm + "'", std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace engine
