#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "setup/core/msg_box.h"
#include "setup/ui/application.h"
#include "setup/ui/script.h"

namespace setup {

// For tests: a headless application whose script answers the message boxes and forms
// of a test (it becomes the setup program's application), with a transcript that the
// test can read.
class ScriptedApp {
 public:
  explicit ScriptedApp(const std::string& script = "") {
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ui::ParseScript(script, &commands, &error)) << error;
    backend_ = new ui::ScriptBackend(std::move(commands));
    app_ = std::make_unique<ui::Application>(std::unique_ptr<ui::Backend>(backend_));
    char pattern[] = "/tmp/qsetup-transcript-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    transcriptPath_ = pattern;
    EXPECT_TRUE(app_->Record().Open(transcriptPath_, &error)) << error;
    SetSetupApplication(app_.get());
  }
  ~ScriptedApp() {
    SetSetupApplication(nullptr);
    app_.reset();
    std::remove(transcriptPath_.c_str());
  }
  ui::Application& App() { return *app_; }
  // Whether every line of the script was used.
  bool ScriptUsed() const { return backend_->Finished(); }
  std::string Transcript() const {
    std::ifstream in(transcriptPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  ui::ScriptBackend* backend_ = nullptr;
  std::unique_ptr<ui::Application> app_;
  std::string transcriptPath_;
};

}  // namespace setup
