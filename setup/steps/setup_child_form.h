#pragma once

#include <string>

#include "setup/ui/form.h"

namespace setup {

// The base of the wizard and the progress window: owned by the full-screen main window
// (so it stays above it) and centred over it. A child window hidden by the program itself
// (the wizard at Install and Finish) is marked closed, and restoring the minimised
// application does not bring it back.
class TSetupChildForm : public ui::Form {
 public:
  TSetupChildForm(ui::Application& app, std::string name, int clientWidth, int clientHeight,
                  ui::Form* mainForm)
      : ui::Form(app, std::move(name), clientWidth, clientHeight, mainForm) {
    SetPosition(ui::FormPosition::kCenterOwner);
  }
  bool ClosedByProgram() const { return closedByProgram_; }
  void SetClosedByProgram(bool closed) { closedByProgram_ = closed; }

 private:
  bool closedByProgram_ = false;
};

}  // namespace setup
