#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "setup/system/system.h"

namespace setup {

// A fresh system root in a temporary folder, removed after the test.
class TestRoot {
 public:
  explicit TestRoot(const std::string& profileName = "win95") {
    char pattern[] = "/tmp/qsetup-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    PlatformProfile profile;
    NamedProfile(profileName, &profile);
    std::string error;
    system_ = System::Create(dir_ / "root", profile, &error);
    EXPECT_TRUE(system_) << error;
  }
  explicit TestRoot(const PlatformProfile& profile) {
    char pattern[] = "/tmp/qsetup-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    std::string error;
    system_ = System::Create(dir_ / "root", profile, &error);
    EXPECT_TRUE(system_) << error;
  }
  ~TestRoot() {
    system_.reset();
    std::error_code ec;
    // Read-only files and folders must not stop the clean-up.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  System& sys() { return *system_; }
  // Reopens the root (as another run of a program would).
  void Reopen() {
    system_.reset();
    std::string error;
    system_ = System::Open(dir_ / "root", &error);
    ASSERT_TRUE(system_) << error;
  }
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path Root() const { return dir_ / "root"; }
  std::filesystem::path DriveC() const { return dir_ / "root" / "drive_c"; }

  // Writes a host file below drive C: (a path with '/').
  void PutFile(const std::string& relative, const std::string& contents) {
    const auto path = DriveC() / relative;
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(contents.data(), 1, contents.size(), f);
    std::fclose(f);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<System> system_;
};

}  // namespace setup
