// Frames of the full-band transform decoder, packed bit by bit from chosen
// norms and indices: the transient flag, the band-count and prefix-code
// flags, the norms (5 bits or prefix-coded differences), the indices of the
// allocation the decoder computes from those norms, and the spare-bit bands.
// Optionally the first 16 bytes are enciphered with AES-192 under a key
// text, as enciphered streams hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundG719FrameSpec {
  uint32_t frameBytes = 160;  // 80, 120, 160 or 320
  bool transient = false;
  bool allBands = true;  // band-count flag: 44 bands, else 36
  bool normCoded = false;
  bool indexCoded = false;
  std::vector<uint8_t> norms;  // 44 norm indices 0..39 (differences are kept within -15..16)
  uint32_t seed = 1;           // chooses the index values
  std::string key;             // non-empty: encipher the first 16 bytes
};

// What the frame holds, for comparing with the decoder.
struct SoundG719FrameContent {
  std::vector<uint8_t> norms;                  // as written (after keeping the differences in range)
  std::vector<uint8_t> bits;                   // bits per coefficient of every band, spare-bit bands included
  std::vector<std::vector<uint32_t>> indices;  // per band: the codebook or lattice indices
  uint32_t bitsWritten = 0;
};

std::vector<uint8_t> SoundG719Frame(const SoundG719FrameSpec& spec, SoundG719FrameContent* content = nullptr);

// AES-192 encryption of one block under the engine's masked key text (the
// inverse of the engine's decryption).
void SoundAesEncipherBlock(const std::string& key, uint8_t* block);
