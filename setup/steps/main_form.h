#pragma once

#include <memory>
#include <string>

#include "setup/core/setup_context.h"
#include "setup/steps/setup_child_form.h"
#include "setup/steps/steps.h"
#include "setup/ui/canvas.h"
#include "setup/ui/form.h"

namespace setup {

// The private message that advances the step machine.
inline constexpr int kStepMessage = 4924;
// System menu commands.
inline constexpr int kAboutSeparatorCommand = 9998;
inline constexpr int kAboutCommand = 9999;

inline constexpr const char* kSetupVersion = "1.11e";
inline constexpr const char* kExitSetupMessage =
    "Setup is not complete. If you quit now, the program will not be installed.\r\n\r\nYou may run the Setup "
    "program again at another time to complete the installation.\r\n\r\nExit Setup?";

// The colour of a header BackColor: 0x00BBGGRR, or a system colour (0x80000000 + index).
ui::Rgb BackColorToRgb(int32_t backColor);
// Entry i of the 64-entry gradient palette: each of red, green and blue times
// (255 - 4 i) / 255.
ui::Rgb GradientColor(ui::Rgb color, int i);
// Paints the background: solid, or 64 bands darkening downwards, then the application
// name (with its shadow) and the notice (bottom right, with its shadow).
void PaintMainBackground(ui::Canvas& canvas, const SetupHeader& header);

// The full-screen background window. It owns the wizard and the progress window and
// drives the steps: 1 wizard, 2 install, 3 finished page, 4 end.
class TMainForm : public ui::Form {
 public:
  TMainForm(ui::Application& app, SetupContext& context, StepEntryPoints steps);
  ~TMainForm() override;

  // The first activation: step 0, then the step message is handled at once.
  void FirstActivate();
  // Posts the step message (the wizard when it finishes, the install run when it ends).
  void PostStep();
  // The step message: completes the current step and starts the next.
  void HandleStepMessage();
  int Step() const { return step_; }
  bool Busy() const { return busy_; }

  TWizardWindow* Wizard() const { return wizard_.get(); }
  // The install run registers its progress window, which answers close requests at step 2.
  void SetProgressWindow(ui::Form* progress) { progress_ = progress; }
  ui::Form* ProgressWindow() const { return progress_; }
  // Ends the program with an exit code (after a failed or cancelled install).
  void EndSetup(int exitCode);
  int ExitCode() const { return exitCode_; }

  // The About box (command 9999), unless busy.
  void ShowAboutBox();

 private:
  bool CloseQuery();
  void CompleteStep();
  void StartStep();
  void RunEntries();
  void OpenReadme();
  void PrepareFinishedPage();
  void Minimized();
  void Restored();
  bool KeyDown(ui::Key key);

  SetupContext& context_;
  StepEntryPoints steps_;
  int step_ = 0;
  bool busy_ = false;
  bool closeAccepted_ = false;
  int exitCode_ = 0;
  std::unique_ptr<TWizardWindow> wizard_;
  ui::Form* progress_ = nullptr;
};

}  // namespace setup
