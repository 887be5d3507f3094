/*
 * Tests ValidateDirectory and ValidateGroup by running each against a ScriptedApp whose script
 * answers the message boxes. Each test compares the result, the text written back and the
 * transcript. The transcript strings hold text in escaped form, so a backslash appears doubled and
 * CR LF as \r\n. The directory tests share a win95 root with an extra drive D holding a Games
 * folder, 3 MB to install and 500 MB free on C.
 */
#include "setup/wizard/validation.h"

#include <gtest/gtest.h>

#include "setup/controls/test_scripted_app.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

// How a warning of the directory and group checks reads in the transcript.
std::string Warning(const std::string& escapedText) {
  // Every warning in these checks is answered with OK.
  return "msgbox \"" + escapedText + "\" caption=\"Error\" kind=warning buttons=ok -> ok\n";
}

const std::string kUnc =
    "Setup cannot install to a UNC pathname. If you are trying to install to a network, you will need to map "
    "a "
    "network drive.";
const std::string kFullPath = "You must enter a full path with drive letter; for example:\\r\\nC:\\\\APP";
const std::string kBadDrive = "The drive you selected does not exist. Please select another.";
const std::string kBadCharsNew =
    "The directory name cannot include any of the following characters after the colon:\\r\\n\\r\\n/ : * ? "
    "\\\" < "
    "> |";
// The old-shell set adds comma, parentheses and brackets to the new-shell set.
const std::string kBadCharsOld =
    "The directory name cannot include any of the following characters after the colon:\\r\\n\\r\\n/ : * ? "
    "\\\" < "
    "> | , ( ) [ ]";

class DirectoryCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.NewShell = true;
    // The 3 MB to install is what SetFreeBytes is measured against in the space test.
    context_.TotalSize = 3 * 1024 * 1024;
    // A second hard disk for the product.
    DriveInfo d;
    d.letter = 'D';
    // Drive D is a host folder under the test root; its Games folder serves the directory-exists
    // test.
    d.hostPath = root_.Dir() / "drive_d";
    std::filesystem::create_directories(d.hostPath / "Games");
    ASSERT_TRUE(root_.sys().drives().MapDrive(d));
    // C gets far more than 3 MB, so C: paths pass the space check.
    SetFreeBytes('C', 500ull << 20);
  }
  void SetFreeBytes(char letter, uint64_t bytes) {
    // Free space is set by mapping the drive again with a changed free-byte count.
    DriveInfo d = *root_.sys().drives().Find(letter);
    d.freeBytes = bytes;
    ASSERT_TRUE(root_.sys().drives().MapDrive(d));
  }
  // Runs the check with a script of answers; returns the result, the text as written back
  // and the transcript.
  struct Outcome {
    bool valid;
    std::string dir;
    std::string transcript;
  };
  Outcome Check(const std::string& dir, const std::string& answers = "") {
    ScriptedApp app(answers);
    std::string text = dir;
    const bool valid = ValidateDirectory(context_, root_.sys(), text);
    // Every scripted answer must be consumed, so a message box that was expected but never shown
    // fails the check.
    EXPECT_TRUE(app.ScriptUsed()) << dir;
    return {valid, text, app.Transcript()};
  }

  TestRoot root_{"win95"};
  SetupContext context_;
};

TEST_F(DirectoryCheck, MalformedPathsGetTheirWarning) {
  // "1:\Games" passes the shape and character checks and fails only at the drive; "C:\Games:Bog"
  // fails on the colon after the root.
  struct Case {
    const char* dir;
    std::string message;
  } cases[] = {
      {"\\\\SERVER\\APPS\\Game", kUnc},
      {"C:\\Games\\\\Bog", kUnc},  // two backslashes anywhere
      {"C:\\", kFullPath},         // a root alone is not a full path
      {"C:", kFullPath},
      {"", kFullPath},
      {"Games\\Bog", kFullPath},
      {"C:Games", kFullPath},
      {"C:\\Games:Bog", kBadCharsNew},
      {"C:\\Bog<1>", kBadCharsNew},
      {"C:\\Bog|", kBadCharsNew},
      {"C:\\Bog/Game", kBadCharsNew},
      {"Q:\\Games", kBadDrive},  // no such drive
      {"1:\\Games", kBadDrive},  // not a letter
  };
  // Each case scripts one OK, and the transcript must hold exactly one warning, so each check
  // stops at its first problem.
  for (const auto& c : cases) {
    const Outcome o = Check(c.dir, "msgbox ok\n");
    EXPECT_FALSE(o.valid) << c.dir;
    EXPECT_EQ(o.transcript, Warning(c.message)) << c.dir;
  }
}

