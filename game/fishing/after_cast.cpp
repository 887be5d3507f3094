/*
 * Drives fishing between the cast and the landing through a shared FishingContext. AfterCastTick
 * runs one step: it charges time, moves free fish, hands bites, fights, snags and hook-setting to
 * optional hooks, and then lets the lure sink. AfterCastKey maps keys to reel turns, drag changes,
 * hook setting and toggles on the active rig, and then runs one tick at once while the game is
 * still in after-cast mode. ReelTurn and SinkStep both keep the lure depth between the surface,
 * the bottom under the line, the line out and any float's depth. AfterCastChanges collects what
 * must be redrawn.
 */
#include "game/fishing/after_cast.h"

#include <algorithm>
#include <cmath>

#include "game/fishing/casting.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_visit.h"
#include "game/fishing/rig_rules.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

// Game minutes taken from the session on each tick, so one minute lasts 62.5 ticks.
constexpr float kMinutesPerTick = 0.016f;
constexpr int kLcrDepthEdit = 1117;

// Only the active rig counts; a fish hooked on another rig does not make this true.
bool FishOn(const FishingContext& context) { return context.session.ActiveRig().hookedFish >= 0; }

const Hole& HoleOf(const FishingContext& context) {
  return context.world.holes[static_cast<size_t>(context.visit.hole)];
}

// A fish hooked on any rig, active or not, is moved by the hookedFishTick hook instead of swimming
// freely.
bool HookedOnAnyRig(const FishingContext& context, int i) {
  for (const Rig& rig : context.session.rigs)
    if (rig.hookedFish == i) return true;
  return false;
}

// The bottom under the line `lineOut` feet out, in feet.
float BottomAt(const HoleVisit& visit, float lineOut) {
  // The profile holds one entry per foot of line, in inches, and line past its end reads the last
  // entry. A lineOut of 3.7 reads entry 3, and 24 inches there gives 2 feet.
  const int i = std::clamp(static_cast<int>(lineOut), 0, HoleVisit::kProfileFeet - 1);
  return static_cast<float>(visit.bottomProfile[static_cast<size_t>(i)]) / 12.0f;
}

// A float index outside the float table means the rig has no float.
bool HasFloat(const Rig& rig) { return rig.floatItem >= 0 && rig.floatItem < kFloatCount; }

// Ctrl-D: the depth finder on or off.
void ToggleDepthFinder(FishingContext& context) {
  HoleVisit& visit = context.visit;
  visit.status = "LCR On/Off";
  // Switching the finder off needs neither a device nor the dialog.
  if (visit.depthFinderOn) {
    visit.depthFinderOn = false;
    return;
  }
  const auto& inventory = context.character.inventory;
  // Either the depth finder or the fish-alarm depth finder allows switching on.
  if (inventory[kDepthFinderItem] <= 0 && inventory[kFishAlarmDepthFinderItem] <= 0) {
    visit.status = "You have no LCR!";
    return;
  }
  DialogModel d(314, "LCR Depth");
  d.AddIntegerEdit(kLcrDepthEdit, "", visit.lcrDepth, 10, 9999);
  d.AddOkCancel();
  // A cancel leaves the finder off and keeps the old depth.
  if (context.host().RunDialog(d) != DialogResult::kOk) return;
  visit.lcrDepth = d.Integer(kLcrDepthEdit);
  visit.depthFinderOn = true;
}

}  // namespace

float RetrieveFactor(const TackleTables& tackle, const Rig& rig) {
  // A rig with no valid bait retrieves at factor 1.
  if (rig.bait < 0 || rig.bait >= kBaitLureCount) return 1.0f;
  return tackle.baitLure[static_cast<size_t>(rig.bait)].retrieveFactor;
}

AfterCastResult AfterCastTick(FishingContext& context, AfterCastChanges& changes) {
  HoleVisit& visit = context.visit;
  SessionRecord& session = context.session;
  // The clock; time never ends a fight.
  const int minutesBefore = static_cast<int>(session.timeLeft);
  session.timeLeft -= kMinutesPerTick;
  // With a fish on, time may go negative and the fight continues; otherwise the cast ends and the
  // angler leaves the hole.
  if (session.timeLeft < 0.0f && session.playerMode != mode::kFishOn) {
    EndCast(context);
    ExitHole(context);
    return AfterCastResult::kTimeUp;
  }
  if (static_cast<int>(session.timeLeft) != minutesBefore) changes.clock = true;

  if (!visit.fish.empty()) {
    // Any result other than kGoesOn from the bite hook ends this tick before fish move or the lure
    // sinks.
    if (context.hooks.expireBite) {
      if (const AfterCastResult result = context.hooks.expireBite(); result != AfterCastResult::kGoesOn)
        return result;
    }
    for (int i = 0; i < static_cast<int>(visit.fish.size()); ++i) {
      if (HookedOnAnyRig(context, i)) {
        if (context.hooks.hookedFishTick) context.hooks.hookedFishTick(i);
      } else if (MoveFreeFish(context, i)) {
        changes.all = true;
      }
    }
  }
  // The fight hook runs only for a fish on the active rig, and a non-kGoesOn result skips sinking.
  if (FishOn(context) && context.hooks.fightTick) {
    if (const AfterCastResult result = context.hooks.fightTick(); result != AfterCastResult::kGoesOn)
      return result;
  }
  // Sinking comes last, so it sees any hooked-fish state the hooks have just set.
  SinkStep(context);
  return AfterCastResult::kGoesOn;
}

