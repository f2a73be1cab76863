#pragma once
// Every message the game shows in the alert dialog, word for word (the odd
// spacing and spelling are the game's own). Prices are put in as plain
// decimal numbers. Use these rather than retyping the texts.
#include <string>

struct AlertMessages {
    // Stage unlock on the world map.
    static std::string UnlockStageQuestion(int price);                   // OK and Cancel
    static constexpr const char* kNotEnoughGold = "Not enough gold !!";  // also the skill upgrade's
    static constexpr const char* kPleaseResetGame = "Please ! Reset Game. ";

    // Character selection.
    static std::string UnlockCharacterQuestion(int price);  // OK and Cancel
    static constexpr const char* kUnlockSuccess = "Unlock success!";
    static constexpr const char* kNotEnoughCoinCharacter = "Not enough coin?";
    static constexpr const char* kPleaseResetGameCharacter = "Please reset game!!";

    // Shop.
    static std::string BuyItemQuestion(int price);  // OK and Cancel
    static constexpr const char* kNotEnoughCoinShop = "Not enough Coin";

    // Daily spin.
    static constexpr const char* kRewardOneSpinPerDay = "Reward One Spin Turn Per Day.";
    static constexpr const char* kAddTestTenTimes = "Add test 10 times.";
    static constexpr const char* kNotEnoughSpinCount = "Not enough Spin Count";

    // Skill upgrades (kNotEnoughGold above is theirs too).
    static constexpr const char* kLevelUpSuccess = "Level up success !!";
    static constexpr const char* kPleaseReloadGame = "pls reload game !!";

    // A stage that cannot be played (its level or map does not load): what went wrong, for whoever made it.
    static std::string StageNotLoaded(const std::string& problem);
};
