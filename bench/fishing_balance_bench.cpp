// The balance check: a scripted angler fishes a 2-hour Relaxing session at each world for
// 20 seeds with the "Normal" kit, moving from hole to hole every 20 minutes, and the table
// shows what an average session brings. A careful angler strikes at every bite he feels
// and plays the fish at a middle drag; a careless one sets the drag to the maximum on the
// lightest line and strikes only at every fourth bite.
//   fishing_balance_bench [--data-dir DIR] [--seeds N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/item_file.h"
#include "game/data/species_file.h"
#include "game/data/terrain_set.h"
#include "game/data/world_file.h"
#include "game/fishing/fight_test_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_grid.h"
#include "game/fishing/losses.h"

namespace {

using namespace b3;

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers Yes to every question but "Cast to same spot?" (the angler casts himself) and
// counts the losses by their messages.
class CountingShell : public testing::ScriptShell {
 public:
  CountingShell() : ScriptShell("") {}
  int linesBroken = 0;
  int snags = 0;
  MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon) override {
    if (text.rfind("The line broke!", 0) == 0 || text.find(" broke the line!") != std::string::npos)
      ++linesBroken;
    if (text.find(" a snag!") != std::string::npos) ++snags;
    if (buttons != MsgButtons::kYesNo) return MsgAnswer::kOk;
    return text == "Cast to same spot?" ? MsgAnswer::kNo : MsgAnswer::kYes;
  }
};

bool LoadCatalogue(const std::string& dir, Catalogue& catalogue) {
  const auto d0 = Bytes(dir + "/d0.b3"), d1 = Bytes(dir + "/d1.b3"), d3 = Bytes(dir + "/d3.b3"),
             d4 = Bytes(dir + "/d4.b3");
  if (d0.empty() || d1.empty() || d3.empty() || d4.empty()) return false;
  ReadBaseSpecies(d0, catalogue.species);
  ReadSpeciesTables(d1, *catalogue.reactions);
  ReadItemNames(d3, catalogue.items);
  ReadTackle(d4, catalogue.tackle);
  FinishTackleLoad(catalogue.tackle);
  return LoadTerrainSet(dir + "/d2.b3", catalogue.standardTerrain) == 0;
}

struct Totals {
  double catches = 0, species = 0, gotAway = 0, linesBroken = 0, snags = 0, points = 0, biggest = 0,
         pounds = 0;
};

// The deepest water cell of the hole and a cell two away to fish it from.
void PickSpot(const Hole& hole, int& column, int& row, int& targetColumn, int& targetRow) {
  float deepest = -1e9f;
  for (int cx = 0; cx < 10; ++cx)
    for (int cy = 0; cy < 10; ++cy) {
      const float d = hole.depths[static_cast<size_t>(GridSpot::CellIndex(cx, cy))];
      if (d > deepest) deepest = d, targetColumn = cx, targetRow = cy;
    }
  column = targetColumn >= 2 ? targetColumn - 2 : targetColumn + 2;
  row = targetRow;
}

