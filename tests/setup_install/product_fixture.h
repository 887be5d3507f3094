#pragma once

// A small product for the install tests: its files, its setup script (directories, files
// on two disks, shared files, a font, icons, INI and registry entries, uninstall-delete
// and run entries, the uninstall program) compiled with setupc, and system roots to
// install it into.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/setup_support/host_support.h"

namespace setup::testing {

class ProductTest : public TempFolderTest {
 protected:
  ProductTest() : TempFolderTest("setup-install") {}
  void SetUp() override;

  // The product's setup script; `more` is appended (further entries).
  std::string Script(const std::string& setupKeys = "", const std::string& more = "") const;
  // Compiles a script into setup/ (SETUP.0, SETUP.1, SETUP.2).
  void Compile(const std::string& script);
  // A new system root of a profile ("win95", "win98", "nt351", "nt40") in which another
  // product already counts the shared file QCOMMON.DLL once.
  std::filesystem::path MakeRoot(const std::string& profile, const std::string& name = "root");
  // A copy of a root (with the extended attributes that hold Windows attributes).
  std::filesystem::path CopyRoot(const std::filesystem::path& root, const std::string& name);

  // The host folder of a Windows path of a root (C: only).
  static std::filesystem::path HostPath(const std::filesystem::path& root, const std::string& windowsPath);

  std::filesystem::path setupDir_;  // where SETUP.0 lies
};

// Host paths of the product's files in a root where it was installed under the default
// directory, and the expected contents of its sources.
inline constexpr const char* kAppDir = "C:\\Program Files\\Quiet Test";
inline constexpr const char* kGameScript = "#!/bin/sh\necho \"$@\" > run.log\n";
inline constexpr const char* kCommonDllBefore = "common library, release 1\n";
inline constexpr const char* kCommonDllNew = "common library, release 2\n";

}  // namespace setup::testing
