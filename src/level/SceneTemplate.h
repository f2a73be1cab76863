#pragma once
// The one scene the game builds at its start (the run controller, the
// character list, the skill records, the screens), as a content path. The
// game's start loads it; the content check checks it.
#include <string_view>

namespace Vestro::Game {

inline constexpr std::string_view kSceneTemplate = "scene/scene.json";

}  // namespace Vestro::Game
