#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/setupc/script_error.h"

namespace setupc {

// Reads the keys of one TOML table with their types checked, and names every key it
// was not asked about as unknown (a misspelt option must not pass silently). Strings
// are converted to the setup data's Windows-1252 text.
class TableReader {
 public:
  TableReader(const std::string& file, const toml::table& table, std::string what);

  bool Has(const std::string& key) const;
  const toml::node* Node(const std::string& key);

  // Text in Windows-1252 (for strings that go into the setup data).
  std::string Ansi(const std::string& key, const std::string& fallback = {});
  std::optional<std::string> OptionalAnsi(const std::string& key);
  // Text kept in UTF-8 (host paths).
  std::optional<std::string> OptionalUtf8(const std::string& key);
  bool Bool(const std::string& key, bool fallback = false);
  int64_t Int(const std::string& key, int64_t fallback, int64_t min, int64_t max);

  // Sets `bit` in `flags` when the boolean key is true.
  template <typename T>
  void Flag(const std::string& key, T& flags, T bit) {
    if (Bool(key)) flags = static_cast<T>(flags | bit);
  }

  // The line of a key (or of the table when it is absent), for messages.
  int64_t Line(const std::string& key) const;
  int64_t TableLine() const;
  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;

  // Raises a ScriptError for the first key that was never read.
  void Finish() const;

  const std::string& File() const { return file_; }

 private:
  const toml::node* Lookup(const std::string& key) const;

  const std::string& file_;
  const toml::table& table_;
  std::string what_;
  std::set<std::string> used_;
};

// Converts UTF-8 text to Windows-1252; raises a ScriptError naming `line` when a
// character has no place in it.
std::string ToAnsi(const std::string& text, const std::string& file, int64_t line);

}  // namespace setupc
