// Processing of the undo records, in rollback and in uninstall mode.
#include <algorithm>
#include <memory>
#include <optional>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/core/msg_box.h"
#include "setup/core/run_program.h"
#include "setup/system/dde.h"
#include "setup/system/system.h"
#include "setup/undo/shared_count.h"
#include "setup/undo/tree/delete_tree.h"
#include "setup/undo/undo_changes.h"

namespace setup {

namespace {

// How often, and how long each time, the remover waits for a removed directory that
// the file system still shows (removal on the Windows 95 family can lag).
constexpr int kRemoveWaitRounds = 20;
constexpr uint32_t kRemoveWaitMs = 250;

// One run of Process: its mode and what it gathers on the way.
class UndoRun {
 public:
  UndoRun(System& system, UndoMode mode, const TUndoChanges& hooks)
      : system_(system), files_(system.files()), mode_(mode), hooks_(hooks) {}

  // Undoes one record; false when it failed, with what was left in *what.
  bool Undo(const UndoRecord& record, std::string* what);
  // The shell notifications for the changed directories; closes the DDE conversation.
  void Finish();

 private:
  bool RunProgram(const UndoRecord& r, std::string* what);
  bool DeleteTree(const UndoRecord& r, std::string* what);
  bool RemoveDirectory(const std::string& dir);
  bool DeleteFile(const UndoRecord& r, std::string* what);
  bool DeleteFileAndHelp(const std::string& file, bool notify);
  bool DeleteGroupItem(const UndoRecord& r);
  bool DeleteIniEntry(const UndoRecord& r);
  bool DeleteIniSection(const UndoRecord& r);
  bool DeleteRegKey(const UndoRecord& r, std::string* what);
  bool ClearRegValue(const UndoRecord& r, std::string* what);
  bool DeleteRegKeyIfEmpty(const UndoRecord& r, std::string* what);
  bool DeleteRegValue(const UndoRecord& r, std::string* what);
  long DeleteKeyDepthFirst(const RegKey& parent, const std::string& subkey);
  std::optional<bool> OpenRecordKey(const UndoRecord& r, RegKey* key, std::string* what);
  void AddChangedDir(const std::string& dir);

  System& system_;
  FileSystem& files_;
  UndoMode mode_;
  bool Once(const char* step, const std::function<bool()>& action) {
    return hooks_.runStepOnce ? hooks_.runStepOnce(step, action) : action();
  }

