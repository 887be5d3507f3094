/*
 * Starts and ends a one-player "Relaxing" game, and draws its pre-fish and career statistics
 * screens. StartRelaxingGame fills player slot 0 with a fresh record, then loads the chosen
 * character and its world. If either load fails, it empties the slot again. QuitToMainMenu saves
 * that slot before clearing it. The draw functions only read the shared player slots and the
 * current world, and the hooks call them by game mode: 300 for pre-fish, 550 for statistics.
 */
#include "game/shell/relaxing_game.h"

#include "game/base/format.h"
#include "game/data/character_dialogs.h"
#include "game/data/character_file.h"
#include "game/data/character_world.h"
#include "game/data/game_state.h"
#include "game/data/species.h"
#include "game/data/tournament_settings.h"
#include "game/data/world_list.h"
#include "game/platform/text.h"
#include "game/shell/screens.h"

namespace b3 {

namespace {

// Full green and blue with no red; every line of the statistics screen is drawn in it.
constexpr Rgb kStatisticsCyan = MakeRgb(0, 255, 255);

// Indexes the player slots by the shell's current player, so the result follows SetCurrentPlayer
// and is null when that slot is empty.
CharacterRecord* Player(GameShell& shell) {
  return PlayerSlots()[static_cast<size_t>(shell.CurrentPlayer())].get();
}

}  // namespace

void StartRelaxingGame(GameShell& shell) {
  auto& slot = PlayerSlots()[0];
  // 1. A new, empty record for player 0.
  slot = std::make_unique<CharacterRecord>();
  // 2. Its character, from the file the player picks.
  if (ChooseAndLoadCharacter(shell, 0) != 0) {
    // A cancelled or failed pick leaves slot 0 empty, so QuitToMainMenu and the draw functions see
    // no character, and the mode is still unchanged.
    slot.reset();
    return;
  }
  // 3. The pre-fish mode, at the default world.
  shell.SetGameMode(300);
  // Set after the character loads, so the default world always replaces any world file the
  // character load put there.
  slot->worldFile = kDefaultWorldFile;
  // 4. The character's world.
  if (LoadCharacterWorld(shell, 0) != 0) {
    // A failed world load drops the character and undoes the switch to 300, going back to mode
    // 200, the same mode QuitToMainMenu ends in.
    slot.reset();
    shell.SetGameMode(200);
    shell.Repaint();
    return;
  }
  // 5. One player, not a tournament.
  shell.SetCurrentPlayer(0);
  // Resets the shared tournament settings for one player: afterwards isTournament is 0 and
  // playerCount is 1, while settings such as roundLength are kept.
  SetUpRelaxingPlay(GameTournament());
  shell.Repaint();
}

void QuitToMainMenu(GameShell& shell) {
  auto& slot = PlayerSlots()[0];
  // A failed save keeps the record and the mode, so the player stays in the game. With slot 0
  // empty there is nothing to save and the quit goes ahead.
  if (slot && SaveCharacter(*slot, slot->filePath) != kCharacterOk) {
    shell.Message("Error saving character file, not saved!");
    return;
  }
  slot.reset();
  shell.SetGameMode(200);
  shell.Repaint();
}

void ShowCareerStatistics(GameShell& shell) {
  // Read before the switch to 550, so the statistics can be opened from any mode and that mode
  // comes back afterwards.
  const int previous = shell.GameMode();
  shell.SetGameMode(550);
  shell.Repaint();
  // Mode 550 stays painted while this message is up; once it is answered, the previous mode is
  // restored and repainted.
  shell.Message("Click OK to continue", MsgButtons::kOk, MsgIcon::kInfo);
  shell.SetGameMode(previous);
  shell.Repaint();
}

void DrawPrefishScreen(GameShell& shell, Surface& surface) {
  // Uses slot 0, not the current player. A missing character or world prints an empty name instead
  // of failing.
  const CharacterRecord* c = PlayerSlots()[0].get();
  const World* world = CurrentWorld().get();
  const Font font = Font::Default();
  DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.1, 0.2),
                  "Character name: " + (c ? c->name : std::string()), font, kScreenGreen);
  DrawTextCentred(surface, Band(surface.Width(), surface.Height(), 0.2, 0.3),
                  "At world: " + (world ? world->name : std::string()), font, kScreenGreen);
}

void DrawStatisticsScreen(GameShell& shell, Surface& surface) {
  const CharacterRecord* c = Player(shell);
  // Nothing is drawn while the current player's slot is empty.
  if (!c) return;
  const Font font = Font::Default();
  DrawText(surface, 0, 0, "Name: " + c->name, font, kStatisticsCyan);
  DrawText(surface, 320, 0, Format("Hrs Fished: %d", c->hoursFished), font, kStatisticsCyan);
  DrawText(surface, 480, 0, Format("Points: %d", c->careerPoints), font, kStatisticsCyan);
  // The per-species int32 counts are summed in 64 bits, so the total cannot overflow.
  int64_t total = 0;
  for (int32_t n : c->careerCatch) total += n;
  DrawText(surface, 0, 15, Format("Total Fish Caught: %lld", static_cast<long long>(total)), font,
           kStatisticsCyan);
  // Species 0 to 31 fill the left column and 32 onward go at x 320. Rows are 15 pixels apart,
  // starting two rows down, below the name and total lines. Example: species 33 goes to x 320, y
  // 15 * (1 + 2) = 45.
  for (int s = 0; s < kBaseSpeciesCount; ++s) {
    const int x = s < 32 ? 0 : 320;
    const int y = 15 * ((s % 32) + 2);
    DrawText(surface, x, y,
             Format("%d ", c->careerCatch[static_cast<size_t>(s)]) + BaseSpeciesAt(s).name + " ", font,
             kStatisticsCyan);
  }
}

}  // namespace b3
