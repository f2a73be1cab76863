/*
 * Loads a content folder with the game's own loaders, builds its templates without running them,
 * and gathers what is wrong into a ContentReport. ContentCheck::run sets up the layers and hands
 * over to a Checker, whose passes must keep their order: the catalogue and the file walk fill the
 * lists of levels, stages and tracks and the known template problems, and the scene supplies the
 * clip table, sound names, character count and jump reach. The sound, track and level passes then
 * use these. Repeated lines are removed at the end.
 */
#include "level/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "character/ForwardSweep.h"
#include "character/VestroFirst.h"
#include "data/CatalogueLoader.h"
#include "data/ProgressKeys.h"
#include "level/AuthoredCheck.h"
#include "level/CharacterController.h"
#include "level/DeadEnds.h"
#include "level/GameController.h"
#include "level/GameLayers.h"
#include "level/JumpReach.h"
#include "level/PointStartNext.h"
#include "level/Portal.h"
#include "level/SceneTemplate.h"
#include "level/TiledLevel.h"
#include "level/TrapDieAll.h"
#include "platform/app/AppOptions.h"
#include "platform/assets/JsonReader.h"
#include "platform/assets/Template.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/assets/tiled/LevelLayout.h"
#include "platform/assets/tiled/TiledMap.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputTrack.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/AnimatorController.h"
#include "skills/SkillManager.h"
#include "sound/SoundCheck.h"
#include "sound/SoundManager.h"

namespace Vestro::Game {

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// Matches the saved keys lvSkill1 to lvSkill6 that checkSkills names in its message; the number
// and that text must change together.
constexpr std::size_t kSkillRecords = 6;

// Loaders return several problems in one string. Splitting it gives each its own report entry,
// which dedupe can then compare; blank lines are dropped, so "a", an empty line and "b" give two
// entries.
void appendLines(const std::string& text, std::vector<std::string>& out) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Every object of a tree, active or not, parents first.
void collect(GameObject& obj, std::vector<GameObject*>& out) {
    // Pushing before descending gives the parents-first order. checkLevel depends on it when it
    // takes the first Portal it meets as the goal.
    out.push_back(&obj);
    for (std::size_t i = 0; i < obj.transform().childCount(); ++i) collect(obj.transform().child(i).gameObject(), out);
}

std::string objectPath(const GameObject& obj) {
    std::string path;
    // Stops at the object without a parent, so the root's own name is left out: B under A under
    // the root gives "A/B".
    for (const engine::Transform* t = &obj.transform(); t->parent(); t = t->parent())
        path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path.empty() ? "(root)" : path;
}

// The path of `obj` below `top` ("(root)" for top itself).
std::string pathBelow(const GameObject& obj, const GameObject& top) {
    std::string path;
    // Stopping at top instead of the tree's root gives the same text for a template checked alone
    // and for its copy deep inside a level. checkLevel compares such lines, so the wording must
    // not depend on where the copy stands.
    for (const engine::Transform* t = &obj.transform(); t && t != &top.transform(); t = t->parent())
        path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path.empty() ? "(root)" : path;
}

// What the components of a built tree say about their own authored values,
// each line led by the object's path below `top`.
AuthoredCheck::Problems authoredProblems(GameObject& top) {
    AuthoredCheck::Problems out;
    std::vector<GameObject*> all;
    collect(top, all);
    for (GameObject* obj : all) {
        const std::string at = "object '" + pathBelow(*obj, top) + "': ";
        for (const auto& c : obj->components()) {
            // Components take on AuthoredCheck as a second base, so the cast goes sideways from
            // Component and gives null for those without rules.
            auto* check = dynamic_cast<const AuthoredCheck*>(c.get());
            if (!check) continue;
            AuthoredCheck::Problems p;
            check->checkAuthored(p);
            for (auto& e : p.errors) out.errors.push_back(at + e);
            for (auto& w : p.warnings) out.warnings.push_back(at + w);
        }
    }
    return out;
}

// Unreadable means JSON that parsed but is not an object; text that does not parse is reported
// before it is classified.
enum class FileKind { Template, TiledMap, TiledTemplate, Animator, Catalogue, Unreadable };

// Decides by content, not by file name. Tests run from the most specific mark to none, and
// whatever matches nothing counts as a Template, so an unknown object is still reported on by the
// template check.
FileKind classify(const nlohmann::json& j) {
    if (!j.is_object()) return FileKind::Unreadable;
    if (auto t = j.find("type"); t != j.end() && t->is_string()) {
        if (*t == "map") return FileKind::TiledMap;
        if (*t == "template") return FileKind::TiledTemplate;
    }
    // Both keys are required, so an object with just one of them still goes on to the later tests.
    if (j.contains("states") && j.contains("parameters")) return FileKind::Animator;
    if (j.contains("worldsInfo")) return FileKind::Catalogue;
    return FileKind::Template;
}

// Reads the raw JSON, so it sees just the components this file lists at its top level. Entries
// that are not objects are passed over, as indexing them by key would throw.
bool rootHasComponent(const nlohmann::json& j, std::string_view type) {
    auto c = j.find("components");
    if (c == j.end() || !c->is_array()) return false;
    for (const auto& comp : *c)
        if (comp.is_object() && comp.contains("type") && comp["type"] == type) return true;
    return false;
}

// The input track that finishes stage S of world W (both from 0, as --play
// counts them); the replay tests play the one of every stage.
std::string stageTrackPath(int world, int stage) {
    // World 0, stage 2 gives "levels/w0s2.track". checkTracks compares this text with the names
    // from the walk, so both must be spelled alike.
    return "levels/w" + std::to_string(world) + "s" + std::to_string(stage) + ".track";
}

// Holds one run's state. The report is kept by reference and must outlive the Checker, and the
// sets below assume that run is called once.
class Checker {
public:
    Checker(const fs::path& root, ContentReport& report)
        : report_(report), library_(engine::ContentFolder(root)), root_(root) {}

