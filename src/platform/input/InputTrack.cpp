/*
 * Reads and writes the line-based text form of an input track. Loading pulls the whole file into
 * memory and hands it to a parser that cuts it into lines, sorts them into header lines and frame
 * events, and collects errors as it goes; a single error means no track is returned. Writing
 * produces the same grammar, so what the reader accepts and what the writer emits must change
 * together. Saving goes through a temporary file that replaces the target only once it is fully
 * written.
 */
#include "platform/input/InputTrack.h"

#include <SDL.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Held as 64 bits so that larger parsed values can be compared with it and reported, not wrapped.
constexpr std::int64_t kMaxFrame = std::numeric_limits<std::int32_t>::max();

// Newline is absent because lines are split before this is used; '\r' is present so that files
// with CRLF endings parse the same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Views into the line, so names can be taken verbatim from the remainder.
std::vector<std::string_view> tokenize(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        // The check drops the empty token that trailing whitespace would otherwise add.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Succeeds only if the whole text is consumed: "12x" stops at the x and gives nullopt, as do empty
// text and values too large for T. Callers therefore need no separate check for trailing
// characters.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = floatFromChars(s.data(), s.data() + s.size(), value);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), value);
    auto [end, ec] = r;
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // Keeps infinities and NaN out of positions and fps; a NaN would also slip through range
        // checks, since its comparisons are false.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

template <class T>
std::string formatNumber(T value) {
    // 64 characters are ample for a 64-bit integer, which needs at most 20. The result is not
    // null-terminated, so the string is built from the range up to end.
    char buf[64];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = floatToChars(buf, buf + sizeof buf, value);
    else
        r = std::to_chars(buf, buf + sizeof buf, value);
    auto [end, ec] = r;
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Used only to word an error: "tap" without a frame in front is reported as a missing frame
// number. The commands themselves are matched in parseCommand().
bool isCommandWord(std::string_view s) {
    return s == "tap" || s == "down" || s == "move" || s == "up" || s == "key" || s == "press" || s == "focusLost";
}

// Must agree with parseHeader(), where a word without a branch of its own would be read as play
// and share the duplicate check of frames.
bool isHeaderWord(std::string_view s) {
    return s == "fps" || s == "seed" || s == "play" || s == "runHash" || s == "date" || s == "adsFill" || s == "frames";
}

// YYYY-MM-DD, a day the calendar has, from 1970 on (as --date takes it).
std::optional<LocalDate> parseDate(std::string_view s) {
    // The length check makes the fixed indexes valid, and the digit check below guarantees that
    // the three parsed numbers exist before they are dereferenced.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    LocalDate d{*parseNumber<int>(s.substr(0, 4)), *parseNumber<int>(s.substr(5, 2)),
                *parseNumber<int>(s.substr(8, 2))};
    // The calendar check knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does
    // not.
    const std::chrono::year_month_day ymd{std::chrono::year{d.year}, std::chrono::month{static_cast<unsigned>(d.month)},
                                          std::chrono::day{static_cast<unsigned>(d.day)}};
    if (d.year < 1970 || !ymd.ok()) return std::nullopt;
    return d;
}

std::string formatDate(const LocalDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// For "1:2:3" the loop parses 1, then 2, then 3, where no colon is left and the count is 3. "1:2"
// ends with 2 parts, and "1:2:" fails on the empty last part. Negative numbers are accepted.
bool isPlayString(std::string_view s) {
    int parts = 0;
    while (true) {
        std::size_t colon = s.find(':');
        if (!parseNumber<int>(s.substr(0, colon))) return false;
        ++parts;
        if (colon == std::string_view::npos) break;
        s.remove_prefix(colon + 1);
    }
    return parts == 3;
}

// Good for one run: run() moves the result out. Until then result_.track has to hold a value,
// because error() takes the source name from it and the header and event code writes into it.
class Parser {
public:
    explicit Parser(std::string_view source) { result_.track.emplace().source = source; }

    InputTrack::LoadResult run(std::string_view text) {
        int lineNo = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t nl = text.find('\n', pos);
            std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
            // Cutting at '#' before anything else means a comment can follow a header or an event,
            // but no name can contain that character. Without a '#', find() gives npos and the
            // whole line is kept.
            parseLine(++lineNo, line.substr(0, line.find('#')));
            if (nl == std::string_view::npos) break;
            pos = nl + 1;
        }
        // Dropped only after the last line, so the caller gets the errors of the whole file in one
        // go and never a partial track.
        if (!result_.errors.empty()) result_.track.reset();
        return std::move(result_);
    }

private:
    template <class... A>
    void error(int line, const A&... a) {
        std::string msg = Log::join(result_.track->source, ":", line, ": ", a...);
        Log::error(msg);
        result_.errors.push_back(std::move(msg));
    }

    void parseLine(int line, std::string_view text) {
        // Tokens are views into this trimmed text, and parseCommand() subtracts their pointers
        // from it, so the same view has to be passed on.
        text = trim(text);
        auto tok = tokenize(text);
        if (tok.empty()) return;
        if (isHeaderWord(tok[0])) {
            parseHeader(line, tok);
            return;
        }
        auto frame = parseNumber<std::int64_t>(tok[0]);
        if (!frame) {
            // Only picks the message. "1.5" and "+5" start like numbers and are called bad frame
            // numbers, although neither parses as a whole number here.
            char c = tok[0].front();
            if ((c >= '0' && c <= '9') || c == '-' || c == '+')
                error(line, "bad frame number '", tok[0], "'");
            else if (isCommandWord(tok[0]))
                error(line, "missing frame number before '", tok[0], "'");
            else
                error(line, "expected a frame number, fps, seed, play, runHash, date, adsFill or frames, got '", tok[0],
                      "'");
            return;
        }
        if (*frame < 0 || *frame > kMaxFrame) {
            error(line, "frame ", *frame, " is out of range (0..", kMaxFrame, ")");
            return;
        }
        if (tok.size() < 2) {
            error(line, "missing command after frame ", *frame);
            return;
        }
        InputTrack::Event ev;
        ev.frame = *frame;
        if (!parseCommand(line, text, tok, ev)) return;
        // Line numbers start at 1, so 0 means no event has been accepted yet. Equal frames are
        // fine and keep their file order. Rejected events do not move lastFrame_, so one bad line
        // does not cause order errors in the lines after it.
        if (lastFrameLine_ && ev.frame < lastFrame_) {
            error(line, "frame ", ev.frame, " comes after frame ", lastFrame_, " (line ", lastFrameLine_,
                  "); events must be in frame order");
            return;
        }
        lastFrame_ = ev.frame;
        lastFrameLine_ = line;
        result_.track->events.push_back(std::move(ev));
    }

    // Returns false only after reporting an error; ev may then be half filled and the caller
    // discards it. The caller has made sure that tok[1] exists.
    bool parseCommand(int line, std::string_view text, const std::vector<std::string_view>& tok,
                      InputTrack::Event& ev) {
        using C = InputTrack::Command;
        std::string_view cmd = tok[1];
        // Everything after the command word, verbatim.
        std::string_view rest =
            tok.size() > 2 ? text.substr(static_cast<std::size_t>(tok[2].data() - text.data())) : std::string_view{};
        if (cmd == "tap" || cmd == "up" || cmd == "focusLost") {
            ev.command = cmd == "tap" ? C::Tap : cmd == "up" ? C::Up : C::FocusLost;
            if (tok.size() > 2) {
                error(line, "'", cmd, "' takes no arguments, got '", rest, "'");
                return false;
            }
            return true;
        }
        if (cmd == "down" || cmd == "move") {
            ev.command = cmd == "down" ? C::Down : C::Move;
            if (tok.size() < 4) {
                error(line, "'", cmd, "' needs x and y");
                return false;
            }
            if (tok.size() > 4) {
                error(line, "'", cmd, "' takes only x and y, got extra '", tok[4], "'");
                return false;
            }
            // Both coordinates are parsed before returning, so a line with two bad numbers reports
            // both.
            auto x = parseNumber<float>(tok[2]);
            auto y = parseNumber<float>(tok[3]);
            if (!x) error(line, "bad number '", tok[2], "' for x");
            if (!y) error(line, "bad number '", tok[3], "' for y");
            if (!x || !y) return false;
            ev.position = {*x, *y};
            return true;
        }
        if (cmd == "key") {
            ev.command = C::Key;
            if (tok.size() < 4) {
                error(line, "'key' needs a key name and down or up");
                return false;
            }
            // The state is taken from the end because key names may contain spaces. In "12 key
            // Left Shift down" the last token is "down", rest is "Left Shift down", and cutting
            // rest where the state begins leaves "Left Shift" after trimming.
            std::string_view state = tok.back();
            if (state != "down" && state != "up") {
                error(line, "'key' must end with down or up, got '", state, "'");
                return false;
            }
            std::string_view name = trim(rest.substr(0, static_cast<std::size_t>(state.data() - rest.data())));
            if (!InputTrack::isValidKeyName(name)) {
                error(line, "unknown key name '", name, "'");
                return false;
            }
            ev.name = name;
            ev.down = state == "down";
            return true;
        }
        if (cmd == "press") {
            ev.command = C::Press;
            if (tok.size() < 3) {
                error(line, "'press' needs an object name");
                return false;
            }
            // The name runs to the end of the line, with inner spaces kept as written, and is not
            // checked against anything here.
            ev.name = rest;
            return true;
        }
        error(line, "unknown command '", cmd, "'");
        return false;
    }

    void parseHeader(int line, const std::vector<std::string_view>& tok) {
        std::string_view key = tok[0];
        // A reference to the slot that remembers where this word was first seen, with 0 for not
        // yet. One check thus serves the seven words.
        int& seen = key == "fps"       ? fpsLine_
                    : key == "seed"    ? seedLine_
                    : key == "play"    ? playLine_
                    : key == "runHash" ? runHashLine_
                    : key == "date"    ? dateLine_
                    : key == "adsFill" ? adsFillLine_
                                       : framesLine_;
        if (seen) {
            error(line, "duplicate '", key, "' (first on line ", seen, ")");
            return;
        }
        // Set before the value is checked, so a second line for the same word is a duplicate even
        // if the first had a bad value.
        seen = line;
        if (tok.size() != 2) {
            error(line, "'", key, "' needs exactly one value");
            return;
        }
        std::string_view v = tok[1];
        InputTrack& t = *result_.track;
        if (key == "fps") {
            auto fps = parseNumber<double>(v);
            // The empty check comes first because the comparisons dereference fps. Zero is
            // excluded, 1000 is allowed.
            if (!fps || *fps <= 0.0 || *fps > 1000.0)
                error(line, "fps must be a number above 0 and at most 1000, got '", v, "'");
            else
                t.fps = *fps;
        } else if (key == "seed") {
            auto seed = parseNumber<std::uint64_t>(v);
            if (!seed)
                error(line, "seed must be a whole number from 0 to ", std::numeric_limits<std::uint64_t>::max(),
                      ", got '", v, "'");
            else
                t.seed = *seed;
        } else if (key == "runHash") {
            auto hash = parseNumber<std::uint64_t>(v);
            if (!hash)
                error(line, "runHash must be a whole number from 0 to ", std::numeric_limits<std::uint64_t>::max(),
                      ", got '", v, "'");
            else
                t.runHash = *hash;
        } else if (key == "date") {
            auto date = parseDate(v);
            if (!date)
                error(line, "date must be a real day YYYY-MM-DD from 1970 on, got '", v, "'");
            else
                t.date = *date;
        } else if (key == "adsFill") {
            // Any single token is accepted and stored as written.
            t.adsFill = std::string(v);
        } else if (key == "frames") {
            auto frames = parseNumber<std::int64_t>(v);
            if (!frames || *frames < 0 || *frames > kMaxFrame)
                error(line, "frames must be a whole number from 0 to ", kMaxFrame, ", got '", v, "'");
            else
                t.frames = *frames;
        } else {
            if (!isPlayString(v))
                error(line, "play must be W:S:C with three whole numbers, got '", v, "'");
            else
                t.play = std::string(v);
        }
    }

    InputTrack::LoadResult result_;
    std::int64_t lastFrame_ = 0;
    int lastFrameLine_ = 0;
    int fpsLine_ = 0, seedLine_ = 0, playLine_ = 0, runHashLine_ = 0, dateLine_ = 0, adsFillLine_ = 0, framesLine_ = 0;
};

}  // namespace

