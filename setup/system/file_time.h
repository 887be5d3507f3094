#pragma once

#include <cstdint>
#include <ctime>

namespace setup {

// A Windows FILETIME: 100-nanosecond ticks since 1601-01-01, as one 64-bit number
// (low dword first when stored). File times of the layer are UTC; the setup data keeps
// local times, converted with the host's time zone.
using FileTime = uint64_t;

FileTime FileTimeFromUnix(const timespec& ts);
timespec UnixFromFileTime(FileTime ft);
FileTime LocalFileTimeToFileTime(FileTime local);
FileTime FileTimeToLocalFileTime(FileTime utc);

}  // namespace setup
