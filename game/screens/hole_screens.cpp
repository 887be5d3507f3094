/*
 * The hole's three screens share one HolePlay, which RegisterHoleScreen hands to each of them.
 * Every handler first asks HolePlay::Context for a new HoleFishing. That is a rules view bound to
 * the world, the visit and the current player's character and session, with the fight rules
 * plugged into its own copy of the hooks. A handler does nothing when no view can be made.
 * HoleScreen paints the 10 by 10 grid and the angler, CastingScreen forwards keys and clicks, and
 * AfterCastScreen paints, keys and ticks the side view.
 */
#include "game/screens/hole_screens.h"

#include "game/explore/map_view.h"
#include "game/explore/terrain_lookup.h"
#include "game/fishing/after_cast.h"
#include "game/fishing/casting.h"
#include "game/fishing/fight_hooks.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_grid.h"
#include "game/fishing/hole_input.h"
#include "game/fishing/hole_paint.h"
#include "game/fishing/side_view.h"
#include "game/graphics/artwork.h"

namespace b3 {

namespace {

constexpr int32_t kAnglerPictureBase = 10256;  // standard terrain 256 + the angler's picture

}  // namespace

// Base classes are built in declaration order, so OwnFishingHooks copies `play.hooks` into
// `ownHooks` before FishingContext is handed that copy. A later view therefore never repoints an
// earlier one.
HoleFishing::HoleFishing(ScreenContext& context, HolePlay& play, World& world, CharacterRecord& character,
                         SessionRecord& session)
    : OwnFishingHooks{play.hooks},
      FishingContext{context.shell,
                     context.random,
                     context.catalogue,
                     context.preferences,
                     context.play.tournament,
                     context.play.session,
                     world,
                     character,
                     session,
                     play.visit,
                     ownHooks,
                     &context.speaker} {
  // The fight rules go into this view's own hooks; `play.hooks` is left unchanged.
  PlugFightRules(*this);
}

std::unique_ptr<HoleFishing> HolePlay::Context(ScreenContext& context) {
  // Recorded before the checks, so it is updated even when no view can be made.
  current = &context;
  PlayState& play = context.play;
  const int player = context.shell.CurrentPlayer();
  CharacterRecord* character = play.Player(player);
  // No view is made without a world or a character for the current player, or when the visited
  // hole is outside the world's hole list.
  if (!play.world || !character || visit.hole < 0 || visit.hole >= static_cast<int>(play.world->holes.size()))
    return nullptr;
  return std::make_unique<HoleFishing>(context, *this, *play.world, *character,
                                       play.sessions[static_cast<size_t>(player & 3)]);
}

void HolePlay::Enter(ScreenContext& context, int hole, int column, int row, int fish) {
  if (!context.play.world || hole < 0 || hole >= static_cast<int>(context.play.world->holes.size())) return;
  // The visit is cleared first, so nothing from an earlier hole carries over.
  visit = HoleVisit{};
  visit.hole = hole;
  visit.column = column;
  visit.row = row;
  const World& world = *context.play.world;
  AssignHolePictures(context.shell, world.holes[static_cast<size_t>(hole)].holeExtra, world.pictureNames,
                     pictures);
  // The hole is stocked only when a view can be made, that is, when the current player has a
  // character.
  if (auto fishing = Context(context)) StockHole(*fishing, hole, fish);
}

void HoleScreen::Paint(ScreenContext& context, Surface& surface) {
  auto fishing = play_->Context(context);
  if (!fishing) return;
  const World& world = fishing->world;
  // Context has already checked that the hole index lies in range.
  const Hole& hole = world.holes[static_cast<size_t>(play_->visit.hole)];
  HoleScreenView view{world,
                      hole,
                      play_->visit,
                      fishing->session,
                      fishing->character,
                      context.catalogue,
                      fishing->TimeOfDayNow()};
  // The cells and the angler as the map shows them, animated terrain at its current frame.
  const TerrainSet& standard = context.catalogue.standardTerrain;
  const ExploreSession* map = play_->mapSession;
  const TileLookup tiles{context.artwork.tiles.tiles,
                         map && map->worldPicturesMade ? &map->worldTiles : nullptr};
  // The frame comes from the host's clock, so animated terrain shows its current frame on each
  // paint.
  const int frame = FrameCounter(context.shell.host().Milliseconds());
  const auto current = [&](int32_t code) { return PictureOf(TerrainOf(world, standard, code), code, frame); };
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r)
      view.cells[static_cast<size_t>(c * 10 + r)] =
          tiles.Picture(current(GridTerrainCode(world, hole, c, r)));
  // The angler's sprite is kept below 32. Without a map session it becomes the picture code
  // kAnglerPictureBase + sprite, for example 10261 for sprite 5.
  const int sprite = fishing->session.sprite % 32;
  const int32_t angler =
      current(map ? map->objectPictures[static_cast<size_t>(sprite)] : kAnglerPictureBase + sprite);
  view.angler = tiles.Masked(angler);
  view.anglerMask = tiles.Mask(angler);
  PaintHoleScreen(surface, view);
}

