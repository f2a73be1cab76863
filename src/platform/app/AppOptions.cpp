/*
 * Turns the command line into an AppOptions value, or into an error message at the first argument
 * that does not hold up. parse() walks argv once, left to right, and reads numbers, dates and
 * sizes through small helpers that accept a text only when all of it fits the form. Ranges are
 * checked where each option is read, while rules between two options wait until the loop is done.
 * A failure drops the half-filled options. A repeated option overwrites its earlier value, except
 * --screenshot-at, which collects its times.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Reads the whole of `s` as one number: "60" passes, while "", "60x" and "1e999" are refused. The
// integer branch can write `out` and still return false ("12x" leaves 12), so callers must check
// the result before using the value.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* stop = nullptr;
        double v = std::strtod(s.c_str(), &stop);
        // strtod gives infinity on overflow and also reads the words "nan" and "inf". NaN compares
        // false with everything, so without the finite test it would pass range checks such as `s
        // < 0 || s > kMaxSeconds`.
        if (stop != end || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars takes a minus sign for signed types only, so "-1" reaches the caller's range
        // check as an int but fails here as an unsigned seed.
        auto r = std::from_chars(s.data(), end, out);
        return r.ec == std::errc() && r.ptr == end;
    }
}
// The longest headless run asked for in seconds: a year of game time. Longer
// would overflow the frame count it turns into.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

// 2024 and 2000 are leap years; 2100 is not, being divisible by 100 but not by 400.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// YYYY-MM-DD, exactly: four digits, two, two, and a day the month has.
bool parseDate(const std::string& s, LocalDate& out) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    // Positions 4 and 7 hold the dashes. With the other eight known to be digits, the three
    // parseNumber calls below cannot fail, which is why their results go unread.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    LocalDate d;
    parseNumber(s.substr(0, 4), d.year);
    parseNumber(s.substr(5, 2), d.month);
    parseNumber(s.substr(8, 2), d.day);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    // The month was checked above, so the index stays inside the table. 2024-02-29 gets 28 + 1 =
    // 29 days and passes; 2023-02-29 gets 28 and is refused.
    const int days = kDays[d.month - 1] + (d.month == 2 && isLeapYear(d.year) ? 1 : 0);
    if (d.day > days) return false;
    out = d;
    return true;
}

// WxH, two whole numbers and nothing else.
bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which parseNumber
    // refuses. Zero and negative sizes pass here; the caller checks the range.
    const std::size_t x = s.find('x');
    return x != std::string::npos && parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h);
}
}  // namespace

bool AppOptions::parsePlay(const std::string& text, PlayRequest& out) {
    int parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t colon = text.find(':', start);
        // A colon must follow the first two parts and must not follow the third: "0:2" fails at i
        // = 1, "0:2:1:4" at i = 2.
        if ((i < 2) != (colon != std::string::npos)) return false;
        std::string piece = text.substr(start, i < 2 ? colon - start : std::string::npos);
        if (!parseNumber(piece, parts[i]) || parts[i] < 0) return false;
        start = colon + 1;
    }
    // Written only when all three parts are good, so a failed call leaves the caller's request as
    // it was.
    out = {parts[0], parts[1], parts[2]};
    return true;
}

const char* AppOptions::usage() {
    return "usage: vestro [options]\n"
           "  --headless               no window, no audio device; fixed frame time\n"
           "  --frames N | --seconds S how long a headless run lasts (default: until the run ends or 600 s)\n"
           "  --fps F                  simulation steps a second, a headless run's frame rate (default 60,\n"
           "                           or the input track's)\n"
           "  --seed S                 random seed (default: from the clock in window mode, 1 headless)\n"
           "  --data-dir DIR           where the preference store lives (default: the user's data folder)\n"
           "  --content DIR            content folder (default: the built one)\n"
           "  --play W:S:C             start a run of world W, stage S, character C at once\n"
           "  --input FILE             play an input track;  --record FILE  record one (window mode) that\n"
           "                           replays headless to the same run\n"
           "  --screenshot FILE        write the last frame as PNG\n"
           "  --screenshot-at T        also write FILE-T.png T seconds into the run (repeatable); the run's\n"
           "                           own clock, frames / fps, which goes on while the game is paused\n"
           "  --date YYYY-MM-DD        today's date when the run begins (headless default 2026-01-01, or the\n"
           "                           input track's; a window's default is the system calendar)\n"
           "  --ads-fill always|never|P  how often the simulated ads fill (default always)\n"
           "  --size WxH               window or frame size in pixels (default 1280x720)\n"
           "  --json                   print a summary on exit\n"
           "  --list-ui                print on exit the UI objects a track can `press` on the screen then\n";
}

std::optional<AppOptions> AppOptions::parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    auto fail = [&](const std::string& msg) {
        error = msg;
        return std::optional<AppOptions>{};
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` onto the value it takes, so the loop's own ++i then goes on to the next
        // option. Returns false when argv ends first.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--list-ui")
            o.listUi = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || s < 0 || s > kMaxSeconds)
                return fail("--seconds needs a number of seconds from 0 to 31536000 (a year)");
            o.seconds = s;
        } else if (a == "--fps") {
            // Parsed straight over the default of 60. An out-of-range value left in `o` never gets
            // out, since fail() returns an empty optional.
            if (!value(v) || !parseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return fail("--fps needs a number from 1 to 1000");
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v) || !parseNumber(v, s)) return fail("--seed needs a whole number, 0 or more");
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--content") {
            if (!value(o.contentDir) || o.contentDir.empty()) return fail("--content needs a folder");
        } else if (a == "--play") {
            PlayRequest p;
            if (!value(v) || !parsePlay(v, p)) return fail("--play needs W:S:C, three whole numbers such as 0:2:1");
            o.play = p;
        } else if (a == "--input") {
            if (!value(o.inputTrack) || o.inputTrack.empty()) return fail("--input needs a track file");
        } else if (a == "--record") {
            if (!value(o.recordTrack) || o.recordTrack.empty()) return fail("--record needs a file to write");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a PNG file name");
        } else if (a == "--screenshot-at") {
            double t = 0;
            if (!value(v) || !parseNumber(v, t) || t < 0 || t > kMaxSeconds)
                return fail("--screenshot-at needs a time in seconds from 0 to 31536000 (a year)");
            o.screenshotAt.push_back(t);
        } else if (a == "--date") {
            LocalDate d;
            if (!value(v) || !parseDate(v, d)) return fail("--date needs a real date YYYY-MM-DD, from 1970 on");
            o.date = d;
        } else if (a == "--ads-fill") {
            if (!value(o.adsFill) || o.adsFill.empty()) return fail("--ads-fill needs always, never or a chance 0..1");
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
                o.height > 8192)
                return fail("--size needs WxH in pixels from 64 to 8192, such as 1280x720");
        } else {
            return fail("unknown argument '" + a + "' (try --help)");
        }
    }
    // Checked after the loop, so the two options may come in either order. What counts is that a
    // value was given, not that it is non-zero: --frames 0 with --seconds 0 is refused too.
    if (o.frames && o.seconds) return fail("--frames and --seconds cannot both be given");
    if (!o.screenshotAt.empty() && o.screenshot.empty()) return fail("--screenshot-at needs --screenshot FILE too");
    if (!o.recordTrack.empty() && o.headless) return fail("--record works in window mode only");
    return o;
}

}  // namespace engine
