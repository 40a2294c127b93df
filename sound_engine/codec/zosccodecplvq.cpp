// The two transform codecs of the big-endian "PLVQ" container: "IS14"
// (wideband frames of 640 samples, zosctransformcodec.h) and "IS22"
// (full-band frames of 960 samples, effect/zoscg719.h). The container holds
// "sfmt" (flags, channels, rate, total samples, encoder delay, block size),
// an optional "loop" and "sdat", the frame groups of one frame per channel.
// The first 16 bytes of every channel frame may be enciphered with AES-192
// under the key of the engine's settings: they are deciphered in place just
// before the frame is decoded and put back afterwards, so the loaded data
// stays as it was and can be decoded again after a loop or a seek.
//
// The first frame group after an open or a seek only fills the decoders'
// histories; the next one delivers from the encoder delay on. The group
// decoded after the loop end (or again after the last group of a sound that
// does not loop) delivers the last frame count only. Data is held whole or
// streams through a ring that holds the groups in play order.
#include <algorithm>
#include <cstring>

#include "codec/zosccodecshared.h"
#include "codec/zosctransformcodec.h"
#include "codec/zosctransformformat.h"
#include "core/zoscfourcc.h"
#include "effect/zoscaes.h"
#include "effect/zoscg719.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kPlvqWorkSize = 5136;
constexpr uint32_t kPlvqFieldsSize = 128;
constexpr uint32_t kPlvqEnciphered = 0x02;

// The plugin's shared work: the cipher state and whether a key was set.
struct PlvqWork {
  zoscAesState aes;
  uint32_t keyed;
};
static_assert(sizeof(PlvqWork) <= kPlvqWorkSize);

struct PlvqVariant {
  uint32_t form;
  uint32_t frame;         // samples per channel frame
  uint32_t historyBytes;  // per channel decoder state
  bool fullBand;
};
constexpr PlvqVariant kPlvqIs14 = {zoscFourCC("IS14"), 640, 640, false};
constexpr PlvqVariant kPlvqIs22 = {zoscFourCC("IS22"), 960, sizeof(zoscG719State), true};

struct PlvqStream {
  uint8_t* data;
  uint32_t dataSize;
  uint32_t payloadOffset;
  uint32_t blockSize;
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t totalSamples;
  uint32_t bitRate;
  uint32_t delay;
  uint32_t lastFrameCount;
  uint32_t position;
  uint32_t loopStart;
  uint32_t loopEnd;  // 0: no loop
  uint32_t endPosition;
  uint32_t decodeOffset;
  uint32_t loopStartByte;
  uint32_t loopEndByte;
  uint32_t endByte;
  uint32_t ringStart;
  uint32_t decoderLaps;
  uint32_t ringCapacity;
  uint32_t received;
  uint32_t ringWriteBase;
  uint32_t receiverLaps;
  uint32_t historySize;
  uint32_t outputSize;
  uint32_t samplesLeft;
  uint32_t readIndex;
  uint8_t priming;
  uint8_t delaySkip;
  uint8_t afterWrap;
  uint8_t enciphered;
  const PlvqWork* work;
};
static_assert(sizeof(PlvqStream) == kPlvqFieldsSize);

uint16_t PlvqBe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
bool PlvqIdIs(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }
bool PlvqLoops(const PlvqStream* s) { return s->loopEnd != 0; }
bool PlvqIsRing(const PlvqStream* s) { return s->ringCapacity < s->endByte; }
uint32_t PlvqLess(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }

uint8_t* PlvqHistory(PlvqStream* s, const PlvqVariant& v, uint32_t c) {
  return reinterpret_cast<uint8_t*>(s) + kPlvqFieldsSize + size_t{c} * v.historyBytes;
}
int16_t* PlvqOutput(PlvqStream* s, const PlvqVariant& v, uint32_t c) {
  return reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(s) + kPlvqFieldsSize + s->historySize +
                                    size_t{c} * v.frame * 2);
}

