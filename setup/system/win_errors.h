#pragma once

#include <cstdint>
#include <string>

#include "setup/base/errors.h"

namespace setup {

// Error codes of the emulated system, numbered as Windows numbers them, so messages such
// as "Error #%d: %s" and the tests on codes 5 and 32 read as the setup program expects.
enum WinError : uint32_t {
  kErrorSuccess = 0,
  kErrorInvalidFunction = 1,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorNotEnoughMemory = 8,
  kErrorInvalidData = 13,
  kErrorInvalidDrive = 15,
  kErrorCurrentDirectory = 16,
  kErrorNotSameDevice = 17,
  kErrorNoMoreFiles = 18,
  kErrorWriteProtect = 19,
  kErrorNotReady = 21,
  kErrorWriteFault = 29,
  kErrorReadFault = 30,
  kErrorSharingViolation = 32,
  kErrorBadNetPath = 53,
  kErrorFileExists = 80,
  kErrorInvalidParameter = 87,
  kErrorDiskFull = 112,
  kErrorCallNotImplemented = 120,
  kErrorInvalidName = 123,
  kErrorModNotFound = 126,
  kErrorProcNotFound = 127,
  kErrorDirNotEmpty = 145,
  kErrorBadPathname = 161,
  kErrorAlreadyExists = 183,
  kErrorBadExeFormat = 193,
  kErrorFilenameTooLong = 206,
  kErrorMoreData = 234,
  kErrorNoMoreItems = 259,
  kErrorDirectory = 267,
  kErrorBadDb = 1009,
  kErrorKeyDeleted = 1018,
  kErrorIoDevice = 1117,
  kErrorNoAssociation = 1155,
  kErrorPrivilegeNotHeld = 1314,
  kErrorFileCorrupt = 1392,
};

// The message text of a code, as the system shows it ("Access is denied."). Unknown codes
// give "Unknown error %d.".
std::string SystemErrorMessage(uint32_t code);

// The calling thread's last error, set by every layer operation that fails (operations
// that report success may leave it unchanged, as on Windows).
uint32_t GetLastError();
void SetLastError(uint32_t code);

// Maps a host errno to the nearest code. `missing` is the code for ENOENT (a missing file
// or a missing path, which the caller knows better).
uint32_t WinErrorFromErrno(int err, uint32_t missing = kErrorFileNotFound);

// A failure of a system call with its code; the message is "%s failed; code %d" or the
// code's text, whichever the raiser chose.
class SystemError : public SetupError {
 public:
  SystemError(const std::string& message, uint32_t code) : SetupError(message), code_(code) {}
  uint32_t Code() const { return code_; }

 private:
  uint32_t code_;
};

}  // namespace setup
