#pragma once

#include <string>
#include <string_view>

#include "setup/core/setup_context.h"

namespace setup {

inline constexpr const char* kInternalErrorC100 = "Internal error C100";

// Replaces every {constant} of a setup-data string by its value, from left to right:
// "{{" gives "{", an empty "{}" and an unclosed "{" stay as written, an inserted value is
// not expanded again, and a value ending in a backslash swallows a backslash right after
// it (except for {\} and {groupname}). {%NAME} is an environment variable (empty when
// unset). An unknown name, {group} without a common programs folder, and an empty shell
// folder other than {fonts} raise SetupError "Internal error C100".
std::string ExpandConstants(const SetupContext& context, std::string_view text);

// ExpandConstants with the process's context.
std::string ExpandConstants(std::string_view text);

}  // namespace setup