void SinkStep(FishingContext& context) {
  Rig& rig = context.ActiveRig();
  const TackleTables& tackle = context.catalogue.tackle;
  // A rig with no valid bait sinks 0.1 ft per tick.
  float sink = 0.1f;
  if (rig.bait >= 0 && rig.bait < kBaitLureCount) {
    const BaitLureKind& kind = tackle.baitLure[static_cast<size_t>(rig.bait)];
    if (IsBaitItem(rig.bait)) {
      sink = kind.sinkRate * 0.2f;
    } else {
      switch (kind.action) {
        case 2: sink = 0.0f; break;  // floats on the surface
        case 3:
        case 4: sink = -kind.sinkRate * 0.2f; break;  // floating divers rise when left alone
        default: sink = kind.sinkRate * 0.2f; break;
      }
    }
  }
  const bool hasFloat = HasFloat(rig);
  // A float set shallower than the lure pulls it up by 0.25. With floatDepth 24 (2 ft) and
  // lureDepth 3, the sink drops by 0.25.
  if (hasFloat && static_cast<float>(rig.floatDepth) / 12.0f < rig.lureDepth) sink -= 0.25f;
  if (rig.weight >= 0 && rig.weight < kWeightCount)
    sink += tackle.weights[static_cast<size_t>(rig.weight)].ounces * 2.0f;
  const int hooked = rig.hookedFish;
  const auto& fish = context.visit.fish;
  const Fish* onLine =
      hooked >= 0 && hooked < static_cast<int>(fish.size()) ? &fish[static_cast<size_t>(hooked)] : nullptr;
  // A leaping fish holds the lure where it is.
  if (onLine && fish_state::IsLeaping(onLine->state)) sink = 0.0f;

  // The clamps run in order: the bottom, then the surface, then the line out.
  float d = rig.lureDepth + sink;
  d = std::min(d, BottomAt(context.visit, rig.lineOut));
  d = std::max(d, 0.0f);
  d = std::min(d, rig.lineOut);
  if (hasFloat) {
    const float buoyancy = tackle.floats[static_cast<size_t>(rig.floatItem)].buoyancy;
    // A sink of 1.25 gives a load of (1.25 + 0.25) * 0.5 = 0.75. Against a buoyancy of 0.5 this
    // sets floatState to 2, but only a load above 2.0 (four times the buoyancy) overwhelms the
    // float and lets the lure pass its depth.
    const float load = (sink + 0.25f) * 0.5f;
    if (load > buoyancy) rig.floatState = 2;
    if (onLine) rig.floatState = 2;
    const bool overwhelmed = load > 4.0f * buoyancy || (onLine && 8.0f * buoyancy < onLine->weight);
    if (!overwhelmed) d = std::min(d, static_cast<float>(rig.floatDepth) / 12.0f);
  }
  rig.lureDepth = d;
}

bool ReelTurn(FishingContext& context, AfterCastChanges& changes) {
  Rig& rig = context.ActiveRig();
  HoleVisit& visit = context.visit;
  if (rig.freespool) {
    // A turn in freespool only engages the spool and restores the set drag; no line comes in on
    // that turn.
    rig.freespool = 0;
    rig.effectiveDrag = rig.drag;
    changes.drag = true;
    return false;
  }
  // Each turn lowers the rod lift by one, never below 1.
  rig.rodLift = std::max(rig.rodLift - 1.0f, 1.0f);
  // Only the low five bits of the reel code index the reel table.
  const ReelSpec& reel = context.catalogue.tackle.reels[static_cast<size_t>(rig.reel & 31)];
  const float turn = static_cast<float>(reel.retrievePerTurn) / 12.0f;
  changes.lineOut = true;
  if (!FishOn(context)) {
    rig.lineOut -= turn;
    // Line pulled past zero ends the cast and returns true so the caller does no more.
    if (rig.lineOut < 0.0f) {
      EndCast(context);
      return true;
    }
    // The lure comes back along the cast line.
    rig.lureX = 2.0f * rig.lineOut * visit.castDirX + visit.AnglerX();
    rig.lureY = 2.0f * rig.lineOut * visit.castDirY + visit.AnglerY();
    const float factor = RetrieveFactor(context.catalogue.tackle, rig);
    // The snag chance is the hole's percentage scaled by the retrieve factor. A snag ends the turn
    // before the lure's depth changes.
    if (context.hooks.snagCheck && context.hooks.snagCheck(HoleOf(context).snagChance * factor * 0.01f))
      return true;
    const bool diver =
        IsLureItem(rig.bait) && context.catalogue.tackle.baitLure[static_cast<size_t>(rig.bait)].action == 4;
    // Action-4 lures go deeper by half the factor on each turn, while every other bait rises by
    // the same amount.
    rig.lureDepth -= diver ? -factor * 0.5f : factor * 0.5f;
  } else if (context.hooks.reelHookedFish && context.hooks.reelHookedFish()) {
    return true;
  }
  rig.lureDepth = std::min(rig.lureDepth, BottomAt(visit, rig.lineOut));
  rig.lureDepth = std::max(rig.lureDepth, 0.0f);
  rig.lureDepth = std::min(rig.lureDepth, rig.lineOut);
  if (HasFloat(rig)) rig.lureDepth = std::min(rig.lureDepth, static_cast<float>(rig.floatDepth) / 12.0f);
  return false;
}