void Session(const Catalogue& catalogue, const World& source, uint32_t seed, bool careless, Totals& totals) {
  World world = source;
  CountingShell shell;
  Preferences preferences;
  preferences.bitesSpeaker = 0;
  TournamentSettings tournament;
  SessionValues values;
  CharacterRecord character = NewCharacter("Balance", Endowment::kNormal);
  SessionRecord session;
  HoleVisit visit;
  FishingHooks hooks;
  Random random{seed};
  FishingContext c{shell, random,    catalogue, preferences, tournament, values,
                   world, character, session,   visit,       hooks};
  PlugFightRules(c);
  session.timeLeft = 120.0f;

  Rig kit;
  kit.rod = 0;
  kit.reel = 0;
  kit.line = careless ? 2 : 4;
  kit.bait = 0;  // nightcrawlers
  kit.hook = 2;
  kit.drag = careless ? 100 : 60;
  kit.lineOnReel = 150;
  kit.spoolCapacity = 150.0f;
  const int holes = static_cast<int>(world.holes.size());
  int bites = 0;
  for (int h = 0; session.timeLeft > 0.0f && holes > 0; h = (h + 1) % holes) {
    const float leaveAt = session.timeLeft - 20.0f;
    StockHole(c, h, 10);
    int column = 0, row = 0, tc = 0, tr = 0;
    PickSpot(world.holes[static_cast<size_t>(h)], column, row, tc, tr);
    visit.column = column;
    visit.row = row;
    while (session.timeLeft > 0.0f && session.timeLeft > leaveAt) {
      Rig& rig = session.rigs[0];
      if (rig.rod < 0 || rig.reel < 0 || rig.line < 0 || rig.lineOnReel < 20) rig = kit;
      if (rig.bait < 0 && character.inventory[0] > 0) {
        rig.bait = 0;
        --character.inventory[0];
      }
      if (rig.hook < 0) rig.hook = kit.hook;
      rig.drag = kit.drag;
      shell.mode = mode::Hole(h);
      Cast(c, tc * kCellPixels + kCellPixels / 2, tr * kCellPixels + kCellPixels / 2);
      if (shell.mode != mode::kAfterCast) break;
      for (int tick = 0; shell.mode == mode::kAfterCast && tick < 20000; ++tick) {
        AfterCastChanges changes;
        const bool fishOn = session.playerMode == mode::kFishOn;
        if (!fishOn && visit.bitingFish >= 0 && rig.biteFelt > 0.0f) {
          if (!careless || ++bites % 4 == 0) {
            AfterCastKey(c, KeyEvent{key::kSpace}, changes);
            continue;
          }
        }
        if (fishOn) {
          // The careful angler watches the rod: he pulls while the fish outswims his pressure
          // and the line is far from its limit, and gives line when it nears it.
          const Fish& fish = visit.fish[static_cast<size_t>(std::max(rig.hookedFish, 0))];
          const float limit = static_cast<float>(LineStrength(catalogue.tackle, rig));
          const bool pull = careless ? rig.pressure < 50
                                     : rig.lineForce < 0.5f * limit &&
                                           static_cast<float>(rig.pressure) <= fish.speed + 2.0f;
          AfterCastKey(c, KeyEvent{pull ? key::kSpace : key::kEnter}, changes);
          continue;
        }
        if (tick % 12 == 11) {
          AfterCastKey(c, KeyEvent{key::kEnter}, changes);
          continue;
        }
        AfterCastTick(c, changes);
      }
    }
    ReleaseHole(visit);
  }
  std::set<int> kinds;
  for (const CatchEntry& e : session.catches) {
    kinds.insert(e.speciesSlot);
    totals.points += e.points;
    totals.pounds += e.weight;
    totals.biggest = std::max(totals.biggest, e.weight);
  }
  totals.catches += session.catchCount;
  totals.species += static_cast<double>(kinds.size());
  totals.gotAway += session.gotAway;
  totals.linesBroken += shell.linesBroken;
  totals.snags += shell.snags;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = B3_BENCH_DATA_DIR;
  int seeds = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--data-dir")) dir = argv[i + 1];
    if (!std::strcmp(argv[i], "--seeds")) seeds = std::max(1, std::atoi(argv[i + 1]));
  }
  Catalogue cat;
  if (!LoadCatalogue(dir, cat)) {
    std::fprintf(stderr, "fishing_balance_bench: cannot read the catalogue in %s\n", dir.c_str());
    return 1;
  }
  std::printf(
      "| World | Angler | Catches | Species | Got away | Snags | Lines broken | Points | Pounds | Biggest "
      "(lb) |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (int w = 0;; ++w) {
    const std::string path = dir + "/w" + std::to_string(w) + ".b3";
    if (!std::ifstream(path)) break;
    World world;
    if (LoadWorld(path, world) != 0) {
      std::fprintf(stderr, "fishing_balance_bench: cannot read %s\n", path.c_str());
      continue;
    }
    for (bool careless : {false, true}) {
      Totals t;
      for (int s = 1; s <= seeds; ++s) Session(cat, world, static_cast<uint32_t>(s * 7919), careless, t);
      const double n = seeds;
      std::printf("| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f | %.1f | %.1f |\n", world.name.c_str(),
                  careless ? "careless" : "careful", t.catches / n, t.species / n, t.gotAway / n, t.snags / n,
                  t.linesBroken / n, t.points / n, t.pounds / n, t.biggest);
    }
  }
  return 0;
}
