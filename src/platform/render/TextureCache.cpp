#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/WorkerLaunch.h"
#include "platform/render/KnownLibraryLeak.h"
#include "platform/render/SvgSize.h"

namespace engine {
namespace {

constexpr int kPlaceholderSize = 64;

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

Texture makeTexture(SDL_Renderer* r, SDL_Surface* s, float naturalW, float naturalH) {
    Texture t;
    t.sdl = SDL_CreateTextureFromSurface(r, s);
    if (!t.sdl) return t;
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
    t.width = s->w;
    t.height = s->h;
    t.naturalWidth = naturalW;
    t.naturalHeight = naturalH;
    return t;
}

int bucketIndex(float scale) { return static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-4f)); }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const ContentFolder* content)
    : renderer_(renderer), content_(content) {
    if (SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        placeholder_ = makeTexture(renderer_, s, kPlaceholderSize, kPlaceholderSize);
        placeholder_.placeholder = true;
        SDL_FreeSurface(s);
    }
}

TextureCache::~TextureCache() {
    clear();
    if (placeholder_.sdl) SDL_DestroyTexture(placeholder_.sdl);
}

float TextureCache::bucketScale(float scale) {
    if (!(scale > 0.0f)) scale = 1.0f;
    return std::exp2(static_cast<float>(bucketIndex(scale)) / 4.0f);
}

TextureCache::Entry& TextureCache::entry(std::string_view contentPath) {
    if (auto it = entries_.find(contentPath); it != entries_.end()) return it->second;
    Entry& e = entries_[std::string(contentPath)];
    std::string error;
    std::optional<std::string> norm;
    if (content_ && content_->valid())
        norm = content_->normalise(contentPath, error, true);
    else
        error = "no content folder is set";
    if (!norm) {
        Log::error("sprite '", contentPath, "': ", error);
        e.failed = true;
        return e;
    }
    e.file = content_->absolute(*norm).string();
    e.vector = endsWithNoCase(*norm, ".svg");
    // Most SVGs declare their size; rasterising one only to learn it was a
    // large share of start-up. The first get() rasterises what is drawn.
    if (e.vector)
        if (auto size = svgDeclaredSizeOfFile(e.file.c_str())) {
            e.naturalW = size->x;
            e.naturalH = size->y;
            return e;
        }
    // Otherwise the natural size comes from a first load at the file's own
    // size; for an SVG that rasterisation is kept as bucket 0.
    SDL_Surface* s = nullptr;
    {
        std::optional<KnownLibraryLeak> svg;
        if (e.vector) svg.emplace();
        s = IMG_Load(e.file.c_str());
    }
    if (!s) {
        Log::error("sprite '", contentPath, "': cannot decode ", e.file, ": ", IMG_GetError());
        e.failed = true;
        return e;
    }
    e.naturalW = static_cast<float>(s->w);
    e.naturalH = static_cast<float>(s->h);
    Raster r;
    r.texture = makeTexture(renderer_, s, e.naturalW, e.naturalH);
    SDL_FreeSurface(s);
    if (!r.texture.sdl) {
        Log::error("sprite '", contentPath, "': cannot make a texture: ", SDL_GetError());
        e.failed = true;
        return e;
    }
    ++rasterisations_;
    r.lastUsed = frame_;
    e.rasters.emplace(0, r);
    return e;
}

TextureCache::Plan TextureCache::plan(const Entry& e, float pixelW, float pixelH) const {
    Plan p;
    if (e.vector && e.naturalW > 0 && e.naturalH > 0) {
        float scale = std::max(std::abs(pixelW) / e.naturalW, std::abs(pixelH) / e.naturalH);
        float maxScale = static_cast<float>(kMaxTextureSize) / std::max(e.naturalW, e.naturalH);
        scale = std::clamp(scale, 1.0f / 64.0f, maxScale);
        p.bucket = bucketIndex(scale);
        if (std::exp2(p.bucket / 4.0f) > maxScale * 1.0001f) --p.bucket;
        p.wanted = scale;
    }
    p.bucketScale = std::exp2(static_cast<float>(p.bucket) / 4.0f);
    return p;
}

bool TextureCache::cutToDrawn(const Entry& e, const Plan& p) const {
    return e.vector && p.wanted < p.bucketScale &&
           e.naturalW * e.naturalH * p.bucketScale * p.bucketScale >= kCutToDrawnPixels;
}

SDL_Surface* TextureCache::load(const Entry& e, int w, int h) {
    if (!e.vector) return IMG_Load(e.file.c_str());
    SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    {
        KnownLibraryLeak svg;
        s = IMG_LoadSizedSVG_RW(rw, w, h);
    }
    SDL_RWclose(rw);
    return s;
}

namespace {
// Pixel size of a rasterisation; a cut one rounds up so that it is never enlarged when drawn.
int rasterSide(float natural, float scale, bool cut) {
    float px = natural * scale;
    return std::max(1, static_cast<int>(cut ? std::ceil(px - 1e-3f) : std::lround(px)));
}
}  // namespace

