#include "config/zoscconfig.h"

#include <cstring>
#include <type_traits>

#include "config/zoscconfigv2.h"
#include "config/zoscconfigv3.h"
#include "memory/zoscmemory.h"
#include "object/zoscchannelmap.h"
#include "object/zoscducking.h"
#include "object/zosceffectslot.h"
#include "object/zoscengine.h"
#include "object/zoscgameparams.h"
#include "object/zoscgraph.h"
#include "object/zoscgroup.h"
#include "object/zoscplayer.h"
#include "object/zoscrandomizer.h"
#include "object/zoscspeakerset.h"

namespace {

uint32_t ConfigObjectWord(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  uint32_t word = 0;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

// Builds an object of type T bound to the descriptor and appends it to the
// list; the object is given back when binding fails.
template <typename T, typename Desc>
zoscResult ConfigObjectMake(Desc* desc, int list, T** out) {
  auto* object = zoscNew<T>();
  if (object == nullptr) return kZoscOutOfMemory;
  if constexpr (std::is_void_v<decltype(object->Bind(desc))>) {
    object->Bind(desc);
  } else if (const zoscResult bound = object->Bind(desc); bound != kZoscOk) {
    zoscDestroyObject(object);
    return bound;
  }
  zoscAppendToList(list, object);
  if (out != nullptr) *out = object;
  return kZoscOk;
}

}  // namespace

zoscConfig::~zoscConfig() { zoscDelete(reader_); }

zoscResult zoscConfig::Load(const void* image, uint32_t size) {
  if (reader_ == nullptr) return kZoscNullPointer;
  const zoscResult loaded = reader_->Load(image, size);
  if (loaded != kZoscOk) return loaded;
  zoscObject::Bind(reader_->GetName(), 0, nullptr, 0);
  return kZoscOk;
}

zoscResult zoscConfig::GetProperties(zoscConfigProperties* out) {
  return reader_ != nullptr ? reader_->GetProperties(out) : 0x80000000;
}

uint32_t zoscConfig::GetCount(uint32_t kind) { return reader_ != nullptr ? reader_->GetCount(kind) : 0; }

zoscResult zoscConfig::GetItem(uint32_t kind, uint32_t index, void** out) {
  if (reader_ == nullptr) return kZoscNotFound;
  return reader_->GetItem(kind, index, out);
}

zoscResult zoscConfig::FindIndex(uint32_t kind, const char* name, int32_t* out) {
  if (reader_ == nullptr) return kZoscNotFound;
  return reader_->FindIndex(kind, name, out);
}

zoscResult zoscConfig::GetCommon(zoscCommonSettings* settings) {
  if (reader_ == nullptr) return kZoscNotFound;
  return reader_->GetCommon(settings);
}

zoscResult zoscConfig::SetItem(uint32_t kind, uint32_t index, uint32_t offset, const void* bytes, uint32_t size) {
  void* item = nullptr;
  if (GetItem(kind, index, &item) != kZoscOk || item == nullptr) return 0x80000000;
  // The descriptor knows its size: a write outside it is refused.
  const uint32_t descSize = static_cast<const zoscDescHeader*>(item)->size;
  if (offset > descSize || size > descSize - offset) return kZoscOutOfRange;
  std::memcpy(static_cast<uint8_t*>(item) + offset, bytes, size);
  changed_ = true;
  return kZoscOk;
}

zoscResult zoscConfig::SetItemFloat(uint32_t kind, uint32_t index, uint32_t offset, float value) {
  return SetItem(kind, index, offset, &value, 4);
}
zoscResult zoscConfig::SetItemInt(uint32_t kind, uint32_t index, uint32_t offset, uint32_t value) {
  return SetItem(kind, index, offset, &value, 4);
}
zoscResult zoscConfig::SetItemByte(uint32_t kind, uint32_t index, uint32_t offset, uint8_t value) {
  return SetItem(kind, index, offset, &value, 1);
}

zoscResult zoscConfig::GetBusDesc(uint32_t index, zoscBusDesc** out) {
  void* item = nullptr;
  const zoscResult got = GetItem(kZoscKindBus, index, &item);
  if (got == kZoscOk && out != nullptr) *out = static_cast<zoscBusDesc*>(item);
  return got;
}

zoscResult zoscConfig::CreateBus(uint32_t index, zoscBus** out) {
  zoscBusDesc* desc = nullptr;
  if (const zoscResult got = GetBusDesc(index, &desc); got != kZoscOk) return got;
  desc->configuration = static_cast<zoscEffectFactory*>(this);
  return zoscMakeBus(desc, out);
}

zoscResult zoscConfig::CreateFxPreset(uint32_t index, uint32_t channels, zoscEffectSlot** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindEffect, index, &item); got != kZoscOk) return got;
  auto* slot = zoscNew<zoscEffectSlot>();
  if (slot == nullptr) return kZoscOutOfMemory;
  slot->Bind(static_cast<const zoscFxPresetDesc*>(item));
  slot->SetChannelCount(static_cast<int32_t>(channels));
  zoscAppendToList(kZoscListEffectSlots, slot);
  if (out != nullptr) *out = slot;
  return kZoscOk;
}

zoscResult zoscConfig::CreateFxPresetDefault(uint32_t index, zoscEffectSlot** out) {
  return CreateFxPreset(index, zoscEngine().channels, out);
}

zoscResult zoscConfig::CreateGroup(uint32_t index, zoscGroup** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindGroup, index, &item); got != kZoscOk) return got;
  return ConfigObjectMake(static_cast<const zoscGroupDesc*>(item), kZoscListGroups, out);
}

