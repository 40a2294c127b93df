// The PS-ADPCM codecs: 16-byte blocks of 28 four-bit samples with five
// predictor filters, mono behind a "VAGp" header or interleaved channels
// behind an "IVAG" header, from memory or a ring window counted in blocks.
// Mono data is the interleaved case with one channel and chunks of one
// block, so both share one decoder.
#include <cstring>

#include "core/zoscfourcc.h"
#include "codec/zosccodecshared.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kVagMaxChannels = 8;
constexpr uint32_t kVagBlockBytes = 16;
constexpr uint32_t kVagBlockSamples = 28;

struct VagChannel {
  int16_t samples[kVagBlockSamples];
  float previous;
  float second;
};

struct VagStreamState {
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t payloadOffset;
  uint32_t sampleRate;
  uint32_t frames;
  uint32_t position;
  uint32_t skip;
  uint32_t loopStart;
  uint32_t loopEnd;  // 0: no loop
  uint32_t ringStart;
  uint32_t decoderLaps;
  uint32_t ringCapacity;
  uint32_t received;
  uint32_t ringWriteBase;
  uint32_t receiverLaps;
  uint32_t left;
  uint32_t channels;
  uint32_t interleave;
  uint32_t chunkOffset;
  uint32_t groupOffset;
  VagChannel channel[1];  // as many as the stream's channels
};
constexpr uint32_t kVagMonoStateSize = 152;
constexpr uint32_t kIvagStateSize = 632;
static_assert(sizeof(VagStreamState) <= kVagMonoStateSize);
static_assert(sizeof(VagStreamState) + (kVagMaxChannels - 1) * sizeof(VagChannel) <= kIvagStateSize);

constexpr float kVagFilters[5][2] = {{0.0f, 0.0f},
                                     {60.0f / 64.0f, 0.0f},
                                     {115.0f / 64.0f, -52.0f / 64.0f},
                                     {98.0f / 64.0f, -55.0f / 64.0f},
                                     {122.0f / 64.0f, -60.0f / 64.0f}};

zoscResult VagMonoStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*,
                             uint32_t* out) {
  *out = kVagMonoStateSize;
  return kZoscOk;
}
zoscResult IvagStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*, uint32_t* out) {
  *out = kIvagStateSize;
  return kZoscOk;
}

// The figures that follow from the header; kept out of the state so that
// the mono state stays within its size.
bool VagLooping(const VagStreamState* s) { return s->loopEnd != 0; }
uint32_t VagEndPosition(const VagStreamState* s) { return VagLooping(s) ? s->loopEnd : s->frames; }
uint32_t VagLoopStartByte(const VagStreamState* s) { return s->loopStart / kVagBlockSamples * kVagBlockBytes; }
uint64_t VagEndByte(const VagStreamState* s) {
  return (uint64_t{VagEndPosition(s)} + 27) / kVagBlockSamples * kVagBlockBytes;
}
// The per-channel offset of the current block.
uint32_t VagBlockOffset(const VagStreamState* s) { return s->groupOffset / s->channels + s->chunkOffset; }
uint32_t VagLoopGroupBase(const VagStreamState* s) {
  const uint32_t start = VagLoopStartByte(s);
  return s->channels * (start - start % s->interleave);
}
uint64_t VagEndGroupTotal(const VagStreamState* s) {
  return (VagEndByte(s) + s->interleave - 1) / s->interleave * s->interleave * s->channels;
}
bool VagIsRing(const VagStreamState* s) { return s->ringCapacity < VagEndGroupTotal(s); }

