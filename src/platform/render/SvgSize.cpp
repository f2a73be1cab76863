/*
 * Reads an SVG's size from its text alone, scanning only as much XML as that takes. The file
 * reader loads the text and passes it to the scanner, which skips the prolog, walks the root tag's
 * attributes and hands the chosen values to the length or viewBox parser, both built on one number
 * reader. The pieces passed between them are views into the caller's text, so that text must
 * outlive the scan. Wherever the answer is in doubt the result is nullopt rather than a guess.
 */
#include "platform/render/SvgSize.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number as the rasteriser reads it: no leading blanks, no "inf"/"nan"/hex.
// Returns the rest of the text after it in `rest`.
std::optional<float> number(std::string_view s, std::string_view& rest) {
    if (s.empty()) return std::nullopt;
    char c0 = s[0];
    // strtof would skip leading blanks and accept "inf" or "nan", so the first character is
    // checked here. A signed "+inf" gets past this and is refused by the isfinite test below.
    if (!(std::isdigit(static_cast<unsigned char>(c0)) || c0 == '.' || c0 == '+' || c0 == '-')) return std::nullopt;
    std::string_view digits = (c0 == '+' || c0 == '-') ? s.substr(1) : s;
    // Tested after the sign is taken off, so "-0x10" is refused like "0x10"; strtof would read
    // both as hex.
    if (digits.starts_with("0x") || digits.starts_with("0X")) return std::nullopt;
    // strtof needs a terminated string, and the view may sit in the middle of a larger text.
    std::string copy(s);
    char* end = nullptr;
    float v = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || !std::isfinite(v)) return std::nullopt;
    rest = s.substr(static_cast<std::size_t>(end - copy.c_str()));
    return v;
}

std::optional<float> length(std::string_view s) {
    std::string_view unit;
    auto v = number(s, unit);
    if (!v || !(*v > 0.0f)) return std::nullopt;
    constexpr float kDpi = 96.0f;
    float px;
    if (unit.empty() || unit == "px")
        px = *v;
    else if (unit == "pt")
        px = *v / 72.0f * kDpi;
    else if (unit == "pc")
        px = *v / 6.0f * kDpi;
    else if (unit == "mm")
        px = *v / 25.4f * kDpi;
    else if (unit == "cm")
        px = *v / 2.54f * kDpi;
    else if (unit == "in")
        px = *v * kDpi;
    else
        return std::nullopt;  // %, em, ex: relative to something outside the file
    // For example, "10mm" is 10 / 25.4 * 96 = 37.8, which becomes 38.
    return std::ceil(px);
}

std::optional<Vec2> viewBoxSize(std::string_view s) {
    float v[4];
    for (float& x : v) {
        while (!s.empty() && (isSpace(s[0]) || s[0] == ',')) s.remove_prefix(1);
        // The same view is input and rest: number() takes its input by value, so s simply moves
        // past what was read. Separators are optional, so "0-5 20 10.2" reads as 0, -5, 20, 10.2
        // and gives 20 x 11.
        auto n = number(s, s);
        if (!n) return std::nullopt;
        x = *n;
    }
    while (!s.empty() && isSpace(s[0])) s.remove_prefix(1);
    // The origin may be any finite number; only the two sides must be positive. Text left after
    // the fourth number refuses the whole value.
    if (!s.empty() || !(v[2] > 0.0f) || !(v[3] > 0.0f)) return std::nullopt;
    return Vec2{std::ceil(v[2]), std::ceil(v[3])};
}

}  // namespace

