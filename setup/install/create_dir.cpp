// CreateDir: a directory and the parents it needs, each recorded for the uninstall
// unless the options say otherwise.
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/install/install_messages.h"
#include "setup/install/install_run.h"
#include "setup/system/system.h"
#include "setup/undo/install_journal.h"

namespace setup {

void InstallRun::CreateDir(std::string path, unsigned options) {
  using namespace create_dir;
  // 1. A trailing backslash goes; a drive or a root has nothing to create.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (path.empty() || path.back() == ':' || ExtractFileDir(path) == path) return;

  // 2. Make it, its parent first.
  FileSystem& files = system_.files();
  const int32_t undoFlags = undo_flags::kIsDir | ((options & kShellNotify) ? undo_flags::kNotifyDir : 0);
  if (!files.DirectoryExists(path)) {
    const std::string parent = ExtractFileDir(path);
    CreateDir(parent, options & ~kRecordIfExists);
    const std::optional<std::string> full = system_.paths().GetFullPathName(path);
    if (options & kRemoveAtExit)
      JournalUndo(system_, UndoRecordType::DeleteTree, {path}, undo_flags::kIsDir, true);
    else if (!(options & kNotRecorded))
      JournalUndo(system_, UndoRecordType::DeleteTree, {path}, undoFlags);
    if (!full || !files.CreateDirectory(*full)) throw SetupError(Format(kUnableToCreateDir, path.c_str()));
    if (options & kShellNotify) {
      system_.shell().ChangeNotify(kShcneMkdir, *full);
      system_.shell().ChangeNotify(kShcneUpdateDir, parent);
    }
  } else if (!(options & kRecordIfExists)) {
    return;
  } else if (!(options & (kRemoveAtExit | kNotRecorded))) {
    JournalUndo(system_, UndoRecordType::DeleteTree, {path}, undoFlags);
  }

  // 3. Remember it: removed at exit, or an undo record (removed when empty).
  if (options & kRemoveAtExit) {
    c_.RemoveDirsAtExit.push_back(path);
    removeAtExitDirs_.emplace_back(undo_.Count(), path);
  } else if (!(options & kNotRecorded)) {
    undo_.Add(UndoRecordType::DeleteTree, {path}, undoFlags);
  }
}

}  // namespace setup
