// A failed or cancelled install leaves the system as it found it: the install fails at
// each change of the system in turn (the system layer refuses it), or is cancelled at
// each of its checks for the Cancel button, and must roll back completely.
#include <gtest/gtest.h>

#include "tests/setup_install/install_harness.h"
#include "tests/setup_install/product_fixture.h"
#include "tests/setup_install/root_snapshot.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

// The shared file that another product counts was replaced and stays replaced.
bool ReplacedSharedFile(const std::string& key) { return key.find("QCOMMON.DLL") != std::string::npos; }

class Rollback : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    Compile(Script());
    pristine_ = MakeRoot("win98", "pristine");
    before_ = TakeSnapshot(pristine_);
    const InstallRunResult full = RunSetupInProcess(setupDir_, CopyRoot(pristine_, "full"), {});
    ASSERT_EQ(full.exitCode, 0) << full.transcript;
    changes_ = full.installChanges;
    rounds_ = full.installRounds;
    ASSERT_GT(changes_, 20u);
    ASSERT_GT(rounds_, 10);
  }

  // Runs the install on a fresh copy of the root; an install that did not complete must
  // have left the root as it was.
  void ExpectRolledBack(const InstallRunOptions& options, const std::string& what, int* rolledBack) {
    const fs::path root = CopyRoot(pristine_, "root");
    const InstallRunResult run = RunSetupInProcess(setupDir_, root, options);
    if (run.exitCode == 0) return;  // the failure did not matter to the install
    ++*rolledBack;
    EXPECT_TRUE(run.exitCode == 1 || run.exitCode == 2) << what << "\n" << run.transcript;
    EXPECT_EQ(DiffSnapshots(before_, TakeSnapshot(root), ReplacedSharedFile), "") << what << "\n"
                                                                                  << run.transcript;
  }

  fs::path pristine_;
  RootSnapshot before_;
  uint64_t changes_ = 0;
  long rounds_ = 0;
};

TEST_F(Rollback, AFailureAtEveryChangeRollsBack) {
  int rolledBack = 0;
  for (uint64_t n = 1; n <= changes_; ++n) {
    InstallRunOptions options;
    options.failAt = n;
    ExpectRolledBack(options, "failing change " + std::to_string(n), &rolledBack);
  }
  // Nearly every change is one the install cannot do without.
  EXPECT_GT(rolledBack, static_cast<int>(changes_) / 2);
}

TEST_F(Rollback, ACancelAtEveryCheckRollsBack) {
  int rolledBack = 0;
  for (long k = 1; k <= rounds_; ++k) {
    InstallRunOptions options;
    options.cancelAtRound = k;
    ExpectRolledBack(options, "cancel at round " + std::to_string(k), &rolledBack);
  }
  EXPECT_EQ(rolledBack, rounds_);
}

}  // namespace
}  // namespace setup::testing
