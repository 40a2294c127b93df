#pragma once
// Damage attributes: the 128-bit flag set every damage spec record and hit
// record carries, and the attack-kind table that turns an attack's kind
// number into a set. Bit n lives in byte n / 8 at bit n % 8, so bits 0-63
// are the first little-endian 64-bit word.

#include <cstdint>

struct kxFlagSet128 {
  uint8_t bytes[16] = {};

  void Clear() {
    for (uint8_t& b : bytes) b = 0;
  }
  // Bits outside 0-127 are ignored.
  void Set(int32_t bit) {
    if (bit >= 0 && bit < 128) bytes[bit >> 3] = static_cast<uint8_t>(bytes[bit >> 3] | (1u << (bit & 7)));
  }
  bool Has(int32_t bit) const { return bit >= 0 && bit < 128 && (bytes[bit >> 3] >> (bit & 7) & 1u) != 0; }
  // Whether any bit of this set is also set in `mask`.
  bool Test(const kxFlagSet128& mask) const {
    uint8_t any = 0;
    for (int i = 0; i < 16; ++i) any = static_cast<uint8_t>(any | (bytes[i] & mask.bytes[i]));
    return any != 0;
  }
  bool IsEmpty() const {
    uint8_t any = 0;
    for (uint8_t b : bytes) any = static_cast<uint8_t>(any | b);
    return any == 0;
  }
  static void And(const kxFlagSet128& a, const kxFlagSet128& b, kxFlagSet128* out) {
    for (int i = 0; i < 16; ++i) out->bytes[i] = static_cast<uint8_t>(a.bytes[i] & b.bytes[i]);
  }
  static void Or(const kxFlagSet128& a, const kxFlagSet128& b, kxFlagSet128* out) {
    for (int i = 0; i < 16; ++i) out->bytes[i] = static_cast<uint8_t>(a.bytes[i] | b.bytes[i]);
  }
  bool operator==(const kxFlagSet128&) const = default;
};
static_assert(sizeof(kxFlagSet128) == 16);

// The attack-kind table has 38 entries (kinds 0-37).
constexpr int32_t kAttackKindCount = 38;

// The attribute set of an attack kind. Kinds come from data files: a kind
// outside 0-37 gives the empty set.
const kxFlagSet128& GetAttackKindAttributes(int32_t kind);
