#pragma once
// The world's one-time star bonus: its coin amount, a mark once taken, and
// the take button, interactable exactly when every star of the world is
// earned (taken or not). Taking pays diamondBonus into the saved balance
// once, saves the taken flag and flushes; a second take only logs. The mark
// and the button refresh at the next showing. `info` points into the shared
// catalogue. Main thread only.
#include "data/WorldBonus.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

class WorldBonusUI : public engine::Component {
    ENGINE_COMPONENT(WorldBonusUI)
public:
    static void describe(engine::ClassBuilder<WorldBonusUI>& c);

    WorldBonus* info = nullptr;
    engine::Handle<engine::Text> txtBonus;
    engine::Handle<engine::GameObject> goTaked;
    engine::Handle<engine::Button> btnTake;  // bound to TakeBonus

    void Setup(WorldBonus& bonus, bool condititionTakeBonus);
    // The saved taken flag under info->nameKey (1 = taken).
    bool LoadLocalData() const;
    void TakeBonus();

    void onCreated() override;
};
