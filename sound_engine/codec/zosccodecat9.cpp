// The ATRAC9 codec: compressed superframes from RIFF/WAVE files, handed to
// a decoder loaded at run time and delivered as 16-bit samples, up to three
// blocks decoded ahead. Plays from data held whole or from a ring window
// that holds the stream in play order.
#include <cstring>
#include <string>

#include "codec/zosccodecat9.h"
#include "codec/zosccodecshared.h"
#include "core/zoscfourcc.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr zoscResult kAt9DecoderFailed = 0x80000000;
constexpr uint32_t kAt9PieceSamples = 256;

struct At9Plugin {
  void* module = nullptr;
  zoscAt9Library entry{};
  std::string name = "libavcodec.so.59";
};
At9Plugin& At9PluginState() {
  static At9Plugin plugin;
  return plugin;
}

struct At9StreamState {
  void* handle;
  uint8_t config[4];
  uint32_t skipCount;
  const uint8_t* data;
  uint32_t dataSize;
  uint32_t payloadOffset;
  uint32_t blockAlign;
  uint32_t samplesPerBlock;
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t totalSamples;
  uint32_t loopStartInBlock;
  uint32_t lastLoopBlockCount;
  uint32_t position;
  uint32_t loopStart;
  uint32_t loopEnd;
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
  uint32_t available;
  uint32_t pcmBytesPerBlock;
  uint32_t queued;
  uint32_t slotRemaining[3];
  uint32_t slotRead[3];
  uint32_t fillSlot;
  uint32_t readSlot;
  uint32_t filledSlots;
  uint8_t loopStartPending;
  uint8_t primed;
  uint8_t endOfData;
};
// The PCM area follows the fields, 16-byte aligned.
constexpr uint32_t kAt9FieldsSize = (sizeof(At9StreamState) + 15u) & ~15u;

int16_t* At9Pcm(At9StreamState* s, uint32_t slot) {
  return reinterpret_cast<int16_t*>(reinterpret_cast<unsigned char*>(s) + kAt9FieldsSize) +
         static_cast<size_t>(slot) * s->samplesPerBlock * s->channels;
}

bool At9IdIs(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }
bool At9Loops(const At9StreamState* s) { return s->loopEnd != 0; }
bool At9IsRing(const At9StreamState* s) { return s->ringCapacity < s->endByte; }

zoscResult At9Init(void*, const void*, uint32_t) {
  At9Plugin& plugin = At9PluginState();
  if (plugin.module == nullptr) plugin.module = zoscAt9LoadLibrary(plugin.name.c_str(), &plugin.entry);
  if (plugin.module == nullptr) plugin.entry = zoscAt9Library{};
  return kZoscOk;
}

zoscResult At9Term(void*) {
  At9Plugin& plugin = At9PluginState();
  if (plugin.module != nullptr) {
    plugin.entry = zoscAt9Library{};
    zoscAt9UnloadLibrary(plugin.module);
    plugin.module = nullptr;
  }
  return kZoscOk;
}

zoscResult At9GetStreamSize(void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                            const zoscCodecStreamInfo*, uint32_t* out) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  *out = 0;
  uint64_t p = 12;
  while (p + 8 <= available) {
    const uint8_t* chunk = bytes + p;
    const uint32_t size = zoscReadLe32(chunk + 4);
    if (At9IdIs(chunk, "fmt ")) {
      if (size != 52 || p + 8 + size > available) break;
      const uint64_t perBlock = uint64_t{zoscReadLe16(chunk + 8 + 18)} * zoscReadLe16(chunk + 8 + 2);
      const uint64_t total = kAt9FieldsSize + 3 * perBlock * 2;
      if (perBlock == 0 || total > 0xFFFFFFFFu) break;
      *out = static_cast<uint32_t>(total);
      return kZoscOk;
    }
    p += uint64_t{size} + 8;
  }
  return kZoscCodecLayoutUnsupported;
}

void At9Reset(At9StreamState* s) {
  s->position = 0;
  s->skipCount = 0;
  s->primed = 0;
  s->endOfData = 0;
  s->loopStartPending = 0;
  s->decodeOffset = 0;
  s->queued = 0;
  for (int i = 0; i < 3; ++i) s->slotRemaining[i] = s->slotRead[i] = 0;
  s->fillSlot = s->readSlot = s->filledSlots = 0;
}

// The reader's side of a lap: only the bytes up to the end byte count, and
// the next bytes asked for are those of the loop start block, landing
// behind the loop end block in the ring.
uint32_t At9CountReceived(At9StreamState* s, uint32_t bytes) {
  const uint64_t reach = uint64_t{s->received} + bytes;
  if (reach < s->endByte) {
    s->received = static_cast<uint32_t>(reach);
    return bytes;
  }
  const uint32_t counted = s->endByte > s->received ? s->endByte - s->received : 0;
  ++s->receiverLaps;
  s->received = s->loopStartByte;
  s->ringWriteBase = static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->endByte - s->loopStartByte) %
                                           (s->ringCapacity != 0 ? s->ringCapacity : 1));
  return counted;
}

