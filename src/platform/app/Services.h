#pragma once
// The platform services a game component reaches through its scene:
//   auto& prefs = Services::of(scene()).prefs();
// The app installs one per scene; game tests install one over in-memory
// stand-ins (MemoryPrefsStore, RecordingAudioPlayer, SimulatedAds).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace engine {

class AdsSdk;
class AudioPlayer;
class Input;
class PrefsStore;
class Scene;
class TemplateLibrary;

class Services : public SceneSystem {
public:
    Services(PrefsStore& prefs, AudioPlayer& audio, AdsSdk& ads, Input& input, TemplateLibrary& templates)
        : prefs_(prefs), audio_(audio), ads_(ads), input_(input), templates_(templates) {}

    // The scene's services. The app and test fixtures always install them, so
    // a scene without them is a programming error (it aborts with a log line).
    static Services& of(const Scene& scene);

    PrefsStore& prefs() { return prefs_; }
    AudioPlayer& audio() { return audio_; }
    AdsSdk& ads() { return ads_; }
    Input& input() { return input_; }
    TemplateLibrary& templates() { return templates_; }

    // Opens an address (a store page, a web link) with the platform's own
    // handler; the text is never given to a shell. Every address asked for is
    // kept, for tests and the headless summary.
    void openUrl(std::string_view url);
    void setUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Ends the program after the current frame (a headless run whose stage is over).
    void requestQuit() {
        if (quit_) quit_();
    }
    void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

private:
    PrefsStore& prefs_;
    AudioPlayer& audio_;
    AdsSdk& ads_;
    Input& input_;
    TemplateLibrary& templates_;
    std::function<void(const std::string&)> opener_;
    std::vector<std::string> opened_;
    std::function<void()> quit_;
};

}  // namespace engine
