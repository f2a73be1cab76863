#pragma once
// Put next to a Button: a tap opens linkGame (a web or store address)
// through the platform services, never a shell. An empty link does nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vestro::Game::UI {

class ShowLinkGame : public engine::Component {
    ENGINE_COMPONENT(ShowLinkGame)
public:
    static void describe(engine::ClassBuilder<ShowLinkGame>& c);

    std::string linkGame;

    void OpenLink();

    // Binds the Button of this object, if there is one.
    void onCreated() override;
};

}  // namespace Vestro::Game::UI
