#pragma once

// Puts the bite, fight, landing and loss rules into the hooks of a fishing context. The
// hooks refer to the context: plug them into each context the shell builds, before it
// hands that context a tick, a key or a command.

#include "game/fishing/fishing_context.h"

namespace b3 {

void PlugFightRules(FishingContext& context);

}  // namespace b3