    void run() {
        auto catalogue = Data::CatalogueLoader(library_).load();
        append(report_.errors, catalogue.errors);
        ++report_.filesChecked;
        // With a broken catalogue the other passes still run, but no stages are known, so each
        // track under levels/ is then reported as belonging to none.
        if (catalogue.ok()) checkCatalogue(*catalogue.catalogue);

        walkFiles();
        checkScene();
        checkSounds();
        checkTracks();
        // Comes last because it needs reach_ from the scene and templateProblems_ from the walk.
        // levels_ is a set, so a level named by the catalogue and also found on disk is checked
        // once.
        for (const auto& level : levels_) checkLevel(level);
    }

private:
    void error(std::string text) { report_.errors.push_back(std::move(text)); }
    void warning(std::string text) { report_.warnings.push_back(std::move(text)); }

    void checkCatalogue(const CreateWoldData& data) {
        for (std::size_t w = 0; w < data.worldsInfo.size(); ++w) {
            const auto& world = data.worldsInfo[w];
            const std::string at =
                std::string(Data::CatalogueLoader::kDefaultPath) + ": worldsInfo[" + std::to_string(w) + "]";
            const bool on[] = {world.isOnBg1, world.isOnBg2, world.isOnBg3, world.isOnBg4};
            // Runs parallel to the flags above: entry k belongs to the fields numbered k + 1,
            // which is how the message names them.
            const engine::AssetPath* bg[] = {&world.bg1, &world.bg2, &world.bg3, &world.bg4};
            for (int k = 0; k < 4; ++k)
                if (on[k] && bg[k]->empty())
                    warning(at + ".bg" + std::to_string(k + 1) + ": empty while isOnBg" + std::to_string(k + 1) +
                            " is true: that background layer's tiles show no sprite in this world");
            for (std::size_t s = 0; s < world.listStage.size(); ++s) {
                const auto& stage = world.listStage[s];
                if (stage.prefabLevelMap.path.empty())
                    error(at + ".listStage[" + std::to_string(s) + "].prefabLevelMap: no level");
                else
                    levels_.insert(stage.prefabLevelMap.path);
                // Recorded even when the stage names no level, so checkTracks still asks for its
                // track.
                stages_.emplace_back(static_cast<int>(w), static_cast<int>(s));
            }
        }
    }

    // Collects first and checks afterwards. Track files are just noted here, because judging them
    // needs the stages and the character count.
    void walkFiles() {
        std::vector<fs::path> files;
        std::error_code ec;
        // The error_code overloads keep a bad folder from throwing. An error ends the loop and is
        // reported once below, and the files found up to then are still checked.
        for (fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
             it != end && !ec; it.increment(ec)) {
            // An entry that cannot be read (a link that loops, one the user may
            // not follow) is reported and the walk goes on.
            std::error_code entryError;
            const bool file = it->is_regular_file(entryError);
            if (entryError) {
                error(relativeName(it->path()) + ": cannot read this entry: " + entryError.message());
                continue;
            }
            if (!file) continue;
            if (it->path().extension() == ".json") files.push_back(it->path());
            if (it->path().extension() == ".track") tracks_.insert(relativeName(it->path()));
        }
        if (ec) error(root_.string() + ": cannot list the folder: " + ec.message());
        // Directory order differs between systems; sorting keeps the report the same from one run
        // to the next.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string rel = relativeName(file);
            // Searching backwards from position 0 is a starts-with test: "sounds/a.json" is
            // skipped, "music/sounds/a.json" is not. The catalogue was already read in run, and
            // would otherwise be reported as a second one.
            if (rel.rfind("sounds/", 0) == 0 || rel == Data::CatalogueLoader::kDefaultPath) continue;
            checkFile(rel, file);
        }
    }

