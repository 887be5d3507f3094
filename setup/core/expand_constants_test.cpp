/*
 * Tests ExpandConstants against a context with every folder set and two environment variables. The
 * cases cover each constant, the brace rules, backslash folding and the C100 errors. The same
 * context with its shell folders emptied stands for a system without them. The UniqueName tests
 * check the base-32 counter names, wrap-around, and the error when every name is taken.
 */
#include "setup/core/expand_constants.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "setup/base/errors.h"
#include "setup/core/unique_name.h"

namespace setup {
namespace {

SetupContext NewShellContext() {
  SetupContext c;
  c.SourceDir = "D:\\";
  c.TempDir = "C:\\WINDOWS\\TEMP\\qs-00001.tmp";
  c.AppDir = "C:\\Program Files\\Game";
  c.WinDir = "C:\\WINDOWS";
  c.SysDir = "C:\\WINDOWS\\SYSTEM";
  c.SystemDrive = "C:";
  c.ProgramFilesDir = "C:\\Program Files";
  c.CommonFilesDir = "C:\\Program Files\\Common Files";
  c.UserFolders = {"C:\\WINDOWS\\Desktop",
                   "C:\\WINDOWS\\Start Menu",
                   "C:\\WINDOWS\\Start Menu\\Programs",
                   "C:\\WINDOWS\\Start Menu\\Programs\\StartUp",
                   "C:\\WINDOWS\\SendTo",
                   "C:\\WINDOWS\\Fonts"};
  c.CommonFolders = {"C:\\WINNT\\Profiles\\All Users\\Desktop",
                     "C:\\All\\Start Menu",
                     "C:\\All\\Programs",
                     "C:\\All\\StartUp",
                     "C:\\WINDOWS\\SendTo",
                     "C:\\WINDOWS\\Fonts"};
  c.FontsDir = "C:\\WINDOWS\\Fonts";
  c.GroupName = "Bogwaddle III";
  // The map is static so that the capture-free lambda below can refer to it and outlive this
  // function.
  static const std::map<std::string, std::string> env = {{"WINDIR", "C:\\WINDOWS"}, {"HOME", "C:\\"}};
  c.GetEnv = [](const std::string& name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  return c;
}

TEST(ExpandConstants, EveryConstantAndTheScanningRules) {
  SetupContext c = NewShellContext();
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"{app}\\bogwad3.exe", "C:\\Program Files\\Game\\bogwad3.exe"},
      {"{{app}", "{app}"},
      {"{{", "{"},
      {"a{{b}c", "a{b}c"},
      {"{}", "{}"},
      {"x{app", "x{app"},                 // unclosed: the rest stays
      {"{src}\\SETUP.1", "D:\\SETUP.1"},  // the root's backslash swallows the next one
      {"{src}\\\\x", "D:\\\\x"},          // only one is folded
      {"{\\}\\x", "\\\\x"},               // {\} does not fold
      {"{%WINDIR}\\SYSTEM", "C:\\WINDOWS\\SYSTEM"},
      {"{%HOME}\\x", "C:\\x"},  // environment values fold too
      {"[{%NOT_SET}]", "[]"},
      {"{win}|{sys}|{sd}|{pf}|{cf}",
       "C:\\WINDOWS|C:\\WINDOWS\\SYSTEM|C:|C:\\Program Files|C:\\Program Files\\Common Files"},
      {"{tmp}", "C:\\WINDOWS\\TEMP\\qs-00001.tmp"},
      {"{group}\\Play.lnk", "C:\\All\\Programs\\Bogwaddle III\\Play.lnk"},
      {"{groupname}", "Bogwaddle III"},
      {"{userdesktop}|{userstartmenu}|{userprograms}|{userstartup}",
       "C:\\WINDOWS\\Desktop|C:\\WINDOWS\\Start Menu|C:\\WINDOWS\\Start Menu\\Programs|C:\\WINDOWS\\Start "
       "Menu\\Programs\\StartUp"},
      {"{commondesktop}|{commonstartmenu}|{commonprograms}|{commonstartup}",
       "C:\\WINNT\\Profiles\\All Users\\Desktop|C:\\All\\Start Menu|C:\\All\\Programs|C:\\All\\StartUp"},
      {"{sendto}|{fonts}", "C:\\WINDOWS\\SendTo|C:\\WINDOWS\\Fonts"},
      {"{app}{app}", "C:\\Program Files\\GameC:\\Program Files\\Game"},
  };
  // Each case is expanded on its own; the input is printed on failure to identify it.
  for (const auto& k : cases) EXPECT_EQ(ExpandConstants(c, k.in), k.out) << k.in;

