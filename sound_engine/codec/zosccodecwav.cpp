// The wave PCM codec: 8, 16, 24 and 32-bit integer or 32-bit float frames
// from RIFF/WAVE files, delivered as 16-bit samples, played from data held
// whole or from a ring window addressed by the play position.
#include <cstring>

#include "core/zoscfourcc.h"
#include "codec/zosccodecshared.h"
#include "mixer/zoscplugin.h"

namespace {

struct WavStreamState {
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t payloadOffset;
  uint32_t position;
  uint32_t callStart;
  uint32_t blockAlign;
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t frames;
  uint32_t bytesPerSample;
  uint32_t loopStart;
  uint32_t loopEnd;
  uint32_t endFrame;
  uint32_t cueCount;
  const uint8_t* cuePoints;
  const uint8_t* adtlList;
  uint32_t ringStart;
  uint32_t decoderLaps;
  uint32_t ringCapacity;
  uint32_t received;
  uint32_t ringWriteBase;
  uint32_t receiverLaps;
  uint16_t formatTag;
};
static_assert(sizeof(WavStreamState) == 112);
constexpr uint32_t kWavStateSize = 112;

bool WavIdIs(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

bool WavIsRing(const WavStreamState* s) { return s->ringCapacity < static_cast<uint64_t>(s->endFrame) * s->blockAlign; }
bool WavLoops(const WavStreamState* s) { return s->loopEnd != 0; }

zoscResult WavGetStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*,
                            uint32_t* out) {
  *out = kWavStateSize;
  return kZoscOk;
}

zoscResult WavOpenStream(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                         const zoscCodecStreamInfo* loop, zoscCodecStreamInfo* info, uint32_t* stateSize,
                         uint32_t* writableSize) {
  auto* s = static_cast<WavStreamState*>(stream);
  std::memset(s, 0, sizeof(*s));
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  uint32_t limit = available;
  if (limit >= 8 && WavIdIs(bytes, "RIFF")) {
    const uint64_t riffEnd = uint64_t{zoscReadLe32(bytes + 4)} + 8;
    if (riffEnd < limit) limit = static_cast<uint32_t>(riffEnd);
  }
  bool wave = false, dataMet = false;
  uint32_t dataChunkSize = 0;
  uint32_t p = 0;
  while (uint64_t{p} + 8 <= limit) {
    const uint8_t* chunk = bytes + p;
    if (WavIdIs(chunk, "RIFF") || WavIdIs(chunk, "PLVQ") || WavIdIs(chunk, "FORM") || WavIdIs(chunk, "LIST")) {
      if (uint64_t{p} + 12 > limit) break;
      const uint8_t* form = chunk + 8;
      if (WavIdIs(form, "WAVE")) {
        wave = true;
        s->data = bytes;
        s->dataSize = dataSize;
        s->sampleRate = 0;
        s->channels = 0;
        s->loopStart = 0;
        s->loopEnd = 0;
        s->cueCount = 0;
        s->cuePoints = nullptr;
        s->adtlList = nullptr;
      } else if (WavIdIs(form, "adtl")) {
        s->adtlList = chunk + 12;
      }
      p += 12;
      continue;
    }
    const uint32_t size = zoscReadLe32(chunk + 4);
    const uint64_t end = uint64_t{p} + 8 + size;
    if (WavIdIs(chunk, "data")) {
      // The payload may stream in behind the header: only its start needs
      // to be present.
      dataMet = true;
      s->payloadOffset = p + 8;
      dataChunkSize = size;
      if (end > limit) break;
    } else if (end > limit) {
      break;
    } else if (WavIdIs(chunk, "fmt ")) {
      if (size >= 16) {
        s->formatTag = zoscReadLe16(chunk + 8);
        if (s->formatTag == 0xFFFE && size >= 26) s->formatTag = zoscReadLe16(chunk + 32);
        s->channels = zoscReadLe16(chunk + 10);
        s->sampleRate = zoscReadLe32(chunk + 12);
        s->blockAlign = zoscReadLe16(chunk + 20);
        s->bytesPerSample = zoscReadLe16(chunk + 22) / 8u;
      }
    } else if (WavIdIs(chunk, "smpl")) {
      if (size >= 48 && zoscReadLe32(chunk + 36) == 1) {
        const uint32_t start = zoscReadLe32(chunk + 52), stop = zoscReadLe32(chunk + 56);
        if (start < stop) {
          s->loopStart = start;
          s->loopEnd = stop;
        }
      }
    } else if (WavIdIs(chunk, "cue ")) {
      if (size >= 4) {
        s->cueCount = zoscReadLe32(chunk + 8);
        s->cuePoints = chunk + 12;
      }
    }
    p = static_cast<uint32_t>(end + (size & 1u));
  }
  if (!wave || (s->formatTag != 1 && s->formatTag != 3)) return kZoscCodecNotMyFormat;
  if (!dataMet) return kZoscCodecHeaderShort;
  // A frame must hold one sample of every channel in a size the conversion
  // knows; a block align of 0 would divide by zero.
  if (s->blockAlign == 0 || s->channels == 0 || s->bytesPerSample == 0 || s->bytesPerSample > 4 ||
      s->channels * s->bytesPerSample > s->blockAlign) {
    return kZoscCodecLayoutUnsupported;
  }
  s->frames = dataChunkSize / s->blockAlign;
  if (s->frames == 0) return kZoscCodecLayoutUnsupported;
  if (s->loopEnd > s->frames - 1) s->loopEnd = s->frames - 1;
  if (loop != nullptr && loop->loopStart < loop->loopEnd) {
    s->loopStart = loop->loopStart;
    s->loopEnd = loop->loopEnd < s->frames - 1 ? loop->loopEnd : s->frames - 1;
  }
  // A loop that no longer runs forwards after the cut plays once.
  if (s->loopStart >= s->loopEnd) s->loopStart = s->loopEnd = 0;
  s->endFrame = WavLoops(s) ? s->loopEnd + 1 : s->frames;
  s->ringCapacity = (dataSize - s->payloadOffset) / s->blockAlign * s->blockAlign;
  // No whole frame of payload in the block: nothing to read from.
  if (s->ringCapacity == 0) return kZoscCodecHeaderShort;
  s->received = available > s->payloadOffset ? available - s->payloadOffset : 0;
  const uint64_t endBytes = uint64_t{s->endFrame} * s->blockAlign;
  if (WavLoops(s) && s->received >= endBytes) {
    s->receiverLaps = 1;
    s->received = s->loopStart * s->blockAlign;
    s->ringWriteBase = static_cast<uint32_t>(uint64_t{s->endFrame - s->loopStart} * s->blockAlign % s->ringCapacity);
  }
  *info = zoscCodecStreamInfo{s->frames, s->channels, s->sampleRate, s->loopStart, s->loopEnd};
  *stateSize = kWavStateSize;
  *writableSize = kWavStateSize;
  return kZoscOk;
}

void WavConvert(const WavStreamState* s, const uint8_t* from, uint32_t frames, int16_t** out, uint32_t at) {
  const uint32_t bps = s->bytesPerSample;
  for (uint32_t f = 0; f < frames; ++f) {
    const uint8_t* frame = from + f * s->blockAlign;
    for (uint32_t c = 0; c < s->channels; ++c) {
      const uint8_t* v = frame + c * bps;
      int16_t sample = 0;
      switch (bps) {
        case 1: sample = static_cast<int16_t>(v[0] * 256 - 32768); break;
        case 2: sample = static_cast<int16_t>(zoscReadLe16(v)); break;
        case 3: sample = static_cast<int16_t>(zoscReadLe16(v + 1)); break;
        default:
          if (s->formatTag == 1) {
            sample = static_cast<int16_t>(zoscReadLe16(v + 2));
          } else {
            float x;
            const uint32_t bits = zoscReadLe32(v);
            std::memcpy(&x, &bits, 4);
            // Beyond full scale (or not a number) is held at full scale.
            if (!(x >= -1.0f)) x = x != x ? 0.0f : -1.0f;
            if (x > 1.0f) x = 1.0f;
            sample = static_cast<int16_t>(x * 32767.0f);
          }
          break;
      }
      if (out[c] != nullptr) out[c][at + f] = sample;
    }
  }
}

zoscResult WavDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                     uint32_t* flags, void*, uint32_t) {
  auto* s = static_cast<WavStreamState*>(stream);
  s->callStart = s->position;
  const bool ring = WavIsRing(s);
  uint32_t delivered = 0;
  while (n > 0) {
    if (s->position < s->endFrame) {
      const uint32_t readEdge =
          s->payloadOffset +
          static_cast<uint32_t>((uint64_t{s->position} * s->blockAlign + s->ringStart) % s->ringCapacity);
      uint32_t k = s->endFrame - s->position < n ? s->endFrame - s->position : n;
      const uint32_t beforeEnd = (s->payloadOffset + s->ringCapacity - readEdge) / s->blockAlign;
      if (k > beforeEnd) k = beforeEnd;
      bool last = false;
      if (ring && s->receiverLaps == s->decoderLaps) {
        const uint32_t have = s->received / s->blockAlign;
        if (have < uint64_t{s->position} + k) {
          k = have > s->position ? have - s->position : 0;
          last = true;
        }
      }
      WavConvert(s, s->data + readEdge, k, out, delivered);
      s->position += k;
      delivered += k;
      n -= k;
      if (last || k == 0) break;
    }
    if (s->position >= s->endFrame) {
      if (!WavLoops(s)) {
        *flags |= kZoscDecodeEnded;
        break;
      }
      ++s->decoderLaps;
      if (ring) {
        s->ringStart = static_cast<uint32_t>(
            (uint64_t{s->ringStart} + uint64_t{s->endFrame - s->loopStart} * s->blockAlign) % s->ringCapacity);
      }
      s->position = s->loopStart;
      *flags |= kZoscDecodeLooped;
    }
  }
  *outFrames = delivered;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult WavSeek(void* stream, uint32_t frame) {
  auto* s = static_cast<WavStreamState*>(stream);
  s->position = frame;
  if (WavIsRing(s)) {
    s->ringStart = 0;
    s->ringWriteBase = 0;
    s->received = frame * s->blockAlign;
    if (s->receiverLaps > s->decoderLaps) ++s->decoderLaps;
  }
  return kZoscOk;
}

uint32_t WavIsDataReady(void* stream, uint32_t n) {
  const auto* s = static_cast<const WavStreamState*>(stream);
  if (s->receiverLaps != s->decoderLaps) return 1;
  return s->received / s->blockAlign >= uint64_t{s->position} + n ? 1 : 0;
}

zoscResult WavGetWriteRegion(void* stream, void** pointer, uint32_t* size, uint32_t* fileOffset) {
  auto* s = static_cast<WavStreamState*>(stream);
  *pointer = nullptr;
  *size = 0;
  *fileOffset = 0;
  const uint64_t endBytes = uint64_t{s->endFrame} * s->blockAlign;
  if (WavIsRing(s)) {
    if (s->receiverLaps != s->decoderLaps && !WavLoops(s)) return kZoscOk;
    const uint32_t writeEdge =
        s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->received) % s->ringCapacity);
    const uint32_t readEdge =
        s->payloadOffset +
        static_cast<uint32_t>((uint64_t{s->position} * s->blockAlign + s->ringStart) % s->ringCapacity);
    *pointer = const_cast<uint8_t*>(s->data) + writeEdge;
    *fileOffset = s->payloadOffset + s->received;
    if (readEdge < writeEdge || uint64_t{s->position} * s->blockAlign == s->received) {
      *size = s->payloadOffset + s->ringCapacity - writeEdge;
    } else {
      *size = readEdge - writeEdge;
    }
    return kZoscOk;
  }
  if (s->receiverLaps == 0 && s->received < endBytes) {
    *pointer = const_cast<uint8_t*>(s->data) + s->payloadOffset + s->received;
    *fileOffset = s->payloadOffset + s->received;
    *size = static_cast<uint32_t>(endBytes - s->received);
  }
  return kZoscOk;
}

zoscResult WavCommitWrite(void* stream, uint32_t bytes) {
  auto* s = static_cast<WavStreamState*>(stream);
  s->received += bytes;
  const uint64_t endBytes = uint64_t{s->endFrame} * s->blockAlign;
  if (WavLoops(s) && s->received >= endBytes) {
    ++s->receiverLaps;
    s->received = s->loopStart * s->blockAlign;
    s->ringWriteBase = static_cast<uint32_t>(
        (uint64_t{s->ringWriteBase} + uint64_t{s->endFrame - s->loopStart} * s->blockAlign) % s->ringCapacity);
  }
  return kZoscOk;
}

}  // namespace

extern const zoscCodecDescriptor zoscCodecWav = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("WAV "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     WavGetStreamSize,
     WavOpenStream,
     {zoscCodecNoStreamStep, WavDecode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, WavSeek, WavIsDataReady,
      WavGetWriteRegion, WavCommitWrite}},
};
