#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/surface.h"

namespace b3 {

class DialogModel;

// Buttons, icons and answers of a message box.
enum class MsgButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel, kAbortRetryIgnore };
enum class MsgIcon { kNone, kStop, kInfo, kQuestion, kExclamation };
enum class MsgAnswer { kOk, kCancel, kYes, kNo, kRetry, kIgnore, kAbort };

// One entry of a popup menu. Id 0 is a separator. In the text "&" marks the access key
// ("&&" is a plain "&") and a tab starts the shortcut shown at the right ("&Help\tF1").
struct MenuItem {
  int id = 0;
  std::string text;
};

// A popup menu; the name identifies it in transcripts ("Main", "PrefishRelax", "AtHole").
struct PopupMenu {
  std::string name;
  std::vector<MenuItem> items;
};

enum class FileDialogKind { kOpen, kSave };

// The standard open and save dialogs. The filter is written as pairs of description and
// patterns, each followed by "|", the list ending in "||":
// "Bogwaddle III Character Files (*.c3)|*.c3|All Files (*.*)|*.*||". Patterns match
// without regard to case. The default extension ("*.c3", ".c3" or "c3") is added to a
// typed name that has none.
struct FileDialogSpec {
  FileDialogKind kind = FileDialogKind::kOpen;
  std::string title;
  std::string filter;
  std::string defaultExtension;
  bool overwritePrompt = true;  // save: ask before replacing an existing file
};

enum class DialogResult { kOk, kCancel };

// Host::Tone's length for a tone that sounds until Host::StopTones.
constexpr int kToneUntilStopped = -1;

// Shown scroll bars take this many pixels from the client area (right and bottom).
constexpr int kScrollBarSize = 16;
enum class ScrollAxis { kHorizontal, kVertical };
enum class CursorShape { kArrow, kCross, kWait, kHidden };

// The window the game runs in, one per program run. Every call is made on the game's one
// thread. Texts are the game's 8-bit text (Windows-1252); backends convert at the edge.
//
// Modal calls (TrackPopupMenu, MessageBox, RunDialog, FileDialog) block until answered.
// While one is open the window still paints what has been invalidated, but no timer
// fires and no input reaches the game, so the rules are never re-entered from inside one
// of their own message boxes.
class Host {
 public:
  virtual ~Host() = default;

  // --- The client area -------------------------------------------------------------------
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // The frame the window shows. Painting normally happens in WindowHandler::OnPaint; a
  // rule may also draw here directly (what it draws is shown with the next frame).
  virtual Surface& Client() = 0;
  // Marks the whole client area (or a part) for the next paint. With `erase` the part is
  // filled with the black background before the paint.
  virtual void Invalidate(bool erase = true) = 0;
  virtual void InvalidateRect(const Rect& rect, bool erase = true) = 0;
  // Paints what is invalidated now, without waiting for the event loop.
  virtual void UpdateNow() = 0;
  // Moves the client area's content by (dx, dy) and invalidates the uncovered part.
  virtual void ScrollClient(int dx, int dy) = 0;

  // --- Time ------------------------------------------------------------------------------
  // Milliseconds since some fixed start (the script backend's clock is virtual).
  virtual uint32_t Milliseconds() = 0;
  // Starts (or restarts) timer `id`: WindowHandler::OnTimer(id) every `periodMs`.
  virtual void SetTimer(int id, int periodMs) = 0;
  virtual void KillTimer(int id) = 0;
  // Waits that long (the virtual clock just advances; timers do not fire meanwhile).
  virtual void Delay(int ms) = 0;

  // --- Modal windows ---------------------------------------------------------------------
  // Shows the menu at a client point; returns the chosen id, or 0 when none was chosen.
  virtual int TrackPopupMenu(const PopupMenu& menu, int clientX, int clientY) = 0;
  virtual MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                               MsgIcon icon) = 0;
  // Runs a dialog or property sheet until OK or Cancel closes it (see dialog.h).
  virtual DialogResult RunDialog(DialogModel& dialog) = 0;
  // The chosen file's full path, or nothing when cancelled.
  virtual std::optional<std::filesystem::path> FileDialog(const FileDialogSpec& spec) = 0;
  // A small window with a text ("One moment...") shown while a long job runs; not modal.
  virtual void ShowBusy(const std::string& text) = 0;
  virtual void HideBusy() = 0;

  // --- Sound -----------------------------------------------------------------------------
  // Plays a sound file (WAV data; a relative name is found in the data folder), once or
  // looping, without waiting. A new sound replaces the one playing.
  virtual void PlaySound(const std::filesystem::path& file, bool loop) = 0;
  // Stops the sound playing (looping or not).
  virtual void StopSounds() = 0;
  // The PC speaker: a square wave of `hz` for `ms` milliseconds, queued after the tones
  // still playing; does not wait. 0 Hz is silence of that length. With kToneUntilStopped
  // the tone sounds until StopTones.
  virtual void Tone(int hz, int ms) = 0;
  // Silences the speaker at once: the tone sounding and every tone queued.
  virtual void StopTones() = 0;

  // --- The desktop -----------------------------------------------------------------------
  // Opens a document with the desktop's viewer (a relative name is found in the data
  // folder). A missing document or viewer fails silently.
  virtual void OpenDocument(const std::filesystem::path& file) = 0;

  // --- Scroll bars and cursor ------------------------------------------------------------
  // Shows or hides both bars; shown bars take kScrollBarSize pixels from the client area
  // (the window reports the new client size with WindowHandler::OnSize).
  virtual void ShowScrollBars(bool show) = 0;
  // Range 0..max and the thumb position of one bar.
  virtual void SetScrollRange(ScrollAxis axis, int max) = 0;
  virtual void SetScrollPos(ScrollAxis axis, int pos) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  virtual void SetCursorPos(int clientX, int clientY) = 0;
  virtual Point CursorPos() const = 0;

  // --- The program -----------------------------------------------------------------------
  // Ends the event loop once the current event is handled; the program exits with
  // `status`. Modal windows opened after it are still shown and answered as usual.
  virtual void Quit(int status) = 0;
  virtual bool QuitRequested() const = 0;
  // Records one event of play in the transcript ("mode 200"); the window ignores it.
  virtual void Trace(const std::string& event) = 0;
  // The folder of the game's data files.
  virtual const std::filesystem::path& DataDir() const = 0;
};

}  // namespace b3
