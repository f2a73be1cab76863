#pragma once
// Sprites by content path, loaded on first use. Three ways to ask for an SVG:
//   - exact(): a raster of exactly the pixels it is drawn over, so that
//     drawing copies it without scaling (the software renderer's scaled
//     copies cost several times a plain one). Cached per (path, size).
//   - turned(): an exact raster already turned, for a sprite drawn at a turn
//     that holds (a slope's tiles), cached per (path, size, turn).
//   - get(): for callers that scale the texture themselves (particles, 9-slice
//     borders, the focus ring): rasterised at the drawn size rounded up to a
//     size bucket (quarter-octave steps; never down: an enlarged raster shows
//     the joins between tiled images), cached per (path, bucket).
// A PNG is loaded once at its own size and serves exact() and get(). An SVG's natural size
// is read from its root element when it declares one (see SvgSize.h), else
// from a rasterisation at its own size. A missing, outside-the-content-folder
// or undecodable file logs one error naming the path and is drawn as a magenta
// placeholder from then on (an SVG whose size was read from the file is found
// undecodable at its first draw, so loadable() may turn false then).
// Rasterisations unused for kEvictAfterFrames frames are dropped at the end
// of a frame. Owned by the Renderer; main thread only.
//
// In the background mode (a window) an exact size not cached yet is made on a
// worker thread while the nearest raster of the same file stands in, drawn
// scaled, for the frame or two it takes; only a file with no raster at all is
// waited for. Otherwise (headless, tests) every raster is made when asked for.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets/ContentFolder.h"
#include "platform/core/Math.h"
#include "platform/render/RasterWorkers.h"
#include "platform/render/Texture.h"
#include "platform/render/TurnedRaster.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 600;
    static constexpr int kMaxTextureSize = 4096;
    // A raster of at least this many pixels is first made at the drawn size
    // rather than its bucket's (a larger draw in that bucket then makes the
    // full bucket once): full-screen backgrounds are drawn at one size, and
    // their bucket can hold 41 % more pixels than the screen shows.
    static constexpr float kCutToDrawnPixels = 1024.0f * 1024.0f;
    // Exact sizes kept per file: a sprite whose size keeps changing (a zoom,
    // a scale tween) drops its least recently used one beyond these. Sizes
    // drawn in the last kInUseFrames frames are never dropped for it: a stage
    // shows one fill tile at more sizes than this, and dropping one of those
    // only had it made again a frame later, every frame.
    static constexpr std::size_t kMaxExactSizes = 8;
    static constexpr std::uint64_t kInUseFrames = 2;
    // Turned rasters kept per file (see turned()), least recently used
    // dropped beyond them: a stage's slopes show a ground tile at a few
    // turns and sizes, far fewer than this.
    static constexpr std::size_t kMaxTurnedRasters = 16;

    TextureCache(SDL_Renderer* renderer, const ContentFolder* content);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw `contentPath` at about pixelW x pixelH pixels. Never
    // fails: the placeholder stands in for a file that cannot be loaded.
    const Texture& get(std::string_view contentPath, float pixelW, float pixelH);
    // The texture to copy over exactly w x h pixels (see exactPixels()). A PNG
    // comes at its own size, and in the background mode a stand-in may come
    // at another: draw it over the w x h pixels.
    const Texture& exact(std::string_view contentPath, int w, int h);
    // The whole pixels a rectangle of `w` x `h` output pixels is drawn over:
    // each side rounded up (so neighbours that meet still meet), at least 1,
    // at most kMaxTextureSize.
    static int exactPixels(float size);
    // The w x h exact raster already turned (TurnedRaster.h), to be copied
    // unturned over `box`, which is relative to the rectangle's top-left
    // pixel; null while there is none, and the caller turns the exact raster
    // as it copies it. Only where SDL's software renderer draws (a GPU turns
    // copies for nothing). In the background mode a turn gets its raster
    // once it is drawn in two frames running (made on a worker thread), so a
    // sprite that turns every frame never fills the cache; otherwise, and
    // for turns made ahead (prefetch), at once.
    const Texture* turned(std::string_view contentPath, int w, int h, const Turn& turn, TurnedBox& box);
    // On by default; off, every turned sprite is a turned copy (to compare the two).
    void setTurnedRasters(bool on) { turnedOn_ = on; }

    void setBackground(bool on) { background_ = on; }
    // Drawn by SDL's software renderer into a frame of this SDL pixel format
    // (0: another renderer). An opaque exact raster is then kept in the
    // frame's format when that is 32-bit RGB without alpha, since SDL copies
    // only equal formats by memcpy, and the others carry their opacity runs.
    void setSoftwareFrameFormat(std::uint32_t format) { softwareFormat_ = format; }
    bool background() const { return background_; }
    // Makes what get() would for each request and has not cached yet, the SVG
    // rasterisations on worker threads at once, so that those get() calls are
    // lookups. Textures are still made on the calling thread. A file that
    // fails is left for get() to try again and report.
    // In the background mode nothing is waited for: the rasters come in over
    // the next frames (or when first drawn, whichever is sooner).
    struct Request {
        std::string contentPath;
        float pixelW = 0, pixelH = 0;
        bool exact = false;  // as exact() would make it, else as get()
        // An exact one drawn turned: its turned raster too, at once when
        // `steady` (a stage being made ready), else as turned() would.
        bool turned = false;
        bool steady = false;
        Turn turn{};
    };
    void prefetch(std::span<const Request> requests);
    // Background mode: rasters still being made.
    std::size_t pending() const { return pendingCount_; }
    // Waits for every raster still being made and takes it in (tests, benchmarks).
    void finishPending();
    // Natural size of the image in pixels (placeholder: 64 x 64).
    Vec2 naturalSize(std::string_view contentPath);
    bool loadable(std::string_view contentPath);  // false when it draws as the placeholder
    const Texture& placeholder() const { return placeholder_; }

    // The bucket a requested scale (drawn pixels / natural pixels) falls in:
    // the smallest 2^(k/4) at least as large. Exposed for tests.
    static float bucketScale(float scale);

    // Frame bookkeeping, called by Renderer::present().
    void endFrame(std::uint64_t frame);
    std::size_t textureCount() const;                       // live rasterisations, placeholder excluded
    int rasterisations() const { return rasterisations_; }  // made since creation
    void clear();

