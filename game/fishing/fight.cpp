/*
 * Runs a hooked fish's fight one tick at a time. HookedFishStep moves the fish through tiring,
 * leaps, runs and rests; FightStep turns pressure, fish speed and drag into tension, line given
 * out, rod and line breakage and a lightly hooked fish getting off; ReelHookedFish gains line and
 * lands a tired fish. A rig and its fish are linked by the rig's hookedFish index into the visit's
 * fish list, and each ending clears it together with the visit's bitingFish. The tick timer is
 * stopped around each message box.
 */
#include "game/fishing/fight.h"

#include <algorithm>

#include "game/data/sound_table.h"
#include "game/fishing/after_cast.h"
#include "game/fishing/casting.h"
#include "game/fishing/fight_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/landing.h"
#include "game/fishing/losses.h"

namespace b3 {

namespace {

// Returns the first rig whose hookedFish is i, or nullptr when no rig holds that fish.
Rig* RigHooking(SessionRecord& session, int i) {
  for (Rig& rig : session.rigs)
    if (rig.hookedFish == i) return &rig;
  return nullptr;
}

// The fish's species and length are read for the messages before RemoveFish drops it. The length
// gets 0.4 added before truncation, so 11.6 inches shows as 12.
void BreakLine(FishingContext& context, Rig& rig, int i) {
  StopTickTimer(context);
  const Preferences& prefs = context.preferences;
  Fish& fish = context.visit.fish[static_cast<size_t>(i)];
  const std::string she = SheSuffix(prefs);
  if (context.shell.Message(HeText(prefs) + " broke the line!\nWant to know what he" + she + " was?",
                            MsgButtons::kYesNo) == MsgAnswer::kYes) {
    const std::string& name =
        context.world.species[static_cast<size_t>(fish.species) % World::kSpeciesCount].name;
    context.shell.Message(HeText(prefs) + " was a ... " + name + "\n" + HeText(prefs) + " was about " +
                          std::to_string(static_cast<int>(fish.length + 0.4)) + " inches long!");
  }
  RigLoss(context, rig);
  context.session.gotAway += 1;
  RemoveFish(context, i);
  rig.lineForce = 0.0f;
  rig.hookedFish = -1;
  context.visit.bitingFish = -1;
  EndCast(context);
}

// A lost fish leaves the line in the water: the player returns to after-cast, a float settles,
// gotAway counts the fish and the hook set is taken back off hooksSet.
void GetOff(FishingContext& context, Rig& rig, int i) {
  StopTickTimer(context);
  if (rig.floatItem >= 0) rig.floatState = 0;
  RemoveFish(context, i);
  rig.hookedFish = -1;
  rig.lineForce = 0.0f;
  context.visit.bitingFish = -1;
  rig.tension = 0.0f;
  context.session.playerMode = mode::kAfterCast;
  const std::string text = "OOOOOOOOOHHHH!  " + HeText(context.preferences) + " got off!";
  context.visit.status = text;
  context.PlaySound(static_cast<int>(GameSound::kGotOff));
  context.shell.Message(text);
  context.session.gotAway += 1;
  context.session.hooksSet -= 1;
  StartTickTimer(context);
}

}  // namespace

// Freespool wins over antireverse, which wins over a stuck drag. Example: drag 60 with 50 of 100
// feet out on a 100-foot spool gives (2 - 50/100) x 60 = 90.
float EffectiveDrag(const Rig& rig) {
  const float spool = static_cast<float>(rig.lineOnReel);
  if (rig.lineOut >= spool) return 100.0f;
  float base = static_cast<float>(rig.drag);
  if (rig.freespool)
    base = 5.0f;
  else if (rig.antireverse)
    base = 10.0f;
  else if (rig.dragStuck)
    base = 100.0f;
  // A reel without a capacity counts its line as a full spool.
  const float capacity = rig.spoolCapacity > 0.0f ? rig.spoolCapacity : std::max(spool, 1.0f);
  return std::min(100.0f, (2.0f - (spool - rig.lineOut) / capacity) * base);
}

void HookedFishStep(FishingContext& context, int i) {
  Fish* fish = FishOfVisit(context.visit, i);
  Rig* rig = RigHooking(context.session, i);
  if (!fish || !rig) return;
  const BaseSpecies& species = SpeciesOfFish(context, *fish);
  // A tired or resting fish only slows by one a tick. A rest is a state counting down one a tick
  // until it drops below kResting and turns back into kHooked.
  if (rig->stamina <= 0.0f || fish->state >= fish_state::kResting) {
    fish->speed = std::max(fish->speed - 1.0f, 0.0f);
    if (fish->state >= fish_state::kResting) {
      fish->state -= 1;
      if (fish->state == fish_state::kResting - 1) fish->state = fish_state::kHooked;
    }
    return;
  }
  // A leap stops the fish and adds kLeap to its state, so the state beneath survives the leap.
  if (!fish_state::IsLeaping(fish->state) && context.Frand() * 5.0f < species.leapFactor) {
    fish->speed = 0.0f;
    fish->state += fish_state::kLeap;
  }
  // Speed grows by half the species' gain a tick, capped at maxSpeed, with a negative maxSpeed
  // read as 0.
  fish->speed = std::min(fish->speed + species.speedGain * 0.5f, std::max(species.maxSpeed, 0.0f));
  if (!fish_state::IsLeaping(fish->state) && context.Frand() * 47.0f < species.runFactor)
    fish->state = 704 + static_cast<int>(43.0f * context.Frand());  // a run, then 5-47 ticks of rest
}

AfterCastResult FightStep(FishingContext& context) {
  Rig& rig = context.ActiveRig();
  const int i = rig.hookedFish;
  Fish* fish = FishOfVisit(context.visit, i);
  if (!fish) {
    rig.hookedFish = -1;
    return AfterCastResult::kGoesOn;
  }
  const TackleTables& tackle = context.catalogue.tackle;
  const float pounds = static_cast<float>(fish->weight);
  // Tension grows with the square of pressure plus speed. Example: pressure 30 and speed 30 give a
  // = 14.4, and with drag 100 on an 8-pound fish tension is 207.36 x 100 x 8 x 0.00015625 = 25.92.
  const float a = (static_cast<float>(rig.pressure) + fish->speed) * 0.24f;
  const float spool = static_cast<float>(rig.lineOnReel);
  rig.effectiveDrag = EffectiveDrag(rig);
  rig.tension = std::max(a * a * rig.effectiveDrag * pounds * 0.00015625f, 0.0f);
  // Stamina drains by tension plus 0.5 only while positive, so it can end up below zero, which
  // ReelHookedFish needs before it lands the fish.
  if (rig.stamina > 0.0f) rig.stamina -= rig.tension + 0.5f;

  if (fish_state::IsLeaping(fish->state)) {
    rig.lureDepth -= fish->speed * 0.1f;
    // The leaping fish lifts the lure by a tenth of its speed; breaking the surface ends the leap
    // with a splash, leaving the lure one foot down and the fish at speed 1.
    if (rig.lureDepth < 0.0f) {
      context.visit.status = HeText(context.preferences) + " leaps!";
      fish->state -= fish_state::kLeap;
      fish->speed = 1.0f;
      context.PlaySound(static_cast<int>(GameSound::kSplash));
      rig.lureDepth = 1.0f;
    }
  } else {
    rig.lureDepth += rig.tension * 0.1f;
  }

  const float net = fish->speed - static_cast<float>(rig.pressure);
  // Line slips only when the drag is below 100, the fish outpulls the pressure, line is left and
  // speed times weight exceeds 2. Example: drag 60 and net 10 give 40 x 10 x 0.0005 = 0.2 feet a
  // tick.
  if (rig.effectiveDrag < 100.0f && net > 0.0f && rig.lineOut < spool && fish->speed * pounds > 2.0f) {
    const float old = rig.lineOut;
    const float taken = old + (100.0f - rig.effectiveDrag) * net * 0.0005f;
    if (taken > spool) {
      rig.lineOut = spool;
    } else {
      rig.lineOut = taken;
      if (!rig.antireverse && !rig.freespool && static_cast<int>(taken) > static_cast<int>(old))
        context.PlaySound(static_cast<int>(GameSound::kDragClick));
    }
  }

  // Rod lift 1 passes the whole tension to the line; each unit above takes 4 percent off, so lift
  // 8 passes 72 percent.
  rig.lineForce = (100.0f - (rig.rodLift - 1.0f) * 4.0f) * rig.tension * 0.01f;
  const RodSpec& rod = RodOf(tackle, rig);
  const float stress = rig.lineForce / static_cast<float>(std::max<int>(rod.maxLineTest, 1));
  // A rod breaks at most once a cast and only above its rated test; the divisor is held at 1 so a
  // rod rated 0 cannot divide by zero.
  if (stress > 1.0f && !RodBrokenThisCast(context) && context.Frand() * 1000.0f < rod.breakage * stress)
    RodBreaks(context);
  if (static_cast<float>(LineStrength(tackle, rig)) < rig.lineForce) {
    BreakLine(context, rig, i);
    return AfterCastResult::kLineBroke;
  }
  if (rig.lightlyHooked) {
    const float getOff = SpeciesOfFish(context, *fish).getOffFactor;
    // A lightly hooked fish gets two draws against getOffFactor, the second only while less than 4
    // to 14 feet of line is out.
    if (context.Frand() * 32.0f < getOff ||
        (rig.lineOut < 4.0f + 10.0f * context.Frand() && context.Frand() * 32.0f < getOff))
      GetOff(context, rig, i);
  }
  return AfterCastResult::kGoesOn;
}

bool ReelHookedFish(FishingContext& context) {
  Rig& rig = context.ActiveRig();
  const int i = rig.hookedFish;
  const Fish* fish = FishOfVisit(context.visit, i);
  if (!fish) return false;
  const float turn = static_cast<float>(ReelOf(context.catalogue.tackle, rig).retrievePerTurn) / 12.0f;
  // A turn gains retrievePerTurn twelfths of a foot, 24 giving 2 feet, and only while the fish
  // swims slower than the pressure.
  if (fish->speed < static_cast<float>(rig.pressure)) {
    rig.lineOut -= turn;
    // At the rod tip a fish with stamina below zero is landed and the cast ends; any other is held
    // one foot out.
    if (rig.lineOut < 0.0f) {
      if (rig.stamina < 0.0f) {
        LandFish(context, i);
        context.visit.bitingFish = -1;
        EndCast(context);
        return true;
      }
      rig.lineOut = 1.0f;
    }
  }
  // Each turn lets the pressure fall by one, never below 0, whether line came in or not.
  rig.pressure = std::max(rig.pressure - 1, 0);
  return false;
}

}  // namespace b3
