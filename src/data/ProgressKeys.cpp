/*
 * Forms the numbered keys and recognises keys that are already taken. Forming and recognising rest
 * on the same prefixes, and the table of fixed keys serves both the skill lookup and the clash
 * test.
 */
#include "data/ProgressKeys.h"

#include <array>

#include "data/PrefsKey.h"

namespace Vestro::Game::Data {

namespace {

std::string formed(std::string_view prefix, int a) { return std::string(prefix) + std::to_string(a); }

// World 2 and stage 5 give "StageUnlock25"; the digits simply run together.
std::string formed(std::string_view prefix, int a, int b) { return formed(prefix, a) + std::to_string(b); }

bool prefixThenDigits(std::string_view key, std::string_view prefix) {
    // At least one digit must follow: "Bonus3" matches, while "Bonus" alone and "Bonus-1" do not.
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    return key.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos;
}

// The six skill keys must stay first and in this order, because skillLevelKey() uses the position
// as an index. A key added to PrefsKey belongs here too, or the clash test misses it.
constexpr std::array kFixedKeys = {PrefsKey::LevelSkill1, PrefsKey::LevelSkill2,        PrefsKey::LevelSkill3,
                                   PrefsKey::LevelSkill4, PrefsKey::LevelSkill5,        PrefsKey::LevelSkill6,
                                   PrefsKey::Player_Coin, PrefsKey::First_Play_Map,     PrefsKey::First_Play_Char,
                                   PrefsKey::Count_Spin,  PrefsKey::Last_Play,          PrefsKey::MUSIC,
                                   PrefsKey::SOUND,       PrefsKey::Assist_Jump_Buffer, PrefsKey::Assist_Coyote_Time};

}  // namespace

std::string ProgressKeys::worldKey(int world) { return formed(WorldKey, world); }

std::string ProgressKeys::bonusKey(int world) { return formed(BonusKey, world); }

std::string ProgressKeys::stageUnlockKey(int world, int stage) { return formed(StageKeyUnlock, world, stage); }

std::string ProgressKeys::stageStarKey(int world, int stage) { return formed(StageKeyStar, world, stage); }

std::optional<std::string_view> ProgressKeys::skillLevelKey(int position) {
    if (position < 0 || position >= 6) return std::nullopt;
    return kFixedKeys[static_cast<std::size_t>(position)];
}

bool ProgressKeys::clashesWithProgressKey(std::string_view key) {
    for (auto fixed : kFixedKeys)
        if (key == fixed) return true;
    // WorldKey is not tested, as nothing is saved under it.
    return prefixThenDigits(key, BonusKey) || prefixThenDigits(key, StageKeyUnlock) ||
           prefixThenDigits(key, StageKeyStar);
}

}  // namespace Vestro::Game::Data
