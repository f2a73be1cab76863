#pragma once
// Where the skill manager's messages to the player go (a level bought, a
// purchase refused, the reset): an alert the screens show. The screens sit
// above the skills, so the scene's alert dialog (AlertUIPanel) installs
// itself here as it is created; it answers until its object is gone. With
// none (a tool or test scene) SkillManager only logs the message. Main
// thread only.
#include <string>

namespace engine {
class Object;
}

class SkillAlert {
public:
    // `alert` answers current() until `owner` is destroyed or another is installed.
    static void install(engine::Object& owner, SkillAlert& alert);
    // The installed alert, or nullptr.
    static SkillAlert* current();

    // Shows `text` with a confirm button only; no answer is awaited.
    virtual void ShowSkillAlert(const std::string& text) = 0;

protected:
    ~SkillAlert() = default;
};
