#include "game/data/item_file.h"
#include "game/data/species_file.h"
#include "game/data/terrain_set.h"
#include "game/shell/game_window.h"
#include "game/shell/picture_tables.h"

namespace b3 {

void GameWindow::Start(uint32_t seed) {
  random_.Seed(seed);
  StartupLoad();
  // After a failed load the program ends once start-up is over, before the main menu is used.
  if (startupFailed_) host_.Quit(1);
}

void GameWindow::StartupLoad() {
  host_.ShowScrollBars(false);

  SetGameMode(mode::kLoading);
  Repaint();  // the loading screen, at once

  play_.world.reset();

  // Every load runs; each failure shows its own message (stop icon) in this order. The
  // ambient-sound tables and the lure colour names are built into the program.
  auto load = [&](bool loaded, const char* file) {
    if (loaded) return;
    Message(std::string("Error loading ") + file + "!", MsgButtons::kOk, MsgIcon::kStop);
    startupFailed_ = true;
  };
  load(LoadItemNames(DataFile("d3.b3"), catalogue_.items) == CatalogueFileError::kOk, "d3.b3");
  load(LoadTackle(DataFile("d4.b3"), catalogue_.tackle) == CatalogueFileError::kOk, "d4.b3");
  catalogue_.standardTerrain = TerrainSet{};
  if (LoadTerrainSet(DataFile("d2.b3"), catalogue_.standardTerrain) != kTerrainSetOk) {
    // The terrain loader's own, plain message first.
    Message(TerrainSetLoadMessage("d2.b3"), MsgButtons::kOk, MsgIcon::kNone);
    load(false, "d2.b3");
  }
  load(LoadSpeciesTables(DataFile("d1.b3"), *catalogue_.reactions) == CatalogueFileError::kOk, "d1.b3");

  SetGameMode(mode::kLoadingBaseSpecies);
  Invalidate(true);

  load(LoadBaseSpecies(DataFile("d0.b3"), catalogue_.species) == CatalogueFileError::kOk, "d0.b3");

  FillPictureTables(pictures_);

  SetGameMode(mode::kLoaded);
  Invalidate(true);
  SetGameMode(mode::kMainMenu);
  Invalidate(true);
}

}  // namespace b3
