#pragma once
// The runner's movement states, for controls and tools that want to name
// them. The runner itself keeps its state in its flags (grounded, sliding,
// flying) and stores no value of this type.
namespace Vestro::Game::Main {

enum class VestroState { Run = 0, RunSlow = 1, Jump = 2, Fall = 3 };

}  // namespace Vestro::Game::Main
