/*
 * Writes the transcript. Each event method builds one text line, escaping its quoted texts with
 * EscapeText, and passes it to Line, which adds a newline and flushes it. Open closes any file
 * already open before it replaces it. While no file is open, every event is dropped without an
 * error.
 */
#include "setup/ui/transcript.h"

#include <cerrno>
#include <cstring>

#include "setup/base/format.h"
#include "setup/ui/control.h"

namespace setup::ui {

Transcript::~Transcript() {
  if (file_) std::fclose(file_);
}

bool Transcript::Open(const std::string& path, std::string* error) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_ && error) *error = "cannot write the transcript " + path + ": " + std::strerror(errno);
  return file_ != nullptr;
}

void Transcript::Line(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void Transcript::Page(int page, std::string_view caption) {
  Line(Format("page %d \"%s\"", page, EscapeText(caption).c_str()));
}

// The buttons are the answers ButtonAnswers gives for the request's button set, joined by commas.
// A default is written only for an index above 0 and inside that list, so with OK,Cancel a
// defaultButton of 1 writes default=Cancel, while 0 writes nothing.
std::string MessageBoxLine(const MessageBoxRequest& request, ModalResult answer) {
  const auto answers = ButtonAnswers(request.buttons);
  std::string buttons;
  for (ModalResult r : answers) buttons += (buttons.empty() ? "" : ",") + std::string(ModalResultName(r));
  std::string line =
      Format("msgbox \"%s\" caption=\"%s\" kind=%s buttons=%s", EscapeText(request.text).c_str(),
             EscapeText(request.caption).c_str(), MsgKindName(request.kind), buttons.c_str());
  if (request.defaultButton > 0 && request.defaultButton < static_cast<int>(answers.size()))
    line += Format(" default=%s", ModalResultName(answers[static_cast<size_t>(request.defaultButton)]));
  return line + " -> " + ModalResultName(answer);
}

void Transcript::MessageBox(const MessageBoxRequest& request, ModalResult answer) {
  Line(MessageBoxLine(request, answer));
}

void Transcript::Status(std::string_view text) { Line("status \"" + EscapeText(text) + "\""); }

void Transcript::Progress(long long position, long long maximum) {
  Line(Format("progress %lld/%lld", position, maximum));
}

void Transcript::Exit(int code) { Line(Format("exit %d", code)); }

}  // namespace setup::ui
