// vestro: parse the command line, build the app, run.
#include <iostream>

#include "game/GameHooks.h"
#include "platform/app/App.h"

// Turns the command line into options and exits with 2 and usage on stderr when they are bad, 0
// after help, otherwise with what the app's run returns.
int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::parse(argc, argv, error);
    if (!options) {
        std::cerr << "vestro: " << error << "\n" << engine::AppOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << engine::AppOptions::usage();
        return 0;
    }
    engine::App app(*options);
    return app.run(Vestro::Game::gameHooks());
}
