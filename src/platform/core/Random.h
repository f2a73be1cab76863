#pragma once
// The one seeded random source of a scene (PCG32: small, fast, and the same
// sequence on every platform, which keeps headless runs reproducible).
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // An integer in [minInclusive, maxExclusive). Equal bounds give that value.
    // Bounds in reverse order are swapped and the upper one is still excluded:
    // range(10, 5) gives 5..9.
    int range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included; reversed bounds are swapped.
    float range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float value();
    std::uint32_t nextU32();

private:
    std::uint32_t below(std::uint32_t bound);  // uniform in [0, bound), bound > 0
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
