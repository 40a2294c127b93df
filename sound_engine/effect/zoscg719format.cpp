#include "effect/zoscg719format.h"

#include <algorithm>
#include <cmath>

namespace {

// A prefix code by rank: ranks below `unary` are that many ones and a zero;
// the others are `unary` ones and the rank's offset in `tail` bits.
zoscG719Code G719RankCode(uint32_t rank, uint32_t unary, uint32_t tail) {
  if (rank < unary) return {static_cast<uint16_t>(((1u << rank) - 1u) << 1), static_cast<uint8_t>(rank + 1)};
  return {static_cast<uint16_t>((((1u << unary) - 1u) << tail) | (rank - unary)), static_cast<uint8_t>(unary + tail)};
}

struct G719TablesBuilt : zoscG719Tables {
  G719TablesBuilt() : zoscG719Tables() {
    const double pi = 3.14159265358979323846;
    uint16_t at = 0;
    for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
      bandStart[b] = at;
      bandWidth[b] = static_cast<uint8_t>(b < 16 ? 8 : b < 24 ? 16 : b < 36 ? 24 : 32);
      at = static_cast<uint16_t>(at + bandWidth[b]);
    }
    bandStart[kZoscG719Bands] = at;
    for (uint32_t i = 0; i < kZoscG719Norms; ++i) norm[i] = static_cast<float>(std::pow(2.0, 17.0 - 0.5 * i));
    // Norm differences ranked by their distance from 0: 0, +1, -1, +2, ...
    for (uint32_t symbol = 0; symbol < 32; ++symbol) {
      const int32_t d = static_cast<int32_t>(symbol) - 15;
      const uint32_t rank = d > 0 ? static_cast<uint32_t>(2 * d - 1) : static_cast<uint32_t>(-2 * d);
      normCode[symbol] = G719RankCode(rank, 7, 5);
    }
    for (uint32_t r = 2; r <= 5; ++r) {
      for (uint32_t symbol = 0; symbol < (1u << r); ++symbol) indexCode[r - 2][symbol] = G719RankCode(symbol, 3, r);
    }
    // Entry j: component m is +1 or -1 by bit m of j, doubled on the
    // component j mod 8 for the upper half of the book.
    for (uint32_t j = 0; j < 256; ++j) {
      for (uint32_t m = 0; m < 8; ++m) {
        int v = ((j >> m) & 1u) != 0 ? 1 : -1;
        if (j >= 128 && m == j % 8) v *= 2;
        codebook[j][m] = static_cast<int8_t>(v);
      }
    }
    for (uint32_t n = 0; n < 480; ++n) shortWindow[n] = static_cast<float>(std::sin(pi * (n + 0.5) / 480.0));
    for (uint32_t b = 0; b < kZoscG719Bands; ++b) transientOrder[b] = static_cast<uint8_t>(b);
    for (uint32_t n = 0; n < 2 * kZoscG719Frame; ++n) {
      const double v = std::min(std::round(std::sin(pi * (n + 0.5) / 1920.0) * 32768.0), 32767.0);
      longWindow[n] = static_cast<float>(v / 32768.0);
    }
  }
};

// Group offsets O and floors F of the 20 weight groups, and the groups'
// first bands.
constexpr int32_t kG719GroupOffset[20] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 8};
constexpr int32_t kG719GroupFloor[20] = {8, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 7, 11};
constexpr uint32_t kG719GroupStart[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 24, 27, 30, 35, 44};

int32_t G719GroupMean(int32_t sum, uint32_t count) {
  switch (count) {
    case 1: return sum;
    case 2: return sum >> 1;
    case 3: return (sum * 10923) >> 15;
    case 4: return sum >> 2;
    case 5: return (sum * 6553) >> 15;
    default: return (sum * 3641) >> 15;
  }
}

}  // namespace

const zoscG719Tables& zoscG719FormatTables() {
  static const G719TablesBuilt tables;
  return tables;
}

