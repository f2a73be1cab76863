#pragma once
// Level tests over a throw-away content folder: the fixture writes a runner
// template and two small level templates, installs a catalogue of them and
// builds the run's scene (GameController, CharacterController, a camera
// follower and a skill manager) by hand, so each test sees exactly what it
// sets up.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "character/VestroFirst.h"
#include "data/Catalogue.h"
#include "data/CreateWoldData.h"
#include "game/GameFixture.h"
#include "level/CameraFollow.h"
#include "level/CharacterController.h"
#include "level/GameController.h"
#include "skills/SkillManager.h"
#include "support/TestFolder.h"

namespace leveltest {

// The test's own content folder, for a fixture to name as its base's: a base
// listed before the GameFixture, so it is made before the fixture reads it and
// removed after the fixture is gone.
struct OwnContentFolder {
    testsupport::TestFolder contentFolder{"content"};
};

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A runner that stands still and floats (no speed, no gravity), with three hearts.
inline const char* kRunner = R"({
  "name": "Runner", "tag": "Player", "layer": "Player",
  "components": [
    {"type": "Body", "gravityScale": 0, "freezePositionX": true, "freezeRotation": true},
    {"type": "BoxCollider", "size": [0.8, 1.2]},
    {"type": "SkillBase"},
    {"type": "VestroFirst", "info": {"Name": "Runner", "Health": 3, "MoveSpeed": 0, "ForceJump": 0},
     "coll": "", "rigid": ""}
  ]
})";

// Level A: start (3, 2), respawn points 0 and 1, a goal at (20, 2), a fall
// zone below. Level B: start (7, 4), a goal at (15, 4).
inline const char* kLevelA = R"({
  "name": "LevelA",
  "components": [{"type": "MapDetail", "limitStar1": {"minStar": 0, "maxStar": 2, "reward": 5}}],
  "children": [
    {"name": "Start", "tag": "PointStart", "position": [3, 2]},
    {"name": "Respawn0", "tag": "PointStartNext", "position": [1, 1],
     "components": [{"type": "PointStartNext", "numberPoint": 0}]},
    {"name": "Respawn1", "tag": "PointStartNext", "position": [12, 3],
     "components": [{"type": "PointStartNext", "numberPoint": 1}]},
    {"name": "Goal", "layer": "Zone", "position": [20, 2],
     "components": [{"type": "Portal"}, {"type": "BoxCollider", "isTrigger": true, "size": [1, 4]}]},
    {"name": "FallZone", "layer": "Zone", "position": [0, -10],
     "components": [{"type": "TrapDieAll"}, {"type": "BoxCollider", "isTrigger": true, "size": [100, 2]}]}
  ]
})";
inline const char* kLevelB = R"({
  "name": "LevelB",
  "components": [{"type": "MapDetail"}],
  "children": [
    {"name": "Start", "tag": "PointStart", "position": [7, 4]},
    {"name": "Goal", "layer": "Zone", "position": [15, 4],
     "components": [{"type": "Portal"}, {"type": "BoxCollider", "isTrigger": true, "size": [1, 4]}]}
  ]
})";

class RunFixture : private OwnContentFolder, public gametest::GameFixture {
protected:
    RunFixture() : GameFixture(contentFolder.string()) {}

    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        write("runner.json", kRunner);
        write("levels/a.json", kLevelA);
        write("levels/b.json", kLevelB);

        // World 0: stages a, b. World 1: stage a.
        catalogue = std::make_shared<CreateWoldData>();
        catalogue->worldsInfo.resize(2);
        catalogue->worldsInfo[0].listStage = {stage("levels/a.json"), stage("levels/b.json")};
        catalogue->worldsInfo[1].listStage = {stage("levels/a.json")};
        Vestro::Game::Data::Catalogue::install(*scene, catalogue);

        auto& skills = scene->createObject("SkillManager", nullptr, false);
        auto& manager = skills.addComponent<SkillManager>();
        manager.skillInfos.push_back(std::make_shared<Vestro::Game::Data::SkillInfo>());
        skills.setActive(true);

        auto& camera = scene->createObject("Camera");
        follower = &camera.addComponent<Vestro::Game::Controller::CameraFollow>();

        auto& list = scene->createObject("CharacterController", nullptr, false);
        auto& characters = list.addComponent<Vestro::Game::Controller::CharacterController>();
        characters.listCurCharacter.push_back(ref("runner.json"));
        list.setActive(true);

        game = &scene->createObject("Game");
        auto& holder = scene->createObject("GameController", &game->transform());
        gc = &holder.addComponent<Vestro::Game::Controller::GameController>();
    }

    void write(const std::string& relative, const std::string& text) {
        writeFile(templates->content().root() / relative, text);
    }
    engine::TemplateRef ref(const std::string& path) {
        engine::TemplateRef r;
        r.path = path;
        r.tpl = templates->load(path);
        return r;
    }
    Vestro::Game::Data::StageInfo stage(const std::string& path) {
        Vestro::Game::Data::StageInfo s;
        s.prefabLevelMap = ref(path);
        return s;
    }

    // Starts world w, stage s and runs until the runner stands in the level.
    void startRun(int world = 0, int stage = 0) {
        gc->currWorldIndex = world;
        gc->currMapIndex = stage;
        gc->currPlayerIndex = 0;
        gc->CreateNewMap();
        frames(2);
    }
    engine::GameObject* runner() const { return gc->currPlayer.get(); }
    Vestro::Game::Main::VestroFirst* character() const {
        return runner() ? runner()->getComponent<Vestro::Game::Main::VestroFirst>() : nullptr;
    }

    std::shared_ptr<CreateWoldData> catalogue;
    Vestro::Game::Controller::CameraFollow* follower = nullptr;
    Vestro::Game::Controller::GameController* gc = nullptr;
    engine::GameObject* game = nullptr;
};

}  // namespace leveltest
