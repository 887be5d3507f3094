#include "game/screens/relaxing_game.h"

#include "game/base/format.h"
#include "game/data/character_file.h"
#include "game/data/character_world.h"
#include "game/data/species.h"
#include "game/data/world_list.h"
#include "game/platform/text.h"
#include "game/screens/character_dialogs.h"
#include "game/screens/title_screens.h"

namespace b3 {

namespace {

constexpr Rgb kStatisticsCyan = MakeRgb(0, 255, 255);
// The statistics rows reach y = 510; below them room for the "Click OK to continue" box,
// so that scrolling brings every row above it (the window scrolls 14 pixels a unit down).
constexpr int kScrollUnitY = 14;
constexpr int kStatisticsHeightUnits = 43;
constexpr int kPrefishHelp = 312;

// Mode 300: the character and the world, in green.
class PrefishScreen : public MenuScreen {
 public:
  PrefishScreen() : MenuScreen(PopupKind::kPrefishRelax, kPrefishHelp) {}

  void Paint(ScreenContext& context, Surface& surface) override {
    const CharacterRecord* c = context.play.Player(0);
    const World* world = context.play.world.get();
    const Font font = Font::Default();
    DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.1, 0.2),
                    "Character name: " + (c ? c->name : std::string()), font, kScreenGreen);
    DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.2, 0.3),
                    "At world: " + (world ? world->name : std::string()), font, kScreenGreen);
  }
};

// Mode 550: the current player's career, in cyan.
class CareerStatisticsScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext& context, Surface& surface) override {
    const CharacterRecord* c = context.play.Player(context.shell.CurrentPlayer());
    if (!c) return;
    const Font font = Font::Default();
    const int top = -context.shell.ScrollPos(ScrollAxis::kVertical) * kScrollUnitY;
    DrawText(surface, 0, top, "Name: " + c->name, font, kStatisticsCyan);
    DrawText(surface, 320, top, Format("Hrs Fished: %d", c->hoursFished), font, kStatisticsCyan);
    DrawText(surface, 480, top, Format("Points: %d", c->careerPoints), font, kStatisticsCyan);
    int64_t total = 0;
    for (int32_t n : c->careerCatch) total += n;
    DrawText(surface, 0, top + 15, Format("Total Fish Caught: %lld", static_cast<long long>(total)), font,
             kStatisticsCyan);
    for (int s = 0; s < kBaseSpeciesCount; ++s) {
      const int x = s < 32 ? 0 : 320;
      const int y = top + 15 * ((s % 32) + 2);
      DrawText(
          surface, x, y,
          Format("%d ", c->careerCatch[static_cast<size_t>(s)]) + context.catalogue.Species(s).name + " ",
          font, kStatisticsCyan);
    }
  }
};

}  // namespace

bool EnterCharacterWorld(ScreenContext& context, int player) {
  CharacterRecord& character = *context.play.players[static_cast<size_t>(player)];
  CharacterWorld loaded = LoadCharacterWorld(context.host().DataDir(), character, context.catalogue);
  context.play.world = std::move(loaded.world);
  if (context.play.world) {
    context.shell.SetRecordsEligible(loaded.recordsEligible ? 1 : 0);
    return true;
  }
  context.shell.Message("Error loading default world!", MsgButtons::kOk, MsgIcon::kStop);
  context.shell.Message(Format("Error Number %d", static_cast<int>(loaded.defaultWorldError)));
  return false;
}

void StartRelaxingGame(ScreenContext& context) {
  GameShell& shell = context.shell;
  auto& slot = context.play.players[0];
  // 1. A new, empty record for player 0.
  slot = std::make_unique<CharacterRecord>();
  // 2. Its character, from the file the player picks.
  if (!ChooseAndLoadCharacter(shell, *slot, 0)) {
    slot.reset();
    return;
  }
  // 3. The pre-fish mode, at the default world.
  shell.SetGameMode(mode::kPrefish);
  slot->worldFile = kDefaultWorldFile;
  // 4. The character's world.
  if (!EnterCharacterWorld(context, 0)) {
    slot.reset();
    shell.SetGameMode(mode::kMainMenu);
    shell.Repaint();
    return;
  }
  // 5. One player, not a tournament.
  shell.SetCurrentPlayer(0);
  SetUpRelaxingPlay(context.play.tournament);
  shell.Repaint();
}

void QuitToMainMenu(ScreenContext& context) {
  GameShell& shell = context.shell;
  auto& slot = context.play.players[0];
  if (slot && SaveCharacter(*slot, slot->filePath) != kCharacterOk) {
    shell.Message("Error saving character file, not saved!");
    return;
  }
  slot.reset();
  shell.SetGameMode(mode::kMainMenu);
  shell.Repaint();
}

void ShowCareerStatistics(ScreenContext& context) {
  GameShell& shell = context.shell;
  const GameMode previous = shell.GameMode();
  shell.SetGameMode(mode::kCareerStatistics);
  // The rows do not fit a window of the start-up size: the scroll bars reach them.
  shell.ShowScrollBars(true);
  shell.SetScrollContent(4, kStatisticsHeightUnits);
  shell.Repaint();
  shell.Message("Click OK to continue", MsgButtons::kOk, MsgIcon::kInfo);
  shell.ShowScrollBars(false);
  shell.SetScrollContent(4, 2);
  shell.SetGameMode(previous);
  shell.Repaint();
}

void RegisterRelaxingScreens(ScreenTable& screens) {
  screens.Add(mode::Only(mode::kPrefish), std::make_shared<PrefishScreen>());
  screens.Add(mode::Only(mode::kCareerStatistics), std::make_shared<CareerStatisticsScreen>());
}

}  // namespace b3
