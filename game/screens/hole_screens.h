#pragma once

#include <memory>
#include <optional>

#include "game/core/screen_handler.h"
#include "game/explore/session.h"
#include "game/fishing/after_cast_redraw.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_visit.h"
#include "game/graphics/picture_slots.h"

namespace b3 {

struct HolePlay;

// The hooks of one rules' view, its own copy: a view made while another is in use (a
// command run from a key's popup) never repoints the hooks of the outer one.
struct OwnFishingHooks {
  FishingHooks ownHooks;
};

// The rules' view of the current player at the hole with the bites, the fight, landing and
// the losses plugged into its hooks. It stays where it was made (its hooks refer to it).
struct HoleFishing : OwnFishingHooks, FishingContext {
  HoleFishing(ScreenContext& context, HolePlay& play, World& world, CharacterRecord& character,
              SessionRecord& session);
  HoleFishing(const HoleFishing&) = delete;
  HoleFishing& operator=(const HoleFishing&) = delete;
};

// What the hole's screens share while the current player fishes a hole: the visit (its
// fish and the cast in the water), the hooks of the bites and losses, the scenery pictures
// of the hole and the side view's water.
struct HolePlay {
  HoleVisit visit;
  FishingHooks hooks;
  HolePictures pictures;
  AfterCastScreenState afterCast;
  // The window's context of the last event at the hole, for the hooks the shell plugs in.
  ScreenContext* current = nullptr;
  // The map's session, whose pictures of the world's terrain and of the angler the hole
  // shows; none: the standard pictures only.
  const ExploreSession* mapSession = nullptr;

  // The rules' view of the current player at the hole, the fight rules plugged in; nothing
  // without a world or a character.
  std::unique_ptr<HoleFishing> Context(ScreenContext& context);
  // The player arrives at hole `hole` in cell (column, row), where `fish` fish are: the
  // scenery pictures are loaded and the hole is stocked.
  void Enter(ScreenContext& context, int hole, int column, int row, int fish);
};

// At a hole (2000-2999): the hole's grid with the angler, the rig panel, the keys and the
// "AtHole" popup for 2000-2032.
class HoleScreen : public ScreenHandler {
 public:
  explicit HoleScreen(std::shared_ptr<HolePlay> play) : play_(std::move(play)) {}
  void Paint(ScreenContext& context, Surface& surface) override;
  void Key(ScreenContext& context, const KeyEvent& key) override;
  // The map's timer: the hole's animated terrain moves on.
  void Timer(ScreenContext& context, TimerId timer) override;
  std::optional<PopupKind> Popup(GameMode mode) const override {
    if (mode::kHolePopupModes.Contains(mode)) return PopupKind::kAtHole;
    return std::nullopt;
  }

 protected:
  std::shared_ptr<HolePlay> play_;
};

// Casting (2100): the hole with the cross-hair that aims the cast.
class CastingScreen : public HoleScreen {
 public:
  using HoleScreen::HoleScreen;
  void Key(ScreenContext& context, const KeyEvent& key) override;
  void LeftClick(ScreenContext& context, int x, int y) override;
  void MouseMove(ScreenContext& context, int x, int y) override { context.host().SetCursorPos(x, y); }
  std::optional<PopupKind> Popup(GameMode) const override { return std::nullopt; }
};

// After the cast (3000-3999): the side view along the cast line, its keys and its tick.
class AfterCastScreen : public ScreenHandler {
 public:
  explicit AfterCastScreen(std::shared_ptr<HolePlay> play) : play_(std::move(play)) {}
  void Paint(ScreenContext& context, Surface& surface) override;
  void Key(ScreenContext& context, const KeyEvent& key) override;
  void Timer(ScreenContext& context, TimerId timer) override;

 private:
  SideViewPictures Pictures(ScreenContext& context, FishingContext& fishing);
  std::shared_ptr<HolePlay> play_;
};

// Adds the hole's screens: at the hole, casting and after the cast.
std::shared_ptr<HolePlay> RegisterHoleScreen(ScreenTable& screens);

}  // namespace b3