void TextureCache::prefetch(std::span<const Request> requests) {
    struct Job {
        Entry* entry;
        int bucket;
        Raster raster;
        int w, h;
        std::future<SDL_Surface*> surface;
    };
    std::vector<Job> jobs;
    for (const Request& q : requests) {
        Entry& e = entry(q.contentPath);
        if (e.failed || !e.vector) continue;
        Plan p = plan(e, q.pixelW, q.pixelH);
        if (e.rasters.count(p.bucket)) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.entry == &e && j.bucket == p.bucket; }))
            continue;
        bool cut = cutToDrawn(e, p);
        Job j{&e, p.bucket, {}, 0, 0, {}};
        j.raster.scale = cut ? p.wanted : p.bucketScale;
        j.w = rasterSide(e.naturalW, j.raster.scale, cut);
        j.h = rasterSide(e.naturalH, j.raster.scale, cut);
        jobs.push_back(std::move(j));
    }
    if (jobs.size() < 2) return;  // one file gains nothing from a thread
    // Entries are not touched while the workers run: each reads its own copy of the path.
    for (Job& j : jobs) {
        Entry copy;
        copy.vector = true;
        copy.file = j.entry->file;
        j.surface = std::async(kWorkerLaunch, [copy = std::move(copy), w = j.w, h = j.h] { return load(copy, w, h); });
    }
    for (Job& j : jobs) {
        SDL_Surface* s = j.surface.get();
        if (!s) continue;
        j.raster.texture = makeTexture(renderer_, s, j.entry->naturalW, j.entry->naturalH);
        SDL_FreeSurface(s);
        if (!j.raster.texture.sdl) continue;
        ++rasterisations_;
        j.raster.lastUsed = frame_;
        j.entry->rasters.emplace(j.bucket, j.raster);
    }
}

bool TextureCache::rasterise(Entry& e, float scale, bool cut, Raster& out) {
    int w = rasterSide(e.naturalW, scale, cut);
    int h = rasterSide(e.naturalH, scale, cut);
    out.scale = scale;
    SDL_Surface* s = load(e, w, h);
    if (!s) return false;
    out.texture = makeTexture(renderer_, s, e.naturalW, e.naturalH);
    SDL_FreeSurface(s);
    if (!out.texture.sdl) return false;
    ++rasterisations_;
    return true;
}

const Texture& TextureCache::get(std::string_view contentPath, float pixelW, float pixelH) {
    Entry& e = entry(contentPath);
    if (e.failed) return placeholder_;
    const Plan p = plan(e, pixelW, pixelH);
    const int bucket = p.bucket;
    const float wanted = p.wanted;
    const float bucketScale = p.bucketScale;
    auto it = e.rasters.find(bucket);
    if (it != e.rasters.end() && it->second.scale < wanted * 0.9999f && it->second.scale < bucketScale) {
        // Cut to a smaller draw before: this bucket now gets its full size.
        Raster r;
        if (rasterise(e, bucketScale, false, r)) {
            SDL_DestroyTexture(it->second.texture.sdl);
            it->second = r;
        }
    }
    if (it == e.rasters.end()) {
        Raster r;
        bool cut = cutToDrawn(e, p);
        if (!rasterise(e, cut ? wanted : bucketScale, cut, r)) {
            if (e.rasters.empty()) {
                // Never drawn yet (its size came from the file): it cannot be
                // decoded, so it is the placeholder from now on, logged once.
                Log::error("sprite '", contentPath, "': cannot decode ", e.file, ": ", IMG_GetError());
                e.failed = true;
                return placeholder_;
            }
            // Keep drawing the natural-size image rather than nothing.
            Log::error("sprite '", contentPath, "': cannot rasterise at bucket ", bucket, ": ", IMG_GetError());
            it = e.rasters.find(0);
            if (it == e.rasters.end()) it = e.rasters.begin();
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        it = e.rasters.emplace(bucket, r).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

Vec2 TextureCache::naturalSize(std::string_view contentPath) {
    Entry& e = entry(contentPath);
    if (e.failed) return {static_cast<float>(kPlaceholderSize), static_cast<float>(kPlaceholderSize)};
    return {e.naturalW, e.naturalH};
}

bool TextureCache::loadable(std::string_view contentPath) { return !entry(contentPath).failed; }

void TextureCache::endFrame(std::uint64_t frame) {
    frame_ = frame;
    if (frame % 60 != 0) return;  // a sweep a second is plenty
    for (auto& [path, e] : entries_) {
        for (auto it = e.rasters.begin(); it != e.rasters.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                SDL_DestroyTexture(it->second.texture.sdl);
                it = e.rasters.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::size_t TextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [path, e] : entries_) n += e.rasters.size();
    return n;
}

void TextureCache::clear() {
    for (auto& [path, e] : entries_)
        for (auto& [b, r] : e.rasters) SDL_DestroyTexture(r.texture.sdl);
    entries_.clear();
}

}  // namespace engine
