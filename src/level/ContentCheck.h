#pragma once
// Checks a content folder against the game's rules and limits, without
// running anything: what `vestro-check` prints. Every problem names its file
// and the field or object.
//
// Checked:
//  - the catalogue (catalogue.json, through CatalogueLoader): its fields,
//    at least one world, a stage in every world, saved keys that collide;
//    a shown background layer with no sprite is a warning;
//  - every template of the folder (fields, references, paths), every Tiled
//    map (levels), every animator controller;
//  - the scene (scene/scene.json): one GameController, one
//    CharacterController and one SoundManager; at least one character, each with a character
//    component, names distinct from each other and from every saved key;
//    at least six skill records (SkillManager), each character's IdSkill
//    among them, upgrade rows in their layout;
//  - the sounds (SoundCheck): every SoundName and every sound name the
//    skill records and characters hold is a clip of the clip table, and
//    every clip has its file (or the recipe it is built from);
//  - every stage's input track, levels/w<W>s<S>.track (W and S from 0, as
//    --play counts them; the replay tests play these): there, readable, and
//    starting that stage (its play line) with a character the scene has; a
//    track under levels/ that is no stage's is a warning (that the track
//    finishes its stage is the replay tests' part: they play it through);
//  - every level (each stage's prefabLevelMap, and any template whose root
//    has a TiledLevel), built without running it: a MapDetail on the root,
//    exactly one object tagged "PointStart", a
//    PointStartNext on every object tagged "PointStartNext", star bands in
//    order without overlaps (MapDetail::bandProblems), no slide rising to
//    the right, a fall zone under every pit between the start and the goal
//    and no start or respawn point at or under a fall zone (DeadEnds); a
//    level whose map does not load is reported by the map's errors alone.
//    Warnings: a checkpoint n with no respawn point n + 1 (its falls go to
//    the start), a level with no goal (Portal), a ground face right after
//    lower ground that rises more than any runner's jump and air jump reach
//    (the runner would stand at it);
//  - every component that answers AuthoredCheck (traps, updrafts, slowing
//    zones, enemies), in each template and again with a level's overrides
//    (reported at the placement only when they add a problem).
// The recipes under sounds/ are left to the sound builder, which checks them
// at build time. Main thread; uses the engine's global class and layer tables.
#include <filesystem>
#include <string>
#include <vector>

namespace Vestro::Game {

struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::size_t filesChecked = 0;
    std::size_t levelsChecked = 0;
    bool ok() const { return errors.empty(); }
};

class ContentCheck {
public:
    explicit ContentCheck(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    ContentReport run();

private:
    std::filesystem::path root_;
};

}  // namespace Vestro::Game
