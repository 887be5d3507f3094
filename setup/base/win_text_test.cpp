/*
 * Checks the Windows-1252 conversions, case folding, trimming, line splitting and path splitting
 * against fixed inputs and their expected outputs.
 */
#include <gtest/gtest.h>

#include "setup/base/ansi_text.h"
#include "setup/base/win_path.h"

namespace setup {
namespace {

TEST(AnsiText, ConvertsWindows1252BothWays) {
  const std::string ansi = "Caf\xE9 \x80 \x93quoted\x94 \x8A\x9F \x81";
  const std::string utf8 = AnsiToUtf8(ansi);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D \xC5\xA0\xC5\xB8 \xC2\x81");
  bool lossless = false;
  // The ANSI input mixes ASCII, a Latin-1 byte, table bytes and an unassigned byte. Converting
  // there and back must give the same bytes and report the round trip as lossless.
  EXPECT_EQ(Utf8ToAnsi(utf8, '?', &lossless), ansi);
  EXPECT_TRUE(lossless);
  // What Windows-1252 cannot hold, and broken UTF-8, become the replacement.
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD x \xC3", '?', &lossless), "? x ?");
  EXPECT_FALSE(lossless);
  EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??");  // an overlong form
}

TEST(AnsiText, SplitsLinesAtLineFeeds) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (Lines{"a", "b", "", "c"}));
  // A last line feed ends the last line; only one carriage return goes with a line feed.
  EXPECT_EQ(SplitLines("a\r\r\n"), (Lines{"a\r"}));
  // A lone line feed makes one empty line, while an empty text makes none.
  EXPECT_EQ(SplitLines("\n"), (Lines{""}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(AnsiText, ComparesWithoutRegardToCase) {
  EXPECT_TRUE(SameText("Program Files", "PROGRAM FILES"));
  // Folding covers the Latin-1 letters and the table letters, not only ASCII.
  EXPECT_TRUE(SameText("\xE9t\xE9", "\xC9T\xC9"));
  EXPECT_TRUE(SameText("\x9A\xFF", "\x8A\x9F"));
  EXPECT_FALSE(SameText("a", "ab"));
  // After folding, the texts differ only in their last letter, and C sorts before D.
  EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
  EXPECT_EQ(AnsiUpperCase("\xF7x"), "\xF7X");  // the division sign has no capital
  EXPECT_TRUE(StartsWithText("/DIR=C:\\x", "/dir="));
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
}

TEST(WinPath, SplitsPaths) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"C:\\Program Files\\Game\\b3.exe", "C:", "C:\\Program Files\\Game", "b3.exe", ".exe"},
      {"C:\\x", "C:", "C:\\", "x", ""},
      {"C:x.txt", "C:", "C:", "x.txt", ".txt"},
      {"\\\\server\\share\\dir\\f.a.b", "\\\\server\\share", "\\\\server\\share\\dir", "f.a.b", ".b"},
      {"dir.d\\file", "", "dir.d", "file", ""},
      {"\\x", "", "\\", "x", ""},
  };
  // Each path goes through all four splitters. The UNC case shows that only the last dot counts
  // and that the share name stays part of the drive.
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFileDrive(c.path), c.drive) << c.path;
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
  EXPECT_EQ(ExtractFilePath("C:\\a\\b"), "C:\\a\\");
  EXPECT_EQ(ChangeFileExt("C:\\a\\unins000.exe", ".dat"), "C:\\a\\unins000.dat");
  // A bare drive gets no backslash, unlike a directory.
  EXPECT_EQ(AddBackslash("C:"), "C:");
  EXPECT_EQ(AddBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(RemoveBackslash("C:\\a\\\\"), "C:\\a");
  EXPECT_EQ(RemoveBackslashUnlessRoot("C:\\"), "C:\\");
  EXPECT_EQ(RemoveBackslashUnlessRoot("C:\\a\\"), "C:\\a");
  EXPECT_TRUE(IsAbsoluteWindowsPath("c:/x"));
  EXPECT_FALSE(IsAbsoluteWindowsPath("C:x"));
  EXPECT_EQ(SplitPathComponents("C:\\a\\\\b\\"), (std::vector<std::string>{"C:", "a", "b"}));
}

}  // namespace
}  // namespace setup