zoscResult PlvqWorkSize(const void*, uint32_t, uint32_t* out) {
  *out = kPlvqWorkSize;
  return kZoscOk;
}

// The arguments are the address of the settings' key pointer; without a key
// the work stays as the engine cleared it.
zoscResult PlvqInit(void* work, const void* args, uint32_t size) {
  // The wideband decoder's tables are built here, at the engine's start,
  // rather than by the mixer's first frame.
  zoscTransformFormatTables();
  if (work == nullptr || args == nullptr || size == 0) return kZoscOk;
  const auto* key = *static_cast<const uint8_t* const*>(args);
  if (key == nullptr) return kZoscOk;
  auto* w = static_cast<PlvqWork*>(work);
  zoscAesBuildTables(&w->aes);
  const auto* text = reinterpret_cast<const char*>(key);
  zoscAesSetKey(&w->aes, text);
  w->keyed = text[0] != '\0' ? 1u : 0u;
  return kZoscOk;
}

// The channel count the stream size is made for: that of a format chunk
// right behind the container header.
constexpr uint32_t kPlvqSizedChannelsAt = 22;

zoscResult PlvqStreamSize(const PlvqVariant& v, const void* data, uint32_t dataSize, uint32_t available,
                          uint32_t* out) {
  *out = 0;
  if (available > dataSize) available = dataSize;
  if (available < 40) return kZoscCodecHeaderShort;
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t form = 0;
  std::memcpy(&form, bytes + 8, 4);
  if (!PlvqIdIs(bytes, "PLVQ") || form != v.form) return kZoscCodecNotMyFormat;
  const uint32_t channels = PlvqBe16(bytes + kPlvqSizedChannelsAt);
  if (channels == 0) return kZoscCodecLayoutUnsupported;
  *out = kPlvqFieldsSize + channels * (v.historyBytes + v.frame * 2);
  return kZoscOk;
}

zoscResult PlvqIs14StreamSize(void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                              const zoscCodecStreamInfo*, uint32_t* out) {
  return PlvqStreamSize(kPlvqIs14, data, dataSize, available, out);
}
zoscResult PlvqIs22StreamSize(void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                              const zoscCodecStreamInfo*, uint32_t* out) {
  return PlvqStreamSize(kPlvqIs22, data, dataSize, available, out);
}

// The bit rate of a channel's share of the block; 0 for a share the codec
// has no rate for.
uint32_t PlvqBitRate(const PlvqVariant& v, uint32_t share) {
  if (!v.fullBand) {
    switch (share) {
      case 60: return 24000;
      case 80: return 32000;
      case 120: return 48000;
      default: return 0;
    }
  }
  switch (share) {
    case 80: return 32000;
    case 120: return 48000;
    case 160: return 64000;
    case 320: return 128000;
    default: return 0;
  }
}

