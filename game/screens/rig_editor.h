#pragma once

// "Choose / Modify &Rig": the angler puts tackle on the active rig or takes it off, one
// category at a time, until he closes the category list.

#include <optional>

#include "game/fishing/fishing_context.h"

namespace b3 {

// The "Select Length" dialog (208): feet 0.1-16.0, shown first as `initial`; Cancel keeps
// `initial`.
float AskLength(Host& host, float initial);

// The "Select Lure Color" dialog (162) over the names of the lure's first n colours; the
// chosen position, nothing on Cancel or with no line selected.
std::optional<int> AskLureColour(Host& host, const BaitLureKind& lure, int n);

// Feet of a line that a reel holds when full (0 for a line without a test).
float SpoolCapacity(const ReelSpec& reel, const LineSpec& line);

void ChooseModifyRig(FishingContext& context);

}  // namespace b3
