#include "game/graphics/screensaver_fish.h"

namespace b3 {

void PlaceFish(std::vector<ScreensaverFish>& fish, const Preferences& preferences,
               const ScreensaverSpeciesTable& species, int width, int height, Random& random) {
  // 1. Cumulative weights of the species the current distribution allows.
  const auto& allowed =
      preferences.distributionSpecies[preferences.distribution % Preferences::kDistributions];
  std::array<float, 64> cumulative{};
  float total = 0.0f;
  for (int s = 0; s < 64; ++s) {
    total += allowed[s] ? species[s].weight : 0.0f;
    cumulative[s] = total;
  }
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // 2. Each fish.
  for (ScreensaverFish& f : fish) {
    const float r = random.Frand() * total;
    int s = 0;
    while (s < 63 && cumulative[s] < r) ++s;
    f.species = static_cast<int8_t>(s);
    const float u = random.Frand();
    f.scale = u < 0.2f ? 0.5f : u < 0.27f ? 2.0f : u < 0.28f ? 3.0f : 1.0f;
    // previousX stays as it was: the fish faces its way from its first move on.
    f.x = static_cast<int32_t>(random.Frand() * w * 3.0f - w);
    f.y = static_cast<int32_t>(random.Frand() * h * 1.2f);
    const float m = species[s].maxSpeed;
    f.speed = 2.0f * random.Frand() * m - m;
    f.behaviour = 0;
  }
}

void MoveScreensaverFish(ScreensaverFish& f, const ScreensaverSpecies& species, int width, int height,
                         Random& random) {
  // 1. A new behaviour, only when it has none: hold or drift, else slow down or speed up.
  if (f.behaviour == 0) {
    if (random.Frand() < 0.02f) {
      f.behaviour = 100 + static_cast<int32_t>(32.0f * random.Frand());
      if (random.Frand() < 0.5f) f.behaviour += 100;
    } else if (random.Frand() < 0.04f) {
      f.behaviour = 1000 + static_cast<int32_t>(12.0f * random.Frand());
      if (random.Frand() < 0.5f) f.behaviour += 100;
    }
  }

  // 2. Speeding up or slowing down, up to the species' top speed either way.
  if (f.behaviour >= 1000 && f.behaviour < 1200) {
    const float a = species.speedGain, m = species.maxSpeed;
    bool limited = false;
    if (f.behaviour >= 1100) {
      f.speed += 0.4f * a;
      if (f.speed > m) f.speed = m, limited = true;
    } else {
      f.speed -= 0.4f * a;
      if (f.speed < -m) f.speed = -m, limited = true;
    }
    if (limited) f.behaviour = 1000 + static_cast<int32_t>(4.0f * random.Frand());
    --f.behaviour;
    if (f.behaviour % 100 == 99) f.behaviour = 0;
  }

  // 3. Across: a fish beyond one window width to either side turns (and still moves).
  const int32_t newX = static_cast<int32_t>(static_cast<float>(f.x) + f.speed);
  if (newX < -width || newX > 2 * width) f.speed = -f.speed;

  // 4. Up or down: a holding fish keeps its depth, a drifting one rises or sinks with its
  // speed; every other fish wobbles a little.
  int32_t newY;
  if (f.behaviour >= 100 && f.behaviour < 300) {
    const float k = f.behaviour > 200 ? -1.0f : 0.0f;
    newY = static_cast<int32_t>(static_cast<float>(f.y) + random.Frand() * f.speed * 0.5f * k);
    --f.behaviour;
    if (f.behaviour % 100 == 99 || newY < 0 || newY > height - 10) f.behaviour = 0;
  } else {
    newY = static_cast<int32_t>(static_cast<float>(f.y) - 3.0f + 6.0f * random.Frand());
  }

  // 5.
  if (newX != f.x) {
    f.previousX = f.x;
    f.x = newX;
  }
  f.y = newY;
}

uint32_t DistributionMilliseconds(const Preferences& preferences) {
  return static_cast<uint32_t>(preferences.distributionLength * 60000.0f);
}

bool ScreensaverTick(std::vector<ScreensaverFish>& fish, uint32_t& switchTime, uint32_t now,
                     Preferences& preferences, const ScreensaverSpeciesTable& species, int width, int height,
                     Random& random) {
  // The clock may wrap: compare by the signed difference.
  if (static_cast<int32_t>(now - switchTime) > 0) {
    switchTime = now + DistributionMilliseconds(preferences);
    preferences.distribution = (preferences.distribution + 1) % Preferences::kDistributions;
    PlaceFish(fish, preferences, species, width, height, random);
    return true;
  }
  for (ScreensaverFish& f : fish) MoveScreensaverFish(f, species[f.species & 63], width, height, random);
  return false;
}

}  // namespace b3