zoscResult PlvqOpen(const PlvqVariant& v, void* stream, void* work, const void* data, uint32_t dataSize,
                    uint32_t available, zoscCodecStreamInfo* info, uint32_t* stateSize, uint32_t* writableSize) {
  auto* s = static_cast<PlvqStream*>(stream);
  std::memset(s, 0, sizeof(*s));
  auto* bytes = static_cast<uint8_t*>(const_cast<void*>(data));
  if (available > dataSize) available = dataSize;
  uint64_t limit = available;
  bool formMet = false, dataMet = false, formatMet = false, loopMet = false;
  uint8_t flags = 0;
  uint32_t fileLoopStart = 0, fileLoopEnd = 0;
  uint64_t p = 0;
  while (p + 8 <= limit) {
    const uint8_t* chunk = bytes + p;
    const uint32_t size = zoscReadBe32(chunk + 4);
    if (PlvqIdIs(chunk, "RIFF") || PlvqIdIs(chunk, "PLVQ") || PlvqIdIs(chunk, "FORM") || PlvqIdIs(chunk, "LIST")) {
      if (p + 12 > limit) break;
      uint32_t form = 0;
      std::memcpy(&form, chunk + 8, 4);
      if (form == v.form && !formMet) {
        formMet = true;
        limit = std::min<uint64_t>(limit, p + uint64_t{size} + 8);
      }
      p += 12;
      continue;
    }
    if (PlvqIdIs(chunk, "sdat")) {
      // Only the payload's start need be held; the rest streams in.
      dataMet = true;
      s->payloadOffset = static_cast<uint32_t>(p + 8);
      break;
    }
    if (p + 8 + size > limit) break;
    const uint8_t* body = chunk + 8;
    if (PlvqIdIs(chunk, "sfmt") && size >= 18) {
      formatMet = true;
      flags = body[1];
      s->channels = PlvqBe16(body + 2);
      s->sampleRate = zoscReadBe32(body + 4);
      s->totalSamples = zoscReadBe32(body + 8);
      s->delay = zoscReadBe32(body + 12);
      s->blockSize = PlvqBe16(body + 16);
    } else if (PlvqIdIs(chunk, "loop") && size >= 8) {
      loopMet = true;
      fileLoopStart = zoscReadBe32(body);
      fileLoopEnd = zoscReadBe32(body + 4);
    }
    p += 8 + uint64_t{size} + (size & 1u);
  }
  if (!formMet) return kZoscCodecNotMyFormat;
  if (!formatMet || s->totalSamples == 0) return kZoscCodecLayoutUnsupported;
  if (!dataMet) return kZoscCodecHeaderShort;
  // A layout the decoders cannot play: no channel, no block, a delay of a
  // frame or more, an enciphered head wider than the frame, or enciphered
  // frames without a key to decipher them.
  if (s->channels == 0 || s->blockSize < s->channels || s->delay >= v.frame) return kZoscCodecLayoutUnsupported;
  // The state was sized for the channel count at its fixed place; a format
  // chunk elsewhere (or a second one) that names another count would put
  // the channels' histories and outputs past its end.
  if (available < kPlvqSizedChannelsAt + 2 || s->channels != PlvqBe16(bytes + kPlvqSizedChannelsAt)) {
    return kZoscCodecLayoutUnsupported;
  }
  const uint32_t share = s->blockSize / s->channels;
  s->bitRate = PlvqBitRate(v, share);
  if (!v.fullBand && s->bitRate == 0) return kZoscCodecLayoutUnsupported;
  s->enciphered = (flags & kPlvqEnciphered) != 0 ? 1 : 0;
  const auto* keyWork = static_cast<const PlvqWork*>(work);
  if (s->enciphered != 0 && (keyWork == nullptr || keyWork->keyed == 0 || share < kZoscAesBlockBytes)) {
    return kZoscCodecLayoutUnsupported;
  }
  const uint32_t frame = v.frame;
  if (loopMet) {
    if (fileLoopEnd > s->totalSamples - 1) fileLoopEnd = s->totalSamples - 1;
    // A loop that does not run forwards, or starts inside the delay, is none.
    if (fileLoopStart < fileLoopEnd && fileLoopStart >= s->delay) {
      s->loopStart = fileLoopStart;
      s->loopEnd = fileLoopEnd;
    }
  }
  const uint32_t last = (PlvqLoops(s) ? s->loopEnd + 1 : s->totalSamples) % frame;
  s->lastFrameCount = last == 0 ? frame : last;
  s->data = bytes;
  s->dataSize = dataSize;
  s->ringCapacity = (dataSize - s->payloadOffset) / s->blockSize * s->blockSize;
  if (s->ringCapacity == 0) return kZoscCodecHeaderShort;
  const uint64_t loopStartByte = uint64_t{s->loopStart / frame} * s->blockSize;
  const uint64_t loopEndByte = (uint64_t{s->loopEnd} + frame) / frame * s->blockSize;
  const uint64_t endByte = PlvqLoops(s) ? loopEndByte : (uint64_t{s->totalSamples} + frame - 1) / frame * s->blockSize;
  if (endByte > 0xFFFFFFFFu - s->blockSize) return kZoscCodecLayoutUnsupported;
  s->loopStartByte = static_cast<uint32_t>(loopStartByte);
  s->loopEndByte = static_cast<uint32_t>(loopEndByte);
  s->endByte = static_cast<uint32_t>(endByte);
  s->endPosition = PlvqLoops(s) ? s->loopEnd + 1 : s->totalSamples;
  s->historySize = s->channels * v.historyBytes;
  s->outputSize = s->channels * frame * 2;
  s->readIndex = s->delay;
  s->priming = 1;
  s->work = keyWork;
  *info = zoscCodecStreamInfo{s->totalSamples, s->channels, s->sampleRate, PlvqLoops(s) ? s->loopStart - s->delay : 0,
                              PlvqLoops(s) ? s->loopEnd - s->delay : 0};
  *stateSize = kPlvqFieldsSize;
  *writableSize = kPlvqFieldsSize;
  for (uint32_t c = 0; c < s->channels; ++c) {
    if (v.fullBand) {
      auto* state = reinterpret_cast<zoscG719State*>(PlvqHistory(s, v, c));
      std::memset(static_cast<void*>(state), 0, sizeof(zoscG719State));
      zoscG719InitState(state, share * 8);
    } else {
      zoscTransformResetDecoder(reinterpret_cast<int16_t*>(PlvqHistory(s, v, c)));
    }
    std::memset(PlvqOutput(s, v, c), 0, size_t{frame} * 2);
  }
  s->received = available - s->payloadOffset;
  if (PlvqLoops(s) && s->received >= s->endByte) {
    ++s->receiverLaps;
    s->received = s->loopStartByte;
    s->ringWriteBase =
        static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->endByte - s->loopStartByte) % s->ringCapacity);
  }
  return kZoscOk;
}

