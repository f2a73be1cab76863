#pragma once
// Shared by the physics tests: a component that writes down the contact
// hooks it hears, and a fixture with a Scene that has a PhysicsWorld.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"

namespace physicstest {

// Each hook as "trigger-begin:Other", "collision-end:Other" and so on.
class ContactProbe : public engine::Component {
    ENGINE_COMPONENT(ContactProbe)
public:
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;  // the frame each event arrived in
    std::vector<engine::Collision> collisions;
    // Runs after recording, with the hook's name ("trigger-begin"...).
    std::function<void(ContactProbe&, engine::Collider& other, const std::string& hook)> react;

    void onTriggerBegin(engine::Collider& o) override { note("trigger-begin", o); }
    void onTriggerContinue(engine::Collider& o) override { note("trigger-continue", o); }
    void onTriggerEnd(engine::Collider& o) override { note("trigger-end", o); }
    void onCollisionBegin(const engine::Collision& c) override {
        collisions.push_back(c);
        note("collision-begin", *c.collider);
    }
    void onCollisionEnd(const engine::Collision& c) override {
        collisions.push_back(c);
        note("collision-end", *c.collider);
    }

    int count(const std::string& event) const;
    void clear() {
        events.clear();
        frames.clear();
        collisions.clear();
    }

private:
    void note(const std::string& hook, engine::Collider& other);
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    engine::Scene scene;
    engine::PhysicsWorld* physics = nullptr;

    void SetUp() override {
        engine::Log::clear();
        physics = &scene.addSystem(std::make_unique<engine::PhysicsWorld>());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) scene.step(kStep);
    }

    // An inactive object to configure, then activate with go().
    engine::GameObject& make(const std::string& name, engine::Vec2 position, engine::Transform* parent = nullptr) {
        engine::GameObject& g = scene.createObject(name, parent, false);
        g.transform().setPosition(position);
        return g;
    }
    // The same under `parent`, at a local position.
    engine::GameObject& makeChild(const std::string& name, engine::Vec2 local, engine::GameObject& parent) {
        engine::GameObject& g = scene.createObject(name, &parent.transform(), false);
        g.transform().setLocalPosition(local);
        return g;
    }
    static engine::GameObject& go(engine::GameObject& g) {
        g.setActive(true);
        return g;
    }
    static engine::Body& body(engine::GameObject& g, engine::BodyType type, float gravityScale = 1.0f) {
        auto& b = g.addComponent<engine::Body>();
        b.setType(type);
        b.setGravityScale(gravityScale);
        return b;
    }
    static engine::BoxCollider& box(engine::GameObject& g, engine::Vec2 size, bool trigger = false) {
        auto& c = g.addComponent<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }
    static engine::CircleCollider& circle(engine::GameObject& g, float radius, bool trigger = false) {
        auto& c = g.addComponent<engine::CircleCollider>();
        c.setRadius(radius);
        c.setTrigger(trigger);
        return c;
    }
    static ContactProbe& probe(engine::GameObject& g) { return g.addComponent<ContactProbe>(); }

    // A static trigger zone with a probe.
    ContactProbe& zone(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        auto& g = make(name, at);
        box(g, size, true);
        auto& p = probe(g);
        go(g);
        return p;
    }
    // A dynamic ball without gravity, moving at `velocity`.
    engine::GameObject& ball(const std::string& name, engine::Vec2 at, engine::Vec2 velocity, float radius = 0.25f) {
        auto& g = make(name, at);
        body(g, engine::BodyType::Dynamic, 0.0f).setVelocity(velocity);
        circle(g, radius);
        go(g);
        return g;
    }
};

}  // namespace physicstest
