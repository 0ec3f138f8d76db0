#pragma once
// Tuning of the shipped house ad network (assets/config/ad_network.json): load latency, fill rate,
// how long a full-screen ad runs before it can be closed, the reward, and the creatives it draws.
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rm::ads {

/// A bad ad_network.json; the message names the file and the field.
class AdConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a house ad shows: one of our own cars, the robot or a level, a caption and a call to
/// action.
struct HouseCreative {
    enum class Art { Car, Robot, Level };
    Art art = Art::Car;
    std::string caption = "Drive it. Transform it. Fight.";
    std::string callToAction = "PLAY NOW";
    std::string url;                        ///< store page the call to action opens; empty: none
    glm::vec3 color{0.95f, 0.55f, 0.1f};    ///< the card's colour
};

/// Behaviour of the house network.
struct HouseAdConfig {
    double loadLatencySeconds = 0.6;  ///< from load() to Loaded/FailedToLoad
    double fillRate = 0.9;            ///< 0..1: share of loads that succeed
    std::string failureMessage = "No fill";
    /// Real seconds a full-screen ad runs before it may close: the interstitial's countdown to
    /// its close control, and the rewarded video's length.
    double fullScreenSeconds = 3.0;
    /// 0: a full-screen ad stays until the player closes it; otherwise it closes by itself this
    /// long after it could first be closed (unattended runs).
    double autoCloseSeconds = 0;
    double rewardAmount = 1;
    std::string rewardType = "XP";
    unsigned seed = 0;                ///< fill decisions are reproducible
    std::vector<HouseCreative> creatives{HouseCreative{}};  ///< shown in turn; never empty
};

/// Any thread: parses ad_network.json text; `file` names the source in errors.
HouseAdConfig parseHouseAdConfig(const std::string& text, const std::string& file);
/// Main thread, start-up: reads the file; throws AdConfigError.
HouseAdConfig loadHouseAdConfig(const std::string& path);

}  // namespace rm::ads
