#include "mixer/zoscsoundformat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Bounded reads of the sound data: a field that is not wholly inside the
// available bytes reads as absent (false, the out value left as it is).
struct SoundBytes {
  const uint8_t* data;
  uint64_t size;

  bool Has(uint64_t at, uint64_t bytes) const { return at <= size && bytes <= size - at; }
  uint32_t Byte(uint64_t at) const { return data[at]; }
  bool Word(uint64_t at, uint32_t* out) const {
    if (!Has(at, 4)) return false;
    std::memcpy(out, data + at, 4);
    return true;
  }
  bool Le16(uint64_t at, uint32_t* out) const {
    if (!Has(at, 2)) return false;
    *out = data[at] | (uint32_t{data[at + 1]} << 8);
    return true;
  }
  bool Le32(uint64_t at, uint32_t* out) const {
    if (!Has(at, 4)) return false;
    *out = data[at] | (uint32_t{data[at + 1]} << 8) | (uint32_t{data[at + 2]} << 16) | (uint32_t{data[at + 3]} << 24);
    return true;
  }
  bool Be16(uint64_t at, uint32_t* out) const {
    if (!Has(at, 2)) return false;
    *out = (uint32_t{data[at]} << 8) | data[at + 1];
    return true;
  }
  bool Be32(uint64_t at, uint32_t* out) const {
    if (!Has(at, 4)) return false;
    *out = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) | data[at + 3];
    return true;
  }
  uint32_t Be32Or0(uint64_t at) const {
    uint32_t v = 0;
    Be32(at, &v);
    return v;
  }
  uint32_t Le32Or0(uint64_t at) const {
    uint32_t v = 0;
    Le32(at, &v);
    return v;
  }
};

// A headerless DSP ADPCM stream: the nibble count follows from the samples.
bool SoundLooksLikeDsp(const SoundBytes& bytes) {
  const uint32_t samples = bytes.Be32Or0(0);
  const uint32_t nibbles = bytes.Be32Or0(4);
  const uint64_t expected = uint64_t{samples} + 2 * (samples / 14) + (samples % 14 != 0 ? 2 : 0);
  return nibbles != 0 && nibbles == expected;
}

zoscResult SoundDspTest(const SoundBytes& bytes, uint32_t* outId) {
  if (SoundLooksLikeDsp(bytes)) {
    *outId = zoscFourCC("DSP ");
    return kZoscOk;
  }
  *outId = 0;
  return kZoscFormatUnknown;
}

zoscResult SoundIdentifyRiff(const SoundBytes& bytes, uint32_t* outId) {
  uint64_t at = 12;
  while (at < bytes.size) {
    uint32_t id = 0, size = 0;
    if (!bytes.Word(at, &id) || !bytes.Le32(at + 4, &size)) break;
    if (id == zoscFourCC("XMA2")) {
      *outId = zoscFourCC("XMA2");
      return kZoscOk;
    }
    if (id == zoscFourCC("fmt ")) {
      uint32_t tag = 0;
      if (!bytes.Le16(at + 8, &tag)) break;
      uint32_t found = 0;
      switch (tag) {
        case 1:
        case 3: found = zoscFourCC("WAV "); break;
        case 0x11: found = zoscFourCC("IMA4"); break;
        case 0x165: found = zoscFourCC("XMA "); break;
        case 0x166: found = zoscFourCC("XMA2"); break;
        case 0x270: found = zoscFourCC("AT3 "); break;
        case 0xFFFE: {
          uint32_t subFormat = 0;
          if (!bytes.Le32(at + 32, &subFormat)) {
            *outId = 0;
            return kZoscFormatTruncated;
          }
          if (subFormat == 0x47E142D2) found = zoscFourCC("AT9 ");
          if (subFormat == 0xE923AABF) found = zoscFourCC("AT3 ");
          if (subFormat == 0x00000001) found = zoscFourCC("WAV ");
          break;
        }
        default: break;
      }
      if (found == 0) return SoundDspTest(bytes, outId);
      *outId = found;
      return kZoscOk;
    }
    at += uint64_t{size} + 8;
    if (at & 1) ++at;
  }
  *outId = 0;
  return kZoscFormatTruncated;
}

constexpr uint32_t kSoundAdtsRates[12] = {96000, 88200, 64000, 48000, 44100, 32000,
                                          24000, 22050, 16000, 12000, 11025, 8000};

