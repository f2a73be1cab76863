/*
 * Turns the command's arguments into one run over a recipe folder and reports how it went.
 * Arguments are read in full before any work starts, so a usage mistake ends the run with status 2
 * and nothing built. After that a single FolderBuild carries everything: buildSounds fills it, the
 * level report and writeClips work from it, and its error list decides the messages and the exit
 * status.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "SoundFolder.h"

namespace soundbuilder {

namespace {

constexpr const char* kUsage =
    "usage: vestro-soundbuilder [--clips FILE] [--levels] RECIPE_DIR OUT_DIR\n"
    "       vestro-soundbuilder [--clips FILE] [--levels] --check RECIPE_DIR\n"
    "Builds one .wav clip per .sfx or .song recipe of RECIPE_DIR into OUT_DIR.\n"
    "--clips FILE  also check the clip table FILE against the recipes (and take the music from it)\n"
    "--check       only parse, render and check; write nothing\n"
    "--levels      print each clip's loudness and peak against its kind's target\n";

std::string fixed(double value, int width, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// Text that already fills the column still gets one space, so neighbouring columns never run
// together: "effect" in width 7 gets one space, "music" two.
std::string padded(std::string_view text, std::size_t width) {
    return std::string(text) + std::string(text.size() < width ? width - text.size() : 1, ' ');
}

// One line a clip, then the loudest peak of each kind: their sum is the most
// the music, the footstep loop and one effect can reach together.
void printLevels(const FolderBuild& build, std::ostream& out) {
    std::map<ClipKind, double> loudestPeak;
    for (const BuiltClip& c : build.clips) {
        // The optional is dereferenced just below, so a clip without levelling data has to be
        // skipped; it is missing from the peaks too.
        if (!c.levelling) continue;
        const Levelling& l = *c.levelling;
        // A clip of pure zeros has a loudness of minus infinity, which prints as "-inf" in the
        // same column.
        out << padded(c.name, 17) << padded(kindName(c.kind), 7) << "loudest 50 ms " << fixed(l.loudnessDb, 6, 1)
            << " dB (target " << fixed(l.targetDb, 5, 1) << ")  peak " << fixed(l.peak, 4, 2) << " (ceiling "
            << fixed(loudnessTarget(c.kind).peakCeiling, 4, 2) << ")";
        if (l.silent) out << "  silent";
        if (l.heldByCeiling) out << "  held by the ceiling";
        out << "\n";
        // A kind seen for the first time starts at 0.0, because the map's operator[]
        // zero-initialises the entry.
        double& p = loudestPeak[c.kind];
        p = std::max(p, l.peak);
    }
    double sum = 0.0;
    out << "loudest peaks:";
    for (const auto& [kind, peak] : loudestPeak) {
        out << " " << kindName(kind) << " " << fixed(peak, 0, 2);
        sum += peak;
    }
    out << "; together " << fixed(sum, 0, 2) << " of full scale\n";
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::filesystem::path> clips;
    bool checkOnly = false;
    bool levels = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--check") {
            checkOnly = true;
        } else if (a == "--levels") {
            levels = true;
        } else if (a == "--clips") {
            // The next argument is taken as the file whatever it looks like, even if it starts
            // with a dash; only a missing one is refused.
            if (i + 1 >= args.size()) {
                err << "vestro-soundbuilder: --clips needs a file\n" << kUsage;
                return 2;
            }
            clips = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            err << "vestro-soundbuilder: unknown option '" << a << "'\n" << kUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    // With --check there is no output folder to name, so one folder is expected instead of two.
    // This check also guards the positional[0] and positional[1] accesses below.
    if (positional.size() != (checkOnly ? 1u : 2u)) {
        err << "vestro-soundbuilder: expected " << (checkOnly ? "RECIPE_DIR" : "RECIPE_DIR and OUT_DIR") << "\n"
            << kUsage;
        return 2;
    }

    FolderBuild build = buildSounds(positional[0], clips);
    // Remembered before writing starts: an error that appears in the list only after writeClips
    // must still give status 1, but must not claim that no clip was written.
    const bool contentErrors = !build.errors.empty();
    if (!contentErrors && levels) printLevels(build, out);
    if (!contentErrors && !checkOnly) writeClips(build, positional[1]);
    for (const Diagnostic& d : build.errors) err << d.toString() << "\n";
    if (!build.errors.empty()) {
        err << "vestro-soundbuilder: " << build.errors.size() << (build.errors.size() == 1 ? " error" : " errors")
            << (contentErrors && !checkOnly ? ", no clip written" : "") << "\n";
        return 1;
    }
    out << "vestro-soundbuilder: " << build.clips.size() << " clips " << (checkOnly ? "checked" : "written") << "\n";
    return 0;
}

}  // namespace soundbuilder
