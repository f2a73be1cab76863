/*
 * Steps a 64-bit state to produce 32-bit numbers and derives bounded integers and floats from
 * them. Each draw goes through nextU32() and advances the same sequence, so adding or reordering
 * calls changes every later result.
 */
#include "platform/core/Random.h"

#include <utility>

namespace engine {

void Random::setSeed(std::uint64_t seed) {
    state_ = 0;
    // The increment has to be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::below(std::uint32_t bound) {
    // Rejection keeps every value equally likely.
    std::uint32_t threshold = (0u - bound) % bound;
    // threshold is 2^32 mod bound. For bound 10 it is 6, so draws 0..5 are repeated and the rest
    // divide evenly by 10.
    for (;;) {
        std::uint32_t r = nextU32();
        if (r >= threshold) return r % bound;
    }
}

int Random::range(int minInclusive, int maxExclusive) {
    // Returns without a draw and keeps a span of 0 away from the modulo in below().
    if (minInclusive == maxExclusive) return minInclusive;
    if (maxExclusive < minInclusive) std::swap(minInclusive, maxExclusive);
    // Subtracted in 64 bits because the span of two ints can exceed the range of int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(span));
}

float Random::value() { return static_cast<float>(static_cast<double>(nextU32()) / 4294967295.0); }

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    float v = minInclusive + (maxInclusive - minInclusive) * value();
    return v > maxInclusive ? maxInclusive : v;
}

}  // namespace engine
