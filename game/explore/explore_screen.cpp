/*
 * ExploreScreen turns the window's paint, key and timer events and its menu commands into calls on
 * the explore rules. Most handlers follow the same order: store the window context in current_,
 * copy the play state's per-player records into session_ (Pull), build an ExploreContext that
 * carries hooks_, run one rule function, then copy the records and the session values back (Push).
 * The hooks set in the constructor send the rules' requests back out through current_ to the
 * callbacks given by SetEnterHole, SetLossRules, SetCloseSession and SetTournamentTurns. Ambient
 * sounds are created by a hook when the rules start them, and AmbientTick drives them on every
 * timer.
 */
#include "game/explore/explore_screen.h"

#include <algorithm>

#include "game/base/game_modes.h"
#include "game/data/character_file.h"
#include "game/explore/holes_rapids.h"
#include "game/explore/map_keys.h"
#include "game/explore/map_view.h"
#include "game/explore/world_travel.h"
#include "game/graphics/artwork.h"

namespace b3 {

ExploreScreen::ExploreScreen(std::function<std::optional<int>(Host&, const ItemListContent&)> chooseItem)
    : chooseItem_(std::move(chooseItem)) {
  // Until a handler has stored a window context, or when no chooser was given, the rules get "no
  // choice" (nullopt).
  hooks_.chooseItem = [this](const ItemListContent& list) -> std::optional<int> {
    if (!current_ || !chooseItem_) return std::nullopt;
    return chooseItem_(current_->host(), list);
  };
  hooks_.startAmbientSounds = [this] {
    if (!current_) return;
    // Assigning a new AmbientSounds destroys any earlier one, so starting twice never leaves two
    // players of ambient sound.
    ambient_ = std::make_unique<AmbientSounds>(current_->host());
    ambient_->Start();
  };
  hooks_.stopAmbientSounds = [this] {
    if (ambient_) ambient_->Stop();
  };
  // The angler's cell comes from session_.gridX and gridY, which OfferHole sets before EnterHole
  // calls this hook.
  hooks_.stockHole = [this](int hole, int fish) {
    if (current_ && enterHole_) enterHole_(*current_, hole, session_.gridX, session_.gridY, fish);
  };
  hooks_.itemLossCheck = [this](int kind) {
    if (current_ && itemLossCheck_) itemLossCheck_(*current_, session_, kind);
  };
  hooks_.incident = [this](int hazardClass) {
    if (current_ && incident_) incident_(*current_, session_, hazardClass);
  };
  // When SetCloseSession was never called, closing falls back to saving the characters and
  // returning to the pre-fish menu.
  hooks_.closeSession = [this] {
    if (!current_) return;
    if (closeSession_) {
      closeSession_(*current_);
    } else {
      CloseToPrefish(*current_);
    }
  };
}

void ExploreScreen::SetLossRules(LossRule itemLossCheck, LossRule incident) {
  itemLossCheck_ = std::move(itemLossCheck);
  incident_ = std::move(incident);
}

// A fresh ExploreContext is built for each event. The character array starts as all null, so any
// slot the loop does not fill stays null.
ExploreContext ExploreScreen::Context(ScreenContext& context) {
  std::array<CharacterRecord*, 4> characters{};
  for (int p = 0; p < PlayState::kPlayers; ++p) characters[static_cast<size_t>(p)] = context.play.Player(p);
  return ExploreContext{context.shell,    *context.play.world, context.catalogue.standardTerrain,
                        characters,       context.catalogue,   context.play.tournament,
                        context.play.run, context.random,      hooks_};
}

// Pull copies only as many records as both sides hold. The session values are written out by Push
// but never read back in.
void ExploreScreen::Pull(const ScreenContext& context) {
  for (size_t p = 0; p < session_.players.size() && p < context.play.sessions.size(); ++p)
    session_.players[p] = context.play.sessions[p];
}

void ExploreScreen::Push(ScreenContext& context) const {
  context.play.session = session_.values;
  for (size_t p = 0; p < session_.players.size() && p < context.play.sessions.size(); ++p)
    context.play.sessions[p] = session_.players[p];
}

// CurrentPlayer is cast to size_t, so a negative player such as -1 becomes a huge index and fails
// the bounds test.
bool ExploreScreen::Playing(const ScreenContext& context) const {
  const size_t player = static_cast<size_t>(context.shell.CurrentPlayer());
  return context.play.world && session_.running && player < session_.players.size();
}

// Both a world and a first player are required. The tile pictures are requested before
// StartSession, and Push then publishes the new records to the play state.
void ExploreScreen::StartRelaxingSession(ScreenContext& context) {
  if (!context.play.world || !context.play.Player(0)) return;
  current_ = &context;
  RequestStandardTilePictures(context.artwork.tiles);
  ExploreContext ctx = Context(context);
  StartSession(ctx, session_);
  Push(context);
}

// Direction 0 makes ReturnToMap only restore the map mode, with no extra step afterwards.
void ExploreScreen::ExitHole(ScreenContext& context) {
  if (!Playing(context) || !mode::IsHoleMode(context.Mode())) return;
  current_ = &context;
  Pull(context);
  ExploreContext ctx = Context(context);
  ReturnToMap(ctx, session_, 0);
  Push(context);
}

// Returns whether the game is still at a hole after the step. A step that returns to the map
// therefore yields false.
bool ExploreScreen::AtHole(ScreenContext& context, const HoleStep& step) {
  if (!Playing(context) || !mode::IsHoleMode(context.Mode())) return false;
  current_ = &context;
  Pull(context);
  ExploreContext ctx = Context(context);
  step(ctx, session_);
  Push(context);
  return mode::IsHoleMode(context.Mode());
}

void ExploreScreen::SetTournamentTurns(TurnHook startRounds, TurnHook passTurn) {
  hooks_.startTournamentRounds = [this, startRounds = std::move(startRounds)] {
    if (current_ && startRounds) startRounds(*current_);
  };
  hooks_.passTurn = [this, passTurn = std::move(passTurn)] {
    if (current_ && passTurn) passTurn(*current_);
  };
}

// An out-of-range player is ignored. This handler has no Pull or Push and does not set current_;
// it changes session_ as it stands and points the view at that player's record.
void ExploreScreen::ShowTurnPlayer(ScreenContext& context, int player) {
  if (player < 0 || static_cast<size_t>(player) >= session_.players.size()) return;
  ExploreContext ctx = Context(context);
  PlayTableSound(ctx, session_, GameSound::kChime);
  session_.view.statusText = "Turn over";
  const SessionRecord& record = session_.Player(player);
  session_.view.viewX = record.x;
  session_.view.viewY = record.y;
  context.shell.SetGameMode(mode::Map(player));
  RefreshView(ctx, session_);
}

void ExploreScreen::Paint(ScreenContext& context, Surface& surface) {
  if (!context.play.world || session_.players.empty()) return;
  current_ = &context;
  // Once CloseSession has cleared running, later paints in this mode return at once, so the chime
  // and the close happen only once.
  if (context.Mode() == mode::kSessionEnded) {
    // The session is over: nothing of the map is drawn. Its chime sounds, the world's
    // pictures go and the statistics screens take the window.
    if (!session_.running) return;
    Pull(context);
    ExploreContext ctx = Context(context);
    PlayTableSound(ctx, session_, GameSound::kChime);
    CloseSession(ctx, session_);
    Push(context);
    return;
  }
  ExploreContext ctx = Context(context);
  // The pictures are built and the map timer is started only on the first paint of a running
  // session.
  PrepareFirstMapPaint(ctx, session_);
  // The player index is clamped to the records. With two records, a current player of 3 draws
  // player 1 and a current player of -1 draws player 0.
  const int player =
      std::clamp(context.shell.CurrentPlayer(), 0, static_cast<int>(session_.players.size()) - 1);
  // A missing character is drawn with an empty name.
  const CharacterRecord* c = context.play.Player(player);
  const MapScreen screen{session_, *context.play.world, context.artwork.tiles.tiles, player,
                         c ? c->name : ""};
  if (mode::IsRapidsMode(context.Mode())) {
    PaintRapids(surface, screen);
  } else {
    PaintMap(surface, screen);
  }
}

// Keys go to the rapids or the map rules depending on the mode, between a Pull and a Push.
void ExploreScreen::Key(ScreenContext& context, const KeyEvent& key) {
  if (!context.play.world || session_.players.empty()) return;
  current_ = &context;
  Pull(context);
  ExploreContext ctx = Context(context);
  if (mode::IsRapidsMode(context.Mode())) {
    KeyInRapids(ctx, session_, key);
  } else {
    KeyOnMap(ctx, session_, key);
  }
  Push(context);
}

// Only the map timer moves play; other timers are left to AmbientTick.
void ExploreScreen::Timer(ScreenContext& context, TimerId timer) {
  if (timer != TimerId::kMap || !Playing(context)) return;
  current_ = &context;
  Pull(context);
  ExploreContext ctx = Context(context);
  OnMapTimer(ctx, session_);
  Push(context);
}

// This needs ambient_, which only the startAmbientSounds hook creates. There is no Pull here, so
// it reads session_ as the last handler left it; Playing keeps the Player lookup in range.
void ExploreScreen::AmbientTick(ScreenContext& context, TimerId timer) {
  if (timer != TimerId::kAmbient || !ambient_ || !Playing(context)) return;
  const SessionRecord& player = session_.Player(context.shell.CurrentPlayer());
  // A running motor and the rapids loop (at a hole, so may a bite tone): no ambient sound over them.
  const GameMode mode = context.Mode();
  // Any non-zero motor value, or any rapids mode, counts as a loop that the ambient sound must not
  // play over.
  const bool looping = player.motor != 0 || mode::IsRapidsMode(mode);
  const AmbientPlace place =
      AmbientPlaceFor(*context.play.world, mode, player.x, player.y, session_.currentHole,
                      TimeOfDay(session_, player), looping, context.preferences.afterCastSound != 0);
  ambient_->OnTimer(place, context.random);
}

// After the session: until its statistics and settlement screens are in the game, the
// characters are saved as "Quit to Main Menu" saves them and the pre-fish menu returns.
void ExploreScreen::CloseToPrefish(ScreenContext& context) {
  // Only slots with a file path are saved. A failed save shows a message and the loop goes on to
  // the next slot.
  for (auto& slot : context.play.players) {
    if (slot && !slot->filePath.empty() && SaveCharacter(*slot, slot->filePath) != kCharacterOk)
      context.shell.Message("Error saving character file, not saved!");
  }
  context.shell.ShowScrollBars(true);
  context.shell.SetGameMode(mode::kPrefish);
  context.shell.Repaint();
}

// A Relaxing game moves a single player; a tournament moves its playerCount players.
void MoveToAnotherWorld(ScreenContext& context) {
  const TournamentSettings& t = context.play.tournament;
  std::array<CharacterRecord*, 4> players{};
  for (int p = 0; p < PlayState::kPlayers; ++p) players[static_cast<size_t>(p)] = context.play.Player(p);
  MoveToWorld(WorldTravel{context.shell, context.play.world, players, t.isTournament ? t.playerCount : 1,
                          t.isTournament != 0, context.catalogue});
}

// The same instance serves the map, session-ended and rapids modes. The tick listener holds its
// own shared_ptr, which keeps the screen alive for as long as the table keeps the listener.
std::shared_ptr<ExploreScreen> RegisterExploreScreens(
    ScreenTable& screens, std::function<std::optional<int>(Host&, const ItemListContent&)> chooseItem) {
  auto screen = std::make_shared<ExploreScreen>(std::move(chooseItem));
  screens.Add(mode::kMapModes, screen);
  screens.Add(mode::Only(mode::kSessionEnded), screen);
  screens.Add(mode::kRapidsModes, screen);
  screens.AddTickListener([screen](ScreenContext& c, TimerId timer) { screen->AmbientTick(c, timer); });
  return screen;
}

}  // namespace b3
