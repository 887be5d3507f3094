#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "setup/ui/backend.h"
#include "setup/ui/form.h"
#include "setup/ui/message_box.h"
#include "setup/ui/transcript.h"

namespace setup::ui {

// Raised when a script cannot go on: a modal window it does not answer (code 3), a
// command it cannot carry out (code 3), or its end while the program waits for input
// (code 4). It is not a std::exception on purpose: no error handler of the program may
// catch it; only main() does, runs the exit cleanup and ends with its code.
struct ScriptStop {
  int code;
  std::string reason;
};

// Exit codes of a script run.
constexpr int kExitScriptError = 3;
constexpr int kExitScriptEnded = 4;

// The program's windows and its message loop: forms, posted messages, modal loops,
// message boxes, the clock and the transcript, over a backend (screen or script).
class Application {
 public:
  explicit Application(std::unique_ptr<Backend> backend);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Backend& GetBackend() { return *backend_; }
  bool Headless() const { return backend_->Headless(); }
  Transcript& Record() { return transcript_; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string t) { title_ = std::move(t); }

  // The full-screen window that owns the others; it paints itself (Form::onPaint).
  void SetMainForm(Form* f) { mainForm_ = f; }
  Form* MainForm() const { return mainForm_; }

  // Every live form, in the order they were made.
  const std::vector<Form*>& Forms() const { return forms_; }
  // The visible forms, topmost first (the main window last).
  std::vector<Form*> ZOrder() const;
  void BringToFront(Form& form);
  // The innermost modal form (nullptr when none).
  Form* ActiveModal() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }
  bool MessageBoxOpen() const { return messageBoxDepth_ > 0; }
  // Whether a form takes input now: visible, and no modal window above it.
  bool AcceptsInput(const Form& form) const;

  // Posted messages run one by one from the message loop, in the order posted.
  void Post(std::function<void()> message);
  bool HasPosted() const { return !posted_.empty(); }
  // Runs posted messages and handles pending input without waiting (what long operations
  // call between units of work).
  void ProcessMessages();
  // The message loop: runs until Terminate().
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // The loop of Form::ShowModal: shows `form` and runs until its modal result is set
  // (or the application ends), then hides it.
  ModalResult RunModalLoop(Form& form);
  // A message box; every form is disabled while it is open.
  ModalResult MessageBox(const MessageBoxRequest& request);

  uint32_t TickCount() { return backend_->TickCount(); }
  // A long operation waiting for something (a started program): input keeps being handled.
  void WaitForInput(uint32_t ms);

  // Minimising and restoring the application (the main window's handlers hide and show
  // its child windows).
  bool Minimized() const { return minimized_; }
  void Minimize();
  void Restore();
  std::function<void()> onMinimize;
  std::function<void()> onRestore;

  // An exception that leaves an event handler or a posted message lands here (the
  // program shows it); without a handler it goes on to the caller of the loop.
  std::function<void(std::exception_ptr)> onException;

  // Keys that reach a form: the form's controls, then the form, then the default and
  // cancel buttons, then the main window.
  // Tab and Shift+Tab move the focus; Enter presses the focused button, else the default
  // one; Space presses the focused button or box.
  void KeyDown(Form& form, Key key);
  // Alt+letter: presses the button or box the letter marks, or focuses the control a
  // label marks. Returns whether the letter belonged to a control.
  bool AccessKey(Form& form, char letter);
  // A command of a form's system menu.
  void Command(Form& form, int command);

  // Runs an event handler of a control, routing its exceptions to onException.
  void Dispatch(const std::function<void()>& handler);

  // Forms register themselves.
  void AddForm(Form* f);
  void RemoveForm(Form* f);
  void FormVisibilityChanged(Form& f, bool visible);

 private:
  bool DispatchPosted();

  std::unique_ptr<Backend> backend_;
  Transcript transcript_;
  std::string title_ = "Setup";
  Form* mainForm_ = nullptr;
  std::vector<Form*> forms_;
  std::vector<Form*> zOrder_;  // visible forms, bottom first
  std::vector<Form*> modalStack_;
  std::deque<std::function<void()>> posted_;
  int messageBoxDepth_ = 0;
  bool terminated_ = false;
  bool minimized_ = false;
};

}  // namespace setup::ui
