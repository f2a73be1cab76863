#pragma once
// The HUD's skill countdown: while the runner's skill is active, `badge`
// shows with the skill's icon and the whole seconds left (rounded up),
// and gives a small punch when the skill starts; otherwise it is hidden.
// Reads the runner through GameController's current player each frame.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vestro::Game::UI {

class SkillTimerUI : public engine::Component {
    ENGINE_COMPONENT(SkillTimerUI)
public:
    engine::Handle<engine::GameObject> badge;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtTime;

    static void describe(engine::ClassBuilder<SkillTimerUI>& c);
    void onFrame() override;

private:
    int shownSeconds_ = -1;
    int shownActivation_ = 0;
};

}  // namespace Vestro::Game::UI
