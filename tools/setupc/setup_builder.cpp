/*
 * Turns a read setup script into the output files. BuildSetup walks the file entries in order, and
 * PackFile streams each host file through an ItemCompressor into the DiskWriter. PackFile then
 * writes the sizes, checksum, time and version back into the matching entry, and its location is
 * collected into the setup data. Only after all of that is the header encoded, because it carries
 * those filled entries. Without a loader, the header becomes its own file, and SETUP.N files
 * numbered above the new disk count are deleted; with a loader, the header and the single data
 * part are joined into one file written under a .tmp name and renamed into place.
 */
#include "tools/setupc/setup_builder.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>

#include "setup/base/errors.h"
#include "setup/data/disk_files.h"
#include "setup/data/disk_writer.h"
#include "setup/data/host_paths.h"
#include "setup/data/setup_data_writer.h"
#include "tools/setupc/file_version_reader.h"

namespace setupc {

namespace fs = std::filesystem;
using namespace setup;

namespace {

// Size of the single read buffer that BuildSetup allocates and that PackFile and AppendFile both
// reuse.
constexpr size_t kReadChunk = 1 << 20;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads errno, so it has to be called straight after the failing call, before anything else can
// change errno.
[[noreturn]] void CannotWrite(const std::string& path) {
  throw SetupError("Cannot write file \"" + path + "\". " + std::strerror(errno));
}

// Writes a file through a temporary file in the same folder.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // If writing fails, the .tmp file stays behind and the target keeps whatever it held before; the
  // inner scope closes the temporary file before the rename.
  const std::string temp = path + ".tmp";
  {
    FilePtr out(std::fopen(temp.c_str(), "wb"));
    if (!out) CannotWrite(temp);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size() ||
        std::fflush(out.get()) != 0) {
      CannotWrite(temp);
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) throw SetupError("Cannot write file \"" + path + "\". " + ec.message());
}

// Compresses one source file as the next item and fills the entry from it.
SetupFileLocationEntry PackFile(const SetupScript& script, const FileSource& source, SetupFileEntry& entry,
                                DiskWriter& disks, std::vector<uint8_t>& buffer,
                                const FileVersionReader& readVersion) {
  // Each call throws, so the code after a fail(...) is never reached for that file.
  auto fail = [&](const std::string& what) {
    throw ScriptError(script.path, source.line, "cannot read \"" + source.hostPath + "\": " + what);
  };
  FilePtr in(std::fopen(source.hostPath.c_str(), "rb"));
  if (!in) fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(::fileno(in.get()), &st) != 0) fail(std::strerror(errno));
  // Checked before compressing so that an oversized file fails early; the sizes are checked again
  // after Finish, because the stamped version block adds bytes to the item.
  if (st.st_size > INT32_MAX) fail("a file in the setup must be smaller than 2 GB");

  // BeginItem before any compressed bytes and EndItem after Finish bracket the item in the disk
  // output; the location returned here is what the entry refers to.
  SetupFileLocationEntry location = disks.BeginItem();
  ItemCompressor compressor(disks, script.output.compressionLevel);
  for (;;) {
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (n > 0) compressor.Write(std::span<const uint8_t>(buffer.data(), n));
    // A short read means either end of file or an error, and ferror tells them apart. A file whose
    // size is an exact multiple of the buffer ends on the next read returning 0.
    if (n < buffer.size()) {
      if (std::ferror(in.get())) fail(std::strerror(errno));
      break;
    }
  }
  // The installed file then carries its version, for the next install to compare.
  if (source.stampVersion) compressor.Write(VersionBlock(*source.version));
  const CompressedItem item = compressor.Finish();
  disks.EndItem(location);
  if (item.UncompressedSize > INT32_MAX || item.CompressedSize > INT32_MAX) {
    fail("a file in the setup must be smaller than 2 GB");
  }

  entry.UncompressedSize = static_cast<int32_t>(item.UncompressedSize);
  entry.CompressedSize = static_cast<int32_t>(item.CompressedSize);
  entry.Adler = item.Adler;
  // A time given in the script takes precedence over the host file's modification time.
  entry.FileTime = source.time ? *source.time : LocalFileTime(st.st_mtim);

  std::optional<ScriptFileVersion> version = source.version;
  // A version from the script wins. The file itself is read for one only when the script did not
  // say "none" and a reader is supplied; an empty std::function counts as no reader.
  if (!version && source.versionFromFile && readVersion) version = readVersion(source.hostPath);
  if (version) {
    entry.FileVersionMS = version->ms;
    entry.FileVersionLS = version->ls;
    entry.Options2 |= SetupFileEntry::kHasVersionInfo;
  }
  return location;
}

