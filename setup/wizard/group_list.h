#pragma once

#include <functional>
#include <string>

#include "setup/core/setup_context.h"

namespace setup {

class System;

// Reads the names of the existing program groups and hands each to `add`: with the new
// shell the folders in the common programs folder, otherwise Program Manager's reply to
// a DDE request for "GROUPS", one group per line. An error ends the reading quietly;
// what was handed over stays.
void ReadProgramGroups(const SetupContext& context, System& system,
                       const std::function<void(std::string)>& add);

}  // namespace setup
