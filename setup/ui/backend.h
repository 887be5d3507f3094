#pragma once

#include <cstdint>

#include "setup/ui/canvas.h"
#include "setup/ui/message_box.h"

namespace setup::ui {

class Application;
class Form;

// How the program waits for input.
enum class WaitMode {
  kIdle,  // nothing else to do: wait until something happens
  kPoll,  // a long operation looks for input between units of work: never wait
};

// Where the input comes from and where the windows go: a real screen (SDL and Dear
// ImGui) or a script (headless).
class Backend {
 public:
  virtual ~Backend() = default;
  // Delivers pending input to the forms. `modal` is the modal form being waited for
  // (nullptr in the main loop and in long operations).
  virtual void PumpInput(Application& app, WaitMode mode, Form* modal) = 0;
  // Shows a message box and returns the button chosen.
  virtual ModalResult ShowMessageBox(Application& app, const MessageBoxRequest& request) = 0;
  // Milliseconds since some start (a virtual clock in script mode).
  virtual uint32_t TickCount() = 0;
  // The screen the full-screen window covers, in pixels.
  virtual Rect ScreenRect() = 0;
  // Waits up to `ms` milliseconds or until input arrives (a long operation waiting for a program).
  virtual void WaitForInput(uint32_t ms) = 0;
  // Notifications about forms.
  virtual void FormShown(Form& form) {}
  virtual void FormHidden(Form& form) {}
  virtual void FormDestroyed(Form& form) {}
  // Whether this backend shows anything on a screen.
  virtual bool Headless() const = 0;
};

}  // namespace setup::ui