zoscResult At9OpenStream(void* stream, void*, const void* data, uint32_t dataSize, uint32_t available, uint32_t,
                         const zoscCodecStreamInfo*, zoscCodecStreamInfo* info, uint32_t* stateSize,
                         uint32_t* writableSize) {
  auto* s = static_cast<At9StreamState*>(stream);
  std::memset(s, 0, sizeof(*s));
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (available > dataSize) available = dataSize;
  bool formatMet = false, dataMet = false;
  uint32_t delay = 0, loops = 0, smplStart = 0, smplEnd = 0;
  uint64_t p = 12;
  while (p + 8 <= available) {
    const uint8_t* chunk = bytes + p;
    const uint32_t size = zoscReadLe32(chunk + 4);
    const uint8_t* body = chunk + 8;
    if (At9IdIs(chunk, "data")) {
      // Only the payload's start need be present; the rest streams in.
      dataMet = true;
      s->payloadOffset = static_cast<uint32_t>(p + 8);
      break;
    }
    if (p + 8 + size > available) break;
    if (At9IdIs(chunk, "fmt ")) {
      // The first format chunk sized the stream; a later one is not read.
      if (!formatMet && size >= 48) {
        formatMet = true;
        s->channels = zoscReadLe16(body + 2);
        s->sampleRate = zoscReadLe32(body + 4);
        s->blockAlign = zoscReadLe16(body + 12);
        s->samplesPerBlock = zoscReadLe16(body + 18);
        std::memcpy(s->config, body + 44, 4);
      }
    } else if (At9IdIs(chunk, "fact")) {
      if (size >= 12) {
        s->totalSamples = zoscReadLe32(body);
        delay = zoscReadLe32(body + 8);
      }
    } else if (At9IdIs(chunk, "smpl")) {
      // A sampler chunk ahead of the fact chunk has no delay to take off.
      if (size >= 52) {
        loops = zoscReadLe32(body + 28);
        const uint32_t start = zoscReadLe32(body + 44), stop = zoscReadLe32(body + 48);
        if (loops == 1 && start < stop) {
          smplStart = start > delay ? start - delay : 0;
          smplEnd = stop > delay ? stop - delay : 0;
        }
      }
    }
    p += uint64_t{size} + 8;
  }
  if (!dataMet) return kZoscCodecLayoutUnsupported;
  // Every division below needs a block, a channel and a sample per block.
  if (s->channels == 0 || s->samplesPerBlock == 0 || s->blockAlign == 0) return kZoscCodecLayoutUnsupported;
  if (smplEnd > 0 && s->totalSamples > 0 && smplEnd > s->totalSamples - 1) smplEnd = s->totalSamples - 1;
  if (smplStart < smplEnd && s->totalSamples > 0) {
    s->loopStart = smplStart;
    s->loopEnd = smplEnd;
  }
  s->data = bytes;
  s->dataSize = dataSize;
  // Less than one whole block behind the header leaves nothing to decode from.
  s->ringCapacity = (dataSize - s->payloadOffset) / s->blockAlign * s->blockAlign;
  if (s->ringCapacity == 0) return kZoscCodecHeaderShort;
  *info = zoscCodecStreamInfo{s->totalSamples, s->channels, s->sampleRate, s->loopStart, s->loopEnd};
  *stateSize = kAt9FieldsSize;
  *writableSize = kAt9FieldsSize;

  const At9Plugin& plugin = At9PluginState();
  if (plugin.module == nullptr || plugin.entry.getHandle == nullptr) return kAt9DecoderFailed;
  s->handle = plugin.entry.getHandle();
  if (s->handle == nullptr) return kAt9DecoderFailed;
  if (plugin.entry.decInit(s->handle, s->config, 16) != 0) {
    // A decoder that could not start is given back, and the sound does not play.
    plugin.entry.releaseHandle(s->handle);
    s->handle = nullptr;
    return kAt9DecoderFailed;
  }

  const uint32_t spb = s->samplesPerBlock;
  At9Reset(s);
  s->pcmBytesPerBlock = spb * s->channels * 2;
  s->loopStartInBlock = s->loopStart % spb;
  const uint32_t lastCount = (s->loopEnd + 1) % spb;
  s->lastLoopBlockCount = lastCount == 0 ? spb : lastCount;
  s->endPosition = At9Loops(s) ? s->loopEnd + 1 : s->totalSamples;
  s->loopStartByte = static_cast<uint32_t>(uint64_t{s->loopStart / spb} * s->blockAlign);
  s->loopEndByte = static_cast<uint32_t>((uint64_t{s->loopEnd} + spb) / spb * s->blockAlign);
  s->endByte =
      At9Loops(s) ? s->loopEndByte : static_cast<uint32_t>((uint64_t{s->totalSamples} + spb - 1) / spb * s->blockAlign);
  s->received = 0;
  const uint32_t held = available > s->payloadOffset ? available - s->payloadOffset : 0;
  s->available = At9CountReceived(s, held);
  return kZoscOk;
}

