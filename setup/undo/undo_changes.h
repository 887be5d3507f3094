#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "setup/undo/undo_log.h"
#include "setup/undo/undo_records.h"

namespace setup {

class System;

// The texts of processing.
inline constexpr const char* kRemoveSharedFileText =
    "The system indicates that the following shared file is no longer in use by any programs. Would you like "
    "Uninstall to remove this shared file?\r\n\r\n%s\r\n\r\nIf any programs are still using this file and it "
    "is removed, those programs may not function properly. If you are unsure, choose No. Leaving the file on "
    "your system will not cause any harm.";
inline constexpr const char* kRemoveSharedFileCaption = "Remove Shared File?";

// The "Remove Shared File?" question; true for Yes.
bool AskRemoveSharedFile(const std::string& file);

// A record that could not be undone, and what was left.
struct UndoFailure {
  UndoRecord record;
  std::string what;  // "C:\App\data.dat", "HKEY_CURRENT_USER\Software\App", ...
};

// Every reversible change of an install run, oldest first. A failed or cancelled
// install processes the list in rollback mode; a finished one saves it as the
// uninstall log, which the uninstall program loads and processes in uninstall mode.
// Message boxes go through MsgBox, programs start through RunProgram (both of the
// setup program's application), Program Manager is reached through TDDE.
class TUndoChanges {
 public:
  explicit TUndoChanges(System& system, std::string appName = {}, bool isAdmin = false);

  // The log header: AppName of the setup, AppDir only when the install created the
  // application directory, and whether the install had administrative rights.
  std::string AppName;
  std::string AppDir;
  bool IsAdmin = false;

  // Appends a record; the strings are joined, each followed by a zero byte (the data is
  // cut to kMaxUndoDataLength).
  void Add(UndoRecordType type, const std::vector<std::string>& strings, int32_t flags);
  void AddRecord(UndoRecord record) { records_.push_back(std::move(record)); }
  void Clear() { records_.clear(); }
  const std::vector<UndoRecord>& Records() const { return records_; }
  size_t Count() const { return records_.size(); }

  // Writes the uninstall log (a Windows path): a temporary file in the same folder,
  // renamed over the old one. Raises SystemError when it cannot be written.
  void SaveToFile(const std::string& path) const;

  // Reads an uninstall log into this list (header values and records; the list is
  // replaced only on success). Returns the status and, when not Ok, a reason for the
  // message ("the file cannot be read: ...", "record 3 of 10 is cut off").
  UndoLogStatus LoadFromFile(const std::string& path, std::string* reason);

  // Processes the records from the newest to the oldest, then empties the list. A
  // failing record makes the result false and processing goes on; Failures() tells
  // which records failed and why.
  bool Process(UndoMode mode);
  const std::vector<UndoFailure>& Failures() const { return failures_; }

  // Called after each record with the number done and the total (a progress gauge).
  std::function<void(size_t done, size_t total)> onProgress;
  // Called before and after each record is undone (the uninstall's journal).
  std::function<void(const UndoRecord& record)> beforeRecord;
  std::function<void(const UndoRecord& record, bool ok, const std::string& what)> afterRecord;
  // Asks "Remove Shared File?" for a shared file whose count reached zero in uninstall
  // mode; true removes it. By default a message box.
  std::function<bool(const std::string& file)> askRemoveShared;
  // Runs a step of a record that must not run twice ("server": unregistering a server,
  // "font": removing a font's entry); by default it simply runs. The uninstall's journal
  // skips a step that a killed run had done already.
  std::function<bool(const std::string& step, const std::function<bool()>& action)> runStepOnce;
  // How processing waits for a directory removal that lags (250 ms at a time); by
  // default through the application, so that window messages keep being handled.
  std::function<void(uint32_t ms)> wait;

 private:
  System& system_;
  std::vector<UndoRecord> records_;
  std::vector<UndoFailure> failures_;
};

}  // namespace setup
