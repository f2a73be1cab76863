#pragma once
// Draws the game into a window, or for headless runs into an in-memory
// surface through SDL's software renderer (no display needed). Owns the SDL
// window and renderer and the texture and text caches. Main thread only.
//
// Screen-space drawing API, shared by the world pass, the UI toolkit and the
// overlays:
//   - coordinates are output pixels (the renderer's output size, which on a
//     high-DPI display is larger than the window's size in points), origin at
//     the top-left corner, x right, y down;
//   - rotations are degrees counter-clockwise as seen on screen (the sense of
//     Transform rotations), about the rectangle's pivot;
//   - colours are straight alpha, 0..1; everything is alpha-blended;
//   - later calls draw over earlier ones; every call is clipped to the
//     current clip rectangle (pushClip/popClip).
// A frame is beginFrame(clear colour), any draw calls, present(). Draw calls
// never fail loudly: an image that cannot be loaded draws a magenta
// placeholder and logs one error line per path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentFolder.h"
#include "platform/core/Math.h"
#include "platform/render/CoveredRows.h"
#include "platform/render/DrawTypes.h"
#include "platform/render/FrameCover.h"
#include "platform/render/FrameImage.h"
#include "platform/render/FrameTimeLog.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache;
class TextCache;

struct WindowOptions {
    bool vsync = true;  // present in step with the display
    int maxFps = 60;    // frame cap applied by present() when vsync is off or unavailable; 0 = none
    bool resizable = true;
    bool highDpi = true;      // a backbuffer at the display's full pixel density
    bool fullscreen = false;  // start in desktop fullscreen
};

class Renderer {
public:
    // A window of `width` x `height` points. nullptr (and a log line) when SDL
    // cannot make one. Initialises SDL video, SDL_image and SDL_ttf as needed.
    static std::unique_ptr<Renderer> createWindowed(const std::string& title, int width, int height,
                                                    const WindowOptions& options = {});
    // An offscreen frame of `width` x `height` pixels drawn by the software
    // renderer. Works with SDL_VIDEODRIVER=dummy. nullptr (and a log line) on failure.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool headless() const { return window_ == nullptr; }

    // --- Sizes. Output pixels are what the drawing API uses; window points are
    // what SDL's mouse and touch events report (the input module scales between them).
    int width() const { return outputW_; }
    int height() const { return outputH_; }
    Vec2 size() const { return {static_cast<float>(outputW_), static_cast<float>(outputH_)}; }
    Vec2 windowSize() const;       // points; equals size() when headless
    float pixelsPerPoint() const;  // 1 without high DPI
    // Headless only: a new frame size. Cached textures are dropped (they
    // belong to the old SDL renderer); Texture references die with them.
    void resizeHeadless(int width, int height);