    // Lexically: the walk's paths start with the root, and a looping link cannot be resolved.
    std::string relativeName(const fs::path& file) const {
        fs::path rel = file.lexically_relative(root_);
        // An empty result means no relative path exists, so the full path is shown instead. The
        // generic form uses forward slashes on each platform, as the prefix tests and track names
        // expect.
        return (rel.empty() ? file : rel).generic_string();
    }

    // Sends one JSON file to the loader for its kind. The loaded objects are thrown away; what
    // counts here is the text the loaders report.
    void checkFile(const std::string& rel, const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        engine::JsonReader reader(rel, &report_.errors);
        auto j = reader.parse(text);
        // The reader was handed the report's error list, so nothing is added here. A file that
        // does not parse is not counted as checked.
        if (!j) return;
        ++report_.filesChecked;
        std::string err;
        switch (classify(*j)) {
            case FileKind::Unreadable:
                error(rel + ": expected a JSON object");
                break;
            case FileKind::TiledTemplate:
                break;  // read through the maps that use it
            case FileKind::Catalogue:
                warning(rel + ": a second catalogue; only catalogue.json is read");
                break;
            case FileKind::Animator:
                if (!engine::AnimatorController::load(library_.content(), rel, err)) appendLines(err, report_.errors);
                break;
            case FileKind::TiledMap: {
                auto map = engine::TiledMap::load(library_.content(), rel, err);
                if (!map) {
                    appendLines(err, report_.errors);
                    break;
                }
                // The map's warnings are kept whether or not its layout can be built afterwards.
                append(report_.warnings, map->warnings());
                auto layout = engine::LevelLayout::build(*map, library_.content(), err);
                if (!layout) appendLines(err, report_.errors);
                break;
            }
            case FileKind::Template: {
                auto errors = library_.check(rel);
                append(report_.errors, errors);
                // The components' own rules are checked just for a template that loads without
                // errors, so a broken file is not reported twice over.
                if (errors.empty()) checkAuthored(rel);
                // Picks up levels the catalogue does not list, so a level still in progress is
                // checked too.
                if (rootHasComponent(*j, Controller::TiledLevel::kClassName)) levels_.insert(rel);
                break;
            }
        }
    }

    // The template's own objects against their components' rules; the lines
    // are kept so that a level placing it reports only what its overrides change.
    void checkAuthored(const std::string& path) {
        GameObject* root = build(path);
        if (!root) return;
        AuthoredCheck::Problems p = authoredProblems(*root);
        auto& seen = templateProblems_[path];
        // The remembered line lacks the file's path while the reported one has it: checkLevel
        // looks up the bare text that authoredProblems gives for a placed copy.
        for (auto& e : p.errors) seen.insert(e), error(path + ": " + e);
        for (auto& w : p.warnings) seen.insert(w), warning(path + ": " + w);
        // The scratch scene never runs a frame, so a destroy that waits for the end of one would
        // leave the tree behind for the rest of the run.
        scratch_.destroyImmediate(*root);
    }

    // Builds a template without running it; nullptr when it does not load
    // (its problems were reported with the file).
    GameObject* build(const std::string& path) {
        // The tree belongs to scratch_, and the caller must remove it with destroyImmediate when
        // done.
        std::string err;
        auto tpl = library_.load(path, err);
        if (!tpl) return nullptr;
        std::vector<std::string> ignored;  // the file's own check reported them
        return tpl->build(scratch_, nullptr, {}, ignored);
    }

