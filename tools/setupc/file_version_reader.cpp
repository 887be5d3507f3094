/*
 * Reads the version a host file carries by handing setup::FindFileVersion the file size and a
 * positional-read callback over an open descriptor, and builds the version block for a script
 * version.
 */
#include "tools/setupc/file_version_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "setup/system/file_version.h"

namespace setupc {

std::optional<ScriptFileVersion> ReadFileVersion(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<setup::FileVersion> version;
  if (::fstat(fd, &st) == 0) {
    version = setup::FindFileVersion(
        static_cast<uint64_t>(st.st_size), [fd](uint64_t offset, size_t size, uint8_t* out) {
          return ::pread(fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
        });
  }
  ::close(fd);
  // A failed fstat or a file with no version block both give nothing; the descriptor has already
  // been closed on every path past a successful open.
  if (!version) return std::nullopt;
  return ScriptFileVersion{static_cast<int32_t>(version->ms), static_cast<int32_t>(version->ls)};
}

std::vector<uint8_t> VersionBlock(const ScriptFileVersion& version) {
  return setup::MakeVersionBlock(
      setup::FileVersion{static_cast<uint32_t>(version.ms), static_cast<uint32_t>(version.ls)});
}

}  // namespace setupc
