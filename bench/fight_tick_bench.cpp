// Cost of the after-cast tick in a fight: 32 fish at the hole, one of them on the line,
// each tick followed by the paint of the side view as the window does it (only what the
// tick changed: the fish, the float, the line, the rod and the readouts), with the
// "Smooth" and the "Perfect" water graphics. The target is 1/1000 of the default tick
// period, 250 us. To show the paint is not idle, it reports how many pixels a tick redrew
// on average, and it checks that the window ends the same as a whole paint.
//   fight_tick_bench [--ticks N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/fishing/after_cast_redraw.h"
#include "game/fishing/bite.h"
#include "game/fishing/fight_test_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/side_view.h"
#include "game/graphics/bait_sprites.h"
#include "game/graphics/fish_sprites.h"
#include "game/platform/text.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace b3;
using namespace b3::testing;

struct Result {
  double tick = 0.0;   // seconds per tick alone
  double total = 0.0;  // seconds per tick with its paint
  int fish = 0;
  double redrawn = 0.0;  // pixels a paint composed again, on average
  int idle = 0;          // ticks that changed nothing on the window
  bool same = false;     // the window at the end is the same as a whole paint
};

Result Run(int waterGraphics, int ticks) {
  LineInWater a;
  a.w.preferences.waterGraphics = waterGraphics;
  // A strong fish on a heavy line that neither tires nor gets away during the run.
  a.StrongFishOnHeavyLine();
  a.w.tackle->floats[1].buoyancy = 1.0f;
  a.w.hole().activity = 0.0f;
  StockHole(*a.c, 0, 32);
  a.w.visit.bitingFish = 0;
  a.w.visit.fish[0].state = fish_state::kBiting;
  StartFight(*a.c);

  FishSprites fishSprites;
  BaitSprites baits;
  BuildFishSprites(fishSprites);
  BuildBaitSprites(baits);
  Surface scenery(400, 90, MakeRgb(120, 180, 255));
  SideViewPictures pictures;
  pictures.scenery = &scenery;
  pictures.bait = &baits.sprites[0];
  pictures.fish = [&](int slot) -> const Sprite& {
    return fishSprites
        .sprites[a.w.world.species[static_cast<size_t>(slot) % World::kSpeciesCount].baseSpecies];
  };
  AfterCastScreenState state;
  PrepareSideView(*a.c, state, pictures, 640, 480);
  Surface client(640, 480);
  SetTextNoting(false);  // as the window does: only the script backend lists the drawn texts
  PaintSideViewChanges(client, SideViewOf(*a.c, state, pictures), state.shown);

  Result r;
  Clock::duration tickTime{}, all{};
  for (int i = 0; i < ticks; ++i) {
    if (i % 5 == 0) a.rig().pressure = 10 + i % 30;
    const auto t0 = Clock::now();
    OnAfterCastTimer(*a.c, state, pictures);
    const auto t1 = Clock::now();
    PrepareSideView(*a.c, state, pictures, client.Width(), client.Height());  // as the window's paint does
    PaintSideViewChanges(client, SideViewOf(*a.c, state, pictures), state.shown);
    const auto t2 = Clock::now();
    tickTime += t1 - t0;
    all += t2 - t0;
    r.redrawn += static_cast<double>(state.shown.redrawn) / ticks;
    if (state.shown.redrawn == 0) ++r.idle;
  }
  Surface whole(client.Width(), client.Height());
  PaintSideView(whole, SideViewOf(*a.c, state, pictures));
  r.same = whole == client;
  r.tick = std::chrono::duration<double>(tickTime).count() / ticks;
  r.total = std::chrono::duration<double>(all).count() / ticks;
  r.fish = static_cast<int>(a.w.visit.fish.size());
  if (a.rig().hookedFish < 0) std::fprintf(stderr, "fight_tick_bench: the fish got away during the run\n");
  if (!r.same) std::fprintf(stderr, "fight_tick_bench: the window differs from a whole paint\n");
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int ticks = 4000;
  for (int i = 1; i + 1 < argc; i += 2)
    if (!std::strcmp(argv[i], "--ticks")) ticks = std::max(1, std::atoi(argv[i + 1]));
  bool same = true;
  for (int graphics : {0, 1}) {
    const Result r = Run(graphics, ticks);
    std::printf(
        "after-cast tick, %2d fish, a fish on, %-8s  tick %7.1f us, with paint %7.1f us  (%d ticks; "
        "%.0f pixels redrawn a tick, %d ticks redrew nothing)\n",
        r.fish, graphics ? "Perfect:" : "Smooth:", r.tick * 1e6, r.total * 1e6, ticks, r.redrawn, r.idle);
    same = same && r.same;
  }
  return same ? 0 : 1;
}
