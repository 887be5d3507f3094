#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace setup {

// An INI file in memory with the profile semantics of Windows: sections and keys are
// found without regard to case (the first of duplicates wins), values are trimmed and
// lose one pair of surrounding quotes when read, and every line that is not changed
// (comments, blank lines, odd lines) is written back as it was. Text is Windows-1252.
class IniDocument {
 public:
  // Never fails: any bytes make a document (lines without "=" count as keys without value,
  // lines starting with ";" are comments, lines before the first section belong to none).
  static IniDocument Parse(std::string_view bytes);
  // The file's bytes; line breaks as the parsed file had them (CR LF for a new file).
  std::string Serialize() const;

  // The value of a key, or nothing when the section or key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  // Section names in file order (first spelling of each), and a section's key names.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;
  // Key and value pairs of a section in file order (values as Get returns them).
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

  // Writes a key: an existing line is replaced (keeping the key's spelling), a new key goes
  // after the last key of its section, a new section at the end. False (and no change)
  // when a name or the value could not be stored: line breaks anywhere, "=" in the key,
  // "]" in the section name, or an empty key or section name.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // True when the key (or the section) was there and is gone.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    Kind kind = Kind::kOther;
    std::string text;   // the line as written, without its line break
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed (quotes kept)
  };
  // Index of the first line of the section's header, or npos.
  size_t FindSection(std::string_view section) const;
  // One past the section's last line (the next header or the end).
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;

  std::vector<Line> lines_;
  bool crlf_ = true;
};

}  // namespace setup
