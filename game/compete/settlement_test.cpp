/*
 * Tests SettleSession end to end. SetUp builds a fresh temporary directory, a TestShell that
 * collects every message, a three-species world and an empty records file. AddPlayers turns
 * PlayerSpec lists into owned CharacterRecord and SessionRecord pairs and fills the session
 * counters the way the settlement reads them. Each test then calls Settle and checks the shell's
 * messages, each character's money and career totals, the hole counters and the records file on
 * disk.
 */
#include "game/compete/settlement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <numeric>

#include "game/data/character_file.h"
#include "game/data/records_file.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// One catch of a test player. The defaults give 100 points for a 10-inch, 1-pound fish. `slot`
// indexes world_.species, whose base species SetUp sets to 23, 3 and 61, so only slot 2 reaches
// the non-fish count in AddPlayers.
struct Fish {
  float length = 10.0f;
  float weight = 1.0f;
  int points = 100;
  uint8_t slot = 0;  // 0 a bass, 1 a bluegill, 2 a boot
};

// One player to add. A negative `timeLeft` is how the tests make a player late, in minutes (-6 in
// the late-players case). `motorCost` is the charge the settlement shows and subtracts.
struct PlayerSpec {
  std::string name;
  std::vector<Fish> fish;
  float timeLeft = 0.0f;
  float motorCost = 0.0f;
};

class SettlementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the directory name keeps test processes that run at the same time out of
    // each other's files.
    dir_ = fs::temp_directory_path() / ("settlement_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    shell_ = std::make_unique<testing::TestShell>(dir_);
    world_.name = "Local Bass Lakes";
    world_.species[0] = {0, 1, "Largemouth", 23, "None"};
    world_.species[1] = {0, 1, "Bluegill", 3, "None"};
    world_.species[2] = {0, 1, "Boot", 61, "None"};
    // Every test starts from a readable, empty records file, because without one SettleSession
    // stops with kRecordsNotRead.
    ASSERT_EQ(SaveRecords(RecordsFile(), RecordsSets{}), RecordsResult::kOk);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path RecordsFile() const { return dir_ / kRecordsFileName; }

  // Mirrors each catch into catchCount, nonFishCount (base species 60 and up) and caughtBySpecies.
  // A test that sets only `catches` would not match what the settlement counts. Callers that reuse
  // the fixture clear the three vectors first, because players are appended.
  void AddPlayers(const std::vector<PlayerSpec>& specs) {
    for (const auto& spec : specs) {
      // Every character starts with $100, the baseline all money expectations are written against.
      auto character = std::make_unique<CharacterRecord>(NewCharacter(spec.name, Endowment::kNormal));
      character->money = 100.0f;
      // Puts the character file in the temporary directory, so SaveSessionCharacters writes there
      // and TearDown removes it.
      character->filePath = (dir_ / (spec.name + ".c3")).string();
      auto session = std::make_unique<SessionRecord>();
      session->timeLeft = spec.timeLeft;
      session->motorCost = spec.motorCost;
      for (const auto& f : spec.fish) {
        CatchEntry e;
        e.speciesSlot = f.slot;
        e.length = f.length;
        e.weight = f.weight;
        e.points = f.points;
        session->catches.push_back(e);
        ++session->catchCount;
        const int base = world_.species[f.slot].baseSpecies;
        if (base >= 60) ++session->nonFishCount;
        ++session->caughtBySpecies[static_cast<size_t>(base)];
      }
      // players_ holds raw pointers. characters_ and sessions_ own the records and must outlive
      // every use of players_.
      players_.push_back({character.get(), session.get()});
      characters_.push_back(std::move(character));
      sessions_.push_back(std::move(session));
    }
    // One player makes a plain session and two or more make a tournament, as the header's "more
    // than one player" rule expects.
    tournament_.isTournament = players_.size() > 1;
    tournament_.playerCount = static_cast<int>(players_.size());
  }

  SettleResult Settle(bool eligible = false) {
    // A session of 2 hours, which is why a settled character's hoursFished goes up by 2.
    const SettlementContext context{world_, tournament_, 2, eligible, RecordsFile(), random_};
    return SettleSession(*shell_, players_, context);
  }

  // The messages after the records message.
  std::vector<std::string> ResultMessages() const {
    // Drops the first message, which is the records message. It needs at least one message, which
    // every settled session in these tests produces.
    return {shell_->messages.begin() + 1, shell_->messages.end()};
  }

  fs::path dir_;
  std::unique_ptr<testing::TestShell> shell_;
  World world_;
  TournamentSettings tournament_;
  // A fixed seed keeps any random draw in the settlement the same on every run, so the expected
  // texts stay stable.
  Random random_{47};
  std::vector<std::unique_ptr<CharacterRecord>> characters_;
  std::vector<std::unique_ptr<SessionRecord>> sessions_;
  std::vector<SessionPlayer> players_;
};

