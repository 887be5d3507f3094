#pragma once

// A game window for rule and screen tests: the data folder is a test folder, message boxes
// are recorded and answered OK, the picture tables name the start-up's files (with fewer
// codes), and the host is the headless script window, answering dialogs from `script` (none
// by default).

#include <filesystem>
#include <string>
#include <vector>

#include "game/base/game_modes.h"
#include "game/core/game_shell.h"
#include "game/platform/script/script_host.h"

namespace b3::testing {

class TestShell : public GameShell {
 public:
  explicit TestShell(std::filesystem::path dataDir, const std::string& script = "")
      : dataDir_(std::move(dataDir)),
        host_(ParseScript(script), ScriptHostOptions{dataDir_, "/dev/null", 640, 480}) {
    for (auto& file : pictures_.slotFiles) file = "evscen0.b3";
    for (int slot = 0; slot <= 7; ++slot) pictures_.slotFiles[slot] = "evscen" + std::to_string(slot) + ".b3";
    pictures_.slotFiles[68] = "hwyb.b3";
    pictures_.slotFiles[69] = "brn.b3";
    pictures_.codeToSlot.fill(0);
    for (int code = 10; code <= 13; ++code) pictures_.codeToSlot[code] = 2;
    pictures_.codeToSlot[20] = 68;
    pictures_.codeToSlot[35] = 69;
  }

  std::vector<std::string> messages;     // every message box, "text|icon"
  std::vector<std::string> opened;       // every data file asked for
  std::vector<std::string> unavailable;  // every NotAvailable
  b3::GameMode gameMode = mode::kMainMenu;
  int currentPlayer = 0;
  int recordsEligible = 0;

  ScriptHost& Script() { return host_; }

  Host& host() override { return host_; }
  b3::GameMode GameMode() const override { return gameMode; }
  void SetGameMode(b3::GameMode m) override { gameMode = m; }
  int CurrentPlayer() const override { return currentPlayer; }
  void SetCurrentPlayer(int p) override { currentPlayer = p; }
  int RecordsEligible() const override { return recordsEligible; }
  void SetRecordsEligible(int e) override { recordsEligible = e; }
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
  void NotAvailable(const std::string& what) override { unavailable.push_back(what); }

 private:
  std::filesystem::path dataDir_;
  PictureTables pictures_;
  ScriptHost host_;
};

}  // namespace b3::testing
