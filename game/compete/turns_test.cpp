/*
 * Tests the turn rotation with three players (A, B, C) whose sessions stand at (0,20), (10,21) and
 * (20,22). The round length is 15 and the session starts with a 120-minute threshold. State() ties
 * a TurnState to the fixture's members and records every player a turn shows.
 */
#include "game/compete/turns.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class TurnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = std::make_unique<testing::TestShell>(fs::temp_directory_path());
    for (int p = 0; p < 3; ++p) {
      slots_[static_cast<size_t>(p)] = std::make_unique<CharacterRecord>();
      slots_[static_cast<size_t>(p)]->name = std::string(1, static_cast<char>('A' + p));
      sessions_[static_cast<size_t>(p)].x = 10 * p;
      sessions_[static_cast<size_t>(p)].y = 20 + p;
    }
    settings_.isTournament = 1;
    settings_.playerCount = 3;
    settings_.roundLength = 15;
    values_.players = values_.stillFishing = 3;
    run_.turnThreshold = 2 * 60;
  }

  TurnState State() {
    return {settings_,
            run_,
            values_,
            sessions_,
            slots_,
            markers_,
            [this](int player) { shown_.push_back(player); }};
  }

  std::unique_ptr<testing::TestShell> shell_;
  TournamentSettings settings_;
  TournamentRun run_;
  SessionValues values_;
  std::array<SessionRecord, 3> sessions_{};
  CharacterSlots slots_;
  std::array<MapObject, 2> markers_{};
  std::vector<int> shown_;
};

TEST_F(TurnsTest, ATurnEndsBelowTheThresholdOfItsRound) {
  TurnState turns = State();
  run_.turnThreshold = 0;
  StartTournamentRounds(*shell_, turns, 2);
  // 2 hours is 120 minutes, minus one round of 15 is 105.
  EXPECT_EQ(run_.turnThreshold, 105);
  SessionRecord& a = sessions_[0];
  a.timeLeft = 105.0f;
  EXPECT_FALSE(TurnIsOver(run_, values_, a));
  // The comparison is strict: 105 exactly is not over, 104.5 is.
  a.timeLeft = 104.5f;
  EXPECT_TRUE(TurnIsOver(run_, values_, a));
  values_.stillFishing = 1;  // the last one fishing keeps playing
  EXPECT_FALSE(TurnIsOver(run_, values_, a));
}

TEST_F(TurnsTest, APlayerWhoEndsLeavesTheNextRound) {
  TurnState turns = State();
  // This round lists A, B, C, and the threshold falls from 120 to 105.
  BeginRound(*shell_, turns);
  EXPECT_EQ(shown_, (std::vector<int>{0}));
  EXPECT_EQ(shell_->messages.back(), "Turn is over!\nNow it's A's turn!|other");
  // A ends his session during his turn.
  sessions_[0].playerMode = mode::kSessionEnded;
  values_.stillFishing = 2;
  // Slot 0 + 1 is still below the 2 players fishing, so slot 1 of the old order, B, plays.
  PassTurn(*shell_, turns);
  EXPECT_EQ(shown_.back(), 1);
  // B's turn ends: a new round of B and C, so B plays again before C.
  PassTurn(*shell_, turns);
  EXPECT_EQ(run_.turnOrder[0], 1);
  EXPECT_EQ(run_.turnOrder[1], 2);
  EXPECT_EQ(shown_.back(), 1);
  EXPECT_EQ(run_.turnThreshold, 120 - 30);
  PassTurn(*shell_, turns);
  EXPECT_EQ(shown_, (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(shell_->messages.back(), "Turn is over!\nNow it's C's turn!|other");
}

TEST_F(TurnsTest, MarkersShowTheOtherPlayersFinishedOrNot) {
  const auto fresh = NewTurnMarkers(3);
  ASSERT_EQ(fresh.size(), 2u);
  // The picture is 10000 plus the kind, 12 for a boat.
  EXPECT_EQ(fresh[1], (MapObject{MapObject::kPlayerInBoat, 10012, 0, 0, -1, -1}));
  EXPECT_TRUE(NewTurnMarkers(1).empty());

  sessions_[0].playerMode = mode::kSessionEnded;
  sessions_[2].boatType = 4;
  // With B current, markers go to A and C: A has boat type 0 and so is on foot (10006), C's boat
  // type 4 shows a boat (10012), each at its own position.
  PlaceTurnMarkers(markers_, sessions_, 3, 1);
  EXPECT_EQ(markers_[0], (MapObject{MapObject::kPlayerOnFoot, 10006, 0, 20, -1, -1}));
  EXPECT_EQ(markers_[1], (MapObject{MapObject::kPlayerInBoat, 10012, 20, 22, -1, -1}));
}

}  // namespace
}  // namespace b3
