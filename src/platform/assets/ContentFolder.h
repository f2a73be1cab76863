#pragma once
// The folder the game's content is read from. Every content path is relative
// to it and is refused when it would lead outside (absolute paths, "..",
// links pointing out).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentFolder {
public:
    ContentFolder() = default;
    explicit ContentFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool valid() const { return !root_.empty(); }

    // The normalised relative path ("sprites/coin.svg"), or nullopt with
    // `error` set. With mustExist, a missing file is an error too.
    std::optional<std::string> normalise(std::string_view path, std::string& error, bool mustExist = true) const;
    // The absolute file path of a normalised content path.
    std::filesystem::path absolute(std::string_view normalised) const { return root_ / std::string(normalised); }

    // The whole file as text; nullopt with `error` set.
    std::optional<std::string> readText(std::string_view path, std::string& error) const;

private:
    // Whether each folder looked at so far really lies inside the root, shared
    // by copies of this folder: resolving the links of a path costs a system
    // call per folder of it, and a level's paths share a few folders.
    struct RealFolders;
    // Whether `folder` (normalised) really lies inside the root; nullopt when it cannot be resolved.
    std::optional<bool> folderInside(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
    std::shared_ptr<RealFolders> realFolders_;
};

}  // namespace engine
