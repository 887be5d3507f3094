/*
 * Fixture steps: SetUp writes the two source files, and Compile rebuilds data/. RunDataSetup runs
 * data/setup against root/ and reuses transcript.txt, so Transcript() shows only the latest run.
 */
#include "tests/setup_support/setup_run_fixture.h"

namespace setup::testing {

namespace fs = std::filesystem;

void SetupRunTest::SetUp() {
  TempFolderTest::SetUp();
  WriteHostFile(dir_ / "src" / "GAME.EXE", "#!/bin/sh\necho game\n");
  WriteHostFile(dir_ / "src" / "README.TXT", "Read me.\r\n");
}

void SetupRunTest::Compile(const std::string& script) {
  // Clearing data/ first drops the old disks and the old link, whose presence would make
  // LinkSetupProgram throw.
  fs::remove_all(dir_ / "data");
  ASSERT_NO_FATAL_FAILURE(CompileSetup(script, dir_ / "setup.toml", dir_ / "data"));
  LinkSetupProgram(dir_ / "data");
}

int SetupRunTest::RunDataSetup(const std::string& script, const std::vector<std::string>& args) {
  return RunScripted((dir_ / "data" / "setup").string(), dir_ / "root", script, dir_ / "script.txt",
                     dir_ / "transcript.txt", args);
}

}  // namespace setup::testing
