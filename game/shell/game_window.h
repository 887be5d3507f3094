#pragma once

#include <cstdint>

#include "game/base/game_modes.h"
#include "game/base/random.h"
#include "game/core/command_table.h"
#include "game/core/game_shell.h"
#include "game/core/play_state.h"
#include "game/core/screen_handler.h"
#include "game/core/speaker.h"
#include "game/data/catalogue.h"
#include "game/data/preferences.h"
#include "game/graphics/artwork.h"
#include "game/platform/window_handler.h"
#include "game/shell/scroll_state.h"

namespace b3 {

// The game's one main window: it owns the game mode, the shell's state, the catalogue, the
// state of play, the settings and the game's random sequence; it turns the window's events
// into the screen of the current mode and its commands, and is the GameShell the screens
// and subsystems see.
class GameWindow final : public WindowHandler, public GameShell {
 public:
  explicit GameWindow(Host& host);
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Program start after the window exists: seeds the game's random generator with `seed`
  // and runs the start-up load. When a load failed, the quit is posted (status 1) and the
  // main menu is never used.
  void Start(uint32_t seed);
  bool StartupFailed() const { return startupFailed_; }

  // WindowHandler
  void OnPaint(Surface& client, const Rect& update) override;
  void OnKeyDown(const KeyEvent& key) override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnTimer(int id) override;
  void OnSize(int width, int height) override;
  void OnScroll(ScrollAxis axis, ScrollAction action, int thumbPos) override;
  void OnClose() override;

  // GameShell
  Host& host() override { return host_; }
  b3::GameMode GameMode() const override { return gameMode_; }
  void SetGameMode(b3::GameMode mode) override;
  int CurrentPlayer() const override { return currentPlayer_; }
  void SetCurrentPlayer(int player) override { currentPlayer_ = player; }
  int RecordsEligible() const override { return recordsEligible_; }
  void SetRecordsEligible(int eligible) override { recordsEligible_ = eligible; }
  int PaletteReady() const override { return paletteReady_; }
  const PictureTables& Pictures() const override { return pictures_; }
  std::filesystem::path DataFile(std::string_view name) const override;
  void Invalidate(bool erase = true) override { host_.Invalidate(erase); }
  void Repaint() override;
  MsgAnswer Message(const std::string& text, MsgButtons buttons = MsgButtons::kOk,
                    MsgIcon icon = MsgIcon::kNone) override;
  void SetScrollContent(int widthUnits, int heightUnits) override;
  int ScrollPos(ScrollAxis axis) const override { return scroll_.Pos(axis); }
  int ScrollMax(ScrollAxis axis) const override { return scroll_.Max(axis); }
  void ShowScrollBars(bool show) override { host_.ShowScrollBars(show); }
  void ScrollView(ScrollAxis axis, ScrollAction action) override { OnScroll(axis, action, 0); }
  void ShowHelpDialog(int id) override;
  void ShowPopupMenu(PopupKind kind, int x, int y) override;
  void RunCommand(int id) override;
  void NotAvailable(const std::string& what) override;

  const ScrollState& Scroll() const { return scroll_; }
  // What the screens work with (the tests look in here too).
  ScreenContext& Context() { return context_; }
  PlayState& Play() { return play_; }
  Preferences& Settings() { return preferences_; }
  const Catalogue& GameCatalogue() const { return catalogue_; }

 private:
  void StartupLoad();
  void UpdateScrollBars();
  // The screen of the current mode, if it has one.
  ScreenHandler* Screen() const { return screens_.Find(gameMode_); }

  Host& host_;
  b3::GameMode gameMode_ = mode::kBeforeStartup;
  int currentPlayer_ = 0;
  int paletteReady_ = 0;
  int recordsEligible_ = 0;
  ScrollState scroll_;
  PictureTables pictures_;
  bool startupFailed_ = false;

  Random random_;
  Catalogue catalogue_;
  Artwork artwork_;
  PlayState play_;
  Preferences preferences_;
  Speaker speaker_{host_, preferences_, random_};
  ScreenContext context_{*this, catalogue_, artwork_, play_, preferences_, random_, speaker_};
  ScreenTable screens_;
  CommandTable commands_;
};

}  // namespace b3
