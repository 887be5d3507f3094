#pragma once

// Readable tables: the form of the game's catalogue content (content/species/*.tbl,
// content/items/*.tbl, content/reactions/*.tbl), and a reader any generator can use.
//
// Format (UTF-8 text):
//   - A comment starts with '#' at the beginning of a line (after blanks) or with a '#'
//     followed by a blank; it runs to the end of the line. A '#' inside a word ("#tag")
//     or inside quotes is text.
//   - Blank lines and comment lines are skipped.
//   - The first other line is the header: the column names.
//   - Every further line is one row with exactly one cell per column. Cells are separated
//     by blanks (spaces or tabs). A cell with blanks is written in double quotes; "" inside
//     quotes is one double quote. A cell "-" means "no value".
//
// Every error names the file and line: "content/items/items.tbl:12: ...".

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datac/generator.h"

namespace b3::datac {

// What the rows of a table share: where it came from and its columns.
struct TableHeader {
  std::string source;
  int line = 0;
  std::vector<std::string> columns;

  int ColumnIndex(std::string_view column) const;
};

class TableRow {
 public:
  TableRow(std::shared_ptr<const TableHeader> header, int line, std::vector<std::string> cells)
      : header_(std::move(header)), line_(line), cells_(std::move(cells)) {}

  int Line() const { return line_; }
  std::string Where() const;  // "file:line"
  [[noreturn]] void Fail(const std::string& message) const;

  // The cell holds "-".
  bool IsEmpty(std::string_view column) const;
  // The cell as written (UTF-8).
  const std::string& Text(std::string_view column) const;
  // The cell as the game's 8-bit text (Windows-1252), at most maxBytes bytes; a character
  // Windows-1252 cannot hold, or a text that is too long, is an error.
  std::string GameText(std::string_view column, size_t maxBytes) const;
  // A decimal number, optionally limited to [min, max].
  double Number(std::string_view column) const;
  double Number(std::string_view column, double min, double max) const;
  // A number, or `fallback` when the cell is "-".
  double NumberOr(std::string_view column, double fallback) const;
  // A whole number in [min, max].
  long Integer(std::string_view column, long min, long max) const;
  // The blank-separated words of the cell; none for "-".
  std::vector<std::string> Words(std::string_view column) const;

 private:
  std::shared_ptr<const TableHeader> header_;
  int line_;
  std::vector<std::string> cells_;
};

class Table {
 public:
  // Reads a table file; `shownName` is how errors name it (default: the path).
  static Table Load(const std::filesystem::path& path, const std::string& shownName = {});
  static Table Parse(std::string_view text, const std::string& source);

  const std::string& Source() const { return header_->source; }
  const std::vector<std::string>& Columns() const { return header_->columns; }
  const std::vector<TableRow>& Rows() const { return rows_; }

  // The column's position, or -1.
  int ColumnIndex(std::string_view column) const { return header_->ColumnIndex(column); }
  // Fails (naming the file and the header line) unless every column is there.
  void RequireColumns(std::initializer_list<std::string_view> columns) const;

 private:
  Table() = default;
  std::shared_ptr<const TableHeader> header_;
  std::vector<TableRow> rows_;
};

// The cells of one line of table text: the format's quoting and comments. Fails with
// "source:line: ..." on an unterminated quote.
std::vector<std::string> SplitTableLine(std::string_view line, const std::string& where);

}  // namespace b3::datac
