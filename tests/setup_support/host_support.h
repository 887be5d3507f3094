#pragma once

// What the end-to-end tests of the setup programs share on the host side: a temporary
// folder per test, whole files, the programs of the build and runs of them in script mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace setup::testing {

// The host path of a file the build made ("bin/setupc").
std::string BuiltFile(const std::string& relative);

// Makes a new folder <temp>/<prefix>-XXXXXX; throws when it cannot.
std::filesystem::path MakeTempFolder(const std::string& prefix);
// Removes a folder with everything in it; what cannot go is left.
void RemoveFolder(const std::filesystem::path& folder);

// A test with a temporary folder of its own, `dir_`, made before and removed after it.
class TempFolderTest : public ::testing::Test {
 protected:
  explicit TempFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override { dir_ = MakeTempFolder(prefix_); }
  void TearDown() override { RemoveFolder(dir_); }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

std::string ReadHostFile(const std::filesystem::path& path);
// Writes a whole file, making the folders above it.
void WriteHostFile(const std::filesystem::path& path, const std::string& bytes);

// The lines of `text` that start with `prefix`, in order.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix);

// Runs a program without a shell; its exit code (or 128 + signal, or -1 when it could not
// start). `env` entries ("NAME=VALUE") are added to the environment.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// Runs a program of the setup family (setup, unins) in script mode against a system root:
// writes `script` into `scriptFile`, then runs
//   program ARGS... --root ROOT --script SCRIPTFILE --transcript TRANSCRIPTFILE
// and returns its exit code.
int RunScripted(const std::string& program, const std::filesystem::path& root, const std::string& script,
                const std::filesystem::path& scriptFile, const std::filesystem::path& transcriptFile,
                const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {});

// Writes a setup script into `scriptFile` and compiles it with the build's setupc into
// `outputDir` (SETUP.0 and its disks).
void CompileSetup(const std::string& script, const std::filesystem::path& scriptFile,
                  const std::filesystem::path& outputDir);

// Puts a link to the build's `setup` program into `folder`, as if it lay beside its data.
void LinkSetupProgram(const std::filesystem::path& folder);

}  // namespace setup::testing
