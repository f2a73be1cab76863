/*
 * Keeps a list of live particles that simulate() ages, moves and refills, and draw() paints with
 * one shared texture. Each update first advances the particles already alive, then walks the
 * emission cycle, so new ones start at age zero. Every emission, whether from a burst, the rate or
 * emit(), goes through spawn(), which applies the particle limit. Positions are kept in world or
 * emitter space depending on simulationSpace, so spawning, gravity, bounds and drawing must all
 * agree on that setting.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

template <>
struct engine::EnumNames<engine::SimulationSpace> {
    static constexpr std::pair<const char*, engine::SimulationSpace> values[] = {
        {"World", engine::SimulationSpace::World}, {"Local", engine::SimulationSpace::Local}};
};

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, RenderComponent);

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
    c.field("playOnCreate", &ParticleSystem::playOnCreate)
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSizeScale", &ParticleSystem::endSizeScale)
        .field("rotation", &ParticleSystem::rotation)
        .field("angularVelocity", &ParticleSystem::angularVelocity)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("sprite", &ParticleSystem::sprite)
        .field("simulationSpace", &ParticleSystem::simulationSpace);
}

void ParticleSystem::play() {
    // A restart after stop() keeps particles still alive; only the cycle and the fraction owed
    // begin again.
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::stop(bool clearToo) {
    emitting_ = false;
    if (clearToo) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

float ParticleSystem::pick(Vec2 range) { return scene().random().range(range.x, range.y); }

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    Affine2 m = transform().localToWorld();
    float rot = transform().rotation();
    for (int i = 0; i < count; ++i) spawn(m, rot);
}

void ParticleSystem::spawn(const Affine2& emitterToWorld, float emitterRotation) {
    // A full system drops the particle before any random number is drawn. A negative limit counts
    // as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Random& rnd = scene().random();
    Particle p;
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees.
    float angle = direction + rnd.range(-spread * 0.5f, spread * 0.5f);
    // sqrt keeps points uniform over the disc rather than bunched at its centre.
    float r = radius > 0.0f ? radius * std::sqrt(rnd.value()) : 0.0f;
    float a = rnd.range(0.0f, 360.0f);
    Vec2 offset = rotate({r, 0.0f}, a);
    Vec2 dir = rotate({1.0f, 0.0f}, angle);
    float v = pick(speed);
    if (simulationSpace == SimulationSpace::Local) {
        p.position = offset;
        p.velocity = dir * v;
    } else {
        // World particles take the emitter's position and rotation once, here, and no longer
        // follow it. Its scale is not applied to the offset or the speed.
        p.position = Vec2{emitterToWorld.tx, emitterToWorld.ty} + rotate(offset, emitterRotation);
        p.velocity = rotate(dir, emitterRotation) * v;
    }
    // The floor keeps the division by lifetime in draw() away from zero.
    p.lifetime = std::max(pick(lifetime), 1e-3f);
    p.size = pick(startSize);
    p.rotation = pick(rotation);
    p.spin = pick(angularVelocity);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    // Age and move what is alive.
    Vec2 gravity{0.0f, -kGravity * gravityModifier};
    // Local velocities live in the emitter's frame, so world gravity is mapped into it; otherwise
    // a rotated emitter would pull its particles sideways.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0.0f)
        gravity = transform().localToWorld().inverse().applyVector(gravity);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        // Velocity changes before position, so a particle moves with the speed it has at the end
        // of the step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        return false;
    });
    if (!emitting_) return;

    Affine2 m = transform().localToWorld();
    float rot = transform().rotation();
    float cycle = std::max(duration, 0.01f);
    float remaining = dt;
    while (remaining > 0.0f && emitting_) {
        // A long update is cut at cycle ends. With a looping cycle of 1 s at 0.9 s, an update of
        // 0.25 s runs 0.1 s, wraps to 0, then runs 0.15 s, so bursts of both cycles fire.
        float step = std::min(remaining, cycle - cycleTime_);
        float from = cycleTime_, to = cycleTime_ + step;
        bool lastOfCycle = to >= cycle;
        // Bursts fire in [from, to); a one-shot cycle also fires those at its very end.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && (b.time < to || (lastOfCycle && !looping && b.time <= cycle)))
                for (int i = 0; i < b.count; ++i) spawn(m, rot);
        // The fraction is carried over between updates: at 30 per second and steps of 0.016 s the
        // debt goes 0.48, 0.96, 1.44, which emits one particle and leaves 0.44. Particles dropped
        // at the limit are still paid off, so no backlog builds up.
        emitDebt_ += std::max(rateOverTime, 0.0f) * step;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) spawn(m, rot);
        cycleTime_ = to;
        remaining -= step;
        if (lastOfCycle) {
            if (looping)
                cycleTime_ = 0.0f;
            else
                emitting_ = false;
        }
        if (step <= 0.0f) break;  // guards against a cycle that cannot advance
    }
}

Bounds ParticleSystem::bounds() const {
    Affine2 m = transform().localToWorld();
    bool local = simulationSpace == SimulationSpace::Local;
    // With no particles the bounds shrink to a point at the emitter.
    if (particles_.empty()) {
        Vec2 p{m.tx, m.ty};
        return {p, p};
    }
    float half = 0.0f;
    Vec2 first = local ? m.apply(particles_[0].position) : particles_[0].position;
    Bounds b{first, first};
    for (const Particle& p : particles_) {
        b.encapsulate(local ? m.apply(p.position) : p.position);
        // Size is a diameter, hence the half. Taking the larger of the start and end scale covers
        // a particle at any age.
        half = std::max(half, p.size * 0.5f * std::max(1.0f, endSizeScale));
    }
    b.min -= Vec2{half, half};
    b.max += Vec2{half, half};
    return b;
}

void ParticleSystem::draw(Renderer& renderer, const Affine2& worldToScreen) {
    if (particles_.empty()) return;
    // The square root of the area scale gives pixels per world unit; the absolute value allows for
    // a map that flips an axis.
    float k = std::sqrt(std::abs(worldToScreen.a * worldToScreen.d - worldToScreen.b * worldToScreen.c));
    float largest = 0.0f;
    for (const Particle& p : particles_) largest = std::max(largest, p.size);
    largest *= std::max(1.0f, endSizeScale) * k;
    // One texture for every particle of the system, rasterised for the largest.
    const Texture& tex = sprite.empty() ? renderer.softDot() : renderer.textures().get(sprite.path, largest, largest);
    Affine2 toScreen =
        simulationSpace == SimulationSpace::Local ? worldToScreen * transform().localToWorld() : worldToScreen;
    SpriteStyle style;
    for (const Particle& p : particles_) {
        // Stays below 1, since simulate() removes a particle as soon as its age reaches its
        // lifetime.
        float t = p.age / p.lifetime;
        style.tint = Color::lerp(startColor, endColor, t);
        style.rotation = p.rotation;
        // A size of 0.4 with endSizeScale 0.3, halfway through life at 100 pixels per unit, gives
        // 0.4 * 0.65 * 100 = 26 pixels.
        float px = p.size * lerp(1.0f, endSizeScale, t) * k;
        Vec2 c = toScreen.apply(p.position);
        renderer.drawTexture(tex, {c.x - px * 0.5f, c.y - px * 0.5f, px, px}, style);
    }
}

void ParticleSystem::onShown() {
    if (playOnCreate) play();
}

// Ending emission here also lets the next play() start afresh instead of returning early.
void ParticleSystem::onHidden() { stop(true); }

void ParticleSystem::onAfterFrame() { simulate(scene().time().deltaTime()); }

}  // namespace engine
