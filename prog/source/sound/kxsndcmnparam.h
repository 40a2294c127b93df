#pragma once
// The sound parameter file "disc:data/sound/sndcmnparam.tgbin" as the sound
// system holds it: the kit's cue sheet table ("cridata"), the characters'
// sound files ("pldata") and the fourteen bank name lists (name j of list b
// is the sound id b << 12 | j). Payloads are little-endian; a text holding
// "NULL" anywhere is empty. Only whole rows inside a chunk load, and a text
// is read within its width, terminated or not.

#include <cstdint>

#include "sound/kxsoundsystem.h"
#include "std/zokxvector.h"

class kxEventManager;
class zokxTgbinDocument;

struct kxSndCriRow {
  int32_t unused0 = 0;
  int32_t kind = 0;  // 0 common/music, 1 voice, 2 system
  int32_t unused2 = 0;
  int32_t defaultSlot = 0;
  char sheet[64] = {};
  char waveBank[64] = {};
  char config[32] = {};
  uint16_t heapId = 0;
};

struct kxSndPlRow {
  char soundName[32] = {};
  char voice[2][32] = {};
  char special[2][32] = {};
  char events[32] = {};
  int32_t related[3] = {-1, -1, -1};
  int32_t unused = 0;
  int32_t voiceSheet = -1;
};

class kxSndCmnParam {
 public:
  static constexpr const char* kPath = "disc:data/sound/sndcmnparam.tgbin";
  static constexpr int32_t kCriRowBytes = 178;
  static constexpr int32_t kPlRowBytes = 212;
  static constexpr int32_t kNameBytes = 32;
  static constexpr int32_t kListCount = 14;
  static constexpr int32_t kMaxCharaId = 110;
  static const char* const kListNames[kListCount];

  static kxSndCmnParam* Create();
  static void Destroy();
  static kxSndCmnParam* Get();

  // From the loaded document (the parameter file's when null); nothing when
  // the tables are present, 0 when the document or the chunk is absent.
  int32_t LoadCriData(const zokxTgbinDocument* document = nullptr);
  int32_t LoadPlData(const zokxTgbinDocument* document = nullptr);
  int32_t LoadNameLists(const zokxTgbinDocument* document = nullptr);
  void FreeCriData() { criRows_.clear(); }
  void FreePlData() { plRows_.clear(); }
  void FreeNameLists();

  const kxSndCriRow* GetCriRow(int32_t row) const;
  // Null also for ids above 110.
  const kxSndPlRow* GetPlRow(int32_t charaId) const;
  const char* GetName(int32_t list, int32_t index) const;
  int32_t GetNameCount(int32_t list) const;
  int32_t GetCriCount() const { return static_cast<int32_t>(criRows_.size()); }
  int32_t GetPlCount() const { return static_cast<int32_t>(plRows_.size()); }
  // The name lists as the sound name index reads them.
  kxSndNameLists NameLists() const;

  // Listens to the framework's event manager (once it exists; again after
  // it was replaced) for "FailPlayMusicUtility"; Unlisten stops.
  void Listen();
  void Unlisten();

  int32_t musicDuck = 0;
  int32_t stagePausedByBattle = 0;
  int32_t timeStop = 0;
  int32_t mainModeMusicNote = 0;

 private:
  kxEventManager* events_ = nullptr;
  struct Name {
    char text[kNameBytes] = {};
  };
  zokxVector<kxSndCriRow> criRows_;
  zokxVector<kxSndPlRow> plRows_;
  zokxVector<Name> names_[kListCount];
  // Pointers into names_ for NameLists.
  zokxVector<const char*> namePointers_[kListCount];
};

// Copies a text field of `width` bytes (terminated or not) into `out`
// (width + 1 bytes); a text holding "NULL" becomes empty.
void kxSndReadText(const uint8_t* field, int32_t width, char* out);
