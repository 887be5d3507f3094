#include "setup/app/exit_cleanup.h"

#include "setup/app/msg_box.h"
#include "setup/system/system.h"

namespace setup {

bool DeleteFolderTree(System& system, const std::string& dir) {
  FileSystem& files = system.files();
  bool ok = true;
  if (auto entries = files.FindFiles(dir + "\\*")) {
    for (const FindData& entry : *entries) {
      if (entry.name == "." || entry.name == "..") continue;
      const std::string path = dir + "\\" + entry.name;
      if (entry.attributes & kFileAttributeDirectory) {
        ok = DeleteFolderTree(system, path) && ok;
      } else {
        if (entry.attributes & kFileAttributeReadOnly)
          files.SetFileAttributes(path, entry.attributes & ~kFileAttributeReadOnly);
        ok = files.DeleteFile(path) && ok;
      }
    }
  }
  return files.RemoveDirectory(dir) && ok;
}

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
    DeleteFolderTree(system, c.TempDir);
    c.TempDir.clear();
  }
  if (c.RestartNow && allowRestart) RestartComputer(c, system);
}

}  // namespace setup
