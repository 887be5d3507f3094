/*
 * Tests CheckRecords against hand-built worlds, characters and sessions. TestWorld fills three
 * species slots. Session derives the counts a session record carries from its catches. HardSet
 * makes every first place unbeatable, so a test loosens only the records it wants broken. The
 * tests check the count returned, the order of the message lines, the values and holders written
 * into the set, insertion below equal entries, that non-fish catches stay out of fish records, and
 * the hook-setting record when there are no tries.
 */
#include "game/compete/records_check.h"

#include <gtest/gtest.h>

#include <memory>

namespace b3 {
namespace {

// A world with a bass in slot 0 (base species 23), a bluegill in slot 1 (3) and a boot in
// slot 2 (base species 61, a non-fish catch).
World TestWorld() {
  World w;
  // The cut falls inside the padding: the first 30 characters are "Local Bass Lakes" and 14
  // spaces, which is the world that BrokenRecordsTakeTheHolderAndTheValues expects in its holder.
  w.name = "Local Bass Lakes                 and more";  // longer than a holder keeps
  w.species[0].name = "Lunker Bass";
  w.species[0].baseSpecies = 23;
  w.species[1].name = "Bluegill";
  w.species[1].baseSpecies = 3;
  w.species[2].name = "Old Boot";
  // Base species 61 is 60 or more, so Session counts this slot as a non-fish catch.
  w.species[2].baseSpecies = 61;
  return w;
}

CharacterRecord Ann() {
  CharacterRecord c;
  c.name = "Ann";
  return c;
}

// By default a catch scores 0 points, on bait 40 and line class 2, so only tests that pass other
// values reach other per-bait or line-class entries.
CatchEntry Catch(uint8_t slot, double length, double weight, int points = 0, uint8_t bait = 40,
                 uint8_t lineClass = 2) {
  CatchEntry e;
  e.speciesSlot = slot;
  e.length = length;
  e.weight = weight;
  e.points = points;
  e.bait = bait;
  e.lineClass = lineClass;
  return e;
}

// The counts are kept per base species, not per slot, so a bass in slot 0 adds to
// caughtBySpecies[23].
SessionRecord Session(std::vector<CatchEntry> catches, const World& world) {
  SessionRecord s;
  for (const auto& e : catches) {
    const int base = world.species[e.speciesSlot].baseSpecies;
    ++s.catchCount;
    if (base >= 60) ++s.nonFishCount;
    ++s.caughtBySpecies[static_cast<size_t>(base)];
  }
  s.catches = std::move(catches);
  return s;
}

// Records whose first places cannot be beaten, so a test sees only the records it sets up.
std::unique_ptr<RecordsSet> HardSet() {
  auto set = std::make_unique<RecordsSet>();
  set->fewestFish.value = -1;
  set->lowestHookSetting.value = -1.0f;
  for (auto& s : set->smallestFish) s.value = -1.0f;
  for (auto& places : set->biggestOfSpecies)
    for (auto& b : places) b.weight = 1e9;
  for (auto& f : set->top50) f.weight = 1e9;
  for (auto& places : set->lineClass)
    for (auto& f : places) f.weight = 1e9;
  for (auto& f : set->perBait) f.weight = 1e9;
  for (auto* table : {&set->mostPoints, &set->mostFish})
    for (auto& places : *table)
      for (auto& c : places) c.value = 1 << 30;
  for (auto& c : set->mostOfSpecies) c.value = 1 << 30;
  for (auto& c : set->mostSpecies) c.value = 127;
  set->mostIncidents.value = 127;
  for (auto* c :
       {&set->mostGotAway, &set->mostBaitLost, &set->mostItemsLost, &set->mostLineLost, &set->mostNonFish})
    c->value = 1 << 30;
  return set;
}

// A default set loses every record a session exceeds. Only the three smaller-is-better records are
// raised so they can be beaten: 20 lines are 9 session lines, 5 for the bass, 2 for the boot, and
// 4 at the end.
TEST(CheckRecordsTest, EveryRecordOfADefaultSetBreaksInTheTablesOrder) {
  const World world = TestWorld();
  SessionRecord s = Session({Catch(0, 20.0, 4.5, 450), Catch(2, 9.0, 1.5)}, world);
  s.baitLost = 1;
  s.itemsLost = 2;
  s.lineLost = 30;
  s.gotAway = 3;
  s.incidents = 1;
  s.hookSetTries = 4;
  s.hooksSet = 1;
  auto set = std::make_unique<RecordsSet>();
  // 99 is more than the 2 catches, so Fewest Fish breaks.
  set->fewestFish.value = 99;
  // One hook set out of four tries is 0.25, below 1.0.
  set->lowestHookSetting.value = 1.0f;
  for (auto& small : set->smallestFish) small.value = 99.0f;
  std::string message;
  EXPECT_EQ(CheckRecords(*set, Ann(), s, world, 2, message), 20);
  EXPECT_EQ(message,
            "Ann broke a Most Bait Lost record!\n"
            "Ann broke a Most Items Lost record!\n"
            "Ann broke a Most Line Lost record!\n"
            "Ann broke a Most Fish Getting Away record!\n"
            "Ann broke a Most Incidents record!\n"
            "Ann broke a Most Non-Fish record!\n"
            "Ann broke a Lowest Hook-Setting % record!\n"
            "Ann broke a Fewest Fish record!\n"
            "Ann broke a Most Fish record!\n"
            // the bass: every per-catch record
            "Ann broke a Smallest Fish record!\n"
            "Ann broke a Biggest of a Species record!\n"
            "Ann broke a Biggest Per Bait/Lure record!\n"
            "Ann broke a Top 50 record!\n"
            "Ann broke an IFGA line class record!\n"
            // the boot: no fish record
            "Ann broke a Smallest Fish record!\n"
            "Ann broke a Biggest of a Species record!\n"
            "Ann broke a Most Points record!\n"
            "Ann broke a Most of a Species record!\n"
            "Ann broke a Most of a Species record!\n"
            "Ann broke a Most Species record!\n");
}

// The bass is on bait 77 with line class 6, and the bluegill is on bait 3 with line class 0, so
// each table's index can be traced to its catch.
TEST(CheckRecordsTest, BrokenRecordsTakeTheHolderAndTheValues) {
  const World world = TestWorld();
  SessionRecord s = Session({Catch(0, 20.0, 4.5, 450, 77, 6), Catch(1, 5.0, 0.25, 30, 3, 0)}, world);
  s.hookSetTries = 4;
  s.hooksSet = 1;
  auto set = std::make_unique<RecordsSet>();
  set->fewestFish.value = 99;
  set->lowestHookSetting.value = 1.0f;
  // Only base 3 gets a beatable smallest length, so the 5-inch bluegill takes it and base 23 stays
  // at its default.
  set->smallestFish[3].value = 6.0f;
  std::string message;
  CheckRecords(*set, Ann(), s, world, 3, message);

  const RecordHolder ann{"Ann", "Local Bass Lakes              "};  // the world's name cut to 30
  EXPECT_EQ(set->fewestFish.holder, ann);
  EXPECT_EQ(set->fewestFish.value, 2);
  EXPECT_FLOAT_EQ(set->lowestHookSetting.value, 0.25f);
  EXPECT_FLOAT_EQ(set->smallestFish[3].value, 5.0f);
  EXPECT_EQ(set->smallestFish[23].value, 0.0f);  // a default of 0 is never beaten
  // Three session hours write row 2 of the per-hours tables, so the hour count is 1-based.
  EXPECT_EQ(set->mostFish[2][0].value, 2);
  EXPECT_EQ(set->mostFish[2][0].holder, ann);
  // 450 + 30 points, summed over both catches.
  EXPECT_EQ(set->mostPoints[2][0].value, 480);
  EXPECT_EQ(set->mostPoints[1][0].value, 0);  // other session lengths keep theirs
  EXPECT_EQ(set->biggestOfSpecies[23][0], (SpeciesFishRecord{ann, 20.0, 4.5, "Lunker Bass"}));
  EXPECT_EQ(set->top50[0], (FishRecord{ann, 23, "Lunker Bass", 4.5}));
  EXPECT_EQ(set->top50[1].holder.angler, "Anonymous");  // the bluegill weighs less than the default
  EXPECT_EQ(set->perBait[77], (FishRecord{ann, 23, "Lunker Bass", 4.5}));
  EXPECT_EQ(set->lineClass[1][0], (FishRecord{ann, 23, "Lunker Bass", 4.5}));  // class 6 (20#)
  EXPECT_EQ(set->mostOfSpecies[23].value, 1);
  EXPECT_EQ(set->mostOfSpecies[3].value, 1);
  // Two base species below 60, bass (23) and bluegill (3), give 2.
  EXPECT_EQ(set->mostSpecies[0].value, 2);
}

// Top 50 weighs 100 down to 51. Each 90-pound catch goes below every entry of equal weight: the
// first after "Equal" at place 10, the second after the first, which shifts the old places 11 and
// up down by two.
TEST(CheckRecordsTest, InsertionGoesBelowEqualEntriesAndDropsTheLast) {
  const World world = TestWorld();
  auto set = HardSet();
  for (int place = 0; place < RecordsSet::kTop; ++place) set->top50[place].weight = 100.0 - place;
  set->top50[10].holder.angler = "Equal";  // weighs 90
  const SessionRecord s = Session({Catch(0, 40.0, 90.0), Catch(0, 40.0, 90.0)}, world);
  std::string message;
  EXPECT_EQ(CheckRecords(*set, Ann(), s, world, 1, message), 2);
  EXPECT_EQ(message, "Ann broke a Top 50 record!\nAnn broke a Top 50 record!\n");
  EXPECT_EQ(set->top50[10].holder.angler, "Equal");
  EXPECT_EQ(set->top50[11].holder.angler, "Ann");
  EXPECT_EQ(set->top50[12].holder.angler, "Ann");
  // Old place 11 (89 pounds) now sits at 13.
  EXPECT_EQ(set->top50[13].weight, 89.0);
  EXPECT_EQ(set->top50[49].weight, 100.0 - 47);  // 52 and 51 dropped out
}

// The boot alone breaks Most Non-Fish, and its base 61 gets Smallest, Biggest and Most of a
// Species. It reaches neither Top 50 nor Most Species.
TEST(CheckRecordsTest, NonFishNeverHoldFishRecordsNorCountAsSpecies) {
  const World world = TestWorld();
  auto set = std::make_unique<RecordsSet>();
  for (auto& s : set->smallestFish) s.value = 99.0f;
  const SessionRecord s = Session({Catch(2, 12.0, 30.0)}, world);
  std::string message;
  CheckRecords(*set, Ann(), s, world, 1, message);
  EXPECT_EQ(message,
            "Ann broke a Most Non-Fish record!\n"
            "Ann broke a Smallest Fish record!\n"
            "Ann broke a Biggest of a Species record!\n"
            "Ann broke a Most of a Species record!\n");
  EXPECT_EQ(set->top50[0].holder.angler, "Anonymous");
  EXPECT_EQ(set->mostSpecies[0].value, 0);
}

// HardSet leaves Fewest Fish at -1, so the empty session breaks nothing. With zero tries the
// lowest percentage stays at 1.0.
TEST(CheckRecordsTest, WithoutHookSetTriesTheLowestPercentageStands) {
  const World world = TestWorld();
  auto set = HardSet();
  set->lowestHookSetting.value = 1.0f;
  SessionRecord s = Session({}, world);
  std::string message;
  EXPECT_EQ(CheckRecords(*set, Ann(), s, world, 1, message), 0);
  // One try with no hook set is 0%, below 1.0. The same set and message are reused from the first
  // call.
  s.hookSetTries = 1;
  s.hooksSet = 0;
  EXPECT_EQ(CheckRecords(*set, Ann(), s, world, 1, message), 1);
  EXPECT_EQ(set->lowestHookSetting.value, 0.0f);
}

}  // namespace
}  // namespace b3
