#pragma once
// The game's UI scene part (scene/ui.json) with the sound service
// (scene/sound.json) over the game fixture, and helpers to read which
// screens are up and to tap UI objects the way a finger would.
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/level/UIController.h"

namespace uitest {

// The slot objects of scene/ui.json, in slot order.
inline const std::vector<std::string> kSlotNames = {
    "MapViewUI", "SkillUpgradeUI", "ChoseCharacterUI", "InGameUI",   "PauseUI",
    "EndGameUI", "FinishUI",       "WorldMapUI",       "MainMenuUI",
};

class ScreensFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        ASSERT_NE(instantiate("scene/sound.json"), nullptr) << problems();
        uiRoot = instantiate("scene/ui.json");
        ASSERT_NE(uiRoot, nullptr) << problems();
        controller = Vestro::Game::UI::UIController::instance.get();
        alert = AlertUIPanel::GetInstance();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(alert, nullptr);
    }

    engine::GameObject* instantiate(const std::string& path) {
        auto tpl = templates->load(path);
        return tpl ? tpl->instantiate(*scene, {}) : nullptr;
    }

    // The log's warnings and errors, one a line, for failure messages.
    static std::string problems() {
        std::string out;
        for (const auto& line : engine::Log::lines())
            if (line.level >= engine::LogLevel::Warning) out += line.text + "\n";
        return out;
    }

    engine::GameObject& slot(int index) const {
        return controller->uiCores.at(static_cast<std::size_t>(index))->gameObject();
    }
    // Names of the slot screens whose objects are active, in slot order.
    std::vector<std::string> activeScreens() const {
        std::vector<std::string> out;
        for (const auto& core : controller->uiCores)
            if (core && core->gameObject().activeSelf()) out.push_back(core->gameObject().name());
        return out;
    }
    engine::GameObject* alertPart(const std::string& path) const {
        engine::Transform* t = alert->gameObject().transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }

    // A finger down on the frame's input, one frame, up, one more frame.
    void tapAt(engine::Vec2 window) {
        input.pointerDown(window);
        frame();
        input.pointerUp(window);
        frame();
    }
    // Taps the centre of the named UI object; fails the test when it is not on screen.
    void tap(const std::string& nameOrPath) {
        auto where = ui->locate(*scene, nameOrPath);
        ASSERT_TRUE(where.has_value()) << nameOrPath << " is not on screen";
        tapAt(*where);
    }
    std::size_t clicks() const { return audio.count(engine::RecordingAudioPlayer::Action::PlayOnce, "click"); }

    engine::GameObject* uiRoot = nullptr;
    Vestro::Game::UI::UIController* controller = nullptr;
    AlertUIPanel* alert = nullptr;
};

}  // namespace uitest
