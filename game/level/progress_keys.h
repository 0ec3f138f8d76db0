#pragma once
// The settings keys the game reads and writes, and the car-in-use rule. Every key holds a 32-bit
// integer and every read passes 0 for an absent key, so absent and 0 behave alike.
#include <string>

namespace rm {

class Engine;
class SettingsStore;

namespace keys {
inline constexpr const char* LevelNo = "LevelNo";
inline constexpr const char* LevelOpen = "LevelOpen";
inline constexpr const char* TotalCash = "TotalCash";
inline constexpr const char* LevelCash = "LevelCash";
inline constexpr const char* XP = "XP";
inline constexpr const char* GetKilled = "GetKilled";
inline constexpr const char* RoboticEnemyShark = "RoboticEnemyShark";
inline constexpr const char* SimpleEnemyShark = "SimpleEnemyShark";
inline constexpr const char* sharkenemy = "sharkenemy";
inline constexpr const char* RoboTransform = "RoboTransform";
inline constexpr const char* GunSelected = "GunSelected";
inline constexpr const char* VehicleNo = "VehicleNo";
inline constexpr const char* RoboDead = "RoboDead";
inline constexpr const char* Mode = "Mode";
inline constexpr const char* RemoteConfigCheck = "RemoteConfigCheck";
inline constexpr const char* TermsShown = "TermsShown";
inline constexpr const char* userConsent = "userConsent";
/// "unLockCar1" .. "unLockCar5": car n (0..4) is owned when key n + 1 holds 1.
std::string unLockCar(int carIndex);
}  // namespace keys

/// The engine's settings store (a service every game scene has).
SettingsStore& prefs(Engine& engine);
/// Reads a key with 0 for absent, as every game read does.
int getKey(Engine& engine, const std::string& key);
/// Writes a key; a write the disk refuses stays in memory and is retried (SettingsStore::saveError).
void setKey(Engine& engine, const std::string& key, int value);
/// Adds delta to a counter key (saturating at the 32-bit limits); on disk the delta is added to
/// whatever another process committed meanwhile, so two processes' additions both count.
void addKey(Engine& engine, const std::string& key, int delta);
/// Winning level `lvlNo` opens the next one: "LevelOpen" (read afresh) goes to lvlNo + 1 when it
/// is lvlNo, so a second win of the same level, here or in another process, opens nothing more.
void unlockLevelAfter(Engine& engine, int lvlNo);

/// The car in use: the chosen car when it is 0..4 and owned, otherwise car 0.
int carInUse(Engine& engine, int vehicleNo);

}  // namespace rm