// 120 + 80 + 45 = 245 points, which earn $2.45 (points over 100). Money ends at 100 + 2.45 - 1.37,
// and the points also go into careerPoints.
TEST_F(SettlementTest, RelaxingSessionEarnsItsPointsAndPaysTheMotor) {
  AddPlayers({{"Ann", {{12, 1.2f, 120}, {9, 0.8f, 80}, {6, 0.45f, 45}}, 30.0f, 1.37f}});
  EXPECT_EQ(Settle(), SettleResult::kSettled);
  EXPECT_EQ(ResultMessages(),
            (std::vector<std::string>{
                "Ann\nYour fishing prowess (or lack thereof) has earned you $    2.45|other",
                "Motor use/repair cost:  1.37|other",
            }));
  EXPECT_FLOAT_EQ(characters_[0]->money, 100.0f + 2.45f - 1.37f);
  EXPECT_EQ(characters_[0]->careerPoints, 245);
  EXPECT_EQ(characters_[0]->hoursFished, 2);
}

// hoursFished is already at the cap and cannot grow. careerPoints + 120 would pass
// kMaxCharacterCount and is clamped to it.
TEST_F(SettlementTest, CareerTotalsAtTheLimitStayThere) {
  AddPlayers({{"Ann", {{12, 1.2f, 120}}, 30.0f}});
  characters_[0]->hoursFished = kMaxCharacterCount;
  characters_[0]->careerPoints = kMaxCharacterCount - 1;
  // The result is not checked here, but only a completed settlement moves careerPoints off
  // kMaxCharacterCount - 1, so the second expectation also shows the settlement ran.
  Settle();  // (a settlement that failed would leave the points where they were)
  EXPECT_EQ(characters_[0]->hoursFished, kMaxCharacterCount);
  EXPECT_EQ(characters_[0]->careerPoints, kMaxCharacterCount);
}

// A $0.004 motor cost gives no motor message and no charge. A boot, which scores 0 here, still
// counts as a catch, so no skunk line is shown.
TEST_F(SettlementTest, TinyMotorCostIsNotChargedAndNonFishAreNoSkunk) {
  AddPlayers({{"Ann", {{9, 2.0f, 0, 2}}, 0.0f, 0.004f}});
  EXPECT_EQ(Settle(), SettleResult::kSettled);
  EXPECT_EQ(ResultMessages(),
            (std::vector<std::string>{
                "Ann\nYour fishing prowess (or lack thereof) has earned you $    0.00|other",
            }));
  EXPECT_FLOAT_EQ(characters_[0]->money, 100.0f);
}

struct TournamentCase {
  const char* what;
  std::vector<PlayerSpec> players;
  Winnings winnings = Winnings::kProportional;
  // Each pot is what every player pays in. The tests set them on tournament_ directly, so no money
  // is taken at setup.
  float pots[4] = {0, 0, 0, 0};       // winner, big fish, most fish, most species
  std::vector<std::string> messages;  // after the records message
  std::vector<float> money;           // each player's money afterwards (from 100)
};

