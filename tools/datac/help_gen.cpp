// The help document "b3help.htm": made from content/help/b3help.md, a small markup that reads
// as plain text:
//
//   # Title          the page title (once, first)
//   ## Section       a section; sections also make the list of contents at the top
//   ### Part         a sub-section
//   - item           a list item (following lines indented by two spaces continue it)
//   | a | b |        a table row; the first row of a table is its header, |---| lines are skipped
//   **bold**         bold text; Enter, Esc, F1 and the like read best in bold
//   (a blank line)   ends a paragraph, list or table
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/base/files.h"
#include "tools/datac/generator.h"

namespace b3::datac {

namespace {

// Escapes the quote as well, so the result can also sit inside an attribute value.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Escapes the text and turns **bold** into <b>bold</b>.
std::string Inline(const std::string& text, const std::string& where) {
  // Each "**" toggles bold, and the text between marks is escaped. For example, "a **b** c" gives
  // "a <b>b</b> c". An odd number of marks leaves bold open and throws with `where`.
  std::string out;
  bool bold = false;
  size_t pos = 0;
  for (;;) {
    const size_t mark = text.find("**", pos);
    out += Escape(text.substr(pos, mark == std::string::npos ? std::string::npos : mark - pos));
    if (mark == std::string::npos) break;
    out += bold ? "</b>" : "<b>";
    bold = !bold;
    pos = mark + 2;
  }
  if (bold) throw ContentError(where + ": ** without its closing **");
  return out;
}

// Removing '\r' as well lets files with CRLF line ends read like plain ones. A line of blanks only
// becomes empty.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Drops the leading '|' and a trailing '|', then splits on every remaining '|' and trims each
// cell. "| a | b |" gives "a" and "b". A '|' inside a cell always splits it.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string inner = Trim(row);
  inner = inner.substr(1, inner.size() >= 2 && inner.back() == '|' ? inner.size() - 2 : std::string::npos);
  size_t pos = 0;
  for (;;) {
    const size_t bar = inner.find('|', pos);
    cells.push_back(Trim(inner.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos)));
    if (bar == std::string::npos) break;
    pos = bar + 1;
  }
  return cells;
}

// Letters and digits are lowercased. Each run of other characters becomes one '-', and no '-' is
// left at either end. "Keys & Mice" gives "keys-mice".
std::string Anchor(const std::string& title) {
  std::string id;
  for (char c : title) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!id.empty() && id.back() != '-') {
      id += '-';
    }
  }
  while (!id.empty() && id.back() == '-') id.pop_back();
  return id;
}

class HelpPage {
 public:
  explicit HelpPage(std::string source) : source_(std::move(source)) {}

