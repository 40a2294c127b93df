#include "effect/zoscaes.h"

#include <cstring>

// Our own mask; the stream builders read it from here.
const uint8_t kZoscAesKeyMask[kZoscAesKeyBytes] = {0x5A, 0x17, 0xC3, 0x8E, 0x29, 0xF0, 0x64, 0xB1,
                                                   0x0D, 0x9C, 0x72, 0xE5, 0x3B, 0x46, 0xA8, 0x1F,
                                                   0xD7, 0x60, 0x95, 0x2C, 0xBE, 0x03, 0x7A, 0xC9};

namespace {

// Carry-less product of two field elements, finished with the reduction
// table.
uint8_t AesMultiply(const uint8_t* reduction, uint8_t a, uint8_t b) {
  uint32_t product = 0;
  for (uint32_t bit = 0; bit < 8; ++bit) {
    if (((b >> bit) & 1u) != 0) product ^= uint32_t{a} << bit;
  }
  return static_cast<uint8_t>((product & 0xFFu) ^ reduction[product >> 8]);
}

uint8_t AesRotateLeft(uint8_t v, uint32_t n) { return static_cast<uint8_t>((v << n) | (v >> (8 - n))); }
uint32_t AesRotateRight(uint32_t v, uint32_t n) { return n == 0 ? v : (v >> n) | (v << (32 - n)); }

uint32_t AesSubWord(const zoscAesState* state, uint32_t w) {
  return uint32_t{state->substitution[w >> 24]} << 24 | uint32_t{state->substitution[(w >> 16) & 0xFF]} << 16 |
         uint32_t{state->substitution[(w >> 8) & 0xFF]} << 8 | state->substitution[w & 0xFF];
}

// InvMixColumns of one big-endian column word.
uint32_t AesInverseMixWord(const zoscAesState* state, uint32_t w) {
  static constexpr uint8_t kRows[4][4] = {
      {0x0E, 0x0B, 0x0D, 0x09}, {0x09, 0x0E, 0x0B, 0x0D}, {0x0D, 0x09, 0x0E, 0x0B}, {0x0B, 0x0D, 0x09, 0x0E}};
  const uint8_t in[4] = {static_cast<uint8_t>(w >> 24), static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8),
                         static_cast<uint8_t>(w)};
  uint32_t out = 0;
  for (uint32_t r = 0; r < 4; ++r) {
    uint8_t v = 0;
    for (uint32_t c = 0; c < 4; ++c) v ^= AesMultiply(state->reduction, kRows[r][c], in[c]);
    out = out << 8 | v;
  }
  return out;
}

}  // namespace

zoscResult zoscAesBuildTables(zoscAesState* state) {
  if (state == nullptr) return 0x80000001u;
  for (uint32_t j = 0; j < 256; ++j) {
    // j x^8 reduced bit by bit from the top.
    uint32_t v = j << 8;
    for (int bit = 15; bit >= 8; --bit) {
      if (((v >> bit) & 1u) != 0) v ^= 0x11Bu << (bit - 8);
    }
    state->reduction[j] = static_cast<uint8_t>(v);
  }
  uint8_t rc = 1;
  for (uint8_t& constant : state->roundConstants) {
    constant = rc;
    rc = AesMultiply(state->reduction, rc, 2);
  }
  for (uint32_t b = 0; b < 256; ++b) {
    uint8_t inverse = 0;
    if (b != 0) {
      bool found = false;
      for (uint32_t c = 1; c < 256 && !found; ++c) {
        if (AesMultiply(state->reduction, static_cast<uint8_t>(b), static_cast<uint8_t>(c)) == 1) {
          inverse = static_cast<uint8_t>(c);
          found = true;
        }
      }
      if (!found) return 2;
    }
    const uint8_t s = inverse ^ AesRotateLeft(inverse, 1) ^ AesRotateLeft(inverse, 2) ^ AesRotateLeft(inverse, 3) ^
                      AesRotateLeft(inverse, 4) ^ 0x63;
    state->substitution[b] = s;
    state->inverseSubstitution[s] = static_cast<uint8_t>(b);
  }
  for (uint32_t b = 0; b < 256; ++b) {
    const auto v = static_cast<uint8_t>(b);
    const uint32_t column = uint32_t{AesMultiply(state->reduction, 0x0E, v)} << 24 |
                            uint32_t{AesMultiply(state->reduction, 0x09, v)} << 16 |
                            uint32_t{AesMultiply(state->reduction, 0x0D, v)} << 8 |
                            AesMultiply(state->reduction, 0x0B, v);
    for (uint32_t r = 0; r < 4; ++r) state->inverseColumns[b][r] = AesRotateRight(column, 8 * r);
  }
  return kZoscOk;
}

