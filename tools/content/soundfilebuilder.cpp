#include "soundfilebuilder.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "core/zoscfourcc.h"
#include "mixer/zoscsoundformat.h"

namespace {

void SoundPutLe16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void SoundPutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void SoundPutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void SoundPutBe16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
void SoundPutTag(std::vector<uint8_t>& b, size_t at, const std::string& tag) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = i < tag.size() ? static_cast<uint8_t>(tag[i]) : ' ';
}

std::vector<uint8_t> SoundBuildChunks(const SoundRiffBuilder& builder, bool bigEndian) {
  std::vector<uint8_t> out(12);
  SoundPutTag(out, 0, bigEndian ? "RIFX" : "RIFF");
  SoundPutTag(out, 8, builder.form);
  for (const SoundRiffChunk& chunk : builder.chunks) {
    const size_t at = out.size();
    out.resize(at + 8);
    SoundPutTag(out, at, chunk.id);
    const uint32_t size =
        chunk.statedSize >= 0 ? static_cast<uint32_t>(chunk.statedSize) : static_cast<uint32_t>(chunk.payload.size());
    if (bigEndian) {
      SoundPutBe32(out, at + 4, size);
    } else {
      SoundPutLe32(out, at + 4, size);
    }
    out.insert(out.end(), chunk.payload.begin(), chunk.payload.end());
    if (builder.padOdd && (chunk.payload.size() & 1)) out.push_back(0);
  }
  const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  if (bigEndian) {
    SoundPutBe32(out, 4, riffSize);
  } else {
    SoundPutLe32(out, 4, riffSize);
  }
  return out;
}

uint32_t SoundLoadWord(const std::vector<uint8_t>& b, size_t at) {
  uint32_t w;
  std::memcpy(&w, b.data() + at, 4);
  return w;
}
void SoundStoreWord(std::vector<uint8_t>& b, size_t at, uint32_t w) { std::memcpy(b.data() + at, &w, 4); }

}  // namespace

std::vector<uint8_t> SoundRiffBuilder::Build() const { return SoundBuildChunks(*this, false); }

std::vector<uint8_t> SoundBuildBigEndianChunkFile(const SoundRiffBuilder& builder) {
  return SoundBuildChunks(builder, true);
}

std::vector<uint8_t> SoundFmtPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> p(16);
  SoundPutLe16(p, 0, tag);
  SoundPutLe16(p, 2, channels);
  SoundPutLe32(p, 4, rate);
  SoundPutLe32(p, 8, rate * channels * bits / 8);
  SoundPutLe16(p, 12, channels * bits / 8);
  SoundPutLe16(p, 14, bits);
  return p;
}

std::vector<uint8_t> SoundFmtExtensiblePayload(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t subFormat) {
  std::vector<uint8_t> p = SoundFmtPayload(0xFFFE, channels, rate, bits);
  p.resize(40);
  SoundPutLe16(p, 16, 22);
  SoundPutLe16(p, 18, bits);
  SoundPutLe32(p, 24, subFormat);
  return p;
}

std::vector<uint8_t> SoundFactPayload(uint32_t samples, uint32_t delay) {
  std::vector<uint8_t> p(12);
  SoundPutLe32(p, 0, samples);
  SoundPutLe32(p, 8, delay);
  return p;
}

std::vector<uint8_t> SoundSmplPayload(const std::vector<SoundLoop>& loops) {
  std::vector<uint8_t> p(36 + 24 * loops.size());
  SoundPutLe32(p, 28, static_cast<uint32_t>(loops.size()));
  for (size_t i = 0; i < loops.size(); ++i) {
    SoundPutLe32(p, 36 + 24 * i + 8, loops[i].start);
    SoundPutLe32(p, 36 + 24 * i + 12, loops[i].end);
  }
  return p;
}

std::vector<uint8_t> SoundPcmFile(const SoundPcmSpec& spec, const std::vector<uint8_t>& payload) {
  SoundRiffBuilder builder;
  const uint16_t tag = spec.isFloat ? 3 : 1;
  builder.chunks.push_back({"fmt ", spec.extensible
                                        ? SoundFmtExtensiblePayload(spec.channels, spec.rate, spec.bits, tag)
                                        : SoundFmtPayload(tag, spec.channels, spec.rate, spec.bits)});
  if (!spec.loops.empty()) builder.chunks.push_back({"smpl", SoundSmplPayload(spec.loops)});
  builder.chunks.push_back({"data", payload});
  return builder.Build();
}

std::vector<uint8_t> SoundPcm16Bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) SoundPutLe16(out, 2 * i, static_cast<uint16_t>(samples[i]));
  return out;
}

