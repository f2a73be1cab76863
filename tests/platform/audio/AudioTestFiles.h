#pragma once
// Files the audio tests play: tiny WAVs written on the fly into the test's
// own temporary folder, which goes away with it.
#include <filesystem>
#include <string>
#include <string_view>

#include "support/TestFolder.h"

namespace vestro_test {

class TempClipFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }
    // Writes <name>.wav: a 16-bit mono tone of this length, its title tag
    // set to the name (SDL_mixer reports it for the music playing).
    std::filesystem::path writeWav(std::string_view name, float seconds = 4.0f);
    // Writes <name>.wav holding bytes that are no WAV at all.
    std::filesystem::path writeGarbage(std::string_view name);

private:
    testsupport::TestFolder folder_{"clips"};
};

}  // namespace vestro_test
