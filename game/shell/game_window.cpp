/*
 * Implements the main window as the game shell. The constructor sizes the scroll state to the
 * client area and registers every screen and command. Each window event then goes to the screen
 * registered for the current game mode, and is dropped when that mode has none. Scrolling is kept
 * in ScrollState and mirrored to the host's scroll bars. Popup choices run through the command
 * table.
 */
#include "game/shell/game_window.h"

#include "game/base/format.h"
#include "game/platform/dialog.h"
#include "game/shell/game_screens.h"
#include "game/shell/help_dialogs.h"
#include "game/shell/popup_menus.h"

namespace b3 {

namespace {

// The marker of a game palette that has been created (the first paint makes it).
constexpr int kPaletteCreated = 47;

}  // namespace

GameWindow::GameWindow(Host& host) : host_(host) {
  // The scroll state is sized from the client area the host reports at construction, before the
  // screens are registered.
  scroll_.Resize(host.ClientWidth(), host.ClientHeight());
  RegisterGameScreens(screens_, commands_);
}

GameWindow::~GameWindow() = default;

void GameWindow::SetGameMode(b3::GameMode mode) {
  // Setting the current mode again returns early, so only real changes are traced.
  if (mode == gameMode_) return;
  gameMode_ = mode;
  host_.Trace(Format("mode %d", ModeNumber(mode)));
}

std::filesystem::path GameWindow::DataFile(std::string_view name) const { return host_.DataDir() / name; }

void GameWindow::Repaint() {
  // Invalidates with erase, then forces the paint at once rather than waiting for the next paint
  // event.
  host_.Invalidate(true);
  host_.UpdateNow();
}

MsgAnswer GameWindow::Message(const std::string& text, MsgButtons buttons, MsgIcon icon) {
  return host_.MessageBox(text, kGameCaption, buttons, icon);
}

void GameWindow::NotAvailable(const std::string& what) {
  Message(what + " is not available in this version of the game yet.", MsgButtons::kOk, MsgIcon::kInfo);
}

// --- Events: each goes to the screen of the current mode ------------------------------------

void GameWindow::OnPaint(Surface& client, const Rect&) {
  // The game palette is made on the first paint and used by every paint after it (the
  // window's colours are fixed, so making it only sets the marker).
  paletteReady_ = kPaletteCreated;
  // The due tile pictures are built before the screen paints, so it draws with them in place.
  BuildDueTilePictures(*this, artwork_.tiles, catalogue_.standardTerrain);
  if (ScreenHandler* screen = Screen()) screen->Paint(context_, client);
}

void GameWindow::OnKeyDown(const KeyEvent& key) {
  if (ScreenHandler* screen = Screen()) screen->Key(context_, key);
}

void GameWindow::OnMouseMove(int x, int y) {
  if (ScreenHandler* screen = Screen()) screen->MouseMove(context_, x, y);
}

void GameWindow::OnLButtonUp(int x, int y) {
  if (ScreenHandler* screen = Screen()) screen->LeftClick(context_, x, y);
}

void GameWindow::OnRButtonUp(int x, int y) {
  if (ScreenHandler* screen = Screen()) screen->RightClick(context_, x, y);
}

void GameWindow::OnTimer(int id) {
  // The host's id is translated first, and all tick listeners run before the current screen's own
  // timer handler.
  const TimerId timer = TimerOfHostId(id);
  screens_.RunTickListeners(context_, timer);
  if (ScreenHandler* screen = Screen()) screen->Timer(context_, timer);
}

// Closing the window quits with status 0 without asking.
void GameWindow::OnClose() { host_.Quit(0); }

void GameWindow::OnSize(int width, int height) {
  // The new size reaches the scroll bars before the screen adapts to it.
  scroll_.Resize(width, height);
  UpdateScrollBars();
  if (ScreenHandler* screen = Screen()) screen->Resize(context_);
}

void GameWindow::OnScroll(ScrollAxis axis, ScrollAction action, int thumbPos) {
  // Returns the change in scroll units; zero moves nothing. Otherwise the client moves opposite
  // the change: a change of 2 on the horizontal axis scrolls by -2 * kUnitX.
  const int change = scroll_.Scroll(axis, action, thumbPos);
  if (change == 0) return;
  if (axis == ScrollAxis::kHorizontal) {
    host_.ScrollClient(-change * ScrollState::kUnitX, 0);
  } else {
    host_.ScrollClient(0, -change * ScrollState::kUnitY);
  }
  host_.SetScrollPos(axis, scroll_.Pos(axis));
}

void GameWindow::SetScrollContent(int widthUnits, int heightUnits) {
  scroll_.SetContent(widthUnits, heightUnits);
  UpdateScrollBars();
}

void GameWindow::UpdateScrollBars() {
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical}) {
    // Both axes are refreshed, the range before the position.
    host_.SetScrollRange(axis, scroll_.Max(axis));
    host_.SetScrollPos(axis, scroll_.Pos(axis));
  }
}

// --- Menus and help -----------------------------------------------------------------------

void GameWindow::ShowPopupMenu(PopupKind kind, int x, int y) {
  const int id = host_.TrackPopupMenu(GamePopupMenu(kind), x, y);
  // A result of 0 runs no command.
  if (id != 0) RunCommand(id);
}

// Runs through the table that RegisterGameScreens filled, with the window's shared screen context.
void GameWindow::RunCommand(int id) { commands_.Run(id, context_); }

void GameWindow::ShowHelpDialog(int id) { RunHelpDialog(host_, id); }

}  // namespace b3
