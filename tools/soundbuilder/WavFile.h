#pragma once
// RIFF/WAVE encoding of a clip: 16-bit signed PCM, mono, little-endian,
// the plain 44-byte header every loader reads.
#include <cstdint>
#include <vector>

#include "Clip.h"

namespace soundbuilder {

inline constexpr std::size_t kWavHeaderBytes = 44;

// The whole file. Samples are rounded to the nearest 16-bit level and held
// inside [-32767, 32767].
std::vector<std::uint8_t> encodeWav(const Clip& clip);

}  // namespace soundbuilder
