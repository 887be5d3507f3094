/*
 * Takes a rig from aiming to the line in the water and back. StartCast checks the rig and starts
 * aiming with a cross cursor. Cast turns the click into a distance and a lure position, then calls
 * StartAfterCast. StartAfterCast computes the cast direction and the bottom profile along it,
 * resets the rig's per-cast state and starts the after-cast timer. EndCast undoes the cast and
 * handles bait loss and re-rigging, then offers to cast again. ExitHole and EndSessionAtHole leave
 * the hole through the context's hooks when they are set, or switch the mode themselves when they
 * are not.
 */
#include "game/fishing/casting.h"

#include <cmath>

#include "game/base/format.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_grid.h"
#include "game/fishing/rig_rules.h"
#include "game/graphics/bait_sprites.h"

namespace b3 {

namespace {

constexpr int kCastSound = 45;
// Screen rectangles set to this value count as not shown, so nothing of the lure or float is drawn
// or erased from the previous cast.
constexpr int kOffScreen = -1000;

const Hole& HoleOf(const FishingContext& context) {
  return context.world.holes[static_cast<size_t>(context.visit.hole)];
}

// The session and the shell keep separate modes, and this helper sets both together.
void SetModes(FishingContext& context, GameMode mode) {
  context.session.playerMode = mode;
  context.shell.SetGameMode(mode);
}

GameMode HoleMode(const FishingContext& context) { return mode::Hole(context.visit.hole); }

// Aiming ends without a cast: the arrow is back and so is the hole.
void StopAiming(FishingContext& context) {
  context.host().SetCursorShape(CursorShape::kArrow);
  context.shell.SetGameMode(HoleMode(context));
}

// The angler's cell centre on screen (the hole picture starts at the client's corner).
int AnglerScreenX(const HoleVisit& visit) { return visit.column * kCellPixels + kCellPixels / 2; }
int AnglerScreenY(const HoleVisit& visit) { return visit.row * kCellPixels + kCellPixels / 2; }

}  // namespace

void StartCast(FishingContext& context) {
  const Rig& rig = context.ActiveRig();
  if (!RigComplete(context.shell, rig, false)) return;
  // Tackle that has gone since the rig was made cannot be cast.
  if (const std::string problem = RigTackleProblem(rig, context.catalogue.items); !problem.empty()) {
    context.shell.Message(problem);
    return;
  }
  Host& host = context.host();
  host.SetCursorShape(CursorShape::kCross);
  // The aim starts from the centre of the angler's cell.
  host.SetCursorPos(AnglerScreenX(context.visit), AnglerScreenY(context.visit));
  context.visit.status = "Casting";
  context.shell.SetGameMode(mode::kCasting);
  context.shell.Invalidate(false);
}

int CastDirectionOf(int dx, int dy) {
  // A tie goes horizontal, and dx 0 counts as left. For example, (3, -3) is right, and (0, 0) is
  // left.
  if (std::abs(dx) >= std::abs(dy)) return dx > 0 ? kCastRight : kCastLeft;
  return dy < 0 ? kCastUp : kCastDown;
}

void Cast(FishingContext& context, int x, int y) {
  HoleVisit& visit = context.visit;
  // A click outside the hole picture cancels the aim without casting.
  if (x < 0 || x > kHolePixels || y < 0 || y > kHolePixels) {
    StopAiming(context);
    return;
  }
  Rig& rig = context.ActiveRig();
  rig.castX = x;
  rig.castY = y;
  // The rig template is saved before the cast, so a re-rig after it starts from the rig as it was
  // cast.
  SaveTemplate(context.session, context.session.activeRig);
  const int dx = x - AnglerScreenX(visit), dy = y - AnglerScreenY(visit);
  // Each pixel is 0.625 feet. For example, dx 30 and dy 40 is 50 pixels, 31.25 feet, reported as
  // "31 feet". The cast never goes beyond the line on the reel.
  float distance = 0.625f * std::sqrt(static_cast<float>(dx * dx + dy * dy));
  distance = std::min(distance, static_cast<float>(rig.lineOnReel));
  // The lure position is in tenths of a cell, so CellOf can find its cell.
  rig.lureX = 10.0f * static_cast<float>(x) / kCellPixels;
  rig.lureY = 10.0f * static_cast<float>(y) / kCellPixels;
  // A negative depth marks land, so the cast is refused there before any sound or message.
  if (CellDepth(HoleOf(context), CellOf(rig.lureX), CellOf(rig.lureY)) < 0.0f) {
    context.shell.Message("Try casting in the water!");
    StopAiming(context);
    return;
  }
  context.PlaySound(kCastSound);
  context.shell.Message("Cast went " + Format("%d", static_cast<int>(distance)) + " feet!");
  // Every fish in the visit gets the chance to notice the new lure before the after-cast mode
  // starts.
  for (int i = 0; i < static_cast<int>(visit.fish.size()); ++i) NoticeLure(context, i);
  visit.castDirection = CastDirectionOf(dx, dy);
  rig.lineOut = distance;
  StartAfterCast(context);
}

// The direction has length 0.5, and its signs come from the comparisons below. Angler (0,0) and
// lure (3,4) give (0.3, 0.4). A lure straight along y gives dirX 0, and a lure at the angler gives
// (-0, -0.5).
void CastLine(float anglerX, float anglerY, float lureX, float lureY, float& dirX, float& dirY) {
  const float dx = lureX - anglerX, dy = lureY - anglerY;
  if (dx == 0.0f) {
    dirX = 0.0f;
    dirY = 0.5f;
  } else {
    const float theta = std::atan(dy / dx);
    dirX = 0.5f * std::fabs(std::cos(theta));
    dirY = 0.5f * std::fabs(std::sin(theta));
  }
  if (!(lureX > anglerX)) dirX = -dirX;
  if (!(lureY > anglerY)) dirY = -dirY;
}

std::array<int32_t, HoleVisit::kProfileFeet> BottomProfile(const Hole& hole, float anglerX, float anglerY,
                                                           float dirX, float dirY) {
  // One axis of the sample: the cell under the line, its neighbour on the nearer side and
  // the weight of the cell itself.
  struct Axis {
    int cell, next;
    float weight;
  };
  // f is the fractional part of the offset × 0.05, mirrored for a negative direction. The
  // neighbour is the cell before it when f is below 0.5 and the one after it otherwise. For
  // example, offset 2.5 with a positive direction gives f 0.025, the previous cell as neighbour
  // and a weight of 0.525.
  const auto axis = [](float start, float offset, float dir) {
    Axis a;
    a.cell = std::clamp(static_cast<int>((start + offset) * 0.1f), 0, kHoleCells - 1);
    float f = std::fabs(offset - std::trunc(offset)) * 0.05f;
    if (dir < 0.0f) f = 1.0f - f;
    a.next = f < 0.5f ? std::max(a.cell - 1, 0) : std::min(a.cell + 1, kHoleCells - 1);
    a.weight = 1.0f - std::fabs(0.5f - f);
    return a;
  };
  std::array<int32_t, HoleVisit::kProfileFeet> profile{};
  // Sample i lies 0.5 × i along the direction from the angler. Clamping keeps every sample on the
  // hole grid however far the line points.
  for (int i = 0; i < HoleVisit::kProfileFeet; ++i) {
    const Axis ax = axis(anglerX, 0.5f * static_cast<float>(i) * dirX, dirX);
    const Axis ay = axis(anglerY, 0.5f * static_cast<float>(i) * dirY, dirY);
    const auto d = [&](int cx, int cy) { return CellDepth(hole, cx, cy); };
    const float wx = ax.weight, wy = ay.weight;
    // The four cells are blended with weights that sum to 1, so a flat bottom gives its exact
    // depth.
    const float feet = d(ax.cell, ay.cell) * wx * wy + d(ax.next, ay.cell) * (1.0f - wx) * wy +
                       d(ax.cell, ay.next) * wx * (1.0f - wy) +
                       d(ax.next, ay.next) * (1.0f - wx) * (1.0f - wy);
    // Feet are stored as whole inches, truncated toward zero.
    profile[static_cast<size_t>(i)] = static_cast<int32_t>(12.0f * feet);
  }
  return profile;
}

void StartAfterCast(FishingContext& context) {
  HoleVisit& visit = context.visit;
  Rig& rig = context.ActiveRig();
  Host& host = context.host();
  // The bite's own sounds are started after this point, so only earlier sounds are stopped here.
  if (!context.preferences.afterCastSound) host.StopSounds();
  host.SetCursorShape(CursorShape::kArrow);
  visit.bitingFish = -1;

  CastLine(visit.AnglerX(), visit.AnglerY(), rig.lureX, rig.lureY, visit.castDirX, visit.castDirY);
  visit.bottomProfile =
      BottomProfile(HoleOf(context), visit.AnglerX(), visit.AnglerY(), visit.castDirX, visit.castDirY);
  // Clearing this flag makes PrepareSideView build a new water picture for the new profile.
  visit.bottomDrawn = false;

  visit.depthFinderOn = false;
  rig.lureScreen = {kOffScreen, kOffScreen, kOffScreen, kOffScreen};
  rig.floatScreen = {kOffScreen, kOffScreen, kOffScreen, kOffScreen};
  rig.rodLift = 4.0f;
  rig.tension = 0.0f;
  rig.biteKind = 0;
  rig.rodDown = 0;
  rig.floatState = 0;
  rig.lureDepth = 0.0f;
  // A lure cast without bait keeps its previous picture slot.
  if (rig.bait >= 0) rig.baitPicture = BaitPictureSlot(rig.bait);

  SetModes(context, mode::kAfterCast);
  context.shell.Invalidate(true);
  // The timer period uses a speed-up of at least 1.
  host.SetTimer(kAfterCastTimer, AfterCastTickMs(std::max(context.preferences.speedupFactor, 1.0f)));
  if (visit.fish.empty()) context.shell.Message("Action seems to have terminated!");
  // A session already out of time ends right after the cast has started.
  if (context.session.timeLeft < 0.0f) EndSessionAtHole(context);
}

void EndCast(FishingContext& context) {
  HoleVisit& visit = context.visit;
  Rig& rig = context.ActiveRig();
  // Fish that were heading for the lure or biting go back to looking, since the lure is gone.
  for (Fish& fish : visit.fish)
    if (fish.state == fish_state::kApproaching || fish.state == fish_state::kBiting)
      fish.state = fish_state::kLooking;
  context.host().KillTimer(kAfterCastTimer);
  context.host().SetCursorShape(CursorShape::kArrow);  // Esc while aiming
  visit.status.clear();
  SetModes(context, HoleMode(context));
  context.shell.Invalidate(true);
  // Stopping the bite sound is skipped when the hook is not set.
  if (context.hooks.stopBiteSound) context.hooks.stopBiteSound();

  // A stolen bait only gives a message. Any other bait still on the hook goes to the fall-off
  // hook.
  if (rig.biteKind == 1)
    context.shell.Message("The bait has been stolen!");
  else if (rig.bait >= 0 && context.hooks.baitFallOff)
    context.hooks.baitFallOff(rig);

  // A rod that broke during the cast is gone now.
  Rig& t = context.session.reRig[static_cast<size_t>(context.session.activeRig & 3)];
  // The broken mark is cleared in both the re-rig template and the live rig, so neither keeps a
  // rod.
  if (t.rod == rig_items::kBrokenRodMark) {
    t.rod = -1;
    rig.rod = -1;
  }
  if (context.preferences.autoReRig)
    AutoReRig(context.session, context.session.activeRig, context.character.inventory,
              context.hooks.specialBait);
  // The rig panel shows the rig as it is now (a lost bait, a rod gone, the re-rig).
  context.shell.Invalidate(false);

  // A repeat is offered only for a complete rig with time left. Yes goes straight back to aiming,
  // with the cursor on the last cast point.
  if (RigComplete(context.shell, rig, true) && context.session.timeLeft > 0.0f &&
      context.shell.Message("Cast to same spot?", MsgButtons::kYesNo) == MsgAnswer::kYes) {
    context.shell.SetGameMode(mode::kCasting);
    context.host().SetCursorShape(CursorShape::kCross);
    context.host().SetCursorPos(rig.castX, rig.castY);
  }
}

void ExitHole(FishingContext& context) {
  // The hole is released before either way out, so the return-to-map hook finds it already free.
  ReleaseHole(context.visit);
  if (context.hooks.returnToMap) {
    context.hooks.returnToMap();
    return;
  }
  SetModes(context, mode::Map(context.shell.CurrentPlayer()));
  context.shell.Invalidate(true);
}

void EndSessionAtHole(FishingContext& context) {
  // The timer is killed first in both branches, so no tick runs after the session is over.
  context.host().KillTimer(kAfterCastTimer);
  if (context.hooks.endSession) {
    context.hooks.endSession();
    return;
  }
  context.host().StopSounds();
  SetModes(context, mode::kSessionEnded);
  context.shell.Invalidate(true);
}

}  // namespace b3
