// Step 4: the names of the uninstall program and its log, the empty log, and the entry
// in Add/Remove Programs.
#include "setup/base/format.h"
#include "setup/core/unique_name.h"
#include "setup/install/install_messages.h"
#include "setup/install/install_run.h"
#include "setup/system/system.h"
#include "setup/undo/install_journal.h"

namespace setup {

namespace {

// The first free "uninsNNN" in the application directory: no file "uninsNNN.*" there.
std::string ChooseUninstallBase(System& system, const std::string& appDir) {
  for (int n = 0; n < 1000; ++n) {
    const std::string base = appDir + "\\" + Format("unins%.3d", n);
    const auto matches = system.files().FindFiles(base + ".*");
    if (!matches || matches->empty()) return base;
  }
  throw SetupError(kTooManyFilesMessage);
}

}  // namespace

void InstallRun::CreateUninstallFiles() {
  const std::string base = ChooseUninstallBase(system_, c_.AppDir);
  uninstallProgram_ = base + ".exe";
  uninstallLog_ = base + ".dat";
  JournalUndo(system_, UndoRecordType::DeleteFile, {uninstallLog_}, 0);
  auto log = system_.files().CreateForWriting(uninstallLog_, CreateMode::kCreateAlways);
  if (!log || !log->Close()) {
    const uint32_t code = GetLastError();
    throw SystemError(SystemErrorMessage(code), code);
  }
  uninstallLogCreated_ = true;
}

// The entry "AppVerName_qsN" under ...\CurrentVersion\Uninstall (only with the new
// shell). Returns whether it was made.
bool InstallRun::CreateUninstallRegEntry() {
  if (!c_.NewShell) return false;
  Registry& reg = system_.registry();
  const uint32_t root = c_.IsAdmin ? kHkeyLocalMachine : kHkeyCurrentUser;
  RegKey uninstallKey;
  if (reg.CreateKey(root, kUninstallKey, kKeyQueryValue | kKeyEnumerateSubKeys | kKeyCreateSubKey,
                    &uninstallKey) != 0)
    return false;

  const std::string& appVerName = c_.Data.Header.AppVerName;
  const bool overwrite = c_.Data.Header.OverwriteUninstRegEntries();
  int n = 1;
  for (;; ++n) {
    const std::string name = Format(kUninstallSubkeyFormat, appVerName.c_str(), n);
    RegKey existing;
    if (reg.OpenKey(uninstallKey, name, kKeyQueryValue, &existing) != 0) break;
    // Entries of earlier installs of the same name go, with everything below them.
    if (overwrite) reg.DeleteKeyTree(uninstallKey, name);
  }
  if (overwrite) n = 1;

  const std::string subkey =
      std::string(kUninstallKey) + "\\" + Format(kUninstallSubkeyFormat, appVerName.c_str(), n);
  RegKey key;
  JournalUndo(system_, UndoRecordType::DeleteRegKey, {subkey}, static_cast<int32_t>(root));
  if (reg.CreateKey(root, subkey, kKeyQueryValue | kKeySetValue, &key) != 0)
    throw SetupError(Format(kErrorCreatingRegKey, RootKeyName(root).c_str(), subkey.c_str()));
  // Recorded before its values are written, so that a rollback after a failed write
  // removes the key as well.
  undo_.Add(UndoRecordType::DeleteRegKey, {subkey}, static_cast<int32_t>(root));

  std::string command = uninstallProgram_;
  if (command.find(' ') != std::string::npos) command = "\"" + command + "\"";
  auto writeString = [&](const std::string& name, const std::string& value) {
    std::vector<uint8_t> data(value.begin(), value.end());
    data.push_back(0);
    if (reg.SetValue(key, name, kRegSz, data) != 0)
      throw SetupError(Format(kErrorWritingRegKey, RootKeyName(root).c_str(), subkey.c_str()));
  };
  writeString("DisplayName", appVerName);
  writeString("UninstallString", command);
  return true;
}

}  // namespace setup
