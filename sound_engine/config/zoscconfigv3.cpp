#include "config/zoscconfigv3.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/zoscfourcc.h"
#include "memory/zoscmemory.h"
#include "object/zoscdefaultdescs.h"
#include "object/zoscengine.h"

namespace {

struct ConfigV3ChunkName {
  char id[5];
  // Entry size of a table chunk; 0 for other layouts.
  uint32_t entryBytes;
};

constexpr ConfigV3ChunkName kConfigV3Chunks[] = {
    {"PROP", 0},  {"CMN ", 0},  {"CMN3", 0},  {"BUS2", 24}, {"BSST", 16}, {"GRP ", 0},
    {"DUCK", 0},  {"PLY2", 0},  {"FXS2", 16}, {"FXA ", 12}, {"RAND", 12}, {"CHMP", 12},
    {"ATTN", 20}, {"FXCL", 20}, {"TPC ", 0},  {"RMIC", 12}, {"SPKS", 12}, {"SWTH", 16},
};

constexpr uint32_t kConfigV3MaxGroupPairs = 16;

// A descriptor of `bytes` bytes in engine memory, zeroed and then given the
// type's defaults; null without memory.
template <typename T>
T* ConfigV3NewDesc(size_t bytes) {
  void* memory = zoscAlloc(bytes);
  if (memory == nullptr) return nullptr;
  std::memset(memory, 0, bytes);
  return new (memory) T();
}

template <typename T>
T* ConfigV3At(void* desc, size_t offset) {
  return reinterpret_cast<T*>(static_cast<uint8_t*>(desc) + offset);
}

void ConfigV3Header(zoscDescHeader& header, const char* name, uint32_t index, size_t size) {
  header.name = name;
  header.index = index;
  header.size = static_cast<uint32_t>(size);
}

}  // namespace

zoscConfigV3::~zoscConfigV3() {
  for (int family = 0; family < kFamilyCount; ++family) {
    if (caches_[family] == nullptr) continue;
    for (uint32_t i = 0; i < counts_[family]; ++i) zoscFree(caches_[family][i]);
    zoscFree(caches_[family]);
  }
}

zoscResult zoscConfigV3::Load(const void* image, uint32_t size) {
  image_ = zoscImageView(image, size);
  if (!image_.Fits(0, 16) || image_.U32(0) != zoscFourCC("ZOS3") || image_.U32(8) != zoscFourCC("CNF ")) {
    return kZoscReaderBadFile;
  }
  if (image_.U32(12) != zoscFourCC("TOC ")) return kZoscReaderBadFile;
  // Bytes 4-7 (the writer's total size) are not read: the table of contents
  // and every chunk are bounded against the image itself, so a damaged word
  // there cannot change what is read.
  if (zoscResult r = IndexChunks(); r != kZoscOk) return r;
  if (zoscResult r = ReadProperties(); r != kZoscOk) return r;
  for (int family = 0; family < kFamilyCount; ++family) {
    if (counts_[family] == 0) continue;
    caches_[family] = static_cast<void**>(zoscAlloc(sizeof(void*) * counts_[family]));
    if (caches_[family] == nullptr) return kZoscOutOfMemory;
    std::memset(caches_[family], 0, sizeof(void*) * counts_[family]);
  }
  if (counts_[kPlayerDefault] != 0) {
    void* player = nullptr;
    if (zoscResult r = Fetch(kPlayerDefault, 0, &player); r != kZoscOk) return r;
  }
  return kZoscOk;
}

