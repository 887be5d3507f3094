/*
 * Converts each setup record type to and from a RawRecord, which holds a list of strings and a
 * byte block of fixed fields. Every Decode first calls FixedReader, which rejects a record whose
 * string count or fixed size does not match the type and throws EZlibDataError. Fields are then
 * read in exactly the order the matching Encode writes them. The location entry has no strings and
 * travels as a plain byte vector of its own size.
 */
#include "setup/data/setup_records.h"

#include "setup/base/byte_io.h"
#include "setup/data/zlib_stream.h"

namespace setup {

namespace {

// Checks that a raw record has the shape of T and gives a reader over its fixed part.
template <typename T>
ByteReader FixedReader(const RawRecord& raw) {
  // A shape mismatch is reported as a zlib data error, so a malformed record reaches the user as
  // the "corrupted" message, like any other damaged block.
  if (raw.strings.size() != static_cast<size_t>(T::kStringCount) || raw.fixed.size() != T::kFixedSize) {
    throw EZlibDataError();
  }
  // Returns a reader over the fixed part only. Callers take the strings directly from
  // `raw.strings`, and the index bounds are guaranteed by the count check above.
  return ByteReader(raw.fixed);
}

RawRecord MakeRaw(std::vector<std::string> strings, ByteWriter&& fixed) {
  // Takes the writer's buffer by move, so the ByteWriter passed in must not be used afterwards.
  return RawRecord{std::move(strings), std::move(fixed.Bytes())};
}

}  // namespace

SetupHeader SetupHeader::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupHeader>(raw);
  SetupHeader h;
  h.AppName = raw.strings[0];
  h.AppVerName = raw.strings[1];
  h.AppNotice = raw.strings[2];
  h.DefaultDirName = raw.strings[3];
  h.DefaultGroupName = raw.strings[4];
  h.UninstallIconName = raw.strings[5];
  // The nine counts and three text sizes are read in the order ReadHeaderAndEntries consumes the
  // lists and texts. They are signed, and nothing here rejects negative values.
  h.DirEntryCount = in.I32();
  h.FileEntryCount = in.I32();
  h.IconEntryCount = in.I32();
  h.IniEntryCount = in.I32();
  h.RegistryEntryCount = in.I32();
  h.InstallDeleteEntryCount = in.I32();
  h.UninstallDeleteEntryCount = in.I32();
  h.RunEntryCount = in.I32();
  h.UninstallRunEntryCount = in.I32();
  h.LicenseSize = in.I32();
  h.InfoBeforeSize = in.I32();
  h.InfoAfterSize = in.I32();
  h.MinVersion = in.U32();
  h.OnlyBelowVersion = in.U32();
  h.BackColor = in.I32();
  h.Options1 = in.U8();
  h.Options2 = in.U8();
  return h;
}

RawRecord SetupHeader::Encode() const {
  ByteWriter out;
  out.I32(DirEntryCount);
  out.I32(FileEntryCount);
  out.I32(IconEntryCount);
  out.I32(IniEntryCount);
  out.I32(RegistryEntryCount);
  out.I32(InstallDeleteEntryCount);
  out.I32(UninstallDeleteEntryCount);
  out.I32(RunEntryCount);
  out.I32(UninstallRunEntryCount);
  out.I32(LicenseSize);
  out.I32(InfoBeforeSize);
  out.I32(InfoAfterSize);
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.I32(BackColor);
  out.U8(Options1);
  out.U8(Options2);
  // The order of the six strings must match the indexes used in Decode; swapping two would swap
  // the fields after a round trip.
  return MakeRaw({AppName, AppVerName, AppNotice, DefaultDirName, DefaultGroupName, UninstallIconName},
                 std::move(out));
}

SetupDirEntry SetupDirEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupDirEntry>(raw);
  SetupDirEntry e;
  e.DirName = raw.strings[0];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  e.Options = in.U8();
  return e;
}

RawRecord SetupDirEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.U8(Options);
  return MakeRaw({DirName}, std::move(out));
}

SetupFileEntry SetupFileEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupFileEntry>(raw);
  SetupFileEntry e;
  e.DestName = raw.strings[0];
  e.FontInstall = raw.strings[1];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  // FileTime is the only 64-bit field; moving it would shift every field after it.
  e.FileTime = in.U64();
  e.FileVersionMS = in.I32();
  e.FileVersionLS = in.I32();
  e.UncompressedSize = in.I32();
  e.CompressedSize = in.I32();
  e.Adler = in.U32();
  e.Attributes = in.U32();
  e.CopyMode = in.U8();
  e.Options1 = in.U8();
  e.Options2 = in.U8();
  return e;
}

