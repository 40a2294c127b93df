#include "codec/zosctransformcodec.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "codec/zosctransformformat.h"
#include "effect/zoscdct4.h"

namespace {

std::atomic<uint32_t>& TcNoise() {
  static std::atomic<uint32_t> state{kZoscTransformNoiseSeed};
  return state;
}

// One step of the shared generator; concurrent decoders each take a step
// of the one sequence.
uint32_t TcNoiseAdvance() {
  std::atomic<uint32_t>& noise = TcNoise();
  uint32_t old = noise.load(std::memory_order_relaxed);
  uint32_t next = old * kZoscTransformNoiseMultiplier;
  while (!noise.compare_exchange_weak(old, next, std::memory_order_relaxed)) next = old * kZoscTransformNoiseMultiplier;
  return next;
}

int16_t TcSaturate(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }

// Reads the frame's bits: 16-bit words stored low byte first, most
// significant bit first. Bits past the frame read as 0; `at` keeps counting
// so that a reader can tell it ran past the end.
class TcBitReader {
 public:
  TcBitReader(const uint8_t* frame, uint32_t bytes) : frame_(frame), bytes_(bytes) {}
  uint32_t Bit() {
    const uint32_t at = at_++;
    if (at >= 8 * bytes_) return 0;
    const uint32_t byte = 2 * (at / 16) + ((at % 16) < 8 ? 1 : 0);
    if (byte >= bytes_) return 0;
    return (frame_[byte] >> (7 - at % 8)) & 1u;
  }
  uint32_t Bits(uint32_t count) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; ++i) value = (value << 1) | Bit();
    return value;
  }
  uint32_t Symbol(const zoscTransformCode& code) {
    uint32_t value = 0, first = 0, index = 0;
    for (uint32_t len = 1; len <= code.maxLength; ++len) {
      value |= Bit();
      const uint32_t count = code.count[len];
      if (value - first < count) return code.sorted[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    return code.sorted[0];
  }
  uint32_t At() const { return at_; }
  bool Overrun() const { return at_ > 8 * bytes_; }

 private:
  const uint8_t* frame_;
  uint32_t bytes_;
  uint32_t at_ = 0;
};

class TcBitWriter {
 public:
  TcBitWriter(uint8_t* frame, uint32_t bytes) : frame_(frame), bytes_(bytes) { std::memset(frame, 0, bytes); }
  void Put(uint32_t value, uint32_t count) {
    for (uint32_t i = count; i-- > 0;) {
      const uint32_t at = at_++;
      if (((value >> i) & 1u) == 0 || at >= 8 * bytes_) continue;
      const uint32_t byte = 2 * (at / 16) + ((at % 16) < 8 ? 1 : 0);
      if (byte < bytes_) frame_[byte] |= static_cast<uint8_t>(0x80u >> (at % 8));
    }
  }
  void PutSymbol(const zoscTransformCode& code, uint32_t symbol) { Put(code.code[symbol], code.length[symbol]); }

 private:
  uint8_t* frame_;
  uint32_t bytes_;
  uint32_t at_ = 0;
};

int32_t TcDeviationIndex(int32_t power, int32_t shift) {
  return std::clamp(power + 2 * shift + 24, 0, static_cast<int32_t>(kZoscTransformDeviations) - 1);
}

uint8_t TcUnpack(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes, int16_t* coefficients,
                 int32_t* shiftOut, zoscTransformFrameInfo* info) {
  const uint32_t bytes = zoscTransformFrameBytes(bitRate);
  if (bytes == 0 || static_cast<uint16_t>(availableBytes) < bytes) return kZoscTransformShort;
  const zoscTransformTables& t = zoscTransformFormatTables();
  TcBitReader reader(frame, bytes);
  int32_t powers[kZoscTransformRegions];
  powers[0] = static_cast<int32_t>(reader.Bits(5)) - kZoscTransformRegion0Offset;
  for (uint32_t r = 1; r < kZoscTransformRegions; ++r) {
    const auto symbol = static_cast<int32_t>(reader.Symbol(zoscTransformPowerCode(t, r)));
    // A damaged frame cannot walk the powers out of the tables' range.
    powers[r] = std::clamp(powers[r - 1] + symbol + kZoscTransformDifferenceMin, kZoscTransformPowerMin,
                           kZoscTransformPowerMax);
  }
  const uint32_t control = reader.Bits(5);
  // The bits left for the vectors behind the powers and the control bits.
  const int32_t available = static_cast<int32_t>(8 * bytes) - static_cast<int32_t>(reader.At());
  uint8_t categories[kZoscTransformRegions], balances[kZoscTransformControls];
  zoscTransformCategorize(powers, available, categories, balances);
  uint8_t used[kZoscTransformRegions];
  zoscTransformApplyControl(categories, balances, control, used);
  const int32_t shift = zoscTransformScaleShift(powers);

  bool ranOut = false;
  uint32_t ranOutRegion = kZoscTransformRegions;
  for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
    int16_t* region = coefficients + r * kZoscTransformRegionSize;
    std::fill_n(region, kZoscTransformRegionSize, int16_t{0});
    uint32_t category = ranOut ? 7u : used[r];
    const int32_t deviation = t.deviation[TcDeviationIndex(powers[r], shift)];
    if (category < 7) {
      const uint32_t base = kZoscTransformBase[category];
      const uint32_t dimension = kZoscTransformDimension[category];
      uint32_t top = 1;
      for (uint32_t d = 1; d < dimension; ++d) top *= base;
      uint32_t j = 0;
      for (uint32_t v = 0; v < kZoscTransformVectors[category]; ++v) {
        uint32_t index = reader.Symbol(t.vector[category]);
        for (uint32_t place = top; place > 0; place /= base, ++j) {
          const uint32_t k = index / place;
          index %= place;
          if (k == 0) continue;
          const int64_t magnitude = (int64_t{t.centroid[category][k]} * deviation) >> 12;
          region[j] = TcSaturate(reader.Bit() != 0 ? magnitude : -magnitude);
        }
      }
      if (reader.Overrun()) {
        // The region's codes did not fit: it and every later region are noise.
        ranOut = true;
        ranOutRegion = r;
        category = 7;
        std::fill_n(region, kZoscTransformRegionSize, int16_t{0});
      }
    }
    used[r] = static_cast<uint8_t>(category);
    if (category >= 5) {
      const uint32_t noise = TcNoiseAdvance();
      const auto h = static_cast<int16_t>((int64_t{kZoscTransformNoiseFactor[category - 5]} * deviation) >> 15);
      for (uint32_t j = 0; j < kZoscTransformRegionSize; ++j) {
        if (category == 7 || region[j] == 0) region[j] = ((noise >> (20 - j)) & 1u) != 0 ? h : static_cast<int16_t>(-h);
      }
    }
  }
  std::fill(coefficients + kZoscTransformRegions * kZoscTransformRegionSize, coefficients + kZoscTransformFrame,
            int16_t{0});
  *shiftOut = shift;
  if (info != nullptr) {
    std::copy_n(powers, kZoscTransformRegions, info->powers);
    info->control = control;
    std::copy_n(used, kZoscTransformRegions, info->categories);
    info->ranOutRegion = ranOutRegion;
  }
  return kZoscTransformOk;
}

