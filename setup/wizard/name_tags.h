#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

// What the tags of the wizard's texts stand for.
struct NameTagValues {
  std::string name;     // [name]: the application's name
  std::string nameVer;  // [name/ver]: its name with the version
  std::string mb;       // [mb]: the space it needs, see RequiredMegabytes
};

// The space to install in MB (2^20 bytes) with one decimal, rounded up: 1,572,865 bytes
// read "1.6", exactly 1,048,576 read "1.0", 10,380,903 read "10.0".
std::string RequiredMegabytes(uint32_t totalSize);

// Replaces every "[name]", "[name/ver]" and "[mb]" (exact case) by its value, scanning on
// after each inserted value, so that a value is never expanded again.
std::string ReplaceNameTags(std::string_view text, const NameTagValues& values);

}  // namespace setup
