/*
 * Splits table text into lines and each line into cells, and makes the first line with cells a
 * header that every row shares. TableRow then converts cells on demand, looking each column up by
 * name. Load only reads a file's bytes and hands them to Parse. Every failure is a ContentError
 * whose message starts with the file and, where there is one, the line.
 */
#include "tools/datac/table_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "game/platform/encoding.h"

namespace b3::datac {

namespace {

// '\r' counts as a blank, so a CRLF line end vanishes like trailing space even though Load reads
// in binary mode and keeps it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<std::string> SplitTableLine(std::string_view line, const std::string& where) {
  std::vector<std::string> cells;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    // A '#' starts a comment when it is the first thing on the line (even "#tag") or when a blank
    // or the line end follows it. After the first cell, "#bait" stays a cell, as the tests show.
    if (line[i] == '#' && (cells.empty() || i + 1 >= line.size() || IsBlank(line[i + 1]))) break;
    std::string cell;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        cell.push_back(line[i++]);
      }
      if (!closed) throw ContentError(where + ": a quoted text is not closed");
      if (i < line.size() && !IsBlank(line[i]))
        throw ContentError(where + ": a blank must follow a quoted text");
    } else {
      while (i < line.size() && !IsBlank(line[i])) cell.push_back(line[i++]);
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

Table Table::Load(const std::filesystem::path& path, const std::string& shownName) {
  std::ifstream in(path, std::ios::binary);
  const std::string name = shownName.empty() ? path.string() : shownName;
  if (!in) throw ContentError(name + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), name);
}

Table Table::Parse(std::string_view text, const std::string& source) {
  Table table;
  auto header = std::make_shared<TableHeader>();
  header->source = source;
  int lineNumber = 0;
  size_t start = 0;
  // The <= lets a last line without a newline be read. Text ending in '\n' yields one more empty
  // line, which splits to no cells and is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Lines are counted before blank and comment lines are skipped, so rows and messages carry the
    // real file line.
    ++lineNumber;
    start = end + 1;
    const std::string where = source + ":" + std::to_string(lineNumber);
    std::vector<std::string> cells = SplitTableLine(line, where);
    if (cells.empty()) continue;
    if (header->columns.empty()) {
      header->columns = std::move(cells);
      header->line = lineNumber;
      continue;
    }
    // A row must match the header's width exactly; header "a b" with row "1 2 3" fails with "3
    // cells where the header has 2 columns".
    if (cells.size() != header->columns.size())
      throw ContentError(where + ": " + std::to_string(cells.size()) + " cells where the header has " +
                         std::to_string(header->columns.size()) + " columns (text with blanks needs quotes)");
    // Each row holds the header through a shared pointer, so a copied row can still name its file
    // and columns after the Table is gone.
    table.rows_.emplace_back(header, lineNumber, std::move(cells));
  }
  if (header->columns.empty()) throw ContentError(source + ": no header line");
  table.header_ = std::move(header);
  return table;
}

int TableHeader::ColumnIndex(std::string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == column) return static_cast<int>(i);
  return -1;
}

void Table::RequireColumns(std::initializer_list<std::string_view> columns) const {
  for (auto column : columns)
    if (ColumnIndex(column) < 0)
      throw ContentError(Source() + ":" + std::to_string(header_->line) + ": the header has no column \"" +
                         std::string(column) + "\"");
}

std::string TableRow::Where() const { return header_->source + ":" + std::to_string(line_); }

void TableRow::Fail(const std::string& message) const { throw ContentError(Where() + ": " + message); }

const std::string& TableRow::Text(std::string_view column) const {
  const int index = header_->ColumnIndex(column);
  if (index < 0) Fail("no column \"" + std::string(column) + "\"");
  return cells_[index];
}

// Only the literal cell "-" means no value; a quoted "" gives an empty cell, which is not IsEmpty.
bool TableRow::IsEmpty(std::string_view column) const { return Text(column) == "-"; }

std::string TableRow::GameText(std::string_view column, size_t maxBytes) const {
  const std::string& text = Text(column);
  // The cell is converted to Windows-1252 and back. If that round trip does not give back the
  // original UTF-8, some character had no Windows-1252 form.
  const std::string game = Utf8ToCp1252(text);
  if (Cp1252ToUtf8(game) != text)
    Fail(std::string(column) + " \"" + text + "\" holds a character the game cannot show");
  // The limit counts converted bytes, so "Café" is 4 bytes here though it takes 5 in UTF-8.
  if (game.size() > maxBytes)
    Fail(std::string(column) + " \"" + text + "\" is longer than " + std::to_string(maxBytes) +
         " characters");
  return game;
}

double TableRow::Number(std::string_view column) const {
  const std::string& text = Text(column);
  double value = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars does not accept a leading '+', so it is skipped first; "+7" reads as 7.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // Rejects an empty cell, trailing text such as "2.5x", a conversion error, and the "nan" and
  // "inf" values that from_chars itself would accept.
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value))
    Fail(std::string(column) + " \"" + text + "\" is not a number");
  return value;
}

double TableRow::Number(std::string_view column, double min, double max) const {
  const double value = Number(column);
  if (value < min || value > max) {
    std::ostringstream message;
    message << column << " " << Text(column) << " is outside " << min << " to " << max;
    Fail(message.str());
  }
  return value;
}

double TableRow::NumberOr(std::string_view column, double fallback) const {
  return IsEmpty(column) ? fallback : Number(column);
}

long TableRow::Integer(std::string_view column, long min, long max) const {
  const std::string& text = Text(column);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    Fail(std::string(column) + " \"" + text + "\" is not a whole number");
  if (value < min || value > max)
    Fail(std::string(column) + " " + text + " is outside " + std::to_string(min) + " to " +
         std::to_string(max));
  return value;
}

std::vector<std::string> TableRow::Words(std::string_view column) const {
  std::vector<std::string> words;
  if (IsEmpty(column)) return words;
  // Splits on any whitespace, so "a b  c" gives three words and no empty ones.
  std::istringstream in(Text(column));
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace b3::datac
