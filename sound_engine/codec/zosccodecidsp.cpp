// The interleaved DSP ADPCM codec: "IDSP" files whose channels (at most 8,
// each with its own eight coefficient pairs) are interleaved in blocks of
// 8-byte frames; loops, seeks and streams through a ring window.
#include <cstring>

#include "core/zoscfourcc.h"
#include "codec/zosccodecshared.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kIdspMaxChannels = 8;
constexpr uint32_t kIdspStateSize = 632;

struct IdspStreamState {
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t payloadOffset;
  uint32_t sampleRate;
  uint32_t totalSamples;
  uint32_t position;
  uint32_t loopStart;
  uint32_t loopEnd;  // 0: no loop
  uint32_t endPosition;
  uint32_t skip;
  uint32_t blockStart;
  uint32_t channelByte;
  uint32_t loopStartByte;
  uint32_t endByte;
  uint32_t loopStartChannelByte;
  uint32_t endChannelByte;
  uint32_t ringStart;
  uint32_t decoderLaps;
  uint32_t ringCapacity;
  uint32_t received;
  uint32_t ringWriteBase;
  uint32_t receiverLaps;
  uint32_t left;
  uint32_t interleave;
  uint32_t blockOffset;
  uint32_t channels;
  int16_t decoded[kIdspMaxChannels][14];
  int16_t history[kIdspMaxChannels][2];  // newest first
  int16_t coefficients[kIdspMaxChannels][16];
  uint8_t fresh;
};
static_assert(sizeof(IdspStreamState) <= kIdspStateSize);

zoscResult IdspGetStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*,
                             uint32_t* out) {
  *out = kIdspStateSize;
  return kZoscOk;
}

bool IdspLooping(const IdspStreamState* s) { return s->loopEnd != 0; }
uint32_t IdspGroup(const IdspStreamState* s) { return s->channels * s->interleave; }
bool IdspIsRing(const IdspStreamState* s) { return s->ringCapacity < s->endByte; }

zoscResult IdspOpenStream(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                          const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                          uint32_t* writableSize) {
  auto* s = static_cast<IdspStreamState*>(stream);
  std::memset(s, 0, kIdspStateSize);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  if (available < 4) return kZoscCodecHeaderShort;
  if (std::memcmp(bytes, "IDSP", 4) != 0) return kZoscCodecNotMyFormat;
  if (available < 64) return kZoscCodecHeaderShort;
  s->data = bytes;
  s->dataSize = dataSize;
  s->channels = zoscReadBe32(bytes + 8);
  s->sampleRate = zoscReadBe32(bytes + 12);
  s->totalSamples = zoscReadBe32(bytes + 16);
  s->loopStart = zoscReadBe32(bytes + 20);
  s->loopEnd = zoscReadBe32(bytes + 24);
  s->interleave = zoscReadBe32(bytes + 28);
  const uint32_t headers = zoscReadBe32(bytes + 32);
  s->payloadOffset = zoscReadBe32(bytes + 40);
  const uint32_t channelData = zoscReadBe32(bytes + 44);
  if (s->channels == 0 || s->channels > kIdspMaxChannels) return kZoscCodecLayoutUnsupported;
  if (s->interleave == 0) {
    if (uint64_t{available} < uint64_t{s->payloadOffset} + uint64_t{s->channels} * channelData) {
      return kZoscCodecNeedsWholeData;
    }
    s->interleave = channelData;
  }
  if (s->interleave == 0 || s->interleave % 8 != 0 || uint64_t{s->interleave} * s->channels > 0xFFFFFFFFu) {
    return kZoscCodecLayoutUnsupported;
  }
  // Every channel header, and the payload's start, must lie in the data.
  if (uint64_t{headers} + uint64_t{96} * s->channels > available || s->payloadOffset > dataSize) {
    return kZoscCodecHeaderShort;
  }
  for (uint32_t c = 0; c < s->channels; ++c) {
    const uint8_t* coefficients = bytes + headers + 96 * c + 28;
    for (int i = 0; i < 16; ++i) {
      s->coefficients[c][i] = static_cast<int16_t>((coefficients[2 * i] << 8) | coefficients[2 * i + 1]);
    }
  }
  if (s->loopStart >= s->loopEnd) s->loopStart = s->loopEnd = 0;
  s->endPosition = IdspLooping(s) ? s->loopEnd : s->totalSamples;
  s->loopStartChannelByte = s->loopStart / 14 * 8;
  const uint64_t endChannelByte = (uint64_t{s->endPosition} + 13) / 14 * 8;
  const uint64_t group = IdspGroup(s);
  const uint64_t endByte = (endChannelByte + s->interleave - 1) / s->interleave * group;
  if (endByte > 0xFFFFFFFFu) return kZoscCodecLayoutUnsupported;
  s->endChannelByte = static_cast<uint32_t>(endChannelByte);
  s->endByte = static_cast<uint32_t>(endByte);
  s->loopStartByte = s->channels * (s->loopStartChannelByte - s->loopStartChannelByte % s->interleave);
  s->ringCapacity = static_cast<uint32_t>((dataSize - s->payloadOffset) / group * group);
  if (s->ringCapacity == 0) return kZoscCodecHeaderShort;
  s->received = available > s->payloadOffset ? available - s->payloadOffset : 0;
  if (s->received >= s->endByte) {
    s->receiverLaps = 1;
    s->received = s->loopStartByte;
    s->ringWriteBase = (s->endByte - s->loopStartByte) % s->ringCapacity;
  }
  *info = zoscCodecStreamInfo{s->totalSamples, s->channels, s->sampleRate, s->loopStart, s->loopEnd};
  *stateSize = kIdspStateSize;
  *writableSize = kIdspStateSize;
  return kZoscOk;
}

