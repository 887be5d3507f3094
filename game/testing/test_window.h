#pragma once

// The game window on the headless host, played by a script: for tests of the shell and of
// whole screens. Every test gets a window of its own, with its own catalogue, state of play
// and settings, so no test has anything to put back.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/script/script_host.h"
#include "game/shell/game_window.h"

namespace b3::testing {

// The data folder the build makes (bin/data); the tests that need it skip when it is missing.
inline std::filesystem::path BuiltDataFolder() {
  return std::filesystem::path(B3_BINARY_DIR) / "bin" / "data";
}

// True when some line of the host's transcript contains `text`.
inline bool TranscriptShows(const ScriptHost& host, const std::string& text) {
  for (const auto& line : host.Transcript())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

struct TestWindow {
  explicit TestWindow(const std::string& script, const std::filesystem::path& data = {}, int width = 640,
                      int height = 480)
      : host(ParseScript(script), Options(data, width, height)), window(host) {
    host.Attach(window);
  }
  static ScriptHostOptions Options(const std::filesystem::path& data, int width, int height) {
    ScriptHostOptions o;
    o.dataDir = data;
    o.transcript = "/dev/null";
    o.width = width;
    o.height = height;
    return o;
  }

  // Starts the game with seed 1; `atMenu` runs once the main menu is up (to put the window
  // in a mode), then the script plays. Returns the exit status.
  int Play(const std::function<void()>& atMenu = {}) {
    return host.RunProgram([&] {
      window.Start(1);
      if (atMenu && !host.QuitRequested()) atMenu();
    });
  }
  // The transcript without the scroll-bar lines.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& line : host.Transcript())
      if (line.rfind("scroll", 0) != 0) out.push_back(line);
    return out;
  }
  // True when some transcript line contains `text`.
  bool Shown(const std::string& text) const { return TranscriptShows(host, text); }

  ScriptHost host;
  GameWindow window;
};

}  // namespace b3::testing
