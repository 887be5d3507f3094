/*
 * Lands a hooked fish and books it. The fish is copied, the tick timer stops, and its base species
 * is looked up to score the catch. The catch is announced, and in a tournament without culling the
 * player may refuse to count it. A CatchEntry, the session counters and the career counts are then
 * updated, with a world-record prize and an offer to keep minnows and bait fish. Finally the bite
 * kind or species decides whether the hook and bait are lost, and the fish is removed from the
 * visit.
 */
#include "game/fishing/landing.h"

#include <cctype>
#include <cstdio>

#include "game/data/character.h"
#include "game/fishing/fight_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/losses.h"

namespace b3 {

namespace {

constexpr int kWorldRecordSpecies = 23;
constexpr double kWorldRecordPounds = 22.25;
constexpr float kWorldRecordPrize = 1329063.0f;
constexpr int kCutLineSpecies = 62;
constexpr int kFirstNonFish = 60;
constexpr int kBaitFishSpecies = 58;  // kept as bait item 27
constexpr int kMinnowSpecies = 0;     // kept as bait item 6 up to 5 inches, else 7

// Only exactly 1 is singular, so 0 reads "0 minutes".
std::string Counted(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

bool StartsWithVowel(const std::string& name) {
  if (name.empty()) return false;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

}  // namespace

std::string FightTimeText(float minutes) {
  const int whole = static_cast<int>(minutes);
  // Seconds come from the total seconds modulo 60: 1.025 minutes is 61.5 seconds, truncated to 61,
  // which gives 1.
  const int seconds = static_cast<int>(minutes * 60.0f) % 60;
  return Counted(whole, "minute") + ", " + Counted(seconds, "second");
}

std::string WeightText(double pounds) {
  // Ounces are the total sixteenths modulo 16: 2.5 pounds is 40, which gives 8.
  return Counted(static_cast<int>(pounds), "pound") + ", " +
         Counted(static_cast<int>(pounds * 16.0) % 16, "ounce");
}

int CatchPoints(const TournamentSettings& tournament, const BaseSpecies& species, int g, double length,
                double weight) {
  // Points scoring uses the species' points per pound; any other scoring pays 100 a pound. The
  // product is truncated, so 3.21 pounds gives 321.
  const double per =
      tournament.scoring == Scoring::kPoints ? static_cast<double>(species.pointsPerPound) : 100.0;
  int points = static_cast<int>(per * weight);
  // The modulo keeps g inside the tournament's per-species arrays.
  const size_t k = static_cast<size_t>(g) % TournamentSettings::kSpecies;
  // In a tournament a disallowed species, or a fish strictly shorter than the minimum, scores 0.
  // The catch is still recorded below.
  if (tournament.isTournament && (tournament.speciesAllowed[k] == 0 || tournament.minLength[k] > length))
    points = 0;
  return points;
}

void LandFish(FishingContext& context, int i) {
  Fish* landed = FishOfVisit(context.visit, i);
  if (!landed) return;
  // The fish's values are read from this copy throughout; its entry in the visit is removed only
  // at the very end.
  const Fish fish = *landed;
  StopTickTimer(context);
  SessionRecord& session = context.session;
  CharacterRecord& character = context.character;
  const TournamentSettings& tournament = context.tournament;
  const Preferences& prefs = context.preferences;
  Rig& rig = context.ActiveRig();
  // hookTime is the time left when the hook was set, and timeLeft counts down, so the difference
  // is the fight's length in minutes.
  const float elapsed = context.visit.hookTime - session.timeLeft;
  const int g = BaseSpeciesNumberOf(context, fish);
  const BaseSpecies& species = SpeciesOfFish(context, fish);
  session.caughtBySpecies[static_cast<size_t>(g)] += 1;
  int points = CatchPoints(tournament, species, g, fish.length, fish.weight);

  const std::string& name =
      context.world.species[static_cast<size_t>(fish.species) % World::kSpeciesCount].name;
  std::string article;
  // Twice the length is compared with the sum of two bounds, which tests against their midpoint.
  // TROPHY means past the middle of the normal and large maxima, TINY means below the middle of
  // the two minima. Otherwise "n" turns "a" into "an" before a vowel.
  if (2.0 * fish.length > static_cast<double>(species.normalMaxLength + species.largeMaxLength))
    article = " TROPHY";
  else if (2.0 * fish.length < static_cast<double>(species.largeMinLength + species.normalMinLength))
    article = " TINY";
  else if (StartsWithVowel(name))
    article = "n";
  char length[32];
  std::snprintf(length, sizeof length, "%5.2f", fish.length);
  context.shell.Message(
      std::string("You landed him") + (prefs.politeFish ? "/her" : "") + "!" + "\nThe fight lasted " +
      FightTimeText(elapsed) + "!\n" + "You catch a" + article + " " + name + "!" + "\nLength: " + length +
      " inches!\n" + "Weight: " + WeightText(fish.weight) + "!" + "\nPoint value: " + std::to_string(points));
  // The question is asked only when the fish would score. Answering No keeps the catch in the list
  // with 0 points.
  if (tournament.isTournament && !tournament.allowCulling && points > 0 &&
      context.shell.Message("Want this fish to count?", MsgButtons::kYesNo) == MsgAnswer::kNo)
    points = 0;

  CatchEntry entry;
  entry.speciesSlot = static_cast<uint8_t>(fish.species);
  // Session minutes played: sessionHours * 60 minus the minutes left, truncated.
  entry.minute =
      static_cast<int32_t>(static_cast<float>(context.values.sessionHours) * 60.0f - session.timeLeft);
  entry.length = fish.length;
  entry.weight = fish.weight;
  entry.bait = static_cast<uint8_t>(rig.bait);
  // The catch gets line class 0 when the rig has no valid line.
  entry.lineClass = rig.line >= 0 && rig.line < kLineCount
                        ? context.catalogue.tackle.lines[static_cast<size_t>(rig.line)].lineClass
                        : 0;
  entry.hole = static_cast<uint8_t>(context.visit.hole);
  entry.points = points;
  session.catches.push_back(entry);
  session.catchCount += 1;
  rig.hookedFish = -1;
  rig.lineForce = 0.0f;
  if (g >= kFirstNonFish) session.nonFishCount += 1;
  int32_t& caught = character.careerCatch[static_cast<size_t>(g)];
  caught = AddCount(caught, 1);

  // The weight must be strictly above 22.25 pounds.
  if (g == kWorldRecordSpecies && fish.weight > kWorldRecordPounds) {
    context.shell.Message(
        "You catch the world record Largemouth Bass!\nYou win $1,329,063 in endorsement prizes!");
    character.money += kWorldRecordPrize;
  }
  if ((g == kMinnowSpecies || g == kBaitFishSpecies) &&
      context.shell.Message("Keep fish for later use as bait?", MsgButtons::kYesNo) == MsgAnswer::kYes) {
    // Bait fish become item 27; minnows up to 5 inches become item 6, longer ones item 7.
    const int bait = g == kBaitFishSpecies ? 27 : (fish.length <= 5.0 ? 6 : 7);
    int32_t& kept = character.inventory[static_cast<size_t>(bait)];
    kept = AddCount(kept, 1);
  }

  // A bite kind of 2 or more means a swallowed hook: the bait, the hook and one foot of line are
  // lost and counted. The cut-line species loses bait and hook without adding to the loss counts.
  // Otherwise the bait may merely fall off.
  if (rig.biteKind >= 2) {
    rig.bait = -1;
    rig.hook = -1;
    session.itemsLost += 1;
    rig.lineOnReel -= 1;
    session.lineLost += 1;
    context.shell.Message("Oh no!  " + HeText(prefs) +
                          " swallowed the hook!\nYou do the right thing and cut the line.");
  } else if (g == kCutLineSpecies) {
    rig.bait = -1;
    rig.hook = -1;
    context.shell.Message("You cut the line, losing bait and hook!");
  } else {
    BaitFallOff(context, rig);
  }
  // Removal comes last, after every step above has used the copied fish and the active rig.
  RemoveFish(context, i);
}

}  // namespace b3
