// Feeds arbitrary world files to the map: whatever the reader accepts, a session on it must
// start, draw and move (holes, rapids, terrain without frames, the takeout path) without a
// crash or a read out of bounds. The last bytes of the input are the keys pressed.
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/base/game_modes.h"
#include "game/data/world_file.h"
#include "game/explore/explore_test_fixture.h"
#include "game/explore/holes_rapids.h"
#include "game/explore/map_keys.h"
#include "game/explore/map_moves.h"
#include "game/explore/map_view.h"
#include "game/platform/text.h"

// The fonts are looked up once, before the inputs: what the font library keeps for the rest
// of the run is not a leak of the map.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __lsan::ScopedDisabler fontLibraryAllocations;
  b3::Surface surface(64, 16);
  b3::DrawText(surface, 0, 0, "Fuzz", b3::Font::CourierNew(10), 0x00FF00);
  b3::DrawText(surface, 0, 0, "Fuzz", b3::Font::Default(), 0x00FF00);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  b3::testing::MapFixture f;
  f.world = b3::World{};
  if (b3::ReadWorld(bytes, f.world) != b3::kWorldOk) return 0;
  f.shell.answers.assign(64, b3::MsgAnswer::kYes);
  b3::PrepareMapForNavigation(f.ctx, f.session);
  f.Player().x = f.world.startX, f.Player().y = f.world.startY;
  f.session.view.viewX = f.Player().x, f.session.view.viewY = f.Player().y;
  f.session.takeoutWalk = !f.world.takeoutPath.empty();
  if (size > 0 && data[0] % 2) {
    f.Player().boatType = 3;
    f.Player().motor = static_cast<int8_t>(100 + data[0] % 8);
    f.tackle.motors[data[0] % 8] = b3::MotorSpec{50.0f, 0.0f, 0.0f, 150.0f};
  }
  b3::TilePictures worldTiles;
  b3::Surface surface(640, 480);
  const size_t keys = size < 32 ? size : 32;
  for (size_t i = size - keys; i < size && f.session.running; ++i) {
    const b3::GameMode mode = f.shell.gameMode;
    if (b3::mode::IsRapidsMode(mode)) {
      b3::MoveInRapids(f.ctx, f.session, 37 + data[i] % 4);
    } else if (b3::mode::kHoleModes.Contains(mode)) {
      b3::ReturnToMap(f.ctx, f.session, data[i] % 5);
    } else if (mode == b3::mode::kSessionEnded) {
      break;
    } else if (data[i] % 7 == 0) {
      b3::OnMapTimer(f.ctx, f.session);
    } else {
      // 'M' would open the motor list, which no one answers here; a motor is started by hand.
      static constexpr int kKeys[5] = {37, 38, 39, 40, 69};
      b3::MoveOnMap(f.ctx, f.session, kKeys[data[i] % 5]);
    }
    b3::PaintMap(surface, b3::MapScreen{f.session, f.world, worldTiles, 0, "Fuzz"});
    b3::PaintRapids(surface, b3::MapScreen{f.session, f.world, worldTiles, 0, "Fuzz"});
  }
  return 0;
}
