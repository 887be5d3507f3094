/*
 * Formats the wizard's megabyte figure rounded up to a tenth and replaces its three exact-case
 * text tags in a single left-to-right pass.
 */
#include "setup/wizard/name_tags.h"

#include "setup/base/format.h"

namespace setup {

std::string RequiredMegabytes(uint32_t totalSize) {
  constexpr uint32_t kMegabyte = 1u << 20;
  // Example with 1,572,865 bytes: whole is 1, rest is 524,289 * 10 = 5,242,890, giving 5 tenths
  // with a remainder, so 6 and "1.6". The rest stays below 10 * 2^20, so it cannot overflow 32
  // bits.
  uint32_t whole = totalSize / kMegabyte;
  // Tenths of a megabyte, rounded up when anything is left over.
  const uint32_t rest = (totalSize % kMegabyte) * 10;
  uint32_t tenths = rest / kMegabyte;
  if (rest % kMegabyte != 0) ++tenths;
  // A carry case: 10,380,903 bytes gives 9 whole and 9.9 rounded up to 10 tenths, which becomes
  // "10.0".
  if (tenths == 10) {
    ++whole;
    tenths = 0;
  }
  return Format("%d.%d", static_cast<int>(whole), static_cast<int>(tenths));
}

std::string ReplaceNameTags(std::string_view text, const NameTagValues& values) {
  struct Tag {
    std::string_view tag;
    const std::string& value;
  };
  // Each tag is compared whole, closing bracket included, so "[name/ver]" never matches "[name]".
  const Tag tags[] = {{"[name]", values.name}, {"[name/ver]", values.nameVer}, {"[mb]", values.mb}};
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    bool replaced = false;
    if (text[at] == '[') {
      for (const Tag& t : tags) {
        if (text.substr(at, t.tag.size()) == t.tag) {
          out += t.value;
          at += t.tag.size();
          replaced = true;
          break;
        }
      }
    }
    // After a tag, scanning resumes past it and never inside the inserted value; a '[' that starts
    // no tag is copied as it is.
    if (!replaced) out += text[at++];
  }
  return out;
}

}  // namespace setup
