#include "game/shell/game_screens.h"

#include "game/compete/records_screen.h"
#include "game/compete/session_stats_screen.h"
#include "game/compete/tournament_setup.h"
#include "game/compete/turns.h"
#include "game/explore/explore_screen.h"
#include "game/explore/world_travel.h"
#include "game/fishing/casting.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_moves.h"
#include "game/fishing/losses.h"
#include "game/platform/dialog.h"
#include "game/screens/character_dialogs.h"
#include "game/screens/hole_screens.h"
#include "game/screens/inventory_screen.h"
#include "game/screens/item_list_dialog.h"
#include "game/screens/relaxing_game.h"
#include "game/screens/rig_editor.h"
#include "game/screens/screensaver_screen.h"
#include "game/screens/store_screen.h"
#include "game/screens/title_screens.h"
#include "game/shell/popup_menus.h"
#include "game/shell/preferences_sheet.h"

// Plugging a screen in: write its ScreenHandler beside the others in game/screens with a
// Register... function that adds it for its mode range, and call that function here. The
// ranges are all taken. When the map's mode 7800 is left, BeginEndOfSession
// (session_stats_screen.h) leads through the statistics to the settlement.
// Plugging a command in: replace its NotAvailable line below.

namespace b3 {

namespace {

constexpr int kMainMenuHelp = 159;
constexpr int kAtHoleHelp = 160;
constexpr int kPrefishHelp = 312;

// "Tournament (1-4 players)": the players' characters, the world and the options, then the
// session on the map.
void StartTournament(ScreenContext& context, ExploreScreen& map) {
  PlayState& play = context.play;
  const TournamentSetUpSteps steps{
      [&](int slot) {
        return ChooseAndLoadCharacter(context.shell, *play.players[static_cast<size_t>(slot)], slot) ? 0 : 1;
      },
      [&]() -> const World* {
        std::array<CharacterRecord*, 4> players{};
        for (int p = 0; p < PlayState::kPlayers; ++p) players[static_cast<size_t>(p)] = play.Player(p);
        const WorldTravel travel{context.shell, play.world,       players, play.tournament.playerCount,
                                 true,          context.catalogue};
        return MoveToWorld(travel) == TravelResult::kMoved ? play.world.get() : nullptr;
      },
      [&] { map.StartRelaxingSession(context); }};
  SetUpTournament(context.shell, play.tournament, play.players, context.catalogue.species, steps);
}

// The turns of a tournament on the map: the rotation works on the session the map plays,
// and a player's turn is shown by the map.
TurnState TurnsOf(ScreenContext& context, ExploreScreen& map) {
  ExploreSession& session = map.Session();
  return TurnState{context.play.tournament,
                   context.play.run,
                   session.values,
                   session.players,
                   context.play.players,
                   session.markers,
                   [&context, &map](int player) { map.ShowTurnPlayer(context, player); }};
}

void ConnectTournamentTurns(ExploreScreen& map) {
  ExploreScreen* screen = &map;
  map.SetTournamentTurns(
      [screen](ScreenContext& c) {
        ExploreSession& session = screen->Session();
        session.markers = NewTurnMarkers(session.values.players);
        TurnState turns = TurnsOf(c, *screen);
        StartTournamentRounds(c.shell, turns, session.values.sessionHours);
      },
      [screen](ScreenContext& c) {
        TurnState turns = TurnsOf(c, *screen);
        PassTurn(c.shell, turns);
      });
}

// "Go Fishin'": dialog 131 chooses the type of fishing session.
void GoFishin(ScreenContext& context, ExploreScreen& map) {
  constexpr int kRelaxing = 1005;
  constexpr int kTournament = 1006;
  DialogModel d(131, "Type of Fishing Session");
  d.AddRadio(kRelaxing, kRelaxing, "\"Relaxing\" (1 player)", true);
  d.AddRadio(kTournament, kRelaxing, "Tournament (1-4 players)", false);
  d.AddOkCancel();
  if (context.host().RunDialog(d) != DialogResult::kOk) return;
  if (d.Checked(kRelaxing)) {
    StartRelaxingGame(context);
  } else if (d.Checked(kTournament)) {
    StartTournament(context, map);
  }
}

// The map hands the player to the hole and takes him back: the hole is stocked as he
// enters; arrows, 'E' and 'M' at the hole move him on its grid with the map's session;
// Exit Hole releases the hole and returns him to the map, as does the end of his time.
void ConnectMapAndHole(const std::shared_ptr<ExploreScreen>& outside, const std::shared_ptr<HolePlay>& hole) {
  // The screen table owns both for the window's life; plain pointers keep the two from
  // owning each other.
  HolePlay* play = hole.get();
  ExploreScreen* map = outside.get();
  play->mapSession = &map->Session();
  outside->SetEnterHole([play](ScreenContext& c, int number, int column, int row, int fish) {
    play->Enter(c, number, column, row, fish);
  });
  hole->hooks.holeMove = [play, map](FishingContext& fishing, int key) {
    if (!play->current) return;
    const bool atHole =
        map->AtHole(*play->current, [&fishing, key](ExploreContext& ctx, ExploreSession& session) {
          HoleMove(fishing, ctx, session, key);
        });
    if (!atHole) ReleaseHole(play->visit);
  };
  hole->hooks.returnToMap = [play, map] {
    if (play->current) map->ExitHole(*play->current);
  };
}

// The map's moves may cost the current player tackle and time: the loss rules work on his
// character and on the session record the move is changing, with the session's sounds
// and the map's action text.
template <typename Rule>
void WithMapLosses(ScreenContext& c, ExploreSession& session, const Rule& rule) {
  const int player = c.shell.CurrentPlayer();
  CharacterRecord* character = c.play.Player(player);
  if (!character || player < 0 || player >= static_cast<int>(session.players.size())) return;
  LossContext loss{c.shell,
                   c.random,
                   c.catalogue.items,
                   *character,
                   session.Player(player),
                   [&c, &session](int number) {
                     const std::string& file = session.sounds.File(number);
                     if (!file.empty()) c.host().PlaySound(file, false);
                   },
                   &session.view.statusText};
  rule(loss);
}

void ConnectMapLosses(ExploreScreen& map) {
  map.SetLossRules(
      [](ScreenContext& c, ExploreSession& session, int kind) {
        WithMapLosses(c, session, [kind](LossContext& loss) { ItemLossCheck(loss, kind); });
      },
      [](ScreenContext& c, ExploreSession& session, int hazardClass) {
        WithMapLosses(c, session, [hazardClass](LossContext& loss) { Incident(loss, hazardClass); });
      });
}

CommandTable::Command Help(int dialog) {
  return [dialog](ScreenContext& context) { context.shell.ShowHelpDialog(dialog); };
}

// The commands of the "AtHole" popup that the fishing rules carry out.
void RegisterHoleCommands(CommandTable& commands, const std::shared_ptr<HolePlay>& hole) {
  commands.Add(cmd::kExitHole, [hole](ScreenContext& c) {
    c.shell.ShowScrollBars(false);
    if (auto fishing = hole->Context(c)) ExitHole(*fishing);
  });
  commands.Add(cmd::kCastRecast, [hole](ScreenContext& c) {
    c.shell.ShowScrollBars(false);
    if (auto fishing = hole->Context(c)) StartCast(*fishing);
  });
  commands.Add(cmd::kChooseModifyRig, [hole](ScreenContext& c) {
    if (auto fishing = hole->Context(c)) ChooseModifyRig(*fishing);
    c.shell.Invalidate(false);
  });
}

void RegisterCommands(CommandTable& commands, const std::shared_ptr<ScreensaverScreen>& screensaver,
                      const std::shared_ptr<RecordsScreen>& records,
                      const std::shared_ptr<ExploreScreen>& outside) {
  using Command = CommandTable::Command;
  commands.Add(cmd::kCreateNewCharacter, [](ScreenContext& c) { CreateNewCharacter(c.shell); });
  commands.Add(cmd::kGoFishin, [outside](ScreenContext& c) { GoFishin(c, *outside); });
  commands.Add(cmd::kViewRecords, [records](ScreenContext& c) { records->Start(c); });
  commands.Add(cmd::kScreensaver, [screensaver](ScreenContext& c) { screensaver->Start(c); });
  const Command preferences = [](ScreenContext& c) {
    EditPreferences(c.host(), c.preferences, c.catalogue.species);
  };
  commands.Add(cmd::kPreferences, preferences);
  commands.Add(cmd::kPreferencesAtHole, preferences);
  commands.Add(cmd::kHelpMain, Help(kMainMenuHelp));
  commands.Add(cmd::kQuit, [](ScreenContext& c) { c.host().Quit(0); });  // nothing is saved
  commands.Add(cmd::kInventory, ShowInventory);
  commands.Add(cmd::kFishAtWorld, [outside](ScreenContext& c) { outside->StartRelaxingSession(c); });
  commands.Add(cmd::kVisitLocalStore, VisitStore);
  commands.Add(cmd::kStatistics, ShowCareerStatistics);
  commands.Add(cmd::kQuitToMainMenu, QuitToMainMenu);
  commands.Add(cmd::kMoveToAnotherWorld, MoveToAnotherWorld);
  commands.Add(cmd::kInventoryAtHole, ShowInventory);
  commands.Add(cmd::kSessionStats, ShowSessionStats);
  commands.Add(cmd::kHelpAtHole, Help(kAtHoleHelp));
  commands.Add(cmd::kHelpPrefish, Help(kPrefishHelp));
}

}  // namespace

void RegisterGameScreens(ScreenTable& screens, CommandTable& commands) {
  RegisterStartScreens(screens);                                // 101-109, 200
  RegisterRelaxingScreens(screens);                             // 300, 550
  RegisterInventoryScreen(screens);                             // 500-518
  RegisterStoreScreen(screens);                                 // 600
  const auto records = RegisterRecordsScreen(screens);          // 700-899
  const auto screensaver = RegisterScreensaverScreen(screens);  // 900
  const auto hole = RegisterHoleScreen(screens);                // 2000-2999, 2100, 3000-3999
  RegisterSessionStatsScreens(screens);                         // 7400-7499, 7995
  const auto outside = RegisterExploreScreens(                  // 1000-1100, 6000-6999, 7800
      screens, [](Host& host, const ItemListContent& list) { return RunItemList(host, list, -1); });
  RegisterCommands(commands, screensaver, records, outside);
  ConnectMapAndHole(outside, hole);
  ConnectMapLosses(*outside);
  ConnectTournamentTurns(*outside);
  outside->SetCloseSession(BeginEndOfSession);
  RegisterHoleCommands(commands, hole);
}

}  // namespace b3
