#pragma once
// What a ParticleSystem is authored with. Ranges are [min, max] pairs
// picked uniformly per particle; angles in degrees, counter-clockwise.
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Math.h"

namespace engine {

// `count` particles emitted at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    template <class B>
    static void describeRecord(B& b) {
        b.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

enum class SimulationSpace { World, Local };

struct ParticleSettings {
    static constexpr float kGravity = 9.81f;  // world units per second squared, times gravityModifier

    bool playOnCreate = true;  // play on each activation
    float duration = 1.0f;     // seconds of one cycle
    bool looping = false;
    float rateOverTime = 30.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;            // emissions beyond it are dropped
    Vec2 lifetime{0.8f, 1.4f};         // seconds
    Vec2 speed{0.6f, 1.2f};            // world units per second
    Vec2 startSize{0.25f, 0.45f};      // world units (diameter)
    float endSizeScale = 0.3f;         // size at death, as a fraction of the start size
    Vec2 rotation{0.0f, 0.0f};         // start rotation, degrees
    Vec2 angularVelocity{0.0f, 0.0f};  // degrees per second
    float direction = 90.0f;           // cone axis in the emitter's frame (90 = up)
    float spread = 60.0f;              // cone width (360 = every way)
    float radius = 0.05f;              // emitted from a disc of this radius
    float gravityModifier = 0.0f;      // 1 = falls like a body under standard gravity
    Color startColor{1.0f, 0.96f, 0.85f, 1.0f};
    Color endColor{1.0f, 0.8f, 0.45f, 0.0f};
    AssetPath sprite;  // empty: the generated soft dot
    SimulationSpace simulationSpace = SimulationSpace::World;
};

}  // namespace engine
