/*
 * Turns keys and clicks at a hole into moves, rig changes, help, the popup menu and casting.
 */
#include "game/fishing/hole_input.h"

#include "game/fishing/casting.h"
#include "game/fishing/rig_rules.h"

namespace b3 {

void HoleKey(FishingContext& context, const KeyEvent& key) {
  const int k = key.key;
  // Moves go to the holeMove hook, and when no hook is set the key is dropped, not passed on to
  // the popup.
  if (k == key::kLeft || k == key::kUp || k == key::kRight || k == key::kDown || k == 'E' || k == 'M') {
    if (context.hooks.holeMove) context.hooks.holeMove(context, k);
    return;
  }
  // Rig keys are tried before F1 and the popup, so a key that selects a rig opens nothing.
  if (SelectActiveRig(context.session, k)) {
    context.shell.Invalidate(false);
    return;
  }
  if (k == key::kF1) {
    context.shell.ShowHelpDialog(kAtHoleHelpDialog);
    return;
  }
  context.shell.ShowPopupMenu(PopupKind::kAtHole, kAtHolePopupPoint.x, kAtHolePopupPoint.y);
}

void CastingKey(FishingContext& context, const KeyEvent& key) {
  Host& host = context.host();
  const Point p = host.CursorPos();
  switch (key.key) {
    case key::kLeft: host.SetCursorPos(p.x - kAimStepPixels, p.y); break;
    case key::kRight: host.SetCursorPos(p.x + kAimStepPixels, p.y); break;
    case key::kUp: host.SetCursorPos(p.x, p.y - kAimStepPixels); break;
    case key::kDown: host.SetCursorPos(p.x, p.y + kAimStepPixels); break;
    // Enter casts at the cursor's current position, the same point a click passes to CastingClick.
    case key::kEnter: Cast(context, p.x, p.y); break;
    case key::kEscape: EndCast(context); break;
    default: break;
  }
}

void CastingClick(FishingContext& context, int x, int y) { Cast(context, x, y); }

}  // namespace b3
