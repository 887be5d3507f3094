/*
 * Turns a popup-menu command id into the game's action. Most ids go to a subsystem hook with the
 * window as the shell. The three help commands open their own help dialogs, and quit ends the
 * program. "Go Fishin'" first asks in a dialog which kind of session to start.
 */
#include "game/base/format.h"
#include "game/platform/dialog.h"
#include "game/shell/game_window.h"
#include "game/shell/popup_menus.h"
#include "game/shell/subsystem_hooks.h"

namespace b3 {

namespace {

// "Go Fishin'": dialog 131 chooses the type of fishing session.
void GoFishin(GameShell& shell) {
  constexpr int kRelaxing = 1005;
  constexpr int kTournament = 1006;
  DialogModel d(131, "Type of Fishing Session");
  d.AddRadio(kRelaxing, kRelaxing, "\"Relaxing\" (1 player)", true);
  d.AddRadio(kTournament, kRelaxing, "Tournament (1-4 players)", false);
  d.AddOkCancel();
  // Any result other than kOk, such as Cancel, starts nothing.
  if (shell.host().RunDialog(d) != DialogResult::kOk) return;
  // The relaxing radio is tested first, so it wins if both report checked; if neither is checked,
  // nothing starts.
  if (d.Checked(kRelaxing)) {
    hooks::StartRelaxingGame(shell);
  } else if (d.Checked(kTournament)) {
    hooks::StartTournamentSetup(shell);
  }
}

}  // namespace

void GameWindow::RunCommand(int id) {
  // An id with no case falls to default and is ignored, so a menu entry without a line here does
  // nothing.
  switch (id) {
    case cmd::kCreateNewCharacter: hooks::CreateNewCharacter(*this); break;
    case cmd::kGoFishin: GoFishin(*this); break;
    case cmd::kViewRecords: hooks::ViewRecords(*this); break;
    case cmd::kScreensaver: hooks::StartScreensaver(*this); break;
    // The main-menu and at-hole preferences commands share one case and open the same editor.
    case cmd::kPreferences:
    case cmd::kPreferencesAtHole: hooks::EditPreferences(*this); break;
    // Each help command opens its own dialog id: 159 from the main menu, 160 at the hole and 312
    // before fishing.
    case cmd::kHelpMain: ShowHelpDialog(159); break;
    case cmd::kQuit: host_.Quit(0); break;  // nothing is saved
    case cmd::kInventory: hooks::ShowInventory(*this); break;
    case cmd::kFishAtWorld: hooks::StartRelaxingSession(*this); break;
    case cmd::kVisitLocalStore: hooks::VisitStore(*this); break;
    case cmd::kStatistics: hooks::ShowCareerStatistics(*this); break;
    case cmd::kQuitToMainMenu: hooks::QuitToMainMenu(*this); break;
    case cmd::kMoveToAnotherWorld: hooks::MoveToAnotherWorld(*this); break;
    case cmd::kExitHole: hooks::ExitHole(*this); break;
    case cmd::kCastRecast: hooks::StartCast(*this); break;
    case cmd::kInventoryAtHole: hooks::ShowInventoryAtHole(*this); break;
    case cmd::kSessionStats: hooks::ShowSessionStats(*this); break;
    case cmd::kChooseModifyRig: hooks::EditRig(*this); break;
    case cmd::kHelpAtHole: ShowHelpDialog(160); break;
    case cmd::kHelpPrefish: ShowHelpDialog(312); break;
    default: break;
  }
}

}  // namespace b3
