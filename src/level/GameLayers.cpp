/*
 * Holds the tables of named layers and of the pairs that touch, and puts them into the engine.
 * Layer names are defined during static start-up, while contact rules are applied to each physics
 * world on request, and look the layers up by those names.
 */
#include "level/GameLayers.h"

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SortingLayers.h"

namespace Vestro::Game {

namespace {

struct LayerName {
    int index;
    const char* name;
};

constexpr LayerName kPhysicsLayers[] = {{GameLayers::kFlatform, "Flatform"},
                                        {9, "Player"},
                                        {10, "Enemy"},
                                        {11, "Item"},
                                        {12, "Trap"},
                                        {13, "Bullet"},
                                        {14, "Zone"},
                                        {15, "CameraEdge"},
                                        {16, "EnemyBullet"},
                                        {17, "Sensor"}};

struct LayerPair {
    const char* a;
    const char* b;
};

constexpr LayerPair kTouching[] = {
    {"Player", "Flatform"}, {"Player", "Enemy"},       {"Player", "Item"},   {"Player", "Trap"},
    {"Player", "Zone"},     {"Enemy", "Flatform"},     {"Enemy", "Bullet"},  {"Enemy", "CameraEdge"},
    {"Trap", "Bullet"},     {"EnemyBullet", "Player"}, {"Sensor", "Player"},
};

// Must stay above kDefinedAtStartUp: statics in one file are initialised in order, and define()
// reads this list.
const std::vector<std::string> kSortingLayers = {"Sky",       "Background", "Level",  "Default",
                                                 "Character", "Foreground", "Effects"};

// Templates may load during static start-up of other files (none do today),
// but tests and tools load them right after: define before main().
[[maybe_unused]] const bool kDefinedAtStartUp = GameLayers::define();

}  // namespace

// Entries already in place are skipped, which makes repeated calls harmless. Each define call
// stands left of "&& ok", so one failure does not keep the rest from being tried.
bool GameLayers::define() {
    bool ok = true;
    for (const auto& l : kPhysicsLayers)
        if (engine::Layers::layerToName(l.index) != l.name) ok = engine::Layers::define(l.index, l.name) && ok;
    if (engine::SortingLayers::names() != kSortingLayers) ok = engine::SortingLayers::define(kSortingLayers) && ok;
    return ok;
}

void GameLayers::applyContactRules(engine::PhysicsWorld& physics) {
    // Clears every pair first, a layer with itself included; run after the loop below, this would
    // wipe the allowed pairs.
    for (const auto& a : kPhysicsLayers)
        for (const auto& b : kPhysicsLayers) physics.setLayersCollide(a.index, b.index, false);
    for (const auto& p : kTouching) physics.setLayersCollide(p.a, p.b, true);
}

}  // namespace Vestro::Game
