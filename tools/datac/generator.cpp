/*
 * Holds the list each registration appends to. It is built on first use, so static initializers in
 * any file find it ready.
 */
#include "tools/datac/generator.h"

namespace b3::datac {

std::vector<Generator>& Generators() {
  static std::vector<Generator> generators;
  return generators;
}

}  // namespace b3::datac