    // Besides checking the scene, this pass fills clipTable_, soundUses_, characters_ and reach_.
    // If the scene does not load they stay empty or 0, and the later checks that need them are
    // skipped.
    void checkScene() {
        const std::string path(kSceneTemplate);
        GameObject* scene = build(path);
        if (!scene) {
            error(path + ": the scene does not load");
            return;
        }
        auto controllers = scene->getComponentsInChildren<Controller::GameController>(true);
        if (controllers.size() != 1)
            error(path + ": " + std::to_string(controllers.size()) + " GameController components; the scene needs one");
        auto lists = scene->getComponentsInChildren<Controller::CharacterController>(true);
        if (lists.size() != 1)
            error(path + ": " + std::to_string(lists.size()) + " CharacterController components; the scene needs one");
        auto managers = scene->getComponentsInChildren<SkillManager>(true);
        if (managers.size() != 1)
            error(path + ": " + std::to_string(managers.size()) + " SkillManager components; the scene needs one");
        // Null when the scene has no manager, so checkCharacters leaves out its skill lookup and
        // one absence does not become an error per character. With several managers the first is
        // used.
        SkillManager* skills = managers.empty() ? nullptr : managers.front();
        auto sounds = scene->getComponentsInChildren<Manager::SoundManager>(true);
        if (sounds.size() != 1)
            error(path + ": " + std::to_string(sounds.size()) + " SoundManager components; the scene needs one");
        else if (sounds.front()->clipTable.empty())
            error(path + ": object '" + objectPath(sounds.front()->gameObject()) +
                  "': SoundManager.clipTable: empty; no sound would play");
        else
            clipTable_ = sounds.front()->clipTable.path;
        if (skills) checkSkills(path, *skills);
        if (!lists.empty()) checkCharacters(path, *lists.front(), skills);
        // Must stay after checkSkills and checkCharacters, as the manager and list pointers lead
        // into this tree.
        scratch_.destroyImmediate(*scene);
    }

    void checkSkills(const std::string& scenePath, SkillManager& manager) {
        const std::string at =
            scenePath + ": object '" + objectPath(manager.gameObject()) + "': SkillManager.skillInfos";
        if (manager.skillInfos.size() < kSkillRecords)
            error(at + ": " + std::to_string(manager.skillInfos.size()) + " skill records; the game needs " +
                  std::to_string(kSkillRecords) + " (their levels are saved as lvSkill1..lvSkill6)");
        else if (manager.skillInfos.size() > kSkillRecords)
            warning(at + ": " + std::to_string(manager.skillInfos.size()) + " skill records; only the first " +
                    std::to_string(kSkillRecords) + " keep their level");
        std::set<int> ids;
        for (std::size_t i = 0; i < manager.skillInfos.size(); ++i) {
            const auto& skill = manager.skillInfos[i];
            std::string rec = at + "[" + std::to_string(i) + "]";
            if (!skill) {
                error(rec + ": no record");
                // An empty slot is reported and passed over; the records after it keep their own
                // index in the messages.
                continue;
            }
            // insert reports false for a number already seen: with the ids 3, 5, 3 the third
            // record gets the warning and the first none.
            if (!ids.insert(skill->IdSkill).second)
                warning(rec + ".IdSkill: " + std::to_string(skill->IdSkill) +
                        " is used by an earlier record, which characters get instead");
            if (auto problem = skill->upgradeRowsProblem(); !problem.empty()) error(rec + "." + problem);
            // Names are gathered with the place they were found and judged together in
            // checkSounds, once the clip table is known too.
            soundUses_.push_back({skill->nameActiveSound, rec + ".nameActiveSound"});
            soundUses_.push_back({skill->nameDeactiveSound, rec + ".nameDeactiveSound"});
        }
    }

    void checkCharacters(const std::string& scenePath, Controller::CharacterController& list, SkillManager* skills) {
        const std::string at = scenePath + ": CharacterController.listCurCharacter";
        if (list.listCurCharacter.empty()) error(at + ": no character; the game needs at least one");
        // Counts empty slots as well, because a track names its character by position in this
        // list.
        characters_ = list.listCurCharacter.size();
        std::map<std::string, std::string> names;  // Name -> the file that used it first
        for (std::size_t i = 0; i < list.listCurCharacter.size(); ++i) {
            const auto& ref = list.listCurCharacter[i];
            if (!ref) {
                error(at + "[" + std::to_string(i) + "]: no template");
                continue;
            }
            GameObject* character = build(ref.path);
            if (!character) continue;
            auto* runner = character->getComponent<Main::VestroFirst>();
            if (!runner) {
                error(ref.path + ": its root has no VestroFirst (listed as " + at + "[" + std::to_string(i) + "])");
            } else {
                const auto& info = runner->info;
                const std::string field = ref.path + ": VestroFirst.info.";
                // The tests form one chain, so an empty or clashing name is not entered in the
                // map. Two unnamed characters therefore get an error each for the empty name and
                // none for sharing it.
                if (info.Name.empty())
                    error(field + "Name: empty; the name is the saved key of the character's unlocked flag");
                else if (Data::ProgressKeys::clashesWithProgressKey(info.Name))
                    error(field + "Name: \"" + info.Name + "\" is also a saved progress key; they would share a value");
                else if (auto [it, fresh] = names.emplace(info.Name, ref.path); !fresh)
                    error(field + "Name: \"" + info.Name + "\" is also the name of " + it->second +
                          "; the two would share one unlocked flag");
                // Without a manager this is skipped, as the scene check has already reported that.
                if (skills && !skills->GetSkillByID(info.IdSkill))
                    error(field + "IdSkill: no skill record has IdSkill " + std::to_string(info.IdSkill));
                if (info.Health <= 0)
                    error(field + "Health: " + std::to_string(info.Health) + "; a run needs at least one heart");
                for (auto [name, sound] : {std::pair{"SoundRun", &info.SoundRun},
                                           {"SoundDie", &info.SoundDie},
                                           {"SoundJump", &info.SoundJump},
                                           {"SoundTakeDame", &info.SoundTakeDame}})
                    soundUses_.push_back({*sound, field + name});
                // Measured while the character is still built; checkGround later judges walls by
                // the result.
                noteReach(*character, info.ForceJump);
            }
            scratch_.destroyImmediate(*character);
        }
    }

