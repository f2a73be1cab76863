#include "platform/assets/ContentFolder.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

ContentFolder::ContentFolder(fs::path root) {
    std::error_code ec;
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) root_ = std::move(root);
}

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
    auto rel = real.lexically_relative(root_);
    if (rel.empty() || *rel.begin() == "..")
        return error = "content path '" + std::string(path) + "' leads outside the content folder", std::nullopt;
#endif
    return norm.generic_string();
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
