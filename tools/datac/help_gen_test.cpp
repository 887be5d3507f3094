/*
 * Runs the registered "help" generator on sources written to a temporary folder and searches the
 * page it writes for expected HTML or error messages. The last test feeds it the game's real help
 * source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/base/files.h"
#include "tools/datac/generator.h"

namespace b3::datac {
namespace {

namespace fs = std::filesystem;

// Runs the help page generator on a source text; returns the page.
std::string MakeHelp(const std::string& source) {
  // One folder per test: the tests may run at the same time.
  const fs::path dir =
      fs::temp_directory_path() /
      (std::string("b3_help_gen_test_") + testing::UnitTest::GetInstance()->current_test_info()->name());
  // This clears anything left by an earlier run of the same test.
  fs::remove_all(dir);
  fs::create_directories(dir / "content" / "help");
  fs::create_directories(dir / "out");
  // The temporary stream is flushed and closed at the end of this statement, before the generator
  // reads the file.
  std::ofstream(dir / "content" / "help" / "b3help.md") << source;
  const auto& all = Generators();
  const auto help =
      std::find_if(all.begin(), all.end(), [](const Generator& g) { return std::string(g.name) == "help"; });
  if (help == all.end()) throw std::runtime_error("no help generator");
  // Nothing is created at generatedDir, because the help generator writes only to outDir.
  help->run({dir / "content", dir / "out", dir / "generated"});
  const auto page = ReadWholeFile(dir / "out" / "b3help.htm");
  fs::remove_all(dir);
  // An unreadable page yields an empty string, so the later finds fail instead of crashing.
  return page ? std::string(page->begin(), page->end()) : std::string();
}

TEST(HelpPage, SectionsTablesListsAndTheirContents) {
  const std::string page = MakeHelp(
      "# Game Help\n\nIntro <text> & more.\n\n## Keys & Mice\n\n| Key | Does |\n|---|---|\n| **F1** | Help "
      "|\n\n"
      "- one\n  continued\n- two\n\n### Sub\nPlain **bold** words.\n");
  EXPECT_NE(page.find("<title>Game Help</title>"), std::string::npos);
  EXPECT_NE(page.find("<p>Intro &lt;text&gt; &amp; more.</p>"), std::string::npos);
  EXPECT_NE(page.find("<li><a href=\"#keys-mice\">Keys &amp; Mice</a></li>"), std::string::npos);
  EXPECT_NE(page.find("<h2 id=\"keys-mice\">"), std::string::npos);
  EXPECT_NE(page.find("<tr><th>Key</th><th>Does</th></tr>"), std::string::npos);
  EXPECT_NE(page.find("<tr><td><b>F1</b></td><td>Help</td></tr>"), std::string::npos);
  // The indented "continued" line joins the first item with one space.
  EXPECT_NE(page.find("<li>one continued</li>"), std::string::npos);
  EXPECT_NE(page.find("<h3>Sub</h3>"), std::string::npos);
  EXPECT_NE(page.find("<p>Plain <b>bold</b> words.</p>"), std::string::npos);
}

TEST(HelpPage, MistakesInTheSourceNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"# T\n\nsome **bold\n", "b3help.md:3: ** without its closing **"},
      {"# T\n# U\n", "b3help.md:2: a second # title"},
      {"no title\n", "the page has no # title"},
  };
  for (const auto& [source, message] : cases) {
    try {
      MakeHelp(source);
      // Reached only if the source did not throw.
      ADD_FAILURE() << source;
    } catch (const ContentError& e) {
      // Errors are prefixed with "content/help/b3help.md", so matching the tail "b3help.md:3"
      // checks the reported line number.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(HelpPage, TheGamesHelpSourceCoversTheMenusAndKeys) {
  // B3_SOURCE_DIR must be defined at build time as the source tree's root.
  const auto source = ReadWholeFile(fs::path(B3_SOURCE_DIR) / "content" / "help" / "b3help.md");
  ASSERT_TRUE(source);
  const std::string page = MakeHelp(std::string(source->begin(), source->end()));
  for (const char* words :
       {"Go Fishin'", "Create New Character", "Visit Local Store", "Cast / Recast", "Choose / Modify Rig",
        "After the cast", "How fishing works", "Ctrl-A", "F9 or D"})
    EXPECT_NE(page.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace b3::datac
