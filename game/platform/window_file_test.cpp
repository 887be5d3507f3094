/*
 * Tests the window file. They check that written settings read back equal, that damaged or
 * out-of-range texts are refused with an error naming the problem, and that unknown keys are
 * skipped. They also check where the file lives under XDG_CONFIG_HOME or HOME, and how loading and
 * saving behave on disk. The on-disk tests use a temporary folder for each process, which TearDown
 * unlocks and removes.
 */
#include "game/platform/window_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "game/base/files.h"

namespace b3 {
namespace {

TEST(WindowFile, ReadsWhatItWrites) {
  // The second case gives every field a value other than its default, including a negative x.
  for (const WindowSettings& s : {WindowSettings{}, WindowSettings{3, true, Point{-20, 640}}}) {
    std::string error;
    EXPECT_EQ(ParseWindowSettings(WindowSettingsText(s), &error), s) << error;
  }
}

TEST(WindowFile, DamagedTextsAreRefusedWithTheirReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"zoom = 2\nfullscreen = tru", "line 2"},
      {"zoom = 0", "zoom must be"},
      {"zoom = 5", "zoom must be"},
      {"zoom = 2.0", "zoom must be"},
      {"zoom = \"2\"", "zoom must be"},
      {"fullscreen = 1", "fullscreen must be"},
      {"x = 10", "both x and y"},
      {"x = 10\ny = 99999999", "y must be"},
      {"\x01\xff\xfe", "line 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseWindowSettings(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
  std::string error;
  // An unknown key such as theme is skipped rather than refused, and the known zoom still applies.
  const auto later = ParseWindowSettings("zoom = 4\ntheme = \"night\"\n", &error);
  ASSERT_TRUE(later) << error;
  EXPECT_EQ(later->zoom, 4);
}

TEST(WindowFile, LivesInTheConfigFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string old = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(WindowFilePath(), std::filesystem::path("/somewhere/config/bogwaddle3/window.toml"));
  ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  if (std::getenv("HOME")) {
    EXPECT_EQ(WindowFilePath(),
              std::filesystem::path(std::getenv("HOME")) / ".config/bogwaddle3/window.toml");
  }
  if (saved) {
    ::setenv("XDG_CONFIG_HOME", old.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

class WindowFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the folders of concurrent test runs apart.
    dir_ = std::filesystem::temp_directory_path() / ("b3_window_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The immutable flag is cleared first, so the mode can be reset and the folder removed.
    if (locked_) std::system(("chattr -i '" + dir_.string() + "' 2>/dev/null").c_str());
    ::chmod(dir_.c_str(), 0755);
    std::filesystem::remove_all(dir_);
  }
  // Makes the folder read-only, also for root (who ignores the mode bits); false when the
  // file system cannot.
  bool LockFolder() {
    ::chmod(dir_.c_str(), 0555);
    // When the mode bits alone already stop writing, as they do for an ordinary user, chattr is
    // not needed.
    if (::access(dir_.c_str(), W_OK) != 0) return true;
    // For root, chattr +i makes the folder immutable; locked_ records this so TearDown can undo
    // it.
    locked_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
    return locked_;
  }
  std::filesystem::path dir_;
  bool locked_ = false;
};

TEST_F(WindowFileOnDisk, ADamagedFileIsIgnoredAndReplacedByTheNextSave) {
  const auto path = dir_ / "bogwaddle3" / "window.toml";
  EXPECT_FALSE(LoadWindowSettings(path));  // missing: nothing, silently
  std::filesystem::create_directories(path.parent_path());
  // The text stops after "fullscreen =", which is a TOML error, so loading warns and gives
  // nothing.
  ASSERT_TRUE(WriteFileAtomically(path, std::string("zoom = 3\nfullscreen = ")));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadWindowSettings(path));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("window.toml is damaged"), std::string::npos);
  const WindowSettings s{2, false, Point{5, 6}};
  // The save replaces the damaged file, and the new contents load back equal.
  EXPECT_TRUE(SaveWindowSettings(path, s));
  EXPECT_EQ(LoadWindowSettings(path), s);
}

TEST_F(WindowFileOnDisk, AReadOnlyFolderKeepsNothing) {
  if (!LockFolder()) GTEST_SKIP() << "this file system cannot make a folder read-only for root";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveWindowSettings(dir_ / "bogwaddle3" / "window.toml", WindowSettings{}));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not kept"), std::string::npos);
  // The failed save leaves nothing behind in the locked folder: neither a bogwaddle3 folder nor
  // any other file.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
}  // namespace b3
