/*
 * Maps keyboard chords and gamepad buttons onto the game's actions and keeps that map in a TOML
 * settings file. Each action has a fixed game key event and default bindings. A Controls starts
 * from those defaults, and a chord or button looked up through it yields its action's game key.
 * ParseControls reads a file over the defaults and refuses one that binds a chord or button to two
 * actions, while ControlsText writes the same form back. LoadControls falls back to the defaults
 * and sets a damaged file aside.
 */
#include "game/platform/controls.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "game/base/files.h"
#include "game/base/format.h"
#include "game/platform/settings_toml.h"
#include "game/platform/window_file.h"

namespace b3 {

namespace {

// Indexed by the PadButton value, so the order must follow the enum; these names are also the
// words the pad table of the file uses.
constexpr const char* kPadNames[kPadButtonCount] = {"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright",
                                                    "lefttrigger",
                                                    "righttrigger"};

// The keys a binding may name, as the window names them. Single printable characters
// (";", "[", "/", …) are keys as well.
constexpr const char* kNamedKeys[] = {
    "Return",   "Escape",       "Space",    "Tab",      "Backspace", "Insert",   "Delete",   "Left",
    "Right",    "Up",           "Down",     "PageUp",   "PageDown",  "Home",     "End",      "Keypad 0",
    "Keypad 1", "Keypad 2",     "Keypad 3", "Keypad 4", "Keypad 5",  "Keypad 6", "Keypad 7", "Keypad 8",
    "Keypad 9", "Keypad Enter", "Keypad +", "Keypad -", "Keypad *",  "Keypad /", "Keypad .", "F1",
    "F2",       "F3",           "F4",       "F5",       "F6",        "F7",       "F8",       "F9",
    "F10",      "F11",          "F12"};

using P = PadButton;

KeyEvent Ctrl(int k) { return KeyEvent{k, true, false}; }
KeyEvent Plain(int k) { return KeyEvent{k, false, false}; }

// The order here gives each action its index, which Controls, ActionIndex and the line order of
// the saved file all use; the id is the file's key.
std::vector<Action> MakeActions() {
  // One action for each key the screens answer to; a key does several things, one on
  // each screen, and its action is named by all of them.
  return {
      {"up",
       "Walk north, aim up, drag up 5, scroll up",
       Plain(key::kUp),
       {"Up"},
       {P::kDpadUp, P::kRightShoulder}},
      {"down",
       "Walk south, aim down, drag down 5, scroll down",
       Plain(key::kDown),
       {"Down"},
       {P::kDpadDown, P::kLeftShoulder}},
      {"left", "Walk west, aim left, drag down 1", Plain(key::kLeft), {"Left"}, {P::kDpadLeft}},
      {"right", "Walk east, aim right, drag up 1", Plain(key::kRight), {"Right"}, {P::kDpadRight}},
      {"choose", "Choose, OK, cast, reel", Plain(key::kEnter), {"Return"}, {P::kA, P::kRightTrigger}},
      {"back", "Cancel, close, give up the cast, reel in", Plain(key::kEscape), {"Escape"}, {P::kB}},
      {"pull", "Pull, strike, show the coordinates", Plain(key::kSpace), {"Space"}, {P::kX}},
      {"board", "Board or leave boat", Plain('E'), {"E"}, {P::kY}},
      {"motor", "Choose or stop the motor", Plain('M'), {"M"}, {P::kStart}},
      {"end_session", "End the session", Plain('D'), {"D"}, {P::kBack}},
      {"end_session_f9", "End the session (F9)", Plain(key::kF1 + 8), {"F9"}, {}},
      {"freespool", "Freespool", Plain('F'), {"F"}, {P::kLeftTrigger}},
      {"antireverse", "Antireverse", Ctrl('A'), {"ctrl+A"}, {P::kLeftStick}},
      {"depth_finder", "Depth finder", Ctrl('D'), {"ctrl+D"}, {}},
      {"rod_down", "Set the rod down", Ctrl('S'), {"ctrl+S"}, {}},
      {"rig_1", "Rig 1", Plain('1'), {"1"}, {}},
      {"rig_2", "Rig 2", Plain('2'), {"2"}, {}},
      {"rig_3", "Rig 3", Plain('3'), {"3"}, {}},
      {"rig_4", "Rig 4", Plain('4'), {"4"}, {}},
      {"page_up", "Page up", Plain(key::kPageUp), {"PageUp"}, {}},
      {"page_down", "Page down", Plain(key::kPageDown), {"PageDown"}, {}},
      {"top", "Top", Plain(key::kHome), {"Home"}, {}},
      {"bottom", "Bottom", Plain(key::kEnd), {"End"}, {}},
      {"help", "Help", Plain(key::kF1), {"F1"}, {P::kRightStick}},
  };
}

// Compares ASCII without regard to case; the cast to unsigned char keeps tolower defined for bytes
// above 127.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The window's spelling of a key name; nothing for a key it does not know.
std::optional<std::string> CanonicalKey(std::string_view name) {
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // Control characters, space, DEL and bytes above it are refused, and a letter is upper-cased,
    // so "ctrl+a" and "ctrl+A" give the same chord.
    if (c <= ' ' || c >= 0x7F) return std::nullopt;  // Space is "Space"
    return std::string(1, static_cast<char>(std::toupper(c)));
  }
  // Named keys match in any case but come back in the table's spelling; for example, "pageup"
  // becomes "PageUp".
  for (const char* k : kNamedKeys)
    if (SameText(k, name)) return std::string(k);
  return std::nullopt;
}

bool TakePrefix(std::string_view& s, std::string_view prefix) {
  // The prefix must leave at least one character: "ctrl++" yields the key "+", while "ctrl+" alone
  // stays whole and then fails as a key name.
  if (s.size() <= prefix.size() || !SameText(s.substr(0, prefix.size()), prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

// Reads one action's array of names into `out`.
template <typename T, typename FromName>
bool ReadNames(const toml::node& node, FromName fromName, std::vector<T>* out, std::string* error,
               const std::string& where) {
  const auto* array = node.as_array();
  if (!array) {
    *error = where + " must be a list of names";
    return false;
  }
  // The list replaces whatever out held; a non-list, a non-text item or an unknown name stops with
  // a message that starts with where.
  out->clear();
  for (const auto& item : *array) {
    const auto* text = item.as_string();
    const auto value = text ? fromName(text->get()) : std::nullopt;
    if (!value) {
      *error =
          where + ": " + (text ? "no such name \"" + text->get() + "\"" : std::string("a name must be text"));
      return false;
    }
    // Repeats within one list are dropped, so ["A", "a"] gives one chord.
    if (std::find(out->begin(), out->end(), *value) == out->end()) out->push_back(*value);
  }
  return true;
}

// A TOML basic string: key names are printable ASCII, so only `"` and `\` need escapes.
std::string QuoteToml(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

const char* PadButtonName(PadButton button) { return kPadNames[static_cast<int>(button)]; }

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (SameText(kPadNames[i], name)) return static_cast<PadButton>(i);
  return std::nullopt;
}

// Axis names also match in any case, and their order gives the PadAxis value.
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  constexpr const char* kNames[] = {"leftx", "lefty", "lefttrigger", "righttrigger"};
  for (int i = 0; i < 4; ++i)
    if (SameText(kNames[i], name)) return static_cast<PadAxis>(i);
  return std::nullopt;
}

const std::vector<Action>& Actions() {
  // Built on the first call and shared by every later one.
  static const std::vector<Action> actions = MakeActions();
  return actions;
}

// Action ids must match exactly, case included, unlike key names; an unknown id gives -1.
int ActionIndex(std::string_view id) {
  const auto& actions = Actions();
  for (size_t i = 0; i < actions.size(); ++i)
    if (id == actions[i].id) return static_cast<int>(i);
  return -1;
}

std::optional<KeyChord> KeyChordFromName(std::string_view name) {
  KeyChord chord;
  // Looping lets modifiers come in any order: "alt+ctrl+x" reads as ctrl and alt with key "X",
  // which KeyChordName writes back as "ctrl+alt+X".
  for (bool again = true; again;) {
    again = false;
    if (TakePrefix(name, "ctrl+")) chord.ctrl = again = true;
    if (TakePrefix(name, "shift+")) chord.shift = again = true;
    if (TakePrefix(name, "alt+")) chord.alt = again = true;
  }
  auto key = CanonicalKey(name);
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

std::string KeyChordName(const KeyChord& chord) {
  std::string name;
  if (chord.ctrl) name += "ctrl+";
  if (chord.shift) name += "shift+";
  if (chord.alt) name += "alt+";
  return name + chord.key;
}

Controls::Controls() {
  for (const Action& action : Actions()) {
    std::vector<KeyChord> keys;
    // Every default key name in the action table must parse, since the result is used without a
    // check.
    for (const char* k : action.keys) keys.push_back(*KeyChordFromName(k));
    keys_.push_back(std::move(keys));
    pad_.push_back(action.pad);
  }
}

// The first action holding the chord wins; the result is -1 when none holds it.
int Controls::ActionOf(const KeyChord& chord) const {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (std::find(keys_[i].begin(), keys_[i].end(), chord) != keys_[i].end()) return static_cast<int>(i);
  return -1;
}

int Controls::ActionOf(PadButton button) const {
  for (size_t i = 0; i < pad_.size(); ++i)
    if (std::find(pad_[i].begin(), pad_[i].end(), button) != pad_[i].end()) return static_cast<int>(i);
  return -1;
}

std::optional<KeyEvent> Controls::KeyFor(const KeyChord& chord) const {
  const int action = ActionOf(chord);
  if (action < 0) return std::nullopt;
  // The game gets the action's fixed key event, so rebinding changes only which chord produces it.
  return Actions()[action].gameKey;
}

std::optional<KeyEvent> Controls::KeyFor(PadButton button) const {
  const int action = ActionOf(button);
  if (action < 0) return std::nullopt;
  return Actions()[action].gameKey;
}

void Controls::Bind(int action, const KeyChord& chord) {
  // Taking the chord out of every action first keeps it in one action only; if this action already
  // had it, it moves to the end of the list. The action must be an index into Actions().
  for (auto& keys : keys_) keys.erase(std::remove(keys.begin(), keys.end(), chord), keys.end());
  keys_[action].push_back(chord);
}

void Controls::Bind(int action, PadButton button) {
  for (auto& pad : pad_) pad.erase(std::remove(pad.begin(), pad.end(), button), pad.end());
  pad_[action].push_back(button);
}

std::optional<std::filesystem::path> ControlsFilePath() { return SettingsFilePath("controls.toml"); }

std::optional<Controls> ParseControls(std::string_view text, std::string* error) {
  // Text that is not valid settings TOML ends the parse with nothing.
  auto parsed = ParseSettingsToml(text, error);
  if (!parsed) return std::nullopt;
  const toml::table& table = *parsed;
  // Parsing starts from the defaults, so an action the file leaves out keeps its default bindings.
  Controls controls;
  for (const auto& [section, node] : table) {
    const bool keys = section.str() == "keys";
    if (!keys && section.str() != "pad") continue;  // a later version's settings
    const auto* actions = node.as_table();
    if (!actions) {
      *error = std::string(section.str()) + " must be a table of actions";
      return std::nullopt;
    }
    for (const auto& [id, list] : *actions) {
      const int action = ActionIndex(id.str());
      if (action < 0) continue;  // an action of a later version
      // This names the entry in messages, for example "keys.board".
      const std::string where =
          Format("%s.%s", std::string(section.str()).c_str(), std::string(id.str()).c_str());
      if (keys) {
        std::vector<KeyChord> chords;
        if (!ReadNames(list, KeyChordFromName, &chords, error, where)) return std::nullopt;
        controls.SetKeys(action, std::move(chords));
      } else {
        std::vector<PadButton> buttons;
        if (!ReadNames(list, PadButtonFromName, &buttons, error, where)) return std::nullopt;
        controls.SetPad(action, std::move(buttons));
      }
    }
  }
  // A key or a button does one thing: bound to two actions, the file is not the player's.
  const int count = static_cast<int>(Actions().size());
  for (int i = 0; i < count; ++i) {
    // ActionOf reports the first action holding a chord, so a chord also held by an earlier action
    // gives another index here, and the file is refused.
    for (const auto& chord : controls.Keys(i))
      if (controls.ActionOf(chord) != i) {
        *error = "the key " + KeyChordName(chord) + " is bound to two actions";
        return std::nullopt;
      }
    for (PadButton button : controls.Pad(i))
      if (controls.ActionOf(button) != i) {
        *error = std::string("the pad button ") + PadButtonName(button) + " is bound to two actions";
        return std::nullopt;
      }
  }
  return controls;
}

std::string ControlsText(const Controls& controls) {
  const auto& actions = Actions();
  auto list = [](const auto& names) {
    std::string text = "[";
    // Each list is its quoted names joined by commas, for example ["ctrl+A"], or [] for an action
    // with nothing bound.
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + QuoteToml(names[i]);
    return text + "]";
  };
  // Every action gets a line in both tables, in table order, even with nothing bound.
  std::string text = "# Bogwaddle III: the keys and gamepad buttons of the game's actions\n\n[keys]\n";
  for (size_t i = 0; i < actions.size(); ++i) {
    std::vector<std::string> names;
    for (const auto& chord : controls.Keys(static_cast<int>(i))) names.push_back(KeyChordName(chord));
    // Ids go in bare as TOML keys; they are lower-case letters and underscores.
    text += Format("%s = %s\n", actions[i].id, list(names).c_str());
  }
  text += "\n[pad]\n";
  for (size_t i = 0; i < actions.size(); ++i) {
    std::vector<std::string> names;
    for (PadButton button : controls.Pad(static_cast<int>(i))) names.push_back(PadButtonName(button));
    text += Format("%s = %s\n", actions[i].id, list(names).c_str());
  }
  return text;
}

Controls LoadControls(const std::filesystem::path& path) {
  const auto bytes = ReadWholeFile(path);
  // When the file cannot be read, the defaults come back without a message.
  if (!bytes) return Controls();
  std::string error;
  auto controls =
      ParseControls(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  if (controls) return *controls;
  std::filesystem::path aside = path;
  aside += ".damaged";
  std::error_code ec;
  // The text goes aside as path.damaged, so a later save does not overwrite it; a failed rename
  // only drops the note about it from the warning.
  std::filesystem::rename(path, aside, ec);
  std::fprintf(stderr, "bogwaddle3: warning: %s is damaged (%s); the game uses its own keys%s\n",
               path.c_str(), error.c_str(),
               ec ? "" : Format(" (the file is kept as %s)", aside.c_str()).c_str());
  return Controls();
}

bool SaveControls(const std::filesystem::path& path, const Controls& controls) {
  std::error_code ec;
  // The settings folder is made first; a failure there skips the write, and its message is the one
  // printed.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  // True only when the folder exists and the text ControlsText makes was written.
  if (!ec && WriteFileAtomically(path, ControlsText(controls), &error)) return true;
  if (ec) error = ec.message();
  std::fprintf(stderr, "bogwaddle3: the controls are not kept: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

Controls& CurrentControls() {
  // One Controls for the whole run, made with the default bindings on first use.
  static Controls controls;
  return controls;
}

}  // namespace b3
