#pragma once
// Sound events: each character's event file lists records that tie a sound,
// a music cue or a kit voice line to one of its animations. When the
// character's animation changes the records of that animation trigger;
// their delays count down in 30-Hz frames, scaled by the owner's time scale,
// and then their actions run. The manager holds 18 sets; sets 2-17 belong to
// the characters on stage, one set per character object.
//
// Event file: a tgbin document whose binary chunk (named by the character's
// row of the sound parameter file) holds a little-endian i16 record count
// and records of 202 bytes (kxSndEventRecord::kBytes). Its five texts are
// stored scrambled with an 11-character key (kxSndEventKey).
//
// The sound folder knows the owners only as opaque pointers: the game
// installs a reader (kxSndEventOwnerReader) that answers what the events
// read of a character. AttachCharacterEvents runs on the fighters' control
// threads under the event lock (and the load under the event load lock);
// every deletion of sets takes the event lock too, so that the main thread
// never frees a set a control thread is filling.
#include <cstdint>

#include "math/zokxvector.h"

// The scrambling key of the event files' texts.
inline constexpr char kxSndEventKey[12] = "qelSndEvent";

// Unscrambles a stored text field of `bytes` bytes (a multiple of 4) into
// `out` (bytes + 1, terminated): in groups of 4 bytes, output byte 3 - i of
// a group is the complement of (input byte i XOR the key character), the
// key advancing by one per byte from its first character.
void kxSndEventUnscramble(const uint8_t* field, int32_t bytes, char* out);

struct kxSndEventRecord {
  static constexpr int32_t kBytes = 202;
  static constexpr int32_t kTextBytes = 32;
  virtual ~kxSndEventRecord() = default;
  virtual void Reset() { *this = kxSndEventRecord(); }

  char soundName[kTextBytes + 1] = {};
  int16_t pan = 0;
  float volume = 0.0f;
  int16_t pitch = 0;
  int32_t action = 0;
  int16_t delay = 0;
  char unusedName[kTextBytes + 1] = {};
  char anmName[kTextBytes + 1] = {};
  char locator[kTextBytes + 1] = {};
  float offset[3] = {};
  int16_t keep = 0;
  int16_t repeat = 0;
  char anmIdName[kTextBytes + 1] = {};
};

// What the events read of their owner.
struct kxSndEventOwnerView {
  int32_t charaId = -1;
  int32_t player = -1;
  int32_t isSupport = 0;
  // 0 while the owner's activity word is 0, it has no model flag, or it is
  // in a hit stop or a time stop: no timer moves.
  int32_t active = 1;
  int32_t hasModel = 1;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  // The orientation's rows (x, y and z axes).
  zokxVector3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  const char* anmName = "---";
  int32_t anmId = 1;
  // The current animation's length in frames.
  float anmFrames = 0.0f;
  // Speed factor x animation rate, as the set's kind takes it.
  float timeScale = 1.0f;
};

struct kxSndEventOwnerReader {
  // False for an owner the reader does not know.
  bool (*view)(const void* owner, kxSndEventOwnerView* out) = nullptr;
  // The world position of a named locator of the owner; false without one.
  bool (*locator)(const void* owner, const char* name, zokxVector3* out) = nullptr;
  // The animation-id name of an id ("PL_ANM_NONE" and so on), null outside.
  const char* (*anmIdName)(int32_t id) = nullptr;
  // The duel's slow-motion rate, the time scale of ownerless sets.
  float (*slowMotion)() = nullptr;
};

class kxSndEventSet {
 public:
  static constexpr int32_t kNameBytes = 64;
  enum State : int16_t { kIdle = 0, kTriggered = 1, kKept = 2, kDone = 3 };

  kxSndEventSet() = default;
  virtual ~kxSndEventSet();
  kxSndEventSet(const kxSndEventSet&) = delete;
  kxSndEventSet& operator=(const kxSndEventSet&) = delete;

