// The cost of one map frame: RefreshView (every visible cell's picture at this moment) and
// PaintMap (the lit cells, the objects, the angler and the texts) at 640 x 480, against
// copying a whole 640 x 480 frame in the same run. The map frame should cost at most twice
// the copy.
//   map_paint_bench [FRAMES] [DATA_DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/data/world_file.h"
#include "game/explore/explore_test_fixture.h"
#include "game/explore/map_moves.h"
#include "game/explore/map_view.h"
#include "game/platform/text.h"

namespace {

template <typename F>
double MedianMs(int frames, F&& frame) {
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    frame(i);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = std::max(1, argc > 1 ? std::atoi(argv[1]) : 2000);
  const std::filesystem::path data =
      argc > 2 ? argv[2] : std::filesystem::path(B3_BINARY_DIR) / "bin" / "data";
  b3::testing::MapFixture f;
  f.standard = b3::TerrainSet{};
  f.world = b3::World{};
  if (b3::LoadTerrainSet(data / "d2.b3", f.standard) != 0 || b3::LoadWorld(data / "w1.b3", f.world) != 0) {
    std::fprintf(stderr, "cannot load d2.b3 and w1.b3 from %s\n", data.string().c_str());
    return 1;
  }
  b3::TilePictures standardTiles;
  b3::BuildTilePictures(f.standard, standardTiles);
  b3::BuildTilePictures(f.world.terrain, f.session.worldTiles);
  b3::PrepareMapForNavigation(f.ctx, f.session);
  f.Player().x = f.session.view.viewX = 20;
  f.Player().y = f.session.view.viewY = 12;
  f.Player().boatType = 4;
  f.Player().sprite = 2;
  f.session.values.startHour = 10;  // daylight: all 192 cells are drawn
  f.session.view.statusText = "North";
  b3::MapObject boat;
  boat.kind = 3, boat.x = 21, boat.y = 13;
  f.session.objects.push_back(boat);

  b3::Surface client(640, 480), frame(640, 480, 0x123456);
  const double copyMs = MedianMs(frames, [&](int) { client.Blit(0, 0, 640, 480, frame, 0, 0); });
  const double mapMs = MedianMs(frames, [&](int i) {
    f.shell.Script().Delay(250);  // the next animation frame
    f.Player().timeLeft = 119.0f - static_cast<float>(i % 100);
    b3::RefreshView(f.ctx, f.session);
    b3::PaintMap(client, b3::MapScreen{f.session, f.world, standardTiles, 0, "Ann"});
  });
  // The parts: the view's pictures, and the six texts alone.
  const double refreshMs = MedianMs(frames, [&](int) { b3::RefreshView(f.ctx, f.session); });
  const double textsMs = MedianMs(frames, [&](int i) {
    const b3::Font font = b3::Font::CourierNew(10);
    b3::DrawText(client, 10, 394, "North", font, 0x00FF00);
    b3::DrawText(client, 0, 408, "Player: Ann", font, 0x00FF00);
    b3::DrawText(client, 0, 422, "World: " + f.world.name, font, 0x00FF00);
    b3::DrawText(client, 522, 66, "Time Left", font, 0x00FF00);
    b3::DrawText(client, 522, 80, b3::MinutesText(static_cast<float>(i % 100)), font, 0x00FF00);
    b3::DrawText(client, 522, 94, b3::ClockText(10.0f + static_cast<float>(i % 100) / 60.0f), font, 0x00FF00);
  });
  std::printf("640 x 480 in daylight (192 cells), median of %d frames\n", frames);
  std::printf("frame copy             %.4f ms\n", copyMs);
  std::printf("RefreshView + PaintMap %.4f ms  (%.2f x the copy)\n", mapMs, mapMs / copyMs);
  std::printf("  of which RefreshView %.4f ms, the texts %.4f ms\n", refreshMs, textsMs);
  return 0;
}
