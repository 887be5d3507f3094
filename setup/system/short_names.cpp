/*
 * Computes 8.3 short names for a folder's entries. Names that already fit 8.3 keep themselves,
 * upper-cased. The rest get their stored alias if it is still free, taken in creation order, and
 * otherwise a generated BASE~N.EXT with the first free N. One set of taken names is shared by all
 * passes, so later passes avoid the names earlier ones gave out.
 */
#include "setup/system/short_names.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>

#include "setup/base/ansi_text.h"

namespace setup {

namespace {

bool ShortChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return true;
  if (b >= 'a' && b <= 'z') return true;
  if (b >= '0' && b <= '9') return true;
  // The check for c != 0 is needed because strchr also finds the string's terminator when asked
  // for a null character.
  return std::strchr("$%'-_@~`!(){}^#&", c) != nullptr && c != 0;
}

}  // namespace

bool IsShortName(std::string_view name) {
  // Empty names and the dot entries are never short names.
  if (name.empty() || name == "." || name == "..") return false;
  // Only the first dot splits, so in A.B.C the extension B.C fails the character check.
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (char c : base)
    if (!ShortChar(c)) return false;
  for (char c : ext)
    if (!ShortChar(c)) return false;
  return true;
}

std::vector<std::string> AssignShortNames(const std::vector<ShortNameInput>& entries) {
  std::vector<std::string> result(entries.size());
  std::set<std::string> taken;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (IsShortName(entries[i].name)) {
      result[i] = AnsiUpperCase(entries[i].name);
      taken.insert(result[i]);
    }
  }
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // Entries sort by their order value, with ties broken by AnsiCompareText on the names.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (entries[a].order != entries[b].order) return entries[a].order < entries[b].order;
    return AnsiCompareText(entries[a].name, entries[b].name) < 0;
  });
  // Stored aliases first, in creation order, while they are free.
  for (size_t i : order) {
    if (!result[i].empty() || entries[i].stored.empty()) continue;
    if (taken.insert(AnsiUpperCase(entries[i].stored)).second) result[i] = AnsiUpperCase(entries[i].stored);
  }
  for (size_t i : order) {
    if (!result[i].empty()) continue;
    const std::string upper = AnsiUpperCase(entries[i].name);
    const size_t lastDot = upper.rfind('.');
    // A leading dot, as in .profile, does not start an extension.
    const bool hasExt = lastDot != std::string::npos && lastDot > 0;
    std::string base, ext;
    // Spaces and dots are dropped and other unsuitable characters become _; for example, "My
    // File+.doc" gives base MYFILE_ and extension DOC.
    for (size_t k = 0; k < (hasExt ? lastDot : upper.size()); ++k) {
      const char c = upper[k];
      if (c == ' ' || c == '.') continue;
      base += ShortChar(c) ? c : '_';
    }
    if (hasExt) {
      for (size_t k = lastDot + 1; k < upper.size() && ext.size() < 3; ++k) {
        const char c = upper[k];
        if (c == ' ' || c == '.') continue;
        ext += ShortChar(c) ? c : '_';
      }
    }
    if (base.empty()) base = "_";
    for (unsigned n = 1;; ++n) {
      const std::string tail = "~" + std::to_string(n);
      // The base is cut to leave room for the tail, at most 6 characters: MYFILE~1.DOC, and at ~10
      // only 5 remain, as in MYFIL~10.DOC.
      std::string candidate = base.substr(0, std::min<size_t>(6, 8 - tail.size())) + tail;
      if (!ext.empty()) candidate += "." + ext;
      if (taken.insert(candidate).second) {
        result[i] = candidate;
        break;
      }
    }
  }
  return result;
}

std::vector<std::string> AssignShortNames(const std::vector<std::string>& names) {
  std::vector<ShortNameInput> entries;
  // Without stored aliases, the list index serves as the creation order.
  for (size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], "", static_cast<int64_t>(i)});
  return AssignShortNames(entries);
}

}  // namespace setup
