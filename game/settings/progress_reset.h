#pragma once
// Resetting progress from the settings screen: every progress key goes back to its absent value
// (0, as every read of them passes), and the shared statics that carry progress go back with
// them. The consent answer, the remote ad switch and the player's settings are kept.
#include <string>
#include <vector>

namespace rm {

class Engine;

/// The keys a reset clears: levels, cash, XP, cars, counters and choices.
std::vector<std::string> progressKeys();
/// What the confirmation tells the player is lost.
extern const char* const kResetWarning;
/// Clears every progress key and shows the first-play guide again on the next level, in one commit.
void resetProgress(Engine& engine);

}  // namespace rm
