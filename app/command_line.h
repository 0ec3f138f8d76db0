#pragma once
// The roadmorph command line: play options, or the `progress` subcommand.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rm {

/// A command line that cannot be understood; main prints it with the usage and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AppOptions {
    std::string dataDir;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    std::string scene;
    std::optional<long long> frames;
    double fixedDt = 0;
    std::string scriptPath;
    std::string screenshotPath;
    std::string logPath;
    bool autopilot = false;
    bool noviceAutopilot = false;  ///< the autopilot plays with a player's limits (`--autopilot novice`)
    uint32_t seed = 1;             ///< the novice autopilot's luck
    bool help = false;  ///< --help or -h: print the usage and exit 0
    /// Words after "progress", when that subcommand was given.
    std::optional<std::vector<std::string>> progressArgs;
};

/// Parses argv (without the program name); throws UsageError.
AppOptions parseCommandLine(const std::vector<std::string>& args);

/// The usage text.
const char* usageText();

}  // namespace rm
