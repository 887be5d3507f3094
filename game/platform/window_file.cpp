/*
 * Locates, reads and writes the file that keeps the game window's zoom, full-screen state and
 * place between runs. ParseWindowSettings turns TOML text into WindowSettings, checking each known
 * key's type and range. WindowSettingsText writes the same keys back, so text written by one reads
 * back equal through the other. LoadWindowSettings and SaveWindowSettings wrap both with disk
 * access and report problems on standard error instead of failing.
 */
#include "game/platform/window_file.h"

#include <cstdio>
#include <cstdlib>

#include "game/base/files.h"
#include "game/base/format.h"
#include "game/platform/settings_toml.h"

namespace b3 {

namespace {

// Far outside any desktop: a place beyond it is a damaged file, not a big screen.
constexpr int64_t kFarAway = 100000;

}  // namespace

std::optional<std::filesystem::path> SettingsFilePath(const char* name) {
  const auto folder = UserFolder("XDG_CONFIG_HOME", ".config");
  // With no configuration folder known, there is nowhere to keep settings, so the caller gets
  // nothing.
  if (!folder) return std::nullopt;
  return *folder / name;
}

std::optional<std::filesystem::path> WindowFilePath() { return SettingsFilePath("window.toml"); }

std::optional<WindowSettings> ParseWindowSettings(std::string_view text, std::string* error) {
  auto parsed = ParseSettingsToml(text, error);
  if (!parsed) return std::nullopt;
  const toml::table& table = *parsed;
  WindowSettings settings;
  for (const auto& [key, node] : table) {
    const std::string_view name = key.str();
    if (name == "fullscreen") {
      const auto value = node.value<bool>();
      // Both checks together take only a TOML boolean, so "fullscreen = 1" is refused.
      if (!value || !node.is_boolean()) {
        *error = "fullscreen must be true or false";
        return std::nullopt;
      }
      settings.fullscreen = *value;
      continue;
    }
    const auto* integer = node.as_integer();
    // A float such as 2.0 or a string such as "2" leaves integer null, and the key checks below
    // refuse it.
    const int64_t number = integer ? integer->get() : 0;
    if (name == "zoom") {
      if (!integer || number < 1 || number > kMaxZoom) {
        *error = Format("zoom must be a whole number 1-%d", kMaxZoom);
        return std::nullopt;
      }
      settings.zoom = static_cast<int>(number);
    } else if (name == "x" || name == "y") {
      // ±100000 bounds the place: y = 99999999, for example, is refused.
      if (!integer || number < -kFarAway || number > kFarAway) {
        *error = std::string(name) + " must be a whole number of pixels on the desktop";
        return std::nullopt;
      }
      // The place is created by whichever of x or y comes first; the other coordinate stays 0
      // until its own key is read.
      if (!settings.place) settings.place = Point{};
      (name == "x" ? settings.place->x : settings.place->y) = static_cast<int>(number);
    }
    // Other keys belong to a later version of the game: kept out of the way, not an error.
  }
  // A file with only x or only y would leave the other coordinate at 0, so once either key appears
  // both are required.
  if (settings.place && (!table.contains("x") || !table.contains("y"))) {
    *error = "the place needs both x and y";
    return std::nullopt;
  }
  return settings;
}

std::string WindowSettingsText(const WindowSettings& settings) {
  std::string text = "# Bogwaddle III: the game window as it was last left\n";
  text += Format("zoom = %d\nfullscreen = %s\n", settings.zoom, settings.fullscreen ? "true" : "false");
  if (settings.place) text += Format("x = %d\ny = %d\n", settings.place->x, settings.place->y);
  return text;
}

std::optional<WindowSettings> LoadWindowSettings(const std::filesystem::path& path) {
  const auto bytes = ReadWholeFile(path);
  // A missing or unreadable file gives nothing without any warning.
  if (!bytes) return std::nullopt;
  std::string error;
  auto settings = ParseWindowSettings(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  if (!settings)
    std::fprintf(stderr, "bogwaddle3: warning: %s is damaged (%s); the window starts as new\n", path.c_str(),
                 error.c_str());
  return settings;
}

bool SaveWindowSettings(const std::filesystem::path& path, const WindowSettings& settings) {
  std::error_code ec;
  // Errors go to ec instead of throwing, and an existing folder is not an error.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  if (!ec && WriteFileAtomically(path, WindowSettingsText(settings), &error)) return true;
  // When the folder could not be made, the write was never tried, so the folder's error is the one
  // reported.
  if (ec) error = ec.message();
  std::fprintf(stderr, "bogwaddle3: the window's size and place are not kept: %s: %s\n", path.c_str(),
               error.c_str());
  return false;
}

}  // namespace b3