bool SoundAdtsSync(const SoundBytes& bytes, uint64_t at) {
  return bytes.Has(at, 2) && bytes.Byte(at) == 0xFF && (bytes.Byte(at + 1) & 0xF6) == 0xF0;
}

void SoundReadAac(const SoundBytes& bytes, zoscSoundFormatInfo* out) {
  if (!bytes.Has(0, 7)) return;
  out->channels = ((bytes.Byte(2) & 1) << 2) | (bytes.Byte(3) >> 6);
  const uint32_t rateIndex = (bytes.Byte(2) >> 2) & 0xF;
  out->sampleRate = rateIndex < 12 ? kSoundAdtsRates[rateIndex] : 0;
  uint64_t at = 0;
  uint32_t count = 0;
  while (at < bytes.size && SoundAdtsSync(bytes, at) && bytes.Has(at, 7)) {
    const uint32_t length = ((bytes.Byte(at + 3) & 3) << 11) | (bytes.Byte(at + 4) << 3) | (bytes.Byte(at + 5) >> 5);
    // A frame shorter than its own header would never move the count on.
    if (length < 7) break;
    ++count;
    at += length;
  }
  out->frames = 1024 * count;
}

void SoundReadRiff(const SoundBytes& bytes, uint32_t id, zoscSoundFormatInfo* out) {
  const bool atrac = id == zoscFourCC("AT3 ") || id == zoscFourCC("AT9 ");
  uint32_t bits = 0;
  uint32_t loopShift = 0;
  bool factSeen = false;
  uint64_t at = 12;
  while (at < bytes.size) {
    uint32_t chunk = 0, size = 0;
    if (!bytes.Word(at, &chunk) || !bytes.Le32(at + 4, &size)) break;
    if (chunk == zoscFourCC("fmt ")) {
      out->channels = 0;
      out->sampleRate = 0;
      bits = 0;
      bytes.Le16(at + 10, &out->channels);
      bytes.Le32(at + 12, &out->sampleRate);
      bytes.Le16(at + 22, &bits);
      out->extra = bits;
      out->loopStart = 0;
      out->loopEnd = 0;
    } else if (chunk == zoscFourCC("data")) {
      if (id == zoscFourCC("WAV ")) {
        // Without a format chunk before it the frame size is unknown.
        const uint32_t frameBytes = bits / 8 * out->channels;
        out->frames = frameBytes != 0 ? size / frameBytes : 0;
      }
    } else if (chunk == zoscFourCC("fact")) {
      if (atrac) {
        out->frames = bytes.Le32Or0(at + 8);
        loopShift = bytes.Le32Or0(at + 16);
        factSeen = true;
      }
    } else if (chunk == zoscFourCC("smpl")) {
      uint32_t loops = 0, start = 0, end = 0;
      if (bytes.Le32(at + 36, &loops) && loops == 1 && bytes.Le32(at + 52, &start) && bytes.Le32(at + 56, &end) &&
          static_cast<int32_t>(start) < static_cast<int32_t>(end)) {
        if (factSeen) {
          start -= loopShift;
          end -= loopShift;
        }
        out->loopStart = start;
        out->loopEnd = end;
      }
    }
    at += uint64_t{size} + 8;
  }
}

void SoundReadXma2(const SoundBytes& bytes, zoscSoundFormatInfo* out) {
  uint64_t at = 12;
  while (at < bytes.size) {
    uint32_t chunk = 0, size = 0;
    if (!bytes.Word(at, &chunk) || !bytes.Le32(at + 4, &size)) break;
    if (chunk == zoscFourCC("fmt ")) {
      bytes.Le16(at + 10, &out->channels);
      bytes.Le32(at + 12, &out->sampleRate);
      bytes.Le32(at + 32, &out->frames);
      uint32_t start = 0, length = 0;
      if (bytes.Le32(at + 48, &start) && bytes.Le32(at + 52, &length)) {
        out->loopStart = start;
        out->loopEnd = start + length;
      }
    }
    at += uint64_t{size} + 8;
  }
}

