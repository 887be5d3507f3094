/*
 * Converts between script key names and KeyEvent values. KeyFromName lower-cases the name and
 * strips any ctrl+ and shift+ prefixes. It then tries, in this order, a single letter or digit,
 * F1..F12, Num0..Num9 and the named-key table. KeyName writes the same forms back, so for these
 * keys its output parses to the same key.
 */
#include "game/platform/keys.h"

#include <algorithm>
#include <cctype>

namespace b3 {

namespace {

struct NamedKey {
  const char* name;
  int key;
};

// The names as KeyName writes them; KeyFromName compares them lower-cased, so "pagedown" matches
// "PageDown".
constexpr NamedKey kNamedKeys[] = {
    {"Enter", key::kEnter},
    {"Esc", key::kEscape},
    {"Space", key::kSpace},
    {"Tab", key::kTab},
    {"Backspace", key::kBackspace},
    {"Insert", key::kInsert},
    {"Delete", key::kDelete},
    {"Left", key::kLeft},
    {"Right", key::kRight},
    {"Up", key::kUp},
    {"Down", key::kDown},
    {"PageUp", key::kPageUp},
    {"PageDown", key::kPageDown},
    {"Home", key::kHome},
    {"End", key::kEnd},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Strips the prefix only when something follows it, so "ctrl+" alone stays whole and then fails
// every lookup.
bool TakePrefix(std::string& s, const char* prefix) {
  const std::string p(prefix);
  if (s.size() > p.size() && s.compare(0, p.size(), p) == 0) {
    s.erase(0, p.size());
    return true;
  }
  return false;
}

// Accepts one or two decimal digits within lo..hi, so "F01" reads as F1 while "F012" and "F13"
// fail.
std::optional<int> ParseNumber(std::string_view s, int lo, int hi) {
  if (s.empty() || s.size() > 2) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

std::optional<KeyEvent> KeyFromName(std::string_view name) {
  std::string s = Lower(name);
  KeyEvent event;
  // Repeats until no prefix is left, so "shift+ctrl+a" and "ctrl+shift+a" both set both flags.
  for (bool again = true; again;) {
    again = false;
    if (TakePrefix(s, "ctrl+")) event.ctrl = again = true;
    if (TakePrefix(s, "shift+")) event.shift = again = true;
  }
  if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0]))) {
    event.key = std::toupper(static_cast<unsigned char>(s[0]));
    return event;
  }
  if (s.size() >= 2 && s[0] == 'f') {
    if (auto n = ParseNumber(std::string_view(s).substr(1), 1, 12)) {
      // For "f12", ParseNumber gives 12, so the key is kF1 + 11.
      event.key = key::kF1 + *n - 1;
      return event;
    }
  }
  // Exactly four characters, so only one digit can follow "num".
  if (s.size() == 4 && s.compare(0, 3, "num") == 0) {
    if (auto n = ParseNumber(std::string_view(s).substr(3), 0, 9)) {
      event.key = key::kNumpad0 + *n;
      return event;
    }
  }
  for (const auto& k : kNamedKeys) {
    if (Lower(k.name) == s) {
      event.key = k.key;
      return event;
    }
  }
  return std::nullopt;
}

std::string KeyName(const KeyEvent& event) {
  std::string prefix;
  if (event.ctrl) prefix += "ctrl+";
  if (event.shift) prefix += "shift+";
  const int k = event.key;
  // Letters and digits are their own character codes, so each prints as that one character.
  if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) return prefix + static_cast<char>(k);
  if (k >= key::kF1 && k < key::kF1 + 12) return prefix + "F" + std::to_string(k - key::kF1 + 1);
  if (k >= key::kNumpad0 && k < key::kNumpad0 + 10) return prefix + "Num" + std::to_string(k - key::kNumpad0);
  for (const auto& n : kNamedKeys)
    if (n.key == k) return prefix + n.name;
  // A code outside the recognised ranges is written as "#" followed by its decimal number.
  return prefix + "#" + std::to_string(k);
}

}  // namespace b3