void zoscAesExpandKey(zoscAesState* state, const uint8_t* key) {
  constexpr uint32_t kWords = 4 * (kZoscAesRounds + 1);
  constexpr uint32_t kKeyWords = kZoscAesKeyBytes / 4;
  uint32_t w[kWords];
  for (uint32_t i = 0; i < kKeyWords; ++i) {
    w[i] = uint32_t{key[4 * i]} << 24 | uint32_t{key[4 * i + 1]} << 16 | uint32_t{key[4 * i + 2]} << 8 | key[4 * i + 3];
  }
  for (uint32_t i = kKeyWords; i < kWords; ++i) {
    uint32_t temp = w[i - 1];
    if (i % kKeyWords == 0) {
      temp = AesSubWord(state, (temp << 8) | (temp >> 24)) ^ (uint32_t{state->roundConstants[i / kKeyWords - 1]} << 24);
    }
    w[i] = w[i - kKeyWords] ^ temp;
  }
  for (uint32_t r = 0; r <= kZoscAesRounds; ++r) {
    for (uint32_t c = 0; c < 4; ++c) {
      const uint32_t word = w[4 * r + c];
      state->roundKeys[r][c] = (r == 0 || r == kZoscAesRounds) ? word : AesInverseMixWord(state, word);
    }
  }
}

zoscResult zoscAesSetKey(zoscAesState* state, const char* keyText) {
  if (state == nullptr) return 0x80000001u;
  if (keyText == nullptr || keyText[0] == '\0') return kZoscOk;
  uint8_t key[kZoscAesKeyBytes] = {};
  for (uint32_t i = 0; i < kZoscAesKeyBytes && keyText[i] != '\0'; ++i) key[i] = static_cast<uint8_t>(keyText[i]);
  for (uint32_t i = 0; i < kZoscAesKeyBytes; ++i) key[i] ^= kZoscAesKeyMask[i];
  zoscAesExpandKey(state, key);
  return kZoscOk;
}

void zoscAesDecryptBlock(const zoscAesState* state, const uint8_t* in, uint8_t* out) {
  uint32_t s[4];
  for (uint32_t c = 0; c < 4; ++c) {
    s[c] = (uint32_t{in[4 * c]} << 24 | uint32_t{in[4 * c + 1]} << 16 | uint32_t{in[4 * c + 2]} << 8 | in[4 * c + 3]) ^
           state->roundKeys[kZoscAesRounds][c];
  }
  const uint8_t* inverse = state->inverseSubstitution;
  for (uint32_t round = kZoscAesRounds - 1; round >= 1; --round) {
    uint32_t t[4];
    // Row r of column c comes from column c - r (inverse shift rows).
    for (uint32_t c = 0; c < 4; ++c) {
      t[c] = state->inverseColumns[inverse[s[c] >> 24]][0] ^
             state->inverseColumns[inverse[(s[(c + 3) & 3] >> 16) & 0xFF]][1] ^
             state->inverseColumns[inverse[(s[(c + 2) & 3] >> 8) & 0xFF]][2] ^
             state->inverseColumns[inverse[s[(c + 1) & 3] & 0xFF]][3] ^ state->roundKeys[round][c];
    }
    std::memcpy(s, t, sizeof(s));
  }
  uint8_t result[kZoscAesBlockBytes];
  for (uint32_t c = 0; c < 4; ++c) {
    const uint32_t word =
        (uint32_t{inverse[s[c] >> 24]} << 24 | uint32_t{inverse[(s[(c + 3) & 3] >> 16) & 0xFF]} << 16 |
         uint32_t{inverse[(s[(c + 2) & 3] >> 8) & 0xFF]} << 8 | inverse[s[(c + 1) & 3] & 0xFF]) ^
        state->roundKeys[0][c];
    result[4 * c] = static_cast<uint8_t>(word >> 24);
    result[4 * c + 1] = static_cast<uint8_t>(word >> 16);
    result[4 * c + 2] = static_cast<uint8_t>(word >> 8);
    result[4 * c + 3] = static_cast<uint8_t>(word);
  }
  std::memcpy(out, result, sizeof(result));
}