// Removes disk files of an earlier build that this one no longer has.
void RemoveStaleDisks(const std::string& dir, int disks) {
  // Matches the whole name, ignoring case, so SETUP.0 and the disks up to `disks` are kept. For
  // example, with disks = 2, SETUP.3 and setup.10 are removed. Failures to list the folder or
  // remove a file are ignored.
  const std::regex diskName("SETUP\\.([0-9]+)", std::regex::icase);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::smatch m;
    const std::string name = e.path().filename().string();
    if (std::regex_match(name, m, diskName) && std::stoll(m[1].str()) > disks) fs::remove(e.path(), ec);
  }
}

// Copies all of `part` onto the end of `out` in buffer-sized chunks; a short write is reported
// against outPath.
void AppendFile(std::FILE* out, const std::string& outPath, const std::string& part,
                std::vector<uint8_t>& buffer) {
  FilePtr in(std::fopen(part.c_str(), "rb"));
  if (!in) throw SetupError("Cannot read file \"" + part + "\". " + std::strerror(errno));
  for (;;) {
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (n > 0 && std::fwrite(buffer.data(), 1, n, out) != n) CannotWrite(outPath);
    if (n < buffer.size()) break;
  }
}

}  // namespace

BuildResult BuildSetup(SetupScript& script, const FileVersionReader& readVersion) {
  const OutputOptions& output = script.output;
  // A loader path switches to one-file output, which is placed in the loader's folder instead of
  // output.dir.
  const bool loader = !output.loaderFile.empty();
  const std::string dir = loader ? fs::path(output.loaderFile).parent_path().string() : output.dir;
  std::error_code ec;
  // An empty folder, which comes from a bare loader file name, means the current folder.
  fs::create_directories(dir.empty() ? "." : dir, ec);
  if (ec) throw SetupError("Cannot create the folder \"" + dir + "\". " + ec.message());

  // Used only in loader mode: the data part is written here and later appended after the header.
  const std::string dataPart = output.loaderFile + ".data.tmp";
  DiskWriter disks =
      loader ? DiskWriter::ForLoaderData(dataPart) : DiskWriter::ForDisks(dir, output.diskSize);
  SetupData& data = script.data;
  // Cleared so that building the same script twice does not leave a second set of locations. File
  // entries and sources are paired by index, so sources must have at least as many items as
  // FileEntries.
  data.FileLocationEntries.clear();
  std::vector<uint8_t> buffer(kReadChunk);
  BuildResult result;
  for (size_t i = 0; i < data.FileEntries.size(); ++i) {
    data.FileLocationEntries.push_back(
        PackFile(script, script.sources[i], data.FileEntries[i], disks, buffer, readVersion));
    result.uncompressedBytes += static_cast<uint64_t>(data.FileEntries[i].UncompressedSize);
    result.compressedBytes += static_cast<uint64_t>(data.FileEntries[i].CompressedSize);
  }
  disks.Finish();
  // A loader build reports 0 disks.
  result.disks = loader ? 0 : disks.DiskCount();

  // Encoded only after PackFile has filled every entry, since the header carries their sizes,
  // times and versions.
  const std::vector<uint8_t> header = EncodeSetupHeaderFile(data);
  if (!loader) {
    const std::string headerPath = JoinHostPath(dir, kHeaderFileName);
    WriteWholeFile(headerPath, header);
    RemoveStaleDisks(dir, result.disks);
    result.files.push_back(headerPath);
    result.files.insert(result.files.end(), disks.Files().begin(), disks.Files().end());
    return result;
  }

  // The loader file: the header part at offset 0, the data part right after it.
  const std::string temp = output.loaderFile + ".tmp";
  {
    FilePtr out(std::fopen(temp.c_str(), "wb"));
    if (!out) CannotWrite(temp);
    if (std::fwrite(header.data(), 1, header.size(), out.get()) != header.size()) CannotWrite(temp);
    // An empty Files() means no data part was written, so there is nothing to append.
    if (!disks.Files().empty()) AppendFile(out.get(), temp, dataPart, buffer);
    if (std::fflush(out.get()) != 0) CannotWrite(temp);
  }
  // The data part is removed whether or not the rename succeeds. The rename reuses ec, so only a
  // rename failure is reported.
  fs::remove(dataPart, ec);
  fs::rename(temp, output.loaderFile, ec);
  if (ec) throw SetupError("Cannot write file \"" + output.loaderFile + "\". " + ec.message());
  result.files.push_back(output.loaderFile);
  result.headerOffset = 0;
  // The data part begins right after the header; for example, a 3000-byte header gives dataOffset
  // 3000.
  result.dataOffset = static_cast<int64_t>(header.size());
  return result;
}

}  // namespace setupc
