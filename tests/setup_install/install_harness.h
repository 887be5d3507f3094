#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "setup/ui/message_box.h"

namespace setup::testing {

// How an in-process run of setup is driven: the wizard's choices, the answers to
// message boxes, a cancel at a chosen round of message processing and a failure of the
// system layer's n-th change during the install.
struct InstallRunOptions {
  std::string appDir = "C:\\Program Files\\Quiet Test";
  std::string group = "Quiet Test";
  bool noIcons = false;
  // 0: none. Otherwise the n-th change from the start of the install run fails.
  uint64_t failAt = 0;
  // 0: none. Otherwise Cancel is clicked (and the exit question answered Yes) at this
  // round of message processing of the install.
  long cancelAtRound = 0;
  // Answers a message box; by default Abort, else OK, else Yes, else the first button.
  std::function<ui::ModalResult(const ui::MessageBoxRequest&)> answer;
  // Answers the next-disk prompt for disk n with a Windows folder ("" cancels); by
  // default a missing disk stops the run.
  std::function<std::string(int disk)> diskFolder;
};

struct InstallRunResult {
  int exitCode = -1;
  std::string transcript;
  long rounds = 0;                        // rounds of message processing
  long installRounds = 0;                 // the rounds while the install ran
  uint64_t installChanges = 0;            // changes the system layer counted during the install
  std::vector<std::string> messageBoxes;  // the transcript lines of the message boxes
};

// Runs setup on the SETUP.0 in `setupDir` against the system root `root` in this
// process, through the real start-up, step machine, install engine and exit cleanup; a
// small stand-in wizard takes the choices of `options` and goes on by itself.
InstallRunResult RunSetupInProcess(const std::filesystem::path& setupDir, const std::filesystem::path& root,
                                   const InstallRunOptions& options);

// Reads an uninstall log and processes it in uninstall mode in this process, then
// deletes the log and the uninstall program beside it, and then the directories whose
// removal failed while they held them (what the uninstall program does once the user
// confirmed). Message boxes are answered
// by `answer` (default: Yes). Returns whether every record was undone.
bool UninstallInProcess(const std::filesystem::path& root, const std::string& logPath,
                        const std::function<ui::ModalResult(const ui::MessageBoxRequest&)>& answer = {});

}  // namespace setup::testing