InputTrack::LoadResult InputTrack::parse(std::string_view text, std::string_view source) {
    return Parser(source).run(text);
}

InputTrack::LoadResult InputTrack::load(const std::filesystem::path& file) {
    // Gives failures before parsing the same shape as parse errors: one logged message and no
    // track.
    auto fail = [&](const std::string& why) {
        LoadResult r;
        r.errors.push_back(Log::join(file.string(), ": ", why));
        Log::error(r.errors.back());
        return r;
    };
    std::error_code ec;
    // The overload with an error code does not throw; a missing path and a directory both end in
    // this message.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no such input track file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(Log::join("cannot open: ", std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    // Checks the input stream and not text, because inserting an empty buffer sets the fail bit on
    // text. An empty file is thus no read error and parses to a track with default values and no
    // events.
    if (in.bad()) return fail("read error");
    return parse(text.str(), file.string());
}

// Accepts names that survive being written and read back: '#' would start a comment and outer
// spaces would be trimmed away. SDL must also know the name; it takes a C string, hence the copy
// of the view.
bool InputTrack::isValidKeyName(std::string_view name) {
    if (name.empty() || name.find('#') != std::string_view::npos || name != trim(name)) return false;
    std::string s(name);
    return SDL_GetKeyFromName(s.c_str()) != SDLK_UNKNOWN;
}

