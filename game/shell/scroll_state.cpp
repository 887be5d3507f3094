/*
 * Keeps window scrolling in units of 8 by 14 pixels. Each change of client or content size
 * recomputes both maxima. Scroll moves a position by lines, pages or thumb, always within 0 and
 * the maximum. Resize also returns both positions to 0, while SetContent only pulls them back into
 * range.
 */
#include "game/shell/scroll_state.h"

#include <algorithm>

namespace b3 {

void ScrollState::UpdateMaxima() {
  // The content size, minus the whole units visible, plus 2 spare units, never below 0. Example:
  // 100 units across a 400-pixel client give 100 - 50 + 2 = 52.
  maxX_ = std::max(0, contentWidth_ - clientWidth_ / kUnitX + 2);
  maxY_ = std::max(0, contentHeight_ - clientHeight_ / kUnitY + 2);
}

void ScrollState::Resize(int clientWidth, int clientHeight) {
  // Smaller clients count as the minimum size, so their ranges match the smallest client's.
  clientWidth_ = std::max(kMinClientWidth, clientWidth);
  clientHeight_ = std::max(kMinClientHeight, clientHeight);
  UpdateMaxima();
  posX_ = 0;
  posY_ = 0;
}

void ScrollState::SetContent(int widthUnits, int heightUnits) {
  contentWidth_ = std::max(0, widthUnits);
  contentHeight_ = std::max(0, heightUnits);
  UpdateMaxima();
  // Shrinking content pulls the positions down to the new maxima; growing content leaves them
  // where they are.
  posX_ = std::min(posX_, maxX_);
  posY_ = std::min(posY_, maxY_);
}

int ScrollState::Scroll(ScrollAxis axis, ScrollAction action, int thumbPos) {
  const bool across = axis == ScrollAxis::kHorizontal;
  int& pos = across ? posX_ : posY_;
  const int max = across ? maxX_ : maxY_;
  // A page is the client size in units, at least one unit.
  const int page = std::max(1, across ? clientWidth_ / kUnitX : clientHeight_ / kUnitY);
  int next = pos;
  switch (action) {
    case ScrollAction::kLineUp: next = pos - 1; break;
    case ScrollAction::kLineDown: next = pos + 1; break;
    case ScrollAction::kPageUp: next = pos - page; break;
    case ScrollAction::kPageDown: next = pos + page; break;
    case ScrollAction::kThumbTrack:
    // Both thumb actions jump straight to thumbPos; the clamp below handles values out of range.
    case ScrollAction::kThumbPosition: next = thumbPos; break;
    case ScrollAction::kTop: next = 0; break;
    case ScrollAction::kBottom: next = max; break;
  }
  // At either end the clamp turns a move into no change, e.g. LineUp at 0 returns 0.
  next = std::clamp(next, 0, max);
  const int change = next - pos;
  pos = next;
  return change;
}

}  // namespace b3