zoscResult zoscConfigV3::IndexChunks() {
  if (!image_.Fits(16, 8)) return kZoscReaderBadFile;
  const uint32_t tocBytes = image_.U32(16);
  const uint32_t chunkCount = image_.U32(20);
  if (!image_.FitsArray(24, chunkCount, 8) || !image_.Fits(20, tocBytes)) return kZoscReaderBadFile;
  uint64_t at = 20 + uint64_t{tocBytes};
  for (uint32_t i = 0; i < chunkCount; ++i) {
    const uint32_t id = image_.U32(24 + uint64_t{i} * 8);
    const uint32_t chunkSize = image_.U32(28 + uint64_t{i} * 8);
    if (!image_.Fits(at, 8 + uint64_t{chunkSize})) return kZoscReaderBadFile;
    for (int c = 0; c < kChunkCount; ++c) {
      if (id == zoscFourCC(kConfigV3Chunks[c].id)) chunks_[c] = {true, at + 8, chunkSize};
    }
    at += 8 + uint64_t{chunkSize};
  }
  // Tables: count and entry table offset at the payload's start.
  struct TableOf {
    int chunk;
    int family;
  };
  constexpr TableOf tables[] = {
      {kChunkBus2, kBus},  {kChunkBsst, kBusSettings}, {kChunkFxs2, kFxs2},   {kChunkFxa, kFxa},
      {kChunkRand, kRand}, {kChunkChmp, kChannelMap},  {kChunkAttn, kAttn},   {kChunkFxcl, kFxcl},
      {kChunkRmic, kRmic}, {kChunkSpks, kSpeakerSet},  {kChunkSwth, kSwitch},
  };
  for (const TableOf& t : tables) {
    const Chunk& chunk = chunks_[t.chunk];
    if (!chunk.present) continue;
    if (!image_.Fits(chunk.payload, 8)) return kZoscReaderBadFile;
    const uint32_t count = image_.U32(chunk.payload);
    const uint64_t entries = chunk.payload + image_.U32(chunk.payload + 4);
    if (!image_.FitsArray(entries, count, kConfigV3Chunks[t.chunk].entryBytes)) return kZoscReaderBadFile;
    counts_[t.family] = count;
    tables_[t.family] = entries;
  }
  // Record lists: count, then {record offset, word} pairs.
  for (const TableOf& t : {TableOf{kChunkGrp, kGroup}, TableOf{kChunkDuck, kDuck}}) {
    const Chunk& chunk = chunks_[t.chunk];
    if (!chunk.present) continue;
    if (!image_.Fits(chunk.payload, 4)) return kZoscReaderBadFile;
    const uint32_t count = image_.U32(chunk.payload);
    if (!image_.FitsArray(chunk.payload + 4, count, 8)) return kZoscReaderBadFile;
    counts_[t.family] = count;
    tables_[t.family] = chunk.payload + 4;
  }
  if (const Chunk& ply = chunks_[kChunkPly2]; ply.present) {
    if (!image_.Fits(ply.payload, 12)) return kZoscReaderBadFile;
    const uint32_t count = image_.U32(ply.payload);
    const uint64_t defaults = ply.payload + image_.U32(ply.payload + 4);
    const uint64_t main = ply.payload + image_.U32(ply.payload + 8);
    if (!image_.FitsArray(defaults, 1, 12) || !image_.FitsArray(main, count, 12)) return kZoscReaderBadFile;
    counts_[kPlayer] = count;
    tables_[kPlayer] = main;
    counts_[kPlayerDefault] = 1;
    tables_[kPlayerDefault] = defaults;
  }
  if (const Chunk& tpc = chunks_[kChunkTpc]; tpc.present) {
    if (!image_.Fits(tpc.payload, 20)) return kZoscReaderBadFile;
    const uint32_t count = image_.U32(tpc.payload);
    const uint64_t main = tpc.payload + image_.U32(tpc.payload + 4);
    const uint32_t varCount = image_.U32(tpc.payload + 12);
    const uint64_t vars = tpc.payload + image_.U32(tpc.payload + 16);
    if (!image_.FitsArray(main, count, 12) || !image_.FitsArray(vars, varCount, 12)) return kZoscReaderBadFile;
    counts_[kTpcGraph] = counts_[kTpcList] = count;
    tables_[kTpcGraph] = tables_[kTpcList] = main;
    counts_[kTpcVar] = varCount;
    tables_[kTpcVar] = vars;
  }
  return kZoscOk;
}

zoscResult zoscConfigV3::ReadProperties() {
  const Chunk& prop = chunks_[kChunkProp];
  if (!prop.present) return kZoscReaderBadFile;
  if (!image_.Fits(prop.payload, 8)) return kZoscReaderBadFile;
  uint32_t version = 0;
  zoscConfigProperties properties;
  const int64_t end = zoscWalkMaskedFields(image_, prop.payload + 8, image_.U32(prop.payload + 4),
                                           [&](uint32_t bit, uint64_t at) -> int64_t {
                                             switch (bit) {
                                               case 0: version = image_.U32(at); return 4;
                                               case 4:
                                               case 7: {
                                                 const int64_t bytes = zoscShortStringBytes(image_, at);
                                                 const char* text = image_.CName(at + 1);
                                                 (bit == 4 ? properties.firstString : properties.secondString) = text;
                                                 return bytes;
                                               }
                                               case 5: properties.firstNumber = image_.U32(at); return 4;
                                               case 6: properties.secondNumber = image_.U32(at); return 4;
                                               default: return 0;
                                             }
                                           });
  if (end < 0) return kZoscReaderBadFile;
  if ((version >> 16) != 3) return kZoscReaderBadVersion;
  properties_ = properties;
  return kZoscOk;
}