int32_t TcRound15(int64_t v) { return static_cast<int32_t>((v + (int64_t{1} << 14)) >> 15); }

const double* TcAnalysisWindow() {
  static const double* window = [] {
    static double w[2 * kZoscTransformFrame];
    for (uint32_t n = 0; n < 2 * kZoscTransformFrame; ++n) w[n] = std::sin(3.14159265358979323846 * (n + 0.5) / 1280.0);
    return w;
  }();
  return window;
}

// The quantised values of one region in one category, and their bits.
struct TcRegionCode {
  uint16_t index[10];
  uint8_t values[20];
  uint32_t bits;
};

void TcQuantize(const double* magnitudes, uint32_t category, int32_t deviation, TcRegionCode* out) {
  static constexpr double kDeadZone[7] = {0.3, 0.33, 0.36, 0.39, 0.42, 0.45, 0.5};
  const zoscTransformTables& t = zoscTransformFormatTables();
  const uint32_t base = kZoscTransformBase[category];
  const uint32_t dimension = kZoscTransformDimension[category];
  const double step = deviation * t.centroid[category][1] / 4096.0;
  out->bits = 0;
  uint32_t j = 0;
  for (uint32_t v = 0; v < kZoscTransformVectors[category]; ++v) {
    uint32_t index = 0;
    for (uint32_t d = 0; d < dimension; ++d, ++j) {
      const double q = std::floor(magnitudes[j] / step + kDeadZone[category]);
      const auto k = static_cast<uint32_t>(std::clamp(q, 0.0, static_cast<double>(base - 1)));
      out->values[j] = static_cast<uint8_t>(k);
      index = index * base + k;
      if (k != 0) ++out->bits;
    }
    out->index[v] = static_cast<uint16_t>(index);
    out->bits += t.vector[category].length[index];
  }
}

}  // namespace

