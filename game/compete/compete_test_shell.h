#pragma once

// A game window for the competition tests: the graphics tests' window, whose host is a
// headless script window that answers the modal windows from the given script.

#include <filesystem>
#include <string>

#include "game/graphics/test_shell.h"
#include "game/platform/script/script_host.h"

namespace b3::testing {

class AnsweringShell : public TestShell {
 public:
  AnsweringShell(const std::filesystem::path& dir, const std::string& answers)
      : TestShell(dir),
        answers_(ParseScript(answers), ScriptHostOptions{dir, (dir / "transcript").string(), 640, 480}) {}

  Host& host() override { return answers_; }
  ScriptHost& script() { return answers_; }

 private:
  ScriptHost answers_;
};

}  // namespace b3::testing
