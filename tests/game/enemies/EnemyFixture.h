#pragma once
// Enemies against the real runner, the real camera with its edge objects
// and the enemy templates.
#include <string>

#include "enemies/Enemy.h"
#include "game/pickups/PickupFixture.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderComponent.h"

namespace pickuptest {

// The game's camera (its view edge wakes enemies, its other edges remove
// them) framing the start of the fixture's ground: x -3.9 to 13.9.
class EnemyFixture : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        camera = &place("scene/camera.json", {0.0f, 0.0f});
        mainCamera = scene->find("Camera/Main Camera");
        ASSERT_TRUE(mainCamera);
        mainCamera->transform().setPosition({5.0f, 1.0f});
        viewEdge = scene->find("Camera/Main Camera/ViewEdge");
        ASSERT_TRUE(viewEdge);
        frame();
        engine::Log::clear();
    }

    template <class T = Vestro::Game::Enemy::Enemy>
    T& enemy(const std::string& name, engine::Vec2 at) {
        const std::string path = "templates/enemies/" + name + ".json";
        auto* e = place(path, at).getComponent<T>();
        if (!e) throw std::runtime_error(path + " carries no " + std::string(T::kClassName));
        return *e;
    }
    static engine::Vec2 velocityOf(const Vestro::Game::Enemy::Enemy& e) {
        return e.gameObject().getComponent<engine::Body>()->velocity();
    }

    engine::GameObject* camera = nullptr;
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* viewEdge = nullptr;

    // A stand-in for the runner: a trigger box tagged "Player" on the runner's
    // layer, with a kinematic Body to move it by, which sensors see and which
    // hurts nothing.
    engine::GameObject& standIn(engine::Vec2 at) {
        engine::GameObject& o = scene->createObject("StandIn", nullptr, false);
        o.setTag("Player");
        o.setLayer(engine::Layers::nameToLayer("Player"));
        o.transform().setPosition(at);
        o.addComponent<engine::Body>().setType(engine::BodyType::Kinematic);
        o.addComponent<engine::BoxCollider>().setSize({0.6f, 1.0f});
        o.getComponent<engine::BoxCollider>()->setTrigger(true);
        o.setActive(true);
        return o;
    }
};

}  // namespace pickuptest
