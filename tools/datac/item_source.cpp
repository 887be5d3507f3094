/*
 * Reads the item tables under content/items into an ItemSource and checks them. ReadCatalogue runs
 * first: it fills names, prices, bait and lure sizes and tags, and records where each row is and
 * each name exactly as written. The bait, rod, reel and motor readers then check their rows
 * against those written names through CheckItemRows, so the catalogue must be read before them.
 * Last, CheckItemFileReadsBack writes the items as the game's file. When a text-mode read would
 * change a byte, it fails naming the row, and PriceSuggestion offers nearby prices that read back
 * intact.
 */
#include "tools/datac/item_source.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "tools/datac/table_reader.h"

namespace b3::datac {

namespace {

// The second argument is the name the table's messages use, such as "content/items/rods.tbl".
Table LoadItemTable(const std::filesystem::path& contentDir, const char* file) {
  return Table::Load(contentDir / "items" / file, "content/items/" + std::string(file));
}

float Float(double value) { return static_cast<float>(value); }

// The item numbers that belong to a listed category (0-18).
bool InSomeCategory(int item) {
  // Checks each listed category's range in turn. An item in none of them may go without a row.
  for (int c = 0; c < kListedCategoryCount; ++c)
    if (CategoryRange(c).Contains(item)) return true;
  return false;
}

void ReadCatalogue(const std::filesystem::path& contentDir, ItemSource& source,
                   std::array<std::string, kItemCount>& writtenNames) {
  const Table table = LoadItemTable(contentDir, "items.tbl");
  table.RequireColumns({"item", "name", "price", "size", "tags"});
  for (const auto& row : table.Rows()) {
    // Integer takes the column and its allowed range, here every item number.
    const int item = static_cast<int>(row.Integer("item", 0, kItemCount - 1));
    // where starts empty and is set for each row read, so a non-empty entry means a second row for
    // the same item.
    if (!source.where[item].empty())
      row.Fail("item " + std::to_string(item) + " is already listed at " + source.where[item]);
    source.where[item] = row.Where();
    // Kept as written, while the stored name goes through GameText, limited to kItemNameBytes. The
    // other tables are compared against this written text.
    writtenNames[item] = row.Text("name");
    ItemEntry& entry = source.items[item];
    entry.name = row.GameText("name", kItemNameBytes);
    if (entry.name.empty()) row.Fail("an item needs a name");
    entry.price = Float(row.Number("price", 0, 1e9));
    // Items below kBaitLureCount are baits or lures. Those below kFirstLureItem get the tag "bait"
    // and the rest get "lure", added after the written tags.
    if (item < kBaitLureCount) {
      if (row.IsEmpty("size")) row.Fail("a bait or lure needs its size in inches");
      source.size[item] = row.Number("size", 0, 1000);
      source.tags[item] = row.Words("tags");
      source.tags[item].push_back(item < kFirstLureItem ? "bait" : "lure");
    } else if (!row.IsEmpty("size") || !row.IsEmpty("tags")) {
      row.Fail("only baits and lures (0-255) have a size and tags; write - here");
    }
  }
  // Any item inside a listed category's range must have a row. The message names the table, since
  // there is no row to point at.
  for (int item = 0; item < kItemCount; ++item)
    if (InSomeCategory(item) && source.where[item].empty())
      throw ContentError(table.Source() + ": item " + std::to_string(item) +
                         " belongs to a category and needs a row");
}

// The rows of a per-item table: `count` rows for items first..first+count-1, in order,
// each with the item's name from items.tbl.
void CheckItemRows(const Table& table, int first, int count,
                   const std::array<std::string, kItemCount>& writtenNames) {
  // Requires exactly `count` rows, so a missing or extra row fails before any row is read. For
  // example, first 40 and count 3 need rows for items 40, 41 and 42 in that order, each named as
  // in items.tbl.
  table.RequireColumns({"item", "name"});
  if (table.Rows().size() != static_cast<size_t>(count))
    throw ContentError(table.Source() + ": " + std::to_string(table.Rows().size()) + " rows where " +
                       std::to_string(count) + " are needed (items " + std::to_string(first) + "-" +
                       std::to_string(first + count - 1) + ")");
  for (int i = 0; i < count; ++i) {
    const auto& row = table.Rows()[i];
    const int item = first + i;
    if (row.Integer("item", 0, kItemCount - 1) != item)
      row.Fail("item " + std::to_string(item) + " expected here (rows go in item order)");
    // Compared with the name as written in items.tbl, not with the stored game text.
    if (row.Text("name") != writtenNames[item])
      row.Fail("item " + std::to_string(item) + " is \"" + writtenNames[item] + "\" in items.tbl, not \"" +
               row.Text("name") + "\"");
  }
}

void ReadBaitKinds(const std::filesystem::path& contentDir, ItemSource& source,
                   const std::array<std::string, kItemCount>& writtenNames) {
  const Table table = LoadItemTable(contentDir, "baits.tbl");
  table.RequireColumns(
      {"sink", "retrieve", "fallOff", "paramA", "paramB", "paramC", "paramD", "paramE", "paramF"});
  // Row i is item kFirstBaitItem + i and fills baitLure[i].
  CheckItemRows(table, kFirstBaitItem, kBaitCount, writtenNames);
  for (int i = 0; i < kBaitCount; ++i) {
    const auto& row = table.Rows()[i];
    BaitLureKind& k = source.tackle.baitLure[i];
    // A default-made kind supplies the value for each param column left empty.
    const BaitLureKind initial;
    k.sinkRate = Float(row.Number("sink", -100, 100));
    k.retrieveFactor = Float(row.Number("retrieve", 0, 100));
    k.fallOffChance = Float(row.Number("fallOff", 0, 1));
    k.lureParamA = Float(row.NumberOr("paramA", initial.lureParamA));
    k.lureParamB = Float(row.NumberOr("paramB", initial.lureParamB));
    k.lureParamC = Float(row.NumberOr("paramC", initial.lureParamC));
    k.lureParamD = Float(row.NumberOr("paramD", initial.lureParamD));
    k.lureParamE = Float(row.NumberOr("paramE", initial.lureParamE));
    k.lureParamF = Float(row.NumberOr("paramF", initial.lureParamF));
    k.hourlyEffect.fill(100);  // the game uses every bait fully at every hour
  }
}

void ReadRods(const std::filesystem::path& contentDir, ItemSource& source,
              const std::array<std::string, kItemCount>& writtenNames) {
  const Table table = LoadItemTable(contentDir, "rods.tbl");
  table.RequireColumns({"length", "drawn", "bend", "lineMin", "lineMax", "sensitivity", "hookSet", "breakage",
                        "param0", "param24", "param28"});
  CheckItemRows(table, kFirstRodItem, kRodCount, writtenNames);
  for (int i = 0; i < kRodCount; ++i) {
    const auto& row = table.Rows()[i];
    RodSpec& r = source.tackle.rods[i];
    r.lengthInches = static_cast<uint8_t>(row.Integer("length", 1, 255));
    // Each bound comes from the value just read, so the drawn length cannot exceed the rod's
    // length and lineMax cannot be below lineMin.
    r.rodParam2 = static_cast<uint8_t>(row.Integer("drawn", 0, r.lengthInches));
    r.rodParam8 = Float(row.Number("bend", 0, 100));
    r.minLineTest = static_cast<uint8_t>(row.Integer("lineMin", 1, 255));
    r.maxLineTest = static_cast<uint8_t>(row.Integer("lineMax", r.minLineTest, 255));
    r.sensitivity = Float(row.Number("sensitivity", 0, 100));
    r.hookSetFactor = Float(row.Number("hookSet", 0, 100));
    r.breakage = Float(row.Number("breakage", 0, 1000));
    r.rodParam0 = static_cast<uint8_t>(row.Integer("param0", 0, 255));
    // No range is given for these two columns.
    r.rodParam24 = Float(row.Number("param24"));
    r.rodParam28 = Float(row.Number("param28"));
  }
}

// Maps the type word to its reel constant. Any other word fails, and the message names the four
// allowed types.
uint8_t ReelType(const TableRow& row) {
  const std::string& type = row.Text("type");
  if (type == "spincast") return kSpincastReel;
  if (type == "spinning") return kSpinningReel;
  if (type == "baitcast") return kBaitcastReel;
  if (type == "fly") return kFlyReel;
  row.Fail("type \"" + type + "\" is none of spincast, spinning, baitcast, fly");
}

void ReadReels(const std::filesystem::path& contentDir, ItemSource& source,
               const std::array<std::string, kItemCount>& writtenNames) {
  const Table table = LoadItemTable(contentDir, "reels.tbl");
  table.RequireColumns({"type", "holdsFeet", "ofTest", "lineMin", "lineMax", "perTurn", "dragStuck",
                        "param12", "param24", "param28"});
  CheckItemRows(table, kFirstReelItem, kReelCount, writtenNames);
  for (int i = 0; i < kReelCount; ++i) {
    const auto& row = table.Rows()[i];
    ReelSpec& r = source.tackle.reels[i];
    r.reelType = ReelType(row);
    const long feet = row.Integer("holdsFeet", 1, 100000);
    const long test = row.Integer("ofTest", 1, 255);
    // Capacity is feet times test divided by 10, rounded half up. 100 feet of 12 gives (1200 + 5)
    // / 10 = 120, and 105 feet of 1 gives 110 / 10 = 11. The product fits a long, being at most
    // 100000 * 255.
    r.capacity = static_cast<int32_t>((feet * test + 5) / 10);
    // The store divides by the line tests: neither may be 0.
    r.minLineTest = static_cast<uint8_t>(row.Integer("lineMin", 1, 255));
    r.maxLineTest = static_cast<uint8_t>(row.Integer("lineMax", r.minLineTest, 255));
    r.retrievePerTurn = static_cast<int8_t>(row.Integer("perTurn", 1, 127));
    r.dragStuckChance = Float(row.Number("dragStuck", 0, 100));
    r.reelParam12 = Float(row.Number("param12"));
    r.reelParam24 = Float(row.Number("param24"));
    r.reelParam28 = Float(row.Number("param28"));
  }
}

void ReadMotors(const std::filesystem::path& contentDir, ItemSource& source,
                const std::array<std::string, kItemCount>& writtenNames) {
  const Table table = LoadItemTable(contentDir, "motors.tbl");
  table.RequireColumns({"horsepower", "speed", "failure", "repair"});
  CheckItemRows(table, kFirstMotorItem, kMotorCount, writtenNames);
  for (int i = 0; i < kMotorCount; ++i) {
    const auto& row = table.Rows()[i];
    MotorSpec& m = source.tackle.motors[i];
    m.horsepower = Float(row.Number("horsepower", 0, 10000));
    // Move times are divided by these two: they must not be 0.
    m.speedDivisor = Float(row.Number("speed", 0.01, 1000));
    m.repairDivisor = Float(row.Number("repair", 0.01, 1000));
    m.failureValue = Float(row.Number("failure", -1000, 100));
  }
}

// Nearby prices (a cent up or down at a time) that the text-mode reading keeps intact.
std::string PriceSuggestion(float price) {
  // Tries 1 to 20 cents below and above the price rounded to whole cents, skipping negatives. Each
  // candidate is written alone as item 0 of a fresh table, and it is kept only if that record has
  // no text-mode change.
  std::string suggestions;
  for (int cents = 1; cents <= 20 && suggestions.size() < 16; ++cents) {
    for (int sign : {-1, 1}) {
      const double candidate = std::round(price * 100.0) / 100.0 + sign * cents / 100.0;
      if (candidate < 0) continue;
      ItemTable one;
      one[0].price = Float(candidate);
      const auto bytes = WriteItemNames(one);
      if (FindTextModeChange(std::span(bytes).first(kItemRecordBytes))) continue;
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", candidate);
      suggestions += suggestions.empty() ? text : std::string(" or ") + text;
      // Stops once the text reaches 12 characters within a pass and 16 between passes. For 1.23,
      // with every candidate good, this gives "1.22 or 1.24" (12 characters), then adds " or 1.21"
      // (20 characters), so three prices. Longer prices such as 123.45 stop at two.
      if (suggestions.size() >= 12) break;
    }
  }
  return suggestions;
}

}  // namespace

void CheckItemFileReadsBack(const ItemSource& source) {
  const std::vector<uint8_t> bytes = WriteItemNames(source.items);
  // FindTextModeChange gives the byte offset of the first change in the whole file. There is
  // nothing to report when it finds none.
  const auto change = FindTextModeChange(bytes);
  if (!change) return;
  // The offset splits into the item's record and a place within it. Places before kItemNameBytes
  // are in the name; the rest are in the price.
  const int item = static_cast<int>(*change / kItemRecordBytes);
  const size_t at = *change % kItemRecordBytes;
  const ItemEntry& entry = source.items[item];
  // Falls back to the table's path for an item that has no row.
  const std::string where = source.where[item].empty() ? "content/items/items.tbl" : source.where[item];
  // The byte at the offset tells which change it is: 0x1A, or else the 0x0D of a 0x0D 0x0A pair.
  const char* what = bytes[*change] == 0x1A ? "a byte 0x1A, which ends the file"
                                            : "the bytes 0x0D 0x0A, which read as one 0x0A";
  if (at < kItemNameBytes)
    throw ContentError(where + ": item " + std::to_string(item) + " \"" + entry.name + "\": its name holds " +
                       what + " when the game reads d3.b3; change the name");
  char price[32];
  std::snprintf(price, sizeof price, "%.2f", entry.price);
  throw ContentError(where + ": item " + std::to_string(item) + " \"" + entry.name + "\": the price " +
                     price + " is stored with " + what + " when the game reads d3.b3; use " +
                     PriceSuggestion(entry.price) + " instead");
}

// The catalogue must come first: it fills writtenNames, which the four kind tables are checked
// against, and it sets the names and prices the read-back check writes.
ItemSource ReadItemSource(const std::filesystem::path& contentDir) {
  ItemSource source;
  std::array<std::string, kItemCount> writtenNames;
  ReadCatalogue(contentDir, source, writtenNames);
  ReadBaitKinds(contentDir, source, writtenNames);
  ReadRods(contentDir, source, writtenNames);
  ReadReels(contentDir, source, writtenNames);
  ReadMotors(contentDir, source, writtenNames);
  CheckItemFileReadsBack(source);
  return source;
}

}  // namespace b3::datac
