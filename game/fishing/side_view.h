#pragma once

// The after-cast screen (mode 3000): a side view of the water along the cast line with the
// rod, the line, the lure or bait, the float and the fish, a panel of readouts on the right
// and the depth finder's chart. The view is drawn off screen and copied, so that nothing
// flickers.

#include <array>
#include <functional>

#include "game/base/random.h"
#include "game/data/character.h"
#include "game/data/preferences.h"
#include "game/data/session_record.h"
#include "game/data/world.h"
#include "game/fishing/hole_visit.h"
#include "game/graphics/sprite.h"
#include "game/platform/surface.h"

namespace b3 {

struct Catalogue;

// The float's picture: 6 x 10 pixels upright, 10 x 6 lying on its side.
constexpr int kFloatPictureWidth = 6;
constexpr int kFloatPictureHeight = 10;

// The smallest rectangle holding both (an empty one holds nothing); what two share.
Rect RectUnion(const Rect& a, const Rect& b);
Rect RectIntersection(const Rect& a, const Rect& b);

// Where the parts of the side view lie on a client area of width x height.
struct SideViewLayout {
  int panelX = 0;      // x0: the readouts panel's left edge
  int charWidth = 0;   // cw of the window font
  int lineHeight = 0;  // h
  int waterLeft = 0;   // the scenery picture's and the water's left edge
  int surfaceY = 0;    // the water surface: the foot of the scenery picture
  int waterWidth = 0;
  int waterHeight = 0;  // the visible depth in pixels
  Rect Water() const { return {waterLeft, surfaceY, waterWidth, waterHeight}; }
  bool operator==(const SideViewLayout&) const = default;
};

// `scenery` is the picture of the cast's direction (null without one).
SideViewLayout LayoutSideView(int width, int height, int rodLengthInches, const Surface* scenery,
                              float habitatValue, bool clearView, float maxWaterline);

// The water picture of a cast with its bottom, made once per cast (every line of the bottom
// draws a random number for its ragged top).
Surface MakeWaterPicture(const SideViewLayout& layout, Rgb water, const HoleVisit& visit, Random& random);

// The depth finder's chart over the first 256 feet of the cast line.
Surface MakeDepthFinderChart(int height, int lcrDepth, const HoleVisit& visit);

// The pictures of the side view.
struct SideViewPictures {
  const Surface* scenery = nullptr;
  const Sprite* bait = nullptr;
  // The sprite of a world species slot.
  std::function<const Sprite&(int slot)> fish;
};

// What a paint of the side view shows. The water picture and the chart are made by the
// screen (once per cast, and when the finder is switched on).
struct SideView {
  const World& world;
  const Hole& hole;
  const HoleVisit& visit;
  const SessionRecord& session;
  const CharacterRecord& character;
  const Catalogue& catalogue;
  float timeOfDay = 12.0f;
  SideViewLayout layout;
  SideViewPictures pictures;
  const Surface* water = nullptr;
  const Surface* chart = nullptr;
};

// Where a free fish is drawn: its signed distance along the cast line (negative behind the
// angler) in pixels, and its depth.
Point FishPicturePoint(const HoleVisit& visit, const Fish& fish);
// The lure and the float, from the water's left edge and the surface.
Point LurePicturePoint(const Rig& rig);
Point FloatPicturePoint(const Rig& rig);

// Moves the pictures to where the fish, lure and float are now (keeping where they were),
// and sets the fish's picture sizes. Returns the union of old and new places of what moved,
// in client coordinates.
Rect PlaceSideViewPictures(const SideViewLayout& layout, const SideViewPictures& pictures, HoleVisit& visit,
                           Rig& rig);

// The whole side view (side_view_paint.h paints only what changed since the last paint).
void PaintSideView(Surface& surface, const SideView& view);

// The area of a tick's redraw: the whole water ("Perfect, but possibly flickery"), or only
// what moved ("Smooth, but not always perfect").
Rect SideViewRedraw(const SideViewLayout& layout, const Preferences& preferences, const Rect& moved);

}  // namespace b3
