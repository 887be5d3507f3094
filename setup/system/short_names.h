#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// True when a name is already a valid 8.3 name (its short name is the name in capitals).
bool IsShortName(std::string_view name);

// The short 8.3 aliases of the names of one folder, in the same order as `names`. The
// aliases depend on the folder's whole contents, so that they never collide: valid 8.3
// names keep themselves (in capitals); the others, taken in name order without regard to
// case, get the first free "BASE~N.EXT": up to six characters of the name without
// spaces and extra dots (characters a short name cannot hold become "_"), a tilde and
// the lowest number not yet taken, and up to three of the extension.
std::vector<std::string> AssignShortNames(const std::vector<std::string>& names);

}  // namespace setup
