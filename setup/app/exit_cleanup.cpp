#include "setup/app/exit_cleanup.h"

#include "setup/core/msg_box.h"
#include "setup/system/system.h"
#include "setup/undo/tree/delete_tree.h"

namespace setup {

void RestartComputer(const SetupContext& context, System& system) {
  bool ok = true;
  if (context.IsNT) ok = system.restart().EnableShutdownPrivilege();
  if (ok) ok = system.restart().RequestRestart();
  if (ok) {
    SetupApplication().Record().Line("restart");
    return;
  }
  ui::MessageBoxRequest request;
  request.text = kRestartFailedMessage;
  request.caption = "Error";
  request.kind = ui::MsgKind::kWarning;  // the exclamation icon
  SetupApplication().MessageBox(request);
}

void ExitCleanup(SetupContext& c, System& system, bool allowRestart) {
  for (const std::string& file : c.DeleteAtExit) system.files().DeleteFile(file);
  for (const std::string& dir : c.RemoveDirsAtExit) system.files().RemoveDirectory(dir);
  if (!c.TempDir.empty()) {
    // Everything in it goes, read-only files and sub-folders too.
    DeleteTree(system, c.TempDir, true, true, true);
    c.TempDir.clear();
  }
  // Nothing is left to undo: the run's journal goes.
  system.EndJournal();
  if (c.RestartNow && allowRestart) RestartComputer(c, system);
}

}  // namespace setup
