/*
 * Tests ReadProgramGroups on test roots of three platform setups. On a new-shell root the groups
 * are the top-level folders of the common programs folder. On an older root Program Manager names
 * them over DDE. A third profile has its Program Manager switched off. Each test builds its
 * context as startup does, with ReadPlatform and FindSystemDirectories, and collects the names
 * through Groups.
 */
#include "setup/wizard/group_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "setup/app/startup.h"
#include "setup/controls/test_scripted_app.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

std::vector<std::string> Groups(const SetupContext& context, System& system) {
  std::vector<std::string> names;
  // Names are appended in the order they are handed over, which lets the Program Manager test
  // compare the order.
  ReadProgramGroups(context, system, [&](std::string name) { names.push_back(std::move(name)); });
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

SetupContext StartedContext(System& system) {
  SetupContext context;
  ReadPlatform(context, system);
  FindSystemDirectories(context, system);
  return context;
}

TEST(ProgramGroups, TheNewShellListsTheFoldersOfTheCommonProgramsFolder) {
  ScriptedApp app;
  TestRoot root("win95");
  const SetupContext context = StartedContext(root.sys());
  const std::string programs = context.CommonFolders[2];
  ASSERT_FALSE(programs.empty());
  FileSystem& files = root.sys().files();
  ASSERT_TRUE(files.CreateDirectory(programs + "\\Fishing Games"));
  ASSERT_TRUE(files.CreateDirectory(programs + "\\Fishing Games\\Tools"));
  // A plain file in the programs folder shows that only directories count as groups.
  ASSERT_TRUE(files.WriteFileAtomically(programs + "\\Notepad.lnk", std::vector<uint8_t>{1, 2, 3}));
  const auto names = Groups(context, root.sys());
  EXPECT_TRUE(Has(names, "Fishing Games"));
  EXPECT_FALSE(Has(names, "Tools"));        // only the top level
  EXPECT_FALSE(Has(names, "Notepad.lnk"));  // links are not groups
  EXPECT_FALSE(Has(names, "."));
  EXPECT_FALSE(Has(names, ".."));

  // Without a common programs folder there is nothing to list.
  SetupContext none = context;
  none.CommonFolders[2].clear();
  EXPECT_TRUE(Groups(none, root.sys()).empty());
}

TEST(ProgramGroups, WithoutTheNewShellProgramManagerNamesTheGroups) {
  ScriptedApp app;
  TestRoot root("nt351");
  const SetupContext context = StartedContext(root.sys());
  ASSERT_FALSE(context.NewShell);
  // The group name with a comma shows that the reply's line splitting keeps commas inside a name.
  ASSERT_EQ(root.sys().progman().Execute("[CreateGroup(\"Fishing Games\")][CreateGroup(\"Tools, Old\")]"),
            kDdeNoError);
  const auto before = root.sys().progman().Groups();
  const auto names = Groups(context, root.sys());
  // The reply must list exactly Program Manager's own groups, in its order.
  ASSERT_EQ(names.size(), before.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], before[i].name);
  EXPECT_TRUE(Has(names, "Fishing Games"));
  EXPECT_TRUE(Has(names, "Tools, Old"));
}

TEST(ProgramGroups, AProgramManagerThatDoesNotAnswerLeavesTheListEmpty) {
  ScriptedApp app;
  PlatformProfile profile;
  ASSERT_TRUE(NamedProfile("nt351", &profile));
  // With Program Manager switched off, the DDE exchange gets no groups, and the test expects no
  // names however it fails.
  profile.programManager = false;
  TestRoot root(profile);
  const SetupContext context = StartedContext(root.sys());
  EXPECT_TRUE(Groups(context, root.sys()).empty());
}

}  // namespace
}  // namespace setup
