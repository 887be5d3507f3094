#pragma once

#include <SDL.h>

struct ImDrawData;

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/controls.h"
#include "game/platform/host.h"
#include "game/platform/script/script_recorder.h"
#include "game/platform/transcript.h"
#include "game/platform/window_file.h"
#include "game/platform/window_handler.h"

namespace b3 {

class SdlAudio;

struct SdlHostOptions {
  std::filesystem::path dataDir;
  int width = 640;
  int height = 480;
  // When set: once start-up is over and the window shows the main menu, what the window
  // shows is written to this PNG file and the program ends (the smoke test uses it).
  std::filesystem::path screenshotAtStart;
  // When set: the transcript of the run (the same lines as the script mode's) goes there.
  std::filesystem::path transcript;
  // The zoom 1..kMaxZoom; 0: the one the window file keeps, else the largest at which the
  // window fits the display.
  int zoom = 0;
  // The window file (window.toml) that keeps zoom, fullscreen and place between runs;
  // none: nothing is read or kept.
  std::optional<std::filesystem::path> windowFile;
  // The player's key and pad bindings (controls.toml), read at start-up and written by
  // the Controls page; none: the game's own keys.
  std::optional<std::filesystem::path> controlsFile;
  // When set: the game is recorded there as a game script (ScriptRecorder), with this
  // seed, and the window's clock runs like the script's.
  std::filesystem::path record;
  uint32_t seed = 0;
};

// The largest zoom at which a window of this client size and its decorations fit the
// display (SDL's video must be up).
int LargestFittingZoom(int width, int height);

// A modal window drawn with Dear ImGui over the frozen game screen.
class SdlModal {
 public:
  virtual ~SdlModal() = default;
  // Draws the window inside an ImGui frame; `active` is false while a window opened from
  // it is on top. Work that may open further modal windows goes into `pending`, which the
  // host runs after the frame.
  virtual void Draw(bool active) = 0;
  // A message box leaves the window behind it scrollable (scroll bars and wheel).
  virtual bool LetsWindowScroll() const { return false; }
  bool done = false;
  std::function<void()> pending;
};

// The game window on SDL2: a resizable window, the game's Surface shown through a
// streaming texture, timers from SDL's millisecond clock, sounds through SDL_mixer, and
// modal windows drawn with Dear ImGui in nested event loops.
class SdlHost : public Host {
 public:
  static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options, std::string* error);
  ~SdlHost() override;

  void Attach(WindowHandler& window) { window_ = &window; }
  // Runs `start` (the game's start-up), then the event loop until Quit; the exit status.
  int RunProgram(const std::function<void()>& start);