zoscResult zoscConfig::CreateGraph(uint32_t kind, uint32_t index, zoscGraph** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kind, index, &item); got != kZoscOk) return got;
  auto* desc = static_cast<zoscGraphDesc*>(item);
  auto* graph = zoscNew<zoscGraph>();
  if (graph == nullptr) return kZoscOutOfMemory;
  if (const zoscResult bound = graph->Bind(desc, reader_); bound != kZoscOk) {
    zoscDestroyObject(graph);
    return bound;
  }
  int list = desc->valueA == 8 ? kZoscListGraphsType8 : kZoscListGraphs;
  if (kind == kZoscKindTpcGraph) list = kZoscListTpcGraphs;
  zoscAppendToList(list, graph);
  if (out != nullptr) *out = graph;
  return kZoscOk;
}

zoscResult zoscConfig::CreateAttnGraph(uint32_t index, zoscGraph** out) {
  return CreateGraph(kZoscKindAttenuation, index, out);
}
zoscResult zoscConfig::CreateFxCurve(uint32_t index, zoscGraph** out) {
  return CreateGraph(kZoscKindEffectCurve, index, out);
}
zoscResult zoscConfig::CreateTpcGraph(uint32_t index, zoscGraph** out) {
  return CreateGraph(kZoscKindTpcGraph, index, out);
}

zoscResult zoscConfig::CreateTpcVar(uint32_t index, zoscGameParameterSet** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindTpcVariable, index, &item); got != kZoscOk) return got;
  return ConfigObjectMake(static_cast<const zoscTpcVarDesc*>(item), kZoscListParameterSets, out);
}

zoscResult zoscConfig::CreatePlayer(uint32_t index, zoscPlayer** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindPlayer, index, &item); got != kZoscOk) return got;
  zoscPlayer* player = nullptr;
  const zoscResult made = zoscMakePlayer(static_cast<const zoscPlayerDesc*>(item), &player);
  if (made == kZoscOk && out != nullptr) *out = player;
  return made;
}

zoscResult zoscConfig::CreateDucking(uint32_t index, zoscDucking** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindDucking, index, &item); got != kZoscOk) return got;
  const auto* desc = static_cast<const zoscDuckDesc*>(item);
  if (desc->targetGroup == -1) return kZoscBadRecord;
  return ConfigObjectMake(desc, kZoscListDuckings, out);
}

zoscResult zoscConfig::CreateRandomizer(uint32_t index, zoscRandomizer** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindRandomizer, index, &item); got != kZoscOk) return got;
  return ConfigObjectMake(static_cast<const zoscRandDesc*>(item), kZoscListRandomizers, out);
}

zoscResult zoscConfig::CreateChannelMap(uint32_t index, zoscChannelMap** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindChannelMap, index, &item); got != kZoscOk) return got;
  const auto* desc = static_cast<const zoscChannelMapDesc*>(item);
  for (uint32_t i = 0; i < desc->itemCount; ++i) {
    if (desc->items[i].type == 0 && desc->items[i].value > 7) return kZoscBadRecord;
  }
  return ConfigObjectMake(desc, kZoscListChannelMaps, out);
}

zoscResult zoscConfig::CreateRmic(uint32_t index, zoscRmic** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindRmic, index, &item); got != kZoscOk) return got;
  return ConfigObjectMake(static_cast<const zoscRmicDesc*>(item), kZoscListRmicTables, out);
}

zoscResult zoscConfig::CreateSpeakerSet(uint32_t index, zoscSpeakerSet** out) {
  void* item = nullptr;
  if (const zoscResult got = GetItem(kZoscKindSpeakerSet, index, &item); got != kZoscOk) return got;
  return ConfigObjectMake(static_cast<const zoscSpeakerSetDesc*>(item), kZoscListSpeakerSets, out);
}

zoscResult zoscConfig::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return ConfigObjectWord(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("kyof"):
    case zoscFourCC("stop"):
    case zoscFourCC("paus"):
    case zoscFourCC("mute"):
    case zoscFourCC("volu"):
    case zoscFourCC("pan "):
    case zoscFourCC("pitc"):
    case zoscFourCC("lpfi"):
    case zoscFourCC("hpfi"): return kZoscOk;
    case zoscFourCC("stif"): {
      float number = 0.0f;
      if (valueSize >= 16) std::memcpy(&number, value + 12, 4);
      return SetItemFloat(word(0), word(1), word(2), number);
    }
    case zoscFourCC("stiu"): return SetItemInt(word(0), word(1), word(2), word(3));
    case zoscFourCC("stib"): return SetItemByte(word(0), word(1), word(2), valueSize >= 13 ? value[12] : 0);
    case zoscFourCC("stix"): return SetToneIndex(word(0), word(1));
    case zoscFourCC("rtix"): return ResetToneIndices();
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscMakeConfig(const void* image, uint32_t size, zoscConfig** out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = nullptr;
  const bool version2 = image != nullptr && size >= 4 && std::memcmp(image, "zosc", 4) == 0;
  zoscConfigReader* reader = nullptr;
  if (version2) {
    reader = zoscNew<zoscConfigV2>();
  } else {
    reader = zoscNew<zoscConfigV3>();
  }
  if (reader == nullptr) return kZoscOutOfMemory;
  auto* config = zoscNew<zoscConfig>(reader);
  if (config == nullptr) {
    zoscDelete(reader);
    return kZoscOutOfMemory;
  }
  if (const zoscResult loaded = config->Load(image, size); loaded != kZoscOk) {
    zoscDestroyObject(config);
    return loaded;
  }
  *out = config;
  return kZoscOk;
}
