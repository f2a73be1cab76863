/*
 * Ties the sound constants used in code to the strings of the clip table, with a second list that
 * lets a checker walk them. The compiler cannot tell whether a string has a clip: a wrong one
 * still builds, and shows up as a SoundCheck problem or as an error that SoundManager logs when
 * the sound is asked for. The constants and the list are kept in step by hand, so a new sound
 * needs a constant, a row in kSoundNameFields and an entry in the clip table.
 */
#pragma once
// Every sound of the game, by name. Components ask for a sound with one of
// these fields (SoundManager::instance->PlaySound(SoundName::SOUND_CLICK));
// each string is a clip name of the clip table (content/sounds/clips.json),
// matched exactly, case included. Misspellings are the game's own names.
#include <string_view>

// The views point at string literals, which live as long as the program, so they can be passed
// around and kept freely.
struct SoundName {
    static constexpr std::string_view SOUND_CLICK = "click";
    static constexpr std::string_view SOUND_SPIN_PLAY = "Spin";
    static constexpr std::string_view SOUND_SPIN_END = "Reward";
    // The alert dialog's buttons sound like every other button.
    static constexpr std::string_view SOUND_ALERT_OK = "click";
    // Three fields share "click", so one table entry serves them all. Giving the dialog its own
    // sound means changing these strings, not the entry, which would alter every button.
    static constexpr std::string_view SOUND_ALERT_CANCEL = "click";
    static constexpr std::string_view SOUND_LOSE = "Game_lose";
    static constexpr std::string_view SOUND_WIN = "Game_finish";
    // Three separate clips. PlaySound starts a one-shot per call, so a later star's sound does not
    // cut off an earlier one.
    static constexpr std::string_view SOUND_1Star = "starbar_1";
    static constexpr std::string_view SOUND_2Star = "starbar_2";
    static constexpr std::string_view SOUND_3Star = "starbar_3";
    static constexpr std::string_view SOUND_TRAP_DESTROY = "Trap_destroy";
    static constexpr std::string_view SOUND_COLLECT_COIN = "Item_Gold";
    static constexpr std::string_view SOUND_COLLECT_ITEM = "Item_connect";
    static constexpr std::string_view SOUND_COLLECT_ITEM_SKILL = "Item_Skill";
    static constexpr std::string_view SOUND_COLLECT_ITEM_THROW = "Item_Throw";
    static constexpr std::string_view SOUND_COLLECT_ITEM_RESTORE = "Item_Restore_HP";
    // Correcting the spelling here alone would silence the sound, since the lookup compares whole
    // strings; the table entry and the clip's file would have to change with it.
    static constexpr std::string_view SOUND_BUY_SUCCESS = "buy_sucess";
    static constexpr std::string_view SOUND_BUY_FAIL = "buy_no_sucess";
    // The string picks the clip, and it need not resemble the field: look for "help" in the table,
    // not for a name about traps.
    static constexpr std::string_view SOUND_TRIGGER_TRAP_SLOW = "help";
    static constexpr std::string_view SOUND_TRIGGER_WHIRL_WIND = "Spring1_whee";
    static constexpr std::string_view SOUND_TRIGGER_WHIRL_WIND2 = "Spring2_whooo";
    // Has no suffix, unlike the two before it, so these names cannot be built from a number.
    static constexpr std::string_view SOUND_TRIGGER_WHIRL_WIND3 = "Spring3";
    static constexpr std::string_view SOUND_PLAYER_LOSE_HEALTH = "Dead";
    static constexpr std::string_view SOUND_PLAYER_UP_HEALTH = "Wow";
    static constexpr std::string_view SOUND_PLAYER_ACTIVE_SUPER = "Active_super";
    static constexpr std::string_view SOUND_PLAYER_SLIDE = "ooh";
    static constexpr std::string_view SOUND_PLAYER_JUMP = "Jump";
    static constexpr std::string_view SOUND_PLAYER_SHOOT = "Laught";
    // The footstep loop; use SoundManager::PlayRunSound / StopRunSound, not PlaySound.
    static constexpr std::string_view SOUND_PLAYER_RUN = "feet";
    static constexpr std::string_view SOUND_ENEMY_DIE = "Enemy_hit";
    static constexpr std::string_view SOUND_ENEMY_SHOOT = "Enemy_shoot";
    // Music tracks; ask for them with SoundManager::PlayMusic.
    static constexpr std::string_view SOUND_MUSIC_BG_1 = "BG_Menu";
    // PlayMusic tells tracks apart by their position in the table. Asking for "BG1" while it plays
    // leaves it running, and asking for "BG2" replaces it; two fields given the same string would
    // count as one track.
    static constexpr std::string_view SOUND_MUSIC_BG_WORLD_1 = "BG1";
    static constexpr std::string_view SOUND_MUSIC_BG_WORLD_2 = "BG2";
    static constexpr std::string_view SOUND_MUSIC_BG_WORLD_3 = "BG3";
    static constexpr std::string_view SOUND_MUSIC_BG_WORLD_4 = "BG4";
    static constexpr std::string_view SOUND_MUSIC_BG_WORLD_5 = "BG5";
    static constexpr std::string_view SOUND_MUSIC_BG_WORLD_6 = "BG6";
};