// The loop and window figures shared by both headers, once the stream's
// frames, loop points, channels and interleave are known.
zoscResult VagFinishOpen(VagStreamState* s, uint32_t available, zoscCodecStreamInfo* info) {
  if (s->loopEnd == 0 || s->loopStart >= s->loopEnd) s->loopStart = s->loopEnd = 0;
  const uint64_t group = uint64_t{s->channels} * s->interleave;
  if (group > 0xFFFFFFFFu || VagEndGroupTotal(s) > 0xFFFFFFFFu) return kZoscCodecLayoutUnsupported;
  const uint32_t endTotal = static_cast<uint32_t>(VagEndGroupTotal(s));
  s->ringCapacity = static_cast<uint32_t>((s->dataSize - s->payloadOffset) / group * group);
  // Not one whole group of blocks in the block: nothing to read from.
  if (s->ringCapacity == 0) return kZoscCodecHeaderShort;
  s->received = available > s->payloadOffset ? available - s->payloadOffset : 0;
  if (s->received >= endTotal) {
    s->receiverLaps = 1;
    s->received = VagLoopGroupBase(s);
    s->ringWriteBase = static_cast<uint32_t>((uint64_t{endTotal} - VagLoopGroupBase(s)) % s->ringCapacity);
  }
  *info = zoscCodecStreamInfo{s->frames, s->channels, s->sampleRate, s->loopStart, s->loopEnd};
  return kZoscOk;
}

zoscResult VagMonoOpen(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                       const zoscCodecStreamInfo* loop, zoscCodecStreamInfo* info, uint32_t* stateSize,
                       uint32_t* writableSize) {
  auto* s = static_cast<VagStreamState*>(stream);
  std::memset(s, 0, kVagMonoStateSize);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  if (available < 4) return kZoscCodecHeaderShort;
  if (std::memcmp(bytes, "VAGp", 4) != 0) return kZoscCodecNotMyFormat;
  if (available < 48) return kZoscCodecHeaderShort;
  s->data = bytes;
  s->dataSize = dataSize;
  s->payloadOffset = 48;
  s->sampleRate = zoscReadBe32(bytes + 16);
  s->frames = static_cast<uint32_t>(uint64_t{zoscReadBe32(bytes + 12)} * kVagBlockSamples / kVagBlockBytes);
  if (s->frames == 0) return kZoscCodecLayoutUnsupported;
  s->channels = 1;
  s->interleave = kVagBlockBytes;
  if (loop != nullptr && loop->loopStart < loop->loopEnd) {
    s->loopStart = loop->loopStart;
    s->loopEnd = loop->loopEnd;
  } else {
    uint32_t start = 0, end = 0;
    for (uint32_t at = 48, block = 0; at + kVagBlockBytes <= available; at += kVagBlockBytes, ++block) {
      const uint32_t kind = bytes[at + 1] & 7u;
      if (kind == 6) start = block * kVagBlockSamples;
      if (kind == 3 && block > 0) end = block * kVagBlockSamples - 1;
    }
    if (start < end) {
      s->loopStart = start;
      s->loopEnd = end;
    }
  }
  *stateSize = kVagMonoStateSize;
  *writableSize = kVagMonoStateSize;
  return VagFinishOpen(s, available, info);
}

zoscResult IvagOpen(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                    const zoscCodecStreamInfo* loop, zoscCodecStreamInfo* info, uint32_t* stateSize,
                    uint32_t* writableSize) {
  auto* s = static_cast<VagStreamState*>(stream);
  std::memset(s, 0, kIvagStateSize);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  if (available < 64) return kZoscCodecHeaderShort;
  if (std::memcmp(bytes, "IVAG", 4) != 0) return kZoscCodecNotMyFormat;
  s->data = bytes;
  s->dataSize = dataSize;
  s->channels = zoscReadBe32(bytes + 8);
  s->sampleRate = zoscReadBe32(bytes + 12);
  s->frames = zoscReadBe32(bytes + 16);
  s->loopStart = zoscReadBe32(bytes + 20);
  s->loopEnd = zoscReadBe32(bytes + 24);
  s->interleave = zoscReadBe32(bytes + 28);
  s->payloadOffset = zoscReadBe32(bytes + 40);
  if (s->interleave == 0) {
    if (available < dataSize) return kZoscCodecNeedsWholeData;
    s->interleave = zoscReadBe32(bytes + 44);
  }
  if (s->interleave == 0 || s->interleave % kVagBlockBytes != 0) return kZoscCodecLayoutUnsupported;
  if (s->channels == 0 || s->channels > kVagMaxChannels || s->frames == 0) return kZoscCodecLayoutUnsupported;
  if (s->payloadOffset > dataSize) return kZoscCodecHeaderShort;
  if (loop != nullptr && loop->loopStart < loop->loopEnd) {
    s->loopStart = loop->loopStart;
    s->loopEnd = loop->loopEnd;
  }
  *stateSize = kIvagStateSize;
  *writableSize = kIvagStateSize;
  return VagFinishOpen(s, available, info);
}

