#pragma once
// The character's calls into the run it plays in, kept in one place. The run
// controller (the level's GameController) sits above the character, so it
// installs itself here as it is created; the last one installed answers until
// its object is gone. With none (a test scene, a character shown on a menu) a
// hit counts as outside a run and the reports go nowhere; nothing here ever
// fails. Main thread only.
namespace engine {
class Object;
}

namespace Vestro::Game::Main {

class CharacterRunLink {
public:
    // What a run answers; the run controller implements it.
    class Run {
    public:
        virtual bool runIsPlaying() const = 0;
        virtual void GetDamage(int heathLost) = 0;
        virtual void RestoreHp(int restoreHp) = 0;
        virtual void AddMoreHp(int restoreHp) = 0;
        virtual void EndGame(float timeDelay) = 0;

    protected:
        ~Run() = default;
    };
    // `run` answers until `owner` is destroyed or another run is installed.
    static void install(engine::Object& owner, Run& run);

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
