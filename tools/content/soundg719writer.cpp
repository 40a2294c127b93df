#include "soundg719writer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "effect/zoscaes.h"
#include "effect/zoscg719format.h"

namespace {

class G719BitWriter {
 public:
  explicit G719BitWriter(std::vector<uint8_t>* bytes) : bytes_(bytes) {}
  // Most significant bit first; bits past the frame are dropped.
  void Put(uint32_t value, uint32_t count) {
    for (uint32_t i = count; i-- > 0;) {
      const uint32_t bit = (value >> i) & 1u;
      if (at_ / 8 < bytes_->size() && bit != 0) (*bytes_)[at_ / 8] |= static_cast<uint8_t>(1u << (at_ % 8));
      ++at_;
    }
  }
  void PutCode(const zoscG719Code& code) { Put(code.bits, code.length); }
  uint32_t At() const { return at_; }

 private:
  std::vector<uint8_t>* bytes_;
  uint32_t at_ = 0;
};

uint32_t G719NextRandom(uint32_t* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state >> 8;
}

}  // namespace

std::vector<uint8_t> SoundG719Frame(const SoundG719FrameSpec& spec, SoundG719FrameContent* content) {
  const zoscG719Tables& t = zoscG719FormatTables();
  std::vector<uint8_t> bytes(spec.frameBytes, 0);
  G719BitWriter writer(&bytes);
  const uint32_t frameBits = 8 * spec.frameBytes;
  const uint32_t bandCount = spec.allBands ? kZoscG719Bands : kZoscG719BandsShort;
  writer.Put(spec.transient ? 1 : 0, 1);
  writer.Put(spec.allBands ? 1 : 0, 1);
  writer.Put(spec.normCoded ? 1 : 0, 1);
  writer.Put(spec.indexCoded ? 1 : 0, 1);

  uint8_t norms[kZoscG719Bands];
  for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
    int32_t v = b < spec.norms.size() ? spec.norms[b] : 20;
    v = std::clamp(v, 0, b == 0 ? 31 : 39);  // the first norm has 5 bits
    if (b > 0) v = std::clamp(v, norms[b - 1] - 15, norms[b - 1] + 16);
    norms[b] = static_cast<uint8_t>(std::clamp(v, 0, 39));
  }
  uint32_t normBits = 5;
  writer.Put(norms[0], 5);
  for (uint32_t b = 1; b < kZoscG719Bands; ++b) {
    const auto symbol = static_cast<uint32_t>(norms[b] - norms[b - 1] + 15);
    if (spec.normCoded) {
      writer.PutCode(t.normCode[symbol]);
      normBits += t.normCode[symbol].length;
    } else {
      writer.Put(symbol, 5);
      normBits += 5;
    }
  }
  const int32_t budget = static_cast<int32_t>(spec.transient ? frameBits - 1 : frameBits - 3);
  const int32_t allocation = budget - static_cast<int32_t>(normBits) - 8;
  uint8_t bits[kZoscG719Bands];
  uint8_t sorted[kZoscG719Bands];
  zoscG719Allocate(norms, bandCount, spec.transient ? 1 : 0, allocation, bits, sorted);

  std::vector<std::vector<uint32_t>> indices(kZoscG719Bands);
  uint32_t random = spec.seed;
  int32_t indexBits = 0;
  auto writeCodebookBand = [&](uint32_t b) {
    for (uint32_t v = 0; v < t.bandWidth[b] / 8u; ++v) {
      const uint32_t index = G719NextRandom(&random) & 0xFFu;
      writer.Put(index, 8);
      indices[b].push_back(index);
    }
  };
  for (uint32_t b = 0; b < bandCount; ++b) {
    const uint32_t r = bits[b];
    if (r == 0) continue;
    if (r == 1) {
      writeCodebookBand(b);
      indexBits += t.bandWidth[b];
      continue;
    }
    for (uint32_t k = 0; k < t.bandWidth[b]; ++k) {
      if (spec.indexCoded && r <= 5) {
        // The two shortest codes keep the band within its R bits.
        const uint32_t symbol = G719NextRandom(&random) & 1u;
        writer.PutCode(t.indexCode[r - 2][symbol]);
        indexBits += t.indexCode[r - 2][symbol].length;
        indices[b].push_back(symbol);
      } else {
        const uint32_t value = G719NextRandom(&random) & ((1u << r) - 1u);
        writer.Put(value, r);
        indexBits += static_cast<int32_t>(r);
        indices[b].push_back(value);
      }
    }
  }
  int32_t remaining = allocation - indexBits;
  uint32_t from = kZoscG719Bands;
  for (uint32_t i = 0; i < kZoscG719Bands; ++i) {
    if (bits[sorted[i]] == 0) {
      from = i + 1;
      break;
    }
  }
  for (uint32_t i = from; i < kZoscG719Bands; ++i) {
    const uint32_t b = sorted[i];
    if (b >= bandCount || bits[b] != 0 || t.bandWidth[b] > remaining) continue;
    bits[b] = 1;
    writeCodebookBand(b);
    remaining -= t.bandWidth[b];
  }
  if (content != nullptr) {
    content->norms.assign(norms, norms + kZoscG719Bands);
    content->bits.assign(bits, bits + kZoscG719Bands);
    content->indices = indices;
    content->bitsWritten = writer.At();
  }
  if (!spec.key.empty() && bytes.size() >= kZoscAesBlockBytes) SoundAesEncipherBlock(spec.key, bytes.data());
  return bytes;
}