  const TUndoChanges& hooks_;  // wait, askRemoveShared, runStepOnce
  std::vector<std::string> removedDirs_;
  std::vector<std::string> changedDirs_;
  std::unique_ptr<TDDE> dde_;
  bool ddeTried_ = false;
};

std::string RegPath(const UndoRecord& r, const std::string& subkey) {
  return RootKeyName(static_cast<uint32_t>(r.RecordFlags)) + "\\" + subkey;
}

bool UndoRun::Undo(const UndoRecord& r, std::string* what) {
  switch (r.Type()) {
    case UndoRecordType::RunProgram: return RunProgram(r, what);
    case UndoRecordType::DeleteTree: return DeleteTree(r, what);
    case UndoRecordType::DeleteFile: return DeleteFile(r, what);
    case UndoRecordType::DeleteGroupItem: return DeleteGroupItem(r);
    case UndoRecordType::DeleteIniEntry: return DeleteIniEntry(r);
    case UndoRecordType::DeleteIniSection: return DeleteIniSection(r);
    case UndoRecordType::DeleteRegKey: return DeleteRegKey(r, what);
    case UndoRecordType::ClearRegValue: return ClearRegValue(r, what);
    case UndoRecordType::DeleteRegKeyIfEmpty: return DeleteRegKeyIfEmpty(r, what);
    case UndoRecordType::DeleteRegValue: return DeleteRegValue(r, what);
  }
  return true;  // a type this program does not know changes nothing
}

bool UndoRun::RunProgram(const UndoRecord& r, std::string* what) {
  if (mode_ != UndoMode::Uninstall) return true;
  const auto s = r.Strings(3);
  uint32_t error = 0;
  if (setup::RunProgram(system_, s[0], s[1], s[2], !(r.RecordFlags & undo_flags::kNoWait), &error))
    return true;
  *what = Format("%s (it could not be run: %s)", s[0].c_str(), SystemErrorMessage(error).c_str());
  return false;
}

bool UndoRun::DeleteTree(const UndoRecord& r, std::string* what) {
  using namespace undo_flags;
  if (mode_ == UndoMode::Rollback && (r.RecordFlags & kUninstallOnly)) return true;
  const std::string path = r.String(0);
  *what = path;
  // The directories to remove must not be the current one.
  system_.paths().SetCurrentDirectory(system_.GetWindowsDirectory());
  const bool isDir = r.RecordFlags & kIsDir;
  if (!setup::DeleteTree(system_, path, isDir, r.RecordFlags & kDeleteFiles, r.RecordFlags & kDeleteSubdirs,
                         [this](const std::string& dir) { return RemoveDirectory(dir); }))
    return false;
  if (isDir && (r.RecordFlags & kNotifyDir)) {
    system_.shell().ChangeNotify(kShcneRmdir, path);
    AddChangedDir(ExtractFileDir(RemoveBackslash(path)));
  }
  return true;
}

// The waiting remover: a directory removed before by this run that still shows below
// `dir` would keep `dir` from being removed.
bool UndoRun::RemoveDirectory(const std::string& dir) {
  const std::string prefix = dir + "\\";
  for (int round = 0; round < kRemoveWaitRounds; ++round) {
    const bool lagging = std::any_of(removedDirs_.begin(), removedDirs_.end(), [&](const std::string& d) {
      return StartsWithText(d, prefix) && files_.DirectoryExists(d);
    });
    if (!lagging) break;
    if (hooks_.wait) hooks_.wait(kRemoveWaitMs);
  }
  if (!files_.RemoveDirectory(dir)) return false;
  removedDirs_.push_back(dir);
  return true;
}

bool UndoRun::DeleteFile(const UndoRecord& r, std::string* what) {
  using namespace undo_flags;
  const auto s = r.Strings(4);
  const std::string& dest = s[0];
  const std::string& temp = s[1];
  const std::string& fontName = s[2];
  const std::string& fontValue = s[3];
  const int32_t flags = r.RecordFlags;
  const bool notify = flags & kNotifyFile;
  // A rollback removes the pending temporary file, not the (locked) destination.
  const std::string file = (mode_ == UndoMode::Rollback && !temp.empty()) ? temp : dest;
  *what = file;

  if (mode_ == UndoMode::Rollback && (flags & kExisted)) {
    // The destination was there before the install: it stays.
    if (flags & kShared) DecrementSharedCount(system_, dest);
    if (!SameText(file, dest)) return DeleteFileAndHelp(file, notify);
    return true;
  }

  if (flags & kShared) {
    if (!DecrementSharedCount(system_, dest) || !files_.FileExists(file)) return true;
    if (mode_ == UndoMode::Uninstall &&
        !(hooks_.askRemoveShared ? hooks_.askRemoveShared(file) : AskRemoveSharedFile(file)))
      return true;
  }
  bool ok = true;
  if ((flags & kRegisteredServer) && SameText(file, dest)) {
    if (!Once("server", [&] { return system_.servers().UnregisterServer(file).Succeeded(); })) {
      ok = false;
      *what = file + " (it could not be unregistered)";
    }
  }
  if (flags & kFontFile) {
    if (!Once("font", [&] { return system_.fonts().UnregisterFont(fontName); })) {
      ok = false;
      *what = file + " (its font entry could not be removed)";
    }
    if (system_.fonts().RemoveFontResource(fontValue)) system_.fonts().BroadcastFontChange();
  }
  if (mode_ == UndoMode::Uninstall || !(flags & kKeepOnRollback)) {
    if (!DeleteFileAndHelp(file, notify)) {
      *what = file;
      ok = false;
    }
  }
  return ok;
}

// Deletes a file; a help file takes its index files (.GID, .FTS) with it.
bool UndoRun::DeleteFileAndHelp(const std::string& file, bool notify) {
  if (SameText(ExtractFileExt(file), ".HLP")) {
    files_.DeleteFile(ChangeFileExt(file, ".GID"));
    files_.DeleteFile(ChangeFileExt(file, ".FTS"));
  }
  if (!files_.FileExists(file)) return true;
  if (!files_.DeleteFile(file)) return false;
  if (notify) {
    system_.shell().ChangeNotify(kShcneDelete, file);
    AddChangedDir(ExtractFileDir(file));
  }
  return true;
}

// Program Manager items and groups; every error is ignored.
bool UndoRun::DeleteGroupItem(const UndoRecord& r) {
  const auto s = r.Strings(2);
  const std::string& group = s[0];
  const std::string& item = s[1];
  if (!ddeTried_) {
    ddeTried_ = true;
    try {
      auto dde = std::make_unique<TDDE>(system_);
      dde->Connect("PROGMAN", "PROGMAN");
      dde_ = std::move(dde);
    } catch (const std::exception&) {
    }
  }
  if (!dde_) return true;
  try {
    if (!item.empty()) {
      dde_->Execute("[ShowGroup(\"" + group + "\",5)]" + "[DeleteItem(\"" + item + "\")]", true);
      return true;
    }
    // The description starts "\"Group\",file,count": the count follows the fourth
    // separator (the quotes around the name, then two commas).
    const std::string description = dde_->Request(group);
    size_t pos = 0;
    for (const char separator : {'"', '"', ',', ','}) {
      pos = description.find(separator, pos);
      if (pos == std::string::npos) return true;
      ++pos;
    }
    if (description.compare(pos, 1, "0") == 0) dde_->Execute("[DeleteGroup(\"" + group + "\")]", true);
  } catch (const std::exception&) {
  }
  return true;
}

bool UndoRun::DeleteIniEntry(const UndoRecord& r) {
  const auto s = r.Strings(3);
  system_.ini().DeletePrivateProfileKey(s[1], s[2], s[0]);
  return true;
}

bool UndoRun::DeleteIniSection(const UndoRecord& r) {
  const auto s = r.Strings(2);
  if ((r.RecordFlags & undo_flags::kOnlyIfEmpty) && !system_.ini().GetKeyNames(s[1], s[0]).empty())
    return true;
  system_.ini().DeletePrivateProfileSection(s[1], s[0]);
  return true;
}

// NT deletes only keys without subkeys: the tree goes depth first.
long UndoRun::DeleteKeyDepthFirst(const RegKey& parent, const std::string& subkey) {
  Registry& reg = system_.registry();
  RegKey key;
  if (long rc = reg.OpenKey(parent, subkey, kKeyRead, &key)) return rc;
  std::string child;
  while (reg.EnumKey(key, 0, &child) == 0) {
    if (long rc = DeleteKeyDepthFirst(key, child)) return rc;
  }
  return reg.DeleteKey(parent, subkey);
}

// Opens the key a key record names, for querying, and names it in *what. Returns the
// record's outcome when there is no key to work on: done when it is gone already, failed
// when the record names a root key itself (an empty subkey), which is never deleted.
std::optional<bool> UndoRun::OpenRecordKey(const UndoRecord& r, RegKey* key, std::string* what) {
  const std::string subkey = r.String(0);
  *what = RegPath(r, subkey);
  if (subkey.empty()) return false;
  if (system_.registry().OpenKey(static_cast<uint32_t>(r.RecordFlags), subkey, kKeyQueryValue, key) != 0)
    return true;
  return std::nullopt;
}

bool UndoRun::DeleteRegKey(const UndoRecord& r, std::string* what) {
  RegKey key;
  if (const std::optional<bool> outcome = OpenRecordKey(r, &key, what)) return *outcome;
  const uint32_t root = static_cast<uint32_t>(r.RecordFlags);
  const std::string subkey = r.String(0);
  Registry& reg = system_.registry();
  const long rc = system_.IsNT() ? DeleteKeyDepthFirst(root, subkey) : reg.DeleteKey(root, subkey);
  return rc == 0;
}

bool UndoRun::ClearRegValue(const UndoRecord& r, std::string* what) {
  const auto s = r.Strings(2);
  *what = RegPath(r, s[0]) + " (value \"" + s[1] + "\")";
  Registry& reg = system_.registry();
  RegKey key;
  if (reg.OpenKey(static_cast<uint32_t>(r.RecordFlags), s[0], kKeySetValue, &key) != 0) return true;
  const uint8_t empty[1] = {0};
  return reg.SetValue(key, s[1], kRegSz, empty) == 0;
}

bool UndoRun::DeleteRegKeyIfEmpty(const UndoRecord& r, std::string* what) {
  RegKey key;
  if (const std::optional<bool> outcome = OpenRecordKey(r, &key, what)) return *outcome;
  Registry& reg = system_.registry();
  uint32_t subkeys = 0, values = 0;
  if (reg.QueryInfoKey(key, &subkeys, &values) != 0) return false;
  if (subkeys != 0 || values != 0) return true;
  return reg.DeleteKey(static_cast<uint32_t>(r.RecordFlags), r.String(0)) == 0;
}

bool UndoRun::DeleteRegValue(const UndoRecord& r, std::string* what) {
  const auto s = r.Strings(2);
  const std::string& name = s[1];
  *what = RegPath(r, s[0]) + " (value \"" + name + "\")";
  Registry& reg = system_.registry();
  RegKey key;
  if (reg.OpenKey(static_cast<uint32_t>(r.RecordFlags), s[0], kKeyQueryValue | kKeySetValue, &key) != 0)
    return true;
  bool exists = false;
  if (name.empty()) {
    // The default value exists when the key lists a value without a name.
    RegValue value;
    for (uint32_t i = 0; !exists && reg.EnumValue(key, i, &value) == 0; ++i) exists = value.name.empty();
  } else {
    exists = reg.QueryValue(key, name, nullptr, nullptr) == 0;
  }
  if (!exists) return true;
  return reg.DeleteValue(key, name) == 0;
}

void UndoRun::AddChangedDir(const std::string& dir) {
  if (dir.empty()) return;
  for (const std::string& d : changedDirs_)
    if (SameText(d, dir)) return;
  changedDirs_.push_back(dir);
}

void UndoRun::Finish() {
  for (const std::string& dir : changedDirs_)
    if (files_.DirectoryExists(dir)) system_.shell().ChangeNotify(kShcneUpdateDir, dir);
  dde_.reset();
}

}  // namespace

bool AskRemoveSharedFile(const std::string& file) {
  return MsgBox(Format(kRemoveSharedFileText, file.c_str()), kRemoveSharedFileCaption,
                ui::MsgKind::kConfirmation, ui::MsgButtons::kYesNo) == ui::ModalResult::kYes;
}

bool TUndoChanges::Process(UndoMode mode) {
  failures_.clear();
  UndoRun run(system_, mode, *this);
  bool result = true;
  const size_t total = records_.size();
  for (size_t done = 1; done <= total; ++done) {
    const UndoRecord& record = records_[total - done];
    std::string what;
    bool ok = false;
    if (beforeRecord) beforeRecord(record);
    try {
      ok = run.Undo(record, &what);
    } catch (const std::exception& e) {
      // An error of one record (a registry key that cannot be opened) fails that record only.
      what = what.empty() ? std::string(e.what()) : what + " (" + e.what() + ")";
    }
    if (!ok) {
      result = false;
      failures_.push_back(UndoFailure{record, what});
    }
    if (afterRecord) afterRecord(record, ok, what);
    if (onProgress) onProgress(done, total);
  }
  run.Finish();
  records_.clear();
  return result;
}

}  // namespace setup
