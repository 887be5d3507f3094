/*
 * Reads the species tables under content/species into a SpeciesSource. terrain_kinds.tbl sorts
 * terrain kinds 0-255 into groups. terrain.tbl gives each profile a liking per group, spread over
 * that group's kinds, and activity.tbl gives each profile 24 hourly values. species.tbl and
 * behaviour.tbl then hold one row per species in index order: the first sets names, sizes and
 * scoring, and the second must repeat the same names and picks its profiles by name.
 */
#include "tools/datac/species_source.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <string_view>

#include "tools/datac/table_reader.h"

namespace b3::datac {

namespace {

using KindGroups = std::map<std::string, std::vector<int>>;
using TerrainProfiles = std::map<std::string, std::array<int8_t, 256>>;
using ActivityProfiles = std::map<std::string, std::array<uint8_t, 24>>;

Table LoadSpeciesTable(const std::filesystem::path& contentDir, const char* file) {
  return Table::Load(contentDir / "species" / file, "content/species/" + std::string(file));
}

// "29-35,14-15,18" -> the kinds.
std::vector<int> ParseKinds(const TableRow& row, const std::string& text) {
  std::vector<int> kinds;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    const size_t dash = part.find('-');
    try {
      size_t used = 0;
      const int first = std::stoi(part.substr(0, dash), &used);
      // stoi stops at the first non-digit, so comparing the characters it used with the part's
      // length rejects trailing text such as "3x" or "3-4y".
      if (used != (dash == std::string::npos ? part.size() : dash)) throw std::invalid_argument(part);
      int last = first;
      if (dash != std::string::npos) {
        last = std::stoi(part.substr(dash + 1), &used);
        if (used != part.size() - dash - 1) throw std::invalid_argument(part);
      }
      // The bounds 0-255 match the 256-entry arrays that are indexed by kind.
      if (first < 0 || last > 255 || first > last) row.Fail("kinds \"" + part + "\" are not within 0-255");
      for (int k = first; k <= last; ++k) kinds.push_back(k);
    } catch (const std::logic_error&) {
      row.Fail("\"" + part + "\" is not a kind or a range of kinds");
    }
  }
  return kinds;
}

KindGroups ReadKindGroups(const std::filesystem::path& contentDir) {
  const Table table = LoadSpeciesTable(contentDir, "terrain_kinds.tbl");
  table.RequireColumns({"group", "kinds"});
  KindGroups groups;
  // Records which group took each kind, so each kind can belong to at most one group; kinds in no
  // group stay empty.
  std::array<std::string, 256> owner;
  for (const auto& row : table.Rows()) {
    const std::string& name = row.Text("group");
    if (groups.count(name)) row.Fail("group " + name + " is listed twice");
    auto kinds = ParseKinds(row, row.Text("kinds"));
    for (int k : kinds) {
      if (!owner[k].empty()) row.Fail("kind " + std::to_string(k) + " is already in group " + owner[k]);
      owner[k] = name;
    }
    groups[name] = std::move(kinds);
  }
  return groups;
}

TerrainProfiles ReadTerrainProfiles(const std::filesystem::path& contentDir, const KindGroups& groups) {
  const Table table = LoadSpeciesTable(contentDir, "terrain.tbl");
  table.RequireColumns({"profile"});
  // Every column other than profile must name a known group, so a misspelt group is an error
  // rather than a silent 0.
  for (const auto& column : table.Columns())
    if (column != "profile" && !groups.count(column))
      throw ContentError(table.Source() + ": column " + column + " is no group of terrain_kinds.tbl");
  TerrainProfiles profiles;
  for (const auto& row : table.Rows()) {
    // Starts at zero, so kinds in no group, and groups without a column, are liked 0.
    std::array<int8_t, 256> liking{};
    for (const auto& [group, kinds] : groups) {
      if (table.ColumnIndex(group) < 0) continue;  // a group without a column is liked 0
      // Every kind in the group gets the same value, from -128 to 127.
      const auto value = static_cast<int8_t>(row.Integer(group, -128, 127));
      for (int k : kinds) liking[k] = value;
    }
    if (!profiles.emplace(row.Text("profile"), liking).second)
      row.Fail("profile " + row.Text("profile") + " is listed twice");
  }
  return profiles;
}

ActivityProfiles ReadActivityProfiles(const std::filesystem::path& contentDir) {
  const Table table = LoadSpeciesTable(contentDir, "activity.tbl");
  table.RequireColumns({"profile", "0", "23"});
  ActivityProfiles profiles;
  for (const auto& row : table.Rows()) {
    std::array<uint8_t, 24> hours{};
    // Hours 0 to 23 are read from columns named by their number, each value within 0-255.
    for (int h = 0; h < 24; ++h) hours[h] = static_cast<uint8_t>(row.Integer(std::to_string(h), 0, 255));
    if (!profiles.emplace(row.Text("profile"), hours).second)
      row.Fail("profile " + row.Text("profile") + " is listed twice");
  }
  return profiles;
}

float Float(double value) { return static_cast<float>(value); }

// The upper bound for points, so the value fits the int32_t it is stored in.
constexpr double kMaxInt32 = std::numeric_limits<int32_t>::max();

// A table of one row per species in index order: loaded, its columns checked and its
// rows counted.
Table LoadPerSpeciesTable(const std::filesystem::path& contentDir, const char* file,
                          std::initializer_list<std::string_view> columns) {
  Table table = LoadSpeciesTable(contentDir, file);
  table.RequireColumns(columns);
  // The row count must equal kBaseSpeciesCount so that row i can stand for species i.
  if (table.Rows().size() != kBaseSpeciesCount)
    throw ContentError(table.Source() + ": " + std::to_string(table.Rows().size()) +
                       " species where the game has 64");
  return table;
}

// Row i of such a table, whose index column must say i.
const TableRow& SpeciesRow(const Table& table, size_t i) {
  const TableRow& row = table.Rows()[i];
  // The index column must equal the row's position, so a reordered or missing row fails here
  // instead of shifting every later species.
  if (row.Integer("index", 0, 63) != static_cast<long>(i))
    row.Fail("species " + std::to_string(i) + " expected here (rows go in index order)");
  return row;
}

// species.tbl: names, sizes, weights, points, limits, screensaver weight, tags.
void ReadNamesAndSizes(const std::filesystem::path& contentDir, SpeciesSource& source,
                       std::array<std::string, kBaseSpeciesCount>& writtenNames) {
  const Table table =
      LoadPerSpeciesTable(contentDir, "species.tbl",
                          {"index", "name", "secondName", "L0", "L1", "L2", "L3", "largeShare", "refLength",
                           "refWeight", "points", "daily", "minLen", "saver", "tags"});
  for (size_t i = 0; i < table.Rows().size(); ++i) {
    const TableRow& row = SpeciesRow(table, i);
    BaseSpecies& s = source.species[i];
    // The name as written is kept for matching against behaviour.tbl, apart from the GameText form
    // stored below.
    writtenNames[i] = row.Text("name");
    s.name = row.GameText("name", kSpeciesNameBytes);
    if (s.name.empty()) row.Fail("a species needs a name");
    s.secondName = row.GameText("secondName", kSpeciesNameBytes);
    s.largeMinLength = Float(row.Number("L0", 0.1, 1000));
    s.normalMinLength = Float(row.Number("L1", 0.1, 1000));
    s.normalMaxLength = Float(row.Number("L2", 0.1, 1000));
    s.largeMaxLength = Float(row.Number("L3", 0.1, 1000));
    // The sizes must not shrink from L0 to L3; equal neighbours are allowed.
    if (!(s.largeMinLength <= s.normalMinLength && s.normalMinLength <= s.normalMaxLength &&
          s.normalMaxLength <= s.largeMaxLength))
      row.Fail("the size classes must grow: L0 <= L1 <= L2 <= L3");
    s.largeShare = Float(row.Number("largeShare", 0, 1));
    const double refLength = row.Number("refLength", 0.1, 1000);
    const double refWeight = row.Number("refWeight", 0.001, 100000);
    // Length cubed over weight: refLength 20 and refWeight 4 give 8000 / 4 = 2000. The lower
    // bounds keep the divisor positive.
    s.weightDivisor = Float(refLength * refLength * refLength / refWeight);
    s.pointsPerPound = static_cast<int32_t>(row.Integer("points", 0, static_cast<long>(kMaxInt32)));
    s.suggestedDailyLimit = static_cast<uint8_t>(row.Integer("daily", 0, 255));
    s.suggestedMinLength = static_cast<uint8_t>(row.Integer("minLen", 0, 255));
    s.screensaverWeight = Float(row.Number("saver", 0, 1e6));
    source.tags[i] = row.Words("tags");
    // Every species also gets a fish or nonfish tag, by whether its index is below
    // kFirstNonFishSpecies.
    source.tags[i].push_back(static_cast<int>(i) < kFirstNonFishSpecies ? "fish" : "nonfish");
  }
}

// behaviour.tbl: depths, habitat, activity, terrain, fight and bite values.
void ReadBehaviour(const std::filesystem::path& contentDir, SpeciesSource& source,
                   const std::array<std::string, kBaseSpeciesCount>& writtenNames,
                   const ActivityProfiles& activity, const TerrainProfiles& terrain) {
  const Table table =
      LoadPerSpeciesTable(contentDir, "behaviour.tbl",
                          {"index", "name", "depthLow", "depthHigh", "habitatLow", "habitatHigh", "activity",
                           "terrain", "maxSpeed", "speedGain", "biteDur", "biteStr", "lightHook", "getOff",
                           "leap", "rest", "staminaMin", "staminaMax", "teeth"});
  for (size_t i = 0; i < table.Rows().size(); ++i) {
    const TableRow& row = SpeciesRow(table, i);
    // The two tables are matched by the written name, so a row out of step with species.tbl fails
    // here.
    if (row.Text("name") != writtenNames[i])
      row.Fail("species " + std::to_string(i) + " is \"" + writtenNames[i] + "\" in species.tbl, not \"" +
               row.Text("name") + "\"");
    BaseSpecies& s = source.species[i];
    // Depths are stored as the table's value times 12, so 10 becomes 120.
    s.depthLow = Float(row.Number("depthLow", 0, 10000) * 12.0);
    s.depthHigh = Float(row.Number("depthHigh", 0, 10000) * 12.0);
    if (s.depthLow > s.depthHigh) row.Fail("depthLow is deeper than depthHigh");
    // The habitat values have no bounds; the only rule is that low is not above high.
    s.preferredLow = Float(row.Number("habitatLow"));
    s.preferredHigh = Float(row.Number("habitatHigh"));
    if (s.preferredLow > s.preferredHigh) row.Fail("habitatLow is above habitatHigh");
    const auto a = activity.find(row.Text("activity"));
    if (a == activity.end()) row.Fail("no activity profile " + row.Text("activity") + " in activity.tbl");
    s.hourlyActivity = a->second;
    const auto t = terrain.find(row.Text("terrain"));
    if (t == terrain.end()) row.Fail("no terrain profile " + row.Text("terrain") + " in terrain.tbl");
    s.terrainPreference = t->second;
    s.maxSpeed = Float(row.Number("maxSpeed", 0, 1000));
    s.speedGain = Float(row.Number("speedGain", 0, 1000));
    s.biteDuration = Float(row.Number("biteDur", 0, 100000));
    s.biteStrength = Float(row.Number("biteStr", 0, 100000));
    s.lightHookChance = Float(row.Number("lightHook", 0, 1));
    s.getOffFactor = Float(row.Number("getOff", 0, 32));
    s.leapFactor = Float(row.Number("leap", 0, 47));
    s.runFactor = Float(row.Number("rest", 0, 47));
    // A fish whose stamina starts at 0 never tires and could never be landed.
    s.staminaMin = static_cast<int32_t>(row.Integer("staminaMin", 1, 1000000));
    // staminaMax takes the staminaMin just read as its lower bound, so max is never below min.
    s.staminaMax = static_cast<int32_t>(row.Integer("staminaMax", s.staminaMin, 1000000));
    s.teeth = Float(row.Number("teeth", 0, 1));
  }
}

}  // namespace

// The order matters: the terrain profiles need the groups, and the behaviour rows are checked
// against the names that ReadNamesAndSizes fills in.
SpeciesSource ReadSpeciesSource(const std::filesystem::path& contentDir) {
  SpeciesSource source;
  const KindGroups groups = ReadKindGroups(contentDir);
  const TerrainProfiles terrain = ReadTerrainProfiles(contentDir, groups);
  const ActivityProfiles activity = ReadActivityProfiles(contentDir);
  std::array<std::string, kBaseSpeciesCount> writtenNames;
  ReadNamesAndSizes(contentDir, source, writtenNames);
  ReadBehaviour(contentDir, source, writtenNames, activity, terrain);
  return source;
}

}  // namespace b3::datac