void SoundAesEncipherBlock(const std::string& key, uint8_t* block) {
  auto state = std::make_unique<zoscAesState>();
  std::memset(state.get(), 0, sizeof(zoscAesState));
  zoscAesBuildTables(state.get());
  const uint8_t* sbox = state->substitution;
  uint8_t raw[kZoscAesKeyBytes] = {};
  for (uint32_t i = 0; i < kZoscAesKeyBytes && i < key.size(); ++i) raw[i] = static_cast<uint8_t>(key[i]);
  for (uint32_t i = 0; i < kZoscAesKeyBytes; ++i) raw[i] ^= kZoscAesKeyMask[i];
  // The key schedule as bytes: 52 words of 4.
  uint8_t w[52][4];
  for (uint32_t i = 0; i < 6; ++i) std::memcpy(w[i], raw + 4 * i, 4);
  for (uint32_t i = 6; i < 52; ++i) {
    uint8_t temp[4];
    std::memcpy(temp, w[i - 1], 4);
    if (i % 6 == 0) {
      const uint8_t first = temp[0];
      temp[0] = static_cast<uint8_t>(sbox[temp[1]] ^ state->roundConstants[i / 6 - 1]);
      temp[1] = sbox[temp[2]];
      temp[2] = sbox[temp[3]];
      temp[3] = sbox[first];
    }
    for (uint32_t j = 0; j < 4; ++j) w[i][j] = static_cast<uint8_t>(w[i - 6][j] ^ temp[j]);
  }
  auto times2 = [](uint8_t v) { return static_cast<uint8_t>((v << 1) ^ ((v & 0x80) != 0 ? 0x1B : 0)); };
  uint8_t s[16];  // s[4 c + r]: row r of column c
  std::memcpy(s, block, 16);
  auto addKey = [&](uint32_t round) {
    for (uint32_t c = 0; c < 4; ++c) {
      for (uint32_t r = 0; r < 4; ++r) s[4 * c + r] ^= w[4 * round + c][r];
    }
  };
  addKey(0);
  for (uint32_t round = 1; round <= kZoscAesRounds; ++round) {
    uint8_t shifted[16];
    for (uint32_t c = 0; c < 4; ++c) {
      for (uint32_t r = 0; r < 4; ++r) shifted[4 * c + r] = sbox[s[4 * ((c + r) % 4) + r]];
    }
    std::memcpy(s, shifted, 16);
    if (round != kZoscAesRounds) {
      for (uint32_t c = 0; c < 4; ++c) {
        uint8_t* col = s + 4 * c;
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        const uint8_t all = a0 ^ a1 ^ a2 ^ a3;
        col[0] = static_cast<uint8_t>(a0 ^ all ^ times2(a0 ^ a1));
        col[1] = static_cast<uint8_t>(a1 ^ all ^ times2(a1 ^ a2));
        col[2] = static_cast<uint8_t>(a2 ^ all ^ times2(a2 ^ a3));
        col[3] = static_cast<uint8_t>(a3 ^ all ^ times2(a3 ^ a0));
      }
    }
    addKey(round);
  }
  std::memcpy(block, s, 16);
}
