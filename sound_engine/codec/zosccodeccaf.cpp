// The CAF IMA4 codec: Core Audio Format files whose audio is IMA ADPCM in
// packets of 64 samples a channel (a 2-byte preamble and 32 bytes of codes).
// The whole file lies in memory; the sound plays once.
#include <cmath>
#include <cstring>

#include "core/zoscfourcc.h"
#include "codec/zosccodecshared.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kCafStateHeader = 88;
constexpr uint32_t kCafChannelBytes = 34;

struct CafStreamState {
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t payloadOffset;
  uint32_t position;
  uint32_t bytesPerPacket;
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t totalSamples;
  uint32_t loopStart;
  uint32_t loopEnd;
  uint32_t endPosition;
  uint32_t framesPerPacket;
};
static_assert(sizeof(CafStreamState) <= kCafStateHeader);

// Behind the 88-byte header: every channel's predictor, then every
// channel's step index.
int32_t* CafPredictors(CafStreamState* s) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(s) + kCafStateHeader);
}
int32_t* CafStepIndices(CafStreamState* s) { return CafPredictors(s) + s->channels; }

constexpr int16_t kCafStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int8_t kCafIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

uint64_t CafBe64(const uint8_t* p) { return (uint64_t{zoscReadBe32(p)} << 32) | zoscReadBe32(p + 4); }

zoscResult CafNothingCommit(void*, uint32_t) { return kZoscOk; }
uint32_t CafAlwaysReady(void*, uint32_t) { return 1; }
zoscResult CafNoRegion(void*, void**, uint32_t*, uint32_t*) { return kZoscOk; }

// The channel count, once the header fields it needs are present and sound.
zoscResult CafChannels(const uint8_t* bytes, uint32_t available, uint32_t* channels) {
  if (available < 48) return kZoscCodecHeaderShort;
  if (std::memcmp(bytes + 28, "ima4", 4) != 0) return kZoscCodecNotMyFormat;
  *channels = zoscReadBe32(bytes + 44);
  const uint32_t bytesPerPacket = zoscReadBe32(bytes + 36);
  // Every channel's 34 bytes must fit its share of the packet.
  if (*channels == 0 || bytesPerPacket / *channels < kCafChannelBytes) return kZoscCodecLayoutUnsupported;
  return kZoscOk;
}

zoscResult CafGetStreamSize(void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                            const zoscCodecStreamInfo*, uint32_t* out) {
  *out = 0;
  uint32_t channels = 0;
  const zoscResult result =
      CafChannels(static_cast<const uint8_t*>(data), available < dataSize ? available : dataSize, &channels);
  if (result == kZoscOk) *out = kCafStateHeader + 8 * channels;
  return result;
}

zoscResult CafOpenStream(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                         const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                         uint32_t* writableSize) {
  auto* s = static_cast<CafStreamState*>(stream);
  std::memset(s, 0, kCafStateHeader);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  if (available < 4) return kZoscCodecHeaderShort;
  if (std::memcmp(bytes, "caff", 4) != 0) return kZoscCodecNotMyFormat;
  uint32_t channels = 0;
  const zoscResult result = CafChannels(bytes, available, &channels);
  if (result != kZoscOk) return result;
  if (available < 88) return kZoscCodecHeaderShort;
  s->data = bytes;
  s->dataSize = dataSize;
  s->channels = channels;
  double rate;
  const uint64_t rateBits = CafBe64(bytes + 20);
  std::memcpy(&rate, &rateBits, 8);
  s->sampleRate = rate >= 0.0 && rate < 4294967296.0 ? static_cast<uint32_t>(rate) : 0;
  s->bytesPerPacket = zoscReadBe32(bytes + 36);
  s->framesPerPacket = zoscReadBe32(bytes + 40);
  // A packet's 32 code bytes hold at most 64 samples.
  if (s->framesPerPacket == 0 || s->framesPerPacket > 64) return kZoscCodecLayoutUnsupported;
  s->totalSamples = zoscReadBe32(bytes + 76);
  bool found = false;
  for (uint64_t p = 88; p + 12 <= available;) {
    const uint64_t size = CafBe64(bytes + p + 4);
    if (std::memcmp(bytes + p, "data", 4) == 0) {
      if (p + 16 > available) break;
      s->payloadOffset = static_cast<uint32_t>(p + 16);
      found = true;
      break;
    }
    if (size > available - p - 12) break;
    p += 12 + size;
  }
  if (!found) return kZoscCodecHeaderShort;
  // Only the packets the data holds are played, whatever the table counts.
  const uint64_t packets = (available - s->payloadOffset) / s->bytesPerPacket;
  const uint64_t held = packets * s->framesPerPacket;
  if (held < s->totalSamples) s->totalSamples = static_cast<uint32_t>(held);
  s->endPosition = s->totalSamples;
  for (uint32_t c = 0; c < channels; ++c) CafPredictors(s)[c] = CafStepIndices(s)[c] = 0;
  *info = zoscCodecStreamInfo{s->totalSamples, channels, s->sampleRate, 0, 0};
  *stateSize = kCafStateHeader;
  *writableSize = kCafStateHeader;
  return kZoscOk;
}

