#pragma once

#include <cstdint>
#include <string>

namespace setup {

class System;

// The outcome of calling DllRegisterServer or DllUnregisterServer of a library.
struct ServerCallResult {
  enum class Stage {
    kLoadFailed,      // the library could not be loaded (`error` holds the code)
    kExportNotFound,  // no such export
    kCalled,          // called; `result` holds what it returned
    kException,       // the call threw
  };
  Stage stage = Stage::kLoadFailed;
  uint32_t error = 0;  // system error code of a failed load
  int32_t result = 0;  // the function's HRESULT: success when not negative
  std::string detail;  // the loader's message, for logs

  bool Succeeded() const { return stage == Stage::kCalled && result >= 0; }
};

// Server registration: the installed file is a shared library (.so) loaded with dlopen;
// "DllRegisterServer" and "DllUnregisterServer" are looked up with dlsym and called as
// `int32_t function(void)`. The library is always unloaded again.
class Servers {
 public:
  explicit Servers(System& system) : system_(system) {}

  ServerCallResult RegisterServer(const std::string& file) { return Call(file, "DllRegisterServer"); }
  ServerCallResult UnregisterServer(const std::string& file) { return Call(file, "DllUnregisterServer"); }
  ServerCallResult Call(const std::string& file, const char* exportName);

 private:
  System& system_;
};

}  // namespace setup
