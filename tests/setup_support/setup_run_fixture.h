#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/setup_support/host_support.h"

namespace setup::testing {

// Runs of the built `setup` on a small program: src/GAME.EXE and src/README.TXT, setups
// compiled into data/ with `setup` beside them, run in script mode against root/ with
// the transcript in transcript.txt.
class SetupRunTest : public TempFolderTest {
 protected:
  using TempFolderTest::TempFolderTest;
  void SetUp() override;

  // Compiles a setup script into a fresh data/ and puts `setup` beside it.
  void Compile(const std::string& script);
  // Runs the setup in data/ with a script and `args` (options, Windows arguments) against
  // root/; returns the exit code.
  int RunDataSetup(const std::string& script, const std::vector<std::string>& args);
  std::string Transcript() const { return ReadHostFile(dir_ / "transcript.txt"); }
};

}  // namespace setup::testing
