/*
 * Plugs the outside world into the game window through one function-static session and hook table,
 * plus the command, paint, key and timer entry points the window calls. Each entry point first
 * checks for a loaded world and players. It then builds a fresh ExploreContext from the global
 * world, terrain set, character slots, tackle, tournament settings, random generator and hooks,
 * and hands it with the session to the explore code. The hooks start and stop the ambient sounds
 * and close the session back to the pre-fish menu.
 */
#include "game/shell/explore_wiring.h"

#include "game/data/character_file.h"
#include "game/data/game_state.h"
#include "game/data/preferences.h"
#include "game/data/tournament_settings.h"
#include "game/explore/ambient_sounds.h"
#include "game/explore/holes_rapids.h"
#include "game/explore/map_keys.h"
#include "game/explore/map_view.h"
#include "game/explore/world_travel.h"
#include "game/graphics/tile_pictures.h"

namespace b3 {

namespace {

// Raw pointers to the four player slots; an empty slot gives null.
std::array<CharacterRecord*, 4> Characters() {
  std::array<CharacterRecord*, 4> c{};
  for (size_t i = 0; i < 4; ++i) c[i] = PlayerSlots()[i].get();
  return c;
}

// Built anew on each call and it dereferences CurrentWorld(), so every caller checks that a world
// exists first.
ExploreContext MakeContext(GameShell& shell) {
  return ExploreContext{shell,           *CurrentWorld(),  StandardTerrainSet(), Characters(),
                        MutableTackle(), GameTournament(), GameRandom(),         GameExploreHooks()};
}

// True only when a world is loaded, the session runs and the player index is within the session's
// players; a negative player becomes a huge size_t and fails the bound.
bool Playing(GameShell& shell) {
  const size_t player = static_cast<size_t>(shell.CurrentPlayer());
  return CurrentWorld() && GameSession().running && player < GameSession().players.size();
}

// After the session: until its statistics and settlement screens are in the game, the
// characters are saved as "Quit to Main Menu" saves them and the pre-fish menu returns.
void CloseToPrefish(GameShell& shell) {
  // Empty slots and slots without a file path are skipped; a failed save shows a message, but the
  // return to the menu still goes ahead.
  for (auto& slot : PlayerSlots()) {
    if (slot && !slot->filePath.empty() && SaveCharacter(*slot, slot->filePath) != kCharacterOk)
      shell.Message("Error saving character file, not saved!");
  }
  shell.ShowScrollBars(true);
  shell.SetGameMode(300);
  shell.Repaint();
}

// The world's ambient sounds of the running session, made with the window's host. They are
// never destroyed at exit: their host (and its timers) is gone by then.
std::unique_ptr<AmbientSounds>& Ambient() {
  // The holder stays empty until the startAmbientSounds hook fills it, so every user checks it
  // before calling through.
  static auto* ambient = new std::unique_ptr<AmbientSounds>;
  return *ambient;
}

void AmbientTick(GameShell& shell) {
  ExploreSession& session = GameSession();
  const SessionRecord& player = session.Player(shell.CurrentPlayer());
  // A running motor, the rapids (and at a hole a bite tone) loop: no ambient sound over them.
  const int mode = shell.GameMode();
  // Example: with the motor off in mode 6050, looping is still true, because that mode lies in
  // 6000-6999.
  const bool looping = player.motor != 0 || (mode >= 6000 && mode <= 6999);
  const AmbientPlace place =
      AmbientPlaceFor(*CurrentWorld(), mode, player.x, player.y, session.currentHole,
                      TimeOfDay(session, player), looping, GamePreferences().afterCastSound != 0);
  Ambient()->OnTimer(place, GameRandom());
}

}  // namespace

ExploreSession& GameSession() {
  static ExploreSession session;
  return session;
}

ExploreHooks& GameExploreHooks() {
  // The lambda fills the hooks once, on the first call. Each hook looks up the active shell when
  // it runs and does nothing when there is none.
  static ExploreHooks hooks = [] {
    ExploreHooks h;
    h.startAmbientSounds = [] {
      if (GameShell* shell = ActiveGameShell()) {
        // A later start replaces the earlier sounds object, which the unique_ptr assignment
        // destroys.
        Ambient() = std::make_unique<AmbientSounds>(shell->host());
        Ambient()->Start();
      }
    };
    h.stopAmbientSounds = [] {
      if (Ambient()) Ambient()->Stop();
    };
    h.closeSession = [] {
      if (GameShell* shell = ActiveGameShell()) CloseToPrefish(*shell);
    };
    return h;
  }();
  return hooks;
}

void StartRelaxingSessionCommand(GameShell& shell) {
  // Needs a loaded world and a character in the first slot, otherwise the command is ignored; the
  // tile pictures are requested before the session starts.
  if (!CurrentWorld() || !PlayerSlots()[0]) return;
  RequestStandardTilePictures();
  ExploreContext ctx = MakeContext(shell);
  StartSession(ctx, GameSession());
}

void MoveToAnotherWorldCommand(GameShell& shell) {
  const TournamentSettings& t = GameTournament();
  // Outside a tournament one player travels; in a tournament, the settings' player count travels.
  MoveToWorld(WorldTravel{shell, CurrentWorld(), Characters(), t.isTournament ? t.playerCount : 1,
                          t.isTournament != 0});
}

void ExitHoleCommand(GameShell& shell) {
  const int mode = shell.GameMode();
  // Acts only while playing in the hole modes 2000-2999; on the map in mode 7800, for example, it
  // does nothing.
  if (!Playing(shell) || mode < 2000 || mode > 2999) return;
  ExploreContext ctx = MakeContext(shell);
  ReturnToMap(ctx, GameSession(), 0);
}

void PaintOutsideWorldScreen(GameShell& shell, Surface& surface) {
  ExploreSession& session = GameSession();
  if (!CurrentWorld() || session.players.empty()) return;
  ExploreContext ctx = MakeContext(shell);
  // In mode 7800 the first-paint preparation is skipped; every other mode runs it before painting.
  if (shell.GameMode() != 7800) PrepareFirstMapPaint(ctx, session);
  // Clamped into the session's range so that the slot index stays valid: player 3 with two players
  // paints player 1.
  const int player = std::clamp(shell.CurrentPlayer(), 0, static_cast<int>(session.players.size()) - 1);
  const CharacterRecord* c = PlayerSlots()[static_cast<size_t>(player)].get();
  PaintMap(surface, MapScreen{session, *CurrentWorld(), GameTilePictures().tiles, player, c ? c->name : ""});
}

void PaintRapidsScreen(GameShell& shell, Surface& surface) {
  ExploreSession& session = GameSession();
  if (!Playing(shell)) return;
  // Playing() has already bounded the index by the session's players.
  const CharacterRecord* c = PlayerSlots()[static_cast<size_t>(shell.CurrentPlayer())].get();
  PaintRapids(surface, MapScreen{session, *CurrentWorld(), GameTilePictures().tiles, shell.CurrentPlayer(),
                                 c ? c->name : ""});
}

void KeyOnMapScreen(GameShell& shell, const KeyEvent& key) {
  if (!CurrentWorld() || GameSession().players.empty()) return;
  ExploreContext ctx = MakeContext(shell);
  KeyOnMap(ctx, GameSession(), key);
}

void KeyInRapidsScreen(GameShell& shell, const KeyEvent& key) {
  if (!Playing(shell)) return;
  ExploreContext ctx = MakeContext(shell);
  KeyInRapids(ctx, GameSession(), key);
}

void MapTimerTick(GameShell& shell, int timerId) {
  if (!Playing(shell)) return;
  // The ambient timer is handled only once the sounds exist. Without them it falls through, fails
  // the map-timer test and is ignored.
  if (timerId == kAmbientSoundTimer && Ambient()) return AmbientTick(shell);
  if (timerId != kMapTimer) return;
  ExploreContext ctx = MakeContext(shell);
  OnMapTimer(ctx, GameSession());
}

}  // namespace b3
