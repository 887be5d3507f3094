#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "setup/ui/message_box.h"

namespace setup::ui {

// The record of what the program showed, one line per event (see the README for the
// format). Each line is flushed at once, so a run that stops keeps what it did.
class Transcript {
 public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  bool Open(const std::string& path, std::string* error);
  bool IsOpen() const { return file_ != nullptr; }

  // page N "CAPTION"
  void Page(int page, std::string_view caption);
  // msgbox "TEXT" caption="CAPTION" kind=KIND buttons=A,B[ default=B] -> ANSWER
  void MessageBox(const MessageBoxRequest& request, ModalResult answer);
  // status "TEXT"
  void Status(std::string_view text);
  // progress N/MAX
  void Progress(long long position, long long maximum);
  // exit CODE
  void Exit(int code);
  // Any other event: the line as given (texts in it already escaped with EscapeText).
  void Line(std::string_view line);

 private:
  std::FILE* file_ = nullptr;
};

// The transcript line of a message box (without a newline).
std::string MessageBoxLine(const MessageBoxRequest& request, ModalResult answer);

}  // namespace setup::ui
