/*
 * Holds an INI file as a vector of lines, each keeping its raw text next to the parsed kind, name
 * and value. Every lookup scans those lines linearly and compares names without regard to case.
 * Edits replace, insert or erase whole lines, and Serialize joins the raw texts with the line
 * ending chosen at parse time, so untouched lines round-trip byte for byte.
 */
#include "setup/system/ini_document.h"

#include "setup/base/ansi_text.h"

namespace setup {

namespace {

constexpr size_t npos = std::string::npos;

// Either a CR or an LF would split the stored line when the file is parsed again.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Windows drops one pair of matching quotes around a value it reads.
std::string Unquote(const std::string& value) {
  // Only a matching pair is dropped: 'abc' becomes abc, "abc' stays as is, and "" becomes empty.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  size_t pos = 0;
  bool first = true;
  while (pos < bytes.size()) {
    // Lines split on LF only, so a lone CR in mid-line stays part of the text.
    size_t end = bytes.find('\n', pos);
    const bool has_break = end != std::string_view::npos;
    if (!has_break) end = bytes.size();
    std::string_view raw = bytes.substr(pos, end - pos);
    // Stray carriage returns at a line's end go with the line break.
    if (!raw.empty() && raw.back() == '\r') {
      while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      // The first line alone decides the line ending. For "a\r\r\nb" its text is "a" and CR LF is
      // chosen. A one-line file with no break keeps CR LF.
      if (first) doc.crlf_ = true;
    } else if (first && has_break) {
      doc.crlf_ = false;
    }
    first = false;
    // A last line without a break is still a line. A final "\n" adds no empty line because the
    // loop stops at the end of the input.
    pos = has_break ? end + 1 : end;

    Line line;
    line.text = std::string(raw);
    const std::string trimmed = Trim(raw);
    if (!trimmed.empty() && trimmed[0] == '[') {
      const size_t close = trimmed.find(']');
      line.kind = Kind::kSection;
      // The name runs to the first "]", or to the line's end when there is none, so "[ Fonts "
      // gives "Fonts".
      line.name = Trim(trimmed.substr(1, close == npos ? npos : close - 1));
    } else if (!trimmed.empty() && trimmed[0] != ';') {
      line.kind = Kind::kKey;
      const size_t eq = trimmed.find('=');
      // Without "=", the whole trimmed line is the name and the value stays empty.
      line.name = Trim(trimmed.substr(0, eq));
      if (eq != npos) line.value = Trim(trimmed.substr(eq + 1));
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out;
  const char* eol = crlf_ ? "\r\n" : "\n";
  for (const Line& line : lines_) {
    out += line.text;
    out += eol;
  }
  return out;
}

size_t IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::kSection && SameText(lines_[i].name, section)) return i;
  return npos;
}

size_t IniDocument::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::kSection) ++i;
  return i;
}

size_t IniDocument::FindKey(size_t header, std::string_view key) const {
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey && SameText(lines_[i].name, key)) return i;
  return npos;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const size_t header = FindSection(section);
  if (header == npos) return std::nullopt;
  const size_t k = FindKey(header, key);
  if (k == npos) return std::nullopt;
  return Unquote(lines_[k].value);
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != npos; }

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || SameText(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  for (const auto& [key, value] : Entries(section)) names.push_back(key);
  return names;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  const size_t header = FindSection(section);
  if (header == npos) return entries;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind != Kind::kKey) continue;
    bool seen = false;
    // The first duplicate key wins, matching Get.
    for (const auto& e : entries) seen = seen || SameText(e.first, lines_[i].name);
    if (!seen) entries.emplace_back(lines_[i].name, Unquote(lines_[i].value));
  }
  return entries;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string s = Trim(section), k = Trim(key);
  // A key starting with "[" or ";" would parse back as a header or a comment. The line-break tests
  // check the untrimmed input.
  if (s.empty() || k.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      s.find(']') != npos || k.find('=') != npos || k[0] == '[' || k[0] == ';')
    return false;
  size_t header = FindSection(s);
  if (header == npos) {
    // A new section at the end, parted from what is above by a blank line.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{});
    Line h;
    h.kind = Kind::kSection;
    h.name = s;
    h.text = "[" + s + "]";
    lines_.push_back(std::move(h));
    header = lines_.size() - 1;
  }
  Line entry;
  entry.kind = Kind::kKey;
  // The line keeps the value as given, while the parsed field is trimmed. For example, value " v "
  // writes "k= v ", and Get returns "v".
  entry.value = Trim(value);
  const size_t existing = FindKey(header, k);
  if (existing != npos) {
    entry.name = lines_[existing].name;
    // The existing spelling of the key is kept, but any spaces around "=" on the old line are
    // lost.
    entry.text = entry.name + "=" + std::string(value);
    lines_[existing] = std::move(entry);
    return true;
  }
  entry.name = k;
  entry.text = k + "=" + std::string(value);
  // After the section's last key (or its header), ahead of trailing blank lines.
  size_t at = header + 1;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey) at = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const size_t header = FindSection(section);
  if (header == npos) return false;
  const size_t k = FindKey(header, key);
  if (k == npos) return false;
  // Only the first matching line is erased, so a later duplicate of the key then becomes the one
  // Get finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k));
  return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
  const size_t header = FindSection(section);
  if (header == npos) return false;
  const size_t end = SectionEnd(header);
  size_t begin = header;
  // The last section takes the blank line that parted it from the one above, which Set
  // put there when it made the section, so writing and deleting a section leaves the
  // file as it was.
  if (end == lines_.size() && begin > 0 && lines_[begin - 1].kind == Kind::kOther &&
      Trim(lines_[begin - 1].text).empty())
    --begin;
  // The erase covers the header through SectionEnd, including any trailing comments and blank
  // lines. A section that is not last keeps the blank line above it.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin),
               lines_.begin() + static_cast<std::ptrdiff_t>(end));
  return true;
}

}  // namespace setup
