/*
 * Turns strings into textures and keeps them between frames. A lookup fills the reusable key, and
 * on a miss opens the font, renders the text in white and uploads it. Each hit or new entry is
 * stamped with the frame number last given to endFrame(), which the eviction sweep there compares
 * against, so endFrame() must be called with a rising count.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"

namespace engine {

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.face));
    mix(static_cast<std::size_t>(k.size));
    mix(static_cast<std::size_t>(k.align));
    mix(static_cast<std::size_t>(k.wrap));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    clear();
    for (auto& [k, f] : fonts_)
        if (f) font::close(f);
}

TTF_Font* TextCache::font(FontFace face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const char* file = face == FontFace::Bold ? kBoldFont : kRegularFont;
    // SDL_ttf sizes are points at 72 dpi, which makes a point one pixel.
    TTF_Font* f = font::open(file, pixelSize);
    if (!f && !fontErrorLogged_) {
        Log::error("text: cannot open font ", file, ": ", SDL_GetError());
        fontErrorLogged_ = true;
    }
    // A failed open is stored as null too, so the file is not tried again for this face and size.
    fonts_[key] = f;
    return f;
}

int TextCache::lineHeight(FontFace face, int pixelSize) {
    TTF_Font* f = font(face, std::max(1, pixelSize));
    return f ? font::lineSkip(f) : 0;
}

const Texture* TextCache::get(std::string_view utf8, FontFace face, int pixelSize, HAlign align, int wrapWidth) {
    if (utf8.empty()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    // Negative widths become 0 and so share one entry with unwrapped text.
    wrapWidth = std::max(0, wrapWidth);
    probe_.text.assign(utf8);
    probe_.face = face;
    probe_.size = pixelSize;
    // Alignment only changes the layout of a text of several lines.
    bool multiline = wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
    probe_.align = multiline ? align : HAlign::Left;
    probe_.wrap = wrapWidth;
    if (auto it = entries_.find(probe_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    TTF_Font* f = font(face, pixelSize);
    if (!f) return nullptr;
    // The alignment is state of the shared font, which may still hold that of an earlier text, so
    // it is set before each render.
    font::setWrappedAlign(f, probe_.align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : probe_.align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s =
        font::renderWrapped(f, probe_.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!s) {
        Log::error("text: cannot render \"", probe_.text, "\": ", SDL_GetError());
        return nullptr;
    }
    Texture t;
    t.sdl = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = t.naturalWidth = s->w;
    t.height = t.naturalHeight = s->h;
    SDL_FreeSurface(s);
    // Nothing is stored on failure, so the next call for this text tries again.
    if (!t.sdl) return nullptr;
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    ++renders_;
    // References into an unordered_map survive rehashing, so the returned pointer holds until
    // endFrame() or clear() drops the entry.
    Entry& e = entries_[probe_];
    e.texture = t;
    e.lastUsed = frame_;
    return &e.texture;
}

void TextCache::endFrame(std::uint64_t frame) {
    frame_ = frame;
    // Sweeping every 30th frame lets entries outlive the limit a little: one last used at frame 30
    // is 120 old at frame 150 and stays, then goes at 180.
    if (frame % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture.sdl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Fonts stay open, so text can be rendered again at once.
void TextCache::clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture.sdl);
    entries_.clear();
}

}  // namespace engine
