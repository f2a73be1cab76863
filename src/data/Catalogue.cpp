/*
 * Puts the shared records on a scene and hands them out again; both go through the scene's own
 * system lookup, so holders end up with one instance.
 */
#include "data/Catalogue.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Vestro::Game::Data {

Catalogue& Catalogue::install(engine::Scene& scene, std::shared_ptr<CreateWoldData> data) {
    if (Catalogue* existing = scene.system<Catalogue>()) {
        // A system that holds null is filled in place, and installing the same instance twice is
        // silently accepted.
        if (!existing->data_)
            existing->data_ = std::move(data);
        else if (existing->data_ != data)
            engine::Log::error("a catalogue is already installed on this scene; keeping it");
        return *existing;
    }
    return scene.addSystem(std::make_unique<Catalogue>(std::move(data)));
}

std::shared_ptr<CreateWoldData> Catalogue::of(const engine::Scene& scene) {
    Catalogue* c = scene.system<Catalogue>();
    if (!c || !c->data_) {
        engine::Log::error("no content catalogue is installed on this scene");
        return nullptr;
    }
    return c->data_;
}

}  // namespace Vestro::Game::Data
