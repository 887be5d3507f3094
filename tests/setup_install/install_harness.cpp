/*
 * Runs the setup program and the uninstall log processor inside the test process, with a backend
 * that answers every wait by rule instead of from a script. RuleBackend advances a fake clock,
 * counts polling rounds into the shared InstallRunResult, clicks Cancel at a chosen round, answers
 * message boxes and disk prompts, and throws ScriptStop when setup waits with nothing it can
 * answer. ChoosingWizard hands the options' choices to the real step machine and steps on at once.
 * RunSetupInProcess installs the global application before start-up and clears it again on each
 * return path.
 */
#include "tests/setup_install/install_harness.h"

#include <memory>

#include "setup/app/exit_cleanup.h"
#include "setup/app/startup.h"
#include "setup/core/msg_box.h"
#include "setup/install/install_run.h"
#include "setup/steps/main_form.h"
#include "setup/system/system.h"
#include "setup/ui/application.h"
#include "setup/undo/undo_changes.h"
#include "tests/setup_support/host_support.h"

namespace setup::testing {

namespace fs = std::filesystem;

namespace {

// Picks Abort, then OK, then Yes, whichever the box offers first in that order, else its first
// button: Yes/No gives Yes, and Abort/Retry/Ignore gives Abort.
ui::ModalResult DefaultAnswer(const ui::MessageBoxRequest& request) {
  const auto answers = ui::ButtonAnswers(request.buttons);
  for (ui::ModalResult preferred : {ui::ModalResult::kAbort, ui::ModalResult::kOk, ui::ModalResult::kYes})
    for (ui::ModalResult a : answers)
      if (a == preferred) return a;
  return answers.front();
}

// A backend that answers by rule instead of from a script.
class RuleBackend : public ui::Backend {
 public:
  RuleBackend(const InstallRunOptions& options, InstallRunResult& result)
      : options_(options), result_(result) {}

  // A poll advances the clock by 10 and counts one round. A blocking wait advances it by 100 and
  // can only be met by a disk prompt. Any other wait could never end, so it stops the run.
  void PumpInput(ui::Application& app, ui::WaitMode mode, ui::Form* modal) override {
    if (mode == ui::WaitMode::kPoll) {
      clock_ += 10;
      ++result_.rounds;
      // A cancelAtRound of 0 never matches, because rounds is already 1 or more here.
      if (options_.cancelAtRound != 0 && result_.rounds == options_.cancelAtRound) ClickCancel(app);
      return;
    }
    clock_ += 100;
    if (modal && modal->Name() == "NewDiskForm" && options_.diskFolder) return AnswerDisk(*modal);
    throw ui::ScriptStop{ui::kExitScriptEnded, "nothing to do while setup waits" +
                                                   (modal ? " for " + modal->Name() : std::string())};
  }
  ui::ModalResult ShowMessageBox(ui::Application&, const ui::MessageBoxRequest& request) override {
    const ui::ModalResult answer = options_.answer ? options_.answer(request) : DefaultAnswer(request);
    result_.messageBoxes.push_back(ui::MessageBoxLine(request, answer));
    return answer;
  }
  uint32_t TickCount() override { return clock_; }
  ui::Rect ScreenRect() override { return {0, 0, 800, 600}; }
  void WaitForInput(uint32_t ms) override { clock_ += ms; }
  bool Headless() const override { return true; }

 private:
  // The click goes through app.Dispatch instead of being made inside the input pump. A missing
  // form or button is passed over silently.
  static void ClickCancel(ui::Application& app) {
    for (ui::Form* form : app.Forms())
      if (form->Name() == "InstallForm")
        if (auto* cancel = form->FindAs<ui::Button>("CancelButton"))
          app.Dispatch([cancel] { cancel->Click(); });
  }
  // disks_ numbers the prompts from 1: the first prompt asks diskFolder(1), the second
  // diskFolder(2).
  void AnswerDisk(ui::Form& form) {
    const std::string folder = options_.diskFolder(++disks_);
    if (folder.empty()) {
      form.Close();  // Cancel: the exit question follows
      return;
    }
    const auto& answer = form.GetScriptAnswer();
    std::string error;
    // The form's script handler takes the folder. A missing handler or a refused folder ends the
    // run with the handler's error text.
    if (!answer.handler || !answer.handler(folder, &error))
      throw ui::ScriptStop{ui::kExitScriptError, "the disk prompt: " + error};
  }

