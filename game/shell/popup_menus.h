#pragma once

#include "game/core/game_shell.h"
#include "game/platform/host.h"

namespace b3 {

// Command identifiers of the game window's popup menus.
namespace cmd {
constexpr int kCreateNewCharacter = 32771;
constexpr int kGoFishin = 32772;
constexpr int kViewRecords = 32773;
constexpr int kScreensaver = 32774;
constexpr int kPreferences = 32775;
constexpr int kHelpMain = 32776;
constexpr int kQuit = 32777;
constexpr int kInventory = 32779;
constexpr int kFishAtWorld = 32780;
constexpr int kVisitLocalStore = 32781;
constexpr int kStatistics = 32782;
constexpr int kQuitToMainMenu = 32783;
constexpr int kMoveToAnotherWorld = 32784;
constexpr int kExitHole = 32785;
constexpr int kCastRecast = 32786;
constexpr int kInventoryAtHole = 32787;
constexpr int kSessionStats = 32788;
constexpr int kChooseModifyRig = 32789;
constexpr int kPreferencesAtHole = 32790;
constexpr int kHelpAtHole = 32791;
constexpr int kHelpPrefish = 32792;
}  // namespace cmd

// "Main", "PrefishRelax" or "AtHole", with their items in menu order.
const PopupMenu& GamePopupMenu(PopupKind kind);

}  // namespace b3
