#include "mode/gallery/soundtest/kxsoundtestparam.h"

#include <cstring>

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgallerysaverows.h"
#include "zokxhash.h"

namespace {
kxSoundTestParam* g_soundTestParam = nullptr;
}  // namespace

kxSoundTestParam* kxSoundTestParam::Create() {
  if (g_soundTestParam == nullptr) g_soundTestParam = ZOKX_NEW kxSoundTestParam();
  return g_soundTestParam;
}

void kxSoundTestParam::Destroy() {
  if (g_soundTestParam == nullptr) return;
  g_soundTestParam->Clear();
  zokxDestroy(g_soundTestParam);
  g_soundTestParam = nullptr;
}

kxSoundTestParam* GetSoundTestParam() { return g_soundTestParam; }

const kxSoundTestEntry* FindSoundTestEntry(const char* name) {
  if (g_soundTestParam == nullptr) return nullptr;
  const kxSoundTestEntry* voice = g_soundTestParam->FindVoiceByName(name);
  return voice != nullptr ? voice : g_soundTestParam->FindMusicByName(name);
}

void kxSoundTestParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void kxSoundTestParam::LoadPayload(const uint8_t* data, size_t size) {
  const kxParamTableView table{data, size, kPath};
  if (table.I64(8) == 0) return;
  Clear();
  size_t first = 0, count = 0;
  if (table.Records(kRecordSize, &first, &count)) {
    for (size_t r = 0; r < count; ++r) {
      const size_t at = first + r * kRecordSize;
      kxSoundTestEntry entry;
      entry.name = table.Text(at);
      entry.repeat = table.I32(at + 12) == 1;
      entry.unlock = kxUnlockItemInfo::Read(table, at + 24, table.I32(at + 16));
      (table.I32(at + 8) == 1 ? voices_ : music_).push_back(std::move(entry));
    }
  }
  // The lists are complete: their entries no longer move.
  for (size_t i = 0; i < voices_.size(); ++i) {
    const kxSoundTestEntry& voice = voices_[i];
    VoiceList& list = voicesByCode_[NameCrc32String(voice.unlock.code.c_str())];
    list.push_back(&voice);
    voicesByChara_.emplace(voice.unlock.charaId, &list);
    voicesByItem_.emplace(voice.unlock.id, i);
  }
  PublishSaveRows();
}

void kxSoundTestParam::Clear() {
  voicesByItem_.clear();
  voicesByChara_.clear();
  voicesByCode_.clear();
  voices_.clear();
  music_.clear();
}

const kxSoundTestEntry* kxSoundTestParam::GetMusic(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < music_.size() ? &music_[static_cast<size_t>(i)] : nullptr;
}

int32_t kxSoundTestParam::GetMusicItemIndex(int32_t i) const {
  const kxSoundTestEntry* entry = GetMusic(i);
  return entry != nullptr ? entry->unlock.id : -1;
}

const kxSoundTestEntry* kxSoundTestParam::FindMusicByItemIndex(int32_t item) const {
  for (const kxSoundTestEntry& entry : music_)
    if (entry.unlock.id == item) return &entry;
  return nullptr;
}

const kxSoundTestEntry* kxSoundTestParam::FindMusicByCharaId(int32_t charaId) const {
  for (const kxSoundTestEntry& entry : music_)
    if (entry.unlock.charaId == charaId) return &entry;
  return nullptr;
}

const kxSoundTestEntry* kxSoundTestParam::FindMusicByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const kxSoundTestEntry& entry : music_)
    if (entry.name == name) return &entry;
  return nullptr;
}

const kxSoundTestEntry* kxSoundTestParam::GetVoice(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < voices_.size() ? &voices_[static_cast<size_t>(i)] : nullptr;
}

const kxSoundTestEntry* kxSoundTestParam::FindVoiceByItemIndex(int32_t item) const {
  const auto it = voicesByItem_.find(item);
  return it != voicesByItem_.end() ? &voices_[it->second] : nullptr;
}

const kxSoundTestParam::VoiceList* kxSoundTestParam::GetVoicesOfCharacter(const char* code) const {
  if (code == nullptr) return nullptr;
  const auto it = voicesByCode_.find(NameCrc32String(code));
  return it != voicesByCode_.end() ? &it->second : nullptr;
}

const kxSoundTestParam::VoiceList* kxSoundTestParam::GetVoicesOfCharaId(int32_t charaId) const {
  const auto it = voicesByChara_.find(charaId);
  return it != voicesByChara_.end() ? it->second : nullptr;
}

const kxSoundTestEntry* kxSoundTestParam::FindVoiceByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& [key, list] : voicesByCode_)
    for (const kxSoundTestEntry* voice : list)
      if (voice->name == name) return voice;
  return nullptr;
}

void kxSoundTestParam::PublishSaveRows() const {
  kxSaveContentTables& tables = GetSaveContentTables();
  tables.music.rows.clear();
  for (const kxSoundTestEntry& entry : music_) tables.music.rows.push_back(kxGallerySaveRow(entry.name, entry.unlock));
  tables.soundItems.rows.clear();
  for (const kxSoundTestEntry& entry : voices_)
    tables.soundItems.rows.push_back(kxGallerySaveRow(entry.name, entry.unlock));
}