std::vector<uint8_t> SoundFloatBytes(const std::vector<float>& samples) {
  std::vector<uint8_t> out(samples.size() * 4);
  for (size_t i = 0; i < samples.size(); ++i) SoundPutLe32(out, 4 * i, std::bit_cast<uint32_t>(samples[i]));
  return out;
}

std::vector<uint8_t> SoundAdtsStream(uint32_t frames, uint32_t frameBytes, uint32_t channels, uint32_t rateIndex,
                                     int corrupt) {
  std::vector<uint8_t> out(size_t{frames} * frameBytes);
  for (uint32_t f = 0; f < frames; ++f) {
    uint8_t* h = out.data() + size_t{f} * frameBytes;
    h[0] = static_cast<int>(f) == corrupt ? 0x12 : 0xFF;
    h[1] = 0xF1;  // MPEG-4, no CRC
    h[2] = static_cast<uint8_t>((1 << 6) | ((rateIndex & 0xF) << 2) | ((channels >> 2) & 1));
    h[3] = static_cast<uint8_t>(((channels & 3) << 6) | ((frameBytes >> 11) & 3));
    h[4] = static_cast<uint8_t>(frameBytes >> 3);
    h[5] = static_cast<uint8_t>(((frameBytes & 7) << 5) | 0x1F);
    h[6] = 0xFC;
  }
  return out;
}

std::vector<uint8_t> SoundVagFile(uint32_t rate, uint8_t channels, const std::vector<uint8_t>& stepFlags) {
  const uint32_t perStep = 16u * (channels == 0 ? 1 : channels);
  const uint32_t dataBytes = static_cast<uint32_t>(stepFlags.size()) * perStep;
  std::vector<uint8_t> out(48 + dataBytes);
  SoundPutTag(out, 0, "VAGp");
  SoundPutBe32(out, 4, 0x20);
  SoundPutBe32(out, 12, dataBytes);
  SoundPutBe32(out, 16, rate);
  out[30] = channels;
  for (size_t s = 0; s < stepFlags.size(); ++s) {
    for (uint32_t c = 0; c < perStep / 16; ++c) out[48 + s * perStep + c * 16 + 1] = stepFlags[s];
  }
  return out;
}

namespace {

constexpr float kSoundVagFilters[5][2] = {{0.0f, 0.0f},
                                          {60.0f / 64.0f, 0.0f},
                                          {115.0f / 64.0f, -52.0f / 64.0f},
                                          {98.0f / 64.0f, -55.0f / 64.0f},
                                          {122.0f / 64.0f, -60.0f / 64.0f}};

int16_t SoundVagClamp(float y) {
  if (y >= 32767.0f) return 32767;
  if (y > -32768.0f) return static_cast<int16_t>(y);
  return -32768;
}

}  // namespace

std::vector<uint8_t> SoundVagEncode(const std::vector<int16_t>& samples) {
  const size_t blocks = (samples.size() + 27) / 28;
  std::vector<uint8_t> out(blocks * 16);
  float previous = 0.0f, second = 0.0f;
  for (size_t b = 0; b < blocks; ++b) {
    double bestError = -1.0;
    uint8_t best[16] = {};
    float bestPrevious = 0.0f, bestSecond = 0.0f;
    for (int filter = 0; filter < 5; ++filter) {
      for (int shift = 0; shift <= 12; ++shift) {
        uint8_t block[16] = {};
        block[0] = static_cast<uint8_t>((filter << 4) | shift);
        float p1 = previous, p2 = second;
        double error = 0.0;
        for (int i = 0; i < 28; ++i) {
          const size_t at = b * 28 + i;
          const int target = at < samples.size() ? samples[at] : 0;
          const float predicted = kSoundVagFilters[filter][0] * p1 + kSoundVagFilters[filter][1] * p2;
          int bestNibble = 0;
          float bestY = 0.0f;
          double bestE = -1.0;
          for (int v = -8; v <= 7; ++v) {
            const int32_t step = static_cast<int16_t>(static_cast<uint16_t>((v & 15) << 12)) >> shift;
            const float y = static_cast<float>(step) + predicted;
            const double e = std::abs(static_cast<double>(SoundVagClamp(y)) - target);
            if (bestE < 0 || e < bestE) {
              bestE = e;
              bestNibble = v;
              bestY = y;
            }
          }
          error += bestE * bestE;
          block[2 + i / 2] |= static_cast<uint8_t>((bestNibble & 15) << ((i & 1) * 4));
          p2 = p1;
          p1 = bestY;
        }
        if (bestError < 0 || error < bestError) {
          bestError = error;
          std::memcpy(best, block, 16);
          bestPrevious = p1;
          bestSecond = p2;
        }
      }
    }
    std::memcpy(out.data() + b * 16, best, 16);
    previous = bestPrevious;
    second = bestSecond;
  }
  return out;
}

