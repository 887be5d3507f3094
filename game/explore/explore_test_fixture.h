#pragma once

// A small world for the map tests: one 8 x 8 area of grass, a standard terrain set whose
// type n is the built-in terrain of kind n (one minute a move), one player on foot at
// (2, 2) and a shell whose message boxes are answered from a list.

#include <deque>
#include <string>
#include <vector>

#include "game/base/game_modes.h"
#include "game/explore/session.h"
#include "game/testing/test_shell.h"

namespace b3::testing {

class AnsweringShell : public TestShell {
 public:
  AnsweringShell() : TestShell("/nonexistent") { gameMode = mode::kMapFirst; }
  std::deque<MsgAnswer> answers;  // Yes/No questions take these in order (No when empty)

  MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon icon) override {
    TestShell::Message(text, buttons, icon);
    if (buttons != MsgButtons::kYesNo) return MsgAnswer::kOk;
    if (answers.empty()) return MsgAnswer::kNo;
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  bool Said(const std::string& text) const {
    for (const auto& m : messages)
      if (m.rfind(text + "|", 0) == 0) return true;
    return false;
  }
};

inline TerrainSet KindPerTypeSet() {
  TerrainSet set;
  for (int n = 0; n < 288; ++n) {
    TerrainType t;
    t.moveTime = n < 256 ? 1.0f : -1.0f;
    t.frames.push_back(Frame{static_cast<uint8_t>(n < 256 ? n : 0), n < 256 ? n : 0});
    set.types.push_back(t);
  }
  set.pictures.resize(1);
  set.maskedPictures.resize(1);
  return set;
}

struct MapFixture {
  AnsweringShell shell;
  World world;
  TerrainSet standard = KindPerTypeSet();
  CharacterRecord character;
  Catalogue catalogue;
  TackleTables& tackle = catalogue.tackle;
  TournamentSettings tournament;
  TournamentRun run;
  Random random{1};
  ExploreHooks hooks;
  ExploreSession session;
  ExploreContext ctx{shell, world,  standard, {&character, nullptr, nullptr, nullptr}, catalogue, tournament,
                     run,   random, hooks};

  MapFixture() {
    world.areas.push_back(MapArea{0, 0, 8, 8, 1, 0, 0});
    world.tiles.assign(64, 1);
    character.name = "Ann";
    SessionRecord p;
    p.x = 2, p.y = 2;
    p.timeLeft = 119.99f;
    p.playerMode = mode::kMapFirst;
    session.players.push_back(p);
    session.values.sessionHours = 2;
    session.values.startHour = 8;
    session.running = true;
    for (int i = 0; i < 32; ++i) session.objectPictures[static_cast<size_t>(i)] = 10256 + i;
    for (int k : {26, 27, 28}) session.boatTerrains[static_cast<size_t>(k - 26)] = 10000 + k;
    for (int k : {33, 34, 35}) session.boatTerrains[static_cast<size_t>(k - 30)] = 10000 + k;
  }
  void SetTile(int x, int y, uint8_t kind) { world.tiles[static_cast<size_t>(y * 8 + x)] = kind; }
  uint8_t Tile(int x, int y) const { return world.tiles[static_cast<size_t>(y * 8 + x)]; }
  SessionRecord& Player() { return session.players[0]; }
  std::vector<std::string> Sounds() {
    std::vector<std::string> s;
    for (const auto& line : shell.Script().Transcript())
      if (line.rfind("sound", 0) == 0) s.push_back(line);
    return s;
  }
};

}  // namespace b3::testing
