/*
 * Emulates the Program Manager DDE service on top of text group files that PROGMAN.INI lists.
 * Execute first parses the whole bracketed command string with ParseCommands, then RunOne applies
 * each command in order. Every command rereads the groups from disk through Groups and FindGroup,
 * and writes a changed group back whole through SaveGroup. Only two things are kept between
 * commands: current_, the active group set by CreateGroup or ShowGroup, and replaceAt_, the slot a
 * ReplaceItem leaves for the next AddItem. Request builds its reply from the same disk state, and
 * DdeConversation forwards both calls to the system's ProgramManager.
 */
#include "setup/system/program_manager.h"

#include <algorithm>
#include <cctype>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// The INI file passed to every IniFiles call here; its [Groups] section maps GroupN keys to group
// file paths.
constexpr const char* kProgmanIni = "PROGMAN.INI";

// One command of an execute string: its name and its arguments.
struct Command {
  std::string name;
  std::vector<std::string> args;
};

// An argument loses its quotes when it is one quoted string; otherwise it stays as
// written ("\"C:\\Program Files\\x.exe\" /p" keeps its quotes).
std::string CleanArgument(const std::string& raw) {
  // The argument is trimmed first, and the quotes are removed only when the second quote found is
  // the last character, so "\"a\" \"b\"" keeps all of its quotes.
  const std::string t = Trim(raw);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"' && t.find('"', 1) == t.size() - 1)
    return t.substr(1, t.size() - 2);
  return t;
}

// "[A(x,y)][B]" -> commands; false when the text is not well formed.
bool ParseCommands(const std::string& text, std::vector<Command>* out) {
  // i is the cursor shared with skipSpace, which skips every byte up to 32, control characters
  // included.
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
  };
  skipSpace();
  while (i < text.size()) {
    // Only whitespace may sit between commands; any other byte rejects the whole string.
    if (text[i] != '[') return false;
    ++i;
    Command cmd;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])))) cmd.name += text[i++];
    if (cmd.name.empty()) return false;
    skipSpace();
    // The argument list is optional, so "[X]" yields a command without arguments.
    if (i < text.size() && text[i] == '(') {
      ++i;
      std::string arg;
      bool quoted = false;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        // Quotes stay in the argument for CleanArgument to strip, and inside them commas and ')'
        // are plain characters: "(\"a,b\",c)" gives "a,b" and "c".
        if (c == '"') {
          quoted = !quoted;
          arg += c;
        } else if (!quoted && c == ',') {
          cmd.args.push_back(CleanArgument(arg));
          arg.clear();
        } else if (!quoted && c == ')') {
          closed = true;
          break;
        } else {
          arg += c;
        }
      }
      if (!closed) return false;
      // A lone empty argument is dropped, so "()" gives no arguments, while "(a,)" gives "a" and
      // "".
      if (!cmd.args.empty() || !Trim(arg).empty()) cmd.args.push_back(CleanArgument(arg));
      skipSpace();
    }
    // Whitespace may follow the name or the ')' before the closing ']'.
    if (i >= text.size() || text[i] != ']') return false;
    ++i;
    // When a later command fails to parse, out keeps the commands already parsed, but Execute then
    // runs none of them.
    out->push_back(std::move(cmd));
    skipSpace();
  }
  return true;
}

// Missing trailing arguments read as "", so optional fields default to empty.
std::string Arg(const std::vector<std::string>& args, size_t i) { return i < args.size() ? args[i] : ""; }

// A group file's bytes and back.
std::string FormatGroup(const ProgmanGroup& g) {
  // Values are written as they are, each ending at CRLF; RunOne refuses CR or LF in a group name
  // and in an item's name, command, icon path and working directory before saving.
  std::string out = "[Group]\r\nName=" + g.name + "\r\n";
  for (const ProgmanItem& item : g.items) {
    out += "[Item]\r\n";
    out += "Name=" + item.name + "\r\n";
    out += "Command=" + item.commandLine + "\r\n";
    out += "WorkingDirectory=" + item.workingDirectory + "\r\n";
    out += "IconPath=" + item.iconPath + "\r\n";
    out += "IconIndex=" + std::to_string(item.iconIndex) + "\r\n";
    out += "HotKey=" + item.hotKey + "\r\n";
    out += std::string("Minimized=") + (item.minimized ? "1" : "0") + "\r\n";
  }
  return out;
}

