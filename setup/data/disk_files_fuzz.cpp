// Feeds arbitrary disk files and file entries to the file data reader. The input is
// split into the entry's fields, then SETUP.1 and SETUP.2.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "setup/base/byte_io.h"
#include "setup/data/disk_files.h"

namespace {

const std::string& FuzzDir() {
  // One folder per process, made on the first call; every input overwrites SETUP.1 and SETUP.2 in
  // it.
  static const std::string dir = [] {
    char pattern[] = "/tmp/setupdata-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return dir;
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // 4+4+4+4+1+1+2 bytes: three sizes and checksum, offset, last disk, loader flag and split.
  constexpr size_t kFields = 20;
  if (size < kFields) return 0;
  setup::ByteReader in(std::span<const uint8_t>(data, kFields));
  setup::SetupFileEntry file;
  setup::SetupFileLocationEntry location;
  // The masks keep both sizes non-negative, at most 0x3FFFF and 0xFFFFF.
  file.CompressedSize = static_cast<int32_t>(in.U32() & 0x3FFFF);
  file.UncompressedSize = static_cast<int32_t>(in.U32() & 0xFFFFF);
  file.Adler = in.U32();
  location.StartOffset = in.I32();
  location.FirstDisk = 1;
  // LastDisk falls in 0..3; SETUP.3 is never written, so reaching it goes through the cancelling
  // prompt.
  location.LastDisk = in.U8() % 4;
  const bool loader = in.U8() & 1;
  const uint16_t split = in.U16();

  const uint8_t* rest = data + kFields;
  const size_t restSize = size - kFields;
  // Splits the remaining bytes between the two disks: with restSize 10 and split 25, 25 % 11 = 3
  // bytes go to SETUP.1.
  const size_t first = restSize ? split % (restSize + 1) : 0;
  const std::string& dir = FuzzDir();
  WriteBytes(dir + "/SETUP.1", rest, first);
  WriteBytes(dir + "/SETUP.2", rest + first, restSize - first);

  setup::DiskSet disks;
  disks.SourceDir = disks.DiskDir = dir;
  disks.PromptForDisk = [](int, const std::string&, std::string&) { return false; };
  if (loader) {
    disks.LoaderMode = true;
    disks.LoaderFile = dir + "/SETUP.1";
    // Any non-zero DataOffset turns on LoaderData, shifting every offset one byte into SETUP.1.
    disks.DataOffset = 1;
  }
  // Only the expected errors are caught; anything else ends the run.
  try {
    setup::ExtractFileData(disks, file, location,
                           [](std::span<const uint8_t> chunk) { return chunk.size(); });
  } catch (const setup::SetupError&) {
  } catch (const setup::SilentAbort&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