  // Each line is passed both trimmed and raw, because list continuations are recognised by the raw
  // leading spaces. The contents list is built only after every line is read, and it is placed
  // between the intro and the body.
  std::string Html(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) Line(Trim(lines[i]), lines[i], Where(i));
    Close();
    if (title_.empty()) throw ContentError(source_ + ": the page has no # title");
    std::string toc = "<ul class=\"contents\">\n";
    for (const auto& s : sections_)
      toc += "<li><a href=\"#" + Anchor(s) + "\">" + Inline(s, source_) + "</a></li>\n";
    toc += "</ul>\n";
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title_) +
           "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" + Escape(title_) + "</h1>\n" +
           intro_ + toc + body_ + "</body>\n</html>\n";
  }

 private:
  static constexpr const char* kStyle =
      "body { background: #000; color: #0f0; font-family: Arial, 'Liberation Sans', sans-serif; margin: 2em; "
      "max-width: 52em; line-height: 1.4; }\n"
      "h1, h2, h3 { color: #0f0; } h2 { border-bottom: 1px solid #080; margin-top: 1.6em; }\n"
      "a { color: #0ff; } table { border-collapse: collapse; margin: 0.6em 0; }\n"
      "th, td { border: 1px solid #080; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }\n"
      "th { background: #020; } .contents { columns: 2; }\n";

  // Line numbers are 1-based, as in "content/help/b3help.md:3".
  std::string Where(size_t i) const { return source_ + ":" + std::to_string(i + 1); }

  // Until the first ## section, output goes to the intro, which is printed above the contents
  // list. This includes ### parts and lists.
  std::string& Out() { return sections_.empty() ? intro_ : body_; }

  // Flushes whatever block is open. Every branch of Line that starts a new block calls this first,
  // so blocks never nest.
  void Close() {
    if (!paragraph_.empty()) Out() += "<p>" + paragraph_ + "</p>\n";
    paragraph_.clear();
    if (inList_) Out() += "</li>\n</ul>\n";
    inList_ = false;
    if (inTable_) Out() += "</table>\n";
    inTable_ = false;
  }

  void Line(const std::string& line, const std::string& raw, const std::string& where) {
    if (line.empty()) {
      Close();
    } else if (line.rfind("# ", 0) == 0) {
      Close();
      if (!title_.empty()) throw ContentError(where + ": a second # title");
      title_ = line.substr(2);
    } else if (line.rfind("## ", 0) == 0) {
      Close();
      sections_.push_back(line.substr(3));
      body_ += "<h2 id=\"" + Anchor(sections_.back()) + "\">" + Inline(sections_.back(), where) + "</h2>\n";
    } else if (line.rfind("### ", 0) == 0) {
      Close();
      Out() += "<h3>" + Inline(line.substr(4), where) + "</h3>\n";
    } else if (line.rfind("- ", 0) == 0) {
      // The first item opens the list. Each later item closes the previous <li>, and Close closes
      // the last one.
      if (!inList_) {
        Close();
        Out() += "<ul>\n<li>";
        inList_ = true;
      } else {
        Out() += "</li>\n<li>";
      }
      Out() += Inline(line.substr(2), where);
    } else if (line[0] == '|') {
      if (!inTable_) {
        Close();
        Out() += "<table>\n";
        inTable_ = true;
        header_ = true;
      }
      // A line of only '|', '-', ':' and spaces is skipped before header_ is cleared, so the first
      // real row becomes the <th> row.
      if (line.find_first_not_of("|-: ") == std::string::npos) return;  // the header's underline
      const char* cell = header_ ? "th" : "td";
      Out() += "<tr>";
      for (const auto& c : Cells(line))
        Out() += std::string("<") + cell + ">" + Inline(c, where) + "</" + cell + ">";
      Out() += "</tr>\n";
      header_ = false;
    } else if (inList_ && raw.rfind("  ", 0) == 0) {
      Out() += " " + Inline(line, where);
    } else {
      // A plain line ends an open list or table. Consecutive plain lines join with single spaces
      // into one paragraph.
      if (inList_ || inTable_) Close();
      paragraph_ += (paragraph_.empty() ? "" : " ") + Inline(line, where);
    }
  }

  std::string source_;
  std::string title_;
  std::string intro_;
  std::string body_;
  // Already converted to HTML, and held until Close writes it out.
  std::string paragraph_;
  std::vector<std::string> sections_;
  bool inList_ = false;
  bool inTable_ = false;
  bool header_ = false;
};

void WriteHelpPage(const GeneratorContext& context) {
  const auto source = context.contentDir / "help" / "b3help.md";
  std::ifstream in(source);
  if (!in) throw ContentError(source.string() + ": cannot open");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The label, not the real path, prefixes every error message, whatever contentDir is.
  const std::string html = HelpPage("content/help/b3help.md").Html(lines);
  std::string error;
  if (!WriteFileAtomically(context.outDir / "b3help.htm", html, &error))
    throw ContentError("b3help.htm: " + error);
}

}  // namespace

// The name "help" is what the tests look up in Generators().
B3_DATA_GENERATOR("help", WriteHelpPage);

}  // namespace b3::datac