std::vector<uint8_t> SoundVagFileOf(uint32_t rate, const std::vector<uint8_t>& blocks) {
  std::vector<uint8_t> out(48);
  SoundPutTag(out, 0, "VAGp");
  SoundPutBe32(out, 4, 0x20);
  SoundPutBe32(out, 12, static_cast<uint32_t>(blocks.size()));
  SoundPutBe32(out, 16, rate);
  out.insert(out.end(), blocks.begin(), blocks.end());
  return out;
}

std::vector<uint8_t> SoundIvagFile(uint32_t rate, uint32_t frames, uint32_t loopStart, uint32_t loopEnd,
                                   uint32_t interleave, const std::vector<std::vector<uint8_t>>& channelBlocks) {
  const uint32_t channels = static_cast<uint32_t>(channelBlocks.size());
  const uint32_t perChannel = channels == 0 ? 0 : static_cast<uint32_t>(channelBlocks[0].size());
  const uint32_t chunk = interleave == 0 ? perChannel : interleave;
  const uint32_t groups = chunk == 0 ? 0 : (perChannel + chunk - 1) / chunk;
  std::vector<uint8_t> out(64 + size_t{groups} * chunk * channels);
  SoundPutTag(out, 0, "IVAG");
  SoundPutBe32(out, 8, channels);
  SoundPutBe32(out, 12, rate);
  SoundPutBe32(out, 16, frames);
  SoundPutBe32(out, 20, loopStart);
  SoundPutBe32(out, 24, loopEnd);
  SoundPutBe32(out, 28, interleave);
  SoundPutBe32(out, 40, 64);
  SoundPutBe32(out, 44, perChannel);
  for (uint32_t g = 0; g < groups; ++g) {
    for (uint32_t c = 0; c < channels; ++c) {
      for (uint32_t i = 0; i < chunk && g * chunk + i < channelBlocks[c].size(); ++i) {
        out[64 + (size_t{g} * channels + c) * chunk + i] = channelBlocks[c][g * chunk + i];
      }
    }
  }
  return out;
}

std::vector<uint8_t> SoundDspHeader(uint32_t samples, uint32_t nibbles, uint32_t rate, uint16_t looped,
                                    uint32_t loopStartNibble, uint32_t loopEndNibble) {
  std::vector<uint8_t> out(96);
  SoundPutBe32(out, 0, samples);
  SoundPutBe32(out, 4, nibbles);
  SoundPutBe32(out, 8, rate);
  SoundPutBe16(out, 12, looped);
  SoundPutBe32(out, 16, loopStartNibble);
  SoundPutBe32(out, 20, loopEndNibble);
  return out;
}

const int16_t kSoundDspCoefficients[16] = {0,    0,     2048, 0,    4096, -2048, 3584, -1536,
                                           3072, -1024, 1024, 1024, 3840, -1920, 2560, -512};

std::vector<uint8_t> SoundDspEncode(const std::vector<int16_t>& samples, const int16_t (&coefficients)[16]) {
  const size_t frames = (samples.size() + 13) / 14;
  std::vector<uint8_t> out(frames * 8);
  int32_t h1 = 0, h2 = 0;
  for (size_t f = 0; f < frames; ++f) {
    double bestError = -1.0;
    uint8_t best[8] = {};
    int32_t bestH1 = 0, bestH2 = 0;
    for (int pair = 0; pair < 8; ++pair) {
      for (int exponent = 0; exponent <= 12; ++exponent) {
        uint8_t frame[8] = {};
        frame[0] = static_cast<uint8_t>((pair << 4) | exponent);
        int64_t p1 = h1, p2 = h2;
        double error = 0.0;
        for (int i = 0; i < 14; ++i) {
          const size_t at = f * 14 + i;
          const int64_t target = at < samples.size() ? samples[at] : 0;
          int bestNibble = 0;
          int64_t bestSample = 0, bestE = -1;
          for (int v = -8; v <= 7; ++v) {
            int64_t sample = (coefficients[2 * pair] * p1 + coefficients[2 * pair + 1] * p2 +
                              v * (int64_t{1} << exponent) * 2048 + 1024) >>
                             11;
            sample = sample > 32767 ? 32767 : sample < -32768 ? -32768 : sample;
            const int64_t e = sample > target ? sample - target : target - sample;
            if (bestE < 0 || e < bestE) {
              bestE = e;
              bestNibble = v;
              bestSample = sample;
            }
          }
          error += static_cast<double>(bestE) * static_cast<double>(bestE);
          frame[1 + i / 2] |= static_cast<uint8_t>((bestNibble & 15) << ((i & 1) ? 0 : 4));
          p2 = p1;
          p1 = bestSample;
        }
        if (bestError < 0 || error < bestError) {
          bestError = error;
          std::memcpy(best, frame, 8);
          bestH1 = static_cast<int32_t>(p1);
          bestH2 = static_cast<int32_t>(p2);
        }
      }
    }
    std::memcpy(out.data() + f * 8, best, 8);
    h1 = bestH1;
    h2 = bestH2;
  }
  return out;
}

