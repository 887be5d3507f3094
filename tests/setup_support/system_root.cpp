/*
 * Creates a root from a named profile. Failures are recorded with EXPECT, so the test goes on and
 * the caller gets null back.
 */
#include "tests/setup_support/system_root.h"

#include <gtest/gtest.h>

namespace setup::testing {

std::unique_ptr<System> CreateRoot(const std::filesystem::path& root, const std::string& profileName) {
  PlatformProfile profile;
  EXPECT_TRUE(NamedProfile(profileName, &profile)) << profileName;
  std::string error;
  std::unique_ptr<System> system = System::Create(root, profile, &error);
  EXPECT_TRUE(system) << error;
  return system;
}

}  // namespace setup::testing
