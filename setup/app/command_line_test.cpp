#include "setup/app/command_line.h"

#include <gtest/gtest.h>

#include "setup/base/errors.h"

namespace setup {
namespace {

using Params = std::vector<std::string>;

TEST(TokenizeCommandLine, SeparatorsQuotesAndTheProgramName) {
  struct Case {
    const char* line;
    Params params;
  } cases[] = {
      {"setup.exe", {}},
      {"\"C:\\My Setup\\setup.exe\" /DIR=C:\\X", {"/DIR=C:\\X"}},
      {"setup \t /a\x01/b  c", {"/a", "/b", "c"}},  // characters 1..32 separate
      {"setup \"/DIR=C:\\Program Files\\X\"", {"/DIR=C:\\Program Files\\X"}},
      {"setup /DIR=\"C:\\Program Files\"\\X tail", {"/DIR=C:\\Program Files\\X", "tail"}},
      {"setup \"\" /a", {"/a"}},      // a pair of quotes where a parameter begins
      {"setup \"\"\"\" /a", {"/a"}},  // two pairs
      {"setup a\"\"b", {"ab"}},       // inside a parameter they are an empty quoted run
      {"setup \"open to the end", {"open to the end"}},
      {"setup /a \"\"", {"/a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TokenizeCommandLine(c.line), c.params) << c.line;
}

TEST(TokenizeCommandLine, LongParametersAreCut) {
  const std::string longParam(5000, 'x');
  const auto params = TokenizeCommandLine("setup " + longParam + " next");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].size(), kMaxParamLength);
  EXPECT_EQ(params[1], "next");
}

TEST(JoinCommandLine, HostArgumentsComeBackUnchanged) {
  const Params args = {"/DIR=C:\\Program Files\\Game", "/GROUP=Games", "\"/DIR=C:\\A B\""};
  const Params back = TokenizeCommandLine(JoinCommandLine("setup", args));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], "/DIR=C:\\Program Files\\Game");
  EXPECT_EQ(back[1], "/GROUP=Games");
  EXPECT_EQ(back[2], "/DIR=C:\\A B");  // quotes of the user's own are removed
}

TEST(ParseSwitches, LoaderModeOnlyWithFourParametersAndExactCase) {
  const auto loader = ParseSwitches({"/SL", "D:\\SETUP.EXE", "1024", "$2000", "/dir=E:\\Apps"});
  EXPECT_TRUE(loader.LoaderMode);
  EXPECT_EQ(loader.LoaderFile, "D:\\SETUP.EXE");
  EXPECT_EQ(loader.HeaderOffset, 1024);
  EXPECT_EQ(loader.DataOffset, 0x2000);
  EXPECT_EQ(loader.CmdDir, "E:\\Apps");

  // Fewer than 4 parameters: "/SL" is an ignored parameter.
  const auto tooFew = ParseSwitches({"/SL", "D:\\SETUP.EXE", "1024"});
  EXPECT_FALSE(tooFew.LoaderMode);
  // Lower case is not the switch; the scan then starts at the first parameter.
  const auto lower = ParseSwitches({"/sl", "x", "1", "2", "/GROUP=Games"});
  EXPECT_FALSE(lower.LoaderMode);
  EXPECT_EQ(lower.CmdGroup, "Games");
  // "/SL" later than first is nothing either.
  EXPECT_FALSE(ParseSwitches({"/DIR=C:\\A", "/SL", "x", "1", "2"}).LoaderMode);
}

TEST(ParseSwitches, DirAndGroupInAnyCaseTheLastOneCounts) {
  const auto s =
      ParseSwitches({"/dir=D:\\Apps", "/Group=Old", "/DIR=C:\\Program Files\\X", "/GROUP=New", "/other"});
  EXPECT_EQ(s.CmdDir, "C:\\Program Files\\X");
  EXPECT_EQ(s.CmdGroup, "New");
  EXPECT_EQ(ParseSwitches({"/DIR="}).CmdDir, "");
  // The switches that follow the loader's values are read from the fifth parameter on.
  EXPECT_EQ(ParseSwitches({"/SL", "/DIR=C:\\NotThis", "0", "0", "/DIR=C:\\This"}).CmdDir, "C:\\This");
}

TEST(ParseSwitches, ABadLoaderNumberIsTheRuntimesConversionError) {
  try {
    ParseSwitches({"/SL", "D:\\SETUP.EXE", "12ab", "0"});
    FAIL() << "no error";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "'12ab' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt(""), SetupError);
  EXPECT_THROW(StrToInt("99999999999"), SetupError);
  EXPECT_EQ(StrToInt("-17"), -17);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
}

}  // namespace
}  // namespace setup