zoscResult At9CloseStream(void* stream) {
  auto* s = static_cast<At9StreamState*>(stream);
  const At9Plugin& plugin = At9PluginState();
  if (s->handle != nullptr && plugin.entry.releaseHandle != nullptr) plugin.entry.releaseHandle(s->handle);
  s->handle = nullptr;
  return kZoscOk;
}

// Decodes the next block into the slot to fill; false when the decoder failed.
bool At9DecodeBlock(At9StreamState* s) {
  const At9Plugin& plugin = At9PluginState();
  const uint32_t spb = s->samplesPerBlock;
  const uint32_t ringOffset = static_cast<uint32_t>((uint64_t{s->ringStart} + s->decodeOffset) % s->ringCapacity);
  const uint8_t* in = s->data + s->payloadOffset + ringOffset;
  const uint32_t inLimit = s->ringCapacity - ringOffset;
  unsigned char codecInfo[kZoscAt9CodecInfoSize] = {};
  plugin.entry.getCodecInfo(s->handle, codecInfo);
  const uint32_t slot = s->fillSlot;
  int16_t* out = At9Pcm(s, slot);
  uint32_t consumed = 0;
  for (uint32_t done = 0; done < spb;) {
    const uint32_t piece = spb - done < kAt9PieceSamples ? spb - done : kAt9PieceSamples;
    int used = 0;
    if (plugin.entry.decDecode(s->handle, in + consumed, &used, out + static_cast<size_t>(done) * s->channels, 0,
                               static_cast<int>(piece)) != 0) {
      return false;
    }
    // The decoder never reads behind the end of the ring.
    if (used > 0) {
      const uint32_t left = inLimit - consumed;
      consumed += static_cast<uint32_t>(used) < left ? static_cast<uint32_t>(used) : left;
    }
    done += piece;
  }
  uint32_t skip;
  if (s->loopStartPending != 0) {
    skip = s->loopStartInBlock;
    s->loopStartPending = 0;
  } else {
    skip = s->skipCount;
    s->skipCount = 0;
  }
  s->slotRead[slot] = skip;
  s->slotRemaining[slot] = spb - skip;
  s->queued += spb - skip;
  s->decodeOffset += consumed;
  s->available = s->available > consumed ? s->available - consumed : 0;
  if (s->decodeOffset >= s->endByte) {
    if (!At9Loops(s)) {
      s->endOfData = 1;
    } else {
      ++s->decoderLaps;
      s->decodeOffset = s->loopStartByte;
      if (At9IsRing(s)) {
        s->ringStart =
            static_cast<uint32_t>((uint64_t{s->ringStart} + s->endByte - s->loopStartByte) % s->ringCapacity);
      }
      // The block holding the loop end plays only up to it.
      uint32_t cut = spb - s->lastLoopBlockCount;
      if (cut > s->slotRemaining[slot]) cut = s->slotRemaining[slot];
      s->slotRemaining[slot] -= cut;
      s->queued -= cut;
      s->loopStartPending = 1;
    }
  }
  s->fillSlot = (s->fillSlot + 1) % 3;
  ++s->filledSlots;
  if (s->primed == 0 && (s->filledSlots == 3 || s->endOfData != 0)) s->primed = 1;
  return true;
}

void At9FreeEmptySlots(At9StreamState* s) {
  while (s->filledSlots > 0 && s->slotRemaining[s->readSlot] == 0) {
    --s->filledSlots;
    s->readSlot = (s->readSlot + 1) % 3;
  }
}

