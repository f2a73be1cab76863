#include "CommandLine.h"

#include <filesystem>
#include <optional>

#include "SoundFolder.h"

namespace soundbuilder {

namespace {

constexpr const char* kUsage =
    "usage: vestro-soundbuilder [--clips FILE] RECIPE_DIR OUT_DIR\n"
    "       vestro-soundbuilder [--clips FILE] --check RECIPE_DIR\n"
    "Builds one .wav clip per .sfx or .song recipe of RECIPE_DIR into OUT_DIR.\n"
    "--clips FILE  also check the clip table FILE against the recipes\n"
    "--check       only parse, render and check; write nothing\n";

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::filesystem::path> clips;
    bool checkOnly = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a == "--check") {
            checkOnly = true;
        } else if (a == "--clips") {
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
    if (positional.size() != (checkOnly ? 1u : 2u)) {
        err << "vestro-soundbuilder: expected " << (checkOnly ? "RECIPE_DIR" : "RECIPE_DIR and OUT_DIR") << "\n"
            << kUsage;
        return 2;
    }

    FolderBuild build = buildFolder(positional[0]);
    if (clips) checkClipTableFile(*clips, build);
    const bool contentErrors = !build.errors.empty();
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
