#pragma once
// Rendered text, cached as white textures (the draw call tints them, so one
// texture serves every colour) by (text, face, pixel size, alignment, wrap
// width). Entries unused for kEvictAfterFrames frames are dropped at the end
// of a frame. Fonts: DejaVu Sans and DejaVu Sans Bold from the system's font
// folder; when they cannot be opened, one error is logged and text draws
// nothing. Owned by the Renderer; main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/render/DrawTypes.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 120;
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white text texture; nullptr for empty text or when no font can be
    // opened. wrapWidth 0 breaks lines at '\n' only. `align` places the lines
    // of a multi-line text within the texture.
    const Texture* get(std::string_view utf8, FontFace face, int pixelSize, HAlign align, int wrapWidth);
    // Height of one line of the font in pixels (0 without a font).
    int lineHeight(FontFace face, int pixelSize);

    void endFrame(std::uint64_t frame);
    std::size_t size() const { return entries_.size(); }
    int renders() const { return renders_; }  // textures made since creation
    void clear();

private:
    struct Key {
        std::string text;
        FontFace face;
        int size;
        HAlign align;
        int wrap;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(FontFace face, int pixelSize);

    SDL_Renderer* renderer_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
    int renders_ = 0;
    bool fontErrorLogged_ = false;
    Key probe_;  // reused for lookups so a cache hit allocates nothing new
};

}  // namespace engine