// Reads the layout FormatGroup writes. Keys match exactly, and a value runs from the first '=' to
// the end of its line, so a value may itself contain '='.
std::optional<ProgmanGroup> ParseGroup(std::string_view bytes) {
  ProgmanGroup g;
  // item points into g.items; emplace_back can move the elements, so item is reset to the new
  // back() at each [Item].
  ProgmanItem* item = nullptr;
  bool sawGroup = false;
  for (const std::string_view line : SplitLines(bytes)) {
    if (line.empty()) continue;
    if (line == "[Group]") {
      sawGroup = true;
      item = nullptr;
      continue;
    }
    if (line == "[Item]") {
      g.items.emplace_back();
      item = &g.items.back();
      continue;
    }
    const size_t eq = line.find('=');
    // Any key line before [Group], or any line without '=', makes the whole file unreadable.
    if (eq == std::string_view::npos || !sawGroup) return std::nullopt;
    const std::string key(line.substr(0, eq));
    const std::string value(line.substr(eq + 1));
    // Before the first [Item] only Name counts; unknown keys are ignored everywhere.
    if (!item) {
      if (key == "Name") g.name = value;
    } else if (key == "Name") {
      item->name = value;
    } else if (key == "Command") {
      item->commandLine = value;
    } else if (key == "WorkingDirectory") {
      item->workingDirectory = value;
    } else if (key == "IconPath") {
      item->iconPath = value;
    } else if (key == "IconIndex") {
      // atoi turns a non-numeric index into 0.
      item->iconIndex = std::atoi(value.c_str());
    } else if (key == "HotKey") {
      item->hotKey = value;
    } else if (key == "Minimized") {
      item->minimized = value == "1";
    }
  }
  // A file counts only with a [Group] line and a non-empty group name.
  if (!sawGroup || g.name.empty()) return std::nullopt;
  return g;
}

}  // namespace

std::vector<ProgmanGroup> ProgramManager::Groups() {
  IniFiles& ini = system_.ini();
  std::vector<std::pair<int, std::string>> files;
  for (const std::string& key : ini.GetKeyNames("Groups", kProgmanIni)) {
    if (!StartsWithText(key, "Group")) continue;
    // The number after "Group" orders the groups: "Group12" gives 12, and a key with no number
    // after it gives 0.
    files.emplace_back(std::atoi(key.c_str() + 5),
                       ini.GetPrivateProfileString("Groups", key, "", kProgmanIni));
  }
  // stable_sort keeps INI order among keys with the same number.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ProgmanGroup> groups;
  for (const auto& [n, file] : files) {
    // A file that ReadWholeFile does not return (asked with a limit of 1 << 20) is skipped rather
    // than failing the whole list.
    const auto bytes = system_.files().ReadWholeFile(file, 1 << 20);
    if (!bytes) continue;
    auto g = ParseGroup(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!g) continue;  // a damaged group file is left out
    // The path comes from PROGMAN.INI; group files do not store it.
    g->file = file;
    groups.push_back(std::move(*g));
  }
  return groups;
}

// Rereads every group file on each call and returns, as a copy, the first group whose name matches
// by SameText.
std::optional<ProgmanGroup> ProgramManager::FindGroup(const std::string& name) {
  for (ProgmanGroup& g : Groups())
    if (SameText(g.name, name)) return std::move(g);
  return std::nullopt;
}

