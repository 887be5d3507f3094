#pragma once

#include <functional>
#include <memory>

#include "setup/core/setup_context.h"
#include "setup/steps/setup_child_form.h"

namespace setup {

class System;
class TMainForm;

// The wizard as the main window drives it. Besides SetCurPage, the main window reads and
// sets these controls by name: DirEdit, GroupEdit (Edit), NoIconsCheck, ShowReadmeCheck
// (CheckBox), YesRadio, NoRadio (RadioButton) and FinishedLabel (Label).
class TWizardWindow : public TSetupChildForm {
 public:
  using TSetupChildForm::TSetupChildForm;
  // Shows logical page 0-7: notebooks, caption, buttons and focus.
  virtual void SetCurPage(int page) = 0;
};

// What the other parts of the setup program provide to the main window's steps.
struct StepEntryPoints {
  // Step 1: makes the wizard on page 0 (the main window shows it).
  std::function<std::unique_ptr<TWizardWindow>(SetupContext&, TMainForm&)> createWizard;
  // Step 2: makes and shows the progress window (handing it to
  // TMainForm::SetProgressWindow) and runs the install. On success it posts the next
  // step (TMainForm::PostStep); on failure or cancel it rolls back and ends the program
  // (TMainForm::EndSetup).
  std::function<void(SetupContext&, TMainForm&)> runInstall;
  // Before start-up: undoes what runs killed on the same root left (their journals).
  std::function<void(System&)> recover;
};

}  // namespace setup
