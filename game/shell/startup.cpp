#include "game/base/random.h"
#include "game/shell/catalogue_loads.h"
#include "game/shell/game_window.h"
#include "game/shell/picture_tables.h"
#include "game/shell/subsystem_hooks.h"

namespace b3 {

void GameWindow::Start(uint32_t seed) {
  GameRandom().Seed(seed);
  StartupLoad();
  // After a failed load the program ends once start-up is over, before the main menu is used.
  if (startupFailed_) host_.Quit(1);
}

void GameWindow::StartupLoad() {
  host_.ShowScrollBars(false);

  SetGameMode(101);
  Repaint();  // the loading screen, at once

  hooks::ClearCurrentWorld(*this);

  // Every load runs; each failure shows its own message (stop icon) in this order.
  auto load = [&](int code, const char* file) {
    if (code == 0) return;
    Message(std::string("Error loading ") + file + "!", MsgButtons::kOk, MsgIcon::kStop);
    startupFailed_ = true;
  };
  hooks::LoadAmbientSoundTables(*this);
  load(LoadItemNamesFile(DataFile("d3.b3")), "d3.b3");
  load(LoadTackleFile(DataFile("d4.b3")), "d4.b3");
  hooks::LoadLureColourNames(*this);
  if (LoadStandardTerrainFile(DataFile("d2.b3")) != 0) {
    Message(TerrainLoadMessage("d2.b3"), MsgButtons::kOk,
            MsgIcon::kNone);  // the terrain loader's own, plain message
    load(1, "d2.b3");
  }
  load(LoadSpeciesTablesFile(DataFile("d1.b3")), "d1.b3");

  SetGameMode(102);
  Invalidate(true);

  load(LoadBaseSpeciesFile(DataFile("d0.b3")), "d0.b3");

  FillPictureTables(pictures_);
  hooks::PrepareSpriteSlots(*this);

  SetGameMode(109);
  Invalidate(true);
  SetGameMode(200);
  Invalidate(true);
}

}  // namespace b3