bool ProgramManager::SaveGroup(const ProgmanGroup& group) {
  // Rewrites the whole file from the group in memory, through WriteFileAtomically.
  const std::string text = FormatGroup(group);
  return system_.files().WriteFileAtomically(
      group.file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool ProgramManager::RunOne(const std::string& name, const std::vector<std::string>& args) {
  IniFiles& ini = system_.ini();
  // An existing group of that name is not recreated; it just becomes the active group.
  if (SameText(name, "CreateGroup")) {
    const std::string group = Arg(args, 0);
    if (group.empty() || group.find_first_of("\r\n") != std::string::npos) return false;
    if (!FindGroup(group)) {
      // A group file named after the group: up to 8 letters and digits, made unique.
      std::string base;
      // Example: "My Games 2" keeps the eight characters of "MyGames2", each passed through
      // AnsiUpperChar. When that .GRP file exists, the first six characters plus 01, 02 and so on
      // are tried, with the number taken modulo 100.
      for (char c : group)
        if (std::isalnum(static_cast<unsigned char>(c)) && base.size() < 8) base += AnsiUpperChar(c);
      if (base.empty()) base = "GROUP";
      const std::string win = system_.GetWindowsDirectory();
      std::string file = win + "\\" + base + ".GRP";
      for (int n = 1; system_.files().PathExists(file); ++n)
        file = win + "\\" + base.substr(0, 6) + Format("%02d", n % 100) + ".GRP";
      ProgmanGroup g;
      g.name = group;
      g.file = file;
      // The group file is written before the INI entry, so a failed save leaves PROGMAN.INI
      // untouched.
      if (!SaveGroup(g)) return false;
      int slot = 1;
      while (ini.KeyExists("Groups", Format("Group%d", slot), kProgmanIni)) ++slot;
      if (!ini.WritePrivateProfileString("Groups", Format("Group%d", slot), file, kProgmanIni)) return false;
    }
    current_ = group;
    replaceAt_.reset();
    return true;
  }
  if (SameText(name, "ShowGroup")) {
    // Only the first argument is used; the show command argument is ignored.
    if (!FindGroup(Arg(args, 0))) return false;
    current_ = Arg(args, 0);
    return true;
  }
  if (SameText(name, "DeleteGroup")) {
    const auto g = FindGroup(Arg(args, 0));
    if (!g) return false;
    // Every [Groups] key whose value is this group's file is removed, not just the first.
    for (const std::string& key : ini.GetKeyNames("Groups", kProgmanIni))
      if (SameText(ini.GetPrivateProfileString("Groups", key, "", kProgmanIni), g->file) &&
          !ini.DeletePrivateProfileKey("Groups", key, kProgmanIni))
        return false;
    if (system_.files().FileExists(g->file) && !system_.files().DeleteFile(g->file)) return false;
    // The active group is cleared only when it is the deleted one.
    if (SameText(current_, g->name)) current_.clear();
    return true;
  }
  // The item commands work on the active group.
  auto g = current_.empty() ? std::nullopt : FindGroup(current_);
  if (!g) return false;
  auto find = [&](const std::string& item) {
    return std::find_if(g->items.begin(), g->items.end(),
                        [&](const ProgmanItem& i) { return SameText(i.name, item); });
  };
  if (SameText(name, "AddItem")) {
    ProgmanItem item;
    // Argument positions: 0 command, 1 name, 2 icon path, 3 icon index, 4 and 5 (x, y) unused, 6
    // directory, 7 hot key, 8 minimized.
    item.commandLine = Arg(args, 0);
    if (item.commandLine.empty()) return false;
    item.name = Arg(args, 1);
    // Without a name, the item is named by ExtractFileName of the command with one enclosing pair
    // of quotes removed.
    if (item.name.empty()) item.name = ExtractFileName(CleanArgument(item.commandLine));
    item.iconPath = Arg(args, 2);
    item.iconIndex = std::atoi(Arg(args, 3).c_str());
    item.workingDirectory = Arg(args, 6);
    item.hotKey = Arg(args, 7);
    item.minimized = Arg(args, 8) == "1";
    for (const std::string* s : {&item.name, &item.commandLine, &item.iconPath, &item.workingDirectory})
      if (s->find_first_of("\r\n") != std::string::npos) return false;
    // A slot left by ReplaceItem is used once and clamped to the list size; without one the item
    // is appended. Example: ReplaceItem on the second of three items leaves two items and slot 1,
    // so this AddItem puts the new item back in second place.
    const size_t at = std::min(replaceAt_.value_or(g->items.size()), g->items.size());
    g->items.insert(g->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    replaceAt_.reset();
    return SaveGroup(*g);
  }
  if (SameText(name, "ReplaceItem") || SameText(name, "DeleteItem")) {
    const auto it = find(Arg(args, 0));
    if (it == g->items.end()) return false;
    // The index is taken before erase invalidates the iterator.
    const size_t at = static_cast<size_t>(it - g->items.begin());
    g->items.erase(it);
    if (!SaveGroup(*g)) return false;
    if (SameText(name, "ReplaceItem")) replaceAt_ = at;
    return true;
  }
  // Any other command name is refused.
  return false;
}

uint32_t ProgramManager::Execute(const std::string& commands) {
  std::vector<Command> parsed;
  // The whole string is parsed before anything runs, so a malformed string changes nothing. The
  // commands then run in order, and the first failure stops the rest while earlier commands stay
  // done.
  if (!ParseCommands(commands, &parsed)) return kDdeNotProcessed;
  for (const Command& cmd : parsed)
    if (!RunOne(cmd.name, cmd.args)) return kDdeNotProcessed;
  return kDdeNoError;
}

std::optional<std::string> ProgramManager::Request(const std::string& item, uint32_t* error) {
  if (SameText(item, "GROUPS")) {
    std::string out;
    // Each name is followed by CRLF; with no groups the reply is empty but still succeeds.
    for (const ProgmanGroup& g : Groups()) out += g.name + "\r\n";
    if (error) *error = kDdeNoError;
    return out;
  }
  // Any other item is taken as a group name.
  const auto g = FindGroup(item);
  if (!g) {
    if (error) *error = kDdeNotProcessed;
    return std::nullopt;
  }
  std::string out =
      Format("\"%s\",%s,%d\r\n", g->name.c_str(), g->file.c_str(), static_cast<int>(g->items.size()));
  for (size_t i = 0; i < g->items.size(); ++i) {
    const ProgmanItem& it = g->items[i];
    // An empty hot key is reported as 0. x and y place items eight per row, 75 apart, so index 9
    // gives x 75 and y 75.
    out += Format("\"%s\",\"%s\",%s,%s,%d,%d,%d,%s,%d\r\n", it.name.c_str(), it.commandLine.c_str(),
                  it.workingDirectory.c_str(), it.iconPath.c_str(), static_cast<int>(i % 8) * 75,
                  static_cast<int>(i / 8) * 75, it.iconIndex, it.hotKey.empty() ? "0" : it.hotKey.c_str(),
                  it.minimized ? 1 : 0);
  }
  if (error) *error = kDdeNoError;
  return out;
}

uint32_t DdeConversation::Connect(System& system, const std::string& service, const std::string& topic,
                                  std::optional<DdeConversation>* conversation) {
  // A conversation is made only when the profile enables Program Manager and both service and
  // topic match PROGMAN by SameText; otherwise *conversation is left untouched.
  if (!system.Profile().programManager || !SameText(service, "PROGMAN") || !SameText(topic, "PROGMAN"))
    return kDdeNoConvEstablished;
  *conversation = DdeConversation(system);
  return kDdeNoError;
}

uint32_t DdeConversation::Execute(const std::string& command) { return system_->progman().Execute(command); }

std::optional<std::string> DdeConversation::Request(const std::string& item, uint32_t* error) {
  return system_->progman().Request(item, error);
}

}  // namespace setup
