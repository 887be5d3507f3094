#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/platform/surface.h"

namespace b3 {

// The window as the player left it, kept between runs in window.toml:
//   zoom = 2
//   fullscreen = false
//   x = 120
//   y = 64
// (the place is the windowed window's top-left corner on the desktop).
struct WindowSettings {
  int zoom = 1;  // 1..kMaxZoom
  bool fullscreen = false;
  std::optional<Point> place;
  bool operator==(const WindowSettings&) const = default;
};

constexpr int kMaxZoom = 4;

// A file of the game's settings folder: $XDG_CONFIG_HOME/bogwaddle3/NAME, else
// ~/.config/bogwaddle3/NAME; nothing when neither is known.
std::optional<std::filesystem::path> SettingsFilePath(const char* name);
// The settings folder's window.toml.
std::optional<std::filesystem::path> WindowFilePath();

// The settings of a window file's text; nothing, with the reason in `error`, when the
// text is not a window file (bad TOML, a value of the wrong type or out of range).
std::optional<WindowSettings> ParseWindowSettings(std::string_view text, std::string* error);
std::string WindowSettingsText(const WindowSettings& settings);

// Reads the file: nothing when it is missing (silently) or damaged (with a warning on
// standard error; the file is then ignored and replaced by the next save).
std::optional<WindowSettings> LoadWindowSettings(const std::filesystem::path& path);
// Writes the file atomically, making its folder when needed. A folder that cannot be
// written keeps nothing: a line on standard error, never a message box. True when kept.
bool SaveWindowSettings(const std::filesystem::path& path, const WindowSettings& settings);

}  // namespace b3
