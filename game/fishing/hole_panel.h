#pragma once

// The texts of the hole screens: the rig panel and the clock.

#include <string>
#include <vector>

#include "game/data/items.h"
#include "game/data/rig.h"
#include "game/data/tackle.h"

namespace b3 {

// The rig panel of the at-hole screen, one line each, for rig number k (0-3).
std::vector<std::string> RigPanelLines(const Rig& rig, int k, const ItemTable& items,
                                       const TackleTables& tackle);

// "%3d" of the minutes left and "%2d%c%02d" of the time of day.
std::string TimeLeftText(float timeLeft);
std::string TimeOfDayText(float timeOfDay);

}  // namespace b3
