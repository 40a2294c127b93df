// AES-192 decryption of single 16-byte blocks (electronic code book) for the
// enciphered frame heads of the transform-codec streams: the equivalent
// inverse cipher with 32-bit column tables. The key comes from a text of at
// most 24 characters, zero-padded and XORed with the engine's key mask
// before the key schedule; the stream builders encipher with the same mask.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

constexpr uint32_t kZoscAesKeyBytes = 24;
constexpr uint32_t kZoscAesBlockBytes = 16;
constexpr uint32_t kZoscAesRounds = 12;

// The mask every key text is XORed with; streams are enciphered under the
// masked key.
extern const uint8_t kZoscAesKeyMask[kZoscAesKeyBytes];

struct zoscAesState {
  uint8_t substitution[256];
  uint8_t inverseSubstitution[256];
  uint8_t reduction[256];  // j x^8 reduced modulo x^8 + x^4 + x^3 + x + 1
  uint8_t roundConstants[8];
  uint32_t inverseColumns[256][4];            // the four rotations of (0E b, 09 b, 0D b, 0B b)
  uint32_t roundKeys[kZoscAesRounds + 1][4];  // decryption round keys, big-endian words
};

// Fills the S-boxes, the reduction table, the round constants and the
// column tables. Answers 0, or 2 when a nonzero byte had no inverse.
zoscResult zoscAesBuildTables(zoscAesState* state);
// Masks the text key and expands it; a null or empty text leaves the state
// untouched. The tables must be built first.
zoscResult zoscAesSetKey(zoscAesState* state, const char* keyText);
// Expands 24 key bytes as they are (no mask) into the decryption round keys.
void zoscAesExpandKey(zoscAesState* state, const uint8_t* key);
// Decrypts one block; in and out may be the same buffer.
void zoscAesDecryptBlock(const zoscAesState* state, const uint8_t* in, uint8_t* out);
