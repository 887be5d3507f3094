/*
 * Looks up a rig's tackle and a fish's species with range checks, and starts and stops the
 * after-cast tick timer. Out-of-range rod and reel numbers read as a static default-built record,
 * and a bad bait or fish index as nullptr, so callers must check those pointers.
 */
#include "game/fishing/fight_support.h"

#include <algorithm>

#include "game/fishing/hole_fish.h"

namespace b3 {

const RodSpec& RodOf(const TackleTables& tackle, const Rig& rig) {
  static const RodSpec kNone{};
  return rig.rod >= 0 && rig.rod < kRodCount ? tackle.rods[static_cast<size_t>(rig.rod)] : kNone;
}

const ReelSpec& ReelOf(const TackleTables& tackle, const Rig& rig) {
  static const ReelSpec kNone{};
  return rig.reel >= 0 && rig.reel < kReelCount ? tackle.reels[static_cast<size_t>(rig.reel)] : kNone;
}

const BaitLureKind* BaitLureOfRig(const TackleTables& tackle, const Rig& rig) {
  if (rig.bait < 0 || rig.bait >= kBaitLureCount) return nullptr;
  return &tackle.baitLure[static_cast<size_t>(rig.bait)];
}

Fish* FishOfVisit(HoleVisit& visit, int i) {
  if (i < 0 || i >= static_cast<int>(visit.fish.size())) return nullptr;
  return &visit.fish[static_cast<size_t>(i)];
}

const BaseSpecies& SpeciesOfFish(const FishingContext& context, const Fish& fish) {
  return SpeciesOfSlot(context.catalogue, context.world, fish.species);
}

// 0 stands both for a slot outside the world's species and for a base species number beyond the
// table.
int BaseSpeciesNumberOf(const FishingContext& context, const Fish& fish) {
  if (fish.species < 0 || fish.species >= static_cast<int>(context.world.species.size())) return 0;
  const int g = context.world.species[static_cast<size_t>(fish.species)].baseSpecies;
  return g < kBaseSpeciesCount ? g : 0;
}

void StopTickTimer(FishingContext& context) { context.host().KillTimer(kAfterCastTimer); }

// A speed-up factor below 1, zero included, counts as 1 when the tick length is computed.
void StartTickTimer(FishingContext& context) {
  context.host().SetTimer(kAfterCastTimer,
                          AfterCastTickMs(std::max(context.preferences.speedupFactor, 1.0f)));
}

// The active rig number is masked to 0-3 before it indexes the re-rig records.
bool RodBrokenThisCast(const FishingContext& context) {
  return context.session.reRig[static_cast<size_t>(context.session.activeRig & 3)].rod ==
         rig_items::kBrokenRodMark;
}

}  // namespace b3
