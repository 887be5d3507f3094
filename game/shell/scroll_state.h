#pragma once

#include "game/platform/host.h"
#include "game/platform/window_handler.h"

namespace b3 {

// The window's scroll state: units of 8 pixels across and 14 down, a content size in
// units (4 x 2 unless a screen with long lists sets more), the client size (never taken
// below 400 x 347) and, per axis, the maximum and current position.
class ScrollState {
 public:
  static constexpr int kUnitX = 8;
  static constexpr int kUnitY = 14;
  static constexpr int kMinClientWidth = 400;
  static constexpr int kMinClientHeight = 347;

  // A new client size: the maxima follow and both positions return to 0.
  void Resize(int clientWidth, int clientHeight);
  // A new content size: the maxima follow and the positions stay within them.
  void SetContent(int widthUnits, int heightUnits);
  // A scroll-bar action; returns the change of the position in units.
  int Scroll(ScrollAxis axis, ScrollAction action, int thumbPos);

  int Max(ScrollAxis axis) const { return axis == ScrollAxis::kHorizontal ? maxX_ : maxY_; }
  int Pos(ScrollAxis axis) const { return axis == ScrollAxis::kHorizontal ? posX_ : posY_; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  int ContentWidth() const { return contentWidth_; }
  int ContentHeight() const { return contentHeight_; }

 private:
  void UpdateMaxima();

  int contentWidth_ = 4;
  int contentHeight_ = 2;
  int clientWidth_ = kMinClientWidth;
  int clientHeight_ = kMinClientHeight;
  int maxX_ = 0;
  int maxY_ = 0;
  int posX_ = 0;
  int posY_ = 0;
};

}  // namespace b3
