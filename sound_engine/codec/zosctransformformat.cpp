#include "codec/zosctransformformat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Code lengths of an optimal prefix code for the weights: the two lightest
// nodes are joined until one is left; ties go to the node made first, so the
// result depends on the weights alone.
void TcFormatLengths(const std::vector<uint64_t>& weights, uint8_t* lengths) {
  const size_t n = weights.size();
  std::vector<uint64_t> weight(weights);
  std::vector<int32_t> parent(2 * n, -1);
  std::vector<bool> used(2 * n, false);
  weight.resize(2 * n, 0);
  size_t nodes = n;
  for (size_t joins = 0; joins + 1 < n; ++joins) {
    int64_t first = -1, second = -1;
    for (size_t i = 0; i < nodes; ++i) {
      if (used[i]) continue;
      if (first < 0 || weight[i] < weight[first]) {
        second = first;
        first = static_cast<int64_t>(i);
      } else if (second < 0 || weight[i] < weight[second]) {
        second = static_cast<int64_t>(i);
      }
    }
    used[first] = used[second] = true;
    weight[nodes] = weight[first] + weight[second];
    parent[first] = parent[second] = static_cast<int32_t>(nodes);
    ++nodes;
  }
  for (size_t s = 0; s < n; ++s) {
    uint32_t depth = 0;
    for (int32_t p = parent[s]; p >= 0; p = parent[p]) ++depth;
    lengths[s] = static_cast<uint8_t>(std::max<uint32_t>(depth, 1));
  }
}

void TcFormatCanonical(std::vector<uint64_t> weights, zoscTransformCode* out) {
  uint64_t total = 0;
  for (uint64_t w : weights) total += w;
  // A floor on every weight keeps the longest code short.
  for (uint64_t& w : weights) w += (total >> 14) + 1;
  const auto n = static_cast<uint32_t>(weights.size());
  out->symbols = n;
  TcFormatLengths(weights, out->length);
  uint32_t index = 0;
  uint32_t code = 0;
  for (uint32_t len = 1; len <= kZoscTransformMaxCodeLength; ++len) {
    for (uint32_t s = 0; s < n; ++s) {
      if (out->length[s] != len) continue;
      out->sorted[index++] = static_cast<uint16_t>(s);
      out->code[s] = code++;
      ++out->count[len];
      out->maxLength = len;
    }
    code <<= 1;
  }
}

// The weights of the quantised magnitudes 0..base-1 of a category: a
// geometric fall from bin 1 with a heavier zero bin, heavier the coarser the
// category.
void TcFormatValueWeights(uint32_t category, uint64_t* weights) {
  static constexpr uint32_t kRatio[7] = {155, 126, 94, 62, 35, 15, 5};
  static constexpr uint32_t kZero[7] = {17, 21, 28, 40, 64, 110, 256};
  uint64_t w = 256;
  weights[0] = w * kZero[category] >> 4;
  for (uint32_t k = 1; k < kZoscTransformBase[category]; ++k) {
    weights[k] = w;
    w = std::max<uint64_t>(1, w * kRatio[category] >> 8);
  }
}

zoscTransformTables* TcFormatBuild() {
  auto* t = new zoscTransformTables();
  const double pi = 3.14159265358979323846;
  for (uint32_t tree = 0; tree < kZoscTransformPowerCodes; ++tree) {
    // Differences peak at 0 for the lowest regions and at -1 above, where
    // spectra fall; the higher the region the flatter the spread.
    const int32_t peak = tree < 2 ? 0 : -1;
    const uint64_t ratio = 110 + 6 * tree;
    std::vector<uint64_t> weights(kZoscTransformDifferenceSymbols);
    for (uint32_t s = 0; s < kZoscTransformDifferenceSymbols; ++s) {
      const int32_t distance = std::abs(static_cast<int32_t>(s) + kZoscTransformDifferenceMin - peak);
      uint64_t w = 4096;
      for (int32_t i = 0; i < distance; ++i) w = std::max<uint64_t>(1, w * ratio >> 8);
      weights[s] = w;
    }
    TcFormatCanonical(weights, &t->power[tree]);
  }
  for (uint32_t c = 0; c < 7; ++c) {
    uint64_t values[14] = {};
    TcFormatValueWeights(c, values);
    const uint32_t base = kZoscTransformBase[c];
    uint32_t count = 1;
    for (uint32_t d = 0; d < kZoscTransformDimension[c]; ++d) count *= base;
    std::vector<uint64_t> weights(count);
    for (uint32_t index = 0; index < count; ++index) {
      uint64_t w = 1;
      for (uint32_t rest = index, d = 0; d < kZoscTransformDimension[c]; ++d, rest /= base) w *= values[rest % base];
      weights[index] = w;
    }
    TcFormatCanonical(weights, &t->vector[c]);
    // Bin k reconstructs at k steps of 2^((c - 3) / 2) deviations.
    const double step = std::pow(2.0, (static_cast<double>(c) - 3.0) / 2.0);
    for (uint32_t k = 0; k < base; ++k) t->centroid[c][k] = static_cast<int32_t>(std::lround(4096.0 * step * k));
  }
  for (uint32_t k = 0; k < kZoscTransformDeviations; ++k) {
    const double value = std::pow(2.0, (static_cast<double>(k) - 24.0) / 2.0);
    t->deviation[k] = std::max<int32_t>(1, static_cast<int32_t>(std::lround(std::min(value, 1.0e9))));
  }
  for (uint32_t i = 0; i < kZoscTransformHalf; ++i) {
    const double angle = pi * (i + 0.5) / 1280.0;
    t->windowSin[i] = static_cast<int32_t>(std::lround(32767.0 * std::sin(angle)));
    t->windowCos[i] = static_cast<int32_t>(std::lround(32767.0 * std::cos(angle)));
  }
  uint32_t pair = 0;
  for (uint32_t length = kZoscTransformFrame; length >= 20; length /= 2) {
    for (uint32_t l = 0; l < length / 2; ++l, ++pair) {
      const double angle = (2.0 * l + 1.0) * pi / (4.0 * length);
      t->rotationCos[pair] = static_cast<int32_t>(std::lround(32767.0 * std::cos(angle)));
      t->rotationSin[pair] = static_cast<int32_t>(std::lround(32767.0 * std::sin(angle)));
    }
  }
  for (uint32_t j = 0; j < 10; ++j) {
    for (uint32_t m = 0; m < 10; ++m) {
      const double value = std::cos(pi * (2.0 * j + 1.0) * (2.0 * m + 1.0) / 40.0) / std::sqrt(5.0);
      t->kernel[j][m] = static_cast<int32_t>(std::lround(32768.0 * value));
    }
  }
  return t;
}

