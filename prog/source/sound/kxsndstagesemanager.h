#pragma once
// The stage's sound effects: the ambient sounds placed in a stage. The file
// "data/sound/sndStageSeData.tgbin" holds one binary chunk per stage, named
// by the stage row's sound name, of big-endian records: a sound id, a
// position (or the midpoint of two), a pitch, a repeat interval with a
// random extra part, and conditions on the fighters. The manager loads up to
// two sets of records, starts an instance per enabled record, plays it when
// its countdown runs out and re-arms it once its sound has finished. The
// battle pauses and resumes them; time stops, character 43's stage state 2
// and the cinematic cameras 2-6 hold every countdown.
//
// The random part of an interval is drawn from the sound system's own
// generator: re-arming follows the audio's timing, which differs between
// machines, and must never move the duel's generator.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxvector.h"

struct kxSndStageSeRecord {
  static constexpr int32_t kBytes = 14 * 4;
  int32_t atPositionA = 0;  // 1: at position A; 0: at the midpoint of A and B
  int32_t soundId = -1;
  int32_t pitch = 0;
  int32_t interval = 0;     // frames
  int32_t randomRange = 0;  // 0..range - 1 frames added; 0 none
  int32_t conditional = 0;  // 1: the character conditions apply
  int32_t excludedChara = 0;
  int32_t requiredChara = 0;
  zokxVector3 positionA;
  zokxVector3 positionB;
  bool IsOneShot() const { return interval == 0 && randomRange == 0; }
};

struct kxSndStageSeInstance {
  int32_t slot = -1;
  int32_t record = 0;
  int32_t countdown = 0;
};

class kxSndStageSeSet {
 public:
  virtual ~kxSndStageSeSet();
  // Nothing when the set holds the key; else empties the set and loads the
  // stage's records (none when the stage has no row, name or chunk).
  void Load(uint32_t stageKey);
  void Clear();
  // The records of a chunk payload: only whole records inside it, none for
  // a negative count.
  static int32_t ParseRecords(const uint8_t* data, uint32_t size, zokxVector<kxSndStageSeRecord*>* out);

  int32_t GetRecordCount() const { return static_cast<int32_t>(records_.size()); }
  const kxSndStageSeRecord* GetRecord(int32_t index) const;
  int32_t GetInstanceCount() const { return static_cast<int32_t>(instances_.size()); }
  const kxSndStageSeInstance* GetInstance(int32_t index) const;

  int64_t stageKey = -1;
  int32_t loaded = 0;

 private:
  friend class kxSndStageSeManager;
  zokxVector<kxSndStageSeRecord*> records_;
  zokxVector<kxSndStageSeInstance*> instances_;
};

class kxSndStageSeManager {
 public:
  static constexpr int32_t kSetCount = 2;
  static constexpr const char* kPath = "data/sound/sndStageSeData.tgbin";

  static kxSndStageSeManager* Create();
  static void Destroy();
  virtual ~kxSndStageSeManager();

  // The new set's index; -1 when two sets exist, the file is not loaded or
  // the stage has no row, name or chunk. A set that already holds the key
  // answers its own index (a second battle on the stage plays its sounds
  // once).
  int32_t CreateSet(uint32_t stageKey);
  // Set or -1 for both, record or -1 for every record.
  void Start(int32_t set, int32_t record);
  // Stops the instances' sounds at once and removes them; clears the paused
  // flag.
  void Stop(int32_t set, int32_t record);
  void DeleteSets();
  // Pauses or resumes every instance's voice; nothing when already so.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  void Update();

  // The record's conditions on the duel's fighters and support characters.
  static bool IsRecordEnabled(const kxSndStageSeRecord& record);
  // False during a time stop, while character 43's stage state is 2 or
  // while screen 0's current camera is one of 2-6.
  static bool AreStageSoundsAllowed();

  int32_t GetSetCount() const { return setCount_; }
  kxSndStageSeSet* GetSet(int32_t index) const { return index >= 0 && index < kSetCount ? sets_[index] : nullptr; }

 private:
  void PlayInstance(const kxSndStageSeSet& set, kxSndStageSeInstance& instance) const;
  int32_t DrawCountdown(const kxSndStageSeRecord& record) const;

  int32_t setCount_ = 0;
  kxSndStageSeSet* sets_[kSetCount] = {};
  bool paused_ = false;
};

kxSndStageSeManager* GetStageSeManager();
// The set of the sound system's stage key; -1 without the manager.
int32_t CreateStageSeForStage();
// Stop, then clear the time-stop flag of the sound parameters.
void StopStageSe(int32_t set, int32_t record);
void RestartStageSe(int32_t set, int32_t record);
// SetPaused unless the time-stop flag is set.
void PauseStageSe(int32_t paused);
void StopAndDeleteStageSe();
