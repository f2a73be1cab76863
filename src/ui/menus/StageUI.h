#pragma once
// One stage button of the world map, made from a template per stage. Its
// root carries the Button (bound to OnClick), the picture, the lock mark,
// the level number and the star marks (first, second, third).
//
// An unlocked stage stores the world and stage on GameController and opens
// the character screen (slot 2); the stage is the button's position among
// the stage buttons still standing in its row. A locked one asks, in the
// alert dialog, to unlock it for cashUnlockPrice coins; OK with enough
// coins takes them (balance read at that moment, no flush) and opens the
// stage, without starting it. `info` points into the shared catalogue.
// Main thread only.
#include <vector>

#include "data/StageInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

class StageUI : public engine::Component {
    ENGINE_COMPONENT(StageUI)
public:
    static void describe(engine::ClassBuilder<StageUI>& c);

    int woldId = 0;
    Vestro::Game::Data::StageInfo* info = nullptr;
    std::vector<engine::Handle<engine::GameObject>> stars;
    engine::Handle<engine::Image> imgStage;
    engine::Handle<engine::Image> imgLock;
    engine::Handle<engine::Text> txtLevel;

    void Setup(Vestro::Game::Data::StageInfo& info, int id);
    // The saved unlocked flag (1 = open, absent = locked) and stars (absent = 0).
    void LoadData(bool& isUnlock, int& star) const;
    void OnClick();
    // True when the saved balance covers cashUnlockPrice.
    bool CheckUnlockByCash() const;
    // Takes the price from the balance, opens the stage and shows it open.
    void OnUnlockByCash();

    // The stage index this button stands for.
    int stageIndex() const;

    void onCreated() override;
};