uint32_t zoscTransformNoiseState() { return TcNoise().load(std::memory_order_relaxed); }
void zoscTransformSetNoiseState(uint32_t state) { TcNoise().store(state, std::memory_order_relaxed); }

uint8_t zoscTransformUnpack(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes, int16_t* coefficients,
                            int32_t* shift) {
  return TcUnpack(bitRate, frame, availableBytes, coefficients, shift, nullptr);
}

uint8_t zoscTransformInspect(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes,
                             zoscTransformFrameInfo* info) {
  int16_t coefficients[kZoscTransformFrame];
  int32_t shift = 0;
  return TcUnpack(bitRate, frame, availableBytes, coefficients, &shift, info);
}

uint8_t zoscTransformInverse(const int16_t* coefficients, int32_t shift, int16_t* samples) {
  const zoscTransformTables& t = zoscTransformFormatTables();
  int32_t x[kZoscTransformFrame], y[kZoscTransformFrame];
  for (uint32_t i = 0; i < kZoscTransformFrame; ++i) x[i] = coefficients[i];
  // Rotations of 640, 320, ... 20 points, every block of a stage alike.
  uint32_t stage = 0;
  for (uint32_t length = kZoscTransformFrame; length >= 20; length /= 2) {
    for (uint32_t start = 0; start < kZoscTransformFrame; start += length) {
      for (uint32_t l = 0; l < length / 2; ++l) {
        const int64_t a = x[start + l], b = x[start + length - 1 - l];
        const int64_t c = t.rotationCos[stage + l], s = t.rotationSin[stage + l];
        x[start + l] = TcRound15(a * c - b * s);
        x[start + length - 1 - l] = TcRound15(a * s + b * c);
      }
    }
    stage += length / 2;
  }
  // Ten-point kernels.
  for (uint32_t start = 0; start < kZoscTransformFrame; start += 10) {
    for (uint32_t j = 0; j < 10; ++j) {
      int64_t sum = 0;
      for (uint32_t m = 0; m < 10; ++m) sum += int64_t{t.kernel[j][m]} * x[start + m];
      y[start + j] = TcRound15(sum);
    }
  }
  // Butterflies of 20, 40, ... 640 points.
  int32_t* from = y;
  int32_t* to = x;
  for (uint32_t length = 20; length <= kZoscTransformFrame; length *= 2) {
    const uint32_t h = length / 2;
    for (uint32_t start = 0; start < kZoscTransformFrame; start += length) {
      for (uint32_t i = h + 1; i < length; i += 2) from[start + i] = -from[start + i];
      for (uint32_t i = 0; i < h; ++i) {
        to[start + 2 * i] = from[start + i] + from[start + h + i];
        to[start + 2 * i + 1] = from[start + i] - from[start + h + i];
      }
    }
    std::swap(from, to);
  }
  // The frame's scale: the kernel's 1/sqrt(5) and the butterflies' 8 give
  // the orthonormal transform; 2^(2 - shift) brings it to sample units.
  const int32_t up = 2 - shift;
  auto scaled = [&](int32_t v) -> int64_t {
    if (up >= 0) return int64_t{v} * (int64_t{1} << up);
    return (int64_t{v} + (int64_t{1} << (-up - 1))) >> -up;
  };
  for (uint32_t i = 0; i < kZoscTransformHalf; ++i) {
    samples[i] = TcSaturate(scaled(from[kZoscTransformHalf + i]));
    samples[kZoscTransformHalf + i] = TcSaturate(-scaled(from[kZoscTransformHalf - 1 - i]));
  }
  return kZoscTransformOk;
}

