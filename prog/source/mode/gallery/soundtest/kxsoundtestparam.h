#pragma once
// The sound test's tracks and voices ("data/param/gallery/SoundTestParam.bin.tgbin",
// chunk "SoundTestParam"): 80-byte records {u64 name, i32 list (1 voice,
// else music), i32 repeat, i32 leading value, padding, the 56-byte unlock
// item record}, read in place. The unlock record's first text is the name
// a list shows, its second the title while playing (whose message record
// says what to play), its save item index the track's or voice's word.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mode/playertitle/kxunlockiteminfo.h"

struct kxSoundTestEntry {
  std::string name;
  bool repeat = false;
  kxUnlockItemInfo unlock;
};

class kxSoundTestParam {
 public:
  static constexpr const char* kPath = "data/param/gallery/SoundTestParam.bin.tgbin";
  static constexpr const char* kChunkName = "SoundTestParam";
  static constexpr size_t kRecordSize = 80;
  using VoiceList = std::vector<const kxSoundTestEntry*>;

  static kxSoundTestParam* Create();
  static void Destroy();

  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();
  // Writes the save record's rows of this table (every load does).
  void PublishSaveRows() const;

  const std::vector<kxSoundTestEntry>& GetMusicList() const { return music_; }
  int32_t GetMusicCount() const { return static_cast<int32_t>(music_.size()); }
  const kxSoundTestEntry* GetMusic(int32_t i) const;
  int32_t GetMusicItemIndex(int32_t i) const;
  const kxSoundTestEntry* FindMusicByItemIndex(int32_t item) const;
  const kxSoundTestEntry* FindMusicByCharaId(int32_t charaId) const;
  const kxSoundTestEntry* FindMusicByName(const char* name) const;

  int32_t GetVoiceCount() const { return static_cast<int32_t>(voices_.size()); }
  const kxSoundTestEntry* GetVoice(int32_t i) const;
  const kxSoundTestEntry* FindVoiceByItemIndex(int32_t item) const;
  const VoiceList* GetVoicesOfCharacter(const char* code) const;
  const VoiceList* GetVoicesOfCharaId(int32_t charaId) const;
  // The characters in ascending key order, each list in order.
  const kxSoundTestEntry* FindVoiceByName(const char* name) const;

 private:
  std::vector<kxSoundTestEntry> music_;
  std::vector<kxSoundTestEntry> voices_;
  std::map<uint32_t, VoiceList> voicesByCode_;
  std::map<int32_t, const VoiceList*> voicesByChara_;
  std::map<int32_t, size_t> voicesByItem_;
};

kxSoundTestParam* GetSoundTestParam();
// A voice of that name, else a track of it; null without the table.
const kxSoundTestEntry* FindSoundTestEntry(const char* name);