    // Every sound name the game or a content file asks for is a clip with a file.
    void checkSounds() {
        if (clipTable_.empty()) return;  // reported with the scene
        append(report_.errors, Manager::SoundCheck::check(library_.content(), clipTable_, soundUses_));
    }

    // Every stage of the catalogue has its track, and the track starts that
    // stage with a character the scene has; a track under levels/ that is no
    // stage's is only a warning (nothing replays it).
    void checkTracks() {
        std::set<std::string> stageTracks;
        for (const auto& [w, s] : stages_) {
            const std::string path = stageTrackPath(w, s);
            const std::string stage = std::to_string(w) + ":" + std::to_string(s);
            // Noted before the track is judged, so one that turns out faulty is not also listed
            // below as belonging to no stage.
            stageTracks.insert(path);
            if (!tracks_.count(path)) {
                error(path + ": missing; stage " + stage +
                      " of the catalogue needs an input track that finishes it (vestro-trackfinder --play " + stage +
                      ":0 finds one)");
                continue;
            }
            ++report_.filesChecked;
            std::string err;
            auto text = library_.content().readText(path, err);
            if (!text) {
                error(path + ": " + err);
                continue;
            }
            auto loaded = engine::InputTrack::parse(*text, path);
            append(report_.errors, loaded.errors);
            // Parse errors are already in the report, and without a track there is no play line to
            // compare.
            if (!loaded.track) continue;
            engine::PlayRequest play;
            // A track may lack the line, so that is tested before it is parsed. The tests that
            // follow read play and run only when parsing succeeded. Characters count from 0, so
            // with two in the scene number 2 is out of range; when the count is 0, meaning
            // unknown, the number is not judged.
            if (!loaded.track->play || !engine::AppOptions::parsePlay(*loaded.track->play, play)) {
                error(path + ": no 'play W:S:C' line; the track must start stage " + stage + " itself");
            } else if (play.world != w || play.stage != s) {
                error(path + ": plays stage " + std::to_string(play.world) + ":" + std::to_string(play.stage) +
                      ", not stage " + stage + " whose track it is");
            } else if (characters_ && (play.character < 0 || static_cast<std::size_t>(play.character) >= characters_)) {
                error(path + ": plays character " + std::to_string(play.character) + "; the scene has " +
                      std::to_string(characters_) + " (from 0)");
            }
        }
        // Tracks outside levels/ are left alone; the prefix test keeps them out of the warning.
        for (const auto& track : tracks_)
            if (track.rfind("levels/", 0) == 0 && !stageTracks.count(track))
                warning(track +
                        ": the track of no stage in the catalogue (a stage's track is levels/w<W>s<S>.track, "
                        "both from 0); nothing replays it");
    }

    // How high this runner's jumps reach and how tall it is, kept as the most of any runner.
    void noteReach(GameObject& character, int force) {
        // A runner without a Body has no mass to work with, so it adds nothing to the reach.
        auto* body = character.getComponent<engine::Body>();
        if (!body) return;
        // Gravity points down with a negative y, so the sign is turned to give jumpRise a positive
        // pull. The settings and the time step are the engine's defaults, as no running scene is
        // at hand.
        const float gravity = -engine::PhysicsSettings{}.gravity.y * body->gravityScale();
        const float step = engine::Time{}.fixedDeltaTime();
        // Rise and height are raised separately and may come from different runners: rises of 2.3
        // and 2.0 with heights of 1.0 and 1.5 leave 2.3 and 1.5.
        reach_.rise = std::max(reach_.rise, jumpRise(static_cast<float>(force), body->mass(), gravity, step));
        if (auto* c = character.getComponent<engine::Collider>())
            reach_.height = std::max(reach_.height, Main::RunnerBox::of(*c).height());
    }

