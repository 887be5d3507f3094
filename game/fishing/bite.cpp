/*
 * Handles a fish's bite through to the start of a fight. TryBite rolls against the hole's
 * activity, then sets the bite's strength, whether the rod and the float signal it, its end time
 * in milliseconds and its kind in `rig.biteKind`: 0 ordinary, 1 bait stolen, 2 or more swallowed.
 * ExpireBite ends unanswered ordinary bites on the timer and may let a heavy fish pull a set-down
 * rod in. SetHook, on Space, uses HookSetSucceeds and either calls StartFight or clears the bite.
 * The bite sound runs from StartBiteSound to StopBiteSound.
 */
#include "game/fishing/bite.h"

#include <algorithm>
#include <cstdio>

#include "game/core/speaker.h"
#include "game/data/sound_table.h"
#include "game/fishing/after_cast.h"
#include "game/fishing/fight_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/losses.h"
#include "game/fishing/rig_rules.h"

namespace b3 {

namespace {

// This floor is the stamina given to a hooked fish whose computed stamina is zero, negative or
// NaN.
constexpr float kLeastStamina = 0.01f;

float LineSensitivity(const TackleTables& tackle, const Rig& rig) {
  // Without a line the sensitivity is 0, so the detection chance is 0 and no bite is ever felt or
  // seen on the float.
  if (rig.line < 0 || rig.line >= kLineCount) return 0.0f;
  return tackle.lines[static_cast<size_t>(rig.line)].lineSensitivity;
}

bool HasFloat(const Rig& rig) { return rig.floatItem >= 0 && rig.floatItem < kFloatCount; }

// The speed-up factor as the preferences allow it (1-8).
float SpeedupFactor(const Preferences& preferences) {
  return std::clamp(preferences.speedupFactor, 1.0f, 8.0f);
}

void StartBiteSound(FishingContext& context, float hz) {
  // The speaker and the sound card are independent, so both, one or neither can signal.
  // loopingSoundOn records the card's looping sound for StopBiteSound.
  if (context.preferences.bitesSpeaker && context.speaker) context.speaker->Tone(static_cast<int>(hz));
  if (context.preferences.bitesSoundCard) {
    context.visit.loopingSoundOn = true;
    context.PlaySound(static_cast<int>(BiteToneSound(hz)), true);
  }
}

}  // namespace

float BiteToneFrequency(float strength) {
  // The negated test also catches NaN as well as zero and negative strengths. 120000 / 30 gives
  // 4000 Hz; 120000 / 4000 gives 30 Hz, clamped up to 37.
  if (!(strength > 0.0f)) return 4700.0f;
  return std::clamp(120000.0f / strength, 37.0f, 4700.0f);
}

void TryBite(FishingContext& context, int i) {
  HoleVisit& visit = context.visit;
  Fish* fish = FishOfVisit(visit, i);
  // Only one fish bites at a time, and a fish no longer in the visit is ignored.
  if (!fish || visit.bitingFish >= 0) return;
  const float activity = context.world.holes[static_cast<size_t>(visit.hole)].activity;
  // The hole's activity acts as a percent, and an activity of 0 lets no fish bite.
  if (context.Frand() >= activity * 0.01f) return;
  visit.bitingFish = i;
  fish->state = fish_state::kBiting;

  Rig& rig = context.ActiveRig();
  const TackleTables& tackle = context.catalogue.tackle;
  const BaseSpecies& species = SpeciesOfFish(context, *fish);
  // A species with biteStrength 0 gives a strength between 0.25 and 1.25 whatever the fish weighs.
  const float strength =
      (species.biteStrength * static_cast<float>(fish->weight) + 1.0f) * (context.Frand() + 0.25f);
  const float detect = RodOf(tackle, rig).sensitivity * 0.9f * LineSensitivity(tackle, rig);
  rig.biteFelt = 0.0f;
  const float r = context.Frand();
  // The float and the felt bite share the roll r, so a float whose signalFactor exceeds 1 can bob
  // for a bite the angler does not feel.
  if (HasFloat(rig) && r < tackle.floats[static_cast<size_t>(rig.floatItem)].signalFactor * detect)
    rig.floatState = 3;  // the float bobs
  if (r < detect) {
    rig.biteFelt = 1.0f;
    rig.tension = std::min(strength * 0.05f, 15.0f);
    // A bite on a set-down rod is still felt and still pulls the line taut; only the sound is left
    // out.
    if (!rig.rodDown) StartBiteSound(context, BiteToneFrequency(strength));
  }

  // The bite lasts Frand × biteDuration / speed-up × 100 ms. For example, biteDuration 40 at
  // speed-up 4 gives at most 1000 ms. Clamping to 1e9 keeps the float-to-unsigned conversion in
  // range.
  const float ms = context.Frand() * species.biteDuration / SpeedupFactor(context.preferences) * 100.0f;
  const uint32_t d = ms > 0.0f ? static_cast<uint32_t>(std::min(ms, 1.0e9f)) : 0u;
  rig.biteKind = 0;
  rig.biteEnd = context.host().Milliseconds() + d;

  // Steal and swallow reactions are read only for bait items.
  if (!IsBaitItem(rig.bait)) return;  // a lure is neither stolen nor swallowed
  const int g = BaseSpeciesNumberOf(context, *fish);
  const BaitReaction& reaction =
      context.catalogue.reactions->bait[static_cast<size_t>(g)][static_cast<size_t>(rig.bait)];
  if (context.Frand() < reaction.swallowChance) {
    // A swallowing bite stores its duration in biteKind as 2 + d. HookSetSucceeds weighs the
    // remaining time against this value, and ExpireBite never ends such a bite.
    rig.biteKind = 2 + static_cast<int32_t>(std::min<uint32_t>(d, 1000000000u));
  } else if (context.Frand() < reaction.stealChance) {
    rig.biteKind = 1;
    // A stolen bait leaves the rig at once; the bite goes on, but SetHook can no longer hook it.
    rig.bait = -1;
  }
}

AfterCastResult ExpireBite(FishingContext& context) {
  HoleVisit& visit = context.visit;
  Fish* fish = FishOfVisit(visit, visit.bitingFish);
  // Once a fish is on, the bite is managed by the fight and is not expired here.
  if (!fish || context.session.playerMode == mode::kFishOn) return AfterCastResult::kGoesOn;
  // The rig is the one the fish is on, picked by its rigIndex, which may differ from the active
  // rig.
  Rig& rig = context.session.rigs[static_cast<size_t>(fish->rigIndex & 3)];
  // The millisecond clock may wrap: compare by difference.
  if (static_cast<int32_t>(context.host().Milliseconds() - rig.biteEnd) <= 0 || rig.biteKind >= 2)
    return AfterCastResult::kGoesOn;
  fish->state = fish_state::kLooking;
  if (HasFloat(rig)) rig.floatState = 0;
  StopBiteSound(context);
  if (rig.rodDown) {
    const float rodInches = static_cast<float>(RodOf(context.catalogue.tackle, rig).lengthInches);
    const float pounds = static_cast<float>(fish->weight);
    // The rod can go only when it is shorter than 16 inches per pound of fish, with odds of pounds
    // / rod inches. A 100 lb fish against a 72-inch rod passes both tests for certain.
    if (rodInches < pounds * 16.0f && context.Frand() < pounds / std::max(rodInches, 1.0f)) {
      RodPulledIn(context, rig);
      return AfterCastResult::kRodPulledIn;
    }
  }
  rig.tension = 0.0f;
  // An impossible shown tension makes RedrawAfterCast repaint the rod even though the tension is
  // back to 0.
  rig.shownTension = -35.0f;
  visit.bitingFish = -1;
  return AfterCastResult::kGoesOn;
}

bool HookSetSucceeds(FishingContext& context, uint32_t now) {
  Rig& rig = context.ActiveRig();
  const Fish* fish = FishOfVisit(context.visit, context.visit.bitingFish);
  // A stolen bait, biteKind 1, can never be hooked.
  if (!fish || rig.biteKind == 1) return false;
  if (rig.biteKind >= 2) {
    const uint32_t remaining = rig.biteEnd - now;
    // The closer now is to the bite's end compared with its full length, the likelier the hook
    // holds. Success leaves biteKind at exactly 2; failure sets it to 0 and falls through to the
    // ordinary roll below.
    if (static_cast<float>(remaining) < context.Frand() * static_cast<float>(rig.biteKind)) {
      rig.biteKind = 2;
      return true;
    }
    rig.biteKind = 0;
  }
  const TackleTables& tackle = context.catalogue.tackle;
  // A bait hook whose hookValue exceeds the fish's length cannot hold it. A lure skips this check.
  if (IsBaitItem(rig.bait) && rig.hook >= 0 && rig.hook < kHookCount &&
      tackle.hooks[static_cast<size_t>(rig.hook)].hookValue > fish->length)
    return false;
  const int g = BaseSpeciesNumberOf(context, *fish);
  const float hookSet =
      rig.bait >= 0 && rig.bait < kBaitLureCount
          ? context.catalogue.reactions->item[static_cast<size_t>(g)][static_cast<size_t>(rig.bait)].hookSet
          : 0.0f;
  // Drag counts only a fifth: drag 100 keeps the full chance, drag 50 gives 0.9 and drag 20 gives
  // 0.84, before the 0.7 cut for a set-down rod.
  float p = hookSet * RodOf(tackle, rig).hookSetFactor *
            (100.0f - (100.0f - static_cast<float>(rig.drag)) * 0.2f) * 0.01f;
  if (rig.rodDown) p *= 0.7f;
  return context.Frand() < p;
}

void SetHook(FishingContext& context) {
  HoleVisit& visit = context.visit;
  SessionRecord& session = context.session;
  Rig& rig = context.ActiveRig();
  // Every strike counts as a try and lifts the rod, even with nothing biting.
  session.hookSetTries += 1;
  rig.rodLift = 8.0f;
  bool hooked = false;
  if (visit.bitingFish < 0) {
    visit.status = "Nothing is biting!";
  } else {
    StopBiteSound(context);
    // When TeethCheck or SnagCheck below reports true, SetHook returns at once and leaves
    // bitingFish, antireverse and rodDown as they are.
    if (TeethCheck(context, rig)) return;
    if (HookSetSucceeds(context, context.host().Milliseconds())) {
      visit.status = "You set the hook!";
      StartFight(context);
      context.PlaySound(static_cast<int>(GameSound::kHookSet));
      hooked = true;
    } else {
      const float chance = context.world.holes[static_cast<size_t>(visit.hole)].snagChance *
                           RetrieveFactor(context.catalogue.tackle, rig) * 0.01f;
      if (SnagCheck(context, chance)) return;
      visit.status = rig.biteKind == 1 ? "Your rig feels suspiciously light!" : "You fail to set the hook!";
    }
  }
  // A failed or empty strike frees the fish to bite again and clears antireverse.
  if (!hooked) {
    visit.bitingFish = -1;
    rig.antireverse = 0;
  }
  // After any strike that reaches this line, the rod counts as held.
  rig.rodDown = 0;
}

void StartFight(FishingContext& context) {
  HoleVisit& visit = context.visit;
  SessionRecord& session = context.session;
  Rig& rig = context.ActiveRig();
  Fish* fish = FishOfVisit(visit, visit.bitingFish);
  if (!fish) return;
  rig.pressure = 10;
  session.playerMode = mode::kFishOn;
  // A swallowed bait that hooks the fish does not count as a hook set.
  if (rig.biteKind < 2) session.hooksSet += 1;
  fish->state = fish_state::kHooked;
  fish->speed = 0.0f;
  rig.hookedFish = visit.bitingFish;
  const BaseSpecies& species = SpeciesOfFish(context, *fish);
  // A range entered upside down still gives a stamina between its ends.
  const float low = static_cast<float>(std::min(species.staminaMin, species.staminaMax));
  const float high = static_cast<float>(std::max(species.staminaMin, species.staminaMax));
  // The stamina scales with the species range and the fish's weight. A 10 to 20 range on a 2 lb
  // fish gives 2 to 4.
  rig.stamina = (low + context.Frand() * (high - low)) * static_cast<float>(fish->weight) * 0.1f;
  // A fish without stamina (a weightless fish, a range of 0) must still be landable: it
  // tires at its first pull instead of keeping the angler on the line for ever.
  if (!(rig.stamina > 0.0f)) rig.stamina = kLeastStamina;
  visit.hookTime = session.timeLeft;
  // A swallowed hook is never light. Other bites are light when Frand × 1.04 falls under the
  // species' chance.
  rig.lightlyHooked = rig.biteKind < 2 && context.Frand() * 1.04f < species.lightHookChance ? 1 : 0;
  // dragStuckChance is a percent, and the warning is appended to the status that SetHook has just
  // set.
  if (context.Frand() * 100.0f < ReelOf(context.catalogue.tackle, rig).dragStuckChance) {
    rig.dragStuck = 1;
    visit.status += "  But, uh-oh, the drag is stuck!";
  } else {
    rig.dragStuck = 0;
  }
}

// Items 14 and 15 cost 2 to 6.5 and 1.5 to 4.2 minutes of session time, each with its message.
// Items 13 and 16 only show a remark, and other items do nothing.
void SpecialBait(FishingContext& context, int item) {
  const auto ferocious = [&](float minutes) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "It takes %3.1f minutes to hook the Hellgrammite!\nThey are quite ferocious!",
                  static_cast<double>(minutes));
    context.shell.Message(text);
    context.session.timeLeft -= minutes;
  };
  switch (item) {
    case 13: context.shell.Message("Don't let the Crawdad pinch you!"); break;
    case 14: ferocious(2.0f + 4.5f * context.Frand()); break;
    case 15: ferocious(1.5f + 2.7f * context.Frand()); break;
    case 16: context.shell.Message("Phew!  Stinkbait really stinks!"); break;
    default: break;
  }
}

void StopBiteSound(FishingContext& context) {
  if (context.preferences.bitesSpeaker && context.speaker) context.speaker->Off();
  if (context.preferences.bitesSoundCard) {
    // StopSounds stops every host sound, not only the bite's loop. loopingSoundOn is cleared only
    // on this branch.
    context.host().StopSounds();
    context.visit.loopingSoundOn = false;
  }
}

}  // namespace b3
