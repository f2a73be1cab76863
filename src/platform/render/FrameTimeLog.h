#pragma once
// An opt-in record of how long each window frame kept the main thread busy,
// for benchmarks: set VESTRO_FRAME_TIMES to a file path and, when the
// renderer goes away, the file gets one line per frame,
//   <seconds since the first frame> <busy milliseconds>
// Busy time runs from the end of one frame's pacing wait (frame cap, vsync or
// the wait after an unchanged frame) to the start of the next one's, so it is
// the frame's whole work: events, game update, drawing and presenting.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameTimeLog {
public:
    // From VESTRO_FRAME_TIMES; inactive when it is unset or empty.
    static FrameTimeLog fromEnvironment();
    FrameTimeLog() = default;  // inactive
    ~FrameTimeLog();
    FrameTimeLog(FrameTimeLog&&) = default;
    FrameTimeLog& operator=(FrameTimeLog&&) = default;

    bool active() const { return !path_.empty(); }
    // The frame's work is done; its pacing wait starts.
    void workDone();
    // The pacing wait is over; the next frame's work starts.
    void waitDone();

private:
    explicit FrameTimeLog(std::string path) : path_(std::move(path)) {}
    void write() const;

    std::string path_;
    std::uint64_t first_ = 0;      // performance counter at the first frame's end
    std::uint64_t workStart_ = 0;  // 0 until the first wait is over
    struct Frame {
        double at, busyMs;
    };
    std::vector<Frame> frames_;
};

}  // namespace engine
