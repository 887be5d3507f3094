#pragma once

// A game window for the graphics tests: the data folder is a test folder, message boxes are
// recorded and answered OK, the picture tables are filled as at start-up, and the host is
// the headless script window with an empty script.

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/game_shell.h"
#include "game/platform/script/script_host.h"

namespace b3::testing {

class TestShell : public GameShell {
 public:
  explicit TestShell(std::filesystem::path dataDir)
      : dataDir_(std::move(dataDir)), host_({}, ScriptHostOptions{dataDir_, "/dev/null", 640, 480}) {
    for (auto& file : pictures_.slotFiles) file = "evscen0.b3";
    for (int slot = 0; slot <= 7; ++slot) pictures_.slotFiles[slot] = "evscen" + std::to_string(slot) + ".b3";
    pictures_.slotFiles[68] = "hwyb.b3";
    pictures_.slotFiles[69] = "brn.b3";
    pictures_.codeToSlot.fill(0);
    for (int code = 10; code <= 13; ++code) pictures_.codeToSlot[code] = 2;
    pictures_.codeToSlot[20] = 68;
    pictures_.codeToSlot[35] = 69;
  }

  std::vector<std::string> messages;  // every message box, "text|icon"
  std::vector<std::string> opened;    // every data file asked for
  int mode = 200;

  Host& host() override { return host_; }
  int GameMode() const override { return mode; }
  void SetGameMode(int m) override { mode = m; }
  int CurrentPlayer() const override { return 0; }
  void SetCurrentPlayer(int) override {}
  int RecordsEligible() const override { return 0; }
  void SetRecordsEligible(int) override {}
  int PaletteReady() const override { return 47; }
  const PictureTables& Pictures() const override { return pictures_; }
  std::filesystem::path DataFile(std::string_view name) const override {
    const_cast<TestShell*>(this)->opened.emplace_back(name);
    return dataDir_ / std::filesystem::path(name);
  }
  void Invalidate(bool) override {}
  void Repaint() override {}
  MsgAnswer Message(const std::string& text, MsgButtons, MsgIcon icon) override {
    messages.push_back(text + (icon == MsgIcon::kStop ? "|stop" : "|other"));
    return MsgAnswer::kOk;
  }
  void SetScrollContent(int, int) override {}
  int ScrollPos(ScrollAxis) const override { return 0; }
  int ScrollMax(ScrollAxis) const override { return 0; }
  void ShowScrollBars(bool) override {}
  void ShowHelpDialog(int) override {}
  void ShowPopupMenu(PopupKind, int, int) override {}
  void RunCommand(int) override {}
  void NotAvailable(const std::string&) override {}

 private:
  std::filesystem::path dataDir_;
  PictureTables pictures_;
  ScriptHost host_;
};

}  // namespace b3::testing
