#pragma once
// Replays an InputTrack into an Input, frame by frame.
//
// Each frame, after Input::beginFrame(), the app calls feed(frame, input) with
// the 0-based index of the frame about to run. feed() first releases a tap or
// press of an earlier frame (at the position it went down), then feeds every
// event whose frame is at or before `frame` and not yet fed, in track order;
// frames skipped by the caller are thus fed late, never lost. Reference pixels
// map to window pixels through ReferenceScreen.
//
// "press <name>" asks the locator for the named UI object's centre in window
// pixels and taps there; a name it does not know (or no locator) is logged as
// an error naming the frame and the object, and nothing is pressed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/InputTrack.h"
#include "platform/input/ReferenceScreen.h"

namespace engine {

class InputTrackPlayer {
public:
    using Locator = std::function<std::optional<Vec2>(std::string_view name)>;
    using FocusLostHandler = std::function<void()>;

    explicit InputTrackPlayer(InputTrack track, Vec2 windowSize = ReferenceScreen::kSize, Locator locator = {});

    void setWindowSize(Vec2 windowSize) { screen_ = ReferenceScreen(windowSize); }
    void setLocator(Locator locator) { locator_ = std::move(locator); }
    void setFocusLostHandler(FocusLostHandler handler) { focusLost_ = std::move(handler); }

    void feed(std::int64_t frame, Input& input);

    // Every event fed and no tap left to release.
    bool finished() const { return next_ >= track_.events.size() && !pendingRelease_; }
    const InputTrack& track() const { return track_; }

private:
    void apply(const InputTrack::Event& event, std::int64_t frame, Input& input);
    void tapAt(Vec2 windowPosition, std::int64_t frame, Input& input);

    InputTrack track_;
    ReferenceScreen screen_;
    Locator locator_;
    FocusLostHandler focusLost_;
    std::size_t next_ = 0;
    std::optional<Vec2> pendingRelease_;
    std::int64_t pendingFrame_ = 0;
};

}  // namespace engine
