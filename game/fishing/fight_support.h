#pragma once

// Small helpers the bite, fight, landing and loss rules share: the tackle of a rig looked
// up safely, the words for the fish, and the tick timer around message boxes.

#include <string>

#include "game/fishing/casting.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_visit.h"

namespace b3 {

// "He", or "He/she" when the player asked for polite fish.
inline std::string HeText(const Preferences& preferences) { return preferences.politeFish ? "He/she" : "He"; }
inline std::string SheSuffix(const Preferences& preferences) { return preferences.politeFish ? "/she" : ""; }

// The tackle of a rig; a part the rig lacks or a number out of range reads as an empty
// record, so a damaged rig never reads outside a table.
const RodSpec& RodOf(const TackleTables& tackle, const Rig& rig);
const ReelSpec& ReelOf(const TackleTables& tackle, const Rig& rig);
const BaitLureKind* BaitLureOfRig(const TackleTables& tackle, const Rig& rig);

// The fish at index i of the visit, or nullptr.
Fish* FishOfVisit(HoleVisit& visit, int i);

// The base species of the fish (its world slot's).
const BaseSpecies& SpeciesOfFish(const FishingContext& context, const Fish& fish);
int BaseSpeciesNumberOf(const FishingContext& context, const Fish& fish);

// The tick timer stops around a message box and starts again afterwards.
void StopTickTimer(FishingContext& context);
void StartTickTimer(FishingContext& context);

// The rod of the active rig broke earlier in this cast.
bool RodBrokenThisCast(const FishingContext& context);

}  // namespace b3
