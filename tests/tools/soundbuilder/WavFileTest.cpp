// The clip files: a plain 16-bit mono PCM WAV that any loader reads.
#include <gtest/gtest.h>

#include <cstdint>

#include "WavFile.h"

namespace soundbuilder {
namespace {

// Encodes small clips in memory and reads the bytes back at fixed offsets: the RIFF header fields
// first, then the samples from byte 44 on. The readers put little-endian values together byte by
// byte, so the result does not depend on the host's byte order. They do not check bounds, so the
// offset and the bytes after it must lie inside the buffer.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned before its shift; as a plain int, a value of 128 or more
    // would run into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::int16_t s16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::int16_t>(u16(b, at)); }
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

class WavHeader : public ::testing::TestWithParam<int> {};

TEST_P(WavHeader, IsAValidMonoPcmHeader) {
    Clip clip;
    clip.sampleRate = GetParam();
    clip.samples.assign(1001, 0.25f);
    std::vector<std::uint8_t> b = encodeWav(clip);
    // 1001 samples of 2 bytes follow the 44-byte header. The size is asserted first because the
    // reads below rely on it.
    ASSERT_EQ(b.size(), 44u + 2002u);
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1u);  // PCM
    EXPECT_EQ(u16(b, 22), 1u);  // mono
    EXPECT_EQ(u32(b, 24), static_cast<std::uint32_t>(GetParam()));
    EXPECT_EQ(u32(b, 28), static_cast<std::uint32_t>(GetParam()) * 2);  // bytes per second
    EXPECT_EQ(u16(b, 32), 2u);                                          // block align
    EXPECT_EQ(u16(b, 34), 16u);                                         // bits per sample
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(u32(b, 40), 2002u);
}

INSTANTIATE_TEST_SUITE_P(Rates, WavHeader, ::testing::Values(22050, 44100),
                         [](const auto& info) { return "Rate" + std::to_string(info.param); });

// The scale is 32767 on both sides, so -1 becomes -32767, not -32768. A half rounds away from
// zero: 0.5 gives 16383.5, stored as 16384. Values beyond full scale are held at the limit instead
// of wrapping round.
TEST(WavSamples, AreRoundedLittleEndianAndHeldInRange) {
    Clip clip;
    clip.samples = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -3.0f, 1.0f / 32767.0f};
    std::vector<std::uint8_t> b = encodeWav(clip);
    const std::vector<int> expected = {0, 32767, -32767, 16384, -16384, 32767, -32767, 1};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s16(b, 44 + 2 * i), expected[i]) << "sample " << i;
    }
}

TEST(WavSamples, AnEmptyClipIsStillAValidFile) {
    Clip clip;
    std::vector<std::uint8_t> b = encodeWav(clip);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(u32(b, 40), 0u);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    EXPECT_EQ(u32(b, 4), 36u);
}

}  // namespace
}  // namespace soundbuilder
