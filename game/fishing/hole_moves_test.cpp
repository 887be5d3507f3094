/*
 * Tests moves on a hole's grid: time cost, the edge, water on foot, hazards, mud losses, boats,
 * the motor and the end of the session. Each test drives HoleMove through the map's ExploreSession
 * built from the fishing world. Message boxes are answered by the shell's script.
 */
#include "game/fishing/hole_moves.h"

#include <gtest/gtest.h>

#include "game/base/game_modes.h"
#include "game/explore/terrain_kinds.h"
#include "game/fishing/fishing_test_support.h"

namespace b3 {
namespace {

using namespace testing;

constexpr uint8_t kThorns = 212;  // a hazard on foot whose incident always happens

// An angler on foot in cell (0, 4) of a hole of grass, with the map's session beside the
// hole's rules as the window has them.
struct AtHole {
  FishingWorld w;
  ScriptShell shell;
  FishingContext c;
  ExploreHooks hooks;
  TournamentRun run;
  ExploreSession session;
  // The map context shares the fishing world's shell, world, terrain, character, catalogue,
  // tournament and random stream, so both contexts see the same state.
  ExploreContext ctx{shell,       w.world,      w.standard, {&w.character, nullptr, nullptr, nullptr},
                     w.catalogue, w.tournament, run,        w.random,
                     hooks};

