/*
 * Holds the three popup menus in one static table, built on first use, and returns one by kind.
 */
#include "game/shell/popup_menus.h"

namespace b3 {

const PopupMenu& GamePopupMenu(PopupKind kind) {
  // Indexed by the numeric value of PopupKind, so the order Main, PrefishRelax, AtHole must match
  // that enum. & marks the mnemonic letter and a tab comes before the shortcut shown on the right.
  static const PopupMenu menus[] = {
      {"Main",
       {{cmd::kGoFishin, "Go &Fishin'"},
        {0, ""},
        {cmd::kCreateNewCharacter, "&Create New Character"},
        {cmd::kHelpMain, "&Help\tF1"},
        {cmd::kPreferences, "&Preferences"},
        {cmd::kScreensaver, "&Screensaver"},
        {cmd::kViewRecords, "View &Records"},
        {0, ""},
        {cmd::kQuit, "&Quit"}}},
      {"PrefishRelax",
       {{cmd::kFishAtWorld, "&Fish at World!"},
        {cmd::kHelpPrefish, "&Help\tF1"},
        {cmd::kInventory, "&Inventory"},
        {cmd::kMoveToAnotherWorld, "&Move to Another World"},
        {cmd::kStatistics, "&Statistics"},
        {cmd::kVisitLocalStore, "&Visit Local Store"},
        {0, ""},
        {cmd::kQuitToMainMenu, "&Quit to Main Menu"}}},
      {"AtHole",
       {{cmd::kCastRecast, "&Cast / Recast"},
        {cmd::kInventoryAtHole, "&Inventory"},
        {cmd::kChooseModifyRig, "Choose / Modify &Rig"},
        {cmd::kHelpAtHole, "&Help\tF1"},
        {cmd::kPreferencesAtHole, "&Preferences"},
        {cmd::kSessionStats, "&Session Stats"},
        {0, ""},
        {cmd::kExitHole, "E&xit Hole"}}},
  };
  return menus[static_cast<int>(kind)];
}

}  // namespace b3