void VagDecodeBlock(const uint8_t* block, VagChannel* channel) {
  uint32_t filter = block[0] >> 4;
  if (filter > 4) filter = 0;
  const uint32_t shift = block[0] & 15u;
  const float c1 = kVagFilters[filter][0], c2 = kVagFilters[filter][1];
  for (uint32_t i = 0; i < kVagBlockSamples; ++i) {
    const uint32_t nibble = (block[2 + i / 2] >> ((i & 1u) * 4)) & 15u;
    const int32_t s = static_cast<int16_t>(static_cast<uint16_t>(nibble << 12)) >> shift;
    const float y = static_cast<float>(s) + c1 * channel->previous + c2 * channel->second;
    channel->second = channel->previous;
    channel->previous = y;
    int16_t out;
    if (y >= 32767.0f) {
      out = 32767;
    } else if (y > -32768.0f) {
      out = static_cast<int16_t>(y);
    } else {
      out = -32768;
    }
    channel->samples[i] = out;
  }
}

const uint8_t* VagBlockAt(const VagStreamState* s, uint32_t channel) {
  const uint64_t at =
      (uint64_t{channel} * s->interleave + s->groupOffset + s->chunkOffset + s->ringStart) % s->ringCapacity;
  return s->data + s->payloadOffset + at;
}

