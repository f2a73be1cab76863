#pragma once
// The screens by slot: their place in the screen switcher's list
// (UIController.uiCores, which content/scene/ui.json fills in this order).
// The run controller and the screens name a screen by its constant here,
// never by a bare number; the switcher checks when it is created that each
// slot of the content holds the panel named here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace Vestro::Game::ScreenSlots {

constexpr int kMapView = 0;
constexpr int kSkillUpgrade = 1;
constexpr int kChoseCharacter = 2;
constexpr int kHud = 3;
constexpr int kPause = 4;
constexpr int kLost = 5;
constexpr int kFinish = 6;
constexpr int kWorldMap = 7;
constexpr int kMainMenu = 8;

struct Slot {
    int index;
    std::string_view panel;  // the class of the screen's panel component
    std::string_view what;   // for messages
};
inline constexpr std::array<Slot, 9> kAll{{
    {kMapView, "MapViewUIPanel", "the map view"},
    {kSkillUpgrade, "UpdateUIPanel", "the skill upgrade screen"},
    {kChoseCharacter, "ChoseCharacterUIPanel", "the character screen"},
    {kHud, "InGameUIPanel", "the HUD"},
    {kPause, "PauseUIPanel", "the pause screen"},
    {kLost, "EndGameUIPanel", "the run-lost screen"},
    {kFinish, "FinishUIPanel", "the finish screen"},
    {kWorldMap, "WorldMapUI", "the world map"},
    {kMainMenu, "MainUIPanel", "the main menu"},
}};

// What is wrong with a list of screen objects by slot: one message per slot
// that is missing or holds another panel; empty when every slot is right.
std::vector<std::string> problems(const std::vector<const engine::GameObject*>& screens);

}  // namespace Vestro::Game::ScreenSlots
