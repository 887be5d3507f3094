#include "setup/system/file_time.h"

namespace setup {

namespace {
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

// Offset of local time from UTC in seconds at a given UTC moment.
int64_t LocalOffsetAt(time_t utc) {
  tm local{};
  localtime_r(&utc, &local);
  return local.tm_gmtoff;
}
}  // namespace

FileTime FileTimeFromUnix(const timespec& ts) {
  const int64_t ticks =
      (static_cast<int64_t>(ts.tv_sec) + kEpochDifference) * kTicksPerSecond + ts.tv_nsec / 100;
  return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

timespec UnixFromFileTime(FileTime ft) {
  timespec ts{};
  const int64_t ticks = static_cast<int64_t>(ft & 0x7FFFFFFFFFFFFFFFULL);
  ts.tv_sec = static_cast<time_t>(ticks / kTicksPerSecond - kEpochDifference);
  ts.tv_nsec = static_cast<long>((ticks % kTicksPerSecond) * 100);
  return ts;
}

FileTime LocalFileTimeToFileTime(FileTime local) {
  const time_t guess = UnixFromFileTime(local).tv_sec;
  // The offset at the local moment read as UTC, then once more at the corrected moment.
  int64_t offset = LocalOffsetAt(guess);
  offset = LocalOffsetAt(static_cast<time_t>(guess - offset));
  const int64_t ticks = static_cast<int64_t>(local) - offset * kTicksPerSecond;
  return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

FileTime FileTimeToLocalFileTime(FileTime utc) {
  const int64_t offset = LocalOffsetAt(UnixFromFileTime(utc).tv_sec);
  const int64_t ticks = static_cast<int64_t>(utc) + offset * kTicksPerSecond;
  return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

}  // namespace setup
