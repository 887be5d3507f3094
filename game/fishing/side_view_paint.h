#pragma once

// Painting the side view. A paint first lists what the view shows (its scene); a paint
// that follows another on the same window compares the two scenes and redraws only the
// rectangles where they differ. Each such rectangle is composed off screen from the
// scenery, the water with its pictures, the rod and line, the chart and the texts, exactly
// as a whole paint draws them there, and then copied to the window, so nothing flickers
// and the picture is the same as a whole paint's.

#include <array>
#include <string>
#include <vector>

#include "game/fishing/side_view.h"

namespace b3 {

// A picture in the water: a sprite (a fish or the lure), or the float without one.
struct SideViewSprite {
  const Sprite* sprite = nullptr;
  Rect place;  // from the water's top-left corner; the float turns inside its square
  float scale = 1.0f;
  bool turned = false;  // a sprite mirrored; the float lying on its side
  bool operator==(const SideViewSprite&) const = default;
};

struct SideViewText {
  Point at;
  std::string text;
  Rgb colour = 0;
  bool operator==(const SideViewText&) const = default;
};

// Everything one paint of the side view shows, in the order it is drawn.
struct SideViewScene {
  const Surface* scenery = nullptr;     // none at night or without a picture
  std::vector<SideViewSprite> sprites;  // the fish, then the float and the lure
  bool rodShown = false;                // the rod and the line, by daylight
  std::array<Point, 11> rod{};          // from the angler's hands to the tip
  Point lineEnd;                        // the lure, where the line ends
  const Surface* chart = nullptr;
  std::vector<SideViewText> texts;
};

// The scene of `view` on a window of width x height.
SideViewScene MakeSideViewScene(const SideView& view, int width, int height);

// What the side view showed at its last paint on a window, and the pictures kept for the
// next one.
struct SideViewShown {
  bool valid = false;
  const Surface* window = nullptr;
  int width = 0;
  int height = 0;
  SideViewLayout layout;
  const Surface* water = nullptr;
  SideViewScene scene;
  Surface waterShown;  // the water picture with the fish, float and lure on it
  Surface blankWater;  // the water without a water picture
  Surface deep;        // below the visible water, darkening to black
  Surface scratch;     // where a changed rectangle is composed
  std::vector<Rect> waterDirty, dirty;
  long redrawn = 0;  // pixels the last paint composed again (0: nothing changed)

  // The next paint draws the whole view (a new water picture, chart or window).
  void Forget() { valid = false; }
};

// Paints what changed since `shown` (the whole view when it shows nothing yet, or the
// window, layout, water picture or scenery changed) and remembers what is shown now.
void PaintSideViewChanges(Surface& surface, const SideView& view, SideViewShown& shown);

}  // namespace b3
