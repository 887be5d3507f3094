#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/keys.h"

namespace b3 {

// The player's controls. Every key the game's screens answer to is an action; a player
// binds keys of the keyboard and buttons of a gamepad to it, and the window turns each
// into the key the screens have always known the action by (the action's game key). So
// the screens never learn about bindings, and with the defaults every key does what it
// always did. A key bound to no action reaches the game as itself.

// A key of the keyboard with the modifiers held, by the window's own key names ("Up",
// "Return", "E", "Keypad 1", "F9", ";"); written "ctrl+shift+alt+NAME" in that order.
struct KeyChord {
  std::string key;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool operator==(const KeyChord&) const = default;
};

// The gamepad's buttons by their standard names; the triggers count as buttons pressed
// when pulled more than half way.
enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kLeftTrigger,
  kRightTrigger,
};
constexpr int kPadButtonCount = 17;

// "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "lefttrigger", "righttrigger".
const char* PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);

// The sticks' and triggers' axes a script moves: "leftx", "lefty" (-32768..32767, right
// and down positive), "lefttrigger", "righttrigger" (0..32767).
enum class PadAxis { kLeftX, kLeftY, kLeftTrigger, kRightTrigger };
std::optional<PadAxis> PadAxisFromName(std::string_view name);
// How far a stick or trigger must be moved to count as a press.
constexpr int kPadAxisPress = 16000;

struct Action {
  const char* id;                 // its name in controls.toml
  const char* name;               // what it does, as the Controls page lists it
  KeyEvent gameKey;               // the key the screens know it by
  std::vector<const char*> keys;  // default key chords
  std::vector<PadButton> pad;     // default pad buttons
};

// Every action, in the order the Controls page lists them.
const std::vector<Action>& Actions();
int ActionIndex(std::string_view id);  // -1 when there is none

std::optional<KeyChord> KeyChordFromName(std::string_view name);
std::string KeyChordName(const KeyChord& chord);

class Controls {
 public:
  // The default bindings.
  Controls();

  // The game key of the action a chord or a pad button is bound to; nothing when it is
  // bound to none.
  std::optional<KeyEvent> KeyFor(const KeyChord& chord) const;
  std::optional<KeyEvent> KeyFor(PadButton button) const;
  // The action a chord or a button is bound to, -1 for none.
  int ActionOf(const KeyChord& chord) const;
  int ActionOf(PadButton button) const;

  const std::vector<KeyChord>& Keys(int action) const { return keys_[action]; }
  const std::vector<PadButton>& Pad(int action) const { return pad_[action]; }
  // Binds a chord or a button to an action, taking it from any other action first (the
  // Controls page has asked the player which one keeps it).
  void Bind(int action, const KeyChord& chord);
  void Bind(int action, PadButton button);
  void SetKeys(int action, std::vector<KeyChord> keys) { keys_[action] = std::move(keys); }
  void SetPad(int action, std::vector<PadButton> pad) { pad_[action] = std::move(pad); }

  bool operator==(const Controls&) const = default;

 private:
  std::vector<std::vector<KeyChord>> keys_;
  std::vector<std::vector<PadButton>> pad_;
};

// $XDG_CONFIG_HOME/bogwaddle3/controls.toml, else ~/.config/bogwaddle3/controls.toml.
std::optional<std::filesystem::path> ControlsFilePath();

// The bindings of a controls file's text; nothing, with the reason in `error`, when the
// text is not a controls file (bad TOML, an unknown key or button name, a value of the
// wrong type, a key or button bound to two actions). An action the file leaves out keeps
// its defaults.
std::optional<Controls> ParseControls(std::string_view text, std::string* error);
std::string ControlsText(const Controls& controls);

// Reads the file: the defaults when it is missing (silently) or damaged (one warning on
// standard error; the damaged file is renamed to controls.toml.damaged, so the player's
// work is kept and the next save starts a fresh file).
Controls LoadControls(const std::filesystem::path& path);
// Writes the file atomically, making its folder when needed; false, with a line on
// standard error, when it cannot.
bool SaveControls(const std::filesystem::path& path, const Controls& controls);

// The controls the window uses (the defaults until LoadControls' result is set).
Controls& CurrentControls();

}  // namespace b3
