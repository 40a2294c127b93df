// The DSP ADPCM codec: mono 4-bit ADPCM in 8-byte frames of 14 samples with
// eight predictor coefficient pairs from a 96-byte big-endian header. The
// data lies whole in memory; the sound plays once.
#include <cstring>

#include "core/zoscfourcc.h"
#include "codec/zosccodecshared.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kDspHeaderBytes = 96;
constexpr uint32_t kDspStateSize = 104;

struct DspStreamState {
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t position;
  uint32_t frameOffset;
  uint32_t samples;
  int16_t coefficients[16];
  int16_t history[2];  // newest first
  int16_t decoded[14];
  uint32_t left;
};
static_assert(sizeof(DspStreamState) <= kDspStateSize);

zoscResult DspNothingCommit(void*, uint32_t) { return kZoscOk; }
uint32_t DspAlwaysReady(void*, uint32_t) { return 1; }
zoscResult DspNoRegion(void*, void**, uint32_t*, uint32_t*) { return kZoscOk; }

zoscResult DspCheckHeader(const uint8_t* bytes, uint32_t available) {
  if (available < kDspHeaderBytes) return kZoscCodecHeaderShort;
  const uint64_t samples = zoscReadBe32(bytes);
  uint64_t nibbles = samples + 2 * (samples / 14) + 2;
  if (samples % 14 == 0) nibbles -= 2;
  return zoscReadBe32(bytes + 4) == nibbles ? kZoscOk : kZoscCodecNotMyFormat;
}

zoscResult DspGetStreamSize(void*, const void* data, uint32_t, uint32_t available, uint32_t, const zoscCodecStreamInfo*,
                            uint32_t* out) {
  const zoscResult result = DspCheckHeader(static_cast<const uint8_t*>(data), available);
  *out = result == kZoscOk ? kDspStateSize : 0;
  return result;
}

zoscResult DspOpenStream(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                         const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                         uint32_t* writableSize) {
  auto* s = static_cast<DspStreamState*>(stream);
  std::memset(s, 0, kDspStateSize);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  const zoscResult result = DspCheckHeader(bytes, available);
  if (result != kZoscOk) return result;
  s->data = bytes;
  s->dataSize = dataSize;
  // Only the frames the data holds are played, whatever the header counts.
  const uint64_t held = uint64_t{(dataSize - kDspHeaderBytes) / 8} * 14;
  s->samples = zoscReadBe32(bytes) < held ? zoscReadBe32(bytes) : static_cast<uint32_t>(held);
  for (int i = 0; i < 16; ++i) s->coefficients[i] = static_cast<int16_t>((bytes[28 + 2 * i] << 8) | bytes[29 + 2 * i]);
  *info = zoscCodecStreamInfo{s->samples, 1, zoscReadBe32(bytes + 8), 0, 0};
  *stateSize = kDspStateSize;
  *writableSize = kDspStateSize;
  return kZoscOk;
}

void DspDecodeFrame(DspStreamState* s) {
  const uint8_t* frame = s->data + kDspHeaderBytes + s->frameOffset;
  const uint32_t pair = frame[0] >> 4;
  // Pair numbers past the header's eight predict nothing.
  const int64_t c1 = pair < 8 ? s->coefficients[2 * pair] : 0;
  const int64_t c2 = pair < 8 ? s->coefficients[2 * pair + 1] : 0;
  const int64_t scale = int64_t{1} << (frame[0] & 15);
  for (uint32_t i = 0; i < 14; ++i) {
    const int nibble = (frame[1 + i / 2] >> ((i & 1) ? 0 : 4)) & 15;
    const int64_t v = nibble >= 8 ? nibble - 16 : nibble;
    int64_t sample = (c1 * s->history[0] + c2 * s->history[1] + v * scale * 2048 + 1024) >> 11;
    if (sample > 32767) sample = 32767;
    if (sample < -32768) sample = -32768;
    s->history[1] = s->history[0];
    s->history[0] = static_cast<int16_t>(sample);
    s->decoded[i] = static_cast<int16_t>(sample);
  }
  s->frameOffset += 8;
  s->left = 14;
}

zoscResult DspDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                     uint32_t* flags, void*, uint32_t) {
  auto* s = static_cast<DspStreamState*>(stream);
  uint32_t delivered = 0;
  while (n > 0) {
    if (s->position >= s->samples) {
      *flags |= kZoscDecodeEnded;
      break;
    }
    if (s->left == 0) DspDecodeFrame(s);
    const uint32_t k = s->left < n ? s->left : n;
    if (out[0] != nullptr) std::memcpy(out[0] + delivered, s->decoded + (14 - s->left), k * sizeof(int16_t));
    s->left -= k;
    s->position += k;
    delivered += k;
    n -= k;
  }
  *outFrames = delivered;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult DspSeek(void* stream, uint32_t sample) {
  auto* s = static_cast<DspStreamState*>(stream);
  s->position = sample;
  s->frameOffset = sample / 14 * 8;
  s->left = 0;
  return kZoscOk;
}

}  // namespace

extern const zoscCodecDescriptor zoscCodecDsp = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("DSP "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     DspGetStreamSize,
     DspOpenStream,
     {zoscCodecNoStreamStep, DspDecode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, DspSeek, DspAlwaysReady,
      DspNoRegion, DspNothingCommit}},
};
