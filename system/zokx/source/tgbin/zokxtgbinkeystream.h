// The keystream of scrambled containers: xorshift128 (shifts 11, 8, 19) from a
// start state mixed out of the engine's 8-byte keystream seed. Every file
// starts from the same state; the stream runs on through the whole file.
#pragma once

#include <cstdint>

// Format constants of scrambled containers. The seed is a library start-up
// setting; kDefaultSeed is what it holds until SetSeed replaces it. Writers of
// container files must use the same seed and mixing.
struct zokxTgbinKeystreamConstants {
  static constexpr uint8_t kDefaultSeed[8] = {0x51, 0x45, 0x4C, 0x2D, 0x54, 0x47, 0x42, 0x4E};
  static constexpr uint32_t kMul0 = 0x6C078965u;
  static constexpr uint32_t kMul1 = 0x5BD1E995u;
  static constexpr uint32_t kMul2 = 0x27D4EB2Fu;
  static constexpr uint32_t kAdd = 0x165667B1u;
};

class zokxTgbinKeystream {
 public:
  // Starts at the start state of the current seed.
  zokxTgbinKeystream() { Reset(); }

  void Reset();
  // XORs `length` bytes of source into destination (which may equal
  // source). One step per group of four bytes, most significant byte first;
  // the unused bytes of a short last group's word are discarded.
  void Apply(void* destination, const void* source, uint32_t length);
  // One step of the generator; returns the new w.
  uint32_t Next();

  uint32_t x = 0, y = 0, z = 0, w = 0;

  // Stores the engine's seed (library start-up). Reset() of later streams
  // uses it.
  static void SetSeed(const uint8_t seed[8]);
  static void GetSeed(uint8_t seed[8]);
  static void ResetSeed();  // back to kDefaultSeed
};
