#pragma once
// The formed keys of the preference store: a prefix followed directly by the
// world index and, for stage keys, the stage index, in decimal with no
// leading zeros and no separator. Indices are 0-based and non-negative; a
// negative one keeps its sign, so it never aliases a real key.
//
// With no separator, world 1 stage 12 and world 11 stage 2 both form
// "StageUnlock112" and share a value: keys stay apart while the content has
// at most 10 worlds or at most 10 stages in every world. CatalogueLoader
// refuses a catalogue where two stages would share keys.
#include <optional>
#include <string>
#include <string_view>

namespace Vestro::Game::Data {

class ProgressKeys {
public:
    // The prefixes, spelled as the world map names them.
    static constexpr std::string_view WorldKey = "World";  // named on worlds; nothing is saved under it
    static constexpr std::string_view BonusKey = "Bonus";
    static constexpr std::string_view StageKeyUnlock = "StageUnlock";
    static constexpr std::string_view StageKeyStar = "StageStar";

    static std::string worldKey(int world);                   // "World" + w
    static std::string bonusKey(int world);                   // "Bonus" + w
    static std::string stageUnlockKey(int world, int stage);  // "StageUnlock" + w + s
    static std::string stageStarKey(int world, int stage);    // "StageStar" + w + s

    // The saved level key of skill list position 0..5 ("lvSkill1".."lvSkill6");
    // none for any other position.
    static std::optional<std::string_view> skillLevelKey(int position);

    // True when `key` is a fixed key of PrefsKey or has the form of a saved
    // formed key (a Bonus, StageUnlock or StageStar prefix followed by digits
    // only), so a character Name equal to it would share that value.
    static bool clashesWithProgressKey(std::string_view key);
};

}  // namespace Vestro::Game::Data