void SoundReadVag(const SoundBytes& bytes, zoscSoundFormatInfo* out) {
  const uint32_t dataBytes = bytes.Be32Or0(12);
  uint32_t channels = bytes.Has(30, 1) ? bytes.Byte(30) : 0;
  if (channels == 0) channels = 1;
  out->channels = channels;
  out->sampleRate = bytes.Be32Or0(16);
  out->frames = static_cast<uint32_t>(uint64_t{dataBytes} * 28 / (16 * channels));
  const uint64_t scan = bytes.size > 48 ? std::min<uint64_t>(dataBytes, bytes.size - 48) : 0;
  uint32_t candidate = 0;
  uint32_t block = 0;
  for (uint64_t offset = 0; offset < scan; offset += 16 * channels, ++block) {
    const uint64_t at = 48 + offset;
    if (!bytes.Has(at, 2)) break;
    const uint32_t flag = bytes.Byte(at + 1) & 7;
    if (flag == 6) candidate = block * 28;
    if (flag == 3) {
      out->loopStart = candidate;
      out->loopEnd = block * 28 + 27;
    }
  }
}

uint32_t SoundDspNibbleToFrame(uint32_t offset) {
  const uint32_t rest = offset % 16;
  return offset / 16 * 14 + (rest > 2 ? rest - 2 : 0);
}

void SoundFillById(const SoundBytes& bytes, uint32_t id, zoscSoundFormatInfo* out) {
  if (id == zoscFourCC("WAV ") || id == zoscFourCC("AT3 ") || id == zoscFourCC("AT9 ")) {
    SoundReadRiff(bytes, id, out);
  } else if (id == zoscFourCC("XMA2")) {
    SoundReadXma2(bytes, out);
  } else if (id == zoscFourCC("AAC ")) {
    SoundReadAac(bytes, out);
    return;
  } else if (id == zoscFourCC("VAG ")) {
    SoundReadVag(bytes, out);
  } else if (id == zoscFourCC("DSP ")) {
    out->frames = bytes.Be32Or0(0);
    out->channels = 1;
    out->sampleRate = bytes.Be32Or0(8);
    uint32_t looped = 0, start = 0, end = 0;
    if (bytes.Be16(12, &looped) && looped != 0 && bytes.Be32(16, &start) && bytes.Be32(20, &end)) {
      out->loopStart = SoundDspNibbleToFrame(start);
      out->loopEnd = SoundDspNibbleToFrame(end);
    }
    return;
  } else if (id == zoscFourCC("IS22") || id == zoscFourCC("IS14")) {
    out->frames = bytes.Be32Or0(28);
    bytes.Be16(22, &out->channels);
    out->sampleRate = bytes.Be32Or0(24);
    uint32_t formatSize = 0, next = 0;
    if (bytes.Be32(16, &formatSize) && bytes.Word(20 + uint64_t{formatSize}, &next) && next == zoscFourCC("loop")) {
      const uint64_t loop = 20 + uint64_t{formatSize};
      uint32_t start = 0, end = 0;
      if (bytes.Be32(loop + 8, &start) && bytes.Be32(loop + 12, &end)) {
        out->loopStart = start;
        out->loopEnd = end;
      }
    }
    return;
  } else if (id == zoscFourCC("IVAG") || id == zoscFourCC("IDSP")) {
    out->frames = bytes.Be32Or0(16);
    out->channels = bytes.Be32Or0(8);
    out->sampleRate = bytes.Be32Or0(12);
    out->loopStart = bytes.Be32Or0(20);
    out->loopEnd = bytes.Be32Or0(24);
    return;
  } else if (id == zoscFourCC("IPCM")) {
    out->frames = bytes.Be32Or0(20);
    out->channels = bytes.Be32Or0(8);
    out->sampleRate = bytes.Be32Or0(16);
    out->loopStart = bytes.Be32Or0(24);
    out->loopEnd = bytes.Be32Or0(28);
    return;
  } else if (id == zoscFourCC("COPS") || id == zoscFourCC("OPUS")) {
    out->frames = bytes.Be32Or0(8);
    out->channels = bytes.Be32Or0(12);
    out->sampleRate = bytes.Be32Or0(16);
    out->loopStart = bytes.Be32Or0(20);
    out->loopEnd = bytes.Be32Or0(24);
    bytes.Be32(28, &out->extra);
    return;
  } else {
    return;
  }
  // The RIFF and VAG readers keep a loop only when it runs forwards.
  if (!(out->loopStart < out->loopEnd)) {
    out->loopStart = 0;
    out->loopEnd = 0;
  }
}

}  // namespace

