/*
 * Connects the game window's per-mode paint, key, timer and menu-command calls to the subsystems
 * that carry them out. A hook either forwards its arguments to a b3 function or does nothing. A
 * command hook may instead report itself through shell.NotAvailable and do nothing else. The hooks
 * keep no state of their own: whatever they pass on travels in the GameShell and, for screens, in
 * the Surface being painted.
 */
#include "game/shell/subsystem_hooks.h"

#include "game/data/character_dialogs.h"
#include "game/data/inventory_screens.h"
#include "game/data/store.h"
#include "game/graphics/screensaver.h"
#include "game/graphics/tile_pictures.h"
#include "game/shell/explore_wiring.h"
#include "game/shell/preferences_sheet.h"
#include "game/shell/relaxing_game.h"

// The bodies of the entry points into the game's subsystems (see subsystem_hooks.h).
// Each hook either calls its subsystem or, while that subsystem is not part of the game
// yet, does nothing (screens, keys, timers) or says so (commands).

namespace b3::hooks {

// --- Start-up load and paint ------------------------------------------------------------
void LoadAmbientSoundTables(GameShell&) {}
// Start-up steps with empty bodies, leaving the shell unchanged.
void LoadLureColourNames(GameShell&) {}
void ClearCurrentWorld(GameShell&) {}
void PrepareSpriteSlots(GameShell&) {}
void CreateGamePalette(GameShell&) {}
// Only the shell is forwarded; the surface is not used by the tile-picture build.
void BuildDueTilePictures(GameShell& shell, Surface&) { b3::BuildDueTilePictures(shell); }

// --- Screens by mode --------------------------------------------------------------------
void PaintPrefishScreen(GameShell& shell, Surface& surface) { DrawPrefishScreen(shell, surface); }
// The category chosen by mode is passed through unchanged.
void PaintInventoryScreen(GameShell& shell, Surface& surface, int category) {
  DrawInventoryScreen(shell, surface, category);
}
void PaintCareerStatistics(GameShell& shell, Surface& surface) { DrawStatisticsScreen(shell, surface); }
void PaintStoreScreen(GameShell& shell, Surface& surface) { DrawStoreScreen(shell, surface); }
// Screens with empty bodies leave the surface as it is.
void PaintRecordsView(GameShell&, Surface&) {}
void PaintScreensaver(GameShell& shell, Surface& surface) { b3::PaintScreensaver(shell, surface); }
void PaintOutsideWorld(GameShell& shell, Surface& surface) { PaintOutsideWorldScreen(shell, surface); }
void PaintAtHole(GameShell&, Surface&) {}
void PaintAfterCast(GameShell&, Surface&) {}
void PaintRapids(GameShell& shell, Surface& surface) { PaintRapidsScreen(shell, surface); }
void PaintSessionStatistics(GameShell&, Surface&) {}
void PaintEndOfSession(GameShell&, Surface&) {}

// --- Keys, clicks and timers by mode ----------------------------------------------------
void KeyInRecordsView(GameShell&, const KeyEvent&) {}
void StopScreensaver(GameShell& shell) { b3::StopScreensaver(shell); }
void KeyOnMap(GameShell& shell, const KeyEvent& key) { KeyOnMapScreen(shell, key); }
void KeyAtHole(GameShell&, const KeyEvent&) {}
void KeyWhileAiming(GameShell&, const KeyEvent&) {}
void MouseMoveWhileAiming(GameShell&, int, int) {}
void CastAtPoint(GameShell&, int, int) {}
void KeyAfterCast(GameShell&, const KeyEvent&) {}
void KeyInRapids(GameShell& shell, const KeyEvent& key) { KeyInRapidsScreen(shell, key); }
void KeyInSessionStatistics(GameShell&, const KeyEvent&) {}
// Only the screensaver's own timer id reaches OnScreensaverTimer; any other timer arriving in mode
// 900 is ignored.
void ScreensaverTick(GameShell& shell, int timerId) {
  if (timerId == kScreensaverTimer) OnScreensaverTimer(shell);
}
// The screensaver's resize handler takes no shell.
void ScreensaverResized(GameShell&) { b3::ScreensaverResized(); }
// Every timer id is passed on, leaving the map to pick out its own.
void MapTimer(GameShell& shell, int timerId) { MapTimerTick(shell, timerId); }
void AfterCastTimer(GameShell&, int) {}

// --- Menu commands ----------------------------------------------------------------------
void CreateNewCharacter(GameShell& shell) { b3::CreateNewCharacter(shell); }
// A hook with the same name as a b3 function must call it with b3::, since the unqualified name
// would find the hook itself and recurse.
void StartRelaxingGame(GameShell& shell) { b3::StartRelaxingGame(shell); }
// Tournament shares command 32772 with Relaxing; only the tournament choice is reported
// unavailable.
void StartTournamentSetup(GameShell& shell) { shell.NotAvailable("The tournament"); }
void ViewRecords(GameShell& shell) { shell.NotAvailable("View Records"); }
void StartScreensaver(GameShell& shell) { b3::StartScreensaver(shell); }
void EditPreferences(GameShell& shell) { b3::EditPreferences(shell); }
void ShowInventory(GameShell& shell) { b3::ShowInventory(shell); }
// The session command 32780 is separate from StartRelaxingGame and goes to the explore wiring.
void StartRelaxingSession(GameShell& shell) { StartRelaxingSessionCommand(shell); }
void VisitStore(GameShell& shell) { b3::VisitStore(shell); }
void ShowCareerStatistics(GameShell& shell) { b3::ShowCareerStatistics(shell); }
void QuitToMainMenu(GameShell& shell) { b3::QuitToMainMenu(shell); }
void MoveToAnotherWorld(GameShell& shell) { MoveToAnotherWorldCommand(shell); }
void ExitHole(GameShell& shell) { ExitHoleCommand(shell); }
void StartCast(GameShell& shell) { shell.NotAvailable("Cast / Recast"); }
// At the hole the inventory command opens the same ShowInventory as the menu.
void ShowInventoryAtHole(GameShell& shell) { b3::ShowInventory(shell); }
void ShowSessionStats(GameShell& shell) { shell.NotAvailable("Session Stats"); }
void EditRig(GameShell& shell) { shell.NotAvailable("Choose / Modify Rig"); }

}  // namespace b3::hooks