zoscResult zoscConfigV3::GetCommon(zoscCommonSettings* settings) {
  const Chunk& cmn = chunks_[kChunkCmn];
  if (!cmn.present) return kZoscNotFound;
  if (settings == nullptr) return kZoscNullPointer;
  const Chunk& cmn3 = chunks_[kChunkCmn3];
  // The fields are checked before any is written.
  zoscCommonSettings result = *settings;
  auto walk = [&](const Chunk& chunk, int fields, float* const* floats, uint32_t* const* words) {
    if (!image_.Fits(chunk.payload, 8)) return false;
    return zoscWalkMaskedFields(image_, chunk.payload + 8, image_.U32(chunk.payload + 4),
                                [&](uint32_t bit, uint64_t at) -> int64_t {
                                  if (static_cast<int>(bit) >= fields) return 0;
                                  if (floats[bit] != nullptr) *floats[bit] = image_.F32(at);
                                  if (words[bit] != nullptr) *words[bit] = image_.U32(at);
                                  return 4;
                                }) >= 0;
  };
  float* const cmnFloats[] = {
      &result.levelOffsetDb, &result.floorDb, &result.kneeLevelDb, &result.kneePosition, nullptr,
      &result.secondFloorDb, nullptr};
  uint32_t* const cmnWords[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &result.engineValue};
  if (!walk(cmn, 7, cmnFloats, cmnWords)) return kZoscReaderBadFile;
  if (cmn3.present) {
    float* const floats3[] = {&result.distanceScale, &result.speedOfSound, &result.dopplerLimit, &result.factor3d};
    uint32_t* const words3[] = {nullptr, nullptr, nullptr, nullptr};
    if (!walk(cmn3, 4, floats3, words3)) return kZoscReaderBadFile;
  }
  *settings = result;
  return kZoscOk;
}

int zoscConfigV3::FamilyOf(uint32_t kind) const {
  switch (kind) {
    case kZoscKindBus: return kBus;
    case kZoscKindEffect: return counts_[kFxa] != 0 ? kFxa : kFxs2;
    case kZoscKindPlayer: return kPlayer;
    case kZoscKindAttenuation: return kAttn;
    case kZoscKindSpeakerSet: return kSpeakerSet;
    case kZoscKindRandomizer: return kRand;
    case kZoscKindDucking: return kDuck;
    case kZoscKindChannelMap: return kChannelMap;
    case kZoscKindRmic: return kRmic;
    case kZoscKindGroup: return kGroup;
    case kZoscKindSwitch: return kSwitch;
    case kZoscKindEffectCurve: return kFxcl;
    case kZoscKindTpcGraph: return kTpcGraph;
    case kZoscKindTpcList: return kTpcList;
    case kZoscKindTpcVariable: return kTpcVar;
    default: return -1;
  }
}

uint32_t zoscConfigV3::GetCount(uint32_t kind) {
  const int family = FamilyOf(kind);
  return family < 0 ? 0 : counts_[family];
}

zoscResult zoscConfigV3::GetItem(uint32_t kind, uint32_t index, void** out) {
  const int family = FamilyOf(kind);
  if (family < 0) return kZoscNotFound;
  return Fetch(family, index, out);
}

zoscResult zoscConfigV3::Fetch(int family, uint32_t index, void** out) {
  if (out == nullptr) return kZoscNullPointer;
  if (index >= counts_[family] || caches_[family] == nullptr) return kZoscNotFound;
  lock_.Lock();
  zoscResult result = kZoscOk;
  if (caches_[family][index] == nullptr) {
    void* desc = nullptr;
    result = Build(family, index, &desc);
    if (result == kZoscOk) caches_[family][index] = desc;
  }
  *out = result == kZoscOk ? caches_[family][index] : nullptr;
  lock_.Unlock();
  return result;
}

zoscResult zoscConfigV3::Build(int family, uint32_t index, void** out) {
  switch (family) {
    case kBus: return BuildBus(index, out);
    case kBusSettings: return BuildBusSettings(index, out);
    case kGroup: return BuildGroup(index, out);
    case kDuck: return BuildDuck(index, out);
    case kPlayer:
    case kPlayerDefault: return BuildPlayer(family, index, out);
    case kFxs2: return BuildFxs2(index, out);
    case kFxa: return BuildFxa(index, out);
    case kRand: return BuildRand(index, out);
    case kChannelMap: return BuildChannelMap(index, out);
    case kAttn:
    case kFxcl:
    case kTpcGraph: return BuildGraph(family, index, out);
    case kTpcList: return BuildTpcList(index, out);
    case kTpcVar: return BuildTpcVar(index, out);
    case kRmic: return BuildRmic(index, out);
    case kSpeakerSet: return BuildSpeakerSet(index, out);
    case kSwitch: return BuildSwitch(index, out);
    default: return kZoscNotFound;
  }
}

uint64_t zoscConfigV3::Entry(int family, uint32_t index) const {
  switch (family) {
    case kGroup:
    case kDuck: {
      const Chunk& chunk = chunks_[family == kGroup ? kChunkGrp : kChunkDuck];
      return chunk.payload + image_.U32(tables_[family] + uint64_t{index} * 8);
    }
    default: break;
  }
  uint32_t bytes = 12;
  if (family == kBus) bytes = 24;
  if (family == kBusSettings || family == kFxs2 || family == kSwitch) bytes = 16;
  if (family == kAttn || family == kFxcl) bytes = 20;
  return tables_[family] + uint64_t{index} * bytes;
}