zoscResult VagDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                     uint32_t* flags, void*, uint32_t) {
  auto* s = static_cast<VagStreamState*>(stream);
  const bool ring = VagIsRing(s);
  const uint32_t group = s->channels * s->interleave;
  uint32_t delivered = 0;
  while (n > 0) {
    if (s->left == 0) {
      if (ring && s->receiverLaps == s->decoderLaps && uint64_t{s->received} < uint64_t{s->groupOffset} + group) {
        break;
      }
      bool ended = false;
      for (uint32_t c = 0; c < s->channels; ++c) ended = ended || VagBlockAt(s, c)[1] == 7;
      if (ended) {
        s->position = 0;
        *flags |= kZoscDecodeEnded;
        break;
      }
      for (uint32_t c = 0; c < s->channels; ++c) VagDecodeBlock(VagBlockAt(s, c), &s->channel[c]);
      s->chunkOffset += kVagBlockBytes;
      if (s->chunkOffset >= s->interleave) {
        s->chunkOffset = 0;
        s->groupOffset += group;
      }
      s->left = kVagBlockSamples - s->skip;
      s->skip = 0;
      if (VagBlockOffset(s) >= VagEndByte(s)) {
        if (VagLooping(s)) {
          ++s->decoderLaps;
          s->chunkOffset = VagLoopStartByte(s) % s->interleave;
          s->groupOffset = VagLoopGroupBase(s);
          if (ring) {
            s->ringStart = static_cast<uint32_t>((uint64_t{s->ringStart} + VagEndGroupTotal(s) - VagLoopGroupBase(s)) %
                                                 s->ringCapacity);
          }
        } else {
          s->chunkOffset = s->groupOffset = 0;
        }
      }
    }
    const uint32_t k = s->left < n ? s->left : n;
    const uint32_t from = kVagBlockSamples - s->left;
    for (uint32_t c = 0; c < s->channels; ++c) {
      if (out[c] != nullptr) std::memcpy(out[c] + delivered, s->channel[c].samples + from, k * sizeof(int16_t));
    }
    s->left -= k;
    delivered += k;
    n -= k;
    s->position += k;
    if (s->position >= VagEndPosition(s)) {
      if (!VagLooping(s)) {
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

zoscResult VagSeek(void* stream, uint32_t sample) {
  auto* s = static_cast<VagStreamState*>(stream);
  s->position = sample;
  const uint32_t blockOffset = sample / kVagBlockSamples * kVagBlockBytes;
  s->skip = sample % kVagBlockSamples;
  s->left = 0;
  s->ringStart = 0;
  s->decoderLaps = 0;
  s->chunkOffset = blockOffset % s->interleave;
  s->groupOffset = s->channels * (blockOffset - s->chunkOffset);
  if (VagIsRing(s)) {
    s->received = s->groupOffset;
    s->ringWriteBase = 0;
    s->receiverLaps = 0;
  }
  return kZoscOk;
}

uint32_t VagIsDataReady(void* stream, uint32_t) {
  const auto* s = static_cast<const VagStreamState*>(stream);
  if (s->receiverLaps != s->decoderLaps) return 1;
  return uint64_t{s->received} >= uint64_t{s->groupOffset} + s->channels * s->interleave ? 1 : 0;
}

zoscResult VagGetWriteRegion(void* stream, void** pointer, uint32_t* size, uint32_t* fileOffset) {
  auto* s = static_cast<VagStreamState*>(stream);
  *pointer = nullptr;
  *size = 0;
  *fileOffset = 0;
  if (VagIsRing(s)) {
    if (s->receiverLaps != s->decoderLaps && !VagLooping(s)) return kZoscOk;
    const uint32_t writeEdge =
        s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->received) % s->ringCapacity);
    const uint32_t readEdge =
        s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringStart} + s->groupOffset) % s->ringCapacity);
    *pointer = const_cast<uint8_t*>(s->data) + writeEdge;
    *fileOffset = s->payloadOffset + s->received;
    if (readEdge < writeEdge || s->groupOffset == s->received) {
      *size = s->payloadOffset + s->ringCapacity - writeEdge;
    } else {
      *size = readEdge - writeEdge;
    }
    return kZoscOk;
  }
  const uint32_t endTotal = static_cast<uint32_t>(VagEndGroupTotal(s));
  if (s->receiverLaps == 0 && s->received < endTotal) {
    *pointer = const_cast<uint8_t*>(s->data) + s->payloadOffset + s->received;
    *fileOffset = s->payloadOffset + s->received;
    *size = endTotal - s->received;
  }
  return kZoscOk;
}

zoscResult VagCommitWrite(void* stream, uint32_t bytes) {
  auto* s = static_cast<VagStreamState*>(stream);
  s->received += bytes;
  const uint64_t endTotal = VagEndGroupTotal(s);
  if (s->received >= endTotal) {
    ++s->receiverLaps;
    s->received = VagLoopGroupBase(s);
    s->ringWriteBase =
        static_cast<uint32_t>((uint64_t{s->ringWriteBase} + endTotal - VagLoopGroupBase(s)) % s->ringCapacity);
  }
  return kZoscOk;
}

}  // namespace

extern const zoscCodecDescriptor zoscCodecVag = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("VAG "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     VagMonoStreamSize,
     VagMonoOpen,
     {zoscCodecNoStreamStep, VagDecode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, VagSeek, VagIsDataReady,
      VagGetWriteRegion, VagCommitWrite}},
};

extern const zoscCodecDescriptor zoscCodecIvag = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("IVAG"),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     IvagStreamSize,
     IvagOpen,
     {zoscCodecNoStreamStep, VagDecode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, VagSeek, VagIsDataReady,
      VagGetWriteRegion, VagCommitWrite}},
};
