#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/platform/dialog.h"
#include "game/platform/keys.h"
#include "game/platform/window_handler.h"

namespace b3 {

// Writes a game script while a person plays in the window (--record FILE): the seed, every
// input as its script command, the timer events as `tick` and the time between events as
// `idle` (the window's clock then runs like the script's), and every answer to a modal
// window in order. Played with --script, the script makes the same game again.
// Each line is flushed at once, so a game that crashes keeps its recording.
class ScriptRecorder {
 public:
  ScriptRecorder() = default;
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  bool Open(const std::filesystem::path& path, uint32_t seed);
  bool Recording() const { return file_ != nullptr; }

  void Idle(uint64_t ms);
  void Tick();
  void Key(const KeyEvent& key);
  void Pad(const char* button);                // a gamepad button (its standard name)
  void Mouse(const char* verb, int x, int y);  // click, rclick, move
  void Scroll(ScrollAxis axis, ScrollAction action, int pos);
  void Resize(int width, int height);
  void Close();
  void Menu(int id);
  void MessageBox(MsgButtons buttons, MsgAnswer answer);
  // A button of a dialog pressed, with every value the dialog holds at that moment.
  void Dialog(const DialogModel& dialog, int button);
  void File(const std::filesystem::path* chosen);

 private:
  void Line(const std::string& line);
  void FlushTicks();

  std::FILE* file_ = nullptr;
  int ticks_ = 0;  // ticks not yet written (a run of them is one `tick N`)
};

// A script word in double quotes, with `"` and `\` escaped.
std::string QuoteScriptWord(const std::string& utf8);

}  // namespace b3
