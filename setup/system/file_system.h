#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "setup/system/file_time.h"
#include "setup/system/file_version.h"

namespace setup {

class System;

// File attribute bits as Windows numbers them. Read-only is the host's write permission
// (owner write bit) for files; hidden, system and archive are kept in the extended
// attribute "user.qsetup.attrib" where the host file system has them; names starting
// with "." also count as hidden.
constexpr uint32_t kFileAttributeReadOnly = 0x01;
constexpr uint32_t kFileAttributeHidden = 0x02;
constexpr uint32_t kFileAttributeSystem = 0x04;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeArchive = 0x20;
constexpr uint32_t kFileAttributeNormal = 0x80;

// MoveFileEx flags.
constexpr uint32_t kMoveFileReplaceExisting = 0x01;
constexpr uint32_t kMoveFileCopyAllowed = 0x02;
constexpr uint32_t kMoveFileDelayUntilReboot = 0x04;

// One match of FindFiles.
struct FindData {
  std::string name;       // the stored name
  std::string shortName;  // the 8.3 alias (empty when the name is a valid 8.3 name)
  uint32_t attributes = 0;
  uint64_t size = 0;
  FileTime lastWriteTime = 0;
};

// An open file. Reading handles hold a shared lock (others may read, nobody may write or
// delete: "deny write"); writing handles an exclusive one. Another process that holds
// such a lock makes the file "in use" for this layer (sharing violation, code 32); so do
// this process's own other handles, as on Windows: close a file before moving or
// deleting it.
class FileHandle {
 public:
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Bytes read (0 at the end), or nothing on an error (last error set).
  std::optional<size_t> Read(std::span<uint8_t> buffer);
  // Reads exactly buffer.size() bytes; false (kErrorReadFault) when the file ends first.
  bool ReadExact(std::span<uint8_t> buffer);
  bool Write(std::span<const uint8_t> bytes);
  bool Seek(uint64_t position);
  std::optional<uint64_t> Position() const;
  std::optional<uint64_t> Size() const;
  // Sets the last-write time (kept when the handle is closed).
  bool SetLastWriteTime(FileTime time);
  // Closes the file; a written file whose contents start with "#!" or an ELF header
  // becomes executable. False when the data could not be flushed.
  bool Close();

 private:
  friend class FileSystem;
  FileHandle(int fd, bool writing) : fd_(fd), writing_(writing) {}
  int fd_ = -1;
  bool writing_ = false;
  // The file's first bytes, while they are known without reading them back: the file was
  // new or emptied, and written from its start without a seek or a read.
  bool startKnown_ = false;
  uint8_t start_[4] = {0, 0, 0, 0};
  size_t startLength_ = 0;
  std::optional<FileTime> lastWrite_;
};

enum class CreateMode {
  kCreateNew,     // fail with kErrorFileExists when the file exists
  kCreateAlways,  // replace what is there
  kOpenAlways,    // keep what is there (positioned at the start)
};

// Files and folders of the emulated system. Paths are Windows paths (see Paths); a
// failure returns false / nothing and sets the last error. Every change counts as one
// operation for failure injection (System::SetFailAt).
class FileSystem {
 public:
  explicit FileSystem(System& system) : system_(system) {}

  bool FileExists(const std::string& path);       // a file (not a folder) exists
  bool DirectoryExists(const std::string& path);  // a folder exists
  bool PathExists(const std::string& path);       // either
  std::optional<uint32_t> GetFileAttributes(const std::string& path);
  bool SetFileAttributes(const std::string& path, uint32_t attributes);
  std::optional<FileTime> GetLastWriteTime(const std::string& path);
  bool SetLastWriteTime(const std::string& path, FileTime time);
  std::optional<uint64_t> GetFileSize(const std::string& path);

  // CreateDirectory: the parent must exist; fails with kErrorAlreadyExists when it does.
  bool CreateDirectory(const std::string& path);
  // RemoveDirectory: only an empty folder (kErrorDirNotEmpty); not the current directory
  // (kErrorSharingViolation).
  bool RemoveDirectory(const std::string& path);

  // FindFirstFile/FindNextFile: matches of the last component's pattern (* and ?, "*.*"
  // matches every name) in its folder, sorted by name without regard to case, with "."
  // and ".." for a folder that is not a root. An empty list when nothing matches; fails
  // when the folder does not exist.
  std::optional<std::vector<FindData>> FindFiles(const std::string& pattern);

  // CopyFile keeps the last-write time; with failIfExists an existing target fails (80).
  bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
  // MoveFile: renames a file or folder; the target must not exist (183). Files move across
  // drives by copying.
  bool MoveFile(const std::string& from, const std::string& to);
  // MoveFileEx with kMoveFileReplaceExisting / kMoveFileDelayUntilReboot. The delayed
  // form is NT's: it appends to the registry's PendingFileRenameOperations (an empty `to`
  // deletes `from` at the restart); on the Windows 95 family it fails with 120.
  bool MoveFileEx(const std::string& from, const std::string& to, uint32_t flags);
  // DeleteFile: fails for a read-only file (5), a folder (5), a file in use (32).
  bool DeleteFile(const std::string& path);

  // Opens a file for reading, denying writes to others.
  std::unique_ptr<FileHandle> OpenForReading(const std::string& path);
  // Creates or opens a file for writing; a read-only file fails (5), one in use (32).
  std::unique_ptr<FileHandle> CreateForWriting(const std::string& path, CreateMode mode);
  // Whole-file conveniences (reading has a limit; writing goes through a temporary file).
  std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t limit = 64u << 20);
  bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

  // True when another process (or another handle) holds a lock on the file.
  bool IsFileInUse(const std::string& path);

  // The file's version information (see file_version.h), or nothing when it has none.
  std::optional<FileVersion> GetFileVersion(const std::string& path);

  // GetTempPath: TMP, else TEMP, else the Windows folder (the first that names an
  // existing folder), with a trailing backslash.
  std::string GetTempPath();
  // A new empty file "<prefix>XXXX.TMP" in `dir`; its path, or nothing.
  std::optional<std::string> GetTempFileName(const std::string& dir, const std::string& prefix);

 private:
  System& system_;
};

}  // namespace setup
