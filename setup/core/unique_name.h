#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace setup {

inline constexpr const char* kTooManyFilesMessage =
    "Unable to create a file in the destination directory because it contains too many files";
// The counter's range: 5 base-32 digits.
inline constexpr uint32_t kUniqueNameRange = 1u << 25;

// "qs-" and the counter as 5 base-32 digits ("0123456789ABCDEFGHIJKLMNOPQRSTUV").
std::string UniqueNameStem(uint32_t counter);

// A name in `dir` that does not exist yet: dir\qs-XXXXX<extension>, the counter starting
// at `start` and counting up (wrapping from 2^25 - 1 to 0) while `exists` says the name
// is taken. Raises SetupError kTooManyFilesMessage when every name is taken.
std::string UniqueName(const std::string& dir, const std::string& extension,
                       const std::function<bool(const std::string&)>& exists, uint32_t start);

// The same with a random start and the files and folders of the running system.
std::string UniqueName(const std::string& dir, const std::string& extension);

}  // namespace setup
