#include "setup/app/main_form.h"
#include "setup/app/steps.h"

namespace setup {

namespace {

// Stands in for the wizard until it is built in: says so and offers Cancel, which asks
// the exit question like the wizard's Cancel.
class PlaceholderWizard : public TWizardWindow {
 public:
  PlaceholderWizard(ui::Application& app, TMainForm& main)
      : TWizardWindow(app, "WizardForm", 409, 289, &main) {
    SetCaption("Setup");
    auto& label = Add<ui::Label>("ClickLabel", ui::Rect{16, 16, 377, 200});
    label.SetWordWrap(true);
    label.SetCaption(
        "The setup wizard is not available in this build of Setup yet.\r\n\r\nClick Cancel to exit Setup.");
    auto& cancel = Add<ui::Button>("CancelButton", ui::Rect{409 - 83, 257, 75, 23});
    cancel.SetCaption("Cancel");
    cancel.SetCancel(true);
    cancel.onClick = [&main] { main.Close(); };
    onCloseQuery = [&main] { return main.Close(); };
  }
  void SetCurPage(int) override {}
};

}  // namespace

StepEntryPoints PlaceholderSteps() {
  StepEntryPoints steps;
  steps.createWizard = [](SetupContext&, TMainForm& main) -> std::unique_ptr<TWizardWindow> {
    return std::make_unique<PlaceholderWizard>(main.App(), main);
  };
  steps.runInstall = [](SetupContext&, TMainForm& main) { main.PostStep(); };
  return steps;
}

}  // namespace setup
