#pragma once

#include <functional>
#include <string>

namespace setup {

class System;

// Removes one (empty) directory; the undo run passes a remover that waits for the
// directories it removed before, and remembers the ones it removes.
using RemoveDirFn = std::function<bool(const std::string& dir)>;

// Deletes files and directories of the emulated system:
//  - with `deleteFiles`, every match of the pattern is deleted: with `isDir` the pattern
//    is `path`\* (everything in the directory), else `path` itself (which may hold * and
//    ?). A read-only attribute is cleared first. A matched directory is deleted by a
//    recursive DeleteTree when `deleteSubdirs` is set, else left; file deletions that
//    fail are ignored;
//  - with `isDir`, the directory `path` itself is then removed, through `removeDir` when
//    given (it is passed down to the recursive calls as well).
// Returns false when a recursive call or a directory removal failed. An empty path is
// refused (false): it would name the root of the current drive.
bool DeleteTree(System& system, const std::string& path, bool isDir, bool deleteFiles, bool deleteSubdirs,
                const RemoveDirFn& removeDir = {});

}  // namespace setup