zoscResult zoscIdentifySound(const void* data, uint32_t available, uint32_t* outId) {
  if (outId == nullptr || data == nullptr) return kZoscFormatNullArgument;
  if (available < 12) return kZoscFormatTruncated;
  const SoundBytes bytes{static_cast<const uint8_t*>(data), available};
  uint32_t magic = 0, inner = 0;
  bytes.Word(0, &magic);
  bytes.Word(8, &inner);
  if (magic == zoscFourCC("RIFF")) return SoundIdentifyRiff(bytes, outId);
  if (magic == zoscFourCC("PLVQ")) {
    if (inner == zoscFourCC("IS22") || inner == zoscFourCC("IS14") || inner == zoscFourCC("IVAG") ||
        inner == zoscFourCC("IDSP")) {
      *outId = inner;
      return kZoscOk;
    }
    return SoundDspTest(bytes, outId);
  }
  if (magic == zoscFourCC("PLVJ")) {
    if (inner != 0) {
      *outId = inner;
      return kZoscOk;
    }
    return SoundDspTest(bytes, outId);
  }
  uint32_t id = 0;
  if (magic == zoscFourCC("IVAG") || magic == zoscFourCC("IDSP") || magic == zoscFourCC("IPCM") ||
      magic == zoscFourCC("COPS") || magic == zoscFourCC("OPUS")) {
    id = magic;
  } else if (magic == zoscFourCC("FORM")) {
    id = zoscFourCC("AIFF");
  } else if (magic == zoscFourCC("OggS")) {
    id = zoscFourCC("OGG ");
  } else if (magic == zoscFourCC("caff")) {
    id = zoscFourCC("CAF ");
  } else if (magic == zoscFourCC("VAGp")) {
    id = zoscFourCC("VAG ");
  } else if (SoundAdtsSync(bytes, 0)) {
    id = zoscFourCC("AAC ");
  } else {
    return SoundDspTest(bytes, outId);
  }
  *outId = id;
  return kZoscOk;
}

zoscResult zoscGetSoundFormatInfo(const void* data, uint32_t available, uint32_t /*reserved*/,
                                  zoscSoundFormatInfo* out) {
  if (out == nullptr) return kZoscFormatNullArgument;
  uint32_t id = 0;
  if (data == nullptr || zoscIdentifySound(data, available, &id) != kZoscOk || id == 0) {
    out->codecId = 0;
    return kZoscFormatUnidentified;
  }
  out->codecId = id;
  out->frames = 0;
  out->channels = 0;
  out->sampleRate = 0;
  out->loopStart = 0;
  out->loopEnd = 0;
  const SoundBytes bytes{static_cast<const uint8_t*>(data), available};
  uint32_t magic = 0;
  bytes.Word(0, &magic);
  // Ids named by a "PLVJ" header have no reader here.
  if (magic != zoscFourCC("PLVJ")) SoundFillById(bytes, id, out);
  return kZoscOk;
}

zoscResult zoscGetSoundFormatInfoChecked(const void* data, uint32_t available, zoscSoundFormatInfo* out) {
  if (out == nullptr) return kZoscFormatNullArgument;
  return zoscGetSoundFormatInfo(data, available, 0, out);
}

namespace {

uint32_t ScrambleLoadWord(const uint8_t* at) {
  uint32_t w;
  std::memcpy(&w, at, 4);
  return w;
}
void ScrambleStoreWord(uint8_t* at, uint32_t w) { std::memcpy(at, &w, 4); }

// One chunk of the scrambled walk, its header read through the key.
struct ScrambledChunk {
  uint64_t at;
  uint32_t id;
  uint64_t roundedSize;
};

bool ScrambleReadChunk(const uint8_t* base, uint64_t at, uint64_t usable, uint32_t key, bool bigEndian,
                       ScrambledChunk* out) {
  if (at + 8 > usable) return false;
  uint32_t size = ScrambleLoadWord(base + at + 4) ^ key;
  if (bigEndian) size = zoscByteSwap32(size);
  out->at = at;
  out->id = ScrambleLoadWord(base + at) ^ key;
  out->roundedSize = (uint64_t{size} + 1) & ~uint64_t{1};
  return true;
}

bool ScrambleIsData(uint32_t id) { return id == zoscFourCC("data") || id == zoscFourCC("sdat"); }

}  // namespace

