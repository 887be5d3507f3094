#include "game/explore/map_moves.h"

#include <gtest/gtest.h>

#include "game/base/game_modes.h"
#include "game/explore/explore_test_fixture.h"
#include "game/explore/holes_rapids.h"
#include "game/explore/map_keys.h"
#include "game/explore/map_view.h"
#include "game/explore/motors.h"

namespace b3 {
namespace {

using testing::MapFixture;

TEST(MoveTime, BoatsPayForCurrentsAndWeedsWalkersForSwamps) {
  struct Case {
    int kind;
    bool inBoat;
    int key;
    float factor;
  } cases[] = {
      {50, true, kKeyRight, 0.25f},                              // with a fast east flow
      {48, true, kKeyUp, 0.5f},                                  // kind 48 counts as slow going with the flow
      {48, true, kKeyDown, 4.0f},                                // but as fast against it
      {37, true, kKeyUp, 2.0f},                                  // against a slow south flow
      {37, true, kKeyDown, 0.5f},   {37, true, kKeyLeft, 1.0f},  // across
      {197, true, kKeyLeft, 8.0f},  {197, false, kKeyLeft, 1.0f}, {198, false, kKeyUp, 8.0f},
      {198, true, kKeyUp, 1.0f},    {50, false, kKeyRight, 1.0f}, {50, true, kKeyEnterExit, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MoveMinutes(2.0f, c.kind, c.inBoat, 0.0f, c.key), 2.0f * c.factor)
        << c.kind << " " << c.key;
  EXPECT_FLOAT_EQ(MoveMinutes(2.0f, 29, true, 4.0f, kKeyUp), 0.5f);  // a motor divides the time
}

TEST(MapMoves, ARefusedMoveCostsItsTimeAndLeavesThePlayerWhereHeWas) {
  MapFixture f;
  f.SetTile(3, 2, 29);  // water: no walking
  EXPECT_EQ(MoveOnMap(f.ctx, f.session, kKeyRight), kMoveDone);
  EXPECT_EQ(f.Player().x, 2);
  EXPECT_FLOAT_EQ(f.Player().timeLeft, 118.99f);
  EXPECT_EQ(f.session.view.statusText, "Can't");
  EXPECT_EQ(f.Sounds().back(), "sound \"st16.b3\" once");
  // 'E' and 'M' cost one move on the current cell; so does a move into a never-entered kind.
  MoveOnMap(f.ctx, f.session, kKeyMotor);
  EXPECT_TRUE(f.shell.Said("Can't use motor outside boat!"));
  f.SetTile(2, 3, 209);
  MoveOnMap(f.ctx, f.session, kKeyDown);
  EXPECT_EQ(f.Player().y, 2);
  EXPECT_FLOAT_EQ(f.Player().timeLeft, 116.99f);
}

TEST(MapMoves, AnAcceptedMoveTurnsThePlayerAndMovesTheView) {
  MapFixture f;
  EXPECT_EQ(MoveOnMap(f.ctx, f.session, kKeyUp), kMoveDone);
  EXPECT_EQ(f.Player().y, 1);
  EXPECT_EQ(f.session.view.viewY, 1);
  EXPECT_EQ(f.session.view.statusText, "North");
  EXPECT_EQ(f.Player().sprite, 13);
}

TEST(MapMoves, EdgeTilesCloseTheirSidesBothWays) {
  MapFixture f;
  f.SetTile(3, 2, 128);  // a shore closed to walkers on its west side
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_EQ(f.Player().x, 2);
  f.SetTile(2, 1, 131);  // closed to walkers on its north side: no way out northwards
  f.Player().y = 1;
  MoveOnMap(f.ctx, f.session, kKeyUp);
  EXPECT_EQ(f.Player().y, 1);
}

TEST(MapMoves, BoardingAMooredBoatLeavesAnEmptyMooring) {
  MapFixture f;
  f.SetTile(2, 2, 27);
  MoveOnMap(f.ctx, f.session, kKeyEnterExit);
  EXPECT_EQ(f.Player().boatType, 5);
  EXPECT_EQ(f.Player().sprite, 2);
  EXPECT_EQ(f.Tile(2, 2), 34);
  EXPECT_EQ(f.session.view.statusText, "Enter/Exit");
  // Stepping out is only for still water.
  f.SetTile(2, 2, 37);
  MoveOnMap(f.ctx, f.session, kKeyEnterExit);
  EXPECT_EQ(f.Player().boatType, 5);
  EXPECT_EQ(f.session.view.statusText, "Can't");
}

TEST(MapMoves, AParkedBoatIsLeftOnTheMapAndBoardedAgain) {
  MapFixture f;
  f.Player().boatType = 3;
  f.SetTile(2, 2, 29);
  MoveOnMap(f.ctx, f.session, kKeyEnterExit);
  ASSERT_EQ(f.session.objects.size(), 1u);
  EXPECT_EQ(f.session.objects[0].kind, 3);
  EXPECT_EQ(f.session.objects[0].picture, 10003);
  EXPECT_EQ(f.session.objects[0].cellColumn, 7);
  EXPECT_EQ(f.Player().boatType, 0);
  // Walk off onto grass and back onto the boat's cell, which counts as a moored boat.
  f.SetTile(2, 2, 29);
  MoveOnMap(f.ctx, f.session, kKeyLeft);
  EXPECT_EQ(f.Player().x, 1);
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_EQ(f.Player().x, 2);
  MoveOnMap(f.ctx, f.session, kKeyEnterExit);
  EXPECT_EQ(f.Player().boatType, 3);
  EXPECT_EQ(f.session.objects[0].kind, MapObject::kRemoved);
  EXPECT_EQ(f.session.objects[0].x, 4700);
  EXPECT_EQ(f.Tile(2, 2), 29);  // the water stays water
}

TEST(MapMoves, TheCurrentCarriesABoatOneTileIn32TicksOnSlowWater) {
  MapFixture f;
  f.Player().boatType = 3;
  for (int x = 0; x < 8; ++x) f.SetTile(x, 2, 38);  // slow, flowing east
  const float before = f.Player().timeLeft;
  for (int tick = 0; tick < 31; ++tick) MoveOnMap(f.ctx, f.session, 0);
  EXPECT_EQ(f.Player().x, 2);
  EXPECT_FLOAT_EQ(f.Player().timeLeft, before);  // drifting in the tile is free
  MoveOnMap(f.ctx, f.session, 0);
  EXPECT_EQ(f.Player().x, 3);
  EXPECT_FLOAT_EQ(f.Player().fracX, 0.5f);
  EXPECT_FLOAT_EQ(f.Player().timeLeft, before - 0.5f);  // carried with the flow
  // Someone on foot is not carried.
  f.Player().boatType = 0;
  for (int tick = 0; tick < 64; ++tick) MoveOnMap(f.ctx, f.session, 0);
  EXPECT_EQ(f.Player().x, 3);
}

TEST(MapMoves, AHazardTurnsTheBoatBackAndDamagesARunningMotor) {
  MapFixture f;
  int incidentClass = 0;
  f.hooks.incident = [&](int c) { incidentClass = c; };
  f.tackle.motors[0] = MotorSpec{0.0f, 2.0f, 2.0f, 5.0f};
  f.tackle.motors[3] = MotorSpec{0.0f, 2.0f, 2.0f, 5.0f};
  f.Player().boatType = 3;
  f.Player().motor = 100;
  f.SetTile(2, 2, 29);
  f.SetTile(3, 2, 61);  // stumps
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_EQ(f.Player().x, 2);
  EXPECT_EQ(incidentClass, 60);
  EXPECT_EQ(f.Player().motor, 0);
  EXPECT_GE(f.Player().motorCost, 2.0f);
  EXPECT_LE(f.Player().motorCost, 4.6f);
  const auto sounds = f.Sounds();
  ASSERT_GE(sounds.size(), 3u);
  EXPECT_EQ(sounds[sounds.size() - 3], "sound \"st17.b3\" once");
  EXPECT_EQ(sounds[sounds.size() - 2], "sound \"st25.b3\" once");
  // The weedless motor 3 comes through unharmed.
  f.Player().motor = 103;
  f.Player().motorCost = 0.0f;
  f.Player().motorStartTime = f.Player().timeLeft;
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_EQ(f.Player().motor, 103);
}

TEST(MapMoves, HoleAndRapidsTilesWithoutTheirRecordsSaySo) {
  MapFixture f;
  f.SetTile(3, 2, 69);
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_TRUE(f.shell.Said("No hole at this spot!"));
  EXPECT_EQ(f.Player().x, 3);
  f.Player().boatType = 3;
  f.SetTile(4, 2, 66);
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_TRUE(f.shell.Said("No rapids at this spot!"));
  EXPECT_EQ(f.shell.gameMode, mode::kMapFirst);
}

TEST(MapMoves, TerrainWithoutFramesCanNeitherBeEnteredNorBreakTheView) {
  MapFixture f;
  f.standard.types[40].frames.clear();
  f.world.terrain.palettes.resize(1);
  f.world.terrain.palettes[0].entries[7] = 5000;  // a type the world does not have
  f.SetTile(3, 2, 40);
  f.SetTile(2, 3, 7);
  f.Player().boatType = 3;
  MoveOnMap(f.ctx, f.session, kKeyRight);
  EXPECT_EQ(f.Player().x, 2);
  f.Player().boatType = 0;
  MoveOnMap(f.ctx, f.session, kKeyDown);
  EXPECT_EQ(f.Player().y, 2);
  f.session.view.viewX = 2, f.session.view.viewY = 2;
  RefreshView(f.ctx, f.session);
  EXPECT_EQ(f.session.view.viewCells[8][5], -1);  // drawn as darkness
  EXPECT_EQ(f.session.view.viewCells[7][6], -1);
}

TEST(MapMoves, AHoleAsksAndWalkersMustComeInFromLand) {
  MapFixture f;
  Hole hole;
  hole.name = "Lily Cove";
  hole.x = 4, hole.y = 3;  // map tile (3, 2)
  for (auto& c : hole.cells) c = 1;
  hole.cells[GridSpot::CellIndex(0, 4)] = 29;  // water where a walker from the west steps in
  hole.capacity = 6;
  f.world.holes.push_back(hole);
  f.character.holeFish[0] = 4;
  int stocked = -1;
  f.hooks.stockHole = [&](int h, int n) { stocked = h * 100 + n; };
  f.SetTile(3, 2, 71);
  f.shell.answers = {MsgAnswer::kYes};
  EXPECT_EQ(MoveOnMap(f.ctx, f.session, kKeyRight), kMoveHoleClosedOnFoot);
  EXPECT_TRUE(f.shell.Said("You are at the following hole:\nLily Cove\nWant to fish here now?"));
  EXPECT_TRUE(f.shell.Said("You can't enter that hole from that direction on foot!"));
  EXPECT_EQ(f.Player().x, 3);
  EXPECT_EQ(stocked, -1);
  // From the north the walker lands on grass (4, 0).
  f.Player().x = 3, f.Player().y = 1;
  f.shell.answers = {MsgAnswer::kYes};
  EXPECT_EQ(MoveOnMap(f.ctx, f.session, kKeyDown), kMoveDone);
  EXPECT_EQ(f.shell.gameMode, mode::kHoleFirst);
  EXPECT_EQ(f.Player().playerMode, mode::kHoleFirst);
  EXPECT_EQ(f.session.gridX, 4);
  EXPECT_EQ(f.session.gridY, 0);
  EXPECT_EQ(stocked, 4);
  ReturnToMap(f.ctx, f.session, 1);
  EXPECT_EQ(f.shell.gameMode, mode::kMapFirst);
  EXPECT_EQ(f.Player().y, 1);
}

TEST(MapMoves, FishStayAwayFromMotors) {
  EXPECT_EQ(FishPresent(8, 5, std::nullopt), 5);
  EXPECT_EQ(FishPresent(3, 5, std::nullopt), 3);
  EXPECT_EQ(FishPresent(8, 5, 2.0f), 4);
  EXPECT_EQ(FishPresent(8, 5, 0.5f), 4);  // a running trolling motor under 1 HP counts too
  EXPECT_EQ(FishPresent(8, 5, 4.0f), 2);
  EXPECT_EQ(FishPresent(8, 5, 150.0f), 0);
  EXPECT_EQ(FishPresent(8, 0, 2.0f), 0);
  MapFixture f;
  Hole hole;
  hole.x = 3, hole.y = 3;
  f.world.holes.push_back(hole);
  f.world.holeBase = 10;
  f.character.holeFish[10] = 7;
  f.tackle.motors[7] = MotorSpec{0.0f, 1.0f, 1.0f, 150.0f};
  f.Player().boatType = 4;
  f.Player().motor = 107;
  EnterHole(f.ctx, f.session, 0);
  EXPECT_EQ(f.character.holeFish[10], 0);
  // The half-horsepower trolling motor, running, costs the hole one fish.
  f.character.holeFish[10] = 7;
  f.tackle.motors[0] = MotorSpec{0.0f, 1.0f, 1.0f, 0.5f};
  f.Player().motor = 100;
  EnterHole(f.ctx, f.session, 0);
  EXPECT_EQ(f.character.holeFish[10], 6);
}

TEST(MapMoves, RapidsRunOnlyDownstreamAndTheirGridLeadsBackToTheMap) {
  MapFixture f;
  Rapids rapids;
  rapids.x = 3, rapids.y = 4;           // map tile (2, 3)
  for (auto& c : rapids.cells) c = 49;  // fast, south
  rapids.runFlags = {1, 0, 0, 0};
  f.world.rapids.push_back(rapids);
  f.Player().boatType = 3;
  for (int y = 0; y < 8; ++y) f.SetTile(2, y, 29);
  f.SetTile(2, 3, 66);
  // Up the rapids from below: refused and turned back.
  f.Player().y = 4;
  MoveOnMap(f.ctx, f.session, kKeyUp);
  EXPECT_TRUE(f.shell.Said("You can't go up rapids!"));
  EXPECT_EQ(f.Player().y, 4);
  // Down from above: in, and the current carries the boat through the grid.
  f.Player().y = 2;
  MoveOnMap(f.ctx, f.session, kKeyDown);
  EXPECT_TRUE(f.shell.Said("Press any key to run the rapids!"));
  EXPECT_EQ(f.shell.gameMode, mode::kRapidsFirst);
  EXPECT_EQ(f.session.gridY, 0);
  EXPECT_EQ(f.session.view.statusText, "Rapids!");
  for (int tick = 0; tick < 200 && f.shell.gameMode == mode::kRapidsFirst; ++tick)
    MoveInRapids(f.ctx, f.session, 0);
  EXPECT_EQ(f.shell.gameMode, mode::kMapFirst);
  EXPECT_EQ(f.Player().y, 4);  // out below the rapids
}

// A window that counts its paints.
class PaintCounter : public WindowHandler {
 public:
  void OnPaint(Surface&, const Rect&) override { ++paints; }
  void OnKeyDown(const KeyEvent&) override {}
  void OnClose() override {}
  int paints = 0;
};

TEST(MapMoves, ARefusedMoveInTheRapidsShowsAtOnce) {
  MapFixture f;
  Rapids rapids;
  rapids.x = 3, rapids.y = 4;
  for (auto& c : rapids.cells) c = 29;          // still water
  rapids.cells[GridSpot::CellIndex(5, 0)] = 1;  // grass east of the entry cell
  f.world.rapids.push_back(rapids);
  f.Player().boatType = 3;
  PaintCounter window;
  f.shell.Script().Attach(window);
  EnterRapids(f.ctx, f.session, 0, kKeyDown);
  ASSERT_EQ(f.session.gridX, 4);
  f.shell.Script().UpdateNow();
  const int paints = window.paints;
  const float before = f.Player().timeLeft;
  // The boat cannot go onto the grass: the minutes are charged and the screen shows the
  // refusal and the new time at once, not at the next tick.
  MoveInRapids(f.ctx, f.session, kKeyRight);
  EXPECT_EQ(f.session.gridX, 4);
  EXPECT_EQ(f.session.view.statusText, "Can't");
  EXPECT_LT(f.Player().timeLeft, before);
  f.shell.Script().UpdateNow();
  EXPECT_EQ(window.paints, paints + 1);
}

TEST(MapMoves, ARelaxingSessionEndsWhenAMoveUsesUpTheTime) {
  MapFixture f;
  bool stopped = false;
  f.hooks.stopAmbientSounds = [&] { stopped = true; };
  f.Player().timeLeft = 0.5f;
  EXPECT_EQ(MoveOnMap(f.ctx, f.session, kKeyRight), kMoveEndedTurn);
  EXPECT_EQ(f.shell.gameMode, mode::kSessionEnded);
  EXPECT_EQ(f.Player().x, 2);
  EXPECT_TRUE(stopped);
}

TEST(Motors, TheWorldsLimitTheFishAndAStubbornMotorMayRefuse) {
  MapFixture f;
  f.world.motorLimit = 10;
  f.tackle.motors[0] = MotorSpec{-10.0f, 1.0f, 2.0f, 0.5f};  // always starts
  f.tackle.motors[1] = MotorSpec{-10.0f, 1.0f, 2.0f, 6.0f};
  f.tackle.motors[7] = MotorSpec{-10.0f, 1.0f, 2.0f, 150.0f};
  f.tackle.motors[4] = MotorSpec{6.0f, 1.0f, 2.0f, 3.0f};  // never starts
  f.Player().boatType = 3;
  TryToStartMotor(f.ctx, f.session, 7);
  EXPECT_TRUE(f.shell.Said("Motor HP too high for world!"));
  f.shell.gameMode = mode::Hole(3);
  TryToStartMotor(f.ctx, f.session, 1);
  EXPECT_TRUE(f.shell.Said("Do not start non-trolling motor at hole!\nMotors scare fish!"));
  TryToStartMotor(f.ctx, f.session, 4);
  EXPECT_TRUE(f.shell.Said("Motor has trouble starting!"));
  EXPECT_EQ(f.Player().motor, 0);
  TryToStartMotor(f.ctx, f.session, 0);  // a trolling motor is fine at a hole
  EXPECT_EQ(f.Player().motor, 100);
  EXPECT_EQ(f.Player().sprite, 18);
  EXPECT_FLOAT_EQ(f.Player().motorCost, 1.0f);
  EXPECT_FLOAT_EQ(f.Player().motorStartTime, f.Player().timeLeft);
  const auto sounds = f.Sounds();
  EXPECT_EQ(sounds[sounds.size() - 2], "sound \"st19.b3\" once");
  EXPECT_EQ(sounds.back(), "sound \"st22.b3\" loop");
}

TEST(MapMoves, EndingTheSessionAsksAndChargesTheRunningMotor) {
  MapFixture f;
  int stops = 0;
  f.hooks.stopAmbientSounds = [&] { ++stops; };
  f.tackle.motors[2] = MotorSpec{0.0f, 1.0f, 2.0f, 25.0f};
  f.Player().boatType = 4;
  f.Player().motor = 102;
  f.Player().motorStartTime = f.Player().timeLeft + 40.0f;
  EndSessionForPlayer(f.ctx, f.session);  // answered No
  EXPECT_TRUE(f.shell.Said("Ann, want to end fishing session now?"));
  EXPECT_EQ(f.shell.gameMode, mode::kMapFirst);
  f.shell.answers = {MsgAnswer::kYes};
  EndSessionForPlayer(f.ctx, f.session);
  EXPECT_EQ(f.shell.gameMode, mode::kSessionEnded);
  EXPECT_EQ(f.Player().playerMode, mode::kSessionEnded);
  EXPECT_FLOAT_EQ(f.Player().motorCost, 40.0f * 25.0f * 0.001f);
  EXPECT_EQ(f.session.values.stillFishing, 0);
  EXPECT_EQ(stops, 1);
}

TEST(MapMoves, TheWalkInFromTheTakeoutIsFreeAndSkipsCodesThatAreNoMoves) {
  MapFixture f;
  f.world.takeoutPath = {kKeyLeft, 12, kKeyEnterExit, 99, kKeyUp};
  f.SetTile(1, 2, 27);  // a canoe on the way: walked over, not boarded
  f.session.takeoutWalk = true;
  f.shell.gameMode = mode::kMapFirst;
  const float before = f.Player().timeLeft;
  for (int tick = 0; tick < 5; ++tick) OnMapTimer(f.ctx, f.session);
  EXPECT_FALSE(f.session.takeoutWalk);
  EXPECT_EQ(f.Player().x, 1);
  EXPECT_EQ(f.Player().y, 1);
  EXPECT_EQ(f.Player().boatType, 0);
  EXPECT_FLOAT_EQ(f.Player().timeLeft, before);
  EXPECT_EQ(f.Sounds().back(), "sound \"st46.b3\" once");
}

TEST(MapMoves, AWorldWithoutAreasIsAllBuiltInTerrainAndNeverBreaks) {
  MapFixture f;
  f.world.areas.clear();
  f.world.tiles.clear();
  EXPECT_EQ(MoveOnMap(f.ctx, f.session, kKeyRight), kMoveDone);  // tile byte 0: marsh, walkable
  EXPECT_EQ(f.Player().x, 3);
  MoveOnMap(f.ctx, f.session, kKeyEnterExit);
  EXPECT_EQ(f.session.view.statusText, "Can't");
}

}  // namespace
}  // namespace b3
