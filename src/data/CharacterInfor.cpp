/*
 * Keeps a character's unlocked flag in the preference store, with Name as the key, and lists the
 * fields that content may author. The record itself does not change when a character is unlocked,
 * so every copy with that Name reads the same state.
 */
#include "data/CharacterInfor.h"

#include "platform/prefs/PrefsStore.h"

namespace Vestro::Game::Data {

bool CharacterInfor::GetUnlock(const engine::PrefsStore& prefs) const { return prefs.getInt(Name, 0) == 1; }

void CharacterInfor::SetUnlock(engine::PrefsStore& prefs, bool isUnlock) const {
    prefs.setInt(Name, isUnlock ? 1 : 0);
    prefs.flush();
}

void CharacterInfor::describeRecord(engine::RecordBuilder<CharacterInfor>& r) {
    // IsUnlock is left out on purpose of this list: the store, not the content, holds that state.
    r.field("IdSkill", &CharacterInfor::IdSkill)
        .field("SpriteAvatar", &CharacterInfor::SpriteAvatar)
        .field("Descriptions", &CharacterInfor::Descriptions)
        .field("Name", &CharacterInfor::Name)
        .field("MoveSpeed", &CharacterInfor::MoveSpeed)
        .field("ForceJump", &CharacterInfor::ForceJump)
        .field("Health", &CharacterInfor::Health)
        .field("moneyToUnlock", &CharacterInfor::moneyToUnlock)
        .field("SoundRun", &CharacterInfor::SoundRun)
        .field("SoundDie", &CharacterInfor::SoundDie)
        .field("SoundJump", &CharacterInfor::SoundJump)
        .field("SoundTakeDame", &CharacterInfor::SoundTakeDame);
}

}  // namespace Vestro::Game::Data
