#include "mode/customize/kxcustomizedefaultparam.h"

#include <cstring>

#include "cmn/kxstringtable.h"
#include "database/kxplayerparam.h"
#include "memory/zokxmemory.h"
#include "mode/playertitle/kxunlockiteminfo.h"
#include "savedata/kxsavecontent.h"

namespace {

kxCustomizeDefaultParam* g_customizeDefaultParam = nullptr;

}  // namespace

kxCustomizeDefaultParam* kxCustomizeDefaultParam::Create() {
  if (g_customizeDefaultParam == nullptr) g_customizeDefaultParam = ZOKX_NEW kxCustomizeDefaultParam();
  return g_customizeDefaultParam;
}

void kxCustomizeDefaultParam::Destroy() {
  if (g_customizeDefaultParam == nullptr) return;
  zokxDestroy(g_customizeDefaultParam);
  g_customizeDefaultParam = nullptr;
}

kxCustomizeDefaultParam* kxCustomizeDefaultParam::Get() { return g_customizeDefaultParam; }

void kxCustomizeDefaultParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void kxCustomizeDefaultParam::LoadPayload(const uint8_t* data, size_t size) {
  const kxParamTableView table{data, size, kPath};
  size_t first = 0, count = 0;
  if (data == nullptr || size < 16 || !table.HasText(8)) return;
  entries_.clear();
  if (!table.Records(kEntrySize, &first, &count)) return;
  for (size_t e = 0; e < count; ++e) {
    const size_t at = first + e * kEntrySize;
    kxCustomizeDefaultEntry entry;
    entry.charaCode = table.Text(at);
    entry.slot = table.I32(at + 0x08);
    entry.position[0] = table.F32(at + 0x0C);
    entry.position[1] = table.F32(at + 0x10);
    entry.value = table.U32(at + 0x14);
    entry.scale = table.F32(at + 0x18);
    entries_.push_back(std::move(entry));
  }
}

const kxCustomizeDefaultEntry* kxCustomizeDefaultParam::Find(int32_t charaId, int32_t slot) const {
  const char* code = GetCharaCode(charaId);
  if (code == nullptr) return nullptr;
  for (const kxCustomizeDefaultEntry& entry : entries_)
    if (entry.slot == slot && entry.charaCode == code) return &entry;
  return nullptr;
}

namespace {

// The save record reads an entry's word both ways: by its bits as the
// placement's angle and as the integer of its first byte values.
bool CustomizeDefaultForSave(int32_t charaId, int32_t slot, kxSaveEffectDefault* out) {
  const kxCustomizeDefaultEntry* entry = kxCustomizeDefaultFind(charaId, slot);
  if (entry == nullptr) return false;
  if (out != nullptr) {
    out->position[0] = entry->position[0];
    out->position[1] = entry->position[1];
    std::memcpy(&out->angle, &entry->value, sizeof out->angle);
    out->scale = entry->scale;
    out->byteValue = static_cast<int32_t>(entry->value);
  }
  return true;
}

}  // namespace

void kxCustomizeDefaultParam::InstallSaveSource() { SetSaveEffectDefaultSource(&CustomizeDefaultForSave); }

void kxCustomizeDefaultParam::UninstallSaveSource() { SetSaveEffectDefaultSource(nullptr); }

const kxCustomizeDefaultEntry* kxCustomizeDefaultFind(int32_t charaId, int32_t slot) {
  const kxCustomizeDefaultParam* table = kxCustomizeDefaultParam::Get();
  return table != nullptr ? table->Find(charaId, slot) : nullptr;
}
