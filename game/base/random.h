#pragma once

#include <cstdint>

namespace b3 {

// The game's random numbers: the classic 15-bit linear congruential generator
// (state = state * 214013 + 2531011, value = (state >> 16) & 0x7FFF), 0..32767. The game
// window owns the one generator of a run and seeds it once at start-up; the rules draw from
// the generator they are handed.
class Random {
 public:
  static constexpr int kMax = 32767;

  explicit Random(uint32_t seed = 1) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }

  // The next value, 0..32767.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

  // Next() / 32767: a number in [0, 1]. A chance p is tested as Frand() < p.
  float Frand() { return static_cast<float>(Next()) / static_cast<float>(kMax); }

 private:
  uint32_t state_;
};

}  // namespace b3
