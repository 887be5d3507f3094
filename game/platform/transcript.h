#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/platform/host.h"

namespace b3 {

class DialogModel;

// Escapes a text for the transcript: \n, \t, \", \\ and other control bytes as \xNN.
std::string EscapeTranscriptText(const std::string& utf8);
std::string QuoteTranscriptText(const std::string& utf8);

// The names of a message box's buttons in the transcript ("ok", "yesno", ...) and the
// name of each answer.
struct TranscriptButtons {
  const char* name;
  std::vector<std::pair<const char*, MsgAnswer>> answers;
};
TranscriptButtons TranscriptButtonsOf(MsgButtons buttons);

// The record of what the game showed and what was answered, one event per line; both
// windows (the script's and the real one) write the same lines (the README lists them).
// Each line is flushed at once, so a run that stops keeps what it did.
class TranscriptWriter {
 public:
  // `toStdout`: with no file open, the lines go to standard output.
  explicit TranscriptWriter(bool toStdout) : toStdout_(toStdout) {}
  ~TranscriptWriter();
  TranscriptWriter(const TranscriptWriter&) = delete;
  TranscriptWriter& operator=(const TranscriptWriter&) = delete;

  bool Open(const std::filesystem::path& path);
  // The lines so far.
  const std::vector<std::string>& Lines() const { return lines_; }

  void Line(const std::string& line);
  // "menu NAME at X,Y": the start of the line of a popup menu; its answer follows.
  static std::string MenuWhat(const PopupMenu& menu, int x, int y);
  void MenuAnswer(const std::string& what, int id);
  static std::string MessageBoxWhat(const std::string& text, const std::string& caption, MsgButtons buttons,
                                    MsgIcon icon);
  void MessageBoxAnswer(const std::string& what, MsgButtons buttons, MsgAnswer answer);
  static std::string DialogWhat(const DialogModel& dialog);
  static std::string FileWhat(const FileDialogSpec& spec);
  void FileAnswer(const std::string& what, const std::filesystem::path* chosen);
  void Busy(const std::string& text);
  void Sound(const std::filesystem::path& file, bool loop);
  void SoundStop();
  void Tone(int hz, int ms);
  void ToneStop();
  void ShellOpen(const std::filesystem::path& file);
  void ScrollBars(bool shown);
  // Ranges, positions and the cursor are written when they change.
  void ScrollRange(ScrollAxis axis, int max);
  void ScrollPos(ScrollAxis axis, int pos);
  void Cursor(CursorShape shape);
  void Quit(int status);

 private:
  bool toStdout_;
  std::FILE* file_ = nullptr;
  std::vector<std::string> lines_;
  int scrollMax_[2] = {-1, -1};
  int scrollPos_[2] = {-1, -1};
  CursorShape cursor_ = CursorShape::kArrow;
};

// The file name of a save or open dialog with the dialog's default extension added when
// it has none. The extension is added in lower case, as the game names its files (the
// default extension text may be written "*.C3").
std::filesystem::path WithDefaultExtension(std::filesystem::path path, const FileDialogSpec& spec);

}  // namespace b3
