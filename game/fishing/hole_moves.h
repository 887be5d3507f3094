#pragma once

// The angler's moves at a hole: a step on the hole's grid, boarding or leaving a boat, the
// motor; hazards and the cells that cost tackle.

#include "game/explore/session.h"
#include "game/fishing/fishing_context.h"

namespace b3 {

// An arrow (37-40), 'E' (69) or 'M' (77) at the hole: the map's move on the hole's grid for
// a tenth of its time. The grid's edge stops the angler; a hazard turns him back with an
// incident; other cells may cost him things from his pockets. `session` is the map's
// session with the player's records (the move changes those, not `fishing.session`).
void HoleMove(FishingContext& fishing, ExploreContext& ctx, ExploreSession& session, int key);

}  // namespace b3
