/*
 * Drives TDDE against the emulated Program Manager. One test takes a group through create, add,
 * replace, request and delete. The other checks the exact message each failure gives.
 */
#include "setup/system/dde.h"

#include <gtest/gtest.h>

#include "setup/base/errors.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

// Returns the SetupError message, or an empty string when f throws nothing; other exceptions pass
// through to the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const SetupError& e) {
    return e.what();
  }
  return "";
}

TEST(TDDE, TalksToProgramManager) {
  TestRoot root("nt351");
  TDDE dde(root.sys());
  dde.Connect("PROGMAN", "PROGMAN");
  EXPECT_TRUE(dde.Execute("[CreateGroup(\"Bogwaddle\")][ShowGroup(\"Bogwaddle\",5)]"));
  EXPECT_TRUE(
      dde.Execute("[AddItem(C:\\GAME\\B3.EXE,\"Bogwaddle III\")][AddItem(C:\\GAME\\HELP.EXE,\"Help\")]"));
  // ReplaceItem leaves its place to the next AddItem.
  EXPECT_TRUE(
      dde.Execute("[ReplaceItem(\"Bogwaddle III\")][AddItem(C:\\GAME\\B3NEW.EXE,\"Bogwaddle III\")]"));
  EXPECT_NE(dde.Request("GROUPS").find("Bogwaddle\r\n"), std::string::npos);
  const std::string description = dde.Request("Bogwaddle");
  // The first line of a group's description holds its name, group file and item count: 2 here,
  // because the replacing AddItem took the slot ReplaceItem freed instead of adding a third.
  EXPECT_EQ(description.substr(0, description.find("\r\n")), "\"Bogwaddle\",C:\\WINNT\\BOGWADDL.GRP,2")
      << description;
  EXPECT_NE(description.find("\"Bogwaddle III\",\"C:\\GAME\\B3NEW.EXE\""), std::string::npos);
  // B3NEW coming before HELP.EXE shows the replacement kept the old item's place rather than going
  // to the end.
  EXPECT_LT(description.find("B3NEW"), description.find("HELP.EXE"));
  EXPECT_TRUE(
      dde.Execute("[DeleteItem(\"Help\")][DeleteItem(\"Bogwaddle III\")][DeleteGroup(\"Bogwaddle\")]"));
  EXPECT_EQ(dde.Request("GROUPS").find("Bogwaddle"), std::string::npos);
}

TEST(TDDE, FailuresHaveTheirMessages) {
  TestRoot root("win95");
  TDDE dde(root.sys());
  // Execute before any Connect fails in RequireConnection with the connection message.
  EXPECT_EQ(ErrorOf([&] { dde.Execute("[ShowGroup(\"X\",5)]"); }),
            "DDE: Unable to establish DDE connection (code: 16394)");
  EXPECT_EQ(ErrorOf([&] { dde.Connect("WINWORD", "System"); }),
            "DDE: Unable to establish DDE connection (code: 16394)");
  EXPECT_EQ(ErrorOf([&] { dde.Connect("", "PROGMAN"); }), "DDE: Unable to create string handle");
  dde.Connect("PROGMAN", "PROGMAN");
  EXPECT_EQ(ErrorOf([&] { dde.Execute("[DeleteItem(\"Nothing\")]"); }), "DDE: Command was not successful");
  // With ignoreNotProcessed the same failing command gives false instead of throwing.
  EXPECT_FALSE(dde.Execute("[DeleteItem(\"Nothing\")]", true));
  EXPECT_EQ(ErrorOf([&] { dde.Request("No Such Group"); }),
            "DDE: Error during request transaction (code: 16393)");
}

}  // namespace
}  // namespace setup
