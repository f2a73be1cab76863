/*
 * Builds the alert texts that need a value put in, a price in decimal digits or a problem
 * description on its own line, by joining strings.
 */
#include "data/AlertMessages.h"

std::string AlertMessages::UnlockStageQuestion(int price) {
    return "Do you use " + std::to_string(price) + " Gold  to Unlock this scene ? ";
}

std::string AlertMessages::UnlockCharacterQuestion(int price) {
    return "Character is Locking. Do u want unlock? " + std::to_string(price) + " coin";
}

std::string AlertMessages::StageNotLoaded(const std::string& problem) {
    return "This stage could not be loaded.\n" + problem;
}

std::string AlertMessages::BuyItemQuestion(int price) {
    return "Price:" + std::to_string(price) + " Coin. Are you sure?";
}
