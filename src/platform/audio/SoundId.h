#pragma once
// Identifies one playing sound of an AudioPlayer. Ids are handed out in
// increasing order and never reused, so an id kept after its sound ended can
// only ever read as gone, never as some later sound.
#include <cstdint>
#include <ostream>

namespace engine {

enum class SoundId : std::uint64_t {
    None = 0,  // never issued: a handy "no sound yet" value for callers
};

inline std::ostream& operator<<(std::ostream& out, SoundId id) { return out << "#" << static_cast<std::uint64_t>(id); }

}  // namespace engine