zoscResult CafDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                     uint32_t* flags, void*, uint32_t) {
  auto* s = static_cast<CafStreamState*>(stream);
  uint32_t delivered = 0;
  while (n > 0) {
    if (s->position >= s->endPosition) {
      *flags |= kZoscDecodeEnded;
      break;
    }
    const uint32_t packet = s->position / s->framesPerPacket;
    const uint32_t e = s->position % s->framesPerPacket;
    const uint32_t count = s->framesPerPacket - e < n ? s->framesPerPacket - e : n;
    for (uint32_t c = 0; c < s->channels; ++c) {
      const uint8_t* part = s->data + s->payloadOffset + uint64_t{packet} * s->bytesPerPacket +
                            uint64_t{c} * (s->bytesPerPacket / s->channels);
      int32_t predictor = CafPredictors(s)[c], index = CafStepIndices(s)[c];
      if (e == 0) {
        const uint32_t preamble = (uint32_t{part[0]} << 8) | part[1];
        predictor = static_cast<int16_t>(preamble & 0xFF80u);
        index = static_cast<int32_t>(preamble & 0x7Fu);
        if (index > 88) index = 88;
      }
      for (uint32_t j = e; j < e + count; ++j) {
        const uint32_t code = (part[2 + j / 2] >> ((j & 1) ? 4 : 0)) & 15u;
        const int32_t step = kCafStepTable[index];
        int32_t diff = step >> 3;
        if (code & 4) diff += step;
        if (code & 2) diff += step >> 1;
        if (code & 1) diff += step >> 2;
        predictor += (code & 8) ? -diff : diff;
        if (predictor > 32767) predictor = 32767;
        if (predictor < -32768) predictor = -32768;
        index += kCafIndexTable[code & 7];
        if (index < 0) index = 0;
        if (index > 88) index = 88;
        if (out[c] != nullptr) out[c][delivered + (j - e)] = static_cast<int16_t>(predictor);
      }
      CafPredictors(s)[c] = predictor;
      CafStepIndices(s)[c] = index;
    }
    s->position += count;
    delivered += count;
    n -= count;
    if (s->position >= s->endPosition) {
      *flags |= kZoscDecodeEnded;
      break;
    }
  }
  *outFrames = delivered;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult CafSeek(void* stream, uint32_t sample) {
  static_cast<CafStreamState*>(stream)->position = sample;
  return kZoscOk;
}

}  // namespace

extern const zoscCodecDescriptor zoscCodecCaf = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("CAF "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     CafGetStreamSize,
     CafOpenStream,
     {zoscCodecNoStreamStep, CafDecode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, CafSeek, CafAlwaysReady,
      CafNoRegion, CafNothingCommit}},
};