    // The map's ground pieces, after walls no jump clears and slides that climb are reported.
    std::vector<engine::GroundShape> checkGround(const std::string& mapPath) {
        // Returns no pieces when the map or its layout fails. checkFalls takes an empty list as a
        // reason to skip the pits, so no pit errors follow from a map that did not load.
        std::string err;
        auto map = engine::TiledMap::load(library_.content(), mapPath, err);
        if (!map) return {};  // reported with the map's own file
        auto layout = engine::LevelLayout::build(*map, library_.content(), err);
        if (!layout) return {};
        // A rise of 0 means that no runner could be measured. Judging walls by it would report too
        // many, so that test is left out, while climbing slides are reported either way.
        if (reach_.rise > 0.0f)
            for (auto& w : unclearableFaces(layout->groundPieces(), reach_, mapPath)) warning(std::move(w));
        for (auto& e : risingSlides(layout->groundPieces(), mapPath)) error(std::move(e));
        return layout->groundPieces();
    }

    // Where the level's fall zones are, in the level's own units (the map's).
    static std::vector<Bounds> fallZones(const std::vector<GameObject*>& all, const GameObject& root) {
        std::vector<Bounds> zones;
        for (const GameObject* obj : all) {
            if (!obj->getComponent<TrapDieAll>()) continue;
            for (auto* box : obj->getComponents<engine::BoxCollider>()) {
                // Half the size around the offset gives the corners in the object's own space. A 4
                // by 2 box without offset, on an unturned, unscaled object at (10, -5), covers x 8
                // to 12 and y -6 to -4.
                const engine::Vec2 h = box->size() * 0.5f, o = box->offset();
                std::optional<Bounds> b;
                for (engine::Vec2 c : {o + engine::Vec2{-h.x, -h.y}, o + engine::Vec2{h.x, -h.y},
                                       o + engine::Vec2{h.x, h.y}, o + engine::Vec2{-h.x, h.y}}) {
                    // Goes through world space into the root's space, so turned, scaled or nested
                    // zones come out in the same units as the ground pieces. A tilted box is
                    // recorded as the upright rectangle around it.
                    const engine::Vec2 p = root.transform().inverseTransformPoint(obj->transform().transformPoint(c));
                    // The first corner starts the bounds; starting from zeros would stretch the
                    // zone to the level's origin.
                    if (!b) b = Bounds{p.x, p.x, p.y, p.y};
                    b->x0 = std::min(b->x0, p.x), b->x1 = std::max(b->x1, p.x);
                    b->y0 = std::min(b->y0, p.y), b->y1 = std::max(b->y1, p.y);
                }
                zones.push_back(*b);
            }
        }
        return zones;
    }

    static std::string fmt(float v) {
        // Four significant digits, not four decimals: 12.3456 prints as 12.35 and 1234.56 as 1235.
        std::ostringstream s;
        s.precision(4);
        s << v;
        return s.str();
    }

    // Pits the runner would fall down forever, and start or respawn points
    // under a fall zone (the runner would drop out of the level at once).
    void checkFalls(const std::string& level, const std::vector<engine::GroundShape>& pieces,
                    const std::vector<Bounds>& zones, const GameObject* start, const GameObject* goal,
                    const std::vector<std::pair<const GameObject*, std::string>>& points, const GameObject& root) {
        // Positions must be in the root's space, like the zones and the ground pieces, before they
        // can be compared.
        auto local = [&](const GameObject& o) {
            return root.transform().inverseTransformPoint(o.transform().position());
        };
        for (const auto& [point, where] : points) {
            const engine::Vec2 p = local(*point);
            for (const Bounds& z : zones)
                if (z.spans(p.x) && p.y <= z.y1) {
                    // A point level with the zone's top counts as inside: with the top at y -4, a
                    // point at -4 is reported and one at -3.9 is not.
                    error(where + " at (" + fmt(p.x) + ", " + fmt(p.y) + "), not above the fall zone there (x " +
                          fmt(z.x0) + " to " + fmt(z.x1) + ", top at y " + fmt(z.y1) +
                          "); the runner would fall out of the level as it appears");
                    // One zone is enough to condemn a point, so overlapping zones do not repeat
                    // the error.
                    break;
                }
        }
        // The points above need just the zones, so they are judged first. Pits also need a known
        // start and the map's ground, so levels without these stop here.
        if (!start || pieces.empty()) return;
        const float from = local(*start).x;
        // The search runs from the start to the goal, or to the right end of the ground when there
        // is no goal. A start at 2 and a last piece ending at 340 give 2 to 340.
        float to = from;
        if (goal)
            to = local(*goal).x;
        else
            for (const auto& g : pieces) to = std::max(to, boundsOf(g).x1);
        const auto pits = pitsWithoutFallZone(pieces, zones, from, to);
        if (pits.empty()) return;
        // With no zone at all, one line for the level names the first pit, instead of the same
        // error for each.
        if (zones.empty()) {
            error(level +
                  ": no fall zone (TrapDieAll, templates/level/fallzone.json) under its pits (the first from x " +
                  fmt(pits.front().first) + " to " + fmt(pits.front().second) +
                  "); a runner that falls in falls forever");
            return;
        }
        for (const auto& [x0, x1] : pits)
            error(level + ": the pit from x " + fmt(x0) + " to " + fmt(x1) +
                  " has no fall zone (TrapDieAll) under it; a runner that falls in falls forever");
    }

