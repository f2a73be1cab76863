#pragma once
// Put on a back, close or pause button: the Escape key (and a phone's back
// key, which SDL reports as "AC Back") clicks it. When several are showing,
// the one shown last wins, since that is the one on top (a dialog over its
// screen), so one key press goes back one step.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vestro::Game::UI {

class EscapeKey : public engine::Component {
    ENGINE_COMPONENT(EscapeKey)
public:
    static void describe(engine::ClassBuilder<EscapeKey>& c);

    void onShown() override;
    void onFrame() override;

    // The button Escape would click now, or none.
    static EscapeKey* current(const engine::Scene& scene);

private:
    bool clickable() const;
    long shownOrder_ = 0;
};

}  // namespace Vestro::Game::UI
