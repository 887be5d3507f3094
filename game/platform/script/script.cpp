/*
 * Turns a text script into checked commands. ParseScript reads the text line by line and
 * SplitWords breaks each line into words. The first word becomes the verb and the rest its
 * arguments, stored with the line number and the trimmed line text for messages. Check then
 * validates the arguments of each verb and, on the first mismatch, throws ScriptSyntaxError with a
 * usage line. Name tables for scroll actions and a lookup of the seed command complete the file.
 */
#include "game/platform/script/script.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "game/base/format.h"
#include "game/platform/controls.h"
#include "game/platform/keys.h"

namespace b3 {

namespace {

// Spaces, tabs and carriage returns separate words. A double quote starts a quoted part that keeps
// them and '#', and inside it a backslash takes the next character as it is. Outside quotes, '#'
// ends the line. A quote can join a word: ab"c d"e gives the one word abc de, and "" gives an
// empty word.
std::vector<std::string> SplitWords(const std::string& line, int lineNumber) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size()) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw ScriptSyntaxError(Format("script line %d: unterminated quote", lineNumber));
  if (inWord) words.push_back(word);
  return words;
}

// Allows digits only, with a leading minus when asked, and fewer than ten characters in all, so
// the value always fits an int for the stoi and stol calls in Check: "-12345678" passes and
// "1234567890" does not.
bool IsInteger(const std::string& s, bool allowNegative = false) {
  if (s.empty()) return false;
  size_t i = (allowNegative && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return s.size() < 10;
}

// Never returns, so the checks after a call can assume the arguments so far were accepted.
[[noreturn]] void Bad(const ScriptCommand& c, const char* usage) {
  throw ScriptSyntaxError(Format("script line %d: \"%s\": usage: %s", c.line, c.text.c_str(), usage));
}

void Check(const ScriptCommand& c) {
  const auto& a = c.args;
  const std::string& v = c.verb;
  // Requires exactly n arguments, each an integer, negatives allowed.
  auto ints = [&](size_t n, const char* usage) {
    if (a.size() != n) Bad(c, usage);
    for (const auto& s : a)
      if (!IsInteger(s, true)) Bad(c, usage);
  };
  if (v == "key") {
    if (a.size() != 1 || !KeyFromName(a[0]))
      Bad(c, "key NAME (A-Z, 0-9, F1-F12, Enter, Esc, Space, arrows, ...)");
  } else if (v == "pad") {
    if (a.size() != 1 || !PadButtonFromName(a[0]))
      Bad(c,
          "pad BUTTON (a, b, x, y, back, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, "
          "dpdown, dpleft, dpright, lefttrigger, righttrigger)");
  } else if (v == "axis") {
    if (a.size() != 2 || !PadAxisFromName(a[0]) || !IsInteger(a[1], true) || std::stol(a[1]) < -32768 ||
        std::stol(a[1]) > 32767)
      Bad(c, "axis leftx|lefty|lefttrigger|righttrigger VALUE (-32768..32767)");
  } else if (v == "click" || v == "rclick" || v == "move") {
    ints(2, "click|rclick|move X Y");
  } else if (v == "tick") {
    // Either no argument or one positive count; a bare "0" is refused.
    if (a.size() > 1 || (a.size() == 1 && (!IsInteger(a[0]) || a[0] == "0"))) Bad(c, "tick [N]");
  } else if (v == "wait" || v == "idle") {
    if (a.size() != 1 || !IsInteger(a[0])) Bad(c, "wait|idle MS");
  } else if (v == "seed") {
    // Checked here rather than with IsInteger, whose nine-character limit would refuse seeds above
    // 999999999; up to ten digits are allowed, and the value must fit 32 bits.
    if (a.size() != 1 || a[0].empty() || a[0].size() > 10 ||
        a[0].find_first_not_of("0123456789") != std::string::npos || std::stoull(a[0]) > 0xFFFFFFFFull)
      Bad(c, "seed N (0-4294967295)");
  } else if (v == "scroll") {
    const char* usage = "scroll h|v lineup|linedown|pageup|pagedown|top|bottom|track POS|position POS";
    if (a.size() < 2 || (a[0] != "h" && a[0] != "v") || !ScrollActionFromName(a[1])) Bad(c, usage);
    const bool thumb = a[1] == "track" || a[1] == "position";
    // track and position take a third argument, the thumb position; the other actions take none.
    if (a.size() != (thumb ? 3u : 2u) || (thumb && !IsInteger(a[2]))) Bad(c, usage);
  } else if (v == "close") {
    if (!a.empty()) Bad(c, "close");
  } else if (v == "resize") {
    ints(2, "resize W H");
    if (std::stoi(a[0]) < 1 || std::stoi(a[1]) < 1 || std::stoi(a[0]) > 8192 || std::stoi(a[1]) > 8192)
      Bad(c, "resize W H (1..8192)");
  } else if (v == "screenshot" || v == "texts") {
    if (a.size() != 1) Bad(c, "screenshot|texts PATH");
  } else if (v == "menu") {
    if (a.size() != 1 || (a[0] != "none" && !IsInteger(a[0]))) Bad(c, "menu ID|none");
  } else if (v == "msgbox") {
    static const char* answers[] = {"ok", "cancel", "yes", "no", "retry", "ignore", "abort"};
    bool ok = a.size() == 1;
    if (ok) {
      ok = false;
      for (const char* s : answers) ok |= a[0] == s;
    }
    if (!ok) Bad(c, "msgbox ok|cancel|yes|no|retry|ignore|abort");
  } else if (v == "dialog") {
    const char* usage = "dialog ok|cancel|press ID [ID=VALUE ...] | dialog show";
    if (a.empty()) Bad(c, usage);
    size_t first = 1;
    if (a[0] == "show") {
      if (a.size() != 1) Bad(c, usage);
    } else if (a[0] == "press") {
      if (a.size() < 2 || !IsInteger(a[1])) Bad(c, usage);
      first = 2;
    } else if (a[0] != "ok" && a[0] != "cancel") {
      Bad(c, usage);
    }
    // After the first word, or after press ID, every argument must be ID=VALUE with an integer ID;
    // the value itself is not checked.
    for (size_t i = first; i < a.size(); ++i) {
      const size_t eq = a[i].find('=');
      if (eq == std::string::npos || !IsInteger(a[i].substr(0, eq))) Bad(c, usage);
    }
  } else if (v == "file") {
    if (a.size() != 1) Bad(c, "file PATH|cancel");
  } else {
    throw ScriptSyntaxError(Format("script line %d: unknown command \"%s\"", c.line, v.c_str()));
  }
}

}  // namespace

