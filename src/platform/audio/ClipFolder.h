#pragma once
// Maps clip names to files in one folder: "<root>/<name><extension>". A name
// may hold '/'-separated subfolders, but nothing that could leave the folder
// (absolute paths, "." or ".." parts, backslashes, empty parts, control
// characters), nor a file that is a link leading out of the folder: such a
// name maps to an empty path, which players treat as a missing clip.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Clip name -> file. An empty path means "no file for this clip".
using ClipResolver = std::function<std::filesystem::path(std::string_view clip)>;

class ClipFolder {
public:
    explicit ClipFolder(std::filesystem::path root, std::string extension = ".wav");

    std::filesystem::path pathOf(std::string_view clip) const;
    // A resolver holding a copy of this folder.
    ClipResolver resolver() const;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path realRoot_;  // with links resolved
    std::string extension_;
};

}  // namespace engine
