#include "soundbankwriter.h"

#include <algorithm>
#include <cstring>

namespace {

void SoundBankPut32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void SoundBankAppend32(std::vector<uint8_t>& b, uint32_t v) {
  const size_t at = b.size();
  b.resize(at + 4);
  SoundBankPut32(b, at, v);
}

uint32_t SoundBankFloatBits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

void SoundBankPad(std::vector<uint8_t>& b, size_t alignment) {
  while (b.size() % alignment != 0) b.push_back(0);
}

// One tone record; `dataOffsetAt` receives the record position of the data
// offset word of a waveform's type block (0 when there is none).
std::vector<uint8_t> SoundBankToneRecord(const SoundToneSpec& tone, uint32_t dataOffset, size_t* dataOffsetAt) {
  std::vector<uint8_t> r;
  SoundBankAppend32(r, tone.defaultTone);
  uint32_t mask0 = 0;
  uint32_t mask1 = 0;
  mask0 |= 1u;  // the name, or the "no name" field
  if (tone.type != -1) mask0 |= 2u;
  for (const auto& [bit, bytes] : tone.first) {
    if (bit >= 2 && bit < 31) mask0 |= 1u << bit;
  }
  for (const auto& [bit, bytes] : tone.second) {
    if (bit < 31) mask1 |= 1u << bit;
  }
  const bool second = mask1 != 0 || !tone.extraMaskWords.empty();
  SoundBankAppend32(r, mask0 | (second ? 0x80000000u : 0));
  if (second) {
    SoundBankAppend32(r, mask1 | (tone.extraMaskWords.empty() ? 0 : 0x80000000u));
    for (size_t i = 0; i < tone.extraMaskWords.size(); ++i) {
      const bool more = i + 1 < tone.extraMaskWords.size();
      SoundBankAppend32(r, (tone.extraMaskWords[i] & 0x7fffffffu) | (more ? 0x80000000u : 0));
    }
  }
  if (tone.name) {
    const std::vector<uint8_t> text = SoundShortString(*tone.name);
    r.insert(r.end(), text.begin(), text.end());
  } else {
    r.insert(r.end(), {0xff, 0, 0, 0});
  }
  *dataOffsetAt = 0;
  if (tone.type != -1) {
    SoundBankAppend32(r, static_cast<uint32_t>(tone.type));
    if (tone.type == 0) {
      SoundBankAppend32(r, 8);
      *dataOffsetAt = r.size();
      SoundBankAppend32(r, dataOffset);
      SoundBankAppend32(r, static_cast<uint32_t>(tone.data.size()));
    } else if (tone.type >= 1 && tone.type <= 3) {
      SoundBankAppend32(r, static_cast<uint32_t>(8 + tone.entries.size()));
      SoundBankAppend32(r, tone.containerWords[0]);
      SoundBankAppend32(r, tone.containerWords[1]);
      r.insert(r.end(), tone.entries.begin(), tone.entries.end());
      SoundBankPad(r, 4);
    } else {
      SoundBankAppend32(r, 0);
    }
  }
  for (const auto& [bit, bytes] : tone.first) {
    if (bit >= 2 && bit < 31) r.insert(r.end(), bytes.begin(), bytes.end());
  }
  for (const auto& [bit, bytes] : tone.second) {
    if (bit < 31) r.insert(r.end(), bytes.begin(), bytes.end());
  }
  return r;
}

// A record list of tones; waveform data is appended to `pack` (or to the
// external list by position) and the data offsets are written.
SoundChunk SoundBankToneList(const std::string& id, const std::vector<SoundToneSpec>& tones, std::vector<uint8_t>* pack,
                             std::vector<std::vector<uint8_t>>* external) {
  SoundChunk chunk{id, {}, {}};
  std::vector<uint8_t>& p = chunk.payload;
  SoundBankAppend32(p, static_cast<uint32_t>(tones.size()));
  chunk.offsetFields.push_back(0);
  p.resize(4 + 8 * tones.size(), 0);
  for (size_t i = 0; i < tones.size(); ++i) {
    const SoundToneSpec& tone = tones[i];
    uint32_t dataOffset = 0;
    if (tone.type == 0) {
      if (external != nullptr) {
        external->push_back(tone.data);
      } else {
        SoundBankPad(*pack, 16);
        dataOffset = static_cast<uint32_t>(pack->size());
        pack->insert(pack->end(), tone.data.begin(), tone.data.end());
      }
    }
    size_t dataOffsetAt = 0;
    const std::vector<uint8_t> record = SoundBankToneRecord(tone, dataOffset, &dataOffsetAt);
    const size_t at = p.size();
    SoundBankPut32(p, 4 + 8 * i, static_cast<uint32_t>(at));
    chunk.offsetFields.push_back(static_cast<uint32_t>(4 + 8 * i));
    p.insert(p.end(), record.begin(), record.end());
    if (dataOffsetAt != 0 && external == nullptr)
      chunk.offsetFields.push_back(static_cast<uint32_t>(at + dataOffsetAt));
  }
  return chunk;
}

}  // namespace

