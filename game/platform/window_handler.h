#pragma once

#include "game/platform/host.h"
#include "game/platform/keys.h"
#include "game/platform/surface.h"

namespace b3 {

// What a scroll-bar click asks for.
enum class ScrollAction {
  kLineUp,
  kLineDown,
  kPageUp,
  kPageDown,
  kThumbTrack,
  kThumbPosition,
  kTop,
  kBottom
};

// The events a Host delivers to the game window, one at a time, on the game's thread.
// Coordinates are client pixels.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;

  // Paints the client area. `update` is the invalidated part (already erased where the
  // invalidation asked for it); drawing outside it is allowed and shown.
  virtual void OnPaint(Surface& client, const Rect& update) = 0;
  virtual void OnKeyDown(const KeyEvent& key) = 0;
  virtual void OnMouseMove(int x, int y) {}
  virtual void OnLButtonUp(int x, int y) {}
  virtual void OnRButtonUp(int x, int y) {}
  virtual void OnTimer(int id) {}
  // The client area's new size.
  virtual void OnSize(int width, int height) {}
  virtual void OnScroll(ScrollAxis axis, ScrollAction action, int thumbPos) {}
  // The window's close box: the game decides what follows (normally Host::Quit).
  virtual void OnClose() = 0;
};

}  // namespace b3
