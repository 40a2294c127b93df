// The engine's random generators: one process-wide Mersenne Twister (MT19937)
// and two 64-bit linear congruential generators. None of them takes a lock.
#pragma once

#include <cstdint>

// One Mersenne Twister (MT19937) of its own. The engine's process-wide
// generator is one of these; an object that must draw the same numbers on
// every machine (a computer opponent in a lockstep battle) keeps its own,
// seeded from the battle's seed, so that no other code's draws move it.
class zokxMersenneTwister {
 public:
  static constexpr uint32_t kDefaultSeed = 5489u;

  // Unseeded: the first draw seeds it with kDefaultSeed.
  zokxMersenneTwister() = default;
  void Seed(uint32_t seed);
  // The next 32-bit output.
  uint32_t NextU32();
  // The output shifted right by one, as zokxRandom gives it: 0 to
  // 2147483647.
  int Next() { return static_cast<int>(NextU32() >> 1); }
  // Back to the unseeded state.
  void Reset() { index_ = kWords + 1; }

 private:
  static constexpr int kWords = 624;
  void Regenerate();

  uint32_t mt_[kWords] = {};
  int index_ = kWords + 1;
};

// Next Mersenne-Twister output shifted right by one: 0 to 2147483647. Before
// any seeding the first draw seeds the generator with 5489.
int zokxRandom();
void zokxRandomSeed(uint32_t seed);
// The seed of every generator seeded from the clock: the pinned seed while
// one is pinned (a run given QEL_SEED, so that the same inputs play the same
// game), else the calendar time in seconds.
uint32_t zokxClockSeed();
// Pins the clock seed to `seed` (pinned true) or lets it follow the clock
// again (pinned false).
void zokxPinClockSeed(bool pinned, uint32_t seed = 0);
// Seeds the Mersenne Twister with zokxClockSeed, then stores one zokxRandom
// value as the linear generator's state and returns it.
int zokxRandomSeedTime();
// state = state * 214013 + 2531011 (mod 2^64); returns state >> 16.
uint64_t zokxRandomLcg();
// Sets the linear generator's state.
void zokxRandomLcgSetState(uint64_t state);
// The second, never seeded linear generator: (state >> 16) & 0x7FFF.
int zokxRandomLcg2();
// value / 32767 * x with value from zokxRandomLcg2.
float zokxRandomLcg2Float(float x);
// b - value / 32767 * (b - a) with value from zokxRandomLcg2.
float zokxRandomLcg2Range(float a, float b);

// Test support: puts every generator back to its state at process start.
void zokxRandomResetForTest();
