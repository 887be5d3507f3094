#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "setup/ui/application.h"
#include "setup/ui/backend.h"

namespace setup::ui {

// One line of a script: `verb` and its arguments. `name` is the first word after the
// verb for the commands that address a control or form; `value` is the rest of the line
// (a value in double quotes may hold escapes \" \\ \r \n \t and leading or trailing spaces).
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::string name;
  std::string value;
  std::string source;  // the line as written
};

// Parses a script (UTF-8 text; values become Windows-1252). Blank lines and lines that
// start with "#" are skipped. Returns false with "line N: ..." on a malformed line.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error);

// The headless backend: a script takes the place of the user. Commands run when the
// program waits for input; the answers that modal windows need (msgbox, and the verbs
// that modal forms register, such as `disk`) must come next when such a window opens.
class ScriptBackend : public Backend {
 public:
  explicit ScriptBackend(std::vector<ScriptCommand> commands);
  static std::unique_ptr<ScriptBackend> FromFile(const std::string& path, std::string* error);

  void PumpInput(Application& app, WaitMode mode, Form* modal) override;
  ModalResult ShowMessageBox(Application& app, const MessageBoxRequest& request) override;
  uint32_t TickCount() override { return clock_; }
  Rect ScreenRect() override { return {0, 0, 800, 600}; }
  void WaitForInput(uint32_t ms) override { clock_ += ms; }
  bool Headless() const override { return true; }

  bool Finished() const { return next_ >= commands_.size(); }

 private:
  const ScriptCommand* Peek() const { return Finished() ? nullptr : &commands_[next_]; }
  [[noreturn]] void Stop(int code, const std::string& reason) const;
  [[noreturn]] void Fail(const ScriptCommand& cmd, const std::string& reason) const;
  // Runs a command; `modal` limits input to that form.
  void Execute(Application& app, const ScriptCommand& cmd, Form* modal);
  // The control a command addresses, or an error.
  Control* Resolve(Application& app, const std::string& name, Form* modal, std::string* error);
  // The form a command addresses: the named one, or the topmost that takes input.
  Form* ResolveForm(Application& app, const std::string& name, Form* modal, std::string* error);
  // Whether a waiting command can run in the middle of a long operation.
  bool RunsDuringPoll(Application& app, const ScriptCommand& cmd);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  long pollsToWait_ = -1;  // the rounds left of a `wait` (-1: none started)
  uint32_t clock_ = 0;
};

// Writes a picture of the full-screen window (its own painting) as a PNG file.
bool ScreenshotMainForm(Application& app, const std::string& path, std::string* error);

// Writes the state of a form and its controls into the transcript (`dump`).
void DumpForm(Application& app, Form& form);

}  // namespace setup::ui