    // --- Window mode. No-ops when headless.
    void setFullscreen(bool on);  // a borderless window over its display
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }  // bind to F11

    // --- Content: sprites are loaded by content path from this folder.
    void setContentFolder(ContentFolder content);
    const ContentFolder& contentFolder() const { return content_; }

    // --- Frame.
    // Starts a frame: picks up a changed window size, resets the clip stack
    // and clears to `clear`.
    void beginFrame(Color clear = Color::black());
    // Shows the frame (window) or finishes it (headless), applies the frame
    // cap, and lets the caches drop what has not been used for a while.
    void present();
    std::uint64_t frameCount() const { return frameCount_; }  // frames presented

    // --- Unchanged frames. While on, a frame's draw calls are recorded and
    // carried out only at present(), and only when their fingerprint (every
    // call with its arguments and texture, the clear colour, the output and
    // window sizes) differs from the last presented frame's: an equal frame is
    // neither cleared, drawn nor presented, and the picture on screen stays.
    // The first frames and the frame after invalidate() always draw. On by
    // default for a window, off headless. Takes effect at the next beginFrame().
    void setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    bool skipUnchangedFrames() const { return skipUnchanged_; }
    // The picture on screen may be lost (expose, resize, restore): the next frame draws.
    void invalidate() { invalidated_ = true; }
    // While on (and a frame is recorded, above), the rows of plain copies
    // (unturned, unfaded, whole pixels at their own size) that later opaque
    // rows hide are not drawn, and a copy's opaque rows are drawn without
    // blending (CoveredRows.h). The picture is the same; on by default where
    // WebGL may fill in software (the browser build).
    void setSkipCoveredRows(bool on) { skipCovered_ = on; }
    // Rows of copies left out of the last drawn frame as hidden.
    std::uint64_t coveredRowsSkipped() const { return coveredRowsSkipped_; }
    bool lastFrameSkipped() const { return lastSkipped_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }
    // Window only: after a skipped frame, sleeps until the next frame is due at
    // the display's refresh rate (or the frame cap, when lower), since no
    // vsync wait paced it. Returns at once after a presented frame or headless.
    void waitForNextFrame();

    // --- Preloading. Between beginPrefetch() and endPrefetch() drawSprite only
    // notes what it would draw and every other draw call does nothing; then
    // endPrefetch() makes the noted images at once, SVGs on worker threads
    // (see TextureCache::prefetch), so that the real draw calls find them cached.
    void beginPrefetch();
    void endPrefetch();

    // --- The last presented frame. Headless: read from the frame surface, so
    // call it between present() and the next beginFrame(). Window: kept only
    // after setKeepFrames(true), which costs a read-back per frame.
    void setKeepFrames(bool on) { keepFrames_ = on; }
    FrameImage lastFrame() const;
    // Writes the last presented frame as PNG. false (and a log line naming the path) on failure.
    bool savePng(const std::string& path) const;

    // --- Drawing (see the conventions above).
    // A sprite by content path (SVG rasterised at the drawn size, or PNG),
    // stretched over `dst`. Unless 9-sliced, an SVG is drawn over the whole
    // pixels dst starts in, each side rounded up (TextureCache::exactPixels),
    // from a raster of exactly that size; turned or mirrored, on the software
    // renderer, from that raster turned once (TextureCache::turned).
    void drawSprite(std::string_view contentPath, const ScreenRect& dst, const SpriteStyle& style = {});
    // A texture from one of the caches (or generated, e.g. softDot()).
    void drawTexture(const Texture& texture, const ScreenRect& dst, const SpriteStyle& style = {});
    void fillRect(const ScreenRect& rect, Color color);
    // An outline drawn inside the rectangle, `thickness` pixels wide.
    void drawRect(const ScreenRect& rect, Color color, float thickness = 1.0f);
    void drawLine(Vec2 from, Vec2 to, Color color, float thickness = 1.0f);
    // Connected segments; `closed` joins the last point back to the first.
    void drawPolyline(std::span<const Vec2> points, Color color, bool closed = false, float thickness = 1.0f);
    // UTF-8 text laid out in `box` by the style's alignment (and wrapped at the
    // box width when style.wrap). Text larger than the box overflows it; clip if needed.
    void drawText(std::string_view utf8, const ScreenRect& box, const TextStyle& style);
    // Pixel size the text takes when drawn; wrapWidth > 0 wraps at that width.
    Vec2 measureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0.0f);

    // --- Clipping. Each push narrows to its intersection with the current
    // clip; pops beyond the first push are ignored. beginFrame() clears the stack.
    void pushClip(const ScreenRect& rect);
    void popClip();
    void resetClip();         // drops every clip
    ScreenRect clip() const;  // the current clip (the whole output when none)

    // --- Images.
    // Natural size of a sprite in pixels (see Texture); the placeholder's 64x64
    // when it cannot be loaded.
    Vec2 spriteSize(std::string_view contentPath);
    // A soft round white dot, the default particle.
    const Texture& softDot();
    TextureCache& textures() { return *textures_; }
    TextCache& texts() { return *texts_; }

    // The SDL objects, for the app's event loop and tests; window() is null when headless.
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    Renderer() = default;
    bool initCaches();
    void updateOutputSize();
    void applyClip();
    void captureFrame();
    void drawNineSlice(const Texture& t, const ScreenRect& dst, const SpriteStyle& style);
    void drawTextureNow(const Texture& t, const ScreenRect& dst, const SpriteStyle& style);
    void drawSpriteNow(std::string_view contentPath, const ScreenRect& dst, const SpriteStyle& style);
    // The texture a sprite is drawn from now and where (null when it has none);
    // one already turned leaves `style` unturned.
    const Texture* spriteTexture(std::string_view contentPath, const ScreenRect& dst, SpriteStyle& style,
                                 ScreenRect& at);
    struct RunCopy;
    bool drawnByRuns(const Texture& t, const ScreenRect& dst, const SpriteStyle& style) const;
    // The copies that draw t's visible runs over dst within clip (x0, y0, x1, y1), less what `cover` covers
    // (when given), which then gains t's opaque runs.
    void planRuns(const Texture& t, const ScreenRect& dst, bool faded, const int* clip, FrameCover* cover,
                  std::vector<RunCopy>& out);
    void drawRuns(const Texture& t, Color tint, const RunCopy* copies, std::size_t n);
    void fillRectNow(const ScreenRect& rect, Color color);
    void drawLineNow(Vec2 from, Vec2 to, Color color, float thickness);
    void setSdlClip(bool on, int x, int y, int w, int h);
    void clearNow(Color clear);
    void replay();
    void planCopies();
    void mix(const void* data, std::size_t n);
    template <class T>
    void mixValue(const T& v) {
        mix(&v, sizeof v);
    }
    void mixColor(Color c);
    void mixRect(const ScreenRect& r);
    void mixStyle(const SpriteStyle& s);
    int refreshRate() const;

    // One recorded draw call of a frame that may be skipped.
    struct Command {
        enum class Kind { Texture, Sprite, Fill, Line, Clip };
        Kind kind = Kind::Texture;
        const Texture* texture = nullptr;
        std::string path;  // Sprite: made when the frame is drawn, side by side with the others
        ScreenRect rect;
        SpriteStyle style;
        Color color;
        Vec2 from, to;
        float thickness = 1.0f;
        bool clipOn = false;
        int clip[4] = {0, 0, 0, 0};
    };

    // A recorded copy drawn 1:1 at whole pixels, unturned and unfaded, and
    // the rows of its texture still seen.
    struct PlainCopy {
        const Texture* texture = nullptr;  // null: not such a copy
        int x = 0, y = 0;
        CoveredRows::Rows rows;
    };
    struct Resolved;
    PlainCopy plainCopy(const Command& c, const Resolved& r) const;
    void planCoveredRows();
    void drawRowsNow(const PlainCopy& p, const SpriteStyle& style);

    SDL_Window* window_ = nullptr;
    bool borderlessFullscreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before it went fullscreen
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    // Its pixels, zeroed by the system as pages are first touched: a replay
    // that never draws never touches them (SDL's own surface clears its
    // whole frame at creation, ~900 page faults at 1280x720).
    std::unique_ptr<void, void (*)(void*)> surfacePixels_{nullptr, std::free};
    int outputW_ = 0;
    int outputH_ = 0;
    int maxFps_ = 0;
    bool vsync_ = false;
    bool keepFrames_ = false;
    std::uint64_t frameCount_ = 0;
    std::uint64_t lastPresentTicks_ = 0;
    bool skipUnchanged_ = false;
    bool prefetching_ = false;
    std::vector<TextureCache::Request> prefetch_;
    bool recording_ = false;  // this frame's calls are being recorded
    bool invalidated_ = false;
    bool lastSkipped_ = false;
    std::uint64_t framesSkipped_ = 0;
    std::uint64_t fingerprint_ = 0;       // of the frame being recorded
    std::uint64_t shownFingerprint_ = 0;  // of the last presented frame
    Color clear_;
    std::vector<Command> commands_;
    // A replayed frame's draws, each command's texture and place resolved once.
    struct Resolved {
        const Texture* texture = nullptr;
        ScreenRect rect;
        bool byRuns = false;  // copied run by run (see OpacityRuns), in copies_[first, first + count)
        std::size_t first = 0, count = 0;
        int clip[4] = {0, 0, 0, 0};  // the clip it is drawn in, as x0, y0, x1, y1
    };
    struct RunCopy {
        int sx = 0, sy = 0;  // in the texture
        int x = 0, y = 0, w = 0, h = 0;
        bool blend = false;
    };
    std::vector<Resolved> resolved_;
    std::vector<RunCopy> copies_;
    std::vector<RunCopy> scratchCopies_;
    FrameCover cover_;
    bool skipCovered_ = false;
    std::vector<PlainCopy> plain_;  // per command, planned by planCoveredRows()
    CoveredRows covered_;
    std::uint64_t coveredRowsSkipped_ = 0;
    std::uint64_t paceTicks_ = 0;  // performance counter when the last frame was due or shown
    std::vector<ScreenRect> clips_;
    struct {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    } sdlClip_;  // what SDL clips to now
    FrameImage kept_;
    FrameTimeLog frameTimes_;  // window only, when VESTRO_FRAME_TIMES asks for it
    ContentFolder content_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<Texture> softDot_;
};

}  // namespace engine
