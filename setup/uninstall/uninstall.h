#pragma once

#include <string>
#include <vector>

#include "setup/undo/undo_changes.h"

namespace setup {

class System;

// The uninstall program's own texts.
inline constexpr const char* kUninstallCaption = "Uninstall";
inline constexpr const char* kConfirmUninstallText =
    "Are you sure you want to completely remove %s and all of its components?";
inline constexpr const char* kUninstallDoneText = "%s was successfully removed from your computer.";
inline constexpr const char* kUninstallPartlyText =
    "%s was removed from your computer, but these elements could not be removed:\r\n\r\n%s\r\n\r\nYou may "
    "remove them yourself.";
inline constexpr const char* kUninstallLogUnusableText =
    "The uninstall log \"%s\" cannot be used: %s.\r\n\r\nUninstall cannot continue. Nothing was removed.";
inline constexpr const char* kUninstallNotInRootText =
    "Uninstall must be run from the folder where the program was installed, on a drive of the system in "
    "\"%s\".";
inline constexpr const char* kUninstallNeedsAdminText =
    "You must be logged in as an administrator to remove %s.";

// The name the messages give the program ("the program" when the log names none).
std::string ShownName(const std::string& appName);

// The log of an uninstall program: the same name with ".dat" ("unins000.exe" and
// "unins000" both read "unins000.dat").
std::string UninstallLogPath(const std::string& programPath);

// The list of elements a failed uninstall names: one line each, at most `limit` lines,
// then "and N more".
std::string DescribeFailures(const std::vector<UndoFailure>& failures, size_t limit = 12);

// The uninstall program with its log at `programPath` (a Windows path): reads and checks
// the log, asks the user, processes it in uninstall mode with a progress window, removes
// its own log and program file (and then the folders that only they kept), and reports
// the result. Returns the exit code: 0 removed, 1 an error or something left, 2 the
// user said No. Message boxes go through the setup program's application.
int RunUninstall(System& system, const std::string& programPath);

// The end of an uninstall: "... was successfully removed ..." or the elements left.
// Returns the exit code.
int ReportUninstall(const std::string& name, const std::vector<UndoFailure>& failures);

}  // namespace setup
