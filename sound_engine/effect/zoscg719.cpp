#include "effect/zoscg719.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/zoscbitreader.h"
#include "effect/zoscdct4.h"
#include "effect/zoscg719format.h"

void zoscScratchStack::Reset(void* area, uint32_t size) {
  auto* bytes = static_cast<uint8_t*>(area);
  const auto skew = static_cast<uint32_t>((16 - reinterpret_cast<uintptr_t>(bytes) % 16) % 16);
  if (bytes == nullptr || size <= skew) {
    base = nullptr;
    capacity = 0;
    top = 0;
    return;
  }
  base = bytes + skew;
  capacity = static_cast<uint16_t>(std::min<uint32_t>(size - skew, 65535));
  top = 0;
}

void* zoscScratchStack::Push(uint32_t bytes) {
  const uint32_t rounded = (bytes + 15) & ~15u;
  // The size word sits in a 16-byte slot after the block.
  if (base == nullptr || top + rounded + 16 >= capacity) return nullptr;
  void* block = base + top;
  const uint32_t size = rounded + 16;
  std::memcpy(base + top + rounded, &size, 4);
  top += size;
  return block;
}

void zoscScratchStack::Pop() {
  if (top < 16) return;
  uint32_t size = 0;
  std::memcpy(&size, base + top - 16, 4);
  top = size <= top ? top - size : 0;
}

void zoscG719InitState(zoscG719State* state, uint32_t frameBits) {
  state->frameBits = static_cast<uint16_t>(frameBits);
  state->stationaryBudget = static_cast<uint16_t>(frameBits - 3);
  state->transientBudget = static_cast<uint16_t>(frameBits - 1);
  state->previousTransient = 0;
  std::fill_n(state->overlap, kZoscG719Frame, 0.0f);
}

namespace {

uint32_t G719ReadBits(zoscBitReader& reader, uint32_t count) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < count; ++i) v = (v << 1) | reader.ReadBitAdvance();
  return v;
}

// One prefix-coded symbol; a code not in the table (only possible past the
// longest code) reads as symbol 0.
uint32_t G719ReadCode(zoscBitReader& reader, const zoscG719Code* codes, uint32_t symbols, uint32_t* length) {
  uint32_t v = 0;
  for (uint32_t n = 1; n <= kZoscG719MaxCode; ++n) {
    v = (v << 1) | reader.ReadBitAdvance();
    for (uint32_t s = 0; s < symbols; ++s) {
      if (codes[s].length == n && codes[s].bits == v) {
        *length += n;
        return s;
      }
    }
  }
  *length += kZoscG719MaxCode;
  return 0;
}

// R = 1: 8-bit codebook indices, each vector scaled by 1/1.1 plus the
// lattice offset; a small index after a small predecessor is the offset.
uint32_t G719ReadCodebookBand(zoscBitReader& reader, const zoscG719Tables& t, uint32_t band, float* out) {
  const uint32_t vectors = t.bandWidth[band] / 8u;
  uint32_t previous = 0;
  for (uint32_t v = 0; v < vectors; ++v) {
    const uint32_t index = G719ReadBits(reader, 8);
    float* x = out + t.bandStart[band] + 8 * v;
    const bool quiet = v > 0 && index < 16 && previous < 128;
    for (uint32_t m = 0; m < 8; ++m) {
      x[m] = quiet ? 1.0f / 64 : static_cast<float>(t.codebook[index][m]) * (1.0f / 1.1f) + 1.0f / 64;
    }
    previous = index;
  }
  return 8 * vectors;
}

// R >= 2: the index vector as the nearest point of the even-sum lattice
// modulo 2^R, centred on 0, then x 6 / 2^R plus the lattice offset.
void G719LatticeVector(const uint32_t* index, uint32_t r, float* out) {
  const int32_t centre = 1 << (r - 1);
  int32_t point[8];
  int32_t sum = 0;
  for (uint32_t m = 0; m < 8; ++m) {
    point[m] = static_cast<int32_t>(index[m]) - centre;
    sum += point[m];
  }
  if ((sum & 1) != 0) point[0] += point[0] > 0 ? -1 : 1;  // every rounding error is 0: the first one moves
  const float scale = 6.0f / static_cast<float>(1 << r);
  for (uint32_t m = 0; m < 8; ++m) out[m] = static_cast<float>(point[m]) * scale + 1.0f / 64;
}

}  // namespace

