#pragma once
// What a content folder's sounds need, for vestro-check: every sound name the
// game asks for (the SoundName fields, and names that content files hold) is
// a clip of the clip table, and every clip has a file to play: its
// "<name>.wav" beside the table, or in the source folder the recipe
// ("<name>.sfx" or ".song") the sound builder makes that file from.
#include <string>
#include <vector>

namespace engine {
class ContentFolder;
}

namespace Vestro::Game::Manager {

struct SoundUse {
    std::string name;
    std::string
        where;  // the file and field that hold it: "scene/skills.json: SkillManager.skillInfos[0].nameActiveSound"
};

class SoundCheck {
public:
    // One line per problem, each naming the file and the field or entry.
    // `clipTable` is the content path the sound service loads; `uses` the
    // names content files hold (empty names play nothing and are skipped).
    static std::vector<std::string> check(const engine::ContentFolder& content, const std::string& clipTable,
                                          const std::vector<SoundUse>& uses);
};

}  // namespace Vestro::Game::Manager