  // A value is not expanded again.
  c.AppDir = "C:\\{win}";
  // "{win}" inside the inserted value stays literal, because inserted text is not scanned again.
  EXPECT_EQ(ExpandConstants(c, "{app}"), "C:\\{win}");
  c.AppDir = "C:\\";
  // "C:\" followed by "\file" folds to a single backslash.
  EXPECT_EQ(ExpandConstants(c, "{app}\\file"), "C:\\file");
  // {groupname} does not fold.
  c.GroupName = "G\\";
  EXPECT_EQ(ExpandConstants(c, "{groupname}\\x"), "G\\\\x");
}

TEST(ExpandConstants, InternalErrorC100) {
  SetupContext c = NewShellContext();
  // "{App}" fails because names are case-sensitive. In "{%}x{nothing}", the empty variable expands
  // first, then "{nothing}" throws, so the whole call throws.
  for (const char* bad : {"{App}", "{unknown}", "{%}x{nothing}"}) {
    try {
      ExpandConstants(c, bad);
      FAIL() << bad;
    } catch (const SetupError& e) {
      EXPECT_STREQ(e.what(), "Internal error C100");
    }
  }
  EXPECT_EQ(ExpandConstants(c, "{%}"), "");  // an empty variable name is a variable

  // Without the new shell the shell folders are empty.
  SetupContext old = NewShellContext();
  old.UserFolders = {};
  old.CommonFolders = {};
  // With FontsDir set to the system directory, {fonts} falls back there when its shell folder is
  // empty.
  old.FontsDir = old.SysDir;
  EXPECT_THROW(ExpandConstants(old, "{userdesktop}"), SetupError);
  EXPECT_THROW(ExpandConstants(old, "{group}"), SetupError);
  EXPECT_THROW(ExpandConstants(old, "{sendto}"), SetupError);
  EXPECT_EQ(ExpandConstants(old, "{fonts}\\arial.ttf"), "C:\\WINDOWS\\SYSTEM\\arial.ttf");
  // {groupname} does not depend on any shell folder, so it still expands.
  EXPECT_EQ(ExpandConstants(old, "{groupname}"), "Bogwaddle III");
}

TEST(UniqueName, Base32NamesCountUpAndWrapAround) {
  // A stem is "qs-" followed by five base-32 digits, 0-9 then A-V.
  EXPECT_EQ(UniqueNameStem(0), "qs-00000");
  EXPECT_EQ(UniqueNameStem(kUniqueNameRange - 1), "qs-VVVVV");
  // 32*32 + 10 = 1034, which gives the digits 0,0,1,0,A.
  EXPECT_EQ(UniqueNameStem(32 * 32 + 10), "qs-0010A");

  std::set<std::string> taken = {"C:\\T\\qs-VVVVV.tmp", "C:\\T\\qs-VVVVU.tmp"};
  auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
  // Starting at range - 2 tries qs-VVVVU and qs-VVVVV, both taken, then wraps to qs-00000.
  EXPECT_EQ(UniqueName("C:\\T", ".tmp", exists, kUniqueNameRange - 2), "C:\\T\\qs-00000.tmp");
  // A directory that already ends in a backslash gets no second one; starting at 5 gives qs-00005.
  EXPECT_EQ(UniqueName("C:\\", "", exists, 5), "C:\\qs-00005");
}

TEST(UniqueName, EveryNameTakenIsAnError) {
  uint64_t asked = 0;
  // Every name reports as existing, and each check is counted.
  auto everything = [&](const std::string&) {
    ++asked;
    return true;
  };
  try {
    UniqueName("C:\\Full", ".tmp", everything, 12345);
    FAIL();
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(),
                 "Unable to create a file in the destination directory because it contains too many files");
  }
  // The search gives up after trying each counter value exactly once.
  EXPECT_EQ(asked, kUniqueNameRange);  // every counter once
}

}  // namespace
}  // namespace setup
