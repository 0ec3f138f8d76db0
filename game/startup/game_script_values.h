#pragma once
// The game's own `print` values for UI scripts:
//   print shots    "FIRED LANDED": the player's light and heavy shots fired this level, and of
//                  them those that touched an enemy ("0 0" outside a level)
//   print lockon   the name of the enemy the lock-on holds, or "-"
//   print hits     the hits the player has taken this level (each costs 2 of its health; "0"
//                  outside a level)
namespace rm {

/// Adds the game's values to the script vocabulary; call once before scripts are parsed.
void addGameScriptValues();

}  // namespace rm