uint8_t zoscTransformOverlap(const int16_t* samples, int16_t* history, int16_t* output) {
  const zoscTransformTables& t = zoscTransformFormatTables();
  for (uint32_t i = 0; i < kZoscTransformHalf; ++i) {
    const int64_t now = samples[i], before = history[i];
    output[i] = TcSaturate(TcRound15(t.windowSin[i] * now + t.windowCos[i] * before));
    output[kZoscTransformFrame - 1 - i] = TcSaturate(TcRound15(t.windowSin[i] * before - t.windowCos[i] * now));
  }
  std::copy_n(samples + kZoscTransformHalf, kZoscTransformHalf, history);
  return kZoscTransformOk;
}

uint8_t zoscTransformDecodeFrame(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes, int16_t* history,
                                 int16_t* output) {
  int16_t coefficients[kZoscTransformFrame];
  int16_t samples[kZoscTransformFrame];
  int32_t shift = 0;
  uint8_t status = zoscTransformUnpack(bitRate, frame, availableBytes, coefficients, &shift);
  if (status != kZoscTransformOk) return status;
  status = zoscTransformInverse(coefficients, shift, samples);
  if (status != kZoscTransformOk) return status;
  return zoscTransformOverlap(samples, history, output);
}

void zoscTransformResetDecoder(int16_t* history) {
  std::fill_n(history, kZoscTransformHalf, int16_t{0});
  zoscTransformSetNoiseState(kZoscTransformNoiseSeed);
}

