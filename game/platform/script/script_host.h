#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/platform/controls.h"
#include "game/platform/host.h"
#include "game/platform/script/script.h"
#include "game/platform/transcript.h"
#include "game/platform/window_handler.h"

namespace b3 {

struct ScriptHostOptions {
  std::filesystem::path dataDir;
  std::filesystem::path transcript;  // empty: the transcript goes to standard output
  int width = 640;                   // the window's inside, scroll bars included
  int height = 480;
};

// The headless window: a script gives the input and answers every modal window; a
// transcript records what the game showed; time is a virtual clock that only the
// script's `tick` and `wait` (and Host::Delay) move. A whole run is repeatable from its
// seed. The script format is described in the README ("Script format").
class ScriptHost : public Host {
 public:
  ScriptHost(std::vector<ScriptCommand> script, ScriptHostOptions options);
  ~ScriptHost() override;

  void Attach(WindowHandler& window) { window_ = &window; }

  // Runs `start` (the game's start-up), then the script's commands one by one, painting
  // whatever was invalidated after each. Returns the exit status: the one given to Quit,
  // 0 when the script ends, 3 when a modal window is not answered, 2 when a command
  // cannot be carried out.
  int RunProgram(const std::function<void()>& start);

  // A window that shows the run: called with the client area and the clock after the
  // start, after each command and after each timer tick; returning false ends the run there.
  void ShowEachStep(std::function<bool(const Surface&, uint64_t)> show) { show_ = std::move(show); }

  // Sets the controls a `dialog` answer names (its words from `first` on, ID=VALUE).
  void ApplyDialogValues(DialogModel& dialog, const ScriptCommand& c, size_t first);

  // The transcript so far, one event per line.
  const std::vector<std::string>& Transcript() const { return transcript_.Lines(); }

  // Host
  int ClientWidth() const override { return surface_.Width(); }
  int ClientHeight() const override { return surface_.Height(); }
  Surface& Client() override { return surface_; }
  void Invalidate(bool erase) override;
  void InvalidateRect(const Rect& rect, bool erase) override;
  void UpdateNow() override { PaintPending(); }
  void ScrollClient(int dx, int dy) override;
  uint32_t Milliseconds() override { return now_; }
  void SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override;
  void Delay(int ms) override;
  int TrackPopupMenu(const PopupMenu& menu, int clientX, int clientY) override;
  MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                       MsgIcon icon) override;
  DialogResult RunDialog(DialogModel& dialog) override;
  std::optional<std::filesystem::path> FileDialog(const FileDialogSpec& spec) override;
  void ShowBusy(const std::string& text) override;
  void HideBusy() override {}
  void PlaySound(const std::filesystem::path& file, bool loop) override;
  void StopSounds() override;
  void Tone(int hz, int ms) override;
  void StopTones() override;
  void OpenDocument(const std::filesystem::path& file) override;
  void ShowScrollBars(bool show) override;
  void SetScrollRange(ScrollAxis axis, int max) override;
  void SetScrollPos(ScrollAxis axis, int pos) override;
  void SetCursorShape(CursorShape shape) override;
  void SetCursorPos(int clientX, int clientY) override { cursor_ = {clientX, clientY}; }
  Point CursorPos() const override { return cursor_; }
  void Quit(int status) override;
  bool QuitRequested() const override { return quit_; }
  void Trace(const std::string& event) override;
  const std::filesystem::path& DataDir() const override { return options_.dataDir; }

 private:
  void PadPress(PadButton button);
  void PadAxisMove(PadAxis axis, int value);
  struct Timer {
    int period = 0;
    uint64_t due = 0;
    uint64_t order = 0;  // ties fire in the order the timers were set
  };

  void Execute(const ScriptCommand& c);
  void PaintPending();
  // The next command when it answers a modal window of this kind; stops the run otherwise.
  ScriptCommand TakeAnswer(const char* verb, const std::string& window);
  bool FireNextTimer(uint64_t limit);
  void Tick(int count);
  void Wait(int ms);
  void Resize(int width, int height);
  void WriteTexts(const std::filesystem::path& path);
  void ShowDialog(const DialogModel& dialog, const std::string& what);

  std::deque<ScriptCommand> script_;
  std::function<bool(const Surface&, uint64_t)> show_;
  ScriptHostOptions options_;
  WindowHandler* window_ = nullptr;
  Surface surface_;
  TranscriptWriter transcript_;

  bool invalid_ = false;
  bool erase_ = false;
  Rect invalidRect_;

  uint64_t now_ = 0;
  uint64_t timerOrder_ = 0;
  std::map<int, Timer> timers_;
  int modalDepth_ = 0;

  void UpdateClientSize();

  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool scrollBarsShown_ = false;
  Point cursor_;
  CursorShape cursorShape_ = CursorShape::kArrow;

  bool quit_ = false;
  int quitStatus_ = 0;
};

}  // namespace b3