  // Thorns get a move time and a frame of their own kind so that stepping on them counts as a
  // hazard.
  explicit AtHole(const std::string& script = "") : shell(script), c(w.Context(shell)) {
    TerrainType& thorns = w.standard.types[kThorns];
    thorns.moveTime = 0.5f;
    thorns.frames = {Frame{kThorns, kStandardCodeBase + kThorns}};
    w.hole().cells.fill(test_terrain::kGrass);
    w.visit.column = 0;
    w.visit.row = 4;
    session.players = {w.session};
    session.values = w.values;
    session.running = true;
    session.currentHole = 0;
    session.view.statusText = "North";  // the map's, kept for the way back
  }
  void Cell(int cx, int cy, uint8_t byte) {
    w.hole().cells[static_cast<size_t>(GridSpot::CellIndex(cx, cy))] = byte;
  }
  uint8_t Cell(int cx, int cy) { return w.hole().cells[static_cast<size_t>(GridSpot::CellIndex(cx, cy))]; }
  SessionRecord& Player() { return session.players[0]; }
  void Move(int key) { HoleMove(c, ctx, session, key); }
};

// A step on grass costs 0.05 of the player's time. The left edge from column 0 changes nothing,
// not even the status line.
TEST(HoleMove, AStepCostsATenthOfTheMapsTimeAndTheEdgeStopsWithoutAWord) {
  AtHole a;
  const float start = a.Player().timeLeft;
  a.Move(kKeyLeft);
  EXPECT_EQ(a.w.visit.column, 0);
  EXPECT_EQ(a.Player().timeLeft, start) << "over the edge: nothing at all";
  EXPECT_EQ(a.w.visit.status, "");
  EXPECT_EQ(a.shell.mode, mode::kHoleFirst);

  a.Move(kKeyRight);
  EXPECT_EQ(a.w.visit.column, 1);
  EXPECT_NEAR(a.Player().timeLeft, start - 0.05f, 1e-4);
  EXPECT_EQ(a.w.visit.status, "East");
  EXPECT_EQ(a.Player().sprite, 15) << "walking east";
  EXPECT_EQ(a.session.view.statusText, "North") << "the map's own status text is kept";

  // Water on foot: refused, and the time is spent all the same.
  a.Cell(2, 4, test_terrain::kWater);
  a.Move(kKeyRight);
  EXPECT_EQ(a.w.visit.column, 1);
  EXPECT_EQ(a.w.visit.status, "Can't");
  EXPECT_NEAR(a.Player().timeLeft, start - 0.1f, 1e-4);
  // Only the copy in session.players changes; w.session keeps its start value.
  EXPECT_EQ(a.w.session.timeLeft, start)
      << "the move changes the map's records, which the window copies back";
}

// The scripted "msgbox ok" answers the incident message. The step is undone, and the time drops by
// the step plus at least three minutes of delay.
TEST(HoleMove, AHazardTurnsTheAnglerBackWithAnIncident) {
  AtHole a("msgbox ok\n");
  a.Cell(1, 4, kThorns);
  const float start = a.Player().timeLeft;
  a.Move(kKeyRight);
  EXPECT_EQ(a.w.visit.column, 0) << "the move is undone";
  EXPECT_EQ(a.w.visit.status, "You run up on an hazard!");
  EXPECT_EQ(a.Player().incidents, 1);
  EXPECT_LE(a.Player().timeLeft, start - 0.05f - 3.0f) << "the step and at least three minutes' delay";
  ASSERT_EQ(a.shell.Messages().size(), 1u);
  EXPECT_EQ(a.shell.Messages()[0].rfind("An incident has occurred!\\nDelay: ", 0), 0u);
  bool hazardSound = false;
  for (const auto& line : a.shell.Transcript()) hazardSound |= line == "sound \"st17.b3\" once";
  EXPECT_TRUE(hazardSound);
}

// With all 430 items cheap and owned, every loss roll finds something to take. The angler still
// ends in the mud cell.
TEST(HoleMove, MudCostsTheAnglerThingsFromHisPockets) {
  AtHole a("msgbox ok\n");
  a.Cell(1, 4, test_terrain::kMud);
  // Everything cheap and owned: every one of the seven tries loses something.
  for (int item = 0; item < 430; ++item) {
    (*a.w.items)[static_cast<size_t>(item)].price = 0.01f;
    a.w.character.inventory[static_cast<size_t>(item)] = 1000;
  }
  a.Move(kKeyRight);
  EXPECT_EQ(a.w.visit.column, 1) << "the angler stays in the mud";
  EXPECT_EQ(a.w.visit.status, "Egad!");
  ASSERT_EQ(a.shell.Messages().size(), 1u);
  EXPECT_EQ(a.shell.Messages()[0].rfind("Egad!  You lose the following item(s):\\n", 0), 0u);
  const SessionRecord& p = a.Player();
  EXPECT_GT(p.baitLost + p.itemsLost + p.lineLost, 0);
}

// Boarding at the mooring sets boat type 3 and leaves an empty mooring (33). Leaving the boat on
// still water moors it in the cell left behind. 'M' without a boat is refused with a message, but
// it still costs a move.
TEST(HoleMove, BoatsAreBoardedAndLeftOnTheGridAndTheMotorNeedsABoat) {
  AtHole a("msgbox ok\n");
  a.Cell(1, 4, test_terrain::kMoored);
  a.Cell(2, 4, test_terrain::kWater);
  a.Move(kKeyRight);
  a.Move(kKeyEnterExit);
  EXPECT_EQ(a.Player().boatType, 3);
  EXPECT_EQ(a.Cell(1, 4), 33) << "the empty mooring";
  EXPECT_EQ(a.w.visit.status, "Enter/Exit");
  a.Move(kKeyRight);
  EXPECT_EQ(a.w.visit.column, 2);
  EXPECT_EQ(a.Player().sprite, 10) << "rowing east";
  // Out of the boat on still water: the boat stays moored in that cell.
  a.Move(kKeyEnterExit);
  EXPECT_EQ(a.Player().boatType, 0);
  EXPECT_EQ(a.Cell(2, 4), test_terrain::kMoored);
  const float before = a.Player().timeLeft;
  a.Move(kKeyMotor);
  EXPECT_EQ(a.shell.Messages(), std::vector<std::string>{"Can't use motor outside boat!"});
  EXPECT_EQ(a.w.visit.status, "Motor On/Off");
  EXPECT_LT(a.Player().timeLeft, before) << "'M' costs a move on the cell the angler is in";
}

// A move costing more than the 0.01 left ends the session, and the angler does not advance.
TEST(HoleMove, TheSessionEndsWhenAMoveUsesUpTheTime) {
  AtHole a;
  a.Player().timeLeft = 0.01f;
  a.Move(kKeyRight);
  EXPECT_EQ(a.shell.mode, mode::kSessionEnded);
  EXPECT_EQ(a.w.visit.column, 0);
}

}  // namespace
}  // namespace b3
