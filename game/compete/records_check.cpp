/*
 * Checks one player's session against a records set, and updates every record the session beats.
 * Each break appends one message line, and the function returns the number of breaks. A Contest
 * binds the set, the holder (name and world, trimmed to the record fields) and the message for one
 * call of CheckRecords. CheckRecords checks the session-wide counts first, then each catch through
 * CheckCatch, then the points and species counts. Ranked tables change through InsertOrdered, and
 * single-value records change through Contest::Replace, whose caller decides whether the record
 * was beaten.
 */
#include "game/compete/records_check.h"

#include <algorithm>

#include "game/data/species.h"

namespace b3 {

namespace {

// Inserts into a table ordered highest first when the last place is beaten: the entry goes
// to the first place whose key is lower, below every entry equal to it; the entries from
// there move down one place and the last one drops out.
template <typename Entry, size_t N, typename Key>
bool InsertOrdered(std::array<Entry, N>& table, const Entry& entry, Key key) {
  // The entry must be strictly above the last place; a tie with the last place does not enter, and
  // the table always keeps its N entries.
  if (!(key(table[N - 1]) < key(entry))) return false;
  size_t place = 0;
  while (!(key(table[place]) < key(entry))) ++place;
  // Shifts entries place..N-2 down one place, overwriting the last.
  std::move_backward(table.begin() + static_cast<ptrdiff_t>(place), table.end() - 1, table.end());
  table[place] = entry;
  return true;
}

// These are InsertOrdered's keys: count records rank by value, fish records by weight.
const auto kByValue = [](const auto& e) { return e.value; };
const auto kByWeight = [](const auto& e) { return e.weight; };

// Session lengths of 1-4 hours have a table each.
int HoursIndex(int sessionHours) { return std::clamp(sessionHours, 1, kRecordSessionLengths) - 1; }

class Contest {
 public:
  // name_ refers to the character's name, so a Contest must not outlive that character.
  Contest(RecordsSet& set, const CharacterRecord& character, const World& world, std::string& message)
      : set_(set), name_(character.name), holder_(HolderOf(character, world)), message_(message) {}

  int Broken() const { return broken_; }
  const RecordHolder& Holder() const { return holder_; }
  RecordsSet& Set() { return set_; }

  // Records the break of one record and its message line.
  void Broke(const char* line) {
    // Each line starts with the player's name, for example "Bob broke a Top 50 record!\n".
    message_ += name_ + line;
    ++broken_;
  }

  // A record held by one value: replaced when `broken`.
  template <typename T, typename V>
  void Replace(CountRecord<T>& record, bool broken, V value, const char* line) {
    // The caller decides whether the record was beaten, so each record picks its own direction
    // (higher or lower wins).
    if (!broken) return;
    record.holder = holder_;
    // The value is converted to the record's own type T, so a float ratio and an int count go
    // through the same template.
    record.value = static_cast<T>(value);
    Broke(line);
  }