namespace {

constexpr std::pair<const char*, ScrollAction> kScrollActions[] = {
    {"lineup", ScrollAction::kLineUp},    {"linedown", ScrollAction::kLineDown},
    {"pageup", ScrollAction::kPageUp},    {"pagedown", ScrollAction::kPageDown},
    {"track", ScrollAction::kThumbTrack}, {"position", ScrollAction::kThumbPosition},
    {"top", ScrollAction::kTop},          {"bottom", ScrollAction::kBottom},
};

}  // namespace

std::optional<ScrollAction> ScrollActionFromName(const std::string& name) {
  for (const auto& [n, action] : kScrollActions)
    if (name == n) return action;
  return std::nullopt;
}

// Returns "lineup" for a value missing from the table.
const char* ScrollActionName(ScrollAction action) {
  for (const auto& [n, a] : kScrollActions)
    if (a == action) return n;
  return "lineup";
}

std::optional<uint32_t> ScriptSeed(const std::vector<ScriptCommand>& script) {
  for (const ScriptCommand& c : script)
    if (c.verb == "seed") return static_cast<uint32_t>(std::stoull(c.args[0]));
  return std::nullopt;
}

std::vector<ScriptCommand> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Every line counts, blank and comment-only ones too, so the numbers in messages match the
    // text.
    ++number;
    auto words = SplitWords(line, number);
    if (words.empty()) continue;
    ScriptCommand c;
    c.line = number;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    // Since words were found, start is a real position; trailing spaces, tabs and carriage returns
    // are cut from the stored text.
    const size_t end = line.find_last_not_of(" \t\r");
    const size_t start = line.find_first_not_of(" \t");
    c.text = line.substr(start, end - start + 1);
    // Each command is checked before it is stored, so one bad line throws and no list is returned.
    Check(c);
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace b3