std::vector<uint8_t> SoundDspFile(uint32_t rate, uint32_t samples, const int16_t (&coefficients)[16],
                                  const std::vector<uint8_t>& frames) {
  uint32_t nibbles = samples + 2 * (samples / 14) + 2;
  if (samples % 14 == 0) nibbles -= 2;
  std::vector<uint8_t> out = SoundDspHeader(samples, nibbles, rate, 0, 0, 0);
  for (int i = 0; i < 16; ++i) SoundPutBe16(out, 28 + 2 * i, static_cast<uint16_t>(coefficients[i]));
  out.insert(out.end(), frames.begin(), frames.end());
  return out;
}

std::vector<uint8_t> SoundIdspFile(uint32_t rate, uint32_t samples, uint32_t loopStart, uint32_t loopEnd,
                                   uint32_t interleave, const int16_t (&coefficients)[16],
                                   const std::vector<std::vector<uint8_t>>& channelFrames) {
  const uint32_t channels = static_cast<uint32_t>(channelFrames.size());
  const uint32_t perChannel = channels == 0 ? 0 : static_cast<uint32_t>(channelFrames[0].size());
  const uint32_t chunk = interleave == 0 ? perChannel : interleave;
  const uint32_t blocks = chunk == 0 ? 0 : (perChannel + chunk - 1) / chunk;
  const uint32_t payload = 64 + 96 * channels;
  std::vector<uint8_t> out(payload + size_t{blocks} * chunk * channels);
  SoundPutTag(out, 0, "IDSP");
  SoundPutBe32(out, 8, channels);
  SoundPutBe32(out, 12, rate);
  SoundPutBe32(out, 16, samples);
  SoundPutBe32(out, 20, loopStart);
  SoundPutBe32(out, 24, loopEnd);
  SoundPutBe32(out, 28, interleave);
  SoundPutBe32(out, 32, 64);
  SoundPutBe32(out, 40, payload);
  SoundPutBe32(out, 44, perChannel);
  for (uint32_t c = 0; c < channels; ++c) {
    for (int i = 0; i < 16; ++i) SoundPutBe16(out, 64 + 96 * c + 28 + 2 * i, static_cast<uint16_t>(coefficients[i]));
  }
  for (uint32_t b = 0; b < blocks; ++b) {
    for (uint32_t c = 0; c < channels; ++c) {
      for (uint32_t i = 0; i < chunk && b * chunk + i < channelFrames[c].size(); ++i) {
        out[payload + (size_t{b} * channels + c) * chunk + i] = channelFrames[c][b * chunk + i];
      }
    }
  }
  return out;
}

