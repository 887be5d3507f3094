#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>

#include "game/base/format.h"

namespace b3 {

// The table of a settings file's text (window.toml, controls.toml); nothing, with the line
// and the reason in `error`, when the text is not TOML at all.
inline std::optional<toml::table> ParseSettingsToml(std::string_view text, std::string* error) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& e) {
    *error =
        Format("line %d: %s", static_cast<int>(e.source().begin.line), std::string(e.description()).c_str());
    return std::nullopt;
  }
}

}  // namespace b3
