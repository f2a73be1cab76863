#pragma once
// The program: window or headless runner, the frame loop, and the platform
// services the game reaches through its scene.
//
// The simulation always runs in steps of 1/fps (60 unless --fps or the input
// track says otherwise). A step: the input fed so far is taken (SDL events,
// game controllers included in a window, or the input track), the ads
// overlay takes the presses it owns (and blocks keyboard navigation while a
// full-screen ad shows), the ads SDK and the audio player advance, then the
// scene runs its frame (see Scene.h) without drawing.
//
// A headless run takes one step per tick and never reads the wall clock: the
// date is --date (default 2026-01-01) moved on by the run's own clock, the
// ads follow the frame clock, audio goes to no device; it draws only the
// frames it saves as screenshots.
//
// A window's tick is one shown frame: it polls the events (they wait in Input
// for the next step, however many drawn frames that takes), runs the steps
// the real time since the last tick owes (FixedStepClock: none, one or a few,
// capped), then draws the latest state once. A window thus simulates exactly
// what a headless replay of its recorded track does; what it shows moves in
// whole steps (no interpolation), which at display rates near the step's is
// not seen. While recording or replaying a track, a window's date is the day
// the run began moved on by the run's own clock, as headless.
//
// The --json summary also carries "firstFrameMs": wall-clock milliseconds
// from the App's construction to its first presented frame (null when
// nothing was drawn, as in a headless run without --screenshot). It is a
// measurement for start-up benchmarks, not part of the run's state; so is
// "loopMs", the wall-clock milliseconds spent in the frame loop, and of
// "framesDrawn", how many frames were drawn (a headless run draws only those
// it saves as screenshots), and a window's "droppedMs", the real time its
// step clock let go of in stalls.
//
// The summary has "runHash", the scene sampled through the whole run (see
// SceneHash.h), and "trackRunHash", the value the input track says it must
// give (null without one); replay tests compare the two.
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/AppOptions.h"
#include "platform/app/SceneHash.h"
#include "platform/core/Math.h"
#include "platform/input/InputTrack.h"

union SDL_Event;

namespace engine {

class AdsSdk;
class AudioPlayer;
class FixedStepClock;
class Input;
class InputTrackPlayer;
class InputRecorder;
class MixerAudioPlayer;
class PrefsStore;
class Renderer;
class RenderSystem;
class Scene;
class SdlInputSource;
class Services;
class SimulatedAds;
class TemplateLibrary;

struct GameHooks {
    // Builds the game into the scene once the platform is up. Returns false
    // (after logging why) when the game cannot start, e.g. broken content.
    std::function<bool(Scene&, const AppOptions&)> start;
    // Adds the game's fields to the --json summary.
    std::function<void(Scene&, nlohmann::json&)> summary;
    // Optional. The window lost the focus (or was minimised), or the app is
    // going to the background: the game pauses itself if it wants to. Called
    // from the event loop, between frames, before the preference store is
    // flushed; it may come several times in a row for one loss.
    std::function<void(Scene&)> focusLost;
};

class App {
public:
    explicit App(AppOptions options);
    ~App();

    // Runs until the window closes, the headless length is reached or the game
    // asks to quit. Returns the process exit code. A window needs a display.
    int run(const GameHooks& game);

    // run() in pieces, for a host that owns the frame loop (a browser's frame
    // callback, tests): start() once (false: the app cannot run, the reason is
    // logged), then tick() with the real seconds since the last tick until
    // done(), then finish() (saves the recorded track and screenshots, prints
    // the summary; returns the exit code). `game` must outlive finish(). A
    // window opens on whatever video driver SDL has, display or not.
    bool start(const GameHooks& game);
    void tick(double realSeconds);
    bool done() const;
    int finish();
    // The --json summary as it stands (game fields while started).
    nlohmann::json summary() const;
    // What a window losing the focus does: the game may pause, the store is
    // flushed. For a host that learns of it outside the frame loop.
    void enterBackground() { focusLost(); }
    // Called after every flush of the preference store that made changes
    // durable. Set before start().
    void setAfterPrefsFlush(std::function<void()> f) { afterPrefsFlush_ = std::move(f); }
    // The audio device opens at openAudio() instead of at start(): a browser
    // lets a page start sound only from a player's gesture. Set before start().
    void setAudioOnRequest(bool on) { audioOnRequest_ = on; }
    // Opens the device held back by setAudioOnRequest(true), once: the music
    // and loops due now start on it.
    void openAudio();

    Scene& scene() { return *scene_; }
    const AppOptions& options() const { return options_; }
    void requestQuit() { quit_ = true; }

    // Whether an SDL event may have cost the window its picture (exposed,
    // resized, restored, shown, a lost render target), so that the next frame
    // must draw even when it is unchanged.
    static bool eventMayLosePicture(const SDL_Event& e);

private:
    bool start(const GameHooks& game, bool requireDisplay);
    bool init(bool requireDisplay);
    bool loadInputTrack();
    void initInputTrack();
    static bool hasDisplay();
    // Whether the frame about to run for `seconds` ends on a screenshot.
    bool screenshotDue(float seconds) const;
    void listPressable() const;
    void simulate();
    void draw();
    void pollEvents();
    void focusLost();
    void tellFocusLost();
    void noteFirstFrame();
    void takeScreenshots();
    void drawAds(Renderer& r);
    std::string defaultDataDir() const;

    AppOptions options_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<AudioPlayer> audio_;
    MixerAudioPlayer* mixer_ = nullptr;  // audio_, when it is SDL_mixer's
    bool audioOnRequest_ = false;
    std::unique_ptr<SimulatedAds> ads_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SdlInputSource> sdlInput_;
    std::unique_ptr<InputTrackPlayer> track_;
    std::unique_ptr<InputRecorder> recorder_;
    std::optional<InputTrack> loadedTrack_;      // read, not yet handed to track_
    std::unique_ptr<FixedStepClock> stepClock_;  // window only
    std::unique_ptr<Scene> scene_;
    Services* services_ = nullptr;
    RenderSystem* renderSystem_ = nullptr;
    TemplateLibrary* templates_ = nullptr;
    const GameHooks* game_ = nullptr;  // during run() only
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    std::optional<double> firstFrameMs_;  // from construction to the first presented frame
    double loopMs_ = 0;                   // wall time of the frame loop
    std::chrono::steady_clock::time_point loopStart_;
    std::function<void()> afterPrefsFlush_;
    long long frameIndex_ = 0;
    std::optional<long long> frameLimit_;
    float stepSeconds_ = 1.0f / 60.0f;
    unsigned long long seed_ = 1;
    std::optional<LocalDate> startDate_;  // none: the system calendar
    std::string adsFill_;
    RunHash runHash_;
    std::optional<std::uint64_t> expectedRunHash_;  // from the input track
    std::size_t nextShot_ = 0;
    bool quit_ = false;
    bool sdlStarted_ = false;
};

}  // namespace engine
