// setup: installs a product from the SETUP.0 and SETUP.n files beside it.
#include "setup/app/setup_main.h"
#include "setup/install/install_run.h"
#include "setup/steps/steps.h"
#include "setup/undo/install_journal.h"
#include "setup/wizard/wizard_form.h"

int main(int argc, char** argv) {
  // The wizard and the install run plug in here (see steps.h).
  setup::StepEntryPoints steps;
  steps.createWizard = setup::CreateWizardForm;
  steps.runInstall = setup::InstallStep;
  steps.recover = [](setup::System& system) { setup::RecoverUnfinishedRuns(system); };
  return setup::SetupMain(argc, argv, steps);
}
