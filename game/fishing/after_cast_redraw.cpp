/*
 * Keeps the after-cast screen in step with the game between paints. PrepareSideView lays out the
 * side view and rebuilds the water picture and depth-finder chart only when the cast, the client
 * size or the finder state calls for it. SideViewOf bundles the state into a paintable view.
 * OnAfterCastTimer runs one tick, moves the pictures and hands the tick's change flags to
 * RedrawAfterCast, which invalidates only the affected rectangles. A rebuilt picture or chart
 * calls `shown.Forget()`, so the next paint redraws in full.
 */
#include "game/fishing/after_cast_redraw.h"

#include "game/fishing/casting.h"
#include "game/fishing/hole_visit.h"
#include "game/graphics/bitmap/palette.h"

namespace b3 {

namespace {

// A line of the readouts panel.
Rect PanelLine(const SideViewLayout& l, int first, int count) {
  // The panel is eight characters wide at panelX, and its rows are lineHeight tall. For example,
  // first 19 and count 3 covers rows 19 to 21, the three clock lines invalidated below.
  return {l.panelX, first * l.lineHeight, 8 * l.charWidth, count * l.lineHeight};
}

}  // namespace

void PrepareSideView(FishingContext& context, AfterCastScreenState& state, const SideViewPictures& pictures,
                     int width, int height) {
  HoleVisit& visit = context.visit;
  const Rig& rig = context.ActiveRig();
  const Hole& hole = context.world.holes[static_cast<size_t>(visit.hole)];
  const int rodLength = rig.rod >= 0 && rig.rod < kRodCount
                            ? context.catalogue.tackle.rods[static_cast<size_t>(rig.rod)].lengthInches
                            : 0;
  state.layout =
      LayoutSideView(width, height, rodLength, pictures.scenery, hole.habitatValue,
                     context.character.inventory[kClearViewItem] > 0, context.preferences.maxWaterline);
  // A new cast clears bottomDrawn, and a resized client gives another water size; either one
  // remakes the water picture, drops the chart and makes the next paint a full one.
  if (!visit.bottomDrawn || state.water.Width() != state.layout.waterWidth ||
      state.water.Height() != state.layout.waterHeight) {
    state.water = MakeWaterPicture(state.layout, PaletteColour(hole.holeExtraA), visit, context.random);
    visit.bottomDrawn = true;
    state.chartMade = false;
    state.shown.Forget();
  }
  // Dropping the chart while the finder is off means turning it on again always builds a fresh
  // chart.
  if (!visit.depthFinderOn) state.chartMade = false;
  if (visit.depthFinderOn && !state.chartMade) {
    state.chart = MakeDepthFinderChart(state.layout.surfaceY - 1, visit.lcrDepth, visit);
    state.chartMade = true;
    state.shown.Forget();
  }
}

SideView SideViewOf(FishingContext& context, const AfterCastScreenState& state,
                    const SideViewPictures& pictures) {
  const HoleVisit& visit = context.visit;
  return SideView{context.world,
                  context.world.holes[static_cast<size_t>(visit.hole)],
                  visit,
                  context.session,
                  context.character,
                  context.catalogue,
                  context.TimeOfDayNow(),
                  state.layout,
                  pictures,
                  &state.water,
                  state.chartMade ? &state.chart : nullptr};
}

void RedrawAfterCast(FishingContext& context, const AfterCastScreenState& state,
                     const AfterCastChanges& changes, const Rect& moved) {
  Host& host = context.host();
  const SideViewLayout& l = state.layout;
  // A fish that left and another that came changes the whole view, so a full invalidate replaces
  // every partial one below.
  if (changes.all) {
    host.Invalidate(false);
    return;
  }
  Rig& rig = context.ActiveRig();
  if (changes.clock) host.InvalidateRect(PanelLine(l, 19, 3), false);
  if (changes.drag) host.InvalidateRect(PanelLine(l, 10, 1), false);
  if (changes.lineOut) host.InvalidateRect(PanelLine(l, 3, 1), false);
  // The rod's square, when it rose, fell or bent.
  if (rig.rodLift != rig.shownRodLift ||
      static_cast<int>(rig.tension) != static_cast<int>(rig.shownTension)) {
    const int rodLength = rig.rod >= 0 && rig.rod < kRodCount
                              ? context.catalogue.tackle.rods[static_cast<size_t>(rig.rod)].lengthInches
                              : 0;
    // The square stands on the surface line, reaching rodLength up and rodLength+1 across, enough
    // for any lift or bend of the rod.
    host.InvalidateRect({0, l.surfaceY - rodLength, rodLength + 1, rodLength + 1}, false);
    rig.shownRodLift = rig.rodLift;
    rig.shownTension = rig.tension;
  }
  const Rect water = SideViewRedraw(l, context.preferences, moved);
  if (water.Empty()) return;
  host.InvalidateRect(water, false);
  // "Smooth" shows the moved pictures at once.
  if (context.preferences.waterGraphics == 0) host.UpdateNow();
}

void OnAfterCastTimer(FishingContext& context, AfterCastScreenState& state,
                      const SideViewPictures& pictures) {
  AfterCastChanges changes;
  // Only a tick that goes on is followed by a redraw; any other result has already left the
  // after-cast state.
  if (AfterCastTick(context, changes) != AfterCastResult::kGoesOn) return;
  // The tick may have switched the mode itself, for example to the hole after the rod was pulled
  // in, so the side view must not be redrawn then.
  if (context.shell.GameMode() != mode::kAfterCast) return;
  const Rect moved = PlaceSideViewPictures(state.layout, pictures, context.visit, context.ActiveRig());
  RedrawAfterCast(context, state, changes, moved);
}

}  // namespace b3
