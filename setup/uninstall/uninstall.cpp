#include "setup/uninstall/uninstall.h"

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/core/exit_codes.h"
#include "setup/core/msg_box.h"
#include "setup/system/system.h"
#include "setup/uninstall/uninstall_form.h"

namespace setup {

namespace {

// The name the messages give the program.
std::string ShownName(const TUndoChanges& undo) {
  return undo.AppName.empty() ? "the program" : undo.AppName;
}

// True when `dir` is `folder` or lies above it.
bool HoldsFolder(const std::string& dir, const std::string& folder) {
  return SameText(dir, folder) || StartsWithText(folder, AddBackslash(dir));
}

// The program's folder (and the folders above it that the install made) could not go
// while the program and its log were in it: now that they are gone, those records are
// tried again, in the order they were processed.
std::vector<UndoFailure> RetryOwnFolders(System& system, const std::vector<UndoFailure>& failures,
                                         const std::string& programDir) {
  std::vector<UndoFailure> left;
  for (const UndoFailure& failure : failures) {
    const UndoRecord& r = failure.record;
    if (r.Type() == UndoRecordType::DeleteTree && (r.RecordFlags & undo_flags::kIsDir) &&
        HoldsFolder(RemoveBackslash(r.String(0)), programDir)) {
      TUndoChanges again(system);
      again.AddRecord(r);
      if (again.Process(UndoMode::Uninstall)) continue;
    }
    left.push_back(failure);
  }
  return left;
}

// A folder whose record failed while something of the product was still in it, and that
// a later record removed, is not left behind: it is not reported.
std::vector<UndoFailure> WithoutRemovedFolders(System& system, std::vector<UndoFailure> failures) {
  std::erase_if(failures, [&](const UndoFailure& failure) {
    const UndoRecord& r = failure.record;
    return r.Type() == UndoRecordType::DeleteTree && (r.RecordFlags & undo_flags::kIsDir) &&
           !system.files().PathExists(RemoveBackslash(r.String(0)));
  });
  return failures;
}

}  // namespace

std::string UninstallLogPath(const std::string& programPath) { return ChangeFileExt(programPath, ".dat"); }

std::string DescribeFailures(const std::vector<UndoFailure>& failures, size_t limit) {
  std::string text;
  for (size_t i = 0; i < failures.size() && i < limit; ++i) {
    if (!text.empty()) text += "\r\n";
    text += failures[i].what;
  }
  if (failures.size() > limit) text += Format("\r\nand %zu more", failures.size() - limit);
  return text;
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
  const std::string name = ShownName(undo);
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
  std::vector<UndoFailure> failures;
  {
    TUninstallForm form(app, name, static_cast<int>(undo.Count()));
    form.Show();
    app.ProcessMessages();
    undo.onProgress = [&](size_t done, size_t) {
      form.SetDone(done);
      app.ProcessMessages();
    };
    undo.Process(UndoMode::Uninstall);
    failures = undo.Failures();
    // At the end the uninstall program removes itself and its log.
    FileSystem& files = system.files();
    files.DeleteFile(logPath);
    files.DeleteFile(programPath);
    failures = WithoutRemovedFolders(system, RetryOwnFolders(system, failures, ExtractFileDir(programPath)));
    form.Hide();
  }
  if (failures.empty()) {
    MsgBox(Format(kUninstallDoneText, name.c_str()), kUninstallCaption, ui::MsgKind::kInformation,
           ui::MsgButtons::kOk);
    return kExitCompleted;
  }
  MsgBox(Format(kUninstallPartlyText, name.c_str(), DescribeFailures(failures).c_str()), kUninstallCaption,
         ui::MsgKind::kWarning, ui::MsgButtons::kOk);
  return kExitError;
}

}  // namespace setup