zoscResult zoscG719DecodeFrame(const uint8_t* frame, int16_t* out, zoscG719State* state, void* workArea,
                               uint32_t workSize) {
  const zoscG719Tables& t = zoscG719FormatTables();
  zoscScratchStack stack;
  stack.Reset(workArea, workSize);
  auto* spectrum = static_cast<float*>(stack.Push(kZoscG719Frame * sizeof(float)));
  auto* values = static_cast<double*>(stack.Push(kZoscG719Frame * sizeof(double)));
  auto* work = stack.Push(kZoscG719Frame * sizeof(double));
  auto* windowed = static_cast<float*>(stack.Push(2 * kZoscG719Frame * sizeof(float)));
  if (spectrum == nullptr || values == nullptr || work == nullptr || windowed == nullptr) {
    std::fill_n(out, kZoscG719Frame, int16_t{0});
    return kZoscOk;
  }
  const uint32_t frameBytes = state->frameBits / 8u;
  zoscBitReader reader(frame, frame + frameBytes);

  const uint32_t transient = reader.ReadBitAdvance();
  const int32_t budget = transient != 0 ? state->transientBudget : state->stationaryBudget;
  const int64_t afterFlag = reader.Position();
  const uint32_t bandCountFlag = reader.ReadBitAdvance();
  const uint32_t normCoded = reader.ReadBitAdvance();
  const uint32_t indexCoded = reader.ReadBitAdvance();
  const uint32_t bandCount = bandCountFlag != 0 ? kZoscG719Bands : kZoscG719BandsShort;

  // Norms: the first in 5 bits, then differences offset by 15, each index
  // kept inside the table.
  uint8_t norms[kZoscG719Bands];
  uint32_t normBits = 5;
  int32_t index = static_cast<int32_t>(G719ReadBits(reader, 5));
  norms[0] = static_cast<uint8_t>(std::clamp(index, 0, 39));
  index = norms[0];
  for (uint32_t b = 1; b < kZoscG719Bands; ++b) {
    uint32_t difference = 0;
    if (normCoded != 0) {
      difference = G719ReadCode(reader, t.normCode, 32, &normBits);
    } else {
      difference = G719ReadBits(reader, 5);
      normBits += 5;
    }
    index = std::clamp(index + static_cast<int32_t>(difference) - 15, 0, 39);
    norms[b] = static_cast<uint8_t>(index);
  }

  uint8_t bits[kZoscG719Bands];
  uint8_t sorted[kZoscG719Bands];
  const int32_t allocation = budget - static_cast<int32_t>(normBits) - 8;
  zoscG719Allocate(norms, bandCount, transient, allocation, bits, sorted);

  // Indices band by band.
  std::fill_n(spectrum, kZoscG719Frame, 0.0f);
  int32_t indexBits = 0;
  for (uint32_t b = 0; b < bandCount; ++b) {
    const uint32_t r = bits[b];
    if (r == 0) continue;
    if (r == 1) {
      indexBits += static_cast<int32_t>(G719ReadCodebookBand(reader, t, b, spectrum));
      continue;
    }
    for (uint32_t v = 0; v < t.bandWidth[b] / 8u; ++v) {
      uint32_t q[8];
      for (uint32_t& component : q) {
        if (indexCoded != 0 && r <= 5) {
          uint32_t length = 0;
          component = G719ReadCode(reader, t.indexCode[r - 2], 1u << r, &length);
          indexBits += static_cast<int32_t>(length);
        } else {
          component = G719ReadBits(reader, r);
          indexBits += static_cast<int32_t>(r);
        }
      }
      G719LatticeVector(q, r, spectrum + t.bandStart[b] + 8 * v);
    }
  }
  // Bits left over go to uncoded bands that fit, in sorted order after the
  // top band that received none.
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
    G719ReadCodebookBand(reader, t, b, spectrum);
    remaining -= t.bandWidth[b];
  }

  // Noise level: the two bits after the transient flag of a stationary frame.
  uint32_t noise = 0;
  if (transient == 0) {
    reader.Seek(afterFlag);
    noise = G719ReadBits(reader, 2);
  }

  // Noise filling and folding.
  int32_t lastCoded = -1;
  for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
    if (bits[b] != 0) lastCoded = static_cast<int32_t>(b);
  }
  const bool anyCoded = lastCoded >= 0;
  if (transient != 0 || !anyCoded) lastCoded = kZoscG719Bands - 1;
  bool filled[kZoscG719Bands] = {};
  if (anyCoded) {
    // The gathered values: the coded bands' coefficients in band order,
    // walked from the first coded band and wrapping.
    uint32_t band = 0, at = 0;
    while (bits[band] == 0) ++band;
    auto nextGathered = [&]() {
      const float v = spectrum[t.bandStart[band] + at];
      if (++at >= t.bandWidth[band]) {
        at = 0;
        do {
          band = (band + 1) % kZoscG719Bands;
        } while (bits[band] == 0);
      }
      return v;
    };
    for (uint32_t b = 0; b <= static_cast<uint32_t>(lastCoded); ++b) {
      if (bits[b] != 0) continue;
      filled[b] = true;
      for (uint32_t k = t.bandStart[b]; k < t.bandStart[b + 1]; ++k) spectrum[k] = nextGathered();
    }
    if (transient == 0) {
      const uint32_t end = t.bandStart[lastCoded + 1];
      const uint32_t low = end / 2;
      uint32_t top = end - 1;
      uint32_t source = top;
      bool down = true;
      for (uint32_t k = end; k < kZoscG719Coded; ++k) {
        spectrum[k] = spectrum[source];
        if (down) {
          if (source == low) {
            down = false;
          } else {
            --source;
          }
        } else if (source == top) {
          ++top;
          source = top;
          down = true;
        } else {
          ++source;
        }
      }
    }
    const float level = std::ldexp(1.0f, -static_cast<int>(noise));
    for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
      if (!filled[b]) continue;
      for (uint32_t k = t.bandStart[b]; k < t.bandStart[b + 1]; ++k) spectrum[k] *= level;
    }
  } else {
    // Nothing coded: every coefficient is the bare lattice offset.
    std::fill_n(spectrum, kZoscG719Coded, 1.0f / 64);
  }
  for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
    for (uint32_t k = t.bandStart[b]; k < t.bandStart[b + 1]; ++k) spectrum[k] *= t.norm[norms[b]];
  }
  std::fill(spectrum + kZoscG719Coded, spectrum + kZoscG719Frame, 0.0f);
  std::memcpy(state->previousCoefficients, spectrum, sizeof(state->previousCoefficients));
  state->previousTransient = static_cast<uint16_t>(transient);

  // Inverse transform into 1920 values.
  auto* y = static_cast<double*>(work);  // the transforms' work area
  if (transient == 0) {
    for (uint32_t k = 0; k < kZoscG719Frame; ++k) values[k] = spectrum[k];
    zoscDct4Transform(kZoscG719Frame, values, values, y);
    for (uint32_t k = 0; k < kZoscG719Frame; ++k) values[k] *= 0.25;
  } else {
    // Four short blocks: sub-block s holds coefficients 4j + s, padded to 240.
    double* block = y;
    double* shortOut = y + 240;
    double* shortWork = y + 480;
    std::fill_n(values, kZoscG719Frame, 0.0);
    for (uint32_t s = 0; s < 4; ++s) {
      for (uint32_t j = 0; j < 240; ++j) block[j] = j < 200 ? spectrum[4 * j + s] : 0.0;
      zoscDct4Transform(240, block, shortOut, shortWork);
      for (uint32_t i = 0; i < 120; ++i) {
        const double unfolded[4] = {shortOut[i + 120], -shortOut[239 - i], -shortOut[119 - i], -shortOut[i]};
        for (uint32_t part = 0; part < 4; ++part) {
          const uint32_t n = i + 120 * part;
          const int32_t at = static_cast<int32_t>(240 * s + n) - 120;
          if (at >= 0 && at < static_cast<int32_t>(kZoscG719Frame)) {
            values[at] += 0.5 * unfolded[part] * t.shortWindow[n];
          }
        }
      }
    }
    std::reverse(values, values + kZoscG719Frame);
  }
  for (uint32_t i = 0; i < 480; ++i) {
    windowed[i] = static_cast<float>(values[i + 480]);
    windowed[i + 480] = static_cast<float>(-values[959 - i]);
    windowed[i + 960] = static_cast<float>(-values[479 - i]);
    windowed[i + 1440] = static_cast<float>(-values[i]);
  }
  for (uint32_t n = 0; n < 2 * kZoscG719Frame; ++n) windowed[n] *= t.longWindow[n];
  for (uint32_t n = 0; n < kZoscG719Frame; ++n) {
    const float sample = std::clamp(windowed[n] + state->overlap[n], -32768.0f, 32767.0f);
    out[n] = static_cast<int16_t>(sample);
    state->overlap[n] = windowed[n + kZoscG719Frame];
  }
  return kZoscOk;
}
