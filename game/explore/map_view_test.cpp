#include "game/explore/map_view.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/game_modes.h"
#include "game/data/world_file.h"
#include "game/explore/explore_test_fixture.h"
#include "game/explore/holes_rapids.h"
#include "game/explore/map_moves.h"
#include "game/graphics/golden_image.h"

namespace b3 {
namespace {

using testing::MapFixture;

const std::filesystem::path kData = std::filesystem::path(B3_BINARY_DIR) / "bin" / "data";

// The river as the build makes it, with the angler in a canoe at the put-in pool and a
// parked rowboat beside him.
class RiverScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kData / "w2.b3")) GTEST_SKIP() << "the game data is not built in " << kData;
    f.standard = TerrainSet{};
    ASSERT_EQ(LoadTerrainSet(kData / "d2.b3", f.standard), 0);
    ASSERT_EQ(LoadWorld(kData / "w2.b3", f.world), kWorldOk);
    BuildTilePictures(f.standard, standardTiles);
    PrepareMapForNavigation(f.ctx, f.session);
    f.Player().x = 9, f.Player().y = 3;
    f.Player().boatType = 5;
    f.Player().sprite = 2;
    f.session.view.viewX = 9, f.session.view.viewY = 3;
    f.session.view.statusText = "North";
    MapObject boat;
    boat.kind = 3;
    boat.x = 8, boat.y = 1;
    f.session.objects.push_back(boat);
    f.session.values.sessionHours = 1;
  }

  // The map at `hour`:`minute` (the session started at the full hour).
  Surface PaintAt(int hour, int minute) {
    f.session.values.startHour = static_cast<int8_t>(hour);
    f.Player().timeLeft = 60.0f - static_cast<float>(minute) - 0.001f;
    RefreshView(f.ctx, f.session);
    Surface s(640, 480);
    PaintMap(s, MapScreen{f.session, f.world, standardTiles, 0, "Ann"});
    return s;
  }

  MapFixture f;
  TilePictures standardTiles;
};

TEST_F(RiverScreen, TheMapAtSixInTheMorning) { golden::ExpectMatchesGolden(PaintAt(6, 0), "map_river_0600"); }

TEST_F(RiverScreen, OneMinuteEarlierOnlyTheInnerWindowIsLit) {
  const Surface dawn = PaintAt(5, 59);
  golden::ExpectMatchesGolden(dawn, "map_river_0559");
  // Cell (2, 1) is dark at 5:59 and lit at 6:00; the parked boat in (6, 3) shows either way.
  EXPECT_EQ(dawn.Pixel(2 * 32 + 16, 32 + 16), 0u);
  const Surface six = PaintAt(6, 0);
  EXPECT_NE(six.Pixel(2 * 32 + 16, 32 + 16), 0u);
  EXPECT_EQ(f.session.objects[0].cellColumn, 6);
  EXPECT_EQ(f.session.objects[0].cellRow, 3);
}

TEST_F(RiverScreen, TheRapidsScreen) {
  f.shell.gameMode = mode::kRapidsFirst;
  f.session.currentRapids = 0;
  f.session.gridX = 4, f.session.gridY = 2;
  f.session.view.statusText = "South";
  f.session.values.startHour = 10;
  RefreshView(f.ctx, f.session);
  Surface s(640, 480);
  PaintRapids(s, MapScreen{f.session, f.world, standardTiles, 0, "Ann"});
  golden::ExpectMatchesGolden(s, "rapids_river");
}

TEST(MapView, ObjectsOutsideTheViewGetNoCellAndTheMapRepeatsItsEdge) {
  MapFixture f;
  f.session.view.viewX = 2, f.session.view.viewY = 2;
  MapObject far;
  far.kind = 3;
  far.x = 2 + 8, far.y = 2 + 6;  // the bottom-right cell
  MapObject west = far;
  west.x = 2 - 8;
  f.session.objects = {far, west};
  f.SetTile(0, 0, 29);
  RefreshView(f.ctx, f.session);
  EXPECT_EQ(f.session.objects[0].cellColumn, 15);
  EXPECT_EQ(f.session.objects[0].cellRow, 11);
  EXPECT_EQ(f.session.objects[1].cellColumn, -1);
  // Cells left of and above the map show its corner tile.
  EXPECT_EQ(f.session.view.viewCells[0][0], 10029);
  EXPECT_EQ(f.session.view.viewCells[5][3], 10029);
  EXPECT_EQ(f.session.view.viewCells[6][3], 10001);
}

// A tournament's other players stand on the map as markers of their own, beside a rented
// second boat, which stays a boat.
TEST(MapView, TournamentMarkersStandBesideTheObjects) {
  MapFixture f;
  f.session.view.viewX = 2, f.session.view.viewY = 2;
  MapObject boat;
  boat.kind = 3;
  boat.x = 3, boat.y = 2;
  MapObject marker;
  marker.kind = MapObject::kPlayerInBoat;
  marker.x = 2, marker.y = 3;
  f.session.objects = {boat};
  f.session.markers = {marker};
  RefreshView(f.ctx, f.session);
  EXPECT_EQ(f.session.objects[0].kind, 3);
  EXPECT_EQ(f.session.objects[0].cellColumn, 8);
  EXPECT_EQ(f.session.markers[0].cellColumn, 7);
  EXPECT_EQ(f.session.markers[0].cellRow, 6);
}

}  // namespace
}  // namespace b3