  // 1 when loaded (at once when the set holds the same chunk and path); 0
  // when the document or the chunk is absent.
  virtual int32_t Load(const char* path, const char* chunk, int32_t index);
  // Replaces the records with those of an event chunk's payload: only the
  // whole records inside `size` bytes, none for a negative count.
  void ReadRecords(const uint8_t* data, uint32_t size);
  // The per-frame step at `frameRate` frames per second.
  virtual void Update(float frameRate);
  virtual void Clear();
  virtual void Trigger(int32_t record);
  // Every record not kept returns to idle with its timer reloaded.
  void Rearm();
  // The owner went away: every record returns to idle with its timer
  // reloaded and the set has no owner (the loaded file stays for the next
  // character that takes the set; sounds already playing finish).
  void Release();

  // Action handlers 0-5: 1 finishes the record.
  virtual int32_t PlaySound(int32_t record);
  virtual int32_t StopSound(int32_t record);
  virtual int32_t PlayMusic(int32_t record);
  virtual int32_t StopMusic(int32_t record);
  virtual int32_t PlayVoiceLine(int32_t record);
  virtual int32_t StopVoiceLine(int32_t record);

  int32_t GetCount() const { return count_; }
  const kxSndEventRecord* GetRecord(int32_t i) const { return i >= 0 && i < count_ ? records_[i] : nullptr; }
  int16_t GetState(int32_t i) const { return i >= 0 && i < count_ ? states_[i] : 0; }
  float GetTimer(int32_t i) const { return i >= 0 && i < count_ ? timers_[i] : 0.0f; }
  int32_t GetSoundSlot(int32_t i) const { return i >= 0 && i < count_ ? refs_[i].slot : -1; }
  // Where a record's last positional sound was asked to play.
  zokxVector3 GetSoundPosition(int32_t i) const {
    return i >= 0 && i < count_ ? refs_[i].position : zokxVector3(0.0f, 0.0f, 0.0f);
  }
  const void* owner = nullptr;
  float speed = 1.0f;
  int32_t index = -1;
  int32_t loaded = 0;
  int32_t paused = 0;
  int32_t charaId = -1;

 private:
  struct SoundRef {
    int32_t soundId = -1;
    int32_t slot = -1;
    zokxVector3 position{0.0f, 0.0f, 0.0f};
  };
  void Execute(int32_t record, const kxSndEventOwnerView* view);
  float OwnerTimeScale(const kxSndEventOwnerView* view) const;

  kxSndEventRecord** records_ = nullptr;
  SoundRef* refs_ = nullptr;
  int16_t* states_ = nullptr;
  float* timers_ = nullptr;
  int32_t count_ = 0;
  char chunk_[kNameBytes] = {};
  char path_[kNameBytes] = {};
};

class kxSndEventManager {
 public:
  static constexpr int32_t kSetCount = 18;
  static constexpr int32_t kFirstCharaSet = 2;

  static kxSndEventManager* Create();
  static void Destroy();
  virtual ~kxSndEventManager();

  static void SetOwnerReader(const kxSndEventOwnerReader& reader);
  static const kxSndEventOwnerReader& OwnerReader();

  kxSndEventSet* GetSet(int32_t index) const { return Valid(index) ? sets_[index] : nullptr; }
  // Creates the set when missing.
  kxSndEventSet* GetOrCreateSet(int32_t index);
  const void* GetSetOwner(int32_t index) const;
  void SetSetOwner(int32_t index, const void* owner);
  int32_t GetSetCharacter(int32_t index) const;
  void SetSetCharacter(int32_t index, int32_t chara);
  void DeleteSet(int32_t index);
  void DeleteAll();
  void SetAllPaused(int32_t flag);
  void UpdateAll(float frameRate);

 private:
  kxSndEventManager() = default;
  static bool Valid(int32_t index) { return index >= 0 && index < kSetCount; }
  kxSndEventSet* sets_[kSetCount] = {};
};

kxSndEventManager* GetSndEventManager();
// 1 on success: creates the set when missing and loads it; 0 for a null
// chunk name, an index outside 0-17 or a failed load.
int32_t LoadEventSet(kxSndEventManager* manager, const char* path, const char* chunk, int32_t index);
// The character's animation changed: its set's records of that animation
// trigger (the set is taken and loaded on the first change).
void AttachCharacterEvents(const void* character);
// The character goes away: every set it owns is released, so that no step
// reads the character again.
void DetachCharacterEvents(const void* character);
