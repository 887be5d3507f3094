#pragma once

#include "game/data/preferences.h"
#include "game/data/species.h"
#include "game/platform/host.h"

// The "Preferences" property sheet: Misc, After Cast, Screensaver and Sound pages over the
// one settings object of the run.
namespace b3 {

// Commands 32775 (main menu) and 32790 (at a hole): shows the settings in the sheet and
// keeps what the player changed on OK. Cancel leaves every setting as it was, the species
// chosen with the "Species" button included. The species are named from the catalogue.
void EditPreferences(Host& host, Preferences& preferences, const BaseSpeciesTable& species);

}  // namespace b3
