#pragma once
// A saved on/off setting shown as one pill button (the pause screen's jump
// assists): a tap flips the setting under `key` (saved at once) and the pill
// shows it: `onSprite` or `offSprite` on the button's Image, and the label
// reads `title` + ": ON" or ": OFF". The setting is read again each time the
// pill shows.
#include <string>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class AssistSwitch : public engine::Component {
    ENGINE_COMPONENT(AssistSwitch)
public:
    std::string key;    // the saved key; 1 is on
    std::string title;  // what the label names
    engine::Handle<engine::Text> label;
    engine::AssetPath onSprite;
    engine::AssetPath offSprite;

    static void describe(engine::ClassBuilder<AssistSwitch>& c);

    bool isOn() const;
    void Toggle();

    void onCreated() override;
    void onShown() override;

private:
    void show();
};

}  // namespace Vestro::Game::UI
