// vestro-check: checks every content file against the game's rules and
// prints each problem with its file and field. Exit 0 when there is no
// error (warnings allowed), 1 on errors, 2 on a bad command line.
#include <cstring>
#include <iostream>
#include <string>

#include "level/ContentCheck.h"
#include "platform/core/Log.h"

#ifndef VESTRO_DEFAULT_CONTENT
#define VESTRO_DEFAULT_CONTENT "content"
#endif

namespace {

const char* kUsage =
    "usage: vestro-check [--content DIR] [--quiet]\n"
    "  --content DIR   the content folder to check (default: the built one)\n"
    "  --quiet         print errors only, no warnings or totals\n";

}  // namespace

int main(int argc, char** argv) {
    std::string content = VESTRO_DEFAULT_CONTENT;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "vestro-check: unknown argument '" << argv[i] << "'\n" << kUsage;
            return 2;
        }
    }
    // The checker reports every problem itself; the engine's own log lines
    // (a template built while checking) would repeat them.
    engine::Log::setPrinting(false);

    auto report = Vestro::Game::ContentCheck(content).run();
    for (const auto& e : report.errors) std::cout << "error: " << e << "\n";
    if (!quiet) {
        for (const auto& w : report.warnings) std::cout << "warning: " << w << "\n";
        std::cout << content << ": " << report.filesChecked << " files, " << report.levelsChecked << " levels, "
                  << report.errors.size() << " error" << (report.errors.size() == 1 ? "" : "s") << ", "
                  << report.warnings.size() << " warning" << (report.warnings.size() == 1 ? "" : "s") << "\n";
    }
    return report.ok() ? 0 : 1;
}