    // Builds one level, fills it from its map if it has one, then checks the whole tree. A level
    // that does not load returns without being counted; its own file has been reported.
    void checkLevel(const std::string& path) {
        GameObject* root = build(path);
        if (!root) return;
        ++report_.levelsChecked;
        std::map<const GameObject*, std::string> origin;
        std::string level = path;  // names the map too, where the fix is made
        std::vector<engine::GroundShape> pieces;
        if (auto* tiled = root->getComponent<Controller::TiledLevel>()) {
            // The template alone does not hold what the map places, so this must run before the
            // tree is collected further down.
            tiled->buildLevel(library_, report_.errors, report_.warnings);
            if (!tiled->mapError().empty()) {
                // The map's own problems say it all; the checks below would
                // only add that the empty level lacks what the map holds.
                scratch_.destroyImmediate(*root);
                return;
            }
            level += " (map " + tiled->map.path + ")";
            pieces = checkGround(tiled->map.path);
            for (const auto& p : tiled->placed()) {
                // Some entries carry no object; there is nothing to check or to trace back for
                // them.
                if (!p.object) continue;
                origin[p.object.get()] = p.where;
                AuthoredCheck::Problems found = authoredProblems(*p.object);
                // Lines the template already gave on its own are left out, so what remains comes
                // from the values this map sets. A template with no record gets an empty set here,
                // and its lines are reported in full.
                const auto& own = templateProblems_[p.templatePath];
                for (auto& e : found.errors)
                    if (!own.count(e)) error(p.where + ": " + e);
                for (auto& w : found.warnings)
                    if (!own.count(w)) warning(p.where + ": " + w);
            }
        }
        auto where = [&](const GameObject& obj) {
            // Climbs to the nearest ancestor placed by the map, so a child deep inside a placed
            // template is reported at its place in the map. Objects that come from the level's own
            // file fall through to file and path.
            for (const engine::Transform* t = &obj.transform(); t; t = t->parent())
                if (auto it = origin.find(&t->gameObject()); it != origin.end()) return it->second;
            return path + ": object '" + objectPath(obj) + "'";
        };

        if (auto* detail = root->getComponent<Controller::MapDetail>()) {
            auto bands = detail->bandProblems();
            for (auto& e : bands.errors) error(level + ": " + e);
            for (auto& w : bands.warnings) warning(level + ": " + w);
        } else {
            error(level + ": the level's root has no MapDetail (the star bands)");
        }

        std::vector<GameObject*> all;
        collect(*root, all);
        std::vector<const GameObject*> starts;
        // Sorted by number and open to repeats, which the duplicate count below relies on.
        std::multimap<int, const GameObject*> respawns;
        std::vector<std::pair<int, const GameObject*>> checkpoints;
        const GameObject* goal = nullptr;
        for (const GameObject* obj : all) {
            if (obj->compareTag("PointStart")) starts.push_back(obj);
            if (!goal && obj->getComponent<Controller::Portal>()) goal = obj;
            // One object can play two parts: the tag makes it a respawn point, a trigger collider
            // makes it a checkpoint. Both tests run, so it may land in both lists.
            auto* point = obj->getComponent<PointStartNext>();
            if (obj->compareTag("PointStartNext")) {
                if (point)
                    respawns.emplace(point->numberPoint, obj);
                else
                    error(where(*obj) +
                          ": tagged \"PointStartNext\" but has no PointStartNext (a fall would find no number)");
            }
            if (point) {
                bool trigger = false;
                // One trigger among several colliders is enough to make it a checkpoint.
                for (auto* c : obj->getComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
                if (trigger)
                    checkpoints.emplace_back(point->numberPoint, obj);
                else if (!obj->compareTag("PointStartNext"))
                    warning(where(*obj) +
                            ": a PointStartNext with no trigger collider and no tag \"PointStartNext\" does nothing");
            }
        }
        // None and several are separate cases: none gives one line for the level, several give a
        // line per object so that each can be found.
        if (starts.empty()) error(level + ": no object tagged \"PointStart\"; the level needs one start point");
        if (starts.size() > 1)
            for (const GameObject* s : starts)
                error(where(*s) + ": one of " + std::to_string(starts.size()) +
                      " objects tagged \"PointStart\"; the level needs exactly one");
        // The game sends a fall with no respawn point of the wanted number to
        // the start: the stage still plays, but the checkpoint does nothing.
        for (const auto& [n, cp] : checkpoints)
            if (!respawns.count(n + 1))
                warning(where(*cp) + ": checkpoint PointStartNext.numberPoint " + std::to_string(n) +
                        " has no respawn point numbered " + std::to_string(n + 1) +
                        " (an object tagged \"PointStartNext\" with that numberPoint); falls after it go back to "
                        "the start point");
        // Jumps from one number to the next instead of visiting each entry, so the numbers 1, 1, 2
        // give one warning for 1 and none for 2.
        for (auto it = respawns.begin(); it != respawns.end(); it = respawns.upper_bound(it->first))
            if (respawns.count(it->first) > 1)
                warning(level + ": " + std::to_string(respawns.count(it->first)) + " respawn points numbered " +
                        std::to_string(it->first) + "; falls use the last one");
        // Just a warning; checkFalls copes with a null goal by searching to the end of the ground.
        if (!goal) warning(level + ": no goal (Portal); the level cannot be finished");
        std::vector<std::pair<const GameObject*, std::string>> points;
        // Starts and respawn points share one list, each with its description ready, so checkFalls
        // need not know how places are named. Duplicate starts are included.
        for (const GameObject* s : starts) points.emplace_back(s, where(*s) + ": the start point");
        for (const auto& [n, r] : respawns) points.emplace_back(r, where(*r) + ": respawn point " + std::to_string(n));
        // With several starts it is unclear where a run begins, so null is passed and the pit
        // search is skipped, while the points are still checked.
        checkFalls(level, pieces, fallZones(all, *root), starts.size() == 1 ? starts.front() : nullptr, goal, points,
                   *root);
        scratch_.destroyImmediate(*root);
    }

    ContentReport& report_;
    engine::TemplateLibrary library_;
    fs::path root_;
    engine::Scene scratch_;  // builds templates; never runs a frame
    // Content paths from the catalogue and from the walk; being a set, it holds a level found both
    // ways once.
    std::set<std::string> levels_;
    std::vector<std::pair<int, int>> stages_;   // world, stage: each of the catalogue
    std::set<std::string> tracks_;              // every .track file, by content path
    std::size_t characters_ = 0;                // in the scene's CharacterController; 0 when unknown
    std::string clipTable_;                     // the scene's SoundManager.clipTable; empty when unknown
    std::vector<Manager::SoundUse> soundUses_;  // sound names the scene's records hold
    // Largest values over the scene's runners; a rise of 0 means none was measured.
    RunnerReach reach_;
    // Keeps errors and warnings together in one set per template, without the file's path in
    // front.
    std::map<std::string, std::set<std::string>> templateProblems_;  // by template path
};

// Keeps the first of equal lines and the order of the rest, so the report still follows the
// passes: a, b, a becomes a, b. The set stores its own copy, which is why the line can be moved
// out afterwards.
void dedupe(std::vector<std::string>& lines) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (auto& l : lines)
        if (seen.insert(l).second) out.push_back(std::move(l));
    lines = std::move(out);
}

}  // namespace

ContentReport ContentCheck::run() {
    ContentReport report;
    GameLayers::define();
    std::error_code ec;
    // A path that is no folder gives this one error, instead of a string of failures from each
    // pass. The error_code form returns false rather than throwing when the path cannot be
    // examined.
    if (!fs::is_directory(root_, ec)) {
        report.errors.push_back(root_.string() + ": not a content folder");
        return report;
    }
    Checker(root_, report).run();
    // A broken template is reported by its own file and by each file that uses it.
    dedupe(report.errors);
    // The two lists are cleaned separately, so a text found in both stays in both.
    dedupe(report.warnings);
    return report;
}

}  // namespace Vestro::Game
