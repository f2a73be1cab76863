#pragma once
// Sprites by content path, loaded on first use. An SVG is rasterised at the
// size it is drawn at, rounded up to a size bucket (quarter-octave steps;
// never down: an enlarged raster shows the joins between tiled images), and
// each (path, bucket) is cached; a PNG is loaded once at its own size. An SVG's natural size is read from its root
// element when it declares one (see SvgSize.h), else from a rasterisation at its own size. A missing,
// outside-the-content-folder or undecodable file logs one error naming the path and is drawn as a magenta placeholder
// from then on (an SVG whose size was read from the file is found undecodable at its first draw, so loadable() may turn
// false then). Rasterisations unused for kEvictAfterFrames frames are dropped at the end of a frame. Owned by the
// Renderer; main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets/ContentFolder.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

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

    TextureCache(SDL_Renderer* renderer, const ContentFolder* content);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw `contentPath` at about pixelW x pixelH pixels. Never
    // fails: the placeholder stands in for a file that cannot be loaded.
    const Texture& get(std::string_view contentPath, float pixelW, float pixelH);
    // Makes what get() would for each request and has not cached yet, the SVG
    // rasterisations on worker threads at once, so that those get() calls are
    // lookups. Textures are still made on the calling thread. A file that
    // fails is left for get() to try again and report.
    struct Request {
        std::string contentPath;
        float pixelW = 0, pixelH = 0;
    };
    void prefetch(std::span<const Request> requests);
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
    };
    struct Entry {
        bool failed = false;
        bool vector = false;  // SVG: rasterised per bucket
        float naturalW = 0, naturalH = 0;
        std::string file;               // absolute path
        std::map<int, Raster> rasters;  // by bucket index (0 for PNG)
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
    Entry& entry(std::string_view contentPath);
    bool rasterise(Entry& e, float scale, bool cut, Raster& out);

    SDL_Renderer* renderer_;
    const ContentFolder* content_;
    Texture placeholder_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    std::uint64_t frame_ = 0;
    int rasterisations_ = 0;
};

}  // namespace engine
