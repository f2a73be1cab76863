#pragma once
// Where the one catalogue instance of a game lives: a scene system holding
// the shared CreateWoldData, so that the level controller, the world map, the
// shop and the spin wheel all hold the same records and see each other's
// run-time writes.
//
//   auto loaded = CatalogueLoader(templates).load();   // at start-up
//   Catalogue::install(scene, loaded.catalogue);
//   std::shared_ptr<CreateWoldData> data = Catalogue::of(scene());  // in a component
//
// Install once per scene, before the components that read it are created.
// Main thread only.
#include <memory>

#include "data/CreateWoldData.h"
#include "platform/core/SceneSystem.h"

namespace engine {
class Scene;
}

namespace Vestro::Game::Data {

class Catalogue : public engine::SceneSystem {
public:
    explicit Catalogue(std::shared_ptr<CreateWoldData> data) : data_(std::move(data)) {}

    // Installs `data` on the scene. A scene keeps its first non-null catalogue: a
    // second install of another instance is refused (logged), since holders
    // of the first would silently stop sharing records.
    static Catalogue& install(engine::Scene& scene, std::shared_ptr<CreateWoldData> data);
    // The scene's catalogue; null, with an error in the log, when none (or a
    // null one) was installed.
    static std::shared_ptr<CreateWoldData> of(const engine::Scene& scene);

    const std::shared_ptr<CreateWoldData>& data() const { return data_; }

private:
    std::shared_ptr<CreateWoldData> data_;
};

}  // namespace Vestro::Game::Data
