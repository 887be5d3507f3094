#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace b3 {

// Behaviour states of a fish at the hole.
namespace fish_state {
constexpr int32_t kIdle = 0;       // not interested in the lure
constexpr int32_t kLeaving = 100;  // swims off over the east edge
constexpr int32_t kLooking = 400;  // interested, searching for the lure
constexpr int32_t kApproaching = 450;
constexpr int32_t kBiting = 500;
constexpr int32_t kHooked = 600;
constexpr int32_t kResting = 700;  // + ticks of rest left while hooked
constexpr int32_t kLeap = 95;      // added to a state while the fish is in the air
constexpr int32_t kPulledRodIn = -777;
inline bool IsLeaping(int32_t state) { return state % 100 == kLeap; }
}  // namespace fish_state

// One fish present at the current hole.
struct Fish {
  int8_t species = 0;               // the world's species slot 0-31
  std::array<int32_t, 4> screen{};  // current x, y and previous x, y of its picture
  int32_t state = fish_state::kIdle;
  float speed = 0.0f;   // swimming speed; the fish's pull in a fight
  double length = 0.0;  // inches
  double weight = 0.0;  // pounds
  float x = 0.0f;       // hole units, 10 per cell, 0-100
  float y = 0.0f;
  float depth = 0.0f;                    // inches below the surface
  int32_t rigIndex = 0;                  // the rig whose lure it is after
  float pictureScale = 1.0f;             // 0.5, 1, 2 or 3
  std::array<int32_t, 2> pictureSize{};  // width, height of its picture in the side view

  bool operator==(const Fish&) const = default;
};

// Cast directions, which pick the scenery picture of the side view.
enum CastDirection : int { kCastUp = 0, kCastDown = 1, kCastRight = 2, kCastLeft = 3 };

// What the game keeps while the angler is at one hole.
struct HoleVisit {
  static constexpr int kMaxFish = 32;
  static constexpr int kProfileFeet = 512;

  int hole = -1;         // the world's hole number
  int counterIndex = 0;  // the character's fish counter of this hole
  int column = 0;        // the angler's cell
  int row = 0;
  float crowding = 0.0f;                   // 0-1: how full the hole is; limits the size of new fish
  std::array<float, 64> habitatPenalty{};  // per base species
  std::vector<Fish> fish;                  // in order of creation, at most 32
  int bitingFish = -1;
  float hookTime = 0.0f;        // time left when the hook was set: the fight's start
  bool loopingSoundOn = false;  // a bite tone loops: the ambient sounds wait
  std::string status;           // the one-line status text of the hole screens ("Casting", "East")

  // The cast in the water.
  float castDirX = 0.0f;  // half the unit vector from the angler to the lure
  float castDirY = 0.0f;
  int castDirection = kCastRight;
  std::array<int32_t, kProfileFeet> bottomProfile{};  // inches under the line at i feet
  bool depthFinderOn = false;
  int lcrDepth = 30;         // feet the depth finder's chart reaches down
  bool bottomDrawn = false;  // the side view's water picture holds this cast's bottom

  // The cell's centre of the angler in hole units.
  float AnglerX() const { return static_cast<float>(column * 10 + 5); }
  float AnglerY() const { return static_cast<float>(row * 10 + 5); }
};

}  // namespace b3
