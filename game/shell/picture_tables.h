#pragma once

#include "game/core/game_shell.h"

namespace b3 {

// Fills the picture-file slots and the picture-code table: slots 0-7 are "evscen0.b3" ..
// "evscen7.b3", slot 68 "hwyb.b3", slot 69 "brn.b3", every other slot "evscen0.b3"; the
// codes map to slot 0 except those listed in the function.
void FillPictureTables(PictureTables& tables);

}  // namespace b3