zoscResult PlvqIs14Open(void* stream, void* work, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                        const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                        uint32_t* writableSize) {
  return PlvqOpen(kPlvqIs14, stream, work, data, dataSize, available, info, stateSize, writableSize);
}
zoscResult PlvqIs22Open(void* stream, void* work, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                        const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                        uint32_t* writableSize) {
  return PlvqOpen(kPlvqIs22, stream, work, data, dataSize, available, info, stateSize, writableSize);
}

// Decodes the frame group at the decode offset into every channel's output
// area; a channel frame that does not decode gives silence.
void PlvqDecodeGroup(const PlvqVariant& v, PlvqStream* s, void* scratch, uint32_t scratchSize) {
  const uint32_t share = s->blockSize / s->channels;
  const uint32_t at = static_cast<uint32_t>((uint64_t{s->ringStart} + s->decodeOffset) % s->ringCapacity);
  uint8_t* group = s->data + s->payloadOffset + at;
  for (uint32_t c = 0; c < s->channels; ++c) {
    uint8_t* frame = group + size_t{c} * share;
    int16_t* out = PlvqOutput(s, v, c);
    uint8_t saved[kZoscAesBlockBytes];
    if (s->enciphered != 0) {
      std::memcpy(saved, frame, kZoscAesBlockBytes);
      zoscAesDecryptBlock(&s->work->aes, frame, frame);
    }
    if (v.fullBand) {
      zoscG719DecodeFrame(frame, out, reinterpret_cast<zoscG719State*>(PlvqHistory(s, v, c)), scratch, scratchSize);
    } else {
      auto* history = reinterpret_cast<int16_t*>(PlvqHistory(s, v, c));
      const uint32_t bytes = zoscTransformFrameBytes(s->bitRate);
      int16_t coefficients[640];
      int16_t samples[640];
      int32_t shift = 0;
      const bool decoded = bytes <= share && zoscTransformUnpack(s->bitRate, frame, bytes, coefficients, &shift) == 0 &&
                           zoscTransformInverse(coefficients, shift, samples) == 0 &&
                           zoscTransformOverlap(samples, history, out) == 0;
      if (!decoded) std::memset(out, 0, size_t{v.frame} * 2);
    }
    if (s->enciphered != 0) std::memcpy(frame, saved, kZoscAesBlockBytes);
  }
}

