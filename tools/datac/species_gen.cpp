// The species generator: content/species and content/reactions -> "d0.b3" and "d1.b3".

#include "game/base/files.h"
#include "game/data/species_file.h"
#include "tools/datac/generator.h"
#include "tools/datac/item_source.h"
#include "tools/datac/reaction_rules.h"
#include "tools/datac/species_source.h"

namespace b3::datac {

namespace {

// Writes through WriteFileAtomically and turns a failure into a ContentError naming the full
// output path and the reported error.
void WriteDataFile(const GeneratorContext& context, const char* name, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!WriteFileAtomically(context.outDir / name, bytes, &error))
    throw ContentError((context.outDir / name).string() + ": " + error);
}

// Species and items are read first because the reaction tables are read against both. d0.b3 gets
// the base species and d1.b3 the reaction tables.
void WriteSpeciesFiles(const GeneratorContext& context) {
  const SpeciesSource species = ReadSpeciesSource(context.contentDir);
  const ItemSource items = ReadItemSource(context.contentDir);
  const auto reactions = ReadReactionTables(context.contentDir, species, items);
  WriteDataFile(context, "d0.b3", WriteBaseSpecies(species.species));
  WriteDataFile(context, "d1.b3", WriteSpeciesTables(*reactions));
}

// Reads the item tables on their own, without the species tables, for the item names and tackle
// files.
void WriteItemFiles(const GeneratorContext& context) {
  const ItemSource items = ReadItemSource(context.contentDir);
  WriteDataFile(context, "d3.b3", WriteItemNames(items.items));
  WriteDataFile(context, "d4.b3", WriteTackle(items.tackle));
}

}  // namespace

// Pairs each writer with the generator name it runs under, the same kind of name the sounds test
// looks up.
B3_DATA_GENERATOR("species", WriteSpeciesFiles);
B3_DATA_GENERATOR("items", WriteItemFiles);

}  // namespace b3::datac