// Optional headers are written only when set, so reading the text back leaves the others unset.
// Events are written in stored order without sorting, and the parser rejects a frame that goes
// backwards.
std::string InputTrack::toText() const {
    std::string out;
    out += "fps " + formatNumber(fps) + "\n";
    out += "seed " + formatNumber(seed) + "\n";
    if (play) out += "play " + *play + "\n";
    if (runHash) out += "runHash " + formatNumber(*runHash) + "\n";
    if (date) out += "date " + formatDate(*date) + "\n";
    if (adsFill) out += "adsFill " + *adsFill + "\n";
    if (frames) out += "frames " + formatNumber(*frames) + "\n";
    for (const Event& e : events) {
        out += formatNumber(e.frame);
        switch (e.command) {
            case Command::Tap:
                out += " tap";
                break;
            case Command::Up:
                out += " up";
                break;
            case Command::Down:
            case Command::Move:
                out += e.command == Command::Down ? " down " : " move ";
                out += formatNumber(e.position.x) + " " + formatNumber(e.position.y);
                break;
            case Command::Key:
                out += " key " + e.name + (e.down ? " down" : " up");
                break;
            case Command::Press:
                out += " press " + e.name;
                break;
            case Command::FocusLost:
                out += " focusLost";
                break;
        }
        out += "\n";
    }
    return out;
}

bool InputTrack::save(const std::filesystem::path& file) const {
    std::filesystem::path tmp = file;
    // The temporary file sits beside the target, so the rename stays within one directory.
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse while the
        // file is open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) out << toText();
        // The flush pushes buffered bytes out while a failure, such as a full disk, can still be
        // noticed and the old file left untouched.
        if (!out || !out.flush()) {
            Log::error(file.string(), ": cannot write input track: ", std::strerror(errno));
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is logged before the cleanup, which reuses ec and would overwrite the
        // reason.
        Log::error(file.string(), ": cannot write input track: ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