void zoscG719Allocate(const uint8_t* norms, uint32_t bandCount, uint32_t transient, int32_t budget, uint8_t* bits,
                      uint8_t* sorted) {
  const zoscG719Tables& t = zoscG719FormatTables();
  // Norm exponents: half the distance from the smallest norm, in band order
  // (transient frames take their own order).
  int32_t exponent[kZoscG719Bands];
  for (uint32_t i = 0; i < kZoscG719Bands; ++i) {
    const uint32_t b = transient != 0 ? t.transientOrder[i] : i;
    exponent[i] = (static_cast<int32_t>(kZoscG719Norms - 1) - norms[b]) / 2;
  }
  int32_t group[20];
  for (uint32_t g = 0; g < 20; ++g) {
    int32_t sum = 0;
    for (uint32_t b = kG719GroupStart[g]; b < kG719GroupStart[g + 1]; ++b) sum += exponent[b];
    group[g] = G719GroupMean(sum, kG719GroupStart[g + 1] - kG719GroupStart[g]) + kG719GroupOffset[g] - 10;
  }
  for (uint32_t g = 1; g < 20; ++g) group[g] = std::max(group[g], group[g - 1] - 4);
  for (int g = 18; g >= 0; --g) group[g] = std::max(group[g], group[g + 1] - 8);
  int32_t low = 0, high = 0;
  for (uint32_t g = 0; g < 20; ++g) {
    group[g] = kG719GroupOffset[g] - std::max(group[g], kG719GroupFloor[g]);
    low = g == 0 ? group[g] : std::min(low, group[g]);
    high = g == 0 ? group[g] : std::max(high, group[g]);
  }
  const int32_t spread = high - low;
  int shift = 0;  // brings the spread's highest bit to bit 1
  if (spread > 0) {
    int top = 31 - __builtin_clz(static_cast<uint32_t>(spread));
    shift = 1 - top;
  }
  int32_t weight[kZoscG719Bands];
  for (uint32_t g = 0; g < 20; ++g) {
    int32_t v = group[g] - low;
    v = shift >= 0 ? v << shift : v >> -shift;
    for (uint32_t b = kG719GroupStart[g]; b < kG719GroupStart[g + 1]; ++b) weight[b] = v + exponent[b];
  }
  // Back to band numbers.
  int32_t bandWeight[kZoscG719Bands];
  for (uint32_t i = 0; i < kZoscG719Bands; ++i) {
    const uint32_t b = transient != 0 ? t.transientOrder[i] : i;
    bandWeight[b] = weight[i];
  }
  // Selection sort, largest first; ties keep the lower position.
  int32_t order[kZoscG719Bands];
  int32_t w[kZoscG719Bands];
  for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
    order[b] = static_cast<int32_t>(b);
    w[b] = bandWeight[b];
  }
  for (uint32_t i = 0; i < kZoscG719Bands; ++i) {
    uint32_t best = i;
    for (uint32_t j = i + 1; j < kZoscG719Bands; ++j) {
      if (w[j] > w[best]) best = j;
    }
    std::swap(w[i], w[best]);
    std::swap(order[i], order[best]);
  }
  for (uint32_t i = 0; i < kZoscG719Bands; ++i) sorted[i] = static_cast<uint8_t>(order[i]);
  // Greedy: one more bit per coefficient to the band of largest weight
  // whose step still fits, its weight lowered by 2; at most 9 bits.
  int32_t current[kZoscG719Bands];
  for (uint32_t b = 0; b < kZoscG719Bands; ++b) {
    bits[b] = 0;
    current[b] = bandWeight[b];
  }
  int32_t left = budget;
  for (;;) {
    int32_t chosen = -1;
    for (uint32_t i = 0; i < kZoscG719Bands; ++i) {
      const uint32_t b = sorted[i];
      if (b >= bandCount || bits[b] >= kZoscG719MaxBits || t.bandWidth[b] > left) continue;
      if (chosen < 0 || current[b] > current[chosen]) chosen = static_cast<int32_t>(b);
    }
    if (chosen < 0) break;
    ++bits[chosen];
    left -= t.bandWidth[chosen];
    current[chosen] -= 2;
  }
}