uint8_t zoscTransformEncodeFrame(uint32_t bitRate, const int16_t* input, int16_t* history, uint8_t* output,
                                 uint32_t* bytesOut) {
  const uint32_t bytes = zoscTransformFrameBytes(bitRate);
  if (bytes == 0) return kZoscTransformShort;
  const zoscTransformTables& t = zoscTransformFormatTables();
  const double* window = TcAnalysisWindow();
  // Window the history and the new samples, fold them into 640 values.
  double z[2 * kZoscTransformFrame];
  for (uint32_t n = 0; n < kZoscTransformFrame; ++n) {
    z[n] = history[n] * window[n];
    z[kZoscTransformFrame + n] = input[n] * window[kZoscTransformFrame + n];
  }
  std::copy_n(input, kZoscTransformFrame, history);
  double u[kZoscTransformFrame];
  double largest = 0.0;
  for (uint32_t i = 0; i < kZoscTransformHalf; ++i) {
    u[i] = -z[959 - i] - z[960 + i];
    u[kZoscTransformHalf + i] = z[i] - z[639 - i];
    largest = std::max({largest, std::fabs(u[i]), std::fabs(u[kZoscTransformHalf + i])});
  }
  // The magnitude shift brings the largest folded value to 14 or 15 bits.
  int32_t magnitude = 0;
  if (largest > 0.0) {
    while (largest * std::ldexp(1.0, magnitude) < 8192.0 && magnitude < 9) ++magnitude;
    while (largest * std::ldexp(1.0, magnitude) >= 32768.0 && magnitude > -9) --magnitude;
  }
  const double scale = std::ldexp(1.0, magnitude);
  for (double& v : u) v *= scale;
  double transformed[kZoscTransformFrame];
  zoscDct4_640(u, transformed);
  const double norm = std::sqrt(2.0 / kZoscTransformFrame) / 32.0;
  int32_t coefficients[kZoscTransformFrame];
  for (uint32_t k = 0; k < kZoscTransformFrame; ++k) {
    coefficients[k] = std::clamp<int32_t>(static_cast<int32_t>(std::lround(transformed[k] * norm)), -32768, 32767);
  }

  // Region powers, in half steps of log2 of the mean square, less the shift.
  int32_t powers[kZoscTransformRegions];
  for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
    int64_t sum = 0;
    for (uint32_t j = 0; j < kZoscTransformRegionSize; ++j) {
      const int64_t c = coefficients[r * kZoscTransformRegionSize + j];
      sum += c * c;
    }
    int32_t p = kZoscTransformPowerMin;
    if (sum > 0) {
      p = static_cast<int32_t>(std::floor(std::log2(static_cast<double>(sum) / kZoscTransformRegionSize) + 0.5)) -
          2 * magnitude;
    }
    powers[r] = std::clamp(p, r == 0 ? -6 : kZoscTransformPowerMin, kZoscTransformPowerMax);
  }
  for (int32_t r = kZoscTransformRegions - 2; r >= 0; --r) {
    powers[r] = std::max(powers[r], powers[r + 1] - kZoscTransformDifferenceMax);
  }
  for (uint32_t r = 1; r < kZoscTransformRegions; ++r) {
    powers[r] = std::max(powers[r], powers[r - 1] + kZoscTransformDifferenceMin);
  }
  int32_t envelopeBits = 5;
  for (uint32_t r = 1; r < kZoscTransformRegions; ++r) {
    envelopeBits += zoscTransformPowerCode(t, r).length[powers[r] - powers[r - 1] - kZoscTransformDifferenceMin];
  }
  const int32_t available = static_cast<int32_t>(8 * bytes) - envelopeBits - 5;
  uint8_t categories[kZoscTransformRegions], balances[kZoscTransformControls];
  zoscTransformCategorize(powers, available, categories, balances);
  const int32_t shift = zoscTransformScaleShift(powers);

  // Every region quantised in every coded category, in the decoder's
  // fixed-point scale.
  TcRegionCode codes[kZoscTransformRegions][7];
  const double toDecoder = std::ldexp(1.0, shift - magnitude);
  for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
    double magnitudes[kZoscTransformRegionSize];
    for (uint32_t j = 0; j < kZoscTransformRegionSize; ++j) {
      magnitudes[j] = std::fabs(static_cast<double>(coefficients[r * kZoscTransformRegionSize + j])) * toDecoder;
    }
    const int32_t deviation = t.deviation[TcDeviationIndex(powers[r], shift)];
    for (uint32_t c = 0; c < 7; ++c) TcQuantize(magnitudes, c, deviation, &codes[r][c]);
  }
  auto totalBits = [&](uint32_t control) {
    uint8_t used[kZoscTransformRegions];
    zoscTransformApplyControl(categories, balances, control, used);
    int32_t bits = 0;
    for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
      if (used[r] < 7) bits += static_cast<int32_t>(codes[r][used[r]].bits);
    }
    return bits;
  };
  // Rate control from the middle of the list: more control steps (lower
  // rates) until the codes fit, or fewer while they still fit.
  uint32_t control = kZoscTransformControls / 2 - 1;
  if (totalBits(control) > available) {
    while (control + 1 < kZoscTransformControls && totalBits(control) > available) ++control;
  } else {
    while (control > 0 && totalBits(control - 1) <= available) --control;
  }

  TcBitWriter writer(output, bytes);
  writer.Put(static_cast<uint32_t>(powers[0] + kZoscTransformRegion0Offset), 5);
  for (uint32_t r = 1; r < kZoscTransformRegions; ++r) {
    writer.PutSymbol(zoscTransformPowerCode(t, r),
                     static_cast<uint32_t>(powers[r] - powers[r - 1] - kZoscTransformDifferenceMin));
  }
  writer.Put(control, 5);
  uint8_t used[kZoscTransformRegions];
  zoscTransformApplyControl(categories, balances, control, used);
  for (uint32_t r = 0; r < kZoscTransformRegions; ++r) {
    const uint32_t c = used[r];
    if (c >= 7) continue;
    const TcRegionCode& code = codes[r][c];
    const uint32_t dimension = kZoscTransformDimension[c];
    for (uint32_t v = 0; v < kZoscTransformVectors[c]; ++v) {
      writer.PutSymbol(t.vector[c], code.index[v]);
      for (uint32_t d = 0; d < dimension; ++d) {
        const uint32_t j = v * dimension + d;
        if (code.values[j] != 0) writer.Put(coefficients[r * kZoscTransformRegionSize + j] >= 0 ? 1 : 0, 1);
      }
    }
  }
  if (bytesOut != nullptr) *bytesOut = bytes;
  return kZoscTransformOk;
}
