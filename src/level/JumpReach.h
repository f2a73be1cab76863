#pragma once
// How high the runners can get, and the ground faces a level puts in their
// way that no jump clears: the check behind vestro-check's warning of a wall
// the runner would stand at forever.
#include <string>
#include <vector>

namespace engine {
struct GroundShape;
}

namespace Vestro::Game {

struct RunnerReach {
    float rise = 0.0f;    // the most any runner's feet rise: a jump and an air jump at its top, world units
    float height = 0.0f;  // the tallest runner's collider, world units
};

// The rise of a ground jump and an air jump at its top, as the physics steps
// it: `force` for one step of `step` seconds on `mass`, under `gravity`
// (units per second squared, positive).
float jumpRise(float force, float mass, float gravity, float step);

// One line per face of an axis-aligned ground rectangle that stands right
// after lower ground (a face the runner runs into) and rises over it by more
// than `reach.rise`, naming the map and the object.
std::vector<std::string> unclearableFaces(const std::vector<engine::GroundShape>& pieces, const RunnerReach& reach,
                                          const std::string& mapPath);

}  // namespace Vestro::Game
