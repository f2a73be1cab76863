/*
 * Builds small WAV files in memory and writes them, or 64 bytes that are no WAV, into the test's
 * temporary folder. writeWav() hands the clip name to wavBytes() as the title tag, so a test can
 * tell from the tag which file is playing. Both writers end in writeFile(), which throws when the
 * write fails.
 */
#include "platform/audio/AudioTestFiles.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace vestro_test {
namespace {

// Low byte first, as WAV stores its numbers: 22050 (0x5622) goes in as 22 56.
void put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::vector<char> wavBytes(std::string_view title, float seconds) {
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<char> data;
    for (std::uint32_t i = 0; i < frames; ++i)
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));

    // The text ends in a zero byte, and a second one keeps the chunk length even: "feet" is padded
    // from 5 to 6 bytes, "click" is 6 already.
    std::string name(title);
    name.push_back('\0');
    if (name.size() % 2) name.push_back('\0');
    std::vector<char> list;
    putTag(list, "INFO");
    putTag(list, "INAM");
    put32(list, static_cast<std::uint32_t>(name.size()));
    list.insert(list.end(), name.begin(), name.end());

    std::vector<char> b;
    putTag(b, "RIFF");
    // Counts everything after this field, chunk headers included. For "click" at 4 seconds: 4 + 24
    // + 26 + 176408 = 176462.
    put32(b, static_cast<std::uint32_t>(4 + (8 + 16) + (8 + list.size()) + (8 + data.size())));
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, rate);
    put32(b, rate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "LIST");
    put32(b, static_cast<std::uint32_t>(list.size()));
    b.insert(b.end(), list.begin(), list.end());
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

void writeFile(const std::filesystem::path& p, const std::vector<char>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one check covers both.
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace

std::filesystem::path TempClipFolder::writeWav(std::string_view name, float seconds) {
    auto p = path() / (std::string(name) + ".wav");
    writeFile(p, wavBytes(name, seconds));
    return p;
}

std::filesystem::path TempClipFolder::writeGarbage(std::string_view name) {
    auto p = path() / (std::string(name) + ".wav");
    writeFile(p, std::vector<char>(64, 'x'));
    return p;
}

}  // namespace vestro_test
