#include "mode/gallery/soundtest/kxsoundtestitems.h"

#include "database/kxplayerparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "std/zokxvector.h"

namespace {

kxSaveItemEntry* SoundTestMusicWord(int32_t item) {
  kxSaveData* save = GetSaveData();
  return save != nullptr && item >= 0 ? save->collection.GetMusicEntry(item) : nullptr;
}

kxSaveItemEntry* SoundTestVoiceWord(int32_t item) {
  kxSaveData* save = GetSaveData();
  return save != nullptr && item >= 0 ? save->collection.GetSoundItemEntry(item) : nullptr;
}

bool SoundTestOwned(const kxSaveItemEntry* e) { return e != nullptr && IsItemObtained(e->state); }
bool SoundTestNew(const kxSaveItemEntry* e) { return e != nullptr && IsItemObtainedAndNew(e->state); }
bool SoundTestKnown(const kxSaveItemEntry* e) { return e != nullptr && IsItemListed(e->state); }
void SoundTestMarkSeen(kxSaveItemEntry* e) {
  if (SoundTestNew(e)) e->state = (e->state & ~kItemHaveMask) | kItemObtainedSeen;
}

template <class Test>
int32_t CountVoicesOf(const char* code, Test test) {
  const kxSoundTestParam* table = GetSoundTestParam();
  const kxSoundTestParam::VoiceList* voices =
      table != nullptr && code != nullptr ? table->GetVoicesOfCharacter(code) : nullptr;
  if (voices == nullptr) return 0;
  int32_t n = 0;
  for (const kxSoundTestEntry* voice : *voices)
    if (voice != nullptr && test(voice->unlock.id)) ++n;
  return n;
}

}  // namespace

bool IsMusicOwned(int32_t item) { return SoundTestOwned(SoundTestMusicWord(item)); }
bool IsMusicNew(int32_t item) { return SoundTestNew(SoundTestMusicWord(item)); }
bool IsMusicKnown(int32_t item) { return SoundTestKnown(SoundTestMusicWord(item)); }
void MarkMusicSeen(int32_t item) { SoundTestMarkSeen(SoundTestMusicWord(item)); }

bool IsAnyMusicNew() {
  const kxSoundTestParam* table = GetSoundTestParam();
  if (table == nullptr) return false;
  for (const kxSoundTestEntry& entry : table->GetMusicList())
    if (IsMusicNew(entry.unlock.id)) return true;
  return false;
}

bool IsVoiceOwned(int32_t item) { return SoundTestOwned(SoundTestVoiceWord(item)); }
bool IsVoiceNew(int32_t item) { return SoundTestNew(SoundTestVoiceWord(item)); }
bool IsVoiceKnown(int32_t item) { return SoundTestKnown(SoundTestVoiceWord(item)); }
void MarkVoiceSeen(int32_t item) { SoundTestMarkSeen(SoundTestVoiceWord(item)); }

int32_t CountListedVoices(const char* code) {
  return CountVoicesOf(code, [](int32_t item) { return IsVoiceOwned(item) || IsVoiceKnown(item); });
}

int32_t CountOwnedVoices(const char* code) {
  return CountVoicesOf(code, [](int32_t item) { return IsVoiceNew(item) || IsVoiceOwned(item); });
}

bool HasNewVoice(const char* code) {
  return CountVoicesOf(code, [](int32_t item) { return IsVoiceNew(item); }) > 0;
}

bool IsAnyVoiceNew() {
  const kxSoundTestParam* table = GetSoundTestParam();
  if (table == nullptr) return false;
  zokxVector<kxSelectableChara> charas;
  GetSelectableCharacters(&charas);
  for (const kxSelectableChara& chara : charas)
    if (chara.code != nullptr && table->GetVoicesOfCharacter(chara.code) != nullptr && HasNewVoice(chara.code))
      return true;
  return false;
}

bool IsSoundTestNew() { return IsAnyMusicNew() || IsAnyVoiceNew(); }
