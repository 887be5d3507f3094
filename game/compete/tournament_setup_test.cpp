/*
 * Drives SetUpTournament and its option dialogs through a TestShell that plays scripted dialog
 * answers. The fixture's Play stubs the three set-up steps: loadCharacter copies an Angler into
 * the slot, moveToWorld hands back the fixture's world or nullptr, and startSession only counts.
 * The tests then check what the set-up left behind in the settings, the slots, the money and the
 * shown messages. Each run starts from fresh slots and settings, except in the refusal cases,
 * which share one fixture across their loop.
 */
#include "game/compete/tournament_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// One scripted character: what loadCharacter writes into a slot. Money defaults to 100, so a lower
// value marks a player who cannot pay.
struct Angler {
  std::string name;
  std::string file;
  float money = 100.0f;
};

class TournamentSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test processes apart; TearDown removes the whole directory.
    dir_ = fs::temp_directory_path() / ("tournament_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (size_t k = 0; k < species_.size(); ++k) {
      species_[k].name = "Species " + std::to_string(k);
      // Suggested daily limit is index + 1 (species 0 gives 1, species 63 gives 64) and minimum
      // length is index / 2, so the Suggested button's effect can be checked per entry.
      species_[k].suggestedDailyLimit = static_cast<uint8_t>(k + 1);
      species_[k].suggestedMinLength = static_cast<uint8_t>(k / 2);
    }
    // The set-up copies this into settings.motorHpLimit, which the first test checks as 25.
    world_.motorLimit = 25;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the set-up with these answers; the characters are chosen in order.
  bool Play(const std::string& answers, std::vector<Angler> anglers) {
    shell_ = std::make_unique<testing::TestShell>(dir_, answers);
    TournamentSetUpSteps steps;
    // A slot past the end of the list returns 1, a failed load. The record is written in place, so
    // the set-up must already have put one in the slot.
    steps.loadCharacter = [&, anglers](int slot) {
      if (static_cast<size_t>(slot) >= anglers.size()) return 1;
      CharacterRecord& c = *slots_[static_cast<size_t>(slot)];
      c.name = anglers[static_cast<size_t>(slot)].name;
      c.money = anglers[static_cast<size_t>(slot)].money;
      c.fileName = anglers[static_cast<size_t>(slot)].file;
      c.filePath = "/home/" + c.fileName;
      return 0;
    };
    // nullptr stands for a refused or failed world move.
    steps.moveToWorld = [&]() -> const World* { return moveRefused_ ? nullptr : &world_; };
    steps.startSession = [&] { ++sessionsStarted_; };
    return SetUpTournament(*shell_, settings_, slots_, species_, steps);
  }

  // True only when every slot is null; every refusal must leave the slots this way.
  bool SlotsEmpty() const {
    for (const auto& s : slots_)
      if (s) return false;
    return true;
  }

  fs::path dir_;
  std::unique_ptr<testing::TestShell> shell_;
  BaseSpeciesTable species_{};
  World world_;
  TournamentSettings settings_;
  CharacterSlots slots_;
  bool moveRefused_ = false;
  int sessionsStarted_ = 0;
};

// Pots of 5 each cost 20, more than Bob's 19.99, so one message names him; the second try (4 + 4 +
// 4 + 3.99 = 15.99) passes and is charged to both: Ann 84.01, Bob 4.00.
TEST_F(TournamentSetUpTest, TwoPlayersPayThePotsTheyCanAfford) {
  const bool started = Play(
      "dialog ok\n"                                                           // 2 players, as preset
      "dialog ok 1013=1 1016=1 1018=5 1019=5 1020=5 1021=5 1029=20 1025=0\n"  // Bob has $19.99
      "dialog ok 1018=4 1019=4 1020=4 1021=3.99\n",
      {{"Ann", "ann.c3"}, {"Bob", "bob.c3", 19.99f}});
  EXPECT_TRUE(started);
  EXPECT_EQ(sessionsStarted_, 1);
  EXPECT_EQ(shell_->messages, (std::vector<std::string>{"Bob can't afford pots, lower them!|other"}));
  EXPECT_EQ(settings_.isTournament, 1);
  EXPECT_EQ(settings_.playerCount, 2);
  EXPECT_EQ(settings_.winnings, Winnings::kWinnerTakesAll);
  EXPECT_EQ(settings_.scoring, Scoring::kPounds);
  EXPECT_EQ(settings_.roundLength, 20);
  EXPECT_EQ(settings_.allowCulling, 0);
  EXPECT_EQ(settings_.motorHpLimit, 25);
  EXPECT_FLOAT_EQ(slots_[0]->money, 100.0f - 15.99f);
  // Near rather than exact, because 19.99f - 15.99f in float is not exactly 4.
  EXPECT_NEAR(slots_[1]->money, 4.0f, 1e-4);
}

