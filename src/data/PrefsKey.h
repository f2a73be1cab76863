#pragma once
// The fixed keys of the preference store. These strings are the save format:
// never change one, or every saved game loses that value.
#include <string_view>

struct PrefsKey {
    static constexpr std::string_view LevelSkill1 = "lvSkill1";  // saved level of skill list position 0
    static constexpr std::string_view LevelSkill2 = "lvSkill2";
    static constexpr std::string_view LevelSkill3 = "lvSkill3";
    static constexpr std::string_view LevelSkill4 = "lvSkill4";
    static constexpr std::string_view LevelSkill5 = "lvSkill5";
    static constexpr std::string_view LevelSkill6 = "lvSkill6";  // position 5
    static constexpr std::string_view Player_Coin = "Coin";
    static constexpr std::string_view First_Play_Map = "FirstPlayMap";
    static constexpr std::string_view First_Play_Char = "FirstPlayCharacter";
    static constexpr std::string_view Count_Spin = "countspin";
    static constexpr std::string_view Last_Play = "lastplay";
    static constexpr std::string_view MUSIC = "music";
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view Assist_Jump_Buffer = "assistJumpBuffer";  // 1: on; absent or 0: off
    static constexpr std::string_view Assist_Coyote_Time = "assistCoyoteTime";
};
