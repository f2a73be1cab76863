#pragma once
// One playable character, held as the `info` field of its template.
//
// Name doubles as the saved key of the character's unlocked flag, so two
// records with one name share a flag, and a name equal to another saved key
// shares that key's value; ProgressKeys::clashesWithProgressKey() tells the
// latter.
#include <string>

#include "platform/assets/AssetRefs.h"
#include "platform/assets/Fields.h"

namespace engine {
class PrefsStore;
}

namespace Vestro::Game::Data {

struct CharacterInfor {
    int IdSkill = 0;  // the SkillInfo with equal IdSkill (first match)
    engine::AssetPath SpriteAvatar;
    std::string Descriptions;
    std::string Name;  // display name and saved key of the unlocked flag
    int MoveSpeed = 0;
    int ForceJump = 0;
    int Health = 0;  // starting and maximum health, hearts of the HUD

private:
    [[maybe_unused]] bool IsUnlock = false;  // carried only: the unlocked state lives in the store

public:
    int moneyToUnlock = 999;  // coin price; 0 marks a free character
    // Carried only: the character's sounds are the fixed sound names.
    std::string SoundRun;
    std::string SoundDie;
    std::string SoundJump;
    std::string SoundTakeDame;

    // True when the store holds exactly 1 under Name (absent reads as 0).
    bool GetUnlock(const engine::PrefsStore& prefs) const;
    // Stores 1 or 0 under Name, then flushes the store.
    void SetUnlock(engine::PrefsStore& prefs, bool isUnlock) const;

    static void describeRecord(engine::RecordBuilder<CharacterInfor>& r);
};

}  // namespace Vestro::Game::Data