void SoundToneSpec::U32(int word, uint32_t bit, uint32_t value) {
  std::vector<uint8_t> bytes(4);
  SoundBankPut32(bytes, 0, value);
  (word == 0 ? first : second)[bit] = bytes;
}

void SoundToneSpec::F32(int word, uint32_t bit, float value) { U32(word, bit, SoundBankFloatBits(value)); }

void SoundToneSpec::Words(int word, uint32_t bit, const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes;
  SoundBankAppend32(bytes, static_cast<uint32_t>(words.size()));
  for (uint32_t w : words) SoundBankAppend32(bytes, w);
  (word == 0 ? first : second)[bit] = bytes;
}

void SoundToneSpec::Pairs(int word, uint32_t bit, const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  std::vector<uint8_t> bytes;
  SoundBankAppend32(bytes, static_cast<uint32_t>(pairs.size()));
  for (const auto& [a, b] : pairs) {
    SoundBankAppend32(bytes, a);
    SoundBankAppend32(bytes, b);
  }
  (word == 0 ? first : second)[bit] = bytes;
}

SoundBankV3Image SoundBankV3File(const SoundBankV3Spec& spec) {
  std::vector<SoundChunk> chunks;
  if (spec.properties) chunks.push_back(SoundPropertiesChunk(*spec.properties));
  if (spec.writeInfo) {
    SoundMaskedRecord info;
    if (spec.name) {
      info.Text(0, *spec.name);
    } else {
      info.Raw(0, {0xff, 0, 0, 0});
    }
    info.U32(1, spec.bankId);
    chunks.push_back({"BINF", info.Build(), {}});
  }
  std::vector<uint8_t> pack;
  std::vector<std::vector<uint8_t>> external;
  std::vector<std::vector<uint8_t>>* externalList = spec.externalData ? &external : nullptr;
  if (spec.writeDefaults) chunks.push_back(SoundBankToneList("DTON", spec.defaults, &pack, nullptr));
  if (!spec.tones.empty()) chunks.push_back(SoundBankToneList("TONE", spec.tones, &pack, externalList));
  if (!spec.markers.empty()) chunks.push_back({"MARK", spec.markers, {}});
  if (!spec.externalData) chunks.push_back({"PACK", pack, {}});
  for (size_t i = spec.extraChunks.size(); i-- > 0;) {
    const size_t at = spec.extraChunks[i].first < chunks.size() ? spec.extraChunks[i].first : chunks.size();
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(at), spec.extraChunks[i].second);
  }
  SoundBankV3Image out;
  out.image = SoundZos3Container("BANK", chunks);
  if (spec.externalData) {
    // A 12-byte header, the offset table by tone index, then the data.
    std::vector<uint8_t>& block = out.external;
    block.resize(12, 0);
    std::memcpy(block.data(), "ZEXT", 4);
    block.insert(block.end(), {'A', 'D', 'O', 'F'});
    SoundBankAppend32(block, static_cast<uint32_t>(8 * spec.tones.size()));
    const size_t table = block.size();
    block.resize(table + 8 * spec.tones.size(), 0);
    block.insert(block.end(), {'P', 'A', 'C', 'K'});
    const size_t packSize = block.size();
    SoundBankAppend32(block, 0);
    size_t next = 0;
    for (size_t i = 0; i < spec.tones.size(); ++i) {
      if (spec.tones[i].type != 0) continue;
      SoundBankPad(block, 16);
      SoundBankPut32(block, table + 8 * i, static_cast<uint32_t>(block.size()));
      SoundBankPut32(block, table + 8 * i + 4, static_cast<uint32_t>(external[next].size()));
      block.insert(block.end(), external[next].begin(), external[next].end());
      ++next;
    }
    SoundBankPut32(block, packSize, static_cast<uint32_t>(block.size() - packSize - 4));
  }
  return out;
}

