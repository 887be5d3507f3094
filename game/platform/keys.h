#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace b3 {

// Key codes of the game: the classic virtual-key numbers, so that rules can say
// "37 left, 38 up, 39 right, 40 down" and 'E' as they are stored in the world files.
namespace key {
constexpr int kBackspace = 0x08;
constexpr int kTab = 0x09;
constexpr int kEnter = 0x0D;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their characters.
constexpr int kNumpad0 = 0x60;  // .. kNumpad0 + 9
constexpr int kF1 = 0x70;       // .. kF1 + 11 is F12
}  // namespace key

// One key press as the game window receives it.
struct KeyEvent {
  int key = 0;
  bool ctrl = false;
  bool shift = false;
};

// Script names: letters, digits, F1..F12, Enter, Esc, Space, Tab, Backspace, Insert,
// Delete, Left, Right, Up, Down, PageUp, PageDown, Home, End, Num0..Num9, each
// optionally preceded by "ctrl+" and/or "shift+". Case does not matter.
std::optional<KeyEvent> KeyFromName(std::string_view name);
std::string KeyName(const KeyEvent& key);

}  // namespace b3
