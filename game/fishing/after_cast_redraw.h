#pragma once

// The after-cast screen between paints: the water picture and the depth finder's chart it
// keeps for the cast, and what each tick or key redraws.

#include "game/fishing/after_cast.h"
#include "game/fishing/side_view_paint.h"

namespace b3 {

struct AfterCastScreenState {
  SideViewLayout layout;
  Surface water;
  Surface chart;
  bool chartMade = false;
  SideViewShown shown;  // what the window shows of the side view
};

// Makes the layout, the water picture (once per cast) and the chart (while the finder is
// on) for a client area of width x height.
void PrepareSideView(FishingContext& context, AfterCastScreenState& state, const SideViewPictures& pictures,
                     int width, int height);

// The side view of the current cast, ready to paint (PaintSideViewChanges with `shown`
// paints only what changed since the last paint).
SideView SideViewOf(FishingContext& context, const AfterCastScreenState& state,
                    const SideViewPictures& pictures);

// Invalidates what a tick or a key changed: the water (all of it, or with "Smooth" only
// what moved, shown at once), the clock, the drag and line-out values, the rod.
void RedrawAfterCast(FishingContext& context, const AfterCastScreenState& state,
                     const AfterCastChanges& changes, const Rect& moved);

// The after-cast timer: one tick, the pictures moved, the redraw.
void OnAfterCastTimer(FishingContext& context, AfterCastScreenState& state, const SideViewPictures& pictures);

}  // namespace b3