// Every field above with the name it holds, for the content checker: each
// must be a clip of the clip table.
struct SoundNameField {
    // The constant's identifier as text, which SoundCheck prints after "SoundName::" in its
    // report.
    std::string_view field;
    std::string_view name;
};
// A constant left out of this list still compiles and plays, but SoundCheck never looks at it.
// Each row takes its name from the constant, so a changed clip string reaches the checker without
// an edit here.
inline constexpr SoundNameField kSoundNameFields[] = {
    {"SOUND_CLICK", SoundName::SOUND_CLICK},
    {"SOUND_SPIN_PLAY", SoundName::SOUND_SPIN_PLAY},
    {"SOUND_SPIN_END", SoundName::SOUND_SPIN_END},
    {"SOUND_ALERT_OK", SoundName::SOUND_ALERT_OK},
    {"SOUND_ALERT_CANCEL", SoundName::SOUND_ALERT_CANCEL},
    {"SOUND_LOSE", SoundName::SOUND_LOSE},
    {"SOUND_WIN", SoundName::SOUND_WIN},
    {"SOUND_1Star", SoundName::SOUND_1Star},
    {"SOUND_2Star", SoundName::SOUND_2Star},
    {"SOUND_3Star", SoundName::SOUND_3Star},
    {"SOUND_TRAP_DESTROY", SoundName::SOUND_TRAP_DESTROY},
    {"SOUND_COLLECT_COIN", SoundName::SOUND_COLLECT_COIN},
    {"SOUND_COLLECT_ITEM", SoundName::SOUND_COLLECT_ITEM},
    {"SOUND_COLLECT_ITEM_SKILL", SoundName::SOUND_COLLECT_ITEM_SKILL},
    {"SOUND_COLLECT_ITEM_THROW", SoundName::SOUND_COLLECT_ITEM_THROW},
    {"SOUND_COLLECT_ITEM_RESTORE", SoundName::SOUND_COLLECT_ITEM_RESTORE},
    {"SOUND_BUY_SUCCESS", SoundName::SOUND_BUY_SUCCESS},
    {"SOUND_BUY_FAIL", SoundName::SOUND_BUY_FAIL},
    {"SOUND_TRIGGER_TRAP_SLOW", SoundName::SOUND_TRIGGER_TRAP_SLOW},
    {"SOUND_TRIGGER_WHIRL_WIND", SoundName::SOUND_TRIGGER_WHIRL_WIND},
    {"SOUND_TRIGGER_WHIRL_WIND2", SoundName::SOUND_TRIGGER_WHIRL_WIND2},
    {"SOUND_TRIGGER_WHIRL_WIND3", SoundName::SOUND_TRIGGER_WHIRL_WIND3},
    {"SOUND_PLAYER_LOSE_HEALTH", SoundName::SOUND_PLAYER_LOSE_HEALTH},
    {"SOUND_PLAYER_UP_HEALTH", SoundName::SOUND_PLAYER_UP_HEALTH},
    {"SOUND_PLAYER_ACTIVE_SUPER", SoundName::SOUND_PLAYER_ACTIVE_SUPER},
    {"SOUND_PLAYER_SLIDE", SoundName::SOUND_PLAYER_SLIDE},
    {"SOUND_PLAYER_JUMP", SoundName::SOUND_PLAYER_JUMP},
    {"SOUND_PLAYER_SHOOT", SoundName::SOUND_PLAYER_SHOOT},
    {"SOUND_PLAYER_RUN", SoundName::SOUND_PLAYER_RUN},
    {"SOUND_ENEMY_DIE", SoundName::SOUND_ENEMY_DIE},
    {"SOUND_ENEMY_SHOOT", SoundName::SOUND_ENEMY_SHOOT},
    {"SOUND_MUSIC_BG_1", SoundName::SOUND_MUSIC_BG_1},
    {"SOUND_MUSIC_BG_WORLD_1", SoundName::SOUND_MUSIC_BG_WORLD_1},
    {"SOUND_MUSIC_BG_WORLD_2", SoundName::SOUND_MUSIC_BG_WORLD_2},
    {"SOUND_MUSIC_BG_WORLD_3", SoundName::SOUND_MUSIC_BG_WORLD_3},
    {"SOUND_MUSIC_BG_WORLD_4", SoundName::SOUND_MUSIC_BG_WORLD_4},
    {"SOUND_MUSIC_BG_WORLD_5", SoundName::SOUND_MUSIC_BG_WORLD_5},
    {"SOUND_MUSIC_BG_WORLD_6", SoundName::SOUND_MUSIC_BG_WORLD_6},
};
