/*
 * Runs an uninstall with the log that sits beside the program. It loads the log, checks rights,
 * asks for confirmation and journals the job. It then carries the job out behind a progress form
 * and reports whatever was left behind. RunUninstall is the path through all of this, and the
 * other functions build its paths and messages.
 */
#include "setup/uninstall/uninstall.h"

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/core/exit_codes.h"
#include "setup/core/msg_box.h"
#include "setup/system/system.h"
#include "setup/undo/uninstall_journal.h"
#include "setup/uninstall/uninstall_form.h"

namespace setup {

std::string ShownName(const std::string& appName) { return appName.empty() ? "the program" : appName; }

std::string UninstallLogPath(const std::string& programPath) { return ChangeFileExt(programPath, ".dat"); }

std::string DescribeFailures(const std::vector<UndoFailure>& failures, size_t limit) {
  std::string text;
  for (size_t i = 0; i < failures.size() && i < limit; ++i) {
    // Lines are joined with CRLF for the message box and at most `limit` are listed: 12 failures
    // with limit 10 end in "and 2 more".
    if (!text.empty()) text += "\r\n";
    text += failures[i].what;
  }
  if (failures.size() > limit) text += Format("\r\nand %zu more", failures.size() - limit);
  return text;
}

int ReportUninstall(const std::string& name, const std::vector<UndoFailure>& failures) {
  if (failures.empty()) {
    MsgBox(Format(kUninstallDoneText, name.c_str()), kUninstallCaption, ui::MsgKind::kInformation,
           ui::MsgButtons::kOk);
    return kExitCompleted;
  }
  MsgBox(Format(kUninstallPartlyText, name.c_str(), DescribeFailures(failures).c_str()), kUninstallCaption,
         ui::MsgKind::kWarning, ui::MsgButtons::kOk);
  // A partial uninstall returns the error code even though the rest was removed.
  return kExitError;
}

int RunUninstall(System& system, const std::string& programPath) {
  const std::string logPath = UninstallLogPath(programPath);
  TUndoChanges undo(system);
  std::string reason;
  if (undo.LoadFromFile(logPath, &reason) != UndoLogStatus::Ok) {
    MsgBox(Format(kUninstallLogUnusableText, logPath.c_str(), reason.c_str()), kUninstallCaption,
           ui::MsgKind::kError, ui::MsgButtons::kOk);
    return kExitError;
  }
  const std::string name = ShownName(undo.AppName);
  // Its Add/Remove Programs entry and shared files lie under HKEY_LOCAL_MACHINE.
  if (undo.IsAdmin && system.IsNT() && !system.IsAdmin()) {
    MsgBox(Format(kUninstallNeedsAdminText, name.c_str()), kUninstallCaption, ui::MsgKind::kError,
           ui::MsgButtons::kOk);
    return kExitError;
  }
  if (MsgBox(Format(kConfirmUninstallText, name.c_str()), kUninstallCaption, ui::MsgKind::kConfirmation,
             ui::MsgButtons::kYesNo) != ui::ModalResult::kYes)
    return kExitCancelled;

  ui::Application& app = SetupApplication();
  UninstallJob job;
  job.appName = undo.AppName;
  job.logPath = logPath;
  job.programPath = programPath;
  job.records = undo.Records();
  // From here on a kill is finished by the next start (of this program, another
  // uninstall or setup on this root): the journal holds the whole log.
  BeginUninstallJournal(system, job);
  std::vector<UndoFailure> failures;
  {
    TUninstallForm form(app, name, static_cast<int>(undo.Count()));
    form.Show();
    app.ProcessMessages();
    // Calling ProcessMessages after each record keeps the form repainting during the otherwise
    // blocking run.
    failures = CarryOutUninstall(system, job, [&](size_t done, size_t) {
      form.SetDone(done);
      app.ProcessMessages();
    });
    form.Hide();
  }
  // The journal ends only after the whole run, so a kill at any earlier point is resumed on the
  // next start.
  system.EndJournal();
  return ReportUninstall(name, failures);
}

}  // namespace setup