  const InstallRunOptions& options_;
  InstallRunResult& result_;
  uint32_t clock_ = 0;
  int disks_ = 0;
};

// Stands in for the wizard: it carries the choices and goes on as soon as it is shown.
class ChoosingWizard : public TWizardWindow {
 public:
  // Adds the controls that the steps read by name, filled from the options. The readme check box
  // and both radio buttons are hidden. When shown, it posts a closure that runs after Show
  // returns; the closure hides the wizard as closed by the program and calls PostStep, so the step
  // machine goes on with no input.
  ChoosingWizard(ui::Application& app, TMainForm& main, const InstallRunOptions& o)
      : TWizardWindow(app, "WizardForm", 409, 289, &main) {
    Add<ui::Edit>("DirEdit", ui::Rect{}).SetText(o.appDir);
    Add<ui::Edit>("GroupEdit", ui::Rect{}).SetText(o.group);
    Add<ui::CheckBox>("NoIconsCheck", ui::Rect{}).SetChecked(o.noIcons);
    Add<ui::Label>("FinishedLabel", ui::Rect{});
    auto& readme = Add<ui::CheckBox>("ShowReadmeCheck", ui::Rect{});
    readme.SetVisible(false);
    Add<ui::RadioButton>("YesRadio", ui::Rect{}).SetVisible(false);
    Add<ui::RadioButton>("NoRadio", ui::Rect{}).SetVisible(false);
    onShow = [this, &main] {
      App().Post([this, &main] {
        SetClosedByProgram(true);
        Hide();
        main.PostStep();
      });
    };
  }
  // It has no pages, so page changes are ignored.
  void SetCurPage(int) override {}
};

}  // namespace

InstallRunResult RunSetupInProcess(const fs::path& setupDir, const fs::path& root,
                                   const InstallRunOptions& options) {
  InstallRunResult result;
  ui::Application app(std::make_unique<RuleBackend>(options, result));
  // The transcript lies beside the root: a root of /tmp/t/root gives /tmp/t/root-transcript.txt.
  const fs::path transcript = root.parent_path() / (root.filename().string() + "-transcript.txt");
  std::string error;
  app.Record().Open(transcript.string(), &error);
  SetSetupApplication(&app);
  app.onException = [](std::exception_ptr e) { ShowOutermostError(e); };

  std::unique_ptr<System> system = System::Open(root, &error);
  if (!system) {
    result.transcript = error;
    // The global application must not outlive the local app, so every return clears it first.
    SetSetupApplication(nullptr);
    return result;
  }
  SetupContext& context = Context();
  // Start from an empty context so that nothing from an earlier run reaches this one.
  context = SetupContext{};

  StepEntryPoints steps;
  steps.createWizard = [&options](SetupContext&, TMainForm& main) -> std::unique_ptr<TWizardWindow> {
    return std::make_unique<ChoosingWizard>(main.App(), main, options);
  };
  // The failure point is armed only around InstallStep, so the changes counted are those of the
  // install alone. installRounds keeps the round count as it stands when the step returns.
  steps.runInstall = [&](SetupContext& c, TMainForm& main) {
    const uint64_t before = system->ChangeCount();
    system->SetFailAt(options.failAt);
    InstallStep(c, main);
    system->SetFailAt(0);
    result.installChanges = system->ChangeCount() - before;
    result.installRounds = result.rounds;
  };

  StartupParams params;
  params.programHostPath = (setupDir / "setup").string();
  params.commandLine = "setup";
  // A fixed seed, so that whatever StartUp draws from it is the same in each run.
  params.randomSeed = 1;
  std::unique_ptr<TMainForm> mainForm;
  int code = 0;
  try {
    try {
      StartUp(context, *system, params);
      mainForm = std::make_unique<TMainForm>(app, context, steps);
      mainForm->Show();
      // Posted, so that FirstActivate runs from inside app.Run after the form is shown.
      app.Post([&] { mainForm->FirstActivate(); });
      app.Run();
      code = mainForm->ExitCode();
    } catch (const std::exception&) {
      // Errors from start-up or the run still leave ExitCleanup to run. A ScriptStop that reaches
      // the outer handler skips ExitCleanup.
      ShowOutermostError(std::current_exception());
      code = 1;
    }
    ExitCleanup(context, *system, false);
  } catch (const ui::ScriptStop& stop) {
    app.Record().Line("stop \"" + stop.reason + "\"");
    code = stop.code;
  }
  // Disarmed again in case InstallStep threw before it could disarm it.
  system->SetFailAt(0);
  // The main form is destroyed while the app still exists and is still registered, and before the
  // transcript is closed with the exit code.
  mainForm.reset();
  app.Record().Exit(code);
  result.exitCode = code;
  context = SetupContext{};
  SetSetupApplication(nullptr);
  // Read only after Exit has written its last line.
  result.transcript = ReadHostFile(transcript);
  return result;
}

bool UninstallInProcess(const fs::path& root, const std::string& logPath,
                        const std::function<ui::ModalResult(const ui::MessageBoxRequest&)>& answer) {
  InstallRunOptions options;
  // Without an answer function, every box is answered Yes.
  options.answer = answer ? answer : [](const ui::MessageBoxRequest&) { return ui::ModalResult::kYes; };
  InstallRunResult result;
  ui::Application app(std::make_unique<RuleBackend>(options, result));
  SetSetupApplication(&app);
  std::string error;
  std::unique_ptr<System> system = System::Open(root, &error);
  if (!system) return false;
  TUndoChanges undo(*system);
  std::string reason;
  // Process runs only when the log loaded Ok. Both must succeed for ok.
  bool ok = undo.LoadFromFile(logPath, &reason) == UndoLogStatus::Ok && undo.Process(UndoMode::Uninstall);
  ok = system->files().DeleteFile(logPath) && ok;
  ok = system->files().DeleteFile(logPath.substr(0, logPath.size() - 4) + ".exe") && ok;
  // The directories that could not go while the uninstall program was in them go now
  // when nothing else is left in them.
  for (const UndoFailure& failure : undo.Failures())
    if (failure.record.Type() == UndoRecordType::DeleteTree &&
        (failure.record.RecordFlags & undo_flags::kIsDir))
      system->files().RemoveDirectory(failure.record.String(0));
  SetSetupApplication(nullptr);
  return ok;
}

}  // namespace setup::testing
