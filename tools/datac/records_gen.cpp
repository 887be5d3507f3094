// The records generator: content/records/records.tbl -> the first records file "b3record.b3".

#include <memory>

#include "game/base/files.h"
#include "game/data/records_file.h"
#include "tools/datac/generator.h"
#include "tools/datac/records_source.h"
#include "tools/datac/table_reader.h"

namespace b3::datac {

namespace {

// The holder is built from the angler and world columns. The angler text may use at most
// kRecordTextBytes - 1 bytes and the world name kRecordWorldNameLength.
RecordHolder HolderOf(const TableRow& row) {
  return {row.GameText("angler", kRecordTextBytes - 1), row.GameText("world", kRecordWorldNameLength)};
}

// Only these three records accept a start value; any other name fails on its row. Each value is
// range-checked before the cast, so Fewest Fish's 0-127 always fits in int8_t.
void ApplyStartValue(const TableRow& row, RecordsSet& set) {
  const std::string& record = row.Text("record");
  if (record == "Fewest Fish") {
    set.fewestFish = {HolderOf(row), static_cast<int8_t>(row.Integer("value", 0, 127))};
  } else if (record == "Lowest Hook-Setting %") {
    set.lowestHookSetting = {HolderOf(row), static_cast<float>(row.Number("value", 0.0, 1.0))};
  } else if (record == "Smallest Fish") {
    const CountRecord<float> start{HolderOf(row), static_cast<float>(row.Number("value", 0.0, 9999.0))};
    // "all" gives every species the same start; otherwise the species column must be a number from
    // 0 to kSpecies - 1, so 64 fails as the test expects.
    if (row.Text("species") == "all") {
      set.smallestFish.fill(start);
    } else {
      set.smallestFish[static_cast<size_t>(row.Integer("species", 0, RecordsSet::kSpecies - 1))] = start;
    }
  } else {
    row.Fail("no start value can be given for the record \"" + record + "\"");
  }
}

}  // namespace

// The records of a new installation, from the readable source.
std::unique_ptr<RecordsSets> ReadFirstRecords(const std::filesystem::path& contentDir) {
  // Every row goes through ApplyStartValue, and every record the table leaves out keeps the
  // defaults RecordsSet is built with.
  const Table table = Table::Load(contentDir / "records" / "records.tbl", "content/records/records.tbl");
  table.RequireColumns({"record", "species", "value", "angler", "world"});
  auto sets = std::make_unique<RecordsSets>();
  for (const auto& row : table.Rows())
    for (auto& set : *sets) ApplyStartValue(row, set);
  return sets;
}

namespace {

void WriteFirstRecords(const GeneratorContext& context) {
  const auto sets = ReadFirstRecords(context.contentDir);
  std::string error;
  // WriteRecords serialises the sets, and the atomic write leaves no half-written records file if
  // it fails.
  if (!WriteFileAtomically(context.outDir / kRecordsFileName, WriteRecords(*sets), &error))
    throw ContentError((context.outDir / kRecordsFileName).string() + ": " + error);
}

}  // namespace

// Registers the generator under "records", the name the compiler and Generators() look it up by.
B3_DATA_GENERATOR("records", WriteFirstRecords);

}  // namespace b3::datac