void HoleScreen::Key(ScreenContext& context, const KeyEvent& key) {
  if (!mode::kHoleKeyModes.Contains(context.Mode())) return;
  if (auto fishing = play_->Context(context)) HoleKey(*fishing, key);
}

void HoleScreen::Timer(ScreenContext& context, TimerId timer) {
  // Only the map timer counts, and only while the visit points at a hole that exists.
  if (timer != TimerId::kMap || !context.play.world || play_->visit.hole < 0 ||
      play_->visit.hole >= static_cast<int>(context.play.world->holes.size()))
    return;
  const World& world = *context.play.world;
  const Hole& hole = world.holes[static_cast<size_t>(play_->visit.hole)];
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) {
      const TerrainType* type =
          TerrainOf(world, context.catalogue.standardTerrain, GridTerrainCode(world, hole, c, r));
      // The first animated cell invalidates the whole hole square once and ends the scan. Without
      // animated terrain, nothing is repainted.
      if (type && type->frames.size() > 1) {
        context.host().InvalidateRect(Rect{0, 0, kHolePixels, kHolePixels}, false);
        return;
      }
    }
}

void CastingScreen::Key(ScreenContext& context, const KeyEvent& key) {
  if (auto fishing = play_->Context(context)) CastingKey(*fishing, key);
}

void CastingScreen::LeftClick(ScreenContext& context, int x, int y) {
  if (auto fishing = play_->Context(context)) CastingClick(*fishing, x, y);
}

SideViewPictures AfterCastScreen::Pictures(ScreenContext& context, FishingContext& fishing) {
  // Bait and fish sprites are built on first use and then reused.
  if (!context.artwork.baits.built) BuildBaitSprites(context.artwork.baits);
  if (!context.artwork.fish.built) BuildFishSprites(context.artwork.fish);
  SideViewPictures pictures;
  const PictureSlot* scenery = play_->pictures.ForDirection(play_->visit.castDirection);
  pictures.scenery = scenery && scenery->HasPicture() ? &scenery->bitmap : nullptr;
  const int bait = fishing.ActiveRig().baitPicture;
  // A bait picture outside 0-31 draws no bait.
  pictures.bait =
      bait >= 0 && bait < 32 ? &context.artwork.baits.sprites[static_cast<size_t>(bait)] : nullptr;
  const World& world = fishing.world;
  const FishSprites& fish = context.artwork.fish;
  pictures.fish = [&world, &fish](int slot) -> const Sprite& {
    // The slot is masked to 0-31, and the base species is reduced mod 64 to pick one of the fish
    // sprites.
    return fish.sprites[world.species[static_cast<size_t>(slot & 31)].baseSpecies % 64];
  };
  return pictures;
}

void AfterCastScreen::Paint(ScreenContext& context, Surface& surface) {
  auto fishing = play_->Context(context);
  if (!fishing) return;
  const SideViewPictures pictures = Pictures(context, *fishing);
  // The side view is prepared at the surface's size before its changes are painted against
  // `shown`.
  PrepareSideView(*fishing, play_->afterCast, pictures, surface.Width(), surface.Height());
  PaintSideViewChanges(surface, SideViewOf(*fishing, play_->afterCast, pictures), play_->afterCast.shown);
}

void AfterCastScreen::Key(ScreenContext& context, const KeyEvent& key) {
  auto fishing = play_->Context(context);
  if (!fishing) return;
  AfterCastChanges changes;
  AfterCastKey(*fishing, key, changes);
  // When the key has left the after-cast mode, nothing is redrawn.
  if (context.Mode() != mode::kAfterCast) return;
  // The pictures are placed again after the key, and the redraw gets both the changes and the
  // moved area.
  const Rect moved = PlaceSideViewPictures(play_->afterCast.layout, Pictures(context, *fishing), play_->visit,
                                           fishing->ActiveRig());
  RedrawAfterCast(*fishing, play_->afterCast, changes, moved);
}

void AfterCastScreen::Timer(ScreenContext& context, TimerId timer) {
  if (timer != TimerId::kAfterCastTick) return;
  auto fishing = play_->Context(context);
  if (!fishing) return;
  OnAfterCastTimer(*fishing, play_->afterCast, Pictures(context, *fishing));
}

std::shared_ptr<HolePlay> RegisterHoleScreen(ScreenTable& screens) {
  // One HolePlay is shared by all three handlers. It is returned so that the caller can reach the
  // shared state.
  auto play = std::make_shared<HolePlay>();
  screens.Add(mode::kHoleModes, std::make_shared<HoleScreen>(play));
  screens.Add(mode::Only(mode::kCasting), std::make_shared<CastingScreen>(play));
  screens.Add(mode::kAfterCastModes, std::make_shared<AfterCastScreen>(play));
  return play;
}

}  // namespace b3