void ChangeDrag(FishingContext& context, int delta, AfterCastChanges& changes) {
  Rig& rig = context.ActiveRig();
  // Drag stays within 20-100, and a press at a limit changes nothing and flags no redraw.
  const int wanted = std::clamp(rig.drag + delta, 20, 100);
  if (wanted == rig.drag) return;
  rig.drag = static_cast<int8_t>(wanted);
  // Effective drag is recomputed only while the spool is engaged and antireverse is off, and it
  // grows as the spool empties. With 100 ft on the reel, 50 out and a capacity of 100, a drag of
  // 40 gives 40 * (2 - 0.5) = 60, capped at 100.
  if (!rig.freespool && !rig.antireverse && rig.spoolCapacity > 0.0f)
    rig.effectiveDrag =
        std::min(100.0f, static_cast<float>(wanted) *
                             (2.0f - (static_cast<float>(rig.lineOnReel) - rig.lineOut) / rig.spoolCapacity));
  changes.drag = true;
}

void AfterCastKey(FishingContext& context, const KeyEvent& key, AfterCastChanges& changes) {
  Rig& rig = context.ActiveRig();
  HoleVisit& visit = context.visit;
  const int k = key.key;
  // Any letter without Ctrl puts the reel in freespool with drag 5 and no pressure, and returns
  // without a tick.
  if (!key.ctrl && k >= 'A' && k <= 'Z') {
    rig.freespool = 1;
    rig.effectiveDrag = 5.0f;
    rig.pressure = 0;
    changes.drag = true;
    return;
  }
  if (k == key::kEscape) {
    // Esc does nothing during a fight.
    if (context.session.playerMode == mode::kFishOn) return;
    // Giving up a cast risks a snag at 0.1 of the scaled chance, ten times the 0.01 of a single
    // reel turn.
    const float chance = HoleOf(context).snagChance * RetrieveFactor(context.catalogue.tackle, rig) * 0.1f;
    if (context.hooks.snagCheck && context.hooks.snagCheck(chance)) return;
    EndCast(context);
    return;
  }
  if (k == key::kEnter) {
    if (rig.rodDown) {
      rig.rodDown = 0;
      visit.status = "Reel In";
    }
    // A true result means the cast or the turn has ended, so no tick follows.
    if (ReelTurn(context, changes)) return;
  } else if (k == key::kSpace) {
    if (!FishOn(context)) {
      if (context.hooks.setHook) context.hooks.setHook();
    } else {
      // Truncation makes each press add 4 rather than 4.7 (0 to 4, 4 to 8), up to a cap of 50.
      rig.pressure = std::min(static_cast<int>(static_cast<float>(rig.pressure) + 4.7f), 50);
      rig.rodLift = std::min(rig.rodLift + 1.0f, 8.0f);
      rig.rodDown = 0;
    }
  } else if (k == key::kLeft || k == key::kRight) {
    ChangeDrag(context, k == key::kLeft ? -1 : 1, changes);
  } else if (k == key::kUp || k == key::kDown) {
    ChangeDrag(context, k == key::kUp ? 5 : -5, changes);
  } else if (key.ctrl && k == 'A') {
    // Reel codes below 2 have no antireverse.
    if (rig.reel < 2) {
      visit.status = "No Antireverse on that reel!";
    } else {
      rig.antireverse = !rig.antireverse;
      visit.status = "Toggle Antireverse";
      // Antireverse fixes the effective drag at 10; switching it off restores the set drag.
      rig.effectiveDrag = rig.antireverse ? 10.0f : static_cast<float>(rig.drag);
      changes.drag = true;
    }
  } else if (key.ctrl && k == 'D') {
    ToggleDepthFinder(context);
    changes.all = true;
  } else if (key.ctrl && k == 'S') {
    if (!FishOn(context)) {
      rig.rodDown = 1;
      visit.status = "Beware!  Rod is set down!";
    } else {
      visit.status = "Don't set the rod down now!";
    }
  } else if (k == key::kF1) {
    context.shell.ShowHelpDialog(156);
  }
  // Every handled key but a letter and Esc runs one tick at once.
  if (context.shell.GameMode() == mode::kAfterCast) AfterCastTick(context, changes);
}

}  // namespace b3
