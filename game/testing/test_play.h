#pragma once

// What a screen works with, for tests of single screens and their rules without the game
// window: a test shell, a catalogue the test fills in, the state of play, the settings, a
// random sequence seeded with 1 and the speaker, bound into one ScreenContext.

#include <filesystem>
#include <string>

#include "game/core/screen_handler.h"
#include "game/graphics/artwork.h"
#include "game/testing/test_shell.h"

namespace b3::testing {

struct TestPlay {
  explicit TestPlay(std::filesystem::path dataDir = {}, const std::string& script = "")
      : shell(std::move(dataDir), script) {}
  TestPlay(const TestPlay&) = delete;
  TestPlay& operator=(const TestPlay&) = delete;

  TestShell shell;
  Catalogue catalogue;
  Artwork artwork;
  PlayState play;
  Preferences preferences;
  Random random;
  Speaker speaker{shell.host(), preferences, random};
  ScreenContext context{shell, catalogue, artwork, play, preferences, random, speaker};
};

}  // namespace b3::testing
