// roadmorph: plays the game, or reads and edits saved progress.
#include <fstream>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/game_session.h"
#include "engine/storage/progress_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    rm::AppOptions options;
    try {
        options = rm::parseCommandLine(args);
    } catch (const rm::UsageError& e) {
        std::cerr << "roadmorph: " << e.what() << "\n" << rm::usageText();
        return 2;
    }
    // Tested before progressArgs, so `--data-dir D --help` prints the usage to standard output
    // with status 0, not the error path's 2.
    if (options.help) {
        std::cout << rm::usageText();
        return 0;
    }
    // Tests whether the list is set, not whether it has words: a bare `progress` still goes here
    // and never starts the game.
    if (options.progressArgs) return rm::runProgressCommand(*options.progressArgs, options.dataDir, std::cout, std::cerr);
    return rm::runGameSession(options);
}
