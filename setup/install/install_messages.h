/*
 * Holds the texts the install run shows the user, as constant C strings: progress captions, the
 * context of a file failure, the Retry, Ignore and Abort questions and advice, the closing failure
 * message and the uninstall registry key. The %s and %d markers are filled through Format by the
 * callers. For example, CreateRegistryEntries passes the root key name and the subkey to
 * kErrorCreatingRegKey. Texts that hold both a fact and a question use two CR LF pairs, so a blank
 * line separates them.
 */
#pragma once

// The texts of the install run, as the user sees them.
namespace setup {

// Phases shown in the progress window.
inline constexpr const char* kStatusCreatingDirs = "Creating directories...";
// Set by ExtractFiles before it places each file entry in turn.
inline constexpr const char* kStatusExtractingFiles = "Extracting files...";
inline constexpr const char* kStatusCreatingIcons = "Creating program icons...";
inline constexpr const char* kStatusCreatingIni = "Creating INI entries...";
// Set once by CreateRegistryEntries at its start.
inline constexpr const char* kStatusCreatingRegistry = "Creating registry entries...";
// Set by SaveUninstallInformation before the uninstall-run records are added and the log is saved.
inline constexpr const char* kStatusSavingUninstall = "Saving uninstall information...";

// Directories.
inline constexpr const char* kUnableToCreateDir = "Setup was unable to create the directory \"%s\"";

// Files: the context of a failure, the questions and the advice.
inline constexpr const char* kCtxReadExisting = "An error occured while trying to read the existing file.";
// Each context text names one stage of replacing a file: reading or changing the existing file,
// creating, reading, copying, deleting or renaming.
inline constexpr const char* kCtxChangeAttributes =
    "An error occured while trying to change the attributes of the existing file.";
inline constexpr const char* kCtxCreateInDestDir =
    "An error occured while trying to create a file in the destination directory.";
inline constexpr const char* kCtxReadSource = "An error occured while trying to read the source file.";
inline constexpr const char* kCtxCopyFile = "An error occured while trying to copy a file.";
inline constexpr const char* kCtxDeleteExisting =
    "An error occured while trying to delete the existing file.";
// This one names the call rather than the action under way.
inline constexpr const char* kCtxRestartReplaceFailed = "RestartReplace failed.";
inline constexpr const char* kCtxRenameInDestDir =
    "An error occured while trying to rename a file in the destination directory.";
// The question is worded so that answering Yes keeps the file already there.
inline constexpr const char* kExistingNewer =
    "Existing file is newer than the one Setup is trying to install. It is recommended that you keep the "
    "existing file.\r\n\r\nDo you want to keep the existing file?";
inline constexpr const char* kFileExistsOverwrite =
    "The file already exists.\r\n\r\nWould you like Setup to overwrite it?";
// The advice is built in, so this text carries all three choices by itself.
inline constexpr const char* kExistingReadOnly =
    "The existing file is marked as read-only.\r\n\r\nClick Retry to remove the read-only attribute and try "
    "again, Ignore to skip this file, or Abort to cancel installation.";
// It differs from kProceedAdvice only in what Ignore does and in the "(not recommended)" note.
inline constexpr const char* kFileAdvice =
    "Click Retry to try again, Ignore to skip this file (not recommended), or Abort to cancel installation.";

// Registration of servers and fonts, INI and registry entries.
inline constexpr const char* kFunctionFailed = "%s failed; code %d";
inline constexpr const char* kRegisterServerExportNotFound = "DllRegisterServer export not found";
inline constexpr const char* kUnableToRegisterServer = "%s\r\nUnable to register the DLL/OCX. (%s)";
inline constexpr const char* kRegisterServerAdvice =
    "Click Retry to try again, Ignore to proceed anyway (not recommended), or Abort to cancel installation.";
// CreateRegistryEntries passes it with the error text to RetryIgnoreAbort after any failed
// registry entry.
inline constexpr const char* kProceedAdvice =
    "Click Retry to try again, Ignore to proceed anyway, or Abort to cancel installation.";
inline constexpr const char* kErrorCreatingIniEntry = "Error creating INI entry in file %s.";
// The key is shown on its own line as the root name, a backslash and the expanded subkey.
inline constexpr const char* kErrorCreatingRegKey = "Error creating registry key:\r\n%s\\%s";
// Used when the key exists but SetValue fails, with the same layout as the line above.
inline constexpr const char* kErrorWritingRegKey = "Error writing to registry key:\r\n%s\\%s";

// Icons.
inline constexpr const char* kCoCreateInstanceFailed = "CoCreateInstance failed";
inline constexpr const char* kQueryInterfaceFailed = "IShellLink::QueryInterface failed";
inline constexpr const char* kUninstallIconName = "Uninstall %s";

// The end of a failed run.
inline constexpr const char* kSetupNotCompleted =
    "Setup was not completed.\r\n\r\nPlease correct the problem and run Setup again.";

// Registry keys of the install.
inline constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// A text followed by "_qs" and a number; "App" and 2 give "App_qs2".
inline constexpr const char* kUninstallSubkeyFormat = "%s_qs%d";

}  // namespace setup