 private:
  RecordsSet& set_;
  const std::string& name_;
  RecordHolder holder_;
  std::string& message_;
  int broken_ = 0;
};

void CheckCatch(Contest& contest, const World& world, const CatchEntry& entry) {
  RecordsSet& set = contest.Set();
  // Both the base species and the name come from the world's slot for this catch.
  const int base = BaseSpeciesOfCatch(world, entry);
  const std::string& speciesName = SpeciesNameOfCatch(world, entry);

  auto& smallest = set.smallestFish[static_cast<size_t>(base)];
  // The smallest fish is replaced only by a strictly shorter catch, so a tie keeps the holder.
  contest.Replace(smallest, smallest.value > entry.length, entry.length, " broke a Smallest Fish record!\n");

  // The biggest-of-species table keeps the length but is ranked by weight.
  SpeciesFishRecord big{contest.Holder(), entry.length, entry.weight, speciesName};
  if (InsertOrdered(set.biggestOfSpecies[static_cast<size_t>(base)], big, kByWeight))
    contest.Broke(" broke a Biggest of a Species record!\n");

  // Boots, frogs and the like hold no fish records.
  if (base >= kFirstNonFishSpecies) return;
  // Non-fish catches returned above, so only fish reach the per-bait, Top 50 and line class
  // tables.
  const FishRecord fish{contest.Holder(), static_cast<uint8_t>(base), speciesName, entry.weight};
  FishRecord& onBait = set.perBait[entry.bait];
  // Each bait keeps one best fish, and only a strictly heavier catch replaces it.
  if (onBait.weight < entry.weight) {
    onBait = fish;
    contest.Broke(" broke a Biggest Per Bait/Lure record!\n");
  }
  if (InsertOrdered(set.top50, fish, kByWeight)) contest.Broke(" broke a Top 50 record!\n");
  // The table of the heaviest line class comes first.
  auto& lineClass = set.lineClass[static_cast<size_t>(kRecordLineClasses - 1 - (entry.lineClass & 7))];
  // The line class (its low three bits) picks table kRecordLineClasses - 1 - class, so the highest
  // class gets table 0.
  if (InsertOrdered(lineClass, fish, kByWeight)) contest.Broke(" broke an IFGA line class record!\n");
}

}  // namespace

RecordHolder HolderOf(const CharacterRecord& character, const World& world) {
  // Trims the name and the world's name to the lengths the record fields allow.
  return {character.name.substr(0, kRecordTextBytes - 1), world.name.substr(0, kRecordWorldNameLength)};
}

int BaseSpeciesOfCatch(const World& world, const CatchEntry& entry) {
  // Both modulos keep a slot or a base species inside its table's range.
  return world.species[entry.speciesSlot % World::kSpeciesCount].baseSpecies % kBaseSpeciesCount;
}

const std::string& SpeciesNameOfCatch(const World& world, const CatchEntry& entry) {
  return world.species[entry.speciesSlot % World::kSpeciesCount].name;
}

int SpeciesCaught(const SessionRecord& session) {
  int count = 0;
  // Counts the fish species caught at least once; non-fish species are left out.
  for (int s = 0; s < kFirstNonFishSpecies; ++s) count += session.caughtBySpecies[static_cast<size_t>(s)] > 0;
  return count;
}

int SessionPoints(const SessionRecord& session) {
  int points = 0;
  for (const auto& entry : session.catches) points += entry.points;
  return points;
}

int CheckRecords(RecordsSet& set, const CharacterRecord& character, const SessionRecord& session,
                 const World& world, int sessionHours, std::string& message) {
  Contest contest(set, character, world, message);
  // Fish counts exclude the non-fish catches.
  const int fish = session.catchCount - session.nonFishCount;
  // Session hours are clamped into the tables, so 0 hours uses the 1-hour table.
  const size_t hours = static_cast<size_t>(HoursIndex(sessionHours));

  // Each "most" record needs a strictly larger value, so ties keep the holder.
  contest.Replace(set.mostBaitLost, set.mostBaitLost.value < session.baitLost, session.baitLost,
                  " broke a Most Bait Lost record!\n");
  contest.Replace(set.mostItemsLost, set.mostItemsLost.value < session.itemsLost, session.itemsLost,
                  " broke a Most Items Lost record!\n");
  contest.Replace(set.mostLineLost, set.mostLineLost.value < session.lineLost, session.lineLost,
                  " broke a Most Line Lost record!\n");
  contest.Replace(set.mostGotAway, set.mostGotAway.value < session.gotAway, session.gotAway,
                  " broke a Most Fish Getting Away record!\n");
  contest.Replace(set.mostIncidents, set.mostIncidents.value < session.incidents, session.incidents,
                  " broke a Most Incidents record!\n");
  contest.Replace(set.mostNonFish, set.mostNonFish.value < session.nonFishCount, session.nonFishCount,
                  " broke a Most Non-Fish record!\n");
  // With no hook-set tries there is no ratio, so the lowest hook-setting record is left alone; 3
  // set out of 12 tries gives 0.25.
  if (session.hookSetTries > 0) {
    const float ratio = static_cast<float>(session.hooksSet) / static_cast<float>(session.hookSetTries);
    contest.Replace(set.lowestHookSetting, set.lowestHookSetting.value > ratio, ratio,
                    " broke a Lowest Hook-Setting % record!\n");
  }
  // Fewest Fish is one record, replaced by a strictly smaller count, while Most Fish is a ranked
  // table for each session length.
  contest.Replace(set.fewestFish, set.fewestFish.value > fish, fish, " broke a Fewest Fish record!\n");
  if (InsertOrdered(set.mostFish[hours], CountRecord<int32_t>{contest.Holder(), fish}, kByValue))
    contest.Broke(" broke a Most Fish record!\n");

  // One catch can break several records, and each break adds a line and a count.
  for (const auto& entry : session.catches) CheckCatch(contest, world, entry);

  const CountRecord<int32_t> points{contest.Holder(), SessionPoints(session)};
  if (InsertOrdered(set.mostPoints[hours], points, kByValue)) contest.Broke(" broke a Most Points record!\n");
  // The Most of a Species record is checked for every species slot of the set.
  for (size_t s = 0; s < RecordsSet::kSpecies; ++s) {
    auto& most = set.mostOfSpecies[s];
    contest.Replace(most, most.value < session.caughtBySpecies[s], session.caughtBySpecies[s],
                    " broke a Most of a Species record!\n");
  }
  // The number of species is stored as int8_t in its ranked table.
  const CountRecord<int8_t> species{contest.Holder(), static_cast<int8_t>(SpeciesCaught(session))};
  if (InsertOrdered(set.mostSpecies, species, kByValue)) contest.Broke(" broke a Most Species record!\n");
  // The total of all breaks in this call, 0 when nothing was beaten.
  return contest.Broken();
}

}  // namespace b3
