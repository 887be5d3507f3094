/*
 * Gives the message text of the emulated Windows error codes, keeps the calling thread's last
 * error, and maps host errno values onto those codes. Layer operations set the last error with
 * SetLastError when they fail, usually with a code from WinErrorFromErrno, and callers read it
 * back with GetLastError and may turn it into text with SystemErrorMessage.
 */
#include "setup/system/win_errors.h"

#include <cerrno>

#include "setup/base/format.h"

namespace setup {

namespace {
// thread_local gives each thread its own last error, starting at 0 (success), as on Windows.
thread_local uint32_t last_error = 0;
}

// A switch over the known codes; any other value falls to the default and is formatted, so 9999
// gives "Unknown error 9999.".
std::string SystemErrorMessage(uint32_t code) {
  switch (code) {
    case kErrorSuccess: return "The operation completed successfully.";
    case kErrorInvalidFunction: return "Incorrect function.";
    case kErrorFileNotFound: return "The system cannot find the file specified.";
    case kErrorPathNotFound: return "The system cannot find the path specified.";
    case kErrorTooManyOpenFiles: return "The system cannot open the file.";
    case kErrorAccessDenied: return "Access is denied.";
    case kErrorInvalidHandle: return "The handle is invalid.";
    case kErrorNotEnoughMemory: return "Not enough storage is available to process this command.";
    case kErrorInvalidData: return "The data is invalid.";
    case kErrorInvalidDrive: return "The system cannot find the drive specified.";
    case kErrorCurrentDirectory: return "The directory cannot be removed.";
    case kErrorNotSameDevice: return "The system cannot move the file to a different disk drive.";
    case kErrorNoMoreFiles: return "There are no more files.";
    case kErrorWriteProtect: return "The media is write protected.";
    case kErrorNotReady: return "The device is not ready.";
    case kErrorWriteFault: return "The system cannot write to the specified device.";
    case kErrorReadFault: return "The system cannot read from the specified device.";
    case kErrorSharingViolation:
      return "The process cannot access the file because it is being used by another process.";
    case kErrorBadNetPath: return "The network path was not found.";
    case kErrorFileExists: return "The file exists.";
    case kErrorInvalidParameter: return "The parameter is incorrect.";
    case kErrorDiskFull: return "There is not enough space on the disk.";
    case kErrorCallNotImplemented: return "This function is not supported on this system.";
    case kErrorInvalidName: return "The filename, directory name, or volume label syntax is incorrect.";
    case kErrorModNotFound: return "The specified module could not be found.";
    case kErrorProcNotFound: return "The specified procedure could not be found.";
    case kErrorDirNotEmpty: return "The directory is not empty.";
    case kErrorBadPathname: return "The specified path is invalid.";
    case kErrorAlreadyExists: return "Cannot create a file when that file already exists.";
    case kErrorBadExeFormat: return "The specified program is not a valid application for this system.";
    case kErrorFilenameTooLong: return "The filename or extension is too long.";
    case kErrorMoreData: return "More data is available.";
    case kErrorNoMoreItems: return "No more data is available.";
    case kErrorDirectory: return "The directory name is invalid.";
    case kErrorBadDb: return "The configuration registry database is corrupt.";
    case kErrorKeyDeleted:
      return "Illegal operation attempted on a registry key that has been marked for deletion.";
    case kErrorIoDevice: return "The request could not be performed because of an I/O device error.";
    case kErrorNoAssociation:
      return "No application is associated with the specified file for this operation.";
    case kErrorPrivilegeNotHeld: return "A required privilege is not held by the client.";
    case kErrorFileCorrupt: return "The file or directory is corrupted and unreadable.";
    // %u, since the code is unsigned.
    default: return Format("Unknown error %u.", code);
  }
}

// Reads only this thread's value; another thread's failures never show here.
uint32_t GetLastError() { return last_error; }
void SetLastError(uint32_t code) { last_error = code; }

// Each errno is mapped by a switch to one code; errno 0 maps to success.
uint32_t WinErrorFromErrno(int err, uint32_t missing) {
  switch (err) {
    case 0: return kErrorSuccess;
    // ENOENT cannot tell a missing file from a missing folder on its path, so the caller supplies
    // the code: WinErrorFromErrno(ENOENT, kErrorPathNotFound) gives 3, the default argument gives
    // 2.
    case ENOENT: return missing;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    // Acting on a folder as a file is reported as access denied, like a permission failure.
    case EISDIR: return kErrorAccessDenied;
    case EEXIST: return kErrorAlreadyExists;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case EROFS: return kErrorWriteProtect;
    case EBUSY:
    case ETXTBSY:
    // Busy files and lock conflicts all read as a sharing violation (code 32).
    case EWOULDBLOCK: return kErrorSharingViolation;
    case ENAMETOOLONG: return kErrorFilenameTooLong;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case ENOMEM: return kErrorNotEnoughMemory;
    case EXDEV: return kErrorNotSameDevice;
    case EINVAL: return kErrorInvalidParameter;
    case ENOEXEC: return kErrorBadExeFormat;
    // Any errno not listed becomes kErrorIoDevice (1117), so callers always get a code that has
    // message text.
    default: return kErrorIoDevice;
  }
}

}  // namespace setup
