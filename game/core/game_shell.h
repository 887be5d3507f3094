#pragma once

// The game window as the game's screens and subsystems see it (screens, explore, fishing,
// compete, graphics). The shell (game/shell) owns the window and implements this interface;
// nothing below the shell includes game/shell. A screen gets the shell in its ScreenContext
// (game/core/screen_handler.h); a rule that shows its own messages gets it as a parameter.
//
//   void VisitStore(ScreenContext& context) {
//     GameShell& shell = context.shell;
//     const GameMode previous = shell.GameMode();
//     shell.SetGameMode(mode::kStore);
//     shell.Repaint();
//     ...
//     if (shell.Message("Item not available at store!") == MsgAnswer::kOk) ...
//     shell.SetGameMode(previous);
//     shell.Repaint();
//   }

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/base/game_modes.h"
#include "game/platform/host.h"
#include "game/platform/window_handler.h"

namespace b3 {

// The picture-file slots and the picture-code table filled at start-up: codes 0-199 name
// one of 128 picture files; codes 200 and above are the current world's own pictures.
struct PictureTables {
  std::array<uint8_t, 200> codeToSlot{};
  std::array<std::string, 128> slotFiles;
};

// The three popup menus, in the order of the menu resource.
enum class PopupKind { kMain = 0, kPrefishRelax = 1, kAtHole = 2 };

class GameShell {
 public:
  virtual ~GameShell() = default;

  // The window: drawing, timers, sounds, message boxes, dialogs and file dialogs.
  virtual Host& host() = 0;

  // The game mode (game/base/game_modes.h) selects the screen, and so the popup menu and
  // the keys. Every change is noted in the transcript ("mode 300").
  virtual b3::GameMode GameMode() const = 0;
  virtual void SetGameMode(b3::GameMode mode) = 0;
  // The player (0-3) whose character, session and turn are shown.
  virtual int CurrentPlayer() const = 0;
  virtual void SetCurrentPlayer(int player) = 0;
  // 1 when the current world counts for the records contests.
  virtual int RecordsEligible() const = 0;
  virtual void SetRecordsEligible(int eligible) = 0;
  // 0 until the first paint has created the game palette, then 47.
  virtual int PaletteReady() const = 0;

  virtual const PictureTables& Pictures() const = 0;
  // The full path of a data file ("d2.b3", "w0.b3", "st16.b3", "b3help.htm").
  virtual std::filesystem::path DataFile(std::string_view name) const = 0;

  // Invalidates the whole window (the next paint redraws it) / and paints at once.
  virtual void Invalidate(bool erase = true) = 0;
  virtual void Repaint() = 0;

  // A message box with the game's caption: the game's way of reporting every event.
  virtual MsgAnswer Message(const std::string& text, MsgButtons buttons = MsgButtons::kOk,
                            MsgIcon icon = MsgIcon::kNone) = 0;

  // The scroll state: content size in units (8 pixels across, 14 down; 4 x 2 unless a
  // screen with long lists changes it), the current positions, the bars.
  virtual void SetScrollContent(int widthUnits, int heightUnits) = 0;
  virtual int ScrollPos(ScrollAxis axis) const = 0;
  virtual int ScrollMax(ScrollAxis axis) const = 0;
  virtual void ShowScrollBars(bool show) = 0;
  // Scrolls the view as the scroll bars would (the text views' scroll keys).
  virtual void ScrollView(ScrollAxis axis, ScrollAction action) {}

  // Opens help dialog 159, 312, 160, 161 or 156.
  virtual void ShowHelpDialog(int id) = 0;
  // Opens a popup menu at a client point and carries out the chosen command.
  virtual void ShowPopupMenu(PopupKind kind, int x, int y) = 0;
  // Carries out a menu command (32771-32792).
  virtual void RunCommand(int id) = 0;
  // A command or screen that this version does not have yet: says so in a message box.
  virtual void NotAvailable(const std::string& what) = 0;
};

}  // namespace b3