TEST_F(DirectoryCheck, GoodPathsAreTrimmedAndLoseATrailingBackslash) {
  struct Case {
    const char* dir;
    const char* written;
  } cases[] = {
      {"C:\\A", "C:\\A"},
      {"C:\\A\\", "C:\\A"},
      {"  c:\\Program Files\\Bog  ", "c:\\Program Files\\Bog"},
      {"\tD:\\New Game\r\n", "D:\\New Game"},
  };
  for (const auto& c : cases) {
    // No answers are scripted, so a good path must raise no box at all; none of these folders
    // exist and both drives have room.
    const Outcome o = Check(c.dir);
    EXPECT_TRUE(o.valid) << c.dir;
    EXPECT_EQ(o.dir, c.written);
    EXPECT_EQ(o.transcript, "");
  }
  // A text that fails later is still written back trimmed.
  const Outcome o = Check("  C:\\  ", "msgbox ok\n");
  EXPECT_FALSE(o.valid);
  EXPECT_EQ(o.dir, "C:\\");
}

TEST_F(DirectoryCheck, CommasAndBracketsOnlyWithoutTheNewShell) {
  // With the new shell, commas, parentheses and brackets are allowed in a directory.
  EXPECT_TRUE(Check("D:\\My,App").valid);
  EXPECT_TRUE(Check("D:\\Bog (1998) [full]").valid);
  context_.NewShell = false;
  for (const char* dir : {"D:\\My,App", "D:\\Bog (1998)", "D:\\Bog[1]"}) {
    const Outcome o = Check(dir, "msgbox ok\n");
    EXPECT_FALSE(o.valid) << dir;
    EXPECT_EQ(o.transcript, Warning(kBadCharsOld));
  }
}

TEST_F(DirectoryCheck, TooLittleFreeSpaceAsksWhetherToGoOn) {
  // 1 MB free against 3 MB needed; the question shows both sizes in KB, 3072 and 1024.
  SetFreeBytes('D', 1u << 20);  // 1 MB free, 3 MB needed
  const std::string question =
      "msgbox \"Setup requires at least 3072 KB of free space to install, but the selected drive only has "
      "1024 KB "
      "available.\\r\\n\\r\\nDo you want to continue anyway?\" caption=\"Not Enough Disk Space\" "
      "kind=confirmation buttons=yes,no default=no -> ";
  // No keeps the page; Yes accepts the path despite the shortage.
  Outcome o = Check("D:\\Bog", "msgbox no\n");
  EXPECT_FALSE(o.valid);
  EXPECT_EQ(o.transcript, question + "no\n");
  o = Check("D:\\Bog", "msgbox yes\n");
  EXPECT_TRUE(o.valid);
  EXPECT_EQ(o.transcript, question + "yes\n");
  // Exactly enough is enough.
  SetFreeBytes('D', 3 * 1024 * 1024);
  // Free bytes equal to TotalSize are not less than it, so no question is asked.
  EXPECT_TRUE(Check("D:\\Bog").valid);
}