RawRecord SetupFileEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.U64(FileTime);
  out.I32(FileVersionMS);
  out.I32(FileVersionLS);
  out.I32(UncompressedSize);
  out.I32(CompressedSize);
  out.U32(Adler);
  out.U32(Attributes);
  out.U8(CopyMode);
  out.U8(Options1);
  out.U8(Options2);
  return MakeRaw({DestName, FontInstall}, std::move(out));
}

SetupFileLocationEntry SetupFileLocationEntry::Decode(const std::vector<uint8_t>& bytes) {
  // Rejects a block of any other length before reading, so a truncated or oversized location gives
  // "corrupted" rather than a partial read.
  if (bytes.size() != kSize) throw EZlibDataError();
  ByteReader in(bytes);
  SetupFileLocationEntry e;
  e.FirstDisk = in.I32();
  e.LastDisk = in.I32();
  e.StartOffset = in.I32();
  return e;
}

std::vector<uint8_t> SetupFileLocationEntry::Encode() const {
  ByteWriter out;
  out.I32(FirstDisk);
  out.I32(LastDisk);
  out.I32(StartOffset);
  // Returns only the fixed bytes; the caller wraps them in a compressed block without a record
  // header.
  return std::move(out.Bytes());
}

SetupIconEntry SetupIconEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupIconEntry>(raw);
  SetupIconEntry e;
  e.IconName = raw.strings[0];
  e.Filename = raw.strings[1];
  e.Parameters = raw.strings[2];
  e.WorkingDir = raw.strings[3];
  e.IconFilename = raw.strings[4];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  e.IconIndex = in.I32();
  e.Options = in.U8();
  return e;
}

RawRecord SetupIconEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.I32(IconIndex);
  out.U8(Options);
  return MakeRaw({IconName, Filename, Parameters, WorkingDir, IconFilename}, std::move(out));
}

SetupIniEntry SetupIniEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupIniEntry>(raw);
  SetupIniEntry e;
  e.Filename = raw.strings[0];
  e.Section = raw.strings[1];
  e.Entry = raw.strings[2];
  e.Value = raw.strings[3];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  e.Options = in.U8();
  return e;
}

RawRecord SetupIniEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.U8(Options);
  return MakeRaw({Filename, Section, Entry, Value}, std::move(out));
}

SetupRegistryEntry SetupRegistryEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupRegistryEntry>(raw);
  SetupRegistryEntry e;
  e.Subkey = raw.strings[0];
  e.ValueName = raw.strings[1];
  e.ValueData = raw.strings[2];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  e.RootKey = in.I32();
  // ValueType and Options are single bytes, read in the same order Encode writes them.
  e.ValueType = in.U8();
  e.Options = in.U8();
  return e;
}

RawRecord SetupRegistryEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.I32(RootKey);
  out.U8(ValueType);
  out.U8(Options);
  // ValueData is stored as a string even for binary types, and its length is kept, so embedded
  // zero bytes survive.
  return MakeRaw({Subkey, ValueName, ValueData}, std::move(out));
}

SetupDeleteEntry SetupDeleteEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupDeleteEntry>(raw);
  SetupDeleteEntry e;
  e.Name = raw.strings[0];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  // Delete entries have a single type byte after the range, and no options byte.
  e.Type = in.U8();
  return e;
}

RawRecord SetupDeleteEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.U8(Type);
  return MakeRaw({Name}, std::move(out));
}

SetupRunEntry SetupRunEntry::Decode(const RawRecord& raw) {
  ByteReader in = FixedReader<SetupRunEntry>(raw);
  SetupRunEntry e;
  e.Filename = raw.strings[0];
  e.Parameters = raw.strings[1];
  e.WorkingDir = raw.strings[2];
  e.MinVersion = in.U32();
  e.OnlyBelowVersion = in.U32();
  e.Options = in.U8();
  return e;
}

RawRecord SetupRunEntry::Encode() const {
  ByteWriter out;
  out.U32(MinVersion);
  out.U32(OnlyBelowVersion);
  out.U8(Options);
  // Run entries encode the same way for install and uninstall lists; only the header count decides
  // which list a record belongs to.
  return MakeRaw({Filename, Parameters, WorkingDir}, std::move(out));
}

}  // namespace setup