namespace {

constexpr int16_t kSoundImaSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kSoundImaIndex[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

void SoundPutBe64(std::vector<uint8_t>& b, size_t at, uint64_t v) {
  SoundPutBe32(b, at, static_cast<uint32_t>(v >> 32));
  SoundPutBe32(b, at + 4, static_cast<uint32_t>(v));
}

}  // namespace

std::vector<uint8_t> SoundCafIma4File(uint32_t rate, const std::vector<std::vector<int16_t>>& channelSamples) {
  const uint32_t channels = static_cast<uint32_t>(channelSamples.size());
  const uint32_t samples = channels == 0 ? 0 : static_cast<uint32_t>(channelSamples[0].size());
  const uint32_t packets = (samples + 63) / 64;
  const uint32_t bytesPerPacket = 34 * channels;
  std::vector<uint8_t> out(104 + size_t{packets} * bytesPerPacket);
  SoundPutTag(out, 0, "caff");
  SoundPutBe16(out, 4, 1);
  SoundPutTag(out, 8, "desc");
  SoundPutBe64(out, 12, 32);
  SoundPutBe64(out, 20, std::bit_cast<uint64_t>(static_cast<double>(rate)));
  SoundPutTag(out, 28, "ima4");
  SoundPutBe32(out, 36, bytesPerPacket);
  SoundPutBe32(out, 40, 64);
  SoundPutBe32(out, 44, channels);
  SoundPutTag(out, 52, "pakt");
  SoundPutBe64(out, 56, 24);
  SoundPutBe64(out, 64, packets);
  SoundPutBe64(out, 72, samples);
  SoundPutTag(out, 88, "data");
  SoundPutBe64(out, 92, 4 + uint64_t{packets} * bytesPerPacket);
  for (uint32_t c = 0; c < channels; ++c) {
    int predictor = 0, index = 0;
    for (uint32_t p = 0; p < packets; ++p) {
      uint8_t* part = out.data() + 104 + size_t{p} * bytesPerPacket + 34 * c;
      predictor = static_cast<int16_t>(predictor & 0xFF80);
      part[0] = static_cast<uint8_t>((predictor >> 8) & 0xFF);
      part[1] = static_cast<uint8_t>((predictor & 0x80) | index);
      for (uint32_t j = 0; j < 64; ++j) {
        const uint32_t at = p * 64 + j;
        const int target = at < samples ? channelSamples[c][at] : 0;
        const int step = kSoundImaSteps[index];
        int delta = target - predictor;
        int code = 0;
        if (delta < 0) {
          code = 8;
          delta = -delta;
        }
        int diff = step >> 3;
        if (delta >= step) {
          code |= 4;
          delta -= step;
          diff += step;
        }
        if (delta >= step >> 1) {
          code |= 2;
          delta -= step >> 1;
          diff += step >> 1;
        }
        if (delta >= step >> 2) {
          code |= 1;
          diff += step >> 2;
        }
        predictor += (code & 8) ? -diff : diff;
        predictor = predictor > 32767 ? 32767 : predictor < -32768 ? -32768 : predictor;
        index += kSoundImaIndex[code & 7];
        index = index < 0 ? 0 : index > 88 ? 88 : index;
        part[2 + j / 2] |= static_cast<uint8_t>(code << ((j & 1) ? 4 : 0));
      }
    }
  }
  return out;
}

std::vector<uint8_t> SoundMagicHeader(const std::string& magic, const std::string& inner, uint32_t size,
                                      const std::vector<SoundBeWord>& words) {
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < 4 && i < magic.size() && i < size; ++i) out[i] = static_cast<uint8_t>(magic[i]);
  if (!inner.empty() && size >= 12) SoundPutTag(out, 8, inner);
  for (const SoundBeWord& w : words) {
    if (w.offset + 4 <= size) SoundPutBe32(out, w.offset, w.value);
  }
  return out;
}

std::vector<uint8_t> SoundScrambleChunkFile(const std::vector<uint8_t>& plain, bool bigEndian) {
  std::vector<uint8_t> out = plain;
  if (out.size() < 12) return out;
  const uint32_t word1 = SoundLoadWord(out, 4);
  const uint32_t key = std::rotl(word1, 16) ^ kZoscScrambleMask;
  auto sizeOf = [&](size_t at) {
    const uint32_t s = SoundLoadWord(out, at + 4);
    return (uint64_t{bigEndian ? zoscByteSwap32(s) : s} + 1) & ~uint64_t{1};
  };
  auto isData = [&](size_t at) {
    return std::memcmp(out.data() + at, "data", 4) == 0 || std::memcmp(out.data() + at, "sdat", 4) == 0;
  };
  // The last data chunk's payload is the key of every other payload.
  size_t dataAt = 0;
  for (size_t at = 12; at + 8 <= out.size(); at += 8 + sizeOf(at)) {
    if (isData(at)) dataAt = at + 8;
  }
  for (size_t at = 12; at + 8 <= out.size();) {
    const uint64_t size = sizeOf(at);
    if (!isData(at) && size > 1) {
      for (uint64_t i = 0; i < size && at + 8 + i < out.size() && dataAt + i < out.size(); ++i) {
        out[at + 8 + i] ^= out[dataAt + i];
      }
    }
    SoundStoreWord(out, at, SoundLoadWord(out, at) ^ key);
    SoundStoreWord(out, at + 4, SoundLoadWord(out, at + 4) ^ key);
    at += 8 + size;
  }
  SoundStoreWord(out, 8, SoundLoadWord(out, 8) ^ key);
  SoundStoreWord(out, 0, SoundLoadWord(out, 0) ^ kZoscScrambleMask);
  SoundStoreWord(out, 4, word1 ^ kZoscScrambleMask);
  return out;
}
