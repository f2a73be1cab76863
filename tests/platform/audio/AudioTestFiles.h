#pragma once
// Files the audio tests play: tiny WAVs written on the fly into a temporary
// folder that goes away with the test.
#include <filesystem>
#include <string>
#include <string_view>

namespace vestro_test {

class TempClipFolder {
public:
    TempClipFolder();
    ~TempClipFolder();
    TempClipFolder(const TempClipFolder&) = delete;
    TempClipFolder& operator=(const TempClipFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes <name>.wav: a 16-bit mono tone of this length, its title tag
    // set to the name (SDL_mixer reports it for the music playing).
    std::filesystem::path writeWav(std::string_view name, float seconds = 4.0f);
    // Writes <name>.wav holding bytes that are no WAV at all.
    std::filesystem::path writeGarbage(std::string_view name);

private:
    std::filesystem::path path_;
};

}  // namespace vestro_test
