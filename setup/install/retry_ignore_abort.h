#pragma once

#include <string>

namespace setup {

// The Abort/Retry/Ignore question of the install run: a warning with `text`, an empty
// line and `advice`. Retry returns false (try again), Ignore returns true (go on), Abort
// raises SilentAbort (the install rolls back).
bool RetryIgnoreAbort(const std::string& text, const std::string& advice);

}  // namespace setup
