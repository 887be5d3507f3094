/*
 * Builds each records table as lines of fixed-pitch text. RecordsViewLines writes a title naming
 * All or Eligible worlds, then calls one helper per category, which appends a header and one row
 * per entry. Fields are padded to printf widths so each one starts under its header word.
 * HolderColumns and FishColumns are shared so the angler and world columns line up the same way
 * across tables. Base species names come from the species table and bait names from the item
 * table, looked up by the record's numbers.
 */
#include "game/compete/records_view.h"

#include <cmath>

#include "game/base/format.h"

namespace b3 {

namespace {

// The line classes from the heaviest, as the table keeps them.
constexpr const char* kLineClassLabels[kRecordLineClasses] = {"All", "20#", "14#", "10#",
                                                              " 8#", " 6#", " 4#", " 2#"};

const std::string& SpeciesName(const BaseSpeciesTable& species, int base) {
  // The modulo wraps an out-of-range base back into the table instead of reading past its end.
  return species[static_cast<size_t>(base) % species.size()].name;
}

// Angler and world, from the Angler column on.
std::string HolderColumns(const RecordHolder& holder) {
  // The angler is padded to 33 columns so the world starts under "World". A longer name pushes the
  // world to the right.
  return Format("%-33s%s", holder.angler.c_str(), holder.world.c_str());
}

// Species, base species, weight, angler and world.
std::string FishColumns(const FishRecord& fish, const BaseSpeciesTable& species) {
  // The species gets 33 columns, the base species 26, and the weight 6.2 plus a space, so 12.5
  // prints as " 12.50 ".
  return Format("%-33s%-26s%6.2f ", fish.speciesName.c_str(), SpeciesName(species, fish.baseSpecies).c_str(),
                fish.weight) +
         HolderColumns(fish.holder);
}

std::string Title(const char* title, bool eligible) {
  // Title("Most Fish", true) gives "Most Fish for Eligible Worlds".
  return std::string(title) + " for " + (eligible ? "Eligible" : "All") + " Worlds";
}

void Top50(std::vector<std::string>& lines, const RecordsSet& set, const BaseSpeciesTable& species) {
  lines.push_back(
      " # Species                          Base Species              Weight Angler                           "
      "World");
  for (int place = 0; place < RecordsSet::kTop; ++place)
    lines.push_back(Format("%2d ", place + 1) + FishColumns(set.top50[place], species));
}

// The base comes range-checked from RecordsViewLines, so it indexes biggestOfSpecies directly.
void BiggestOfSpecies(std::vector<std::string>& lines, const RecordsSet& set, int base) {
  lines.push_back(
      " # Species                           Weight Length  Girth Angler                           World");
  for (int place = 0; place < RecordsSet::kPlaces; ++place) {
    const SpeciesFishRecord& fish =
        set.biggestOfSpecies[static_cast<size_t>(base)][static_cast<size_t>(place)];
    std::string line =
        Format("%2d %-34s", place + 1, fish.speciesName.c_str()) + PoundsAndOunces(fish.weight);
    // Girth is sqrt(weight x 800 / length): 3.47 pounds at 20 inches gives sqrt(138.8) = 11.78. A
    // length of 0 skips the division and fills the 13 columns of length, space and girth with
    // blanks so the angler stays aligned.
    if (fish.length > 0.0)
      line += Format("%6.2f %6.2f", fish.length, std::sqrt(fish.weight * 800.0 / fish.length));
    else
      line += std::string(13, ' ');
    lines.push_back(line + " " + HolderColumns(fish.holder));
  }
}

void MostPerHours(std::vector<std::string>& lines, const RecordsSet& set, bool points) {
  lines.push_back(points ? "#  H  Points Angler                           World"
                         : "#  H Num Angler                           World");
  // Points and fish share the layout. Only the value width differs: 7 for points, 3 for fish.
  const auto& table = points ? set.mostPoints : set.mostFish;
  for (int h = 0; h < kRecordSessionLengths; ++h) {
    for (int place = 0; place < RecordsSet::kPlaces; ++place) {
      const auto& most = table[static_cast<size_t>(h)][static_cast<size_t>(place)];
      lines.push_back(Format(points ? "%2d %1d %7d " : "%2d %1d %3d ", place + 1, h + 1, most.value) +
                      HolderColumns(most.holder));
    }
  }
}

void MostOfSpecies(std::vector<std::string>& lines, const RecordsSet& set, const BaseSpeciesTable& species) {
  lines.push_back("Base Species             Num Angler                           World");
  for (int s = 0; s < RecordsSet::kSpecies; ++s) {
    // One row per base species index, with no places.
    const auto& most = set.mostOfSpecies[static_cast<size_t>(s)];
    lines.push_back(Format("%-25s%3d ", SpeciesName(species, s).c_str(), most.value) +
                    HolderColumns(most.holder));
  }
}

void MostSpecies(std::vector<std::string>& lines, const RecordsSet& set) {
  lines.push_back(" # Num Angler                           World");
  for (int place = 0; place < RecordsSet::kPlaces; ++place) {
    const auto& most = set.mostSpecies[static_cast<size_t>(place)];
    lines.push_back(Format("%2d %3d ", place + 1, most.value) + HolderColumns(most.holder));
  }
}

void LineClasses(std::vector<std::string>& lines, const RecordsSet& set, const BaseSpeciesTable& species) {
  lines.push_back(
      "#  CL Species                          Base Species              Weight Angler                        "
      "   World");
  for (int c = 0; c < kRecordLineClasses; ++c)
    for (int place = 0; place < RecordsSet::kLinePlaces; ++place)
      lines.push_back(
          Format("%1d %s ", place + 1, kLineClassLabels[c]) +
          FishColumns(set.lineClass[static_cast<size_t>(c)][static_cast<size_t>(place)], species));
}

void PerBait(std::vector<std::string>& lines, const RecordsSet& set, const BaseSpeciesTable& species,
             const ItemTable& items) {
  lines.push_back(
      "Bait/Lure                        Species                          Base Species              Weight "
      "Angler  "
      "                         World");
  // One row per bait code, named by the item at the same index.
  for (int code = 0; code < kRecordBaitCodes; ++code)
    lines.push_back(Format("%-33s", items[static_cast<size_t>(code)].name.c_str()) +
                    FishColumns(set.perBait[static_cast<size_t>(code)], species));
}

void Bragless(std::vector<std::string>& lines, const RecordsSet& set, const BaseSpeciesTable& species) {
  lines.push_back("Record Type              Num  Angler                           World");
  // Integer rows: a 24-column label and a 5-wide value.
  auto count = [&](const char* what, int value, const RecordHolder& holder) {
    lines.push_back(Format("%-24s%5d ", what, value) + HolderColumns(holder));
  };
  count("Fewest Fish", set.fewestFish.value, set.fewestFish.holder);
  // The percentage is stored as a fraction and shown times 100: 0.125 prints as "12.50".
  lines.push_back(Format("%-24s%5.2f ", "Lowest Hook-Setting %", set.lowestHookSetting.value * 100.0) +
                  HolderColumns(set.lowestHookSetting.holder));
  count("Most Fish Getting Away", set.mostGotAway.value, set.mostGotAway.holder);
  count("Most Incidents", set.mostIncidents.value, set.mostIncidents.holder);
  count("Most Bait Lost", set.mostBaitLost.value, set.mostBaitLost.holder);
  count("Most Items Lost", set.mostItemsLost.value, set.mostItemsLost.holder);
  count("Most Line Lost", set.mostLineLost.value, set.mostLineLost.holder);
  count("Most Non-Fish Caught", set.mostNonFish.value, set.mostNonFish.holder);
  // After the eight summary rows, the smallest lengths get their own subtitle and header, then one
  // row per base species.
  lines.push_back("Smallest of a Species Records!");
  lines.push_back("Base Species             Len  Angler                           World");
  for (int s = 0; s < RecordsSet::kSpecies; ++s) {
    const auto& smallest = set.smallestFish[static_cast<size_t>(s)];
    lines.push_back(
        Format("%-24s%5.2f ", SpeciesName(species, s).c_str(), static_cast<double>(smallest.value)) +
        HolderColumns(smallest.holder));
  }
}

}  // namespace

const char* RecordsCategoryName(RecordsCategory category) {
  static constexpr const char* kNames[kRecordsCategoryCount] = {
      "Top 50 Biggest Fish", "Biggest of a Species",      "Most Points",
      "Most Fish",           "Most of a Species",         "Most Species",
      "IFGA Records",        "Biggest Fish on Bait/Lure", "Records You Won't Brag About!",
  };
  const int i = static_cast<int>(category);
  // A category outside the table's range gets an empty name rather than an out-of-bounds read.
  return i >= 0 && i < kRecordsCategoryCount ? kNames[i] : "";
}

std::string PoundsAndOunces(double weight) {
  const int pounds = static_cast<int>(weight);
  // Both parts are truncated. For 3.47, 3.47 x 16 = 55.52 becomes 55, and 55 % 16 = 7, giving "
  // 3-07". The % 16 on the whole number of ounces leaves only those past the whole pounds.
  const int ounces = static_cast<int>(weight * 16.0) % 16;
  return Format("%4d%c%02d", pounds, '-', ounces);
}

std::vector<std::string> RecordsViewLines(const RecordsSet& set, const RecordsViewChoice& choice,
                                          const BaseSpeciesTable& species, const ItemTable& items) {
  std::vector<std::string> lines;
  const bool eligible = choice.eligible;
  // A species outside 0 to kSpecies-1 falls back to 0, so the Biggest of a Species table never
  // indexes past its rows.
  const int base = choice.species >= 0 && choice.species < RecordsSet::kSpecies ? choice.species : 0;
  // The switch has no default, so a category outside the enumerators returns no lines at all.
  switch (choice.category) {
    case RecordsCategory::kTop50:
      lines.push_back(Title("The 50 Heaviest Fish", eligible));
      Top50(lines, set, species);
      break;
    case RecordsCategory::kBiggestOfSpecies:
      lines.push_back(Title(("The 10 Biggest " + SpeciesName(species, base)).c_str(), eligible));
      BiggestOfSpecies(lines, set, base);
      break;
    case RecordsCategory::kMostPoints:
      lines.push_back(Title("Most Points", eligible));
      MostPerHours(lines, set, true);
      break;
    case RecordsCategory::kMostFish:
      lines.push_back(Title("Most Fish", eligible));
      MostPerHours(lines, set, false);
      break;
    case RecordsCategory::kMostOfSpecies:
      lines.push_back(Title("Most of a Species", eligible));
      MostOfSpecies(lines, set, species);
      break;
    case RecordsCategory::kMostSpecies:
      lines.push_back(Title("Most Species", eligible));
      MostSpecies(lines, set);
      break;
    case RecordsCategory::kLineClass:
      lines.push_back(Title("IFGA (International Fishing Game Awards) Line Class Records", eligible));
      LineClasses(lines, set, species);
      break;
    case RecordsCategory::kPerBait:
      lines.push_back(Title("Biggest Fish per Bait/Lure", eligible));
      PerBait(lines, set, species, items);
      break;
    case RecordsCategory::kBragless:
      lines.push_back(Title("Records You Won't Brag About!", eligible));
      Bragless(lines, set, species);
      break;
  }
  return lines;
}

}  // namespace b3