  // Host
  int ClientWidth() const override { return surface_.Width(); }
  int ClientHeight() const override { return surface_.Height(); }
  Surface& Client() override { return surface_; }
  void Invalidate(bool erase) override;
  void InvalidateRect(const Rect& rect, bool erase) override;
  void UpdateNow() override;
  void ScrollClient(int dx, int dy) override;
  uint32_t Milliseconds() override { return static_cast<uint32_t>(Clock()); }
  void SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override { timers_.erase(id); }
  // The recording of this game (nothing is written when none was asked for).
  ScriptRecorder& Recorder() { return recorder_; }
  void Delay(int ms) override;
  int TrackPopupMenu(const PopupMenu& menu, int clientX, int clientY) override;
  MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                       MsgIcon icon) override;
  DialogResult RunDialog(DialogModel& dialog) override;
  std::optional<std::filesystem::path> FileDialog(const FileDialogSpec& spec) override;
  void ShowBusy(const std::string& text) override;
  void HideBusy() override;
  void PlaySound(const std::filesystem::path& file, bool loop) override;
  void StopSounds() override;
  void Tone(int hz, int ms) override;
  void StopTones() override;
  void OpenDocument(const std::filesystem::path& file) override;
  void ShowScrollBars(bool show) override;
  void SetScrollRange(ScrollAxis axis, int max) override;
  void SetScrollPos(ScrollAxis axis, int pos) override;
  void SetCursorShape(CursorShape shape) override;
  void SetCursorPos(int clientX, int clientY) override;
  Point CursorPos() const override;
  void Quit(int status) override;
  bool QuitRequested() const override { return quit_; }
  void Trace(const std::string& event) override { transcript_.Line(event); }
  const std::filesystem::path& DataDir() const override { return options_.dataDir; }

  // Runs a modal window until it is done (nested event loop).
  void RunModal(SdlModal& modal);
  TranscriptWriter& Transcript() { return transcript_; }
  // True while the window shows its scroll bars.
  bool ScrollBarsShown() const { return barsShown_; }
  // Window pixels per client pixel, and whether the window fills the screen.
  int Zoom() const { return zoom_; }
  bool Fullscreen() const { return fullscreen_; }

 private:
  struct Timer {
    int period = 0;
    uint64_t due = 0;
    uint64_t order = 0;  // timers due at once fire in the order they were set
  };
  struct Bar {
    int max = 0;
    int pos = 0;
  };

  explicit SdlHost(const SdlHostOptions& options);
  bool Init(std::string* error);
  void SetupImGui();
  // Returns true when the event was a key or mouse button: the modal loop draws a frame
  // before the next one, so that a press and its release never fall into one frame.
  bool HandleEvent(const SDL_Event& e, bool modal);
  void DeliverKey(const SDL_KeyboardEvent& key);
  void FireDueTimers();
  // The game's clock: SDL's milliseconds, or while recording the script's clock, which
  // moves to the real time at each event (an `idle` in the recording).
  uint64_t Clock() const { return recorder_.Recording() ? now_ : SDL_GetTicks64(); }
  void CatchUp();
  void Scroll(ScrollAxis axis, ScrollAction action, int pos);
  void PaintPending();
  void RenderFrame();
  void DrawScrollBars();
  bool ScrollBarMouse(const SDL_Event& e);
  void Wheel(const SDL_Event& e);
  void UpdateClientSize();
  bool WriteWindowScreenshot(const std::filesystem::path& path);
  void DrawClient();

  // Zoom and fullscreen (sdl_zoom.cpp).
  int StartZoom(const std::optional<WindowSettings>& kept) const;
  bool WindowKey(const SDL_KeyboardEvent& key);
  void SetZoom(int zoom);
  void SetFullscreen(bool on);
  void LayOut(int windowWidth, int windowHeight);
  void RequestWindowSize(int width, int height);
  bool StaleWindowSize(const SDL_WindowEvent& e);
  const Surface& ZoomedClient();
  void ZoomedDrawing(bool on);
  SDL_Event ToClient(const SDL_Event& e) const;
  bool InsideWindow(int x, int y) const;
  void LoadImGuiFonts();
  void ImGuiInClientUnits();
  void PlaceImGuiDrawing(ImDrawData* drawing) const;
  void KeepWindow();
  std::filesystem::path Resolve(const std::filesystem::path& file) const;
  void ReapChildren();

  // Gamepads (sdl_pad.cpp): their buttons reach the game and the dialogs as the keys of
  // the actions they are bound to.
  bool PadEvent(const SDL_Event& e, bool modal, bool* press);
  void PadButtonChange(PadButton button, bool down, bool modal);
  void PadStick(bool modal);
  // Held buttons repeat, and the stick moves the cross-hair while the game aims; the
  // time in milliseconds until that next wants to run (or `wait` when nothing is held).
  uint64_t PadWait(uint64_t wait) const;
  void PadUpdate(bool modal);
  void Rumble(int ms);
  void ReleasePadKey(bool modal, bool now = false);
  void AttachTestPad();
  void PlayTestPad();
  // The cursor (sdl_cursor.cpp).
  void ZoomCursors();
  void ShowCursorShape();
  void PadOnly(bool on);

  SdlHostOptions options_;
  TranscriptWriter transcript_{false};
  WindowHandler* window_ = nullptr;
  SDL_Window* sdlWindow_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  Surface surface_;

  // The window's inside (client area and scroll bars) in client pixels, the zoom it is
  // shown at and where it starts in the window (fullscreen centres it on black).
  int insideWidth_ = 640;
  int insideHeight_ = 480;
  int zoom_ = 1;
  int windowedZoom_ = 1;
  int originX_ = 0;
  int originY_ = 0;
  bool fullscreen_ = false;
  std::optional<Point> windowedPlace_;
  std::optional<Point> requestedSize_;  // a new window size asked for and not yet seen
  uint64_t requestedAt_ = 0;
  Surface zoomed_;
  int fontZoom_ = 0;
  bool imgui_ = false;
  std::unique_ptr<SdlAudio> audio_;

  bool invalid_ = false;
  bool frameDirty_ = true;
  std::map<int, Timer> timers_;
  std::vector<SdlModal*> modals_;
  std::string busyText_;

  bool barsShown_ = false;
  Bar bars_[2];
  int dragAxis_ = -1;  // the bar whose thumb is being dragged
  int dragOffset_ = 0;

  SDL_Cursor* cursors_[3] = {nullptr, nullptr, nullptr};
  std::vector<int> children_;  // viewers started for documents

  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::optional<PadButton> held_;  // the button that repeats while held
  uint64_t repeatAt_ = 0;
  int stick_[2] = {0, 0};                 // the left stick, -32768..32767 across and down
  std::optional<PadButton> stickButton_;  // the d-pad button the stick stands for
  bool trigger_[2] = {false, false};
  uint64_t aimAt_ = 0;
  float aimRest_[2] = {0, 0};
  const char* padInput_ = nullptr;  // the pad button behind the key being handled
  CursorShape cursorShape_ = CursorShape::kArrow;
  uint64_t rumbleUntil_ = 0;
  std::optional<SDL_Event> padKeyUp_;  // the release of the key a pad button pressed
  int padKeyFrame_ = 0;                // the dialogs' frame it was pressed in
  int testPadFd_ = -1;
  SDL_Joystick* testPad_ = nullptr;
  std::string testPadText_;
  int cursorZoom_ = 0;     // the zoom the cursors were made at
  bool padOnly_ = false;   // the pad was used since the mouse last moved
  uint64_t warpedAt_ = 0;  // the stick moved the mouse (its motion is not the player's)

  ScriptRecorder recorder_;
  uint64_t now_ = 0;
  uint64_t startTicks_ = 0;
  uint64_t timerOrder_ = 0;
  Point pointer_;  // the last mouse position the game was told about (the script starts at 0,0)
  bool barsChanging_ = false;
  int recordingPaused_ = 0;  // inside a file dialog

  bool quit_ = false;
  int quitStatus_ = 0;
  bool closeRequested_ = false;
};

}  // namespace b3
