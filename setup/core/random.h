#pragma once

#include <cstdint>

namespace setup {

// The setup program's random numbers: a 32-bit linear congruential generator, seeded
// once at start-up. Values are taken by scaling (the high bits decide), so every range
// up to 2^32 is covered.
class SetupRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  // A value from 0 to range - 1.
  uint32_t Next(uint32_t range) {
    state_ = state_ * 0x08088405u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(state_) * range) >> 32);
  }

 private:
  uint32_t state_ = 0;
};

// The process's generator.
SetupRandom& Random();

}  // namespace setup
