#pragma once
// The player title table ("data/param/customize/PlayerTitleParam.bin.tgbin",
// chunk "PlayerTitleParam"): one 80-byte record per title {u64 text offset
// of the title name (its CRC-32 is the key), u64 text offset of the card
// background name, i32 table value, padding, the 56-byte unlock item
// record}, behind the usual header. Loaded once at start-up; the indexes
// hold pointers to the titles, valid until the table is cleared.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mode/playertitle/kxunlockiteminfo.h"

struct kxPlayerTitle {
  uint32_t key = 0;  // CRC-32 of the title name
  std::string bgName;
  kxUnlockItemInfo info;
};

class PlayerTitleParam {
 public:
  static constexpr const char* kPath = "data/param/customize/PlayerTitleParam.bin.tgbin";
  static constexpr const char* kChunkName = "PlayerTitleParam";
  static constexpr size_t kRecordSize = 80;

  static PlayerTitleParam* Create();
  static void Destroy();
  static PlayerTitleParam* GetInstance();

  // Reads the loaded file's chunk; without one the table keeps what it had.
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();

  // Distinct title names.
  int32_t GetCount() const { return static_cast<int32_t>(titles_.size()); }
  // The title at a position of the file-order list (a repeated name stands
  // there for its first title).
  const kxPlayerTitle* GetByIndex(int32_t index) const;
  int32_t GetListLength() const { return static_cast<int32_t>(list_.size()); }
  const kxPlayerTitle* FindByName(const char* name) const;
  const kxPlayerTitle* FindById(int32_t id) const;
  // The first position of the id in file order; 0 when no title has it.
  int32_t IndexOfId(int32_t id) const;
  // The titles whose code has the same CRC-32, in record order.
  std::vector<const kxPlayerTitle*> GetTitlesOfCode(const char* code) const;

  // Makes the table the save record's source of its title rows (the
  // uninstall goes back to the save's own rows).
  static void InstallSaveSource();
  static void UninstallSaveSource();

 private:
  std::map<uint32_t, std::unique_ptr<kxPlayerTitle>> titles_;
  std::vector<const kxPlayerTitle*> list_;
  std::map<int32_t, const kxPlayerTitle*> byId_;
  std::map<uint32_t, std::vector<const kxPlayerTitle*>> byCode_;
};

// By title index (a position of the file-order list); null or false when
// the table or the title is missing.
const char* kxPlayerTitleText(int32_t index);
bool kxIsPlayerTitleMusicPlaying(int32_t index);
void kxPlayPlayerTitleMusic(int32_t index);
// By title id, on the save record's title entries (ids outside 0-1,023
// belong to no entry: not owned, and marking them writes nothing).
bool kxIsPlayerTitleOwned(int32_t id);
void kxMarkPlayerTitleSeen(int32_t id);
bool kxHasNewPlayerTitle();
// A card of the match history that is owned and new.
bool kxHasNewFriendCard();
bool kxHasNewPlayerCardContent();
