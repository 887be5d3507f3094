#pragma once

#include "game/data/game_shell.h"
#include "game/platform/keys.h"
#include "game/platform/surface.h"

// The entry points through which the game window reaches the game's subsystems: one
// function per screen, key set, timer and command that another subsystem carries out.
// mode_dispatch.cpp and commands.cpp call them; subsystem_hooks.cpp holds their bodies.
//
// Plugging a subsystem in: write the subsystem's own function in its folder (for example
// `void VisitStore(GameShell&)` in game/data/store.h) and replace the body of the hook in
// subsystem_hooks.cpp with a call to it. A command whose subsystem is not there yet says
// so with shell.NotAvailable(...) and does nothing else; a screen or key set that is not
// there yet draws or does nothing.
namespace b3::hooks {

// --- Start-up load and paint ------------------------------------------------------------
void LoadAmbientSoundTables(GameShell& shell);  // built in, cannot fail
void LoadLureColourNames(GameShell& shell);     // built in, cannot fail
void ClearCurrentWorld(GameShell& shell);
void PrepareSpriteSlots(GameShell& shell);
void CreateGamePalette(GameShell& shell);  // the first paint
void BuildDueTilePictures(GameShell& shell, Surface& surface);

// --- Screens by mode --------------------------------------------------------------------
void PaintPrefishScreen(GameShell& shell, Surface& surface);                  // 300
void PaintInventoryScreen(GameShell& shell, Surface& surface, int category);  // 500-518
void PaintCareerStatistics(GameShell& shell, Surface& surface);               // 550
void PaintStoreScreen(GameShell& shell, Surface& surface);                    // 600
void PaintRecordsView(GameShell& shell, Surface& surface);                    // 700-899
void PaintScreensaver(GameShell& shell, Surface& surface);                    // 900
void PaintOutsideWorld(GameShell& shell, Surface& surface);                   // 1000-1100, 7800
void PaintAtHole(GameShell& shell, Surface& surface);                         // 2000-2999
void PaintAfterCast(GameShell& shell, Surface& surface);                      // 3000-3999
void PaintRapids(GameShell& shell, Surface& surface);                         // 6000-6999
void PaintSessionStatistics(GameShell& shell, Surface& surface);              // 7400-7499
void PaintEndOfSession(GameShell& shell, Surface& surface);                   // 7995

// --- Keys, clicks and timers by mode ----------------------------------------------------
void KeyInRecordsView(GameShell& shell, const KeyEvent& key);        // 700-899
void StopScreensaver(GameShell& shell);                              // 900: any key, left click
void KeyOnMap(GameShell& shell, const KeyEvent& key);                // 1000-1100, 7800
void KeyAtHole(GameShell& shell, const KeyEvent& key);               // 2000-2099
void KeyWhileAiming(GameShell& shell, const KeyEvent& key);          // 2100
void MouseMoveWhileAiming(GameShell& shell, int x, int y);           // 2100
void CastAtPoint(GameShell& shell, int x, int y);                    // 2100: left click
void KeyAfterCast(GameShell& shell, const KeyEvent& key);            // 3000-3999
void KeyInRapids(GameShell& shell, const KeyEvent& key);             // 6000-6999
void KeyInSessionStatistics(GameShell& shell, const KeyEvent& key);  // 7400-7499
void ScreensaverTick(GameShell& shell, int timerId);                 // 900
void ScreensaverResized(GameShell& shell);                           // 900: a resize
void MapTimer(GameShell& shell, int timerId);                        // 1000-1100, 6000-6999
void AfterCastTimer(GameShell& shell, int timerId);                  // 3000-3999

// --- Menu commands ----------------------------------------------------------------------
void CreateNewCharacter(GameShell& shell);    // 32771
void StartRelaxingGame(GameShell& shell);     // 32772, "Relaxing"
void StartTournamentSetup(GameShell& shell);  // 32772, "Tournament"
void ViewRecords(GameShell& shell);           // 32773
void StartScreensaver(GameShell& shell);      // 32774
void EditPreferences(GameShell& shell);       // 32775, 32790
void ShowInventory(GameShell& shell);         // 32779
void StartRelaxingSession(GameShell& shell);  // 32780
void VisitStore(GameShell& shell);            // 32781
void ShowCareerStatistics(GameShell& shell);  // 32782
void QuitToMainMenu(GameShell& shell);        // 32783
void MoveToAnotherWorld(GameShell& shell);    // 32784
void ExitHole(GameShell& shell);              // 32785
void StartCast(GameShell& shell);             // 32786
void ShowInventoryAtHole(GameShell& shell);   // 32787
void ShowSessionStats(GameShell& shell);      // 32788
void EditRig(GameShell& shell);               // 32789

}  // namespace b3::hooks