zoscResult PlvqDecode(const PlvqVariant& v, void* stream, uint32_t n, int16_t** out, uint32_t* outFrames,
                      uint32_t* outPosition, uint32_t* flags, void* scratch, uint32_t scratchSize) {
  auto* s = static_cast<PlvqStream*>(stream);
  uint32_t delivered = 0;
  const uint32_t frame = v.frame;
  while (delivered < n) {
    if (s->samplesLeft == 0) {
      if (PlvqIsRing(s) && s->receiverLaps == s->decoderLaps &&
          uint64_t{s->received} < uint64_t{s->decodeOffset} + s->blockSize) {
        break;
      }
      PlvqDecodeGroup(v, s, scratch, scratchSize);
      s->readIndex = 0;
      s->samplesLeft = frame;
      if (s->delaySkip != 0) {
        s->readIndex = s->delay;
        s->samplesLeft = frame - s->delay;
        s->delaySkip = 0;
      }
      if (s->priming != 0) {
        s->samplesLeft = 0;
        s->priming = 0;
        s->delaySkip = 1;
      }
      if (s->afterWrap != 0) {
        s->samplesLeft = std::min(s->samplesLeft, s->lastFrameCount);
        s->afterWrap = 0;
      }
      s->decodeOffset += s->blockSize;
      if (s->decodeOffset >= s->endByte) {
        if (!PlvqLoops(s)) {
          s->decodeOffset -= s->blockSize;
        } else {
          ++s->decoderLaps;
          s->decodeOffset = s->loopStartByte;
          if (PlvqIsRing(s)) {
            s->ringStart =
                static_cast<uint32_t>((uint64_t{s->ringStart} + s->endByte - s->loopStartByte) % s->ringCapacity);
          }
        }
        s->afterWrap = 1;
      }
      continue;
    }
    // Never past the end: the last frame's samples beyond it are not given.
    const uint32_t end = PlvqLess(s->endPosition, s->delay);
    uint32_t take = std::min(n - delivered, s->samplesLeft);
    take = std::min(take, PlvqLess(end, s->position));
    for (uint32_t c = 0; c < s->channels; ++c) {
      if (out == nullptr || out[c] == nullptr) continue;
      std::memcpy(out[c] + delivered, PlvqOutput(s, v, c) + s->readIndex, size_t{take} * 2);
    }
    s->readIndex += take;
    s->samplesLeft -= take;
    s->position += take;
    delivered += take;
    if (s->position >= end) {
      if (!PlvqLoops(s)) {
        *flags |= kZoscDecodeEnded;
        break;
      }
      s->position = s->loopStart - s->delay;
      *flags |= kZoscDecodeLooped;
    }
  }
  *outFrames = delivered;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult PlvqIs14Decode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                          uint32_t* flags, void* scratch, uint32_t scratchSize) {
  return PlvqDecode(kPlvqIs14, stream, n, out, outFrames, outPosition, flags, scratch, scratchSize);
}
zoscResult PlvqIs22Decode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                          uint32_t* flags, void* scratch, uint32_t scratchSize) {
  return PlvqDecode(kPlvqIs22, stream, n, out, outFrames, outPosition, flags, scratch, scratchSize);
}

