/*
 * Resolves a Windows path to a host file, loads it as a shared library with dlopen, looks up the
 * named export with dlsym, calls it as a function taking nothing and returning int32_t, and
 * unloads the library before returning. A path that fails to resolve, a missing file and a failed
 * load all leave the stage at kLoadFailed with an error code; later outcomes set the stage.
 */
#include "setup/system/servers.h"

#include <dlfcn.h>

#include "setup/system/system.h"

namespace setup {

ServerCallResult Servers::Call(const std::string& file, const char* exportName) {
  ServerCallResult result;
  ResolvedPath r;
  if (!system_.paths().Resolve(file, &r)) {
    result.error = GetLastError();
    return result;
  }
  if (!r.exists) {
    // A missing file in an existing folder reports a missing module; when the folder is missing
    // too, a missing path.
    result.error = r.parentExists ? kErrorModNotFound : kErrorPathNotFound;
    return result;
  }
  // RTLD_LOCAL keeps the library's symbols to itself; RTLD_NOW reports a missing
  // dependency here rather than in the middle of the call.
  void* library = ::dlopen(r.hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* message = ::dlerror();
    result.detail = message ? message : "";
    // The loader's message is the only hint: one naming a missing file maps to a missing module,
    // and any other load failure to a bad executable format.
    result.error =
        result.detail.find("No such file") != std::string::npos ? kErrorModNotFound : kErrorBadExeFormat;
    return result;
  }
  using Entry = int32_t (*)();
  auto* entry = reinterpret_cast<Entry>(::dlsym(library, exportName));
  if (!entry) {
    result.stage = ServerCallResult::Stage::kExportNotFound;
  } else {
    // An exception leaving the export is caught here, so the library is still closed afterwards.
    try {
      result.result = entry();
      result.stage = ServerCallResult::Stage::kCalled;
    } catch (...) {
      result.stage = ServerCallResult::Stage::kException;
    }
  }
  ::dlclose(library);
  return result;
}

}  // namespace setup
