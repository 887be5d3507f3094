/*
 * Turns what the game shows and what the player answers into transcript lines, and writes them
 * through TranscriptWriter. Game texts are converted from Windows-1252 to UTF-8, then escaped and
 * quoted before they go into a line. The static ...What functions build the left part of a line,
 * and the matching ...Answer function adds " -> " and the answer, so a caller builds the what
 * before showing the box and writes the line once it is answered. Every line is kept in memory
 * and, when a file is open or standard output was chosen, written and flushed at once. Scroll
 * ranges, positions and the cursor are remembered, so an unchanged value writes nothing.
 */
#include "game/platform/transcript.h"

#include <cctype>

#include "game/base/format.h"
#include "game/platform/dialog.h"
#include "game/platform/encoding.h"

namespace b3 {

namespace {

// Maps an icon to its transcript word; kNone, and any value outside the enum, both give "none".
const char* IconName(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::kStop: return "stop";
    case MsgIcon::kInfo: return "info";
    case MsgIcon::kQuestion: return "question";
    case MsgIcon::kExclamation: return "exclamation";
    case MsgIcon::kNone: break;
  }
  return "none";
}

}  // namespace

std::string EscapeTranscriptText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Bytes are taken as unsigned, so UTF-8 bytes of 0x80 and above pass through unchanged and only
  // ASCII control bytes are escaped.
  for (unsigned char c : utf8) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      default:
        // For example, the byte 0x07 becomes the four characters \x07, and 0x7F becomes \x7F, in
        // upper-case hex.
        if (c < 0x20 || c == 0x7F) {
          out += Format("\\x%02X", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string QuoteTranscriptText(const std::string& utf8) { return "\"" + EscapeTranscriptText(utf8) + "\""; }

// Each list gives the buttons in the order the box shows them; the first string is also the
// buttons= word of a message box line.
TranscriptButtons TranscriptButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk: return {"ok", {{"ok", MsgAnswer::kOk}}};
    case MsgButtons::kOkCancel: return {"okcancel", {{"ok", MsgAnswer::kOk}, {"cancel", MsgAnswer::kCancel}}};
    case MsgButtons::kYesNo: return {"yesno", {{"yes", MsgAnswer::kYes}, {"no", MsgAnswer::kNo}}};
    case MsgButtons::kYesNoCancel:
      return {"yesnocancel",
              {{"yes", MsgAnswer::kYes}, {"no", MsgAnswer::kNo}, {"cancel", MsgAnswer::kCancel}}};
    case MsgButtons::kRetryCancel:
      return {"retrycancel", {{"retry", MsgAnswer::kRetry}, {"cancel", MsgAnswer::kCancel}}};
    case MsgButtons::kAbortRetryIgnore:
      return {"abortretryignore",
              {{"abort", MsgAnswer::kAbort}, {"retry", MsgAnswer::kRetry}, {"ignore", MsgAnswer::kIgnore}}};
  }
  // Reached only for a value outside the enum: it falls back to a single ok button.
  return {"ok", {{"ok", MsgAnswer::kOk}}};
}

TranscriptWriter::~TranscriptWriter() {
  if (file_) std::fclose(file_);
}