zoscResult At9Decode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition,
                     uint32_t* flags, void*, uint32_t) {
  auto* s = static_cast<At9StreamState*>(stream);
  *outFrames = 0;
  // A ring decodes while a block is available; data held whole decodes a
  // block once the reader has placed it (or everything is held).
  const bool mayDecode = At9IsRing(s)
                             ? s->available >= s->blockAlign
                             : s->receiverLaps != 0 || uint64_t{s->decodeOffset} + s->blockAlign <= s->received;
  if (s->filledSlots < 3 && s->endOfData == 0 && mayDecode) {
    if (!At9DecodeBlock(s)) {
      *outPosition = s->position;
      return kAt9DecoderFailed;
    }
  }
  uint32_t delivered = 0;
  if (s->primed != 0) {
    const uint32_t want = n < s->queued ? n : s->queued;
    At9FreeEmptySlots(s);
    while (delivered < want && s->filledSlots > 0) {
      const uint32_t slot = s->readSlot;
      uint32_t take = want - delivered;
      if (take > s->slotRemaining[slot]) take = s->slotRemaining[slot];
      const int16_t* from = At9Pcm(s, slot) + static_cast<size_t>(s->slotRead[slot]) * s->channels;
      for (uint32_t c = 0; c < s->channels; ++c) {
        if (out[c] == nullptr) continue;
        for (uint32_t i = 0; i < take; ++i) out[c][delivered + i] = from[static_cast<size_t>(i) * s->channels + c];
      }
      s->slotRead[slot] += take;
      s->slotRemaining[slot] -= take;
      delivered += take;
      At9FreeEmptySlots(s);
    }
  }
  s->queued -= delivered;
  s->position += delivered;
  if (s->position >= s->endPosition) {
    if (!At9Loops(s)) {
      *flags |= kZoscDecodeEnded;
    } else {
      // Samples delivered past the loop end in this call came from the loop start.
      s->position = s->loopStart + (s->position - s->endPosition) % (s->endPosition - s->loopStart);
      *flags |= kZoscDecodeLooped;
    }
  }
  *outFrames = delivered;
  *outPosition = s->position;
  return kZoscOk;
}

zoscResult At9Seek(void* stream, uint32_t frame) {
  auto* s = static_cast<At9StreamState*>(stream);
  const uint32_t spb = s->samplesPerBlock;
  s->position = frame;
  s->ringStart = 0;
  s->decoderLaps = 0;
  s->available = 0;
  s->decodeOffset = static_cast<uint32_t>(uint64_t{s->blockAlign} * (frame / spb));
  if (At9IsRing(s)) {
    s->received = s->decodeOffset;
    s->ringWriteBase = 0;
    s->receiverLaps = 0;
  }
  s->skipCount = frame % spb;
  s->loopStartPending = 0;
  s->queued = 0;
  for (int i = 0; i < 3; ++i) s->slotRemaining[i] = s->slotRead[i] = 0;
  s->fillSlot = s->readSlot = s->filledSlots = 0;
  s->primed = 0;
  s->endOfData = 0;
  return kZoscOk;
}

uint32_t At9IsDataReady(void* stream, uint32_t) { return static_cast<At9StreamState*>(stream)->primed; }

zoscResult At9GetWriteRegion(void* stream, void** pointer, uint32_t* size, uint32_t* fileOffset) {
  auto* s = static_cast<At9StreamState*>(stream);
  *pointer = nullptr;
  *size = 0;
  *fileOffset = 0;
  if (s->receiverLaps != 0 && !At9Loops(s)) return kZoscOk;
  if (!At9IsRing(s)) {
    if (s->receiverLaps == 0) {
      *pointer = const_cast<uint8_t*>(s->data) + s->payloadOffset + s->received;
      *fileOffset = s->payloadOffset + s->received;
      *size = s->endByte - s->received;
    }
    return kZoscOk;
  }
  const uint32_t readEdge =
      s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringStart} + s->decodeOffset) % s->ringCapacity);
  const uint32_t writeEdge =
      s->payloadOffset + static_cast<uint32_t>((uint64_t{s->ringWriteBase} + s->received) % s->ringCapacity);
  *pointer = const_cast<uint8_t*>(s->data) + writeEdge;
  *fileOffset = s->payloadOffset + s->received;
  if (writeEdge < readEdge) {
    *size = readEdge - writeEdge;
  } else if (writeEdge == readEdge && s->available != 0) {
    *size = 0;
  } else {
    *size = s->payloadOffset + s->ringCapacity - writeEdge;
  }
  return kZoscOk;
}

zoscResult At9CommitWrite(void* stream, uint32_t bytes) {
  auto* s = static_cast<At9StreamState*>(stream);
  s->available += At9CountReceived(s, bytes);
  return kZoscOk;
}

}  // namespace

void zoscSetAt9LibraryName(const char* name) { At9PluginState().name = name != nullptr ? name : "libavcodec.so.59"; }
const char* zoscAt9LibraryName() { return At9PluginState().name.c_str(); }
bool zoscAt9LibraryLoaded() { return At9PluginState().module != nullptr; }

extern const zoscCodecDescriptor zoscCodecAt9 = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("AT9 "),
    0,
    {zoscCodecNoWorkSize,
     At9Init,
     At9Term,
     At9GetStreamSize,
     At9OpenStream,
     {At9CloseStream, At9Decode, zoscCodecNoStreamStep, zoscCodecAlwaysFinished, At9Seek, At9IsDataReady,
      At9GetWriteRegion, At9CommitWrite}},
};