TEST_F(SettlementTest, TournamentResults) {
  // Every earnings message starts with the player's name and this text, followed by the amount.
  const std::string skunked = "\nYour fishing prowess (or lack thereof) has earned you $";
  const std::string booby =
      " wins a booby prize for smallest fish!\nPrize: a toilet paper holder shaped like a fishing reel!\n";
  // The expected sums show each pot paid once per player and split among tied winners. In the
  // three-way winner-takes-all tie, 1700 points / 2 winners = 850, or $8.50, and a $1 pot × 3
  // players / 2 = $1.50, so each winner gets $10.00. In the most-fish case, Ann's two fish beat
  // Bob's one fish, so she takes both $2 pots plus $0.20 for her points: $4.20.
  const TournamentCase cases[] = {
      {"nobody catches a thing: no winner, every pot back, a booby prize each",
       {{"Ann", {}}, {"Bob", {}}},
       Winnings::kProportional,
       {5, 5, 5, 5},
       {"Tournament Results:\nAnn wins a big fish pot!\nAnn" + booby + "Bob wins a big fish pot!\nBob" +
            booby +
            "Ann wins a most fish pot!\nBob wins a most fish pot!\n"
            "Ann wins a most species pot!\nBob wins a most species pot!\n|other",
        "Ann" + skunked + "   15.00\nYou got skunked!  What a shame!|other",
        "Bob" + skunked + "   15.00\nYou got skunked!  What a shame!|other"},
       {115.0f, 115.0f}},
      {"winner takes all",
       {{"Ann", {{10, 1, 300}}}, {"Bob", {{10, 1, 700}}}},
       Winnings::kWinnerTakesAll,
       {},
       {"Tournament Results:\nBob wins the tournament!\n|other", "Ann" + skunked + "    0.00|other",
        "Bob" + skunked + "   10.00|other"},
       {100.0f, 110.0f}},
      {"winner takes all with a tie: the winners share every player's points and the winner pot",
       {{"Ann", {{10, 1, 300}}}, {"Bob", {{10, 1, 700}}}, {"Cy", {{10, 1, 700}}}},
       Winnings::kWinnerTakesAll,
       {1, 0, 0, 0},
       {"Tournament Results:\nBob wins the tournament!\nBob wins a tournament winner pot!\n"
        "Cy wins the tournament!\nCy wins a tournament winner pot!\n|other",
        "Ann" + skunked + "    0.00|other", "Bob" + skunked + "   10.00|other",
        "Cy" + skunked + "   10.00|other"},
       {100.0f, 110.0f, 110.0f}},
      {"a tie shares the win and the winner pot; the big fish pot to the heavier, the booby prize to the "
       "smaller",
       {{"Ann", {{8, 2, 500}}}, {"Bob", {{12, 1, 500}}}},
       Winnings::kProportional,
       {5, 5, 0, 0},
       {"Tournament Results:\nAnn wins the tournament!\nAnn wins a tournament winner pot!\n"
        "Bob wins the tournament!\nBob wins a tournament winner pot!\nAnn wins a big fish pot!\nAnn" +
            booby + "|other",
        "Ann" + skunked + "   20.00|other", "Bob" + skunked + "   10.00|other"},
       {120.0f, 110.0f}},
      {"all to charity: the winner gives his points away, the pot stays his",
       {{"Ann", {{10, 1, 300}}}, {"Bob", {{10, 1, 700}}}},
       Winnings::kAllToCharity,
       {2, 0, 0, 0},
       {"Tournament Results:\nBob wins the tournament!\nBob wins a tournament winner pot!\n|other",
        "Ann" + skunked + "    3.00|other", "Bob" + skunked + "    4.00|other"},
       {103.0f, 104.0f}},
      {"late players: 6 minutes cost 3000 points, 16 disqualify, 10 leave nothing",
       {{"Ann", {{10, 1, 4000}}, -6.0f}, {"Bob", {{10, 1, 4000}}, -16.0f}, {"Cy", {{10, 1, 4000}}, -10.0f}},
       Winnings::kProportional,
       {},
       {"Ann is penalized for being late!|other", "Bob is disqualified for being over 15 minutes late!|other",
        "Cy is penalized for being late!|other", "Tournament Results:\nAnn wins the tournament!\n|other",
        "Ann" + skunked + "   10.00|other", "Bob" + skunked + "    0.00|other",
        "Cy" + skunked + "    0.00|other"},
       {110.0f, 100.0f, 100.0f}},
      {"most fish and most species go by fish, not by boots",
       {{"Ann", {{10, 1, 10}, {10, 1, 10, 1}}}, {"Bob", {{10, 1, 10}, {10, 1, 10, 2}, {10, 1, 10, 2}}}},
       Winnings::kProportional,
       {0, 0, 1, 1},
       {"Tournament Results:\nBob wins the tournament!\nAnn wins a most fish pot!\nAnn wins a most species "
        "pot!\n"
        "|other",
        "Ann" + skunked + "    4.20|other", "Bob" + skunked + "    0.30|other"},
       {104.2f, 100.3f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown followed by SetUp gives each case a new directory, records file and shell, so the
    // messages of one case never reach the next.
    TearDown();
    SetUp();
    // SetUp leaves the player vectors alone, and AddPlayers appends, so they are emptied here.
    characters_.clear();
    sessions_.clear();
    players_.clear();
    AddPlayers(c.players);
    tournament_.winnings = c.winnings;
    tournament_.potWinner = c.pots[0];
    tournament_.potBigFish = c.pots[1];
    tournament_.potMostFish = c.pots[2];
    tournament_.potMostSpecies = c.pots[3];
    // The hole counters are summed before settling so the restock can be measured as a difference.
    std::vector<int> holesBefore;
    for (const auto& ch : characters_)
      holesBefore.push_back(std::accumulate(ch->holeFish.begin(), ch->holeFish.end(), 0));
    EXPECT_EQ(Settle(), SettleResult::kSettled);
    EXPECT_EQ(ResultMessages(), c.messages);
    for (size_t p = 0; p < c.money.size(); ++p) {
      EXPECT_FLOAT_EQ(characters_[p]->money, c.money[p]) << p;
      const int holesAfter =
          std::accumulate(characters_[p]->holeFish.begin(), characters_[p]->holeFish.end(), 0);
      // All to Charity restocks ten fish a catch.
      const size_t restocked = c.winnings == Winnings::kAllToCharity ? 10 * sessions_[p]->catches.size() : 0;
      EXPECT_EQ(holesAfter - holesBefore[p], static_cast<int>(restocked)) << p;
    }
  }
}

// Career points come from each player's own catch, 300 and 700, not from the winner-takes-all
// payout that leaves Ann with $0.
TEST_F(SettlementTest, CareerPointsCountBeforeThePots) {
  AddPlayers({{"Ann", {{10, 1, 300}}}, {"Bob", {{10, 1, 700}}}});
  tournament_.winnings = Winnings::kWinnerTakesAll;
  EXPECT_EQ(Settle(), SettleResult::kSettled);
  EXPECT_EQ(characters_[0]->careerPoints, 300);
  EXPECT_EQ(characters_[1]->careerPoints, 700);
}

// Removing the file makes loading fail. The only message is the stop message, and money and hours
// stay as they were.
TEST_F(SettlementTest, WithoutTheRecordsFileNothingIsSettled) {
  fs::remove(RecordsFile());
  AddPlayers({{"Ann", {{12, 1.2f, 120}}}});
  EXPECT_EQ(Settle(), SettleResult::kRecordsNotRead);
  EXPECT_EQ(shell_->messages, (std::vector<std::string>{"Error loading records file!|stop"}));
  EXPECT_FLOAT_EQ(characters_[0]->money, 100.0f);
  EXPECT_EQ(characters_[0]->hoursFished, 0);
  // ... and the characters are saved all the same.
  SaveSessionCharacters(*shell_, players_);
  CharacterRecord saved;
  ASSERT_EQ(LoadCharacter(saved, characters_[0]->filePath), kCharacterOk);
  EXPECT_EQ(saved.name, "Ann");
}

// Runs once without and once with the eligible flag, each time from an empty records file, so a
// 12.5-pound catch tops set 0 either way. Set 1 gets it only when eligible; otherwise it keeps the
// empty file's "Anonymous" holder.
TEST_F(SettlementTest, EligibleWorldsBreakRecordsInBothSets) {
  for (const bool eligible : {false, true}) {
    ASSERT_EQ(SaveRecords(RecordsFile(), RecordsSets{}), RecordsResult::kOk);
    shell_->messages.clear();
    characters_.clear();
    sessions_.clear();
    players_.clear();
    AddPlayers({{"Ann", {{30, 12.5f, 1200}}}});
    EXPECT_EQ(Settle(eligible), SettleResult::kSettled);
    auto sets = std::make_unique<RecordsSets>();
    ASSERT_EQ(LoadRecords(RecordsFile(), *sets), RecordsResult::kOk);
    EXPECT_EQ((*sets)[0].top50[0].holder.angler, "Ann");
    EXPECT_EQ((*sets)[1].top50[0].holder.angler, eligible ? "Ann" : "Anonymous");
    const std::string& message = shell_->messages.at(0);
    EXPECT_EQ(message.rfind("The following records have been broken:\nAnn broke a Most Fish record!\n", 0),
              0u);
    size_t top50 = 0;
    // Counts the "Top 50" mentions, one for each set in which the catch placed.
    for (size_t at = message.find("Top 50"); at != std::string::npos; at = message.find("Top 50", at + 1))
      ++top50;
    EXPECT_EQ(top50, eligible ? 2u : 1u);
  }
}

// A skunked session breaks the first records file's Fewest Fish: at a world that counts for
// the records contests in both sets, so the message names it twice; the next skunk only ties.
TEST_F(SettlementTest, FewestFishIsBrokenOncePerSet) {
  for (const bool eligible : {false, true}) {
    auto sets = std::make_unique<RecordsSets>();
    // A Fewest Fish value of 127 is beaten by any skunked session's 0.
    for (auto& set : *sets) set.fewestFish.value = 127;
    ASSERT_EQ(SaveRecords(RecordsFile(), *sets), RecordsResult::kOk);
    shell_->messages.clear();
    characters_.clear();
    sessions_.clear();
    players_.clear();
    // Both players are skunked. Ann comes first and breaks the record, and Bob's 0 then only
    // equals it, so only Ann's name appears.
    AddPlayers({{"Ann", {}}, {"Bob", {}}});
    EXPECT_EQ(Settle(eligible), SettleResult::kSettled);
    const std::string line = "Ann broke a Fewest Fish record!\n";
    EXPECT_EQ(shell_->messages.at(0),
              "The following records have been broken:\n" + line + (eligible ? line : "") + "|other")
        << eligible;
    ASSERT_EQ(LoadRecords(RecordsFile(), *sets), RecordsResult::kOk);
    EXPECT_EQ((*sets)[0].fewestFish.holder.angler, "Ann");
    EXPECT_EQ((*sets)[0].fewestFish.value, 0);
    EXPECT_EQ((*sets)[1].fewestFish.holder.angler, eligible ? "Ann" : "Anonymous");
  }
}

TEST_F(SettlementTest, NoRecordLeavesTheFileAlone) {
  auto sets = std::make_unique<RecordsSets>();
  // Every Most Fish and Most Points place is set far beyond what an empty session can reach, so
  // nothing is broken.
  for (auto& s : *sets) {
    for (auto& places : s.mostFish)
      for (auto& c : places) c.value = 100;
    for (auto& places : s.mostPoints)
      for (auto& c : places) c.value = 100000;
  }
  ASSERT_EQ(SaveRecords(RecordsFile(), *sets), RecordsResult::kOk);
  // An unchanged write time shows the settlement did not rewrite the file when no record fell.
  const auto before = fs::last_write_time(RecordsFile());
  AddPlayers({{"Ann", {}}});
  EXPECT_EQ(Settle(true), SettleResult::kSettled);
  EXPECT_EQ(shell_->messages.at(0), "No new records set!|other");
  EXPECT_EQ(fs::last_write_time(RecordsFile()), before);
}

}  // namespace
}  // namespace b3
