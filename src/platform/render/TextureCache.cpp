#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <future>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/KnownLibraryLeak.h"
#include "platform/render/RasterWorkers.h"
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

// The first of the bottom rows of an ARGB8888 surface that are all fully
// opaque (the surface's height when the last row is not; any other format: none).
int opaqueFromRow(const SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return INT_MAX;
    int y = s->h;
    for (; y > 0; --y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (y - 1) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return y;
    }
    return 0;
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

// An ARGB8888 surface's pixels as a texture of another 32-bit format of the
// same layout: RGB888 reads the alpha byte as padding.
Texture makeTextureIn(SDL_Renderer* r, SDL_Surface* s, Uint32 format, float naturalW, float naturalH) {
    Texture t;
    // Streaming: SDL's software renderer RLE-encodes a static texture without
    // alpha, and encodes it all again whenever its blend mode or tint changes.
    t.sdl = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (!t.sdl) return t;
    if (SDL_UpdateTexture(t.sdl, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(t.sdl);
        t.sdl = nullptr;
        return t;
    }
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
    t.width = s->w;
    t.height = s->h;
    t.naturalWidth = naturalW;
    t.naturalHeight = naturalH;
    return t;
}

// A turn a key can hold: any angle, a pivot within a few rectangles of its own.
bool keyable(const Turn& t) {
    return std::isfinite(t.degrees) && std::abs(t.pivot.x) <= 64.0f && std::abs(t.pivot.y) <= 64.0f;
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
    workers_.reset();  // no job touches the entries; the finished ones' surfaces are freed by clear()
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
        s = image::load(e.file.c_str());
    }
    if (!s) {
        Log::error("sprite '", contentPath, "': cannot decode ", e.file, ": ", SDL_GetError());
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
    if (!e.vector) return image::load(e.file.c_str());
    SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    {
        KnownLibraryLeak svg;
        s = image::loadSizedSvg(rw, w, h);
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
        std::future<MadeRaster> surface;
    };
    std::vector<Job> jobs;
    std::vector<std::pair<Entry*, Size>> exacts;
    std::vector<std::pair<Entry*, TurnKey>> turns;
    for (const Request& q : requests) {
        Entry& e = entry(q.contentPath);
        if (e.failed || !e.vector) continue;
        if (q.exact && q.turned && turnedOn_ && softwareFormat_ != 0 && !e.turnFailed && keyable(q.turn)) {
            const TurnKey key = TurnKey::of(exactPixels(q.pixelW), exactPixels(q.pixelH), q.turn);
            if (e.turned.count(key)) continue;  // drawn from that: the exact raster is not needed
            if (turnsNow(e, key, q.steady)) {
                startTurned(e, key);
                turns.emplace_back(&e, key);
            }
        }
        if (q.exact) {
            Size size{exactPixels(q.pixelW), exactPixels(q.pixelH)};
            if (!e.exact.count(size) && !e.making.count(size)) {
                startExact(e, size);
                exacts.emplace_back(&e, size);
            }
            continue;
        }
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
    if (!background_) {
        // Made now, side by side; a failure is left for exact() to report.
        for (auto [e, size] : exacts) {
            auto it = e->making.find(size);
            takeExact(*e, size, it->second.get());
            e->making.erase(it);
            --pendingCount_;
        }
        for (auto [e, key] : turns) {
            auto it = e->turning.find(key);
            if (it == e->turning.end()) continue;
            takeTurned(*e, key, it->second.get());
            e->turning.erase(it);
            --pendingCount_;
        }
    }
    if (jobs.size() < 2) return;  // one file gains nothing from a thread
    // Entries are not touched while the workers run: each job reads its own copy of the path.
    for (Job& j : jobs)
        // Waited for below: ahead of the exact sizes queued for the coming frames.
        j.surface = workers().submit(
            [file = j.entry->file, w = j.w, h = j.h] {
                Entry copy;
                copy.vector = true;
                copy.file = file;
                return MadeRaster{load(copy, w, h), {}};
            },
            true);
    for (Job& j : jobs) {
        SDL_Surface* s = j.surface.get().surface;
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
                Log::error("sprite '", contentPath, "': cannot decode ", e.file, ": ", SDL_GetError());
                e.failed = true;
                return placeholder_;
            }
            // Keep drawing the natural-size image rather than nothing.
            Log::error("sprite '", contentPath, "': cannot rasterise at bucket ", bucket, ": ", SDL_GetError());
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

int TextureCache::exactPixels(float size) {
    // A hair over a whole number is float noise, not another pixel.
    float px = std::ceil(std::abs(size) - 1e-3f);
    return static_cast<int>(std::clamp(px, 1.0f, static_cast<float>(kMaxTextureSize)));
}

SDL_Surface* TextureCache::exactSurface(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    {
        // The rasteriser keeps the file's proportions, fitting the size asked
        // for; asked for the larger of the two scales it covers w x h. The
        // proportions come from the file's declared size, or else from a
        // rasterisation at its natural size.
        KnownLibraryLeak svg;
        std::optional<Vec2> natural = svgDeclaredSizeOfFile(file.c_str());
        if (!natural) {
            s = image::loadSizedSvg(rw, 0, 0);
            if (s) natural = Vec2{static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_FreeSurface(s);
            s = nullptr;
            SDL_RWseek(rw, 0, RW_SEEK_SET);
        }
        if (natural) {
            float sx = static_cast<float>(w) / natural->x;
            float sy = static_cast<float>(h) / natural->y;
            float k = std::max(sx, sy);
            int rw2 = std::max(1, static_cast<int>(std::lround(natural->x * k)));
            int rh2 = std::max(1, static_cast<int>(std::lround(natural->y * k)));
            s = image::loadSizedSvg(rw, std::max(rw2, w), std::max(rh2, h));
        }
    }
    SDL_RWclose(rw);
    if (!s) return nullptr;
    // The window's and the headless frame's format: copies need no conversion.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* argb = out ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(s);
    if (!argb) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    if (argb->w == w && argb->h == h) {
        SDL_FreeSurface(out);
        return argb;
    }
    // Drawn out of the file's proportions (or off by a rounded pixel): stretched once, here.
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    int rc = SDL_SoftStretchLinear(argb, nullptr, out, nullptr);
    SDL_FreeSurface(argb);
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

MadeRaster TextureCache::loadExact(const std::string& file, int w, int h) {
    SDL_Surface* out = exactSurface(file, w, h);
    if (!out) return {};
    // Measured here, off the main thread: a background layer is millions of pixels.
    return {out, OpacityRuns::of(out), opaqueFromRow(out)};
}

MadeRaster TextureCache::loadTurned(const std::string& file, TurnKey key) {
    SDL_Surface* exact = exactSurface(file, key.w, key.h);
    if (!exact) return {};
    SDL_Surface* out = turnSurface(exact, key.turn());
    SDL_FreeSurface(exact);
    if (!out) return {};
    return {out, OpacityRuns::of(out), opaqueFromRow(out)};
}

bool TextureCache::takeExact(Entry& e, Size size, MadeRaster made) {
    Raster r;
    if (!makeRaster(e, std::move(made), r)) return false;
    r.scale = static_cast<float>(size.first) / e.naturalW;
    if (auto old = e.exact.find(size); old != e.exact.end()) {
        SDL_DestroyTexture(old->second.texture.sdl);
        e.exact.erase(old);
    }
    dropSpareExact(e);
    e.exact.emplace(size, r);
    return true;
}

bool TextureCache::makeRaster(const Entry& e, MadeRaster made, Raster& r) {
    SDL_Surface* s = made.surface;
    if (!s) return false;
    const bool opaque = made.opacity.opaque();
    if (opaque && softwareFormat_ == SDL_PIXELFORMAT_RGB888)
        r.texture = makeTextureIn(renderer_, s, SDL_PIXELFORMAT_RGB888, e.naturalW, e.naturalH);
    else
        r.texture = makeTexture(renderer_, s, e.naturalW, e.naturalH);
    r.texture.opaque = opaque;
    r.texture.opaqueFromRow = made.opaqueFromRow;
    if (softwareFormat_ != 0 && !made.opacity.runs.empty())
        r.texture.opacity = std::make_shared<const OpacityRuns>(std::move(made.opacity));
    SDL_FreeSurface(s);
    if (!r.texture.sdl) return false;
    r.lastUsed = frame_;
    ++rasterisations_;
    return true;
}

namespace {
// Drops the least recently used rasters until fewer than `keep` are left,
// but none drawn in the last `inUse` frames.
template <class Map>
void dropSpare(Map& rasters, std::size_t keep, std::uint64_t frame, std::uint64_t inUse) {
    while (rasters.size() >= keep) {
        auto oldest = rasters.end();
        for (auto it = rasters.begin(); it != rasters.end(); ++it)
            if (it->second.lastUsed + inUse < frame &&
                (oldest == rasters.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == rasters.end()) return;  // all on screen: keep them
        SDL_DestroyTexture(oldest->second.texture.sdl);
        rasters.erase(oldest);
    }
}
}  // namespace

void TextureCache::dropSpareExact(Entry& e) { dropSpare(e.exact, kMaxExactSizes, frame_, kInUseFrames); }
void TextureCache::dropSpareTurned(Entry& e) { dropSpare(e.turned, kMaxTurnedRasters, frame_, kInUseFrames); }

bool TextureCache::turnsNow(Entry& e, TurnKey key, bool steady) {
    if (e.turning.count(key)) return false;
    if (steady || !background_) return true;
    auto [it, fresh] = e.sighted.try_emplace(key);
    Entry::Sighting& seen = it->second;
    if (fresh) {
        seen.lastFrame = frame_;
    } else if (seen.lastFrame != frame_) {
        seen.twice = seen.lastFrame + 1 == frame_;
        seen.lastFrame = frame_;
    }
    return seen.twice;
}

void TextureCache::startTurned(Entry& e, TurnKey key, bool waitedFor) {
    if (e.turning.count(key)) return;
    e.sighted.erase(key);
    e.turning.emplace(key, workers().submit([file = e.file, key] { return loadTurned(file, key); }, waitedFor));
    ++pendingCount_;
}

void TextureCache::takeTurned(Entry& e, TurnKey key, MadeRaster made) {
    Raster r;
    if (!makeRaster(e, std::move(made), r)) {
        // Whatever keeps it from being made would keep it from being made again.
        e.turnFailed = true;
        return;
    }
    r.box = turnedBox(key.w, key.h, key.turn());
    if (auto old = e.turned.find(key); old != e.turned.end()) {
        SDL_DestroyTexture(old->second.texture.sdl);
        e.turned.erase(old);
    }
    dropSpareTurned(e);
    e.turned.emplace(key, r);
}

const Texture* TextureCache::turned(std::string_view contentPath, int w, int h, const Turn& turn, TurnedBox& box) {
    if (!turnedOn_ || softwareFormat_ == 0 || !keyable(turn)) return nullptr;
    Entry& e = entry(contentPath);
    if (e.failed || !e.vector || e.turnFailed) return nullptr;
    const TurnKey key = TurnKey::of(std::clamp(w, 1, kMaxTextureSize), std::clamp(h, 1, kMaxTextureSize), turn);
    auto it = e.turned.find(key);
    if (it == e.turned.end()) {
        if (!background_) {
            takeTurned(e, key, loadTurned(e.file, key));
        } else {
            if (turnsNow(e, key, false)) startTurned(e, key);
            // It comes when it is done: until then the exact raster is turned as it is copied.
            auto making = e.turning.find(key);
            if (making == e.turning.end() ||
                making->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return nullptr;
            MadeRaster made = making->second.get();
            e.turning.erase(making);
            --pendingCount_;
            takeTurned(e, key, std::move(made));
        }
        it = e.turned.find(key);
        if (it == e.turned.end()) return nullptr;
    }
    it->second.lastUsed = frame_;
    box = it->second.box;
    return &it->second.texture;
}

void TextureCache::startExact(Entry& e, Size size, bool waitedFor) {
    if (e.making.count(size)) return;
    e.making.emplace(
        size, workers().submit([file = e.file, size] { return loadExact(file, size.first, size.second); }, waitedFor));
    ++pendingCount_;
}

RasterWorkers& TextureCache::workers() {
    if (!workers_) workers_ = std::make_unique<RasterWorkers>(RasterWorkers::defaultThreads());
    return *workers_;
}

void TextureCache::takeFinished() {
    if (pendingCount_ == 0) return;
    auto ready = [](const std::future<MadeRaster>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    // Takes the finished jobs of one of an entry's queues with `take`.
    auto harvest = [&](Entry& e, auto& jobs, auto take) {
        for (auto it = jobs.begin(); it != jobs.end();) {
            if (!ready(it->second)) {
                ++it;
                continue;
            }
            (this->*take)(e, it->first, it->second.get());
            it = jobs.erase(it);
            --pendingCount_;
        }
    };
    for (auto& [path, e] : entries_) {
        // A failure here is left for the next exact() (or turned()) to make again and report.
        harvest(e, e.making, &TextureCache::takeExact);
        harvest(e, e.turning, &TextureCache::takeTurned);
    }
}

void TextureCache::finishPending() {
    for (auto& [path, e] : entries_) {
        for (auto& [size, f] : e.making) f.wait();
        for (auto& [key, f] : e.turning) f.wait();
    }
    takeFinished();
}

const Texture* TextureCache::standIn(Entry& e, Size size) {
    // The nearest in area, larger ones first: shrinking blurs less than enlarging.
    const Raster* best = nullptr;
    float bestCost = 0;
    float want = static_cast<float>(size.first) * static_cast<float>(size.second);
    auto consider = [&](const Raster& r) {
        float have = static_cast<float>(r.texture.width) * static_cast<float>(r.texture.height);
        float cost = have >= want ? have / want : 4.0f * want / have;
        if (!best || cost < bestCost) {
            best = &r;
            bestCost = cost;
        }
    };
    for (const auto& [k, r] : e.exact) consider(r);
    for (const auto& [k, r] : e.rasters) consider(r);
    if (!best) return nullptr;
    const_cast<Raster*>(best)->lastUsed = frame_;
    return &best->texture;
}

const Texture& TextureCache::exact(std::string_view contentPath, int w, int h) {
    Entry& e = entry(contentPath);
    if (e.failed) return placeholder_;
    if (!e.vector) return get(contentPath, static_cast<float>(w), static_cast<float>(h));
    const Size size{std::clamp(w, 1, kMaxTextureSize), std::clamp(h, 1, kMaxTextureSize)};
    if (auto it = e.exact.find(size); it != e.exact.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (background_) {
        auto making = e.making.find(size);
        if (making == e.making.end()) {
            // With nothing to stand in this frame waits for it, so it goes ahead of the queue.
            startExact(e, size, standIn(e, size) == nullptr);
            making = e.making.find(size);
        }
        if (making->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            if (const Texture* t = standIn(e, size)) return *t;
        // Nothing to stand in: this frame waits for it.
        MadeRaster made = making->second.get();
        e.making.erase(making);
        --pendingCount_;
        if (takeExact(e, size, std::move(made))) return e.exact.at(size).texture;
    } else if (takeExact(e, size, loadExact(e.file, size.first, size.second))) {
        return e.exact.at(size).texture;
    }
    if (e.exact.empty() && e.rasters.empty()) {
        Log::error("sprite '", contentPath, "': cannot decode ", e.file, ": ", SDL_GetError());
        e.failed = true;
        return placeholder_;
    }
    Log::error("sprite '", contentPath, "': cannot rasterise at ", size.first, "x", size.second, ": ", SDL_GetError());
    const Texture* t = standIn(e, size);
    return t ? *t : placeholder_;
}

Vec2 TextureCache::naturalSize(std::string_view contentPath) {
    Entry& e = entry(contentPath);
    if (e.failed) return {static_cast<float>(kPlaceholderSize), static_cast<float>(kPlaceholderSize)};
    return {e.naturalW, e.naturalH};
}

bool TextureCache::loadable(std::string_view contentPath) { return !entry(contentPath).failed; }

void TextureCache::endFrame(std::uint64_t frame) {
    frame_ = frame;
    takeFinished();
    if (frame % 60 != 0) return;  // a sweep a second is plenty
    auto sweep = [frame](auto& rasters) {
        for (auto it = rasters.begin(); it != rasters.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                SDL_DestroyTexture(it->second.texture.sdl);
                it = rasters.erase(it);
            } else {
                ++it;
            }
        }
    };
    for (auto& [path, e] : entries_) {
        sweep(e.rasters);
        sweep(e.exact);
        sweep(e.turned);
        // A turn not drawn again soon after is not steady: a spinning saw leaves one a frame.
        std::erase_if(e.sighted, [frame](const auto& s) { return s.second.lastFrame + 1 < frame; });
    }
}

std::size_t TextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [path, e] : entries_) n += e.rasters.size() + e.exact.size() + e.turned.size();
    return n;
}

void TextureCache::clear() {
    for (auto& [path, e] : entries_) {
        for (auto& [b, r] : e.rasters) SDL_DestroyTexture(r.texture.sdl);
        for (auto& [size, r] : e.exact) SDL_DestroyTexture(r.texture.sdl);
        for (auto& [key, r] : e.turned) SDL_DestroyTexture(r.texture.sdl);
        auto drop = [](std::future<MadeRaster>& f) {
            // A job dropped by a stopped pool has a broken promise instead.
            try {
                SDL_FreeSurface(f.get().surface);
            } catch (const std::future_error&) {
            }
        };
        for (auto& [size, f] : e.making) drop(f);
        for (auto& [key, f] : e.turning) drop(f);
    }
    entries_.clear();
    pendingCount_ = 0;
}

}  // namespace engine
