#pragma once
// Emits and draws simple particles: a burst list and a rate over time during
// a cycle of `duration` seconds (repeated while `looping`), each particle
// with a lifetime, speed, size, rotation and spin picked from ranges, moving
// in a cone around `direction`, pulled by gravity, fading from startColor
// to endColor and from startSize to endSize over its life.
//
// Time: advances in onAfterFrame by the frame's game time (frozen at time
// scale 0). Random values come from the scene's engine::Random, so headless
// runs repeat exactly.
// Space: with simulation World, particles keep moving where they were
// emitted when the emitter moves; with Local, they move with it.
// isPlaying() is true while emitting or while any particle lives, so an
// effect is over when it turns false. Activation plays it again from the
// start when playOnCreate is set; deactivation clears it.
// The defaults make a soft, rising puff of warm white dots that fade out.
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/RenderComponent.h"

namespace engine {

class ParticleSystem : public RenderComponent, public ParticleSettings {
    ENGINE_COMPONENT(ParticleSystem)
public:
    static void describe(ClassBuilder<ParticleSystem>& c);

    // The authored settings are the ParticleSettings members, set directly:
    // `effect.duration = 2;`. Changes apply to particles emitted afterwards.
    ParticleSettings& settings() { return *this; }

    // Starts a cycle from its beginning (bursts at time 0 fire on the next
    // update). While already emitting, nothing changes.
    void play();
    // Stops emitting; particles alive live out their lifetime, unless `clear`.
    void stop(bool clear = false);
    void clear();  // removes every particle; emission goes on if playing
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    // Emits `count` particles now, playing or not.
    void emit(int count);
    float cycleTime() const { return cycleTime_; }  // seconds into the current cycle

    // Advances by `gameSeconds` (what onAfterFrame does each frame).
    void simulate(float gameSeconds);

    Bounds bounds() const override;
    void draw(Renderer& renderer, const Affine2& worldToScreen) override;

    void onShown() override;
    void onHidden() override;
    void onAfterFrame() override;

protected:
    bool hasContent() const override { return !particles_.empty(); }

private:
    struct Particle {
        Vec2 position;  // world, or emitter-local with Local simulation
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f;
        float rotation = 0, spin = 0;
    };
    void spawn(const Affine2& emitterToWorld, float emitterRotation);
    float pick(Vec2 range);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;      // fractional particles owed by the rate
    std::size_t nextBurst_ = 0;  // first burst of this cycle not yet fired
};

}  // namespace engine