// Opening again closes the earlier file first. If fopen fails, file_ is null, so later lines go to
// standard output when toStdout_ is set and otherwise only to memory.
bool TranscriptWriter::Open(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

// The line is kept in lines_ whether or not it is written, and an open file takes precedence over
// standard output. Flushing after each line keeps every line already written if the run stops.
void TranscriptWriter::Line(const std::string& line) {
  lines_.push_back(line);
  std::FILE* out = file_ ? file_ : toStdout_ ? stdout : nullptr;
  if (!out) return;
  std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
}

std::string TranscriptWriter::MenuWhat(const PopupMenu& menu, int x, int y) {
  return Format("menu %s at %d,%d", menu.name.c_str(), x, y);
}

// An id of 0 is written as "none", for example "menu game at 10,20 -> none"; any other id is
// written as its number.
void TranscriptWriter::MenuAnswer(const std::string& what, int id) {
  Line(what + " -> " + (id ? std::to_string(id) : std::string("none")));
}

std::string TranscriptWriter::MessageBoxWhat(const std::string& text, const std::string& caption,
                                             MsgButtons buttons, MsgIcon icon) {
  return Format("msgbox %s caption=%s icon=%s buttons=%s", QuoteTranscriptText(Cp1252ToUtf8(text)).c_str(),
                QuoteTranscriptText(Cp1252ToUtf8(caption)).c_str(), IconName(icon),
                TranscriptButtonsOf(buttons).name);
}

// Writes the name of the button that matches the answer. An answer that is not among the box's
// buttons writes no line at all.
void TranscriptWriter::MessageBoxAnswer(const std::string& what, MsgButtons buttons, MsgAnswer answer) {
  for (const auto& [name, a] : TranscriptButtonsOf(buttons).answers) {
    if (a == answer) {
      Line(what + " -> " + name);
      return;
    }
  }
}

std::string TranscriptWriter::DialogWhat(const DialogModel& dialog) {
  return Format("dialog %d %s", dialog.Id(), QuoteTranscriptText(Cp1252ToUtf8(dialog.Caption())).c_str());
}

std::string TranscriptWriter::FileWhat(const FileDialogSpec& spec) {
  return Format("file %s %s", spec.kind == FileDialogKind::kOpen ? "open" : "save",
                QuoteTranscriptText(Cp1252ToUtf8(spec.title)).c_str());
}

// A null `chosen` is written as "cancel". The chosen path is quoted as it stands, without
// conversion from Windows-1252.
void TranscriptWriter::FileAnswer(const std::string& what, const std::filesystem::path* chosen) {
  Line(what + " -> " + (chosen ? QuoteTranscriptText(chosen->string()) : std::string("cancel")));
}

void TranscriptWriter::Busy(const std::string& text) {
  Line("busy " + QuoteTranscriptText(Cp1252ToUtf8(text)));
}

void TranscriptWriter::Sound(const std::filesystem::path& file, bool loop) {
  Line("sound " + QuoteTranscriptText(file.string()) + (loop ? " loop" : " once"));
}

void TranscriptWriter::SoundStop() { Line("sound stop"); }

void TranscriptWriter::Tone(int hz, int ms) {
  // kToneUntilStopped is written as "on", as in "tone 440 on"; any other duration is written in
  // milliseconds, as in "tone 440 200".
  Line(ms == kToneUntilStopped ? Format("tone %d on", hz) : Format("tone %d %d", hz, ms));
}

void TranscriptWriter::ToneStop() { Line("tone stop"); }

void TranscriptWriter::ShellOpen(const std::filesystem::path& file) {
  Line("shellopen " + QuoteTranscriptText(file.string()));
}

void TranscriptWriter::ScrollBars(bool shown) { Line(shown ? "scrollbars shown" : "scrollbars hidden"); }

// Index 0 is the horizontal bar and 1 the vertical. Both start at -1, so the first range set, even
// 0, is always written.
void TranscriptWriter::ScrollRange(ScrollAxis axis, int max) {
  const int i = axis == ScrollAxis::kHorizontal ? 0 : 1;
  if (scrollMax_[i] == max) return;
  scrollMax_[i] = max;
  Line(Format("scroll %s max=%d", i == 0 ? "h" : "v", max));
}

void TranscriptWriter::ScrollPos(ScrollAxis axis, int pos) {
  const int i = axis == ScrollAxis::kHorizontal ? 0 : 1;
  if (scrollPos_[i] == pos) return;
  scrollPos_[i] = pos;
  Line(Format("scroll %s pos=%d", i == 0 ? "h" : "v", pos));
}

// cursor_ starts as kArrow, so setting the arrow first writes nothing. The names array relies on
// CursorShape's values running from 0 to 3 in this order.
void TranscriptWriter::Cursor(CursorShape shape) {
  if (shape == cursor_) return;
  cursor_ = shape;
  static const char* names[] = {"arrow", "cross", "wait", "hidden"};
  Line(std::string("cursor ") + names[static_cast<int>(shape)]);
}

void TranscriptWriter::Quit(int status) { Line(Format("quit %d", status)); }

// Leading '*' and '.' are stripped and the rest is lower-cased: a default extension of "*.C3"
// gives "c3", so "game" becomes "game.c3", while "game.sav" is left as it is. An empty default
// extension adds nothing.
std::filesystem::path WithDefaultExtension(std::filesystem::path path, const FileDialogSpec& spec) {
  std::string ext = spec.defaultExtension;
  while (!ext.empty() && (ext[0] == '*' || ext[0] == '.')) ext.erase(0, 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!path.has_extension() && !ext.empty()) path += "." + ext;
  return path;
}

}  // namespace b3
