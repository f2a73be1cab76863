#pragma once
// An opt-in record of how long each window frame kept the main thread busy,
// for benchmarks: set VESTRO_FRAME_TIMES to a file path and, when the
// renderer goes away, the file gets one line per frame,
//   <seconds since the first frame> <busy ms> <update> <record> <rasters>
//   <draw> <present> <caches> <rasters made> <cpu ms>
// Busy time runs from the end of one frame's pacing wait (frame cap, vsync or
// the wait after an unchanged frame) to the start of the next one's, so it is
// the frame's whole work: events, game update, drawing and presenting. The
// six spans after it (ms) split that time where the renderer sees it pass:
//   update   the wait's end to beginFrame(): events and game steps
//   record   beginFrame() to present(): walking the scene, recording draw calls
//   rasters  making the frame's new sprite sizes before drawing it
//   draw     carrying out the draw calls
//   present  SDL's present
//   caches   taking in finished rasters, dropping unused ones
// then the count of textures the sprite cache made that frame, and the main
// thread's CPU time over the busy time (less than it when the thread was kept
// waiting: by a lock, the display, or a machine busy with other work).
// Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameTimeLog {
public:
    enum class Span { Update, Record, Rasters, Draw, Present, Caches, Count };

    // From VESTRO_FRAME_TIMES; inactive when it is unset or empty.
    static FrameTimeLog fromEnvironment();
    FrameTimeLog() = default;  // inactive
    ~FrameTimeLog();
    FrameTimeLog(FrameTimeLog&&) = default;
    FrameTimeLog& operator=(FrameTimeLog&&) = default;

    bool active() const { return !path_.empty(); }
    // The time since the last span ended (or the frame's work started) was spent on `span`.
    void spanDone(Span span);
    // The frame's work is done; its pacing wait starts. `rastersMade` textures were made in it.
    void workDone(int rastersMade = 0);
    // The pacing wait is over; the next frame's work starts.
    void waitDone();

private:
    explicit FrameTimeLog(std::string path) : path_(std::move(path)) {}
    void write() const;

    static constexpr std::size_t kSpans = static_cast<std::size_t>(Span::Count);
    std::string path_;
    std::uint64_t first_ = 0;      // performance counter at the first frame's end
    std::uint64_t workStart_ = 0;  // 0 until the first wait is over
    std::uint64_t spanStart_ = 0;
    double cpuStart_ = 0;                        // ms
    std::array<std::uint64_t, kSpans> spans_{};  // this frame's, in counter ticks
    struct Frame {
        double at, busyMs;
        std::array<float, kSpans> spanMs;
        int rastersMade;
        double cpuMs;
    };
    std::vector<Frame> frames_;
};

}  // namespace engine