private:
    struct Raster {
        Texture texture;
        std::uint64_t lastUsed = 0;
        float scale = 1.0f;  // of the natural size; below the bucket's when cut to the drawn size
        TurnedBox box{};     // turned rasters: where it is copied
    };
    using Size = std::pair<int, int>;
    struct Entry {
        bool failed = false;
        bool vector = false;  // SVG: rasterised per bucket
        float naturalW = 0, naturalH = 0;
        std::string file;               // absolute path
        std::map<int, Raster> rasters;  // by bucket index (0 for PNG)
        std::map<Size, Raster> exact;   // SVG only
        std::map<Size, std::future<MadeRaster>> making;
        std::map<TurnKey, Raster> turned;  // SVG only
        std::map<TurnKey, std::future<MadeRaster>> turning;
        struct Sighting {
            std::uint64_t lastFrame = 0;
            bool twice = false;  // drawn in the frame before lastFrame too
        };
        std::map<TurnKey, Sighting> sighted;  // turns drawn lately, not made yet
        bool turnFailed = false;              // turned copies from then on
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Plan {
        int bucket = 0;
        float wanted = 1.0f;       // the scale asked for
        float bucketScale = 1.0f;  // the bucket's full scale
    };
    Plan plan(const Entry& e, float pixelW, float pixelH) const;
    bool cutToDrawn(const Entry& e, const Plan& p) const;
    static SDL_Surface* load(const Entry& e, int w, int h);
    static SDL_Surface* exactSurface(const std::string& file, int w, int h);
    static MadeRaster loadExact(const std::string& file, int w, int h);
    static MadeRaster loadTurned(const std::string& file, TurnKey key);
    bool makeRaster(const Entry& e, MadeRaster made, Raster& out);
    bool turnsNow(Entry& e, TurnKey key, bool steady);
    void startTurned(Entry& e, TurnKey key, bool waitedFor = false);
    void takeTurned(Entry& e, TurnKey key, MadeRaster made);
    void startExact(Entry& e, Size size, bool waitedFor = false);
    bool takeExact(Entry& e, Size size, MadeRaster made);
    void takeFinished();
    const Texture* standIn(Entry& e, Size size);
    void dropSpareExact(Entry& e);
    void dropSpareTurned(Entry& e);
    Entry& entry(std::string_view contentPath);
    bool rasterise(Entry& e, float scale, bool cut, Raster& out);
    RasterWorkers& workers();  // every background rasterisation goes through the one pool

    SDL_Renderer* renderer_;
    const ContentFolder* content_;
    Texture placeholder_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    std::uint64_t frame_ = 0;
    int rasterisations_ = 0;
    bool background_ = false;
    std::uint32_t softwareFormat_ = 0;
    bool turnedOn_ = true;
    std::size_t pendingCount_ = 0;
    std::unique_ptr<RasterWorkers> workers_;  // made at the first background job
};

}  // namespace engine