SoundFlatImage SoundBankV2File(const SoundBankV2Spec& spec) {
  SoundFlatImage image;
  std::vector<uint8_t>& b = image.bytes;
  const size_t count = spec.tones.size();
  const size_t recordsAt = (36 + 4 * count + 15) & ~size_t{15};
  const size_t dataAt = recordsAt + 188 * count;
  b.resize(dataAt, 0);
  b[0] = 0;
  b[1] = 2;
  b[2] = 1;
  b[3] = 0;
  SoundBankPut32(b, 8, spec.bankNumber);
  SoundBankPut32(b, 12, static_cast<uint32_t>(count));
  SoundBankPut32(b, 16, static_cast<uint32_t>(dataAt));
  image.offsetFields = {12, 16};
  size_t data = 0;
  std::vector<uint8_t> waveforms;
  for (size_t i = 0; i < count; ++i) {
    const SoundBankV2Tone& t = spec.tones[i];
    const size_t r = recordsAt + 188 * i;
    SoundBankPut32(b, 32 + 4 * i, static_cast<uint32_t>(r));
    image.offsetFields.push_back(static_cast<uint32_t>(32 + 4 * i));
    SoundBankPad(waveforms, 16);
    data = waveforms.size();
    waveforms.insert(waveforms.end(), t.data.begin(), t.data.end());
    const auto put = [&](size_t at, uint32_t v) { SoundBankPut32(b, r + at, v); };
    const auto putF = [&](size_t at, float f) { SoundBankPut32(b, r + at, SoundBankFloatBits(f)); };
    put(8, t.toneIndex);
    put(20, static_cast<uint32_t>(t.data.size()));
    put(24, static_cast<uint32_t>(data));
    image.offsetFields.push_back(static_cast<uint32_t>(r + 20));
    image.offsetFields.push_back(static_cast<uint32_t>(r + 24));
    put(44, t.chained);
    put(48, t.next);
    putF(52, t.volumeDb);
    putF(56, t.pannerLevelDb);
    put(60, static_cast<uint32_t>(t.pitchCents));
    putF(64, t.pan);
    putF(68, t.stereoWidth);
    put(76, static_cast<uint32_t>(t.delayMs));
    put(84, t.attenuation);
    putF(88, t.lowPass);
    putF(92, t.highPass);
    put(96, t.busGroup);
    put(100, t.plainGroup);
    putF(108, t.fxSendDb);
    put(112, static_cast<uint32_t>(t.priority));
    put(116, static_cast<uint32_t>(t.chance));
    put(120, t.condition);
    put(124, t.flags);
    put(128, static_cast<uint32_t>(t.attackMs));
    put(144, static_cast<uint32_t>(t.releaseMs));
    for (size_t w = 0; w < 4; ++w) put(172 + 4 * w, t.userWords[w]);
  }
  b.insert(b.end(), waveforms.begin(), waveforms.end());
  return image;
}

std::vector<uint8_t> SoundBankV2NameBlock(const SoundBankV2Names& names) {
  const size_t stride = names.a + names.b;
  std::vector<uint8_t> block(64 + stride * names.toneNames.size(), 0);
  if (names.magic) block[0] = 1;
  SoundBankPut32(block, 16, names.a);
  SoundBankPut32(block, 20, names.b);
  std::memcpy(block.data() + 32, names.bankName.data(), std::min<size_t>(names.bankName.size(), 31));
  for (size_t t = 0; t < names.toneNames.size(); ++t) {
    std::memcpy(block.data() + 64 + stride * t, names.toneNames[t].data(),
                std::min(names.toneNames[t].size(), stride - 1));
  }
  return block;
}
