#include "game/shell/mode_dispatch.h"

#include "game/shell/screens.h"
#include "game/shell/subsystem_hooks.h"

// Dispatch by game mode: which screen a paint draws, what keys, clicks and timers do.
//
//   mode               screen                      keys / clicks / timers
//   100                nothing                     -
//   101-108            loading                     -
//   109                loading, then title         -
//   200                title (main menu)           F1 help 159, other keys "Main" at (47, 47)
//   300                pre-fish                    F1 help 312, other keys "PrefishRelax" at (47, 47)
//   500-518            inventory of category       -
//   550                career statistics           -
//   600                store welcome               -
//   700-899            records views               scroll keys
//   900                screensaver                 any key / left click ends it; its timer
//   1000-1100, 7800    outside world               map keys; the map timer
//   2000-2999 but 2100 at a hole                   hole keys (2000-2099)
//   2100               casting                     aiming keys, mouse, left click casts
//   3000-3999          after the cast              reel and fight keys; the tick timer
//   6000-6999          rapids                      rapids keys; the map timer
//                      (the map and ambient timers also run at a hole and after the cast)
//   7400-7499          session statistics          paging keys
//   7995               "END OF SESSION!"           -
//
// Plugging a subsystem in: each range below calls one function of subsystem_hooks.h;
// give that hook's body in subsystem_hooks.cpp a call into the subsystem. A new range
// gets one line here and one hook. Right clicks open the popup of PopupOfMode.

namespace b3 {

namespace {

bool In(int mode, int first, int last) { return mode >= first && mode <= last; }
bool IsMapMode(int mode) { return In(mode, 1000, 1100) || mode == 7800; }
constexpr int kMapTimerId = 25;
constexpr int kAmbientTimerId = 30;

}  // namespace

void PaintByMode(GameShell& shell, Surface& surface) {
  const int mode = shell.GameMode();
  if (In(mode, 101, 108)) {
    DrawLoadingScreen(surface);
  } else if (mode == 109) {
    DrawLoadingScreen(surface);
    DrawTitleScreen(surface);
  } else if (mode == 200) {
    DrawTitleScreen(surface);
  } else if (mode == 300) {
    hooks::PaintPrefishScreen(shell, surface);
  } else if (In(mode, 500, 518)) {
    hooks::PaintInventoryScreen(shell, surface, mode - 500);
  } else if (mode == 550) {
    hooks::PaintCareerStatistics(shell, surface);
  } else if (mode == 600) {
    hooks::PaintStoreScreen(shell, surface);
  } else if (In(mode, 700, 899)) {
    hooks::PaintRecordsView(shell, surface);
  } else if (mode == 900) {
    hooks::PaintScreensaver(shell, surface);
  } else if (IsMapMode(mode)) {
    hooks::PaintOutsideWorld(shell, surface);
  } else if (In(mode, 2000, 2999)) {
    hooks::PaintAtHole(shell, surface);  // 2100 too: the hole while aiming
  } else if (In(mode, 3000, 3999)) {
    hooks::PaintAfterCast(shell, surface);
  } else if (In(mode, 6000, 6999)) {
    hooks::PaintRapids(shell, surface);
  } else if (In(mode, 7400, 7499)) {
    hooks::PaintSessionStatistics(shell, surface);
  } else if (mode == 7995) {
    hooks::PaintEndOfSession(shell, surface);
  }
}

void KeyByMode(GameShell& shell, const KeyEvent& key) {
  const int mode = shell.GameMode();
  if (mode == 200 || mode == 300) {
    const PopupKind popup = mode == 200 ? PopupKind::kMain : PopupKind::kPrefishRelax;
    if (key.key == key::kF1) {
      shell.ShowHelpDialog(mode == 200 ? 159 : 312);
    } else {
      shell.ShowPopupMenu(popup, 47, 47);
    }
  } else if (In(mode, 700, 899)) {
    hooks::KeyInRecordsView(shell, key);
  } else if (mode == 900) {
    hooks::StopScreensaver(shell);
  } else if (IsMapMode(mode)) {
    hooks::KeyOnMap(shell, key);
  } else if (mode == 2100) {
    hooks::KeyWhileAiming(shell, key);
  } else if (In(mode, 2000, 2099)) {
    hooks::KeyAtHole(shell, key);
  } else if (In(mode, 3000, 3999)) {
    hooks::KeyAfterCast(shell, key);
  } else if (In(mode, 6000, 6999)) {
    hooks::KeyInRapids(shell, key);
  } else if (In(mode, 7400, 7499)) {
    hooks::KeyInSessionStatistics(shell, key);
  }
}

void LeftClickByMode(GameShell& shell, int x, int y) {
  const int mode = shell.GameMode();
  if (mode == 2100) {
    hooks::CastAtPoint(shell, x, y);
  } else if (mode == 900) {
    hooks::StopScreensaver(shell);
  }
}

bool PopupOfMode(int mode, PopupKind* kind) {
  if (mode == 200) {
    *kind = PopupKind::kMain;
  } else if (mode == 300) {
    *kind = PopupKind::kPrefishRelax;
  } else if (In(mode, 2000, 2032)) {
    *kind = PopupKind::kAtHole;
  } else {
    return false;
  }
  return true;
}

void RightClickByMode(GameShell& shell, int x, int y) {
  PopupKind kind;
  if (PopupOfMode(shell.GameMode(), &kind)) shell.ShowPopupMenu(kind, x, y);
}

void MouseMoveByMode(GameShell& shell, int x, int y) {
  if (shell.GameMode() == 2100) hooks::MouseMoveWhileAiming(shell, x, y);
}

void TimerByMode(GameShell& shell, int timerId) {
  const int mode = shell.GameMode();
  if (mode == 900) {
    hooks::ScreensaverTick(shell, timerId);
  } else if (IsMapMode(mode) || In(mode, 6000, 6999) ||
             (In(mode, 2000, 3999) && (timerId == kMapTimerId || timerId == kAmbientTimerId))) {
    // At a hole the map timer keeps the grid's water moving, and the ambient sounds go on.
    hooks::MapTimer(shell, timerId);
  } else if (In(mode, 3000, 3999)) {
    hooks::AfterCastTimer(shell, timerId);
  }
}

void ResizeByMode(GameShell& shell) {
  if (shell.GameMode() == 900) hooks::ScreensaverResized(shell);
}

}  // namespace b3