TEST_F(TournamentSetUpTest, OnePlayerWondersWhoWillWin) {
  // A single player gets a remark, not a refusal, and the set-up still reports a started session.
  EXPECT_TRUE(Play("dialog ok 1099=1\ndialog cancel\n", {{"Ann", "ann.c3"}}));
  EXPECT_EQ(shell_->messages, (std::vector<std::string>{"Gee, I wonder who the winner will be!|other"}));
  EXPECT_EQ(settings_.playerCount, 1);
}

TEST_F(TournamentSetUpTest, RefusalsBeforeTheOptionsReleaseThePlayers) {
  struct Case {
    const char* what;
    std::string answers;
    std::vector<Angler> anglers;
    bool refuseMove;
    std::vector<std::string> messages;
  };
  // The first case cancels the player count; the second loads the same character file twice; the
  // third has no second angler, so loading slot 1 returns 1, and no message appears because the
  // stub shows none; the fourth refuses the world move after both loads.
  const Case cases[] = {
      {"no player count", "dialog cancel\n", {}, false, {}},
      {"the same character twice",
       "dialog ok 1101=1\n",
       {{"Ann", "ann.c3"}, {"Ann", "ann.c3"}, {"Cy", "cy.c3"}},
       false,
       {"You can't play yourself!|other"}},
      {"a character not loaded", "dialog ok\n", {{"Ann", "ann.c3"}}, false, {}},
      {"the world move refused", "dialog ok\n", {{"Ann", "ann.c3"}, {"Bob", "bob.c3"}}, true, {}},
  };
  // The fixture is shared across the cases, so moveRefused_ is set again each time; Play builds a
  // new shell.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    moveRefused_ = c.refuseMove;
    EXPECT_FALSE(Play(c.answers, c.anglers));
    EXPECT_TRUE(SlotsEmpty());
    EXPECT_EQ(settings_.isTournament, 0);
    EXPECT_EQ(sessionsStarted_, 0);
    EXPECT_EQ(shell_->messages, c.messages);
  }
}

// Button 1048 fills the daily limits from the species suggestions (entry 0 becomes 1, entry 63
// becomes 64) and they survive the cancel that follows. The minimum-length dialog then sets only
// the entries it is given.
TEST_F(TournamentSetUpTest, LimitButtonsWriteAtOnceAndCancelKeepsThat) {
  shell_ = std::make_unique<testing::TestShell>(dir_,
                                                "dialog press 1048\n"  // Suggested
                                                "dialog cancel\n"
                                                "dialog ok 1050=7 1129=9\n");
  EditTournamentLimits(*shell_, settings_, species_, LimitKind::kDaily);
  EXPECT_EQ(settings_.dailyLimit[0], 1);
  EXPECT_EQ(settings_.dailyLimit[63], 64);
  EditTournamentLimits(*shell_, settings_, species_, LimitKind::kMinLength);
  EXPECT_EQ(settings_.minLength[0], 7);
  EXPECT_EQ(settings_.minLength[63], 9);
  EXPECT_EQ(settings_.minLength[62], 0);

  shell_ = std::make_unique<testing::TestShell>(dir_, "dialog press 1049\ndialog cancel\n");
  EditTournamentLimits(*shell_, settings_, species_, LimitKind::kDaily);
  // Button 1049 writes 255 into the daily limits, and it likewise outlives the cancel.
  EXPECT_EQ(settings_.dailyLimit[10], 255);
}

// Button 1102 followed by OK clears every entry; an OK that selects 3 and 23 allows exactly those;
// a cancel after button 1101 leaves entry 4 at 0.
TEST_F(TournamentSetUpTest, SpeciesAllowedFollowTheSelection) {
  shell_ = std::make_unique<testing::TestShell>(dir_,
                                                "dialog press 1102\ndialog ok\n"
                                                "dialog ok 1100=3,23\n"
                                                "dialog press 1101\ndialog cancel\n");
  EditSpeciesAllowed(*shell_, settings_, species_);
  EXPECT_EQ(settings_.speciesAllowed, TournamentSettings::Filled<int32_t>(0));
  EditSpeciesAllowed(*shell_, settings_, species_);
  EXPECT_EQ(settings_.speciesAllowed[3], 1);
  EXPECT_EQ(settings_.speciesAllowed[23], 1);
  EXPECT_EQ(settings_.speciesAllowed[4], 0);
  EditSpeciesAllowed(*shell_, settings_, species_);  // cancelled: unchanged
  EXPECT_EQ(settings_.speciesAllowed[4], 0);
}

}  // namespace
}  // namespace b3
