#pragma once
// The world map (slot 7): one world at a time, its stage buttons and its
// star bonus; arrows page between worlds.
//
// At creation it names the saved keys of every world and stage in the
// shared catalogue ("World"+w, "Bonus"+w, "StageUnlock"+w+s,
// "StageStar"+w+s) and flushes the store. Each showing first runs the
// one-time set-up when "FirstPlayMap" is 1 or absent (every stage locked with
// no stars, then the first stage of each world opened; each step flushed),
// asks for the menu music and shows world 0.
//
// The catalogue is the scene's (Data::Catalogue), taken at creation; with
// none, or no worlds, the map shows nothing and logs why. Main thread only.
#include <memory>
#include <string_view>

#include "data/CreateWoldData.h"
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
template <class T>
class ClassBuilder;
}  // namespace engine

class WorldUI;

class WorldMapUI : public Vestro::Game::UI::UICore {
    ENGINE_COMPONENT(WorldMapUI)
public:
    static void describe(engine::ClassBuilder<WorldMapUI>& c);

    std::shared_ptr<CreateWoldData> World;  // the scene's catalogue, taken when created
    engine::Handle<::WorldUI> WorldUI;
    int currIndex = 0;
    engine::Handle<engine::Button> btnL;
    engine::Handle<engine::Button> btnR;
    // Optional test control bound to TestResetWorld.
    engine::Handle<engine::Button> btnReset;

    static constexpr std::string_view WorldKey = "World";
    static constexpr std::string_view BonusKey = "Bonus";
    static constexpr std::string_view StageKeyUnlock = "StageUnlock";
    static constexpr std::string_view StageKeyStar = "StageStar";

    // Shows world `id`, sliding in from the right (isR) or the left. An id
    // outside the world list changes nothing (logged).
    void LoadWorld(int id, bool isR = true);
    void OnNextWorld();
    void OnPreviousWorld();
    // Reads "FirstPlayMap" (absent = 1); when 1, stores 0, flushes and answers true.
    bool CheckFirstPlay();
    void FirstPlaySetup();
    // Arms the one-time set-up again for the next showing, and says so.
    void TestResetWorld();

    int worldCount() const;

    void onCreated() override;
    void onShown() override;
};
