/*
 * Settles a finished session and saves its characters. SettleSession shows the busy box, then:
 * checks records and scores each player; penalises lateness in tournaments; adds hours and career
 * points; works out tournament winners and pots when there is more than one player; and pays one
 * cent per point, less motor costs. Records are checked against the all-worlds set and, when
 * eligible, the eligible set, and the file is rewritten only if a record fell. The scores vector
 * follows the players span index for index. SaveSessionCharacters runs separately: it lets each
 * character's holes recover, then writes the character.
 */
#include "game/compete/settlement.h"

#include <algorithm>
#include <memory>

#include "game/base/format.h"
#include "game/compete/records_check.h"
#include "game/data/character_file.h"
#include "game/data/records_file.h"

namespace b3 {

namespace {

// Scores are in points; 100 points are paid as one dollar.
constexpr int kPointsPerDollar = 100;
constexpr int kRestockPerCatch = 10;

// Steps 2-4: both records sets are examined for every player; the scores come out of the
// same pass. Returns SettleResult::kSettled, or the failure after its message.
SettleResult ContestRecords(GameShell& shell, std::span<const SessionPlayer> players,
                            const SettlementContext& context, std::vector<int>& scores, int& total) {
  // Both sets are loaded fresh for each settlement, so records broken earlier in the same pass are
  // checked against later players.
  auto sets = std::make_unique<RecordsSets>();
  if (LoadRecords(context.recordsFile, *sets) != RecordsResult::kOk) {
    shell.host().HideBusy();
    shell.Message("Error loading records file!", MsgButtons::kOk, MsgIcon::kStop);
    return SettleResult::kRecordsNotRead;
  }
  std::string message = "The following records have been broken:\n";
  int broken = 0;
  // The scores and players share indices; the caller sizes scores to players.size().
  for (size_t p = 0; p < players.size(); ++p) {
    const SessionPlayer& player = players[p];
    broken += CheckRecords((*sets)[kAllWorldsSet], *player.character, *player.session, context.world,
                           context.sessionHours, message);
    // The total is taken before any lateness penalty, so Winner Takes All splits the unpenalised
    // sum.
    scores[p] = SessionPoints(*player.session);
    total += scores[p];
    if (context.recordsEligible)
      broken += CheckRecords((*sets)[kEligibleWorldsSet], *player.character, *player.session, context.world,
                             context.sessionHours, message);
  }
  // With nothing broken the list heading is replaced, and the file is not written.
  if (broken == 0) {
    message = "No new records set!";
  } else if (SaveRecords(context.recordsFile, *sets) != RecordsResult::kOk) {
    shell.host().HideBusy();
    shell.Message("Error saving records file!", MsgButtons::kOk, MsgIcon::kStop);
    return SettleResult::kRecordsNotWritten;
  }
  // Every path out of this function hides the busy box that SettleSession showed.
  shell.host().HideBusy();
  shell.Message(message);
  return SettleResult::kSettled;
}

// A tournament's players pay for coming late: 500 points a minute, everything after 15.
void PenaliseLateness(GameShell& shell, std::span<const SessionPlayer> players, std::vector<int>& scores) {
  for (size_t p = 0; p < players.size(); ++p) {
    const float timeLeft = players[p].session->timeLeft;
    const std::string& name = players[p].character->name;
    if (timeLeft < -15.0f) {
      scores[p] = 0;
      shell.Message(name + " is disqualified for being over 15 minutes late!");
    } else if (timeLeft < 0.0f) {
      scores[p] = std::max(0, static_cast<int>(static_cast<float>(scores[p]) + 500.0f * timeLeft));
      shell.Message(name + " is penalized for being late!");
    }
  }
}

// The players whose value equals the best: they share a pot.
template <typename T>
int TiedWithBest(const std::vector<T>& values, T best) {
  // Ties are counted by exact equality, floats included.
  return static_cast<int>(std::count(values.begin(), values.end(), best));
}

// A pot's share: every player paid the entry fee, the winners split it.
int PotShare(size_t players, float pot, int ties) {
  // The pot is given in dollars and the share in points, e.g. 3 players, a 5.00 pot and 2 ties
  // give 3 × 5 × 100 / 2 = 750 points each.
  return static_cast<int>(static_cast<float>(players) * pot * static_cast<float>(kPointsPerDollar) /
                          static_cast<float>(ties));
}

// All to Charity: the winnings go back into the water, about ten fish for every catch.
void Restock(std::span<const SessionPlayer> players, Random& random) {
  for (const SessionPlayer& player : players) {
    for (size_t n = 0; n < player.session->catches.size() * kRestockPerCatch; ++n) {
      // The min keeps the index at 511 if the product reaches 512. Each hole's count stops at
      // INT8_MAX.
      const int hole = std::min(static_cast<int>(random.Frand() * 512.0f), 511);
      int8_t& fish = player.character->holeFish[static_cast<size_t>(hole)];
      if (fish < INT8_MAX) ++fish;
    }
  }
}

// The message and the money both use points × 0.01, e.g. 200 points is $2.00.
void PayEarnings(GameShell& shell, std::span<const SessionPlayer> players, const std::vector<int>& scores) {
  for (size_t p = 0; p < players.size(); ++p) {
    CharacterRecord& character = *players[p].character;
    const SessionRecord& session = *players[p].session;
    std::string text = character.name + "\nYour fishing prowess (or lack thereof) has earned you $" +
                       Format("%8.2f", scores[p] * 0.01);
    if (session.catches.empty()) text += "\nYou got skunked!  What a shame!";
    shell.Message(text);
    character.money += static_cast<float>(scores[p] * 0.01);
    // Motor costs under one cent are neither shown nor charged.
    if (session.motorCost >= 0.01f) {
      shell.Message("Motor use/repair cost: " + Format("%5.2f", static_cast<double>(session.motorCost)));
      character.money -= session.motorCost;
    }
  }
}

}  // namespace

// Changes scores in place; totalScore is the unpenalised sum from the records pass.
std::string TournamentResults(std::span<const SessionPlayer> players, std::vector<int>& scores,
                              int totalScore, const TournamentSettings& tournament, Random& random) {
  const size_t n = players.size();
  std::string text = "Tournament Results:\n";
  auto name = [&](size_t p) -> const std::string& { return players[p].character->name; };

  // The winner: the best score of at least one point; equal scores share the win.
  const int best = std::max(1, *std::max_element(scores.begin(), scores.end()));
  const int winners = TiedWithBest(scores, best);
  std::vector<bool> won(n, false);
  bool restocked = false;
  for (size_t p = 0; p < n; ++p) {
    if (scores[p] != best) continue;
    won[p] = true;
    text += name(p) + " wins the tournament!\n";
    if (tournament.winnings == Winnings::kWinnerTakesAll) {
      // Integer division, e.g. a total of 1000 and 3 winners give 333 each.
      scores[p] = totalScore / winners;
    } else if (tournament.winnings == Winnings::kAllToCharity) {
      scores[p] = 0;
      // Restocking runs once, even when several players share the win.
      if (!restocked) Restock(players, random);
      restocked = true;
    }
    if (tournament.potWinner > 0.0f) {
      scores[p] += PotShare(n, tournament.potWinner, winners);
      text += name(p) + " wins a tournament winner pot!\n";
    }
  }
  if (tournament.winnings == Winnings::kWinnerTakesAll) {
    // The winners' scores were replaced above; everybody else goes home with nothing.
    for (size_t p = 0; p < n; ++p)
      if (!won[p]) scores[p] = 0;
  }

  if (tournament.potBigFish > 0.0f) {
    // Players without catches keep 0 and 9999, so when nobody caught anything, everyone ties for
    // both the big-fish pot and the booby prize.
    std::vector<float> heaviest(n, 0.0f);
    std::vector<float> smallest(n, 9999.0f);
    for (size_t p = 0; p < n; ++p) {
      for (const auto& entry : players[p].session->catches) {
        heaviest[p] = std::max(heaviest[p], static_cast<float>(entry.weight));
        smallest[p] = std::min(smallest[p], static_cast<float>(entry.length));
      }
    }
    const float heaviestOfAll = *std::max_element(heaviest.begin(), heaviest.end());
    const float smallestOfAll = *std::min_element(smallest.begin(), smallest.end());
    const int ties = TiedWithBest(heaviest, heaviestOfAll);
    for (size_t p = 0; p < n; ++p) {
      if (heaviest[p] == heaviestOfAll) {
        scores[p] += PotShare(n, tournament.potBigFish, ties);
        text += name(p) + " wins a big fish pot!\n";
      }
      if (smallest[p] == smallestOfAll)
        text += name(p) +
                " wins a booby prize for smallest fish!\nPrize: a toilet paper holder shaped like a fishing "
                "reel!\n";
    }
  }

  if (tournament.potMostFish > 0.0f) {
    std::vector<int> fish(n);
    for (size_t p = 0; p < n; ++p)
      fish[p] = players[p].session->catchCount - players[p].session->nonFishCount;
    // The max with 0 keeps negative counts from setting the most.
    const int most = std::max(0, *std::max_element(fish.begin(), fish.end()));
    const int ties = TiedWithBest(fish, most);
    for (size_t p = 0; p < n; ++p) {
      if (fish[p] != most) continue;
      scores[p] += PotShare(n, tournament.potMostFish, ties);
      text += name(p) + " wins a most fish pot!\n";
    }
  }

  if (tournament.potMostSpecies > 0.0f) {
    std::vector<int> species(n);
    for (size_t p = 0; p < n; ++p) species[p] = SpeciesCaught(*players[p].session);
    // Unlike the fish pot, a most of 0 is kept, so if nobody caught a species everyone shares this
    // pot.
    const int most = *std::max_element(species.begin(), species.end());
    const int ties = TiedWithBest(species, most);
    for (size_t p = 0; p < n; ++p) {
      if (species[p] != most) continue;
      scores[p] += PotShare(n, tournament.potMostSpecies, ties);
      text += name(p) + " wins a most species pot!\n";
    }
  }
  return text;
}

// The order matters: penalties must come before career points and pay, and pots are added before
// payment.
SettleResult SettleSession(GameShell& shell, std::span<const SessionPlayer> players,
                           const SettlementContext& context) {
  shell.host().ShowBusy("One moment...");
  std::vector<int> scores(players.size(), 0);
  int total = 0;
  // A records failure returns before any character is changed.
  if (const SettleResult result = ContestRecords(shell, players, context, scores, total);
      result != SettleResult::kSettled)
    return result;

  if (context.tournament.isTournament) PenaliseLateness(shell, players, scores);

  for (size_t p = 0; p < players.size(); ++p) {
    CharacterRecord& character = *players[p].character;
    character.hoursFished = AddCount(character.hoursFished, context.sessionHours);
    character.careerPoints = AddCount(character.careerPoints, scores[p]);
  }

  // A single player gets no tournament results, and their score is paid as it stands.
  if (players.size() > 1)
    shell.Message(TournamentResults(players, scores, total, context.tournament, context.random));

  PayEarnings(shell, players, scores);
  return SettleResult::kSettled;
}

// Each hole below 32 gains one fish per save, e.g. 31 becomes 32 and 32 stays. A failed save shows
// a message and the loop goes on to the next player.
void SaveSessionCharacters(GameShell& shell, std::span<const SessionPlayer> players) {
  for (const SessionPlayer& player : players) {
    CharacterRecord& character = *player.character;
    // Holes recover slowly between sessions.
    for (auto& fish : character.holeFish)
      if (fish < 32) ++fish;
    if (SaveCharacter(character, character.filePath) != kCharacterOk)
      shell.Message("Error saving file, not saved!", MsgButtons::kOk, MsgIcon::kStop);
  }
}

}  // namespace b3
