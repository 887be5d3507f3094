/*
 * Finds file names of the form qs-XXXXX, with five base-32 digits, that do not exist yet in a
 * folder. It probes counter values upward from a start and wraps around at the end of the range.
 * It also holds the process's random generator, which picks that start.
 */
#include "setup/core/unique_name.h"

#include "setup/base/errors.h"
#include "setup/core/random.h"
#include "setup/core/setup_context.h"
#include "setup/system/system.h"

namespace setup {

// Unless Seed is called, the generator's state starts at 0.
SetupRandom& Random() {
  static SetupRandom random;
  return random;
}

namespace {
constexpr char kBase32Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
}  // namespace

std::string UniqueNameStem(uint32_t counter) {
  std::string stem = "qs-00000";
  // Digit k holds bits 5k to 5k+4, written from the right: counter 33 gives "qs-00011" and 31
  // gives "qs-0000V". Bits from 25 up are ignored.
  for (int k = 0; k < 5; ++k) stem[7 - k] = kBase32Digits[(counter >> (5 * k)) & 31];
  return stem;
}

std::string UniqueName(const std::string& dir, const std::string& extension,
                       const std::function<bool(const std::string&)>& exists, uint32_t start) {
  // An empty dir gives a prefix of a single backslash.
  const std::string prefix = (!dir.empty() && dir.back() == '\\') ? dir : dir + "\\";
  start %= kUniqueNameRange;
  uint32_t counter = start;
  // One string, its five digits rewritten for each candidate.
  std::string candidate = prefix + UniqueNameStem(counter) + extension;
  // Index of the first counter digit, just past "qs-".
  const size_t digits = prefix.size() + 3;
  for (;;) {
    if (!exists(candidate)) return candidate;
    counter = (counter + 1) % kUniqueNameRange;
    // Returning to start means all 2^25 names were tried.
    if (counter == start) throw SetupError(kTooManyFilesMessage);
    for (int k = 0; k < 5; ++k) candidate[digits + 4 - k] = kBase32Digits[(counter >> (5 * k)) & 31];
  }
}

std::string UniqueName(const std::string& dir, const std::string& extension) {
  System* sys = Context().Sys;
  // Without a system every name counts as free, so the first candidate is returned.
  const auto exists = [sys](const std::string& path) { return sys && sys->files().PathExists(path); };
  return UniqueName(dir, extension, exists, Random().Next(kUniqueNameRange));
}

}  // namespace setup