int32_t TcFormatRawBits(const int32_t* powers, int32_t offset, uint8_t* categories) {
  int32_t bits = 0;
  for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
    const int32_t c = std::clamp((offset - powers[r]) >> 1, 0, 7);
    if (categories != nullptr) categories[r] = static_cast<uint8_t>(c);
    bits += kZoscTransformExpectedBits[c];
  }
  return bits;
}

}  // namespace

const zoscTransformTables& zoscTransformFormatTables() {
  static const zoscTransformTables* tables = TcFormatBuild();
  return *tables;
}

void zoscTransformCategorize(const int32_t* powers, int32_t availableBits, uint8_t* categories, uint8_t* balances) {
  if (availableBits > 640) availableBits = 640 + (availableBits - 640) * 5 / 8;
  // The largest offset whose expected bits still reach the budget less 32.
  int32_t offset = -32;
  for (int32_t delta = 32; delta > 0; delta >>= 1) {
    const int32_t test = offset + delta;
    if (TcFormatRawBits(powers, test, nullptr) >= availableBits - 32) offset = test;
  }
  uint8_t maxRate[kZoscTransformRegions], minRate[kZoscTransformRegions];
  const int32_t raw = TcFormatRawBits(powers, offset, maxRate);
  std::copy_n(maxRate, kZoscTransformRegions, minRate);
  int32_t maxBits = raw, minBits = raw;
  uint8_t list[2 * kZoscTransformControls] = {};
  uint32_t maxPointer = kZoscTransformControls, minPointer = kZoscTransformControls;
  for (uint32_t j = 0; j + 1 < kZoscTransformControls; ++j) {
    bool raise = maxBits + minBits <= 2 * availableBits;
    int32_t chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass, raise = !raise) {
      if (raise) {
        // The lowest region that gains most from one category less.
        int32_t best = 99;
        for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
          if (maxRate[r] == 0) continue;
          const int32_t v = offset - powers[r] - 2 * maxRate[r];
          if (v < best) {
            best = v;
            chosen = static_cast<int32_t>(r);
          }
        }
        if (chosen >= 0) {
          list[--maxPointer] = static_cast<uint8_t>(chosen);
          maxBits += kZoscTransformExpectedBits[maxRate[chosen] - 1] - kZoscTransformExpectedBits[maxRate[chosen]];
          --maxRate[chosen];
        }
      } else {
        // The highest region that loses least from one category more.
        int32_t best = -99;
        for (int32_t r = kZoscTransformRegions - 1; r >= 0; --r) {
          if (minRate[r] >= kZoscTransformCategories - 1) continue;
          const int32_t v = offset - powers[r] - 2 * minRate[r];
          if (v > best) {
            best = v;
            chosen = r;
          }
        }
        if (chosen >= 0) {
          list[minPointer++] = static_cast<uint8_t>(chosen);
          minBits += kZoscTransformExpectedBits[minRate[chosen] + 1] - kZoscTransformExpectedBits[minRate[chosen]];
          ++minRate[chosen];
        }
      }
    }
    // Every region already at both ends: the rest of the list repeats region 0.
    if (chosen < 0) list[minPointer++] = 0;
  }
  std::copy_n(maxRate, kZoscTransformRegions, categories);
  for (uint32_t i = 0; i + 1 < kZoscTransformControls; ++i) balances[i] = list[maxPointer + i];
}

void zoscTransformApplyControl(const uint8_t* categories, const uint8_t* balances, uint32_t control, uint8_t* out) {
  std::copy_n(categories, kZoscTransformRegions, out);
  for (uint32_t i = 0; i < control && i + 1 < kZoscTransformControls; ++i) {
    uint8_t& c = out[balances[i] % kZoscTransformRegions];
    if (c < kZoscTransformCategories - 1) ++c;
  }
}

int32_t zoscTransformScaleShift(const int32_t* powers) {
  int32_t largest = powers[0];
  for (uint32_t r = 1; r < kZoscTransformRegions; ++r) largest = std::max(largest, powers[r]);
  int32_t m = largest + 24;
  int32_t shift = 9;
  for (int i = 0; i < 10 && m > 28; ++i) {
    m -= 2;
    --shift;
  }
  return shift;
}