zoscResult zoscUnscrambleChunkFile(void* buffer, uint32_t size) {
  if (buffer == nullptr) return kZoscFormatNullArgument;
  if (size <= 11) return kZoscFormatTruncated;
  uint8_t* base = static_cast<uint8_t*>(buffer);
  const uint32_t magic = ScrambleLoadWord(base);
  if (magic != kZoscScrambledMagicLe && magic != kZoscScrambledMagicBe) return kZoscFormatNotScrambled;
  const bool bigEndian = magic == kZoscScrambledMagicBe;

  const uint32_t word1 = ScrambleLoadWord(base + 4) ^ kZoscScrambleMask;
  ScrambleStoreWord(base, magic ^ kZoscScrambleMask);
  ScrambleStoreWord(base + 4, word1);
  const uint32_t key = std::rotl(word1, 16) ^ kZoscScrambleMask;
  ScrambleStoreWord(base + 8, ScrambleLoadWord(base + 8) ^ key);

  const uint64_t stated = uint64_t{bigEndian ? zoscByteSwap32(word1) : word1} + 8;
  const uint64_t usable = std::min<uint64_t>(size, stated);
  if (usable <= 12) return kZoscFormatTruncated;

  // First pass: the payload of the last data chunk, kept within the buffer.
  bool clipped = false;
  bool haveData = false;
  uint64_t dataAt = 0, dataBytes = 0;
  ScrambledChunk chunk;
  uint64_t at = 12;
  while (at < usable) {
    if (!ScrambleReadChunk(base, at, usable, key, bigEndian, &chunk)) {
      clipped = true;
      break;
    }
    const uint64_t payloadEnd = at + 8 + chunk.roundedSize;
    if (payloadEnd > usable) clipped = true;
    if (ScrambleIsData(chunk.id)) {
      haveData = true;
      dataAt = at + 8;
      dataBytes = std::min(payloadEnd, usable) - dataAt;
    }
    at = payloadEnd;
  }
  if (!haveData) return kZoscFormatTruncated;

  // Second pass: every other payload against the start of the data payload,
  // then every header in plain.
  at = 12;
  while (at < usable && ScrambleReadChunk(base, at, usable, key, bigEndian, &chunk)) {
    if (!ScrambleIsData(chunk.id) && chunk.roundedSize > 1) {
      const uint64_t inBuffer = std::min(chunk.roundedSize, usable - (at + 8));
      const uint64_t bytes = std::min(inBuffer, dataBytes);
      if (bytes < chunk.roundedSize) clipped = true;
      uint8_t* payload = base + at + 8;
      const uint8_t* keyBytes = base + dataAt;
      for (uint64_t i = 0; i < bytes; ++i) payload[i] ^= keyBytes[i];
    }
    ScrambleStoreWord(base + at, ScrambleLoadWord(base + at) ^ key);
    ScrambleStoreWord(base + at + 4, ScrambleLoadWord(base + at + 4) ^ key);
    at += 8 + chunk.roundedSize;
  }
  return clipped ? kZoscFormatTruncated : kZoscOk;
}

namespace {

zoscResult BankFindChunk(const void* block, uint32_t size, uint32_t wanted, const uint8_t** outChunk) {
  if (block == nullptr || outChunk == nullptr) return kZoscFormatNullArgument;
  const SoundBytes bytes{static_cast<const uint8_t*>(block), size};
  uint64_t at = 12;
  while (at < bytes.size) {
    uint32_t id = 0, chunkSize = 0;
    if (!bytes.Word(at, &id) || !bytes.Le32(at + 4, &chunkSize)) break;
    if (id == wanted) {
      *outChunk = bytes.data + at;
      return kZoscOk;
    }
    if (id != zoscFourCC("TNID") && id != zoscFourCC("ADOF") && id != zoscFourCC("PACK") && id != zoscFourCC("NMOF") &&
        id != zoscFourCC("JUNK") && id != zoscFourCC("TNNM") && id != zoscFourCC("INDX")) {
      break;
    }
    at += uint64_t{chunkSize} + 8;
  }
  return kZoscFormatUnknown;
}

}  // namespace

zoscResult zoscFindBankPackChunk(const void* block, uint32_t size, const uint8_t** outChunk) {
  return BankFindChunk(block, size, zoscFourCC("PACK"), outChunk);
}

zoscResult zoscFindBankOffsetChunk(const void* block, uint32_t size, const uint8_t** outChunk) {
  return BankFindChunk(block, size, zoscFourCC("ADOF"), outChunk);
}
