#pragma once
// The character's calls into the level run controller (GameController), kept
// in one place. With no live controller (a test scene, a character shown on
// a menu) a hit counts as outside a run and the reports go nowhere; nothing
// here ever fails.
namespace Vestro::Game::Main {

class CharacterRunLink {
public:
    // A run is in progress: hits count only then.
    static bool isPlaying();
    // The hearts the HUD hides.
    static void GetDamage(int heathLost);
    // Healing that stays below the maximum: the HUD shows lost hearts again.
    static void RestoreHp(int restoreHp);
    // Healing that reaches or passes the maximum: the HUD adds a heart.
    static void AddMoreHp(int restoreHp);
    // Death: the run stops and the lost screen follows after `timeDelay` s.
    static void EndGame(float timeDelay);
};

}  // namespace Vestro::Game::Main
