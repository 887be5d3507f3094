#pragma once

#include <exception>
#include <string>

#include "setup/ui/application.h"
#include "setup/ui/message_box.h"

namespace setup {

// The application whose windows MsgBox uses (set once by the program's main).
void SetSetupApplication(ui::Application* app);
ui::Application& SetupApplication();

// The setup program's message box: every prompt goes through it. An empty caption
// becomes the kind's caption ("Information", "Confirm", "Error", "Error"). Every form is
// disabled while the box is open and focus returns afterwards. `defaultButton` counts the
// buttons from the left, from 0.
ui::ModalResult MsgBox(const std::string& text, const std::string& caption, ui::MsgKind kind,
                       ui::MsgButtons buttons, int defaultButton = 0);

// Shows `text` as an error (empty caption, an OK button) and raises SilentAbort.
[[noreturn]] void ShowErrorAndAbort(const std::string& text);

// The message the outermost handler shows: a "." is appended when the last character's
// code is above that of "." (so "...a letter" gets one, "...!" and "..." do not).
std::string WithFullStop(const std::string& message);

// The outermost handler: shows the exception's message in an "Error" box with the stop
// icon (SilentAbort shows nothing). A script stop passes through.
void ShowOutermostError(std::exception_ptr error);

}  // namespace setup