std::optional<Vec2> svgDeclaredSize(std::string_view text) {
    // Skip the prolog: declarations, comments, a doctype.
    std::size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return std::nullopt;
        std::string_view rest = text.substr(at);
        std::string_view close;
        if (rest.starts_with("<!--"))
            close = "-->";
        else if (rest.starts_with("<?"))
            close = "?>";
        else if (rest.starts_with("<!"))
            close = ">";
        else
            break;
        // A doctype with declarations in brackets closes at the first '>' inside it; the search
        // for the next '<' then passes over what remains.
        std::size_t end = text.find(close, at + 2);
        if (end == std::string_view::npos) return std::nullopt;
        at = end + close.size();
    }
    std::string_view tag = text.substr(at);
    // The character after the name tells <svg> from a longer name that starts the same; the size
    // test keeps tag[4] within the text.
    if (!tag.starts_with("<svg") || tag.size() < 5 || !(isSpace(tag[4]) || tag[4] == '>' || tag[4] == '/'))
        return std::nullopt;
    tag.remove_prefix(4);

    std::optional<std::string_view> width, height, viewBox;
    bool repeated = false;
    // A second value replaces the first, but that never shows: the flag makes the whole result
    // nullopt once the tag is read.
    auto take = [&repeated](std::optional<std::string_view>& slot, std::string_view value) {
        repeated = repeated || slot.has_value();
        slot = value;
    };
    for (;;) {
        while (!tag.empty() && isSpace(tag[0])) tag.remove_prefix(1);
        if (tag.empty()) return std::nullopt;  // the tag does not end within the text
        if (tag[0] == '>' || tag[0] == '/') break;
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && !isSpace(tag[nameEnd]) && tag[nameEnd] != '=' && tag[nameEnd] != '>') ++nameEnd;
        std::string_view name = tag.substr(0, nameEnd);
        tag.remove_prefix(nameEnd);
        while (!tag.empty() && isSpace(tag[0])) tag.remove_prefix(1);
        // An attribute without a value ends the scan here, as the name loop also stops at '>'.
        if (tag.empty() || tag[0] != '=') return std::nullopt;
        tag.remove_prefix(1);
        while (!tag.empty() && isSpace(tag[0])) tag.remove_prefix(1);
        if (tag.empty() || (tag[0] != '"' && tag[0] != '\'')) return std::nullopt;
        char quote = tag[0];
        // Only the quote that opened the value closes it, so the other kind may appear inside.
        std::size_t end = tag.find(quote, 1);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(1, end - 1);
        tag.remove_prefix(end + 1);
        // The rasteriser ends a tag at its first '>', quoted or not.
        if (value.find('>') != std::string_view::npos) return std::nullopt;
        if (name == "width")
            take(width, value);
        else if (name == "height")
            take(height, value);
        else if (name == "viewBox")
            take(viewBox, value);
    }
    // Which of several values the rasteriser keeps is its own affair.
    if (repeated) return std::nullopt;
    // A nested <svg> sets the size again as the rasteriser reads on.
    for (std::size_t next = tag.find("<svg"); next != std::string_view::npos; next = tag.find("<svg", next + 4)) {
        // Text that stops right after "<svg" counts as a nested element. The search does not
        // parse, so an "<svg" in a later comment also gives nullopt.
        const char after = next + 4 < tag.size() ? tag[next + 4] : '>';
        if (isSpace(after) || after == '>' || after == '/') return std::nullopt;
    }
    // A width or height that is present rules out the viewBox: width="100%" gives nullopt even
    // when a viewBox follows.
    if (width || height) {
        if (!width || !height) return std::nullopt;
        auto w = length(*width), h = length(*height);
        if (!w || !h) return std::nullopt;
        return Vec2{*w, *h};
    }
    if (viewBox) return viewBoxSize(*viewBox);
    return std::nullopt;
}

std::optional<Vec2> svgDeclaredSizeOfFile(const char* path) {
    // The whole file: a nested <svg> anywhere changes the size.
    constexpr std::size_t kMaxBytes = 16u << 20;
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return std::nullopt;
    std::string text;
    char buf[16384];
    std::size_t n = 0;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0 && text.size() <= kMaxBytes) text.append(buf, n);
    SDL_RWclose(rw);
    // The loop stops once the limit is passed, so at most one buffer beyond it is held; exactly
    // kMaxBytes is still accepted.
    if (text.size() > kMaxBytes) return std::nullopt;
    return svgDeclaredSize(text);
}

}  // namespace engine
