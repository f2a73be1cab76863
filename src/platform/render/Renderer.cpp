/*
 * Draws 2D frames through SDL, into a window or into a memory surface. When recording is on,
 * beginFrame() starts a command list and a running hash, the draw calls append to both, and
 * present() replays the list only if the hash differs from the frame last shown or a redraw is
 * forced. When recording is off, the same calls reach SDL at once. A replay resolves the textures
 * first, then works from the last command back to find what opaque pixels hide, and only then
 * draws in order. Drawing belongs between beginFrame() and present(), and the functions ending in
 * Now expect recording_ to be off.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

namespace engine {
namespace {

// Rounds to the nearest step rather than cutting off: 0.5 becomes 127.5 and then 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
// The pivot is not tested, because it moves nothing without a rotation or flip. The comparison is
// exact, so a rotation of 360 still counts as turned.
bool turned(const SpriteStyle& s) { return s.rotation != 0.0f || s.flipX || s.flipY; }
Turn turnOf(const SpriteStyle& s) { return {s.rotation, s.pivot, s.flipX, s.flipY}; }

// Sprites are rasterised at the size they are drawn, so a frame is plain
// copies: on a desktop SDL's software renderer draws them for less than a
// GL stack that rasterises in software anyway where there is no GPU (and
// that is most of a window's memory). A phone has a GPU and gets SDL's
// default, GLES, and so does the browser build (WebGL, which sizes its canvas
// for the screen's pixel ratio). SDL_RENDER_DRIVER, when set, still decides.
void chooseRenderDriver() {
#if !defined(__ANDROID__) && !defined(__IPHONEOS__) && !defined(__EMSCRIPTEN__)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
    // Read back rather than assumed, because an environment variable outranks a hint set at normal
    // priority, and the other platforms have set none here.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Otherwise SDL opens a GL context only to decide how to show the software frame.
    if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Side of the square dot in pixels. Being even, it puts the centre between two pixels, at 31.5.
constexpr int kSoftDotSize = 64;
// Frames drawn whatever their fingerprint: a new window's buffers start with nothing in them.
constexpr std::uint64_t kAlwaysDrawnFrames = 3;
// Stands in when there is no window or the display reports no rate, so refreshRate() has a
// positive number to return.
constexpr int kFallbackRefreshRate = 60;

}  // namespace

// Each failure returns null, and the half-built object's destructor then releases whatever had
// been created, since it tests each handle first.
std::unique_ptr<Renderer> Renderer::createWindowed(const std::string& title, int width, int height,
                                                   const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("renderer: cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint as each texture is created and the driver hint as the renderer is
    // created, so both must be set before that.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    chooseRenderDriver();
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // With this flag the output can have more pixels than the window has points, which is why
    // windowSize() and the output size are kept apart.
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                                  std::max(1, height), flags);
    if (!r->window_) {
        Log::error("renderer: cannot create a window: ", SDL_GetError());
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    // A driver named by the hint is tried before the flags are considered; otherwise SDL looks for
    // a driver that meets them. The second attempt gives up both acceleration and vsync.
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, rflags);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        Log::error("renderer: cannot create an SDL renderer: ", SDL_GetError());
        return nullptr;
    }
    // Zeroed first, so if the query fails no flags are set, vsync_ stays false and the frame cap
    // in present() applies.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer_, &info);
    // Without working vsync a still menu would spin a core: the frame cap stands in.
    // The software renderer takes the flag but never waits for the display.
    r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    r->maxFps_ = options.maxFps;
    // From here on beginFrame() turns recording on, so draw calls are collected and an unchanged
    // frame can be dropped.
    r->skipUnchanged_ = true;
#ifdef __EMSCRIPTEN__
    // A browser's WebGL may fill in software, where every hidden pixel costs.
    r->skipCovered_ = true;
#endif
    r->frameTimes_ = FrameTimeLog::fromEnvironment();
    if (!r->initCaches()) return nullptr;
    r->updateOutputSize();
    return r;
}

// Draws into memory, with no window and no video subsystem started. Sizes below 1 are raised to 1,
// so the surface always has a pixel.
std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    const int w = std::max(1, width), h = std::max(1, height);
    // Four bytes per pixel with no padding between rows: a width of 640 gives 2560 bytes a row.
    const std::size_t pitch = static_cast<std::size_t>(w) * 4;
    // SDL does not free pixels handed to it this way, so this buffer must outlive surface_. It
    // starts zeroed, which is transparent black.
    r->surfacePixels_.reset(std::calloc(static_cast<std::size_t>(h), pitch));
    if (r->surfacePixels_)
        r->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(r->surfacePixels_.get(), w, h, 32, static_cast<int>(pitch),
                                                         SDL_PIXELFORMAT_ARGB8888);
    // Also catches a failed allocation above, since surface_ is then never set.
    if (!r->surface_) {
        Log::error("renderer: cannot create a ", width, "x", height, " frame surface: ", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::error("renderer: cannot create the software renderer: ", SDL_GetError());
        return nullptr;
    }
    if (!r->initCaches()) return nullptr;
    r->updateOutputSize();
    return r;
}

// The order matters. Destroying an SDL renderer also frees its textures, so whatever holds
// textures goes first, and the renderer goes before the surface or window it draws to.
Renderer::~Renderer() {
    texts_.reset();
    textures_.reset();
    if (softDot_ && softDot_->sdl) SDL_DestroyTexture(softDot_->sdl);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Needs renderer_ and either window_ or surface_ to be set. Runs again after resizeHeadless() has
// replaced the renderer, so per-renderer state belongs here.
bool Renderer::initCaches() {
    // Translucent fills and lines depend on this mode: fillRectNow() and drawLineNow() do not set
    // it themselves.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer_, &content_);
    // A window keeps its frame rate while new sizes are made; a headless
    // frame must be the same every time, so it waits for each.
    textures_->setBackground(window_ != nullptr);
    SDL_RendererInfo info{};
    // Only the software renderer gets a frame format: the window's when there is one, otherwise
    // that of the surface, which must exist by this point.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && SDL_strcasecmp(info.name, "software") == 0)
        textures_->setSoftwareFrameFormat(window_ ? SDL_GetWindowPixelFormat(window_) : surface_->format->format);
    texts_ = std::make_unique<TextCache>(renderer_);
    return true;
}

// Asks SDL afresh each time, and beginFrame() calls it, so a resized window is picked up without
// handling an event. If SDL cannot answer, the surface's size is used, or 0 by 0 without one.
void Renderer::updateOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && surface_) {
        w = surface_->w;
        h = surface_->h;
    }
    outputW_ = w;
    outputH_ = h;
}

// In points, which on a high-DPI display differ from the pixels of outputW_ and outputH_.
Vec2 Renderer::windowSize() const {
    if (!window_) return size();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// An output 2560 pixels wide in a window of 1280 points gives 2. A window that reports no width
// gives 1, which avoids dividing by zero.
float Renderer::pixelsPerPoint() const {
    Vec2 ws = windowSize();
    return ws.x > 0 ? static_cast<float>(outputW_) / ws.x : 1.0f;
}

// Does nothing for a window. The new surface and renderer are both made before the old ones are
// touched, so a failure leaves the current frame usable. On success, every texture reference
// handed out earlier is dead.
void Renderer::resizeHeadless(int width, int height) {
    if (!surface_) return;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::error("renderer: cannot resize the frame surface to ", width, "x", height, ": ", SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        Log::error("renderer: cannot resize the frame: ", SDL_GetError());
        return;
    }
    // Textures belong to one SDL renderer, so the caches start over.
    texts_.reset();
    textures_.reset();
    if (softDot_ && softDot_->sdl) SDL_DestroyTexture(softDot_->sdl);
    softDot_.reset();
    SDL_DestroyRenderer(renderer_);
    // Freed before its pixel buffer, and after the renderer that drew into it.
    SDL_FreeSurface(surface_);
    surfacePixels_.reset();  // the new surface owns its own
    surface_ = s;
    renderer_ = r;
    // content_ is untouched, so the new caches read from the same folder as the old ones.
    initCaches();
    updateOutputSize();
    // A frame kept from before the resize has the wrong size, so it is dropped.
    kept_ = {};
}

// Two kinds of fullscreen are handled: SDL's own, which a window can only start in, and the
// borderless one made here. Each is left by its own branch. Asking for the current state returns
// early, so the saved geometry is not overwritten with the fullscreen one.
void Renderer::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    // A window started fullscreen leaves the way it came.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        if (SDL_SetWindowFullscreen(window_, 0) != 0)
            Log::warning("renderer: cannot leave fullscreen: ", SDL_GetError());
    } else if (on) {
        // A borderless window over the whole display rather than SDL's
        // fullscreen state: without a window manager to grant that state SDL
        // would report the display's size while the window kept its own, and
        // the layout would be cut off. A real resize always reports the truth.
        SDL_Rect bounds;
        // SDL gives a negative index when it cannot tell the display, and the first display is
        // used then.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
            Log::warning("renderer: cannot switch fullscreen: ", SDL_GetError());
            return;
        }
        // Saved before anything changes, because these are the values the way back restores.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        borderlessFullscreen_ = true;
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        borderlessFullscreen_ = false;
    }
    // Brings the size up to date at once, for callers that ask before the next beginFrame().
    updateOutputSize();
    invalidate();
}

bool Renderer::fullscreen() const {
    return window_ && (borderlessFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void Renderer::setContentFolder(ContentFolder content) {
    content_ = std::move(content);
    textures_->clear();
    // The frame hash covers sprite paths, not their pixels. A new folder can hold other images
    // under the same paths, so the hash alone would not show that the picture changed.
    invalidate();
}

// --- Frame -------------------------------------------------------------------

void Renderer::beginFrame(Color clear) {
    frameTimes_.spanDone(FrameTimeLog::Span::Update);
    updateOutputSize();
    // Settled once per frame. present() turns it off again before replaying, so later direct calls
    // reach SDL.
    recording_ = skipUnchanged_;
    commands_.clear();
    // Every frame must start from the same value, or two identical frames would not give the same
    // hash.
    fingerprint_ = 1469598103934665603ULL;
    clear_ = clear;
    // The sizes are part of the picture: the same draw calls in a resized window must not count as
    // unchanged.
    if (recording_) {
        mixColor(clear);
        mixValue(outputW_);
        mixValue(outputH_);
        Vec2 ws = windowSize();
        mixValue(ws);
    }
    // While recording, this appends a clip-off command, so the list starts with one and the hash
    // includes it.
    resetClip();
    if (!recording_) clearNow(clear);
}

// Puts the blend mode back to BLEND afterwards, which fills and lines rely on.
void Renderer::clearNow(Color clear) {
    SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Needs recording_ to be off. Otherwise setSdlClip() would append to commands_ while the loop
// below walks it, and the clip would never reach SDL.
void Renderer::replay() {
    // All sprites are requested in one batch, before planCopies() looks them up one by one.
    prefetch_.clear();
    for (const Command& c : commands_)
        if (c.kind == Command::Kind::Sprite)
            prefetch_.push_back(
                {c.path, c.rect.w, c.rect.h, !c.style.slice.active(), turned(c.style), false, turnOf(c.style)});
    textures_->prefetch(prefetch_);
    prefetch_.clear();
    frameTimes_.spanDone(FrameTimeLog::Span::Rasters);
    // Comes after the prefetch and before any drawing, because it settles both which texture each
    // command uses and whether the frame needs clearing.
    planCopies();
    setSdlClip(false, 0, 0, 0, 0);
    // In the browser, rows later opaque rows hide are left out (see planCoveredRows()).
    if (skipCovered_)
        planCoveredRows();
    else
        plain_.clear();
    // Covered whole by opaque copies (a sky layer), the frame need not be cleared first.
    if (!cover_.whole()) clearNow(clear_);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const Resolved& r = resolved_[i];
        // plain_ is empty unless planCoveredRows() ran, hence the size test. An entry with a
        // texture takes precedence over the run copies, even when no row of it is left to draw.
        if (i < plain_.size() && plain_[i].texture) {
            drawRowsNow(plain_[i], c.style);
            continue;
        }
        switch (c.kind) {
            case Command::Kind::Texture:
            case Command::Kind::Sprite:
                // No texture was found for the sprite, so it is left out of this frame.
                if (!r.texture) break;
                // The pieces of all commands share copies_, and each command owns the stretch of
                // count entries starting at first.
                if (r.byRuns)
                    drawRuns(*r.texture, c.style.tint, copies_.data() + r.first, r.count);
                else
                    drawTextureNow(*r.texture, r.rect, c.style);
                break;
            case Command::Kind::Fill:
                fillRectNow(c.rect, c.color);
                break;
            case Command::Kind::Line:
                drawLineNow(c.from, c.to, c.color, c.thickness);
                break;
            case Command::Kind::Clip:
                setSdlClip(c.clipOn, c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
                break;
        }
    }
    // Texture commands hold bare pointers, so none of them may live on past the frame that
    // recorded them.
    commands_.clear();
    frameTimes_.spanDone(FrameTimeLog::Span::Draw);
}

// Two passes in opposite directions: the clip at a command depends on what came before it, while
// what hides it depends on what comes after.
void Renderer::planCopies() {
    // Forward: each draw's texture, place and clip.
    resolved_.assign(commands_.size(), Resolved{});
    // Holds edges (left, top, right, bottom), not a size. A clip of x 10, y 20, 100 wide and 50
    // high becomes {10, 20, 110, 70}, cut to the output.
    int clip[4] = {0, 0, outputW_, outputH_};
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        Command& c = commands_[i];  // a sprite drawn from a turned raster is then drawn unturned
        Resolved& r = resolved_[i];
        if (c.kind == Command::Kind::Clip) {
            clip[0] = c.clipOn ? std::max(0, c.clip[0]) : 0;
            clip[1] = c.clipOn ? std::max(0, c.clip[1]) : 0;
            clip[2] = c.clipOn ? std::min(outputW_, c.clip[0] + c.clip[2]) : outputW_;
            clip[3] = c.clipOn ? std::min(outputH_, c.clip[1] + c.clip[3]) : outputH_;
            continue;
        }
        std::copy(clip, clip + 4, r.clip);
        if (c.kind == Command::Kind::Sprite) {
            r.texture = spriteTexture(c.path, c.rect, c.style, r.rect);
        } else if (c.kind == Command::Kind::Texture) {
            r.texture = c.texture;
            r.rect = c.rect;
        }
        // Tested after the lookup, which may have cleared the rotation and flips in c.style.
        r.byRuns = r.texture && drawnByRuns(*r.texture, r.rect, c.style);
    }
    // Backward: what later opaque copies cover, earlier ones need not draw.
    cover_.reset(outputW_, outputH_);
    copies_.clear();
    for (std::size_t i = commands_.size(); i-- > 0;) {
        Resolved& r = resolved_[i];
        // Only copies drawn by runs are trimmed or add to the cover. Fills, lines and scaled or
        // sliced images are drawn in full and hide nothing in this plan.
        if (!r.byRuns) continue;
        scratchCopies_.clear();
        planRuns(*r.texture, r.rect, toSdl(commands_[i].style.tint).a != 255, r.clip, &cover_, scratchCopies_);
        // Stored as an offset rather than a pointer, since copies_ may move as it grows. The last
        // command's pieces come first in the list.
        r.first = copies_.size();
        r.count = scratchCopies_.size();
        copies_.insert(copies_.end(), scratchCopies_.begin(), scratchCopies_.end());
    }
}

// Returns an entry with a texture only when texture pixels land one to one on screen pixels: whole
// position, same size, no turn, no slices and full opacity. An entry without one tells replay() to
// draw the usual way.
Renderer::PlainCopy Renderer::plainCopy(const Command& c, const Resolved& r) const {
    // planCopies() has resolved the texture and its place: a sprite's exact
    // raster at whole pixels, or a stand-in drawn scaled (not a plain copy).
    PlainCopy p;
    const SpriteStyle& s = c.style;
    const Texture* t = r.texture;
    if (!t || !t->sdl || t->placeholder) return p;
    if (s.slice.active() || s.rotation != 0.0f || s.flipX || s.flipY || toSdl(s.tint).a != 255) return p;
    if (r.rect.w != static_cast<float>(t->width) || r.rect.h != static_cast<float>(t->height)) return p;
    if (r.rect.x != std::floor(r.rect.x) || r.rect.y != std::floor(r.rect.y)) return p;
    p.texture = t;
    p.x = static_cast<int>(r.rect.x);
    p.y = static_cast<int>(r.rect.y);
    // Rows count from the top of the texture, and the end is not included.
    p.rows = {0, t->height};
    return p;
}

// Walks forward for the clips and then backward for the cover, as planCopies() does, but in whole
// rows: a copy keeps one continuous range of rows. It must run after planCopies(), because
// plainCopy() reads resolved_.
void Renderer::planCoveredRows() {
    plain_.assign(commands_.size(), PlainCopy{});
    const PixelRect whole{0, 0, outputW_, outputH_};
    auto meet = [](const PixelRect& a, const PixelRect& b) {
        return PixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    };
    // The clip each call is drawn under (an empty one means none to SDL).
    std::vector<PixelRect> clipOf(commands_.size(), whole);
    PixelRect clip = whole;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::Clip)
            clip = c.clipOn && c.clip[2] > 0 && c.clip[3] > 0
                       ? meet(whole, {c.clip[0], c.clip[1], c.clip[0] + c.clip[2], c.clip[1] + c.clip[3]})
                       : whole;
        clipOf[i] = clip;
    }
    // From the front: each copy is cut to what the opaque rows before it leave seen.
    covered_.clear();
    coveredRowsSkipped_ = 0;
    for (std::size_t i = commands_.size(); i-- > 0;) {
        PlainCopy p = plainCopy(commands_[i], resolved_[i]);
        if (!p.texture) continue;
        const Texture& t = *p.texture;
        const PixelRect shown = meet({p.x, p.y, p.x + t.width, p.y + t.height}, clipOf[i]);
        // Wholly outside the clip or the output: the entry keeps its texture but has no rows, so
        // replay() takes the row path and draws nothing.
        if (shown.empty()) {
            p.rows = {0, 0};
        } else {
            // Asked before this copy is added to the cover, or it would hide itself.
            const CoveredRows::Rows seen = covered_.visible(shown);
            // Turns screen rows into texture rows: for a copy at y 100, visible rows 150 to 300
            // become 50 to 200.
            p.rows = {seen.first - p.y, seen.last - p.y};
            // From this row down the texture is opaque, and only that part can hide things. At y
            // 100 with opaqueFromRow 40 the cover starts at screen row 140, or lower if the clip
            // does.
            const int opaqueTop = t.opaque ? 0 : t.opaqueFromRow;
            if (opaqueTop < t.height) covered_.add({shown.x0, std::max(shown.y0, p.y + opaqueTop), shown.x1, shown.y1});
        }
        // Counts the rows left out: a texture 200 rows high drawn from 50 to 200 adds 50.
        coveredRowsSkipped_ += static_cast<std::uint64_t>(t.height - (p.rows.last - p.rows.first));
        plain_[i] = p;
    }
}

void Renderer::drawRowsNow(const PlainCopy& p, const SpriteStyle& style) {
    const Texture& t = *p.texture;
    // Nothing is left to show. This also keeps std::clamp below valid, since its lower bound may
    // not exceed its upper one.
    if (p.rows.first >= p.rows.last) return;
    SDL_Color c = toSdl(style.tint);
    SDL_SetTextureColorMod(t.sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.sdl, c.a);
    // Fully opaque rows come out the same without blending, for less.
    const int split = std::clamp(t.opaque ? 0 : t.opaqueFromRow, p.rows.first, p.rows.last);
    // With opaqueFromRow 40 and rows 10 to 90, rows 10 to 40 are blended and 40 to 90 copied
    // straight. If the split lies at either end, one of the two calls has no rows and returns.
    auto copy = [&](int y0, int y1, SDL_BlendMode mode) {
        if (y1 <= y0) return;
        SDL_SetTextureBlendMode(t.sdl, mode);
        SDL_Rect src{0, y0, t.width, y1 - y0};
        SDL_Rect dst{p.x, p.y + y0, t.width, y1 - y0};
        SDL_RenderCopy(renderer_, t.sdl, &src, &dst);
    };
    copy(p.rows.first, split, SDL_BLENDMODE_BLEND);
    // Overwriting is right here only because plainCopy() turned away any tint with less than full
    // alpha.
    copy(split, p.rows.last, SDL_BLENDMODE_NONE);
}

// Folds in each byte by XOR and then a multiplication by the 64-bit FNV prime, with the product
// wrapping. The result depends on order, so the same draw calls in another order count as a
// different frame.
void Renderer::mix(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) fingerprint_ = (fingerprint_ ^ p[i]) * 1099511628211ULL;
}

// The fields are copied into an array so that exactly these four floats are hashed, whatever the
// layout of the struct.
void Renderer::mixColor(Color c) {
    float v[4] = {c.r, c.g, c.b, c.a};
    mix(v, sizeof v);
}

void Renderer::mixRect(const ScreenRect& r) {
    float v[4] = {r.x, r.y, r.w, r.h};
    mix(v, sizeof v);
}

// Every style field that affects the picture has to be mixed in here. One left out could change
// without the frame being redrawn.
void Renderer::mixStyle(const SpriteStyle& s) {
    mixColor(s.tint);
    float v[8] = {s.rotation,  s.pivot.x,     s.pivot.y,      s.slice.left,
                  s.slice.top, s.slice.right, s.slice.bottom, s.slice.scale};
    mix(v, sizeof v);
    // One bit for each flip: horizontal alone gives 1, vertical alone 2, both 3.
    unsigned char flips = static_cast<unsigned char>((s.flipX ? 1 : 0) | (s.flipY ? 2 : 0));
    mixValue(flips);
}

// Ends the frame in one of two ways. An unchanged recorded frame is dropped, with no present and
// no step of frameCount_ or the caches, and waitForNextFrame() does the pacing. Any other frame is
// drawn, shown and, without vsync, held to the frame cap here.
void Renderer::present() {
    frameTimes_.spanDone(FrameTimeLog::Span::Record);
    const int rastersBefore = textures_->rasterisations();
    if (recording_) {
        // Must be off before replay(), whose clip calls would otherwise be recorded again.
        recording_ = false;
        bool draw = invalidated_ || frameCount_ < kAlwaysDrawnFrames || fingerprint_ != shownFingerprint_;
        if (!draw) {
            // The screen already shows this picture: keeping it costs nothing.
            commands_.clear();
            // Tells waitForNextFrame() that neither the display nor the cap below held this frame
            // back.
            lastSkipped_ = true;
            ++framesSkipped_;
            frameTimes_.workDone(textures_->rasterisations() - rastersBefore);
            return;
        }
        replay();
        shownFingerprint_ = fingerprint_;
        invalidated_ = false;
    }
    lastSkipped_ = false;
    // Read before the present, because the back buffer's contents are not defined after it.
    if (keepFrames_) captureFrame();
    SDL_RenderPresent(renderer_);
    frameTimes_.spanDone(FrameTimeLog::Span::Present);
    ++frameCount_;
    // Runs only after the frame's commands have been drawn and dropped, so no recorded pointer is
    // waiting on a cached texture.
    textures_->endFrame(frameCount_);
    texts_->endFrame(frameCount_);
    frameTimes_.spanDone(FrameTimeLog::Span::Caches);
    frameTimes_.workDone(textures_->rasterisations() - rastersBefore);
    if (window_) paceTicks_ = SDL_GetPerformanceCounter();
    if (window_ && !vsync_ && maxFps_ > 0) {
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 frameTicks = freq / static_cast<Uint64>(maxFps_);
        Uint64 now = SDL_GetPerformanceCounter();
        if (lastPresentTicks_ != 0 && now - lastPresentTicks_ < frameTicks) {
            // With a million ticks a second and a cap of 60, a frame lasts 16666 ticks; after 6666
            // of them the wait is 10 ms. Fractions are cut off, so the wait does not overshoot by
            // rounding.
            Uint64 waitMs = (frameTicks - (now - lastPresentTicks_)) * 1000 / freq;
            if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        }
        // Read again after the delay, so the next interval is measured from the real end of this
        // one.
        lastPresentTicks_ = SDL_GetPerformanceCounter();
        paceTicks_ = lastPresentTicks_;
    }
    frameTimes_.waitDone();
}

// Always returns at least 1, which waitForNextFrame() needs because it divides by the result. A
// 144 Hz display with a cap of 60 gives 60.
int Renderer::refreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    int hz = (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
                 ? mode.refresh_rate
                 : kFallbackRefreshRate;
    if (maxFps_ > 0) hz = std::min(hz, maxFps_);
    return hz;
}

// Paces only frames that present() skipped, since a frame that was shown has already had its wait
// there.
void Renderer::waitForNextFrame() {
    // Its destructor logs the end of the wait on each way out of the function, early returns
    // included.
    struct WaitEnd {
        FrameTimeLog& log;
        ~WaitEnd() { log.waitDone(); }
    } end{frameTimes_};
    if (!window_ || !lastSkipped_) return;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 period = freq / static_cast<Uint64>(refreshRate());
    Uint64 now = SDL_GetPerformanceCounter();
    Uint64 due = paceTicks_ + period;
    if (paceTicks_ == 0 || now >= due) {
        // Late (or no frame shown yet): count from now rather than rushing to catch up.
        paceTicks_ = now;
        return;
    }
    // Rounds to the nearest millisecond: at a million ticks a second, 8600 ticks left make a wait
    // of 9 ms.
    Uint64 waitMs = ((due - now) * 1000 + freq / 2) / freq;
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    // Set to the time that was due, not the time now, so rounding and late wake-ups do not add up
    // over many frames.
    paceTicks_ = due;
}

// Replaces kept_ only when the read succeeds; after a failure the frame kept earlier stays.
void Renderer::captureFrame() {
    SDL_RenderFlush(renderer_);
    FrameImage img;
    img.width = outputW_;
    img.height = outputH_;
    // The cast comes first so the whole product is computed in std::size_t rather than int.
    img.rgba.resize(static_cast<std::size_t>(outputW_) * outputH_ * 4);
    // ABGR8888 is R, G, B, A in memory order on little- and big-endian alike.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), outputW_ * 4) != 0) {
        Log::error("renderer: cannot read the frame back: ", SDL_GetError());
        return;
    }
    kept_ = std::move(img);
}

// For a window this is a copy of the frame captured by present(), empty if none was kept. A
// headless renderer reads its surface directly, so it needs no capture.
FrameImage Renderer::lastFrame() const {
    if (!surface_) return kept_;
    // Headless: the surface holds the frame until the next beginFrame().
    SDL_RenderFlush(renderer_);
    FrameImage img;
    img.width = surface_->w;
    img.height = surface_->h;
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    // Converts to tightly packed rows, whatever the surface's own pitch is.
    SDL_ConvertPixels(img.width, img.height, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), img.width * 4);
    return img;
}

bool Renderer::savePng(const std::string& path) const {
    FrameImage img = lastFrame();
    if (img.empty()) {
        Log::error("screenshot '", path, "': no frame has been kept (call setKeepFrames(true) for a window)");
        return false;
    }
    // The surface only borrows img's pixels, so img has to live until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Log::error("screenshot '", path, "': ", SDL_GetError());
        return false;
    }
    int rc = image::savePng(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::error("screenshot '", path, "': cannot write: ", SDL_GetError());
        return false;
    }
    return true;
}

// --- Clipping -----------------------------------------------------------------

void Renderer::pushClip(const ScreenRect& rect) {
    // Cut against the clip already in force, so a nested clip can only shrink: 0 to 100 followed
    // by 50 to 150 leaves 50 to 100.
    ScreenRect c = clip().intersect(rect);
    clips_.push_back(c);
    applyClip();
}

// Each entry on the stack is already cut to those beneath it, so dropping the top one restores the
// outer clip in full. An extra pop does nothing.
void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void Renderer::resetClip() {
    clips_.clear();
    applyClip();
}

ScreenRect Renderer::clip() const {
    if (!clips_.empty()) return clips_.back();
    return {0, 0, static_cast<float>(outputW_), static_cast<float>(outputH_)};
}

// Recorded or applied at once, depending on recording_. The numbers go into the hash, because a
// moved clip changes the picture even when the draw calls stay the same.
void Renderer::setSdlClip(bool on, int x, int y, int w, int h) {
    if (recording_) {
        Command c;
        c.kind = Command::Kind::Clip;
        c.clipOn = on;
        c.clip[0] = x;
        c.clip[1] = y;
        c.clip[2] = w;
        c.clip[3] = h;
        mixValue(c.kind);
        mixValue(on);
        mix(c.clip, sizeof c.clip);
        commands_.push_back(c);
        return;
    }
    // Remembered so drawTextureNow() can cut its runs to the clip without asking SDL.
    sdlClip_ = {on, x, y, w, h};
    if (!on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{x, y, w, h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        setSdlClip(false, 0, 0, 0, 0);
        return;
    }
    const ScreenRect& c = clips_.back();
    SDL_Rect r;
    // Rounds outwards so partly covered pixels stay inside: a clip from 10.4 to 20.2 becomes 10 to
    // 21, a width of 11.
    r.x = static_cast<int>(std::floor(c.x));
    r.y = static_cast<int>(std::floor(c.y));
    r.w = std::max(0, static_cast<int>(std::ceil(c.right())) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(c.bottom())) - r.y);
    // An empty clip rectangle means "no clipping" to SDL; draw calls check
    // for an empty clip themselves instead.
    if (r.w == 0 || r.h == 0) r = {0, 0, 0, 0};
    setSdlClip(true, r.x, r.y, r.w, r.h);
}

// --- Drawing ------------------------------------------------------------------

namespace {
// Stands in for the empty clip that SDL cannot express. Each draw call has to test it, or a fully
// clipped item would appear unclipped.
bool clippedAway(const std::vector<ScreenRect>& clips) { return !clips.empty() && clips.back().empty(); }
}  // namespace

// Until endPrefetch(), the normal drawing code can run without drawing: drawSprite() only lists
// what it would need, and the other draw calls return at once. Clips still apply, so sprites
// clipped away are not listed.
void Renderer::beginPrefetch() {
    prefetching_ = true;
    prefetch_.clear();
}

void Renderer::endPrefetch() {
    prefetching_ = false;
    textures_->prefetch(prefetch_);
    prefetch_.clear();
}

void Renderer::drawSprite(std::string_view contentPath, const ScreenRect& dst, const SpriteStyle& style) {
    if (dst.empty() || clippedAway(clips_)) return;
    // Comes before the tint test, so a sprite that is still fully transparent is prepared too.
    if (prefetching_) {
        prefetch_.push_back(
            {std::string(contentPath), dst.w, dst.h, !style.slice.active(), turned(style), true, turnOf(style)});
        return;
    }
    if (recording_) {
        if (style.tint.a <= 0.0f) return;
        Command cmd;
        cmd.kind = Command::Kind::Sprite;
        // Copied, because the caller's text may be gone by the time present() replays the command.
        cmd.path = std::string(contentPath);
        cmd.rect = dst;
        cmd.style = style;
        mixValue(cmd.kind);
        // Only the path is hashed, not the image behind it.
        mix(contentPath.data(), contentPath.size());
        mixRect(dst);
        mixStyle(style);
        commands_.push_back(std::move(cmd));
        return;
    }
    if (style.tint.a <= 0.0f) return;
    drawSpriteNow(contentPath, dst, style);
}

void Renderer::drawSpriteNow(std::string_view contentPath, const ScreenRect& dst, const SpriteStyle& style) {
    ScreenRect at;
    // A copy, because spriteTexture() clears the turn in the style when it finds a raster with the
    // turn already in it.
    SpriteStyle drawn = style;
    if (const Texture* t = spriteTexture(contentPath, dst, drawn, at)) drawTextureNow(*t, at, drawn);
}

// Picks the texture for a sprite and writes to at where it goes. The style is both input and
// output: after a turned raster is chosen, its rotation and flips are cleared. Returns null when
// there is nothing to draw.
const Texture* Renderer::spriteTexture(std::string_view contentPath, const ScreenRect& dst, SpriteStyle& style,
                                       ScreenRect& at) {
    // A sliced sprite keeps its fractional rectangle, as drawNineSlice() stretches the parts to
    // fit anyway.
    if (style.slice.active()) {
        const Texture& t = textures_->get(contentPath, dst.w, dst.h);
        at = dst;
        return t.sdl ? &t : nullptr;
    }
    // Whole pixels, rasterised for exactly these: the copy is a plain one.
    const int w = TextureCache::exactPixels(dst.w), h = TextureCache::exactPixels(dst.h);
    TurnedBox box;
    // If no turned raster is to be had, the code falls through to the upright one with the style
    // unchanged, and SDL does the turning.
    if (turned(style))
        if (const Texture* t = textures_->turned(contentPath, w, h, turnOf(style), box)) {
            // The box gives the turned raster's offset from the sprite's corner: with dst.x 10.7
            // and box.x -3, the copy starts at 7.
            at = {std::floor(dst.x) + static_cast<float>(box.x), std::floor(dst.y) + static_cast<float>(box.y),
                  static_cast<float>(t->width), static_cast<float>(t->height)};
            // The turn is already in the pixels; left set, it would be applied a second time when
            // drawn.
            style.rotation = 0.0f;
            style.flipX = style.flipY = false;
            return t;
        }
    const Texture& t = textures_->exact(contentPath, w, h);
    at = t.placeholder ? dst
                       : ScreenRect{std::floor(dst.x), std::floor(dst.y), static_cast<float>(w), static_cast<float>(h)};
    return t.sdl ? &t : nullptr;
}

// While recording, only a pointer to the texture is stored, so it must stay alive until present().
// The hash sees its handle and size, not its pixels, so changing the pixels in place does not by
// itself cause a redraw.
void Renderer::drawTexture(const Texture& t, const ScreenRect& dst, const SpriteStyle& style) {
    if (prefetching_ || !t.sdl || dst.empty() || style.tint.a <= 0.0f || clippedAway(clips_)) return;
    if (!recording_) {
        drawTextureNow(t, dst, style);
        return;
    }
    Command cmd;
    cmd.kind = Command::Kind::Texture;
    cmd.texture = &t;
    cmd.rect = dst;
    cmd.style = style;
    mixValue(cmd.kind);
    mixValue(t.sdl);
    mixValue(t.width);
    mixValue(t.height);
    mixRect(dst);
    mixStyle(style);
    commands_.push_back(cmd);
}

void Renderer::drawTextureNow(const Texture& t, const ScreenRect& dst, const SpriteStyle& style) {
    SDL_Color c = toSdl(style.tint);
    SDL_SetTextureColorMod(t.sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.sdl, c.a);
    bool turned = style.rotation != 0.0f || style.flipX || style.flipY;
    // A turned copy has empty corners to blend; a faded one, every pixel.
    SDL_SetTextureBlendMode(t.sdl, t.opaque && c.a == 255 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A turned sprite ignores its slices, and the texture is turned as one piece.
    if (style.slice.active() && !turned) {
        drawNineSlice(t, dst, style);
        return;
    }
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (!turned) {
        if (drawnByRuns(t, dst, style)) {
            // Drawn at once: SDL's clip is the one in force, and nothing later is known.
            int clip[4] = {0, 0, outputW_, outputH_};
            if (sdlClip_.on) {
                clip[0] = std::max(0, sdlClip_.x);
                clip[1] = std::max(0, sdlClip_.y);
                clip[2] = std::min(outputW_, sdlClip_.x + sdlClip_.w);
                clip[3] = std::min(outputH_, sdlClip_.y + sdlClip_.h);
            }
            scratchCopies_.clear();
            planRuns(t, dst, c.a != 255, clip, nullptr, scratchCopies_);
            drawRuns(t, style.tint, scratchCopies_.data(), scratchCopies_.size());
            return;
        }
        SDL_RenderCopyF(renderer_, t.sdl, nullptr, &d);
        return;
    }
    // The pivot is a fraction of the drawn size: 0.5, 0.5 on a 40 by 20 rectangle is the point 20,
    // 10, measured from its corner.
    SDL_FPoint pivot{style.pivot.x * dst.w, style.pivot.y * dst.h};
    int flip = (style.flipX ? SDL_FLIP_HORIZONTAL : 0) | (style.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen; ours is counter-clockwise.
    SDL_RenderCopyExF(renderer_, t.sdl, nullptr, &d, -static_cast<double>(style.rotation), &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

bool Renderer::drawnByRuns(const Texture& t, const ScreenRect& dst, const SpriteStyle& style) const {
    // One to one on whole pixels only: a stand-in drawn scaled has no runs that match the screen.
    return t.opacity && style.rotation == 0.0f && !style.flipX && !style.flipY && !style.slice.active() &&
           dst.w == static_cast<float>(t.width) && dst.h == static_cast<float>(t.height) &&
           dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
}

// Splits one texture into copies of its runs, cut to the clip and, when cover is given, to what
// later draws leave visible. Positions must be whole and the size one to one, as drawnByRuns()
// checks.
void Renderer::planRuns(const Texture& t, const ScreenRect& dst, bool faded, const int* clip, FrameCover* cover,
                        std::vector<RunCopy>& out) {
    const int ox = static_cast<int>(dst.x), oy = static_cast<int>(dst.y);
    const auto& runs = t.opacity->runs;
    // Bottom band first: what a run covers joins the cover below it.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        const OpacityRuns::Run& run = *it;
        // Fully transparent parts add nothing to the picture, so they are never copied.
        if (run.kind == OpacityRuns::Kind::Clear) continue;
        const int x0 = std::max(ox + run.x, clip[0]), y0 = std::max(oy + run.y, clip[1]);
        const int x1 = std::min(ox + run.x + run.w, clip[2]), y1 = std::min(oy + run.y + run.h, clip[3]);
        if (x0 >= x1 || y0 >= y1) continue;
        // A faded texture shows what is behind it, so even its opaque runs are blended and hide
        // nothing.
        const bool opaque = run.kind == OpacityRuns::Kind::Opaque && !faded;
        // The copy stops where the cover below takes over: a run ending at row 80 with cover from
        // row 60 is copied only to row 60, and not at all if it starts there or lower.
        const int shown = cover ? std::min(y1, cover->coveredFrom(x0, x1)) : y1;
        // The source is the screen position less the texture's own: with the texture at x 100 and
        // a clip starting at 115, copying begins at texture column 15.
        if (y0 < shown) out.push_back({x0 - ox, y0 - oy, x0, y0, x1 - x0, shown - y0, !opaque});
        // Adds the run's full clipped area, including rows just trimmed, since those are covered
        // as well.
        if (cover && opaque) cover->cover(x0, y0, x1, y1);
    }
}

void Renderer::drawRuns(const Texture& t, Color tint, const RunCopy* copies, std::size_t n) {
    const SDL_Color c = toSdl(tint);
    SDL_SetTextureColorMod(t.sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.sdl, c.a);
    // Matches neither mode used below, so the first copy always sets one. After that SDL is called
    // only when the mode changes.
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    for (std::size_t i = 0; i < n; ++i) {
        const RunCopy& c = copies[i];
        const SDL_BlendMode want = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (want != mode) SDL_SetTextureBlendMode(t.sdl, mode = want);
        const SDL_Rect src{c.sx, c.sy, c.w, c.h};
        const SDL_FRect d{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                          static_cast<float>(c.h)};
        SDL_RenderCopyF(renderer_, t.sdl, &src, &d);
    }
}

// Corners keep their scaled size, edges stretch one way and the middle both ways. Texture colour,
// alpha and blend mode must already be set, as drawTextureNow() does before calling.
void Renderer::drawNineSlice(const Texture& t, const ScreenRect& dst, const SpriteStyle& style) {
    const NineSlice& s = style.slice;
    float nw = t.naturalWidth > 0 ? t.naturalWidth : static_cast<float>(t.width);
    float nh = t.naturalHeight > 0 ? t.naturalHeight : static_cast<float>(t.height);
    // Slices are given in natural units, whatever size the raster has: a natural width of 50
    // rasterised at 200 gives a factor of 4, so a left slice of 10 covers 40 texture pixels.
    float kx = t.width / nw, ky = t.height / nh;  // texture pixels per natural pixel
    // Source edges in texture pixels.
    float sx[4] = {0, s.left * kx, t.width - s.right * kx, static_cast<float>(t.width)};
    float sy[4] = {0, s.top * ky, t.height - s.bottom * ky, static_cast<float>(t.height)};
    // Destination borders, shrunk evenly when the rectangle is too small for them.
    float bl = s.left * s.scale, br = s.right * s.scale, bt = s.top * s.scale, bb = s.bottom * s.scale;
    // Borders of 30 and 30 in a width of 40 are scaled by two thirds to 20 each, which leaves no
    // middle. Each axis is shrunk on its own.
    if (bl + br > dst.w && bl + br > 0) {
        float f = dst.w / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bt + bb > dst.h && bt + bb > 0) {
        float f = dst.h / (bt + bb);
        bt *= f;
        bb *= f;
    }
    float dx[4] = {dst.x, dst.x + bl, dst.right() - br, dst.right()};
    float dy[4] = {dst.y, dst.y + bt, dst.bottom() - bb, dst.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The edges are rounded, not the widths, so neighbouring parts share an edge and no
            // source column or row is lost or used twice.
            SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])), 0, 0};
            src.w = static_cast<int>(std::lround(sx[col + 1])) - src.x;
            src.h = static_cast<int>(std::lround(sy[row + 1])) - src.y;
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Skips parts without area, such as the middle when the borders fill the rectangle or
            // a side whose slice is 0.
            if (src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(renderer_, t.sdl, &src, &d);
        }
    }
}

void Renderer::fillRect(const ScreenRect& rect, Color color) {
    if (prefetching_ || rect.empty() || color.a <= 0.0f || clippedAway(clips_)) return;
    if (!recording_) {
        fillRectNow(rect, color);
        return;
    }
    Command cmd;
    cmd.kind = Command::Kind::Fill;
    cmd.rect = rect;
    cmd.color = color;
    // The kind is mixed first, so different kinds of command with the same numbers do not hash
    // alike.
    mixValue(cmd.kind);
    mixRect(rect);
    mixColor(color);
    commands_.push_back(cmd);
}

void Renderer::fillRectNow(const ScreenRect& rect, Color color) {
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void Renderer::drawRect(const ScreenRect& rect, Color color, float thickness) {
    if (rect.empty()) return;
    // At least one pixel, but no more than half of either side, so opposite borders meet without
    // crossing.
    float t = std::min({std::max(thickness, 1.0f), rect.w * 0.5f, rect.h * 0.5f});
    fillRect({rect.x, rect.y, rect.w, t}, color);
    fillRect({rect.x, rect.bottom() - t, rect.w, t}, color);
    // The side bars run between the top and bottom ones: on a 100 by 40 rectangle with thickness 4
    // they are 32 high. Corners are thus painted once, which matters for a translucent colour.
    fillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    fillRect({rect.right() - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void Renderer::drawLine(Vec2 from, Vec2 to, Color color, float thickness) {
    if (prefetching_ || color.a <= 0.0f || clippedAway(clips_)) return;
    if (!recording_) {
        drawLineNow(from, to, color, thickness);
        return;
    }
    Command cmd;
    cmd.kind = Command::Kind::Line;
    cmd.from = from;
    cmd.to = to;
    cmd.color = color;
    cmd.thickness = thickness;
    mixValue(cmd.kind);
    float v[5] = {from.x, from.y, to.x, to.y, thickness};
    mix(v, sizeof v);
    mixColor(color);
    commands_.push_back(cmd);
}

// Up to one pixel thick, SDL's own line is used; thicker lines are built as a quad.
void Renderer::drawLineNow(Vec2 from, Vec2 to, Color color, float thickness) {
    SDL_Color c = toSdl(color);
    if (thickness <= 1.0f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
        return;
    }
    Vec2 d = (to - from).normalized();
    if (d == Vec2{}) d = {1, 0};
    // Half the thickness at right angles to the line: direction (1, 0) with thickness 4 gives (0,
    // 2), so the quad reaches 2 to each side.
    Vec2 n = Vec2{-d.y, d.x} * (thickness * 0.5f);
    // Thin lines light the pixel at their coordinates; centring thick ones on
    // pixel centres keeps both in line.
    Vec2 half{0.5f, 0.5f};
    Vec2 p[4] = {from + n + half, to + n + half, to - n + half, from - n + half};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {0, 0}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Renderer::drawPolyline(std::span<const Vec2> points, Color color, bool closed, float thickness) {
    if (points.size() < 2) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) drawLine(points[i], points[i + 1], color, thickness);
    // Two points are not closed, because that would draw the same segment again and darken a
    // translucent line.
    if (closed && points.size() > 2) drawLine(points.back(), points.front(), color, thickness);
}

void Renderer::drawText(std::string_view utf8, const ScreenRect& box, const TextStyle& style) {
    if (prefetching_ || utf8.empty() || style.color.a <= 0.0f || clippedAway(clips_)) return;
    // A wrap of 0 means no wrapping, so a box narrower than one pixel wraps at 1 instead.
    int wrap = style.wrap ? std::max(1, static_cast<int>(std::floor(box.w))) : 0;
    const Texture* t = texts_->get(utf8, style.face, static_cast<int>(std::lround(style.size)), style.hAlign, wrap);
    if (!t) return;
    // The handle alone does not identify the text: a freed texture's address can come back for
    // another string of the same size.
    if (recording_) mix(utf8.data(), utf8.size());
    float x = box.x, y = box.y;
    // Text wider than the box gives a negative offset and sticks out equally on both sides when
    // centred. Text 41 wide in a box of 100 at x 10 lands on 39.5, which is rounded to 40 below.
    if (style.hAlign == HAlign::Center)
        x = box.x + (box.w - t->width) * 0.5f;
    else if (style.hAlign == HAlign::Right)
        x = box.right() - t->width;
    if (style.vAlign == VAlign::Middle)
        y = box.y + (box.h - t->height) * 0.5f;
    else if (style.vAlign == VAlign::Bottom)
        y = box.bottom() - t->height;
    // Whole pixels keep glyphs sharp.
    ScreenRect dst{std::round(x), std::round(y), static_cast<float>(t->width), static_cast<float>(t->height)};
    // The cache lookup takes no colour, so the colour is applied as a tint and one raster serves
    // any colour.
    SpriteStyle s;
    s.tint = style.color;
    drawTexture(*t, dst, s);
}

// Makes the same cache lookup as drawText(), so measuring and then drawing with equal settings
// agree in size. Wrapping depends on wrapWidth alone; style.wrap is not read here.
Vec2 Renderer::measureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    if (utf8.empty()) return {};
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth))) : 0;
    const Texture* t = texts_->get(utf8, style.face, static_cast<int>(std::lround(style.size)), style.hAlign, wrap);
    if (!t) return {};
    return {static_cast<float>(t->width), static_cast<float>(t->height)};
}

// --- Images ---------------------------------------------------------------------

Vec2 Renderer::spriteSize(std::string_view contentPath) { return textures_->naturalSize(contentPath); }

// Built on first use and kept until the renderer goes or resizeHeadless() drops it. If creation
// fails, the empty texture is kept rather than tried again, and drawTexture() ignores it because
// it has no SDL texture.
const Texture& Renderer::softDot() {
    if (softDot_) return *softDot_;
    softDot_ = std::make_unique<Texture>();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSoftDotSize, kSoftDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return *softDot_;
    auto* px = static_cast<Uint32*>(s->pixels);
    float c = (kSoftDotSize - 1) * 0.5f;
    for (int y = 0; y < kSoftDotSize; ++y) {
        for (int x = 0; x < kSoftDotSize; ++x) {
            // Distance from the centre as a share of the radius of 32: about 0.02 for the
            // innermost pixels, 1 at the rim, and more in the corners, which the clamp makes fully
            // transparent.
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
            // A bright core that fades smoothly to nothing at the rim.
            float a = clamp01(1.0f - d);
            // A smoothstep curve, flat at both ends: 0.25 becomes about 0.16, 0.5 stays 0.5.
            a = a * a * (3.0f - 2.0f * a);
            // The pitch is in bytes and px counts whole pixels, hence the division by 4. The dot
            // is white, so a tint gives it its colour.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, channel(a));
        }
    }
    softDot_->sdl = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    // The sizes are set only with a real texture, so a failed dot keeps its defaults.
    if (softDot_->sdl) {
        SDL_SetTextureBlendMode(softDot_->sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(softDot_->sdl, SDL_ScaleModeLinear);
        softDot_->width = softDot_->height = kSoftDotSize;
        softDot_->naturalWidth = softDot_->naturalHeight = kSoftDotSize;
    }
    return *softDot_;
}

}  // namespace engine
