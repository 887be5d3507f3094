#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// True when a name is already a valid 8.3 name (its short name is the name in capitals).
bool IsShortName(std::string_view name);

// One entry of a folder for alias assignment.
struct ShortNameInput {
  std::string name;    // the long name
  std::string stored;  // the alias it was given before (kept when still free), or ""
  int64_t order = 0;   // creation order: earlier entries choose first
};

// The short 8.3 aliases of the entries of one folder, in the same order. Valid 8.3 names
// keep themselves (in capitals); an entry with a stored alias keeps it while no other
// entry holds it; the others, taken in creation order (then by name without regard to
// case), get the first free "BASE~N.EXT": up to six characters of the name without
// spaces and extra dots (characters a short name cannot hold become "_"), a tilde and
// the lowest number not yet taken, and up to three of the extension. So an alias never
// changes when later files arrive.
std::vector<std::string> AssignShortNames(const std::vector<ShortNameInput>& entries);
// The same for bare names (no stored aliases; creation order = list order).
std::vector<std::string> AssignShortNames(const std::vector<std::string>& names);

}  // namespace setup