void IdspDecodeFrame(IdspStreamState* s, uint32_t channel, const uint8_t* frame) {
  const uint32_t pair = frame[0] >> 4;
  const int64_t c1 = pair < 8 ? s->coefficients[channel][2 * pair] : 0;
  const int64_t c2 = pair < 8 ? s->coefficients[channel][2 * pair + 1] : 0;
  const int64_t scale = static_cast<int16_t>(static_cast<uint16_t>(1u << (frame[0] & 15)));
  int16_t* history = s->history[channel];
  for (uint32_t i = 0; i < 14; ++i) {
    const int nibble = (frame[1 + i / 2] >> ((i & 1) ? 0 : 4)) & 15;
    const int64_t v = nibble >= 8 ? nibble - 16 : nibble;
    int64_t sample = (c1 * history[0] + c2 * history[1] + v * scale * 2048 + 1024) >> 11;
    if (sample > 32767) sample = 32767;
    if (sample < -32768) sample = -32768;
    history[1] = history[0];
    history[0] = static_cast<int16_t>(sample);
    s->decoded[channel][i] = static_cast<int16_t>(sample);
  }
}

zoscResult IdspDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                      uint32_t* flags, void*, uint32_t) {
  auto* s = static_cast<IdspStreamState*>(stream);
  const bool ring = IdspIsRing(s);
  const uint32_t group = IdspGroup(s);
  uint32_t delivered = 0;
  while (n > 0) {
    if (s->left == 0) {
      if (ring && s->receiverLaps == s->decoderLaps && uint64_t{s->received} < uint64_t{s->blockStart} + group) {
        break;
      }
      for (uint32_t c = 0; c < s->channels; ++c) {
        const uint64_t at =
            (uint64_t{c} * s->interleave + s->ringStart + s->blockStart + s->blockOffset) % s->ringCapacity;
        IdspDecodeFrame(s, c, s->data + s->payloadOffset + at);
      }
      s->channelByte += 8;
      s->blockOffset += 8;
      if (s->blockOffset >= s->interleave) {
        s->blockOffset = 0;
        s->blockStart += group;
      }
      s->left = 14 - s->skip;
      s->skip = 0;
      if (s->channelByte >= s->endChannelByte) {
        if (IdspLooping(s)) {
          ++s->decoderLaps;
          s->channelByte = s->loopStartChannelByte;
          s->blockOffset = s->loopStartChannelByte % s->interleave;
          s->blockStart = s->loopStartByte;
          if (ring) {
            s->ringStart =
                static_cast<uint32_t>((uint64_t{s->endByte} + s->ringStart - s->loopStartByte) % s->ringCapacity);
          }
        } else {
          s->blockStart = 0;
          s->channelByte = 0;
        }
      }
    }
    const uint32_t k = s->left < n ? s->left : n;
    for (uint32_t c = 0; c < s->channels; ++c) {
      if (out[c] != nullptr) std::memcpy(out[c] + delivered, s->decoded[c] + (14 - s->left), k * sizeof(int16_t));
    }
    s->left -= k;
    delivered += k;
    n -= k;
    s->position += k;
    if (s->position >= s->endPosition) {
      if (!IdspLooping(s)) {
        *flags |= kZoscDecodeEnded;
        break;
      }
      s->position = s->loopStart;
      *flags |= kZoscDecodeLooped;
    }
  }
  *outFrames = delivered;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult IdspSeek(void* stream, uint32_t sample) {
  auto* s = static_cast<IdspStreamState*>(stream);
  s->position = sample;
  s->channelByte = sample / 14 * 8;
  s->blockOffset = s->channelByte % s->interleave;
  s->blockStart = s->channels * (s->channelByte - s->blockOffset);
  s->ringStart = 0;
  s->decoderLaps = 0;
  if (IdspIsRing(s)) {
    s->received = s->blockStart;
    s->ringWriteBase = 0;
    s->receiverLaps = 0;
  }
  s->skip = sample % 14;
  s->left = 0;
  s->fresh = 1;
  return kZoscOk;
}

uint32_t IdspIsDataReady(void* stream, uint32_t) {
  const auto* s = static_cast<const IdspStreamState*>(stream);
  if (s->receiverLaps != s->decoderLaps) return 1;
  return uint64_t{s->received} >= uint64_t{s->blockStart} + IdspGroup(s) ? 1 : 0;
}

zoscResult IdspGetWriteRegion(void* stream, void** pointer, uint32_t* size, uint32_t* fileOffset) {
  auto* s = static_cast<IdspStreamState*>(stream);
  *pointer = nullptr;
  *size = 0;
  *fileOffset = 0;
  if (!IdspIsRing(s)) {
    if (s->receiverLaps == 0 && s->received < s->endByte) {
      *pointer = const_cast<uint8_t*>(s->data) + s->payloadOffset + s->received;
      *size = s->endByte - s->received;
      *fileOffset = s->payloadOffset + s->received;
    }
    return kZoscOk;
  }
  if (s->receiverLaps != s->decoderLaps && !IdspLooping(s)) return kZoscOk;
  const uint32_t writeEdge =
      s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->received) % s->ringCapacity);
  const uint32_t readEdge =
      s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringStart} + s->blockStart) % s->ringCapacity);
  *pointer = const_cast<uint8_t*>(s->data) + writeEdge;
  *fileOffset = s->payloadOffset + s->received;
  if (writeEdge == readEdge && s->received != s->blockStart) {
    *size = 0;
  } else if (s->fresh != 0 || writeEdge >= readEdge) {
    s->fresh = 0;
    *size = s->payloadOffset + s->ringCapacity - writeEdge;
  } else {
    *size = readEdge - writeEdge;
  }
  return kZoscOk;
}

zoscResult IdspCommitWrite(void* stream, uint32_t bytes) {
  auto* s = static_cast<IdspStreamState*>(stream);
  s->received += bytes;
  if (s->received >= s->endByte) {
    ++s->receiverLaps;
    s->received = s->loopStartByte;
    s->ringWriteBase =
        static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->endByte - s->loopStartByte) % s->ringCapacity);
  }
  return kZoscOk;
}

}  // namespace

extern const zoscCodecDescriptor zoscCodecIdsp = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("IDSP"),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     IdspGetStreamSize,
     IdspOpenStream,
     {zoscCodecNoStreamStep, IdspDecode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, IdspSeek, IdspIsDataReady,
      IdspGetWriteRegion, IdspCommitWrite}},
};
