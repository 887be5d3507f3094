/*
 * Checks the table reader on small inline tables: header, quoting and comment handling, whole
 * error messages with file and line, number and whole-number parsing, and conversion to the game's
 * 8-bit text with its length limit.
 */
#include "tools/datac/table_reader.h"

#include <gtest/gtest.h>

namespace b3::datac {
namespace {

// Returns the message of the ContentError that f throws, or an empty string when f throws none, so
// a test can compare whole messages.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(TableReader, ReadsHeaderRowsQuotesAndComments) {
  const Table t = Table::Parse(
      "# a comment line\n"
      "\n"
      "index  name            tags        # the header\n"
      "0      \"Golden Shiner\" #bait       # tags keep their #\n"
      "  1\t\"Say \"\"hi\"\"\"\t-\n"
      "2      \"Adams #14\"     \"a b  c\"\n",
      "test.tbl");
  ASSERT_EQ(t.Columns(), (std::vector<std::string>{"index", "name", "tags"}));
  ASSERT_EQ(t.Rows().size(), 3u);
  EXPECT_EQ(t.Rows()[0].Text("name"), "Golden Shiner");
  EXPECT_EQ(t.Rows()[0].Text("tags"), "#bait");
  EXPECT_EQ(t.Rows()[0].Line(), 4);
  EXPECT_EQ(t.Rows()[1].Text("name"), "Say \"hi\"");
  EXPECT_TRUE(t.Rows()[1].IsEmpty("tags"));
  EXPECT_TRUE(t.Rows()[1].Words("tags").empty());
  EXPECT_EQ(t.Rows()[2].Text("name"), "Adams #14");
  EXPECT_EQ(t.Rows()[2].Words("tags"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(t.Rows()[2].Where(), "test.tbl:6");
}

TEST(TableReader, NamesTheFileAndLineOfEveryFault) {
  EXPECT_EQ(ErrorOf([] { Table::Parse("a b\n1 2 3\n", "x.tbl"); }),
            "x.tbl:2: 3 cells where the header has 2 columns (text with blanks needs quotes)");
  EXPECT_EQ(ErrorOf([] { Table::Parse("a\n\"open\n", "x.tbl"); }), "x.tbl:2: a quoted text is not closed");
  // A table of only comments has no header, and the message names the file without a line.
  EXPECT_EQ(ErrorOf([] { Table::Parse("# only comments\n", "x.tbl"); }), "x.tbl: no header line");
  const Table t = Table::Parse("a b\nx 300\n", "x.tbl");
  EXPECT_EQ(ErrorOf([&] { t.RequireColumns({"a", "c"}); }), "x.tbl:1: the header has no column \"c\"");
  const TableRow& row = t.Rows()[0];
  EXPECT_EQ(ErrorOf([&] { row.Number("a"); }), "x.tbl:2: a \"x\" is not a number");
  EXPECT_EQ(ErrorOf([&] { row.Integer("b", 0, 255); }), "x.tbl:2: b 300 is outside 0 to 255");
  EXPECT_EQ(ErrorOf([&] { row.Text("z"); }), "x.tbl:2: no column \"z\"");
}

TEST(TableReader, NumbersAndWholeNumbers) {
  // Covers a decimal, a negative, a leading '+' and an exponent; "2.5" passes Number but fails
  // Integer.
  const Table t = Table::Parse("a b c d\n2.5 -3 +7 1e3\n", "n.tbl");
  const TableRow& row = t.Rows()[0];
  EXPECT_EQ(row.Number("a"), 2.5);
  EXPECT_EQ(row.Number("b"), -3.0);
  EXPECT_EQ(row.Number("c"), 7.0);
  EXPECT_EQ(row.Number("d"), 1000.0);
  EXPECT_EQ(row.Integer("b", -5, 5), -3);
  EXPECT_FALSE(ErrorOf([&] { row.Integer("a", 0, 9); }).empty());
  EXPECT_FALSE(ErrorOf([&] { row.Number("a", 3, 4); }).empty());
  // from_chars parses "nan", but Number refuses it as not finite.
  const Table bad = Table::Parse("a\nnan\n", "n.tbl");
  EXPECT_FALSE(ErrorOf([&] { bad.Rows()[0].Number("a"); }).empty());
}

TEST(TableReader, GameTextIsWindows1252AndFitsItsField) {
  // "Café" converts to one byte per character, while "→" has no Windows-1252 form. The ten-digit
  // text fits a limit of 10 but not 9.
  const Table t = Table::Parse("name\n\"Café Spinner\"\n\"Arrow → Lure\"\n\"0123456789\"\n", "t.tbl");
  EXPECT_EQ(t.Rows()[0].GameText("name", 32), "Caf\xE9 Spinner");
  EXPECT_EQ(ErrorOf([&] { t.Rows()[1].GameText("name", 32); }),
            "t.tbl:3: name \"Arrow → Lure\" holds a character the game cannot show");
  EXPECT_EQ(t.Rows()[2].GameText("name", 10), "0123456789");
  EXPECT_EQ(ErrorOf([&] { t.Rows()[2].GameText("name", 9); }),
            "t.tbl:4: name \"0123456789\" is longer than 9 characters");
}

}  // namespace
}  // namespace b3::datac
