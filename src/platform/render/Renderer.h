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
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ContentFolder.h"
#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"
#include "platform/render/FrameImage.h"
#include "platform/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache;
class TextCache;

struct WindowOptions {
    bool vsync = true;       // present in step with the display
    int maxFps = 60;         // frame cap applied by present() when vsync is off or unavailable; 0 = none
    bool resizable = true;
    bool highDpi = true;     // a backbuffer at the display's full pixel density
    bool fullscreen = false; // start in desktop fullscreen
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
    Vec2 windowSize() const;            // points; equals size() when headless
    float pixelsPerPoint() const;       // 1 without high DPI
    // Headless only: a new frame size. Cached textures are dropped (they
    // belong to the old SDL renderer); Texture references die with them.
    void resizeHeadless(int width, int height);

    // --- Window mode. No-ops when headless.
    void setFullscreen(bool on);        // desktop fullscreen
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

    // --- The last presented frame. Headless: read from the frame surface, so
    // call it between present() and the next beginFrame(). Window: kept only
    // after setKeepFrames(true), which costs a read-back per frame.
    void setKeepFrames(bool on) { keepFrames_ = on; }
    FrameImage lastFrame() const;
    // Writes the last presented frame as PNG. false (and a log line naming the path) on failure.
    bool savePng(const std::string& path) const;

    // --- Drawing (see the conventions above).
    // A sprite by content path (SVG rasterised at the drawn size, or PNG),
    // stretched over `dst`.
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

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    int outputW_ = 0;
    int outputH_ = 0;
    int maxFps_ = 0;
    bool vsync_ = false;
    bool keepFrames_ = false;
    std::uint64_t frameCount_ = 0;
    std::uint64_t lastPresentTicks_ = 0;
    std::vector<ScreenRect> clips_;
    FrameImage kept_;
    ContentFolder content_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<Texture> softDot_;
};

}  // namespace engine
