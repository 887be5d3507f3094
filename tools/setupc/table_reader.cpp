/*
 * Reads one TOML table key by key for the setup script reader. Every typed getter goes through
 * Node, which records the key in used_; a getter returns the fallback when the key is absent and
 * throws a ScriptError naming the file and line when the value has the wrong type or range. Finish
 * then rejects any key that no getter asked for, so callers must read every key they accept before
 * calling it.
 */
#include "tools/setupc/table_reader.h"

#include "setup/base/ansi_text.h"

namespace setupc {

// file and table are kept by reference, so both must outlive the reader.
TableReader::TableReader(const std::string& file, const toml::table& table, std::string what)
    : file_(file), table_(table), what_(std::move(what)) {}

const toml::node* TableReader::Lookup(const std::string& key) const { return table_.get(key); }

// Checks presence only and does not mark the key as used, so a key tested only with Has still
// fails Finish.
bool TableReader::Has(const std::string& key) const { return Lookup(key) != nullptr; }

const toml::node* TableReader::Node(const std::string& key) {
  used_.insert(key);
  return Lookup(key);
}

// Falls back to the table's own line when the key is absent; for example, a missing required key
// reports its [[files]] header line.
int64_t TableReader::Line(const std::string& key) const {
  const toml::node* node = Lookup(key);
  return node ? static_cast<int64_t>(node->source().begin.line) : TableLine();
}

int64_t TableReader::TableLine() const { return static_cast<int64_t>(table_.source().begin.line); }

void TableReader::Fail(const std::string& key, const std::string& message) const {
  throw ScriptError(file_, Line(key), what_ + ": " + message);
}

std::optional<std::string> TableReader::OptionalUtf8(const std::string& key) {
  const toml::node* node = Node(key);
  if (!node) return std::nullopt;
  const auto* s = node->as_string();
  if (!s) Fail(key, "\"" + key + "\" must be a string");
  return s->get();
}

std::optional<std::string> TableReader::OptionalAnsi(const std::string& key) {
  auto text = OptionalUtf8(key);
  if (!text) return std::nullopt;
  return ToAnsi(*text, file_, Line(key));
}

std::string TableReader::Ansi(const std::string& key, const std::string& fallback) {
  return OptionalAnsi(key).value_or(fallback);
}

bool TableReader::Bool(const std::string& key, bool fallback) {
  const toml::node* node = Node(key);
  if (!node) return fallback;
  const auto* b = node->as_boolean();
  if (!b) Fail(key, "\"" + key + "\" must be true or false");
  return b->get();
}

// Both bounds are inclusive.
int64_t TableReader::Int(const std::string& key, int64_t fallback, int64_t min, int64_t max) {
  const toml::node* node = Node(key);
  if (!node) return fallback;
  const auto* i = node->as_integer();
  if (!i) Fail(key, "\"" + key + "\" must be a whole number");
  if (i->get() < min || i->get() > max) {
    Fail(key, "\"" + key + "\" must lie between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return i->get();
}

// Throws for the first unused key the table yields.
void TableReader::Finish() const {
  for (auto&& [key, node] : table_) {
    const std::string name(key.str());
    if (!used_.count(name)) {
      throw ScriptError(file_, static_cast<int64_t>(key.source().begin.line),
                        what_ + ": unknown key \"" + name + "\"");
    }
  }
}

std::string ToAnsi(const std::string& text, const std::string& file, int64_t line) {
  bool lossless = true;
  // The '?' replacement never reaches the caller, because any lossy conversion throws instead.
  std::string ansi = setup::Utf8ToAnsi(text, '?', &lossless);
  if (!lossless) throw ScriptError(file, line, "the text holds a character that Windows-1252 cannot hold");
  return ansi;
}

}  // namespace setupc
