#pragma once

// The reaction tables of "d1.b3" (how each species reacts to each bait and lure), worked
// out from the readable rules of content/reactions/reactions.tbl. The rule format is
// described at the top of that file.

#include <filesystem>
#include <memory>

#include "game/data/species.h"
#include "tools/datac/item_source.h"
#include "tools/datac/species_source.h"
#include "tools/datac/table_reader.h"

namespace b3::datac {

// Applies the rules from top to bottom to tables that start at 0. Throws ContentError
// naming the rule's line for an unknown field, tag, name or a selection that holds
// nothing, and naming the last rule that set a value that is out of range.
std::unique_ptr<SpeciesTables> EvaluateReactionRules(const Table& rules, const SpeciesSource& species,
                                                     const ItemSource& items);

// Reads content/reactions/reactions.tbl and evaluates it.
std::unique_ptr<SpeciesTables> ReadReactionTables(const std::filesystem::path& contentDir,
                                                  const SpeciesSource& species, const ItemSource& items);

}  // namespace b3::datac