zoscResult PlvqSeekTo(const PlvqVariant& v, void* stream, uint32_t target) {
  auto* s = static_cast<PlvqStream*>(stream);
  s->position = target;
  s->ringStart = 0;
  s->decoderLaps = 0;
  s->decodeOffset =
      static_cast<uint32_t>(std::min<uint64_t>(uint64_t{target / v.frame} * s->blockSize, 0xFFFFFFFFu - s->blockSize));
  if (PlvqIsRing(s)) {
    s->received = s->decodeOffset;
    s->ringWriteBase = 0;
    s->receiverLaps = 0;
  }
  s->samplesLeft = 0;
  s->priming = 1;
  s->delaySkip = 0;
  s->afterWrap = 0;
  return kZoscOk;
}
zoscResult PlvqIs14Seek(void* stream, uint32_t target) { return PlvqSeekTo(kPlvqIs14, stream, target); }
zoscResult PlvqIs22Seek(void* stream, uint32_t target) { return PlvqSeekTo(kPlvqIs22, stream, target); }

uint32_t PlvqIsDataReady(void* stream, uint32_t) {
  const auto* s = static_cast<const PlvqStream*>(stream);
  return s->receiverLaps != s->decoderLaps || uint64_t{s->received} >= uint64_t{s->decodeOffset} + s->blockSize ? 1 : 0;
}

zoscResult PlvqGetWriteRegion(void* stream, void** pointer, uint32_t* size, uint32_t* fileOffset) {
  auto* s = static_cast<PlvqStream*>(stream);
  *pointer = nullptr;
  *size = 0;
  *fileOffset = 0;
  uint32_t want = 0;
  uint32_t writeEdge = 0;
  if (!PlvqIsRing(s)) {
    if (s->receiverLaps != 0 || s->received >= s->endByte) return kZoscOk;
    writeEdge = s->payloadOffset + s->received;
    want = s->endByte - s->received;
  } else {
    const uint32_t readEdge =
        s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringStart} + s->decodeOffset) % s->ringCapacity);
    writeEdge = s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->received) % s->ringCapacity);
    if (writeEdge < readEdge) {
      want = readEdge - writeEdge;
    } else if (writeEdge == readEdge && s->decodeOffset != s->received) {
      want = 0;
    } else {
      want = s->payloadOffset + s->ringCapacity - writeEdge;
    }
    want = std::min(want, PlvqLess(s->endByte, s->received));
  }
  if (want == 0) return kZoscOk;
  *pointer = s->data + writeEdge;
  *size = want;
  *fileOffset = s->payloadOffset + s->received;
  return kZoscOk;
}

zoscResult PlvqCommitWrite(void* stream, uint32_t bytes) {
  auto* s = static_cast<PlvqStream*>(stream);
  const uint64_t reach = uint64_t{s->received} + bytes;
  s->received = static_cast<uint32_t>(std::min<uint64_t>(reach, 0xFFFFFFFFu));
  if (PlvqLoops(s) && reach >= s->endByte) {
    ++s->receiverLaps;
    s->received = s->loopStartByte;
    s->ringWriteBase =
        static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->endByte - s->loopStartByte) % s->ringCapacity);
  }
  return kZoscOk;
}

}  // namespace

extern const zoscCodecDescriptor zoscCodecIs14 = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("IS14"),
    0,
    {PlvqWorkSize,
     PlvqInit,
     zoscCodecNoTerm,
     PlvqIs14StreamSize,
     PlvqIs14Open,
     {zoscCodecNoStreamStep, PlvqIs14Decode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, PlvqIs14Seek,
      PlvqIsDataReady, PlvqGetWriteRegion, PlvqCommitWrite}},
};

extern const zoscCodecDescriptor zoscCodecIs22 = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("IS22"),
    0,
    {PlvqWorkSize,
     PlvqInit,
     zoscCodecNoTerm,
     PlvqIs22StreamSize,
     PlvqIs22Open,
     {zoscCodecNoStreamStep, PlvqIs22Decode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, PlvqIs22Seek,
      PlvqIsDataReady, PlvqGetWriteRegion, PlvqCommitWrite}},
};