zoscResult zoscConfigV3::BuildBus(uint32_t index, void** out) {
  const uint64_t entry = Entry(kBus, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  if (name == nullptr) return kZoscReaderBadFile;
  int32_t effect = -1;
  uint32_t preset = 0;
  if (image_.U32(entry + 16) != 0) {
    const uint64_t pair = entry + image_.U32(entry + 20);
    if (!image_.Fits(pair, 8)) return kZoscReaderBadFile;
    effect = image_.I32(pair);
    preset = image_.U32(pair + 4);
  }
  uint32_t channels = zoscEngine().channels;
  if (index < counts_[kBusSettings]) {
    void* settings = nullptr;
    if (caches_[kBusSettings][index] == nullptr) {
      if (zoscResult r = BuildBusSettings(index, &settings); r != kZoscOk) return r;
      caches_[kBusSettings][index] = settings;
    }
    const uint32_t word3 = static_cast<zoscBusSettingsDesc*>(caches_[kBusSettings][index])->words[3];
    if (word3 >= 1 && word3 <= 10) channels = word3;
  }
  auto* bus = ConfigV3NewDesc<zoscBusDesc>(sizeof(zoscBusDesc));
  if (bus == nullptr) return kZoscOutOfMemory;
  zoscInitBusDesc(bus);
  ConfigV3Header(bus->header, name, index, sizeof(zoscBusDesc));
  const uint32_t output = image_.U32(entry + 4);
  bus->outputBus = output == index ? -1 : static_cast<int32_t>(output);
  bus->preGainDb = image_.F32(entry + 8);
  bus->postGainDb = image_.F32(entry + 12);
  bus->effect = effect;
  bus->presetIndex = preset;
  bus->channelCount = channels;
  *out = bus;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildBusSettings(uint32_t index, void** out) {
  const uint64_t entry = Entry(kBusSettings, index);
  auto* settings = ConfigV3NewDesc<zoscBusSettingsDesc>(sizeof(zoscBusSettingsDesc));
  if (settings == nullptr) return kZoscOutOfMemory;
  zoscInitBusSettingsDesc(settings);
  settings->header.index = index;
  settings->header.size = sizeof(zoscBusSettingsDesc);
  for (int w = 0; w < 4; ++w) settings->words[w] = image_.U32(entry + 4 * w);
  *out = settings;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildGroup(uint32_t index, void** out) {
  const uint64_t record = Entry(kGroup, index);
  if (!image_.Fits(record, 8)) return kZoscReaderBadFile;
  zoscGroupDesc group;
  zoscInitGroupDesc(&group);
  bool invalidName = false;
  const int64_t end =
      zoscWalkMaskedFields(image_, record + 8, image_.U32(record + 4), [&](uint32_t bit, uint64_t at) -> int64_t {
        switch (bit) {
          case 0:
            if (image_.U8(at) == 0xFF) {
              invalidName = true;
              return 4;
            }
            group.header.name = image_.CName(at + 1);
            return zoscShortStringBytes(image_, at);
          case 1: group.volumeDb = image_.F32(at); return 4;
          case 2: group.pan = image_.F32(at); return 4;
          case 3: group.pitch = image_.F32(at); return 4;
          case 4: group.lowPass = image_.F32(at); return 4;
          case 5: group.highPass = image_.F32(at); return 4;
          case 6: group.voiceLimit = image_.U32(at); return 4;
          case 7: group.stealMode = image_.U32(at); return 4;
          case 8: return 4;
          case 9:
          case 10: return image_.Fits(at, 4) ? 4 + 4 * int64_t{image_.U32(at)} : -1;
          case 11: {
            if (!image_.Fits(at, 4)) return -1;
            const uint32_t n = image_.U32(at);
            if (!image_.FitsArray(at + 4, n, 8)) return -1;
            for (uint32_t p = 0; p < n; ++p) {
              const float value = image_.F32(at + 8 + uint64_t{p} * 8);
              if (value == 0.0f || std::isnan(value)) continue;
              // A group keeps the first pairs that fit its list.
              if (group.listCount >= kConfigV3MaxGroupPairs) continue;
              group.items[group.listCount++] = {image_.U32(at + 4 + uint64_t{p} * 8), value};
            }
            return 4 + 8 * int64_t{n};
          }
          case 12: group.cullQuietVoices = image_.U32(at) != 0 ? 1 : 0; return 4;
          case 13: group.holdOffMs = image_.U32(at); return 4;
          default: return 0;
        }
      });
  if (invalidName) return kZoscNotFound;
  if (end < 0) return kZoscReaderBadFile;
  auto* desc = ConfigV3NewDesc<zoscGroupDesc>(sizeof(zoscGroupDesc));
  if (desc == nullptr) return kZoscOutOfMemory;
  *desc = group;
  desc->header.index = index;
  desc->header.size = sizeof(zoscGroupDesc);
  desc->list = desc->listCount != 0 ? desc->items : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildDuck(uint32_t index, void** out) {
  const uint64_t record = Entry(kDuck, index);
  if (!image_.Fits(record, 8)) return kZoscReaderBadFile;
  zoscDuckDesc duck;
  zoscInitDuckDesc(&duck);
  bool levelRange = false;
  const int64_t end =
      zoscWalkMaskedFields(image_, record + 8, image_.U32(record + 4), [&](uint32_t bit, uint64_t at) -> int64_t {
        switch (bit) {
          case 0:
            if (image_.U8(at) == 0xFF) return 4;
            duck.header.name = image_.CName(at + 1);
            return zoscShortStringBytes(image_, at);
          case 1: duck.watchedGroup = image_.I32(at); return 4;
          case 2: duck.targetGroup = image_.I32(at); return 4;
          case 3: duck.thresholdDb = image_.F32(at); return 4;
          case 4: duck.delayMs = image_.U32(at); return 4;
          case 5: duck.attackMs = image_.U32(at); return 4;
          case 6: duck.holdMs = image_.U32(at); return 4;
          case 7: duck.releaseMs = image_.U32(at); return 4;
          case 8: duck.depthDb = image_.F32(at); return 4;
          case 9: duck.lowPassFactor = image_.F32(at); return 4;
          case 10: duck.highPassFactor = image_.F32(at); return 4;
          case 11: duck.holdOnce = image_.U32(at) != 0 ? 1 : 0; return 4;
          case 12: duck.voiceThreshold = image_.U32(at); return 4;
          case 13: return 4;
          case 14:
            duck.levelAtMaximumDb = image_.F32(at);
            levelRange = true;
            return 4;
          case 15: duck.maximumDepthDb = image_.F32(at); return 4;
          case 16: duck.voicesAtMaximum = image_.U32(at); return 4;
          default: return 0;
        }
      });
  if (end < 0) return kZoscReaderBadFile;
  if (duck.voiceThreshold != 0) {
    duck.mode = duck.voicesAtMaximum <= duck.voiceThreshold ? 1 : 3;
  } else if (levelRange && duck.thresholdDb < duck.levelAtMaximumDb) {
    duck.mode = 2;
  } else {
    duck.mode = 0;
  }
  auto* desc = ConfigV3NewDesc<zoscDuckDesc>(sizeof(zoscDuckDesc));
  if (desc == nullptr) return kZoscOutOfMemory;
  *desc = duck;
  desc->header.index = index;
  desc->header.size = sizeof(zoscDuckDesc);
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildPlayer(int family, uint32_t index, void** out) {
  const uint64_t entry = Entry(family, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint64_t items = entry + image_.U32(entry + 4);
  const uint32_t count = image_.U32(entry + 8);
  if (name == nullptr || !image_.FitsArray(items, count, 8)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscPlayerDesc));
  const size_t itemsAt = layout.Add(sizeof(zoscPlayerDesc::Item) * count);
  auto* desc = ConfigV3NewDesc<zoscPlayerDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  auto* pairs = ConfigV3At<zoscPlayerDesc::Item>(desc, itemsAt);
  for (uint32_t i = 0; i < count; ++i) pairs[i] = {image_.U32(items + uint64_t{i} * 8), image_.U32(items + i * 8 + 4)};
  desc->itemCount = count;
  desc->items = count != 0 ? pairs : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildFxs2(uint32_t index, void** out) {
  const uint64_t entry = Entry(kFxs2, index);
  const char* type = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t presets = entry + image_.U32(entry + 8);
  if (type == nullptr || !image_.FitsArray(presets, count, 12)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscFxPresetDesc));
  const size_t presetsAt = layout.Add(sizeof(zoscFxPreset) * count);
  for (uint32_t p = 0; p < count; ++p) {
    const uint64_t preset = presets + uint64_t{p} * 12;
    const uint32_t words = image_.U32(preset + 4);
    if (image_.CName(preset + image_.U32(preset)) == nullptr ||
        !image_.FitsArray(preset + image_.U32(preset + 8), words, 4)) {
      return kZoscReaderBadFile;
    }
    layout.Add(4 * uint64_t{words});
  }
  auto* desc = ConfigV3NewDesc<zoscFxPresetDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, type, index, layout.Size());
  desc->effectType = type;
  auto* list = ConfigV3At<zoscFxPreset>(desc, presetsAt);
  zoscDescLayout places(sizeof(zoscFxPresetDesc));
  places.Add(sizeof(zoscFxPreset) * count);
  for (uint32_t p = 0; p < count; ++p) {
    const uint64_t preset = presets + uint64_t{p} * 12;
    const uint32_t words = image_.U32(preset + 4);
    const uint64_t block = preset + image_.U32(preset + 8);
    auto* parameters = ConfigV3At<uint8_t>(desc, places.Add(4 * uint64_t{words}));
    if (words != 0) std::memcpy(parameters, image_.Data() + block, 4 * uint64_t{words});
    new (&list[p]) zoscFxPreset();
    list[p].name = image_.CName(preset + image_.U32(preset));
    list[p].parameterWords = words;
    list[p].parameters = words != 0 ? parameters : nullptr;
  }
  desc->presetCount = count;
  desc->presets = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildFxa(uint32_t index, void** out) {
  const uint64_t entry = Entry(kFxa, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t presets = entry + image_.U32(entry + 8);
  if (name == nullptr || !image_.FitsArray(presets, count, 12)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscFxPresetDesc));
  const size_t presetsAt = layout.Add(sizeof(zoscFxPreset) * count);
  // Checks every preset and builds the effect presets it refers to first.
  for (uint32_t p = 0; p < count; ++p) {
    const uint64_t preset = presets + uint64_t{p} * 12;
    const uint32_t subCount = image_.U32(preset + 4);
    const uint64_t subs = preset + image_.U32(preset + 8);
    if (image_.CName(preset + image_.U32(preset)) == nullptr || !image_.FitsArray(subs, subCount, 28)) {
      return kZoscReaderBadFile;
    }
    for (uint32_t s = 0; s < subCount; ++s) {
      const uint64_t sub = subs + uint64_t{s} * 28;
      if (image_.U32(sub) != 7) continue;
      const uint32_t effect = image_.U32(sub + 12);
      if (effect >= counts_[kFxs2]) return kZoscReaderBadFile;
      if (caches_[kFxs2][effect] == nullptr) {
        void* built = nullptr;
        if (zoscResult r = BuildFxs2(effect, &built); r != kZoscOk) return r;
        caches_[kFxs2][effect] = built;
      }
      if (image_.U32(sub + 16) >= static_cast<zoscFxPresetDesc*>(caches_[kFxs2][effect])->presetCount) {
        return kZoscReaderBadFile;
      }
    }
  }
  auto* desc = ConfigV3NewDesc<zoscFxPresetDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  auto* list = ConfigV3At<zoscFxPreset>(desc, presetsAt);
  const float floorDb = zoscEngine().common.floorDb;
  for (uint32_t p = 0; p < count; ++p) {
    const uint64_t preset = presets + uint64_t{p} * 12;
    const uint32_t subCount = image_.U32(preset + 4);
    const uint64_t subs = preset + image_.U32(preset + 8);
    zoscFxPreset& target = *new (&list[p]) zoscFxPreset();
    target.name = image_.CName(preset + image_.U32(preset));
    target.preGainOffsetDb = floorDb;
    target.postGainOffsetDb = floorDb;
    for (uint32_t s = 0; s < subCount; ++s) {
      const uint64_t sub = subs + uint64_t{s} * 28;
      if (image_.U32(sub) != 7) continue;
      const auto* source = static_cast<const zoscFxPresetDesc*>(caches_[kFxs2][image_.U32(sub + 12)]);
      const zoscFxPreset& from = source->presets[image_.U32(sub + 16)];
      target.parameterWords = from.parameterWords;
      target.parameters = from.parameters;
      target.sourcePreset = from.name;
      target.sourceEffectType = source->effectType;
      target.preGainOffsetDb = image_.F32(sub + 20);
      target.postGainOffsetDb = image_.F32(sub + 24);
    }
  }
  desc->effectType = nullptr;
  desc->presetCount = count;
  desc->presets = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildRand(uint32_t index, void** out) {
  const uint64_t entry = Entry(kRand, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t items = entry + image_.U32(entry + 8);
  if (name == nullptr || !image_.FitsArray(items, count, 16)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscRandDesc));
  const size_t itemsAt = layout.Add(sizeof(zoscRandDesc::Item) * count);
  auto* desc = ConfigV3NewDesc<zoscRandDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  auto* list = ConfigV3At<zoscRandDesc::Item>(desc, itemsAt);
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t item = items + uint64_t{i} * 16;
    uint32_t target;
    switch (image_.U32(item)) {
      case 2: target = 0; break;
      case 3: target = 1; break;
      case 4: target = 2; break;
      case 5: target = 3; break;
      case 6: target = 4; break;
      case 10: target = 5; break;
      case 11: target = 6; break;
      case 12: target = 7; break;
      case 9: target = 9; break;
      default: target = 8; break;
    }
    list[i] = {target, 0, image_.U32(item + 8), image_.U32(item + 12)};
  }
  desc->itemCount = count;
  desc->items = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildChannelMap(uint32_t index, void** out) {
  const uint64_t entry = Entry(kChannelMap, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t items = entry + image_.U32(entry + 8);
  if (name == nullptr || !image_.FitsArray(items, count, 8)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscChannelMapDesc));
  const size_t itemsAt = layout.Add(sizeof(zoscChannelMapDesc::Item) * count);
  auto* desc = ConfigV3NewDesc<zoscChannelMapDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  auto* list = ConfigV3At<zoscChannelMapDesc::Item>(desc, itemsAt);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t type = image_.U32(items + uint64_t{i} * 8);
    list[i] = {type, type <= 1 ? image_.U32(items + uint64_t{i} * 8 + 4) : 0};
  }
  desc->itemCount = count;
  desc->items = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildGraph(int family, uint32_t index, void** out) {
  const uint64_t entry = Entry(family, index);
  const bool tpc = family == kTpcGraph;
  // ATTN and FXCL: {name, A, B, curve count, curves}; TPC: {name, count, curves}.
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + (tpc ? 4 : 12));
  const uint64_t curves = entry + image_.U32(entry + (tpc ? 8 : 16));
  const uint32_t curveBytes = tpc ? 24 : 20;
  if (name == nullptr || !image_.FitsArray(curves, count, curveBytes)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscGraphDesc));
  const size_t curvesAt = layout.Add(sizeof(zoscGraphDesc::Curve) * count);
  for (uint32_t c = 0; c < count; ++c) {
    const uint64_t curve = curves + uint64_t{c} * curveBytes;
    const uint32_t points = image_.U32(curve + curveBytes - 8);
    if (!image_.FitsArray(curve + image_.U32(curve + curveBytes - 4), points, 8)) return kZoscReaderBadFile;
    layout.Add(sizeof(zoscGraphPoint) * uint64_t{points});
  }
  auto* desc = ConfigV3NewDesc<zoscGraphDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, kZoscGraphIndexBase + index, layout.Size());
  desc->valueA = tpc ? 0 : image_.U32(entry + 4);
  desc->valueB = tpc ? 0 : image_.U32(entry + 8);
  auto* list = ConfigV3At<zoscGraphDesc::Curve>(desc, curvesAt);
  zoscDescLayout places(sizeof(zoscGraphDesc));
  places.Add(sizeof(zoscGraphDesc::Curve) * count);
  for (uint32_t c = 0; c < count; ++c) {
    const uint64_t curve = curves + uint64_t{c} * curveBytes;
    const uint32_t points = image_.U32(curve + curveBytes - 8);
    const uint64_t from = curve + image_.U32(curve + curveBytes - 4);
    auto* copied = ConfigV3At<zoscGraphPoint>(desc, places.Add(sizeof(zoscGraphPoint) * uint64_t{points}));
    for (uint32_t p = 0; p < points; ++p) {
      copied[p] = {image_.U32(from + uint64_t{p} * 8), image_.U32(from + uint64_t{p} * 8 + 4)};
    }
    zoscGraphDesc::Curve& target = *new (&list[c]) zoscGraphDesc::Curve();
    target.words[0] = image_.U32(curve);
    target.words[1] = image_.U32(curve + 4);
    target.words[2] = image_.U32(curve + (tpc ? 12 : 8));
    target.pointCount = points;
    target.points = points != 0 ? copied : nullptr;
  }
  desc->curveCount = count;
  desc->curves = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildTpcList(uint32_t index, void** out) {
  const uint64_t entry = Entry(kTpcList, index);
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t curves = entry + image_.U32(entry + 8);
  if (!image_.FitsArray(curves, count, 24)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscTpcListDesc));
  const size_t itemsAt = layout.Add(sizeof(zoscTpcListDesc::Item) * count);
  auto* desc = ConfigV3NewDesc<zoscTpcListDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  auto* list = ConfigV3At<zoscTpcListDesc::Item>(desc, itemsAt);
  for (uint32_t c = 0; c < count; ++c) {
    const uint64_t curve = curves + uint64_t{c} * 24;
    for (int w = 0; w < 3; ++w) list[c].words[w] = image_.U32(curve + 4 * w);
  }
  desc->itemCount = count;
  desc->items = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildTpcVar(uint32_t index, void** out) {
  const uint64_t entry = Entry(kTpcVar, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  if (name == nullptr) return kZoscReaderBadFile;
  auto* desc = ConfigV3NewDesc<zoscTpcVarDesc>(sizeof(zoscTpcVarDesc));
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, sizeof(zoscTpcVarDesc));
  desc->elementCount = image_.U32(entry + 4);
  desc->initialValue = image_.U32(entry + 8);
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildRmic(uint32_t index, void** out) {
  const uint64_t entry = Entry(kRmic, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t items = entry + image_.U32(entry + 8);
  if (name == nullptr || !image_.FitsArray(items, count, 24)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscRmicDesc));
  const size_t itemsAt = layout.Add(sizeof(zoscRmicItem) * count);
  auto* desc = ConfigV3NewDesc<zoscRmicDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  auto* list = ConfigV3At<zoscRmicItem>(desc, itemsAt);
  static_assert(sizeof(zoscRmicItem) == 24);
  if (count != 0) std::memcpy(static_cast<void*>(list), image_.Data() + items, 24 * uint64_t{count});
  desc->itemCount = count;
  desc->items = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildSpeakerSet(uint32_t index, void** out) {
  const uint64_t entry = Entry(kSpeakerSet, index);
  const char* name = image_.CName(entry + image_.U32(entry));
  const uint32_t count = image_.U32(entry + 4);
  const uint64_t items = entry + image_.U32(entry + 8);
  if (name == nullptr || !image_.FitsArray(items, count, 12)) return kZoscReaderBadFile;
  zoscDescLayout layout(sizeof(zoscSpeakerSetDesc));
  const size_t itemsAt = layout.Add(sizeof(zoscSpeaker) * count);
  auto* desc = ConfigV3NewDesc<zoscSpeakerSetDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  auto* list = ConfigV3At<zoscSpeaker>(desc, itemsAt);
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t item = items + uint64_t{i} * 12;
    list[i] = {image_.U32(item), image_.I32(item + 4), image_.F32(item + 8)};
  }
  desc->speakerCount = count;
  desc->speakers = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::BuildSwitch(uint32_t index, void** out) {
  const uint64_t entry = Entry(kSwitch, index);
  const uint64_t valueAt = entry + image_.U32(entry);
  const char* name = image_.CName(entry + image_.U32(entry + 4));
  const uint32_t count = image_.U32(entry + 8);
  const uint64_t cases = entry + image_.U32(entry + 12);
  if (name == nullptr || !image_.Fits(valueAt, 4) || !image_.FitsArray(cases, count, 8)) return kZoscReaderBadFile;
  for (uint32_t c = 0; c < count; ++c) {
    const uint64_t at = cases + uint64_t{c} * 8;
    if (!image_.Fits(at + image_.U32(at), 4) || image_.CName(at + image_.U32(at + 4)) == nullptr) {
      return kZoscReaderBadFile;
    }
  }
  zoscDescLayout layout(sizeof(zoscSwitchDesc));
  const size_t casesAt = layout.Add(sizeof(zoscSwitchDesc::Case) * count);
  auto* desc = ConfigV3NewDesc<zoscSwitchDesc>(layout.Size());
  if (desc == nullptr) return kZoscOutOfMemory;
  ConfigV3Header(desc->header, name, index, layout.Size());
  desc->value = image_.U32(valueAt);
  desc->name = name;
  auto* list = ConfigV3At<zoscSwitchDesc::Case>(desc, casesAt);
  for (uint32_t c = 0; c < count; ++c) {
    const uint64_t at = cases + uint64_t{c} * 8;
    new (&list[c]) zoscSwitchDesc::Case();
    list[c].value = image_.U32(at + image_.U32(at));
    list[c].name = image_.CName(at + image_.U32(at + 4));
  }
  desc->caseCount = count;
  desc->cases = count != 0 ? list : nullptr;
  *out = desc;
  return kZoscOk;
}

zoscResult zoscConfigV3::FindIn(int family, const char* name, int32_t* outIndex) {
  if (outIndex == nullptr) return kZoscNullPointer;
  *outIndex = -1;
  if (name == nullptr) return kZoscNotFound;
  for (uint32_t i = 0; i < counts_[family]; ++i) {
    const uint64_t entry = Entry(family, i);
    if (image_.NameEquals(entry + image_.U32(entry), name)) {
      *outIndex = static_cast<int32_t>(i);
      return kZoscOk;
    }
  }
  return kZoscNotFound;
}

zoscResult zoscConfigV3::FindIndex(uint32_t kind, const char* name, int32_t* outIndex) {
  if (kind == kZoscKindPlayer) return FindIn(kPlayer, name, outIndex);
  if (outIndex != nullptr) *outIndex = 0;
  return kZoscNotFound;
}

zoscResult zoscConfigV3::FindEffectPreset(const char* name, int32_t* outIndex) { return FindIn(kFxs2, name, outIndex); }

zoscResult zoscConfigV3::FindAssignment(const char* name, int32_t* outIndex) { return FindIn(kFxa, name, outIndex); }

zoscResult zoscConfigV3::GetProperties(zoscConfigProperties* out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = properties_;
  return properties_.firstString == nullptr ? kZoscReaderFailed : kZoscOk;
}

zoscResult zoscConfigV3::GetDefaultPlayer(zoscPlayerDesc** out) {
  void* desc = nullptr;
  const zoscResult result = Fetch(kPlayerDefault, 0, &desc);
  if (out != nullptr) *out = static_cast<zoscPlayerDesc*>(desc);
  return result;
}

zoscResult zoscConfigV3::GetBusSettings(uint32_t index, zoscBusSettingsDesc** out) {
  void* desc = nullptr;
  const zoscResult result = Fetch(kBusSettings, index, &desc);
  if (out != nullptr) *out = static_cast<zoscBusSettingsDesc*>(desc);
  return result;
}

zoscResult zoscConfigV3::ReplaceGraph(zoscGraphDesc* old, zoscGraphDesc* replacement) {
  lock_.Lock();
  zoscResult result = kZoscNotFound;
  for (int family : {kAttn, kTpcGraph}) {
    if (caches_[family] == nullptr) continue;
    for (uint32_t i = 0; i < counts_[family]; ++i) {
      if (caches_[family][i] != old) continue;
      caches_[family][i] = replacement;
      zoscFree(old);
      result = kZoscOk;
      break;
    }
    if (result == kZoscOk) break;
  }
  lock_.Unlock();
  return result;
}