TEST_F(DirectoryCheck, AnExistingDirectoryIsConfirmedUnlessTheWarningIsOff) {
  const std::string question =
      "msgbox \"The directory D:\\\\Games already exists.\\r\\n\\r\\nWould you like to install to that "
      "directory "
      "anyway?\" caption=\"Directory Exists\" kind=confirmation buttons=yes,no -> ";
  // With a trailing backslash, the question names the folder after the backslash is removed.
  Outcome o = Check("D:\\Games\\", "msgbox no\n");
  EXPECT_FALSE(o.valid);
  EXPECT_EQ(o.transcript, question + "no\n");
  EXPECT_TRUE(Check("D:\\Games", "msgbox yes\n").valid);
  // The name as typed is shown (any case finds the folder).
  EXPECT_NE(Check("d:\\GAMES", "msgbox yes\n").transcript.find("The directory d:\\\\GAMES already"),
            std::string::npos);
  // The header flag turns the question off completely: no box, and the path is valid.
  context_.Data.Header.Options1 = SetupHeader::kDisableDirExistsWarning;
  o = Check("D:\\Games");
  EXPECT_TRUE(o.valid);
  EXPECT_EQ(o.transcript, "");
}

// The group page's check.
struct GroupOutcome {
  bool valid;
  std::string group;
  std::string transcript;
};
// Each group check uses a default context with only NewShell set.
GroupOutcome CheckGroup(bool newShell, bool noIcons, const std::string& group,
                        const std::string& answers = "") {
  ScriptedApp app(answers);
  SetupContext context;
  context.NewShell = newShell;
  std::string text = group;
  const bool valid = ValidateGroup(context, noIcons, text);
  EXPECT_TRUE(app.ScriptUsed()) << group;
  return {valid, text, app.Transcript()};
}

TEST(GroupCheck, BackslashesAreFoldedAndTrimmed) {
  struct Case {
    const char* typed;
    const char* written;
  } cases[] = {
      {"Games", "Games"},
      {"  Games  ", "Games"},
      {"\\\\Games\\\\", "Games"},
      {"\\Games\\", "Games"},
      {"Games\\\\Fishing", "Games\\Fishing"},
      {"Accessories\\Games", "Accessories\\Games"},
  };
  // All cases use the new shell, where an inner backslash is allowed.
  for (const auto& c : cases) {
    const GroupOutcome o = CheckGroup(true, false, c.typed);
    EXPECT_TRUE(o.valid) << c.typed;
    EXPECT_EQ(o.group, c.written);
  }
}

TEST(GroupCheck, EmptyNamesAndForbiddenCharacters) {
  const std::string empty = Warning("You must enter a group name.");
  // Blank text, a lone backslash and a doubled one all end up empty; the empty text is written
  // back along with the warning.
  for (const char* typed : {"", "   ", "\\", "\\\\"}) {
    const GroupOutcome o = CheckGroup(true, false, typed, "msgbox ok\n");
    EXPECT_FALSE(o.valid) << typed;
    EXPECT_EQ(o.transcript, empty);
    EXPECT_EQ(o.group, "");
  }
  const std::string newShell = Warning(
      "The group name cannot include any of the following characters:\\r\\n\\r\\n/ : * ? \\\" < > | ,");
  const std::string oldShell = Warning(
      "The group name cannot include any of the following characters:\\r\\n\\r\\n\\\\ / : * ? \\\" < > | ,");
  // A comma is forbidden in both sets; only the old-shell set lists the backslash, first.
  for (const char* typed : {"Games, Fish", "A/B", "Fish?", "\"Fish\""}) {
    EXPECT_EQ(CheckGroup(true, false, typed, "msgbox ok\n").transcript, newShell) << typed;
    EXPECT_EQ(CheckGroup(false, false, typed, "msgbox ok\n").transcript, oldShell) << typed;
  }
  // Program Manager has no sub-groups.
  EXPECT_TRUE(CheckGroup(true, false, "Games\\Fishing").valid);
  EXPECT_EQ(CheckGroup(false, false, "Games\\Fishing", "msgbox ok\n").transcript, oldShell);
  // "Don't create any icons" makes any name do, untouched.
  const GroupOutcome o = CheckGroup(false, true, "  bad:name\\ ");
  EXPECT_TRUE(o.valid);
  EXPECT_EQ(o.group, "  bad:name\\ ");
}

}  // namespace
}  // namespace setup
