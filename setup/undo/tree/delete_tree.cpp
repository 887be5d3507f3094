/*
 * Deletes files and directories of the emulated system by Windows path, recursing through
 * FindFiles matches. Host paths are consulted only to detect symbolic links, which are skipped so
 * deletion stays inside the tree. The optional remover is passed to every recursive call, so the
 * caller sees each directory removal, deepest first.
 */
#include "setup/undo/tree/delete_tree.h"

#include <sys/stat.h>

#include "setup/base/win_path.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// A directory entry that is a host symbolic link. The tree below a link belongs to
// somewhere else: it is never followed.
bool IsHostLink(System& system, const std::string& path) {
  ResolvedPath r;
  if (!system.paths().Resolve(path, &r) || !r.exists) return false;
  struct stat st {};
  // lstat examines the link itself rather than its target.
  return ::lstat(r.hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

bool DeleteTree(System& system, const std::string& path, bool isDir, bool deleteFiles, bool deleteSubdirs,
                const RemoveDirFn& removeDir) {
  if (path.empty()) return false;
  FileSystem& files = system.files();
  bool result = true;
  if (deleteFiles) {
    const std::string pattern = isDir ? AddBackslash(path) + "*" : path;
    // base is the folder the matches live in: for C:\A\*.log it is C:\A\.
    const std::string base = isDir ? AddBackslash(path) : ExtractFilePath(path);
    if (const auto matches = files.FindFiles(pattern)) {
      for (const FindData& match : *matches) {
        const std::string name = base + match.name;
        if (match.attributes & kFileAttributeReadOnly)
          files.SetFileAttributes(name, match.attributes & ~kFileAttributeReadOnly);
        if (match.attributes & kFileAttributeDirectory) {
          // A skipped link keeps its parent non-empty, so that parent's removal fails and the
          // result is false.
          if (deleteSubdirs && match.name != "." && match.name != ".." && !IsHostLink(system, name)) {
            if (!DeleteTree(system, name, true, true, true, removeDir)) result = false;
          }
        } else {
          // File deletion failures do not change the result.
          files.DeleteFile(name);
        }
      }
    }
  }
  if (isDir) {
    const bool removed = removeDir ? removeDir(path) : files.RemoveDirectory(path);
    if (!removed) result = false;
  }
  return result;
}

}  // namespace setup
