// A voice group: a named set of voices from a GRP record. It adds its
// volume, pan and pitch to its voices and bounds their filters, inherits its
// parent's volume in its total, limits how many of its voices sound at once
// (stealing the lowest priorities, with a hold-off after the limit is
// reached), measures their energy and peak per period for the duckers, takes
// up to four duckers' output on its second parameter contributor, and can key
// off or stop all its voices for one period.
//
// The limiter record and its rule are shared with the players' per-sound
// limit records. Everything runs on the output thread.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"
#include "object/zoscparamblock.h"

class zoscVoice;
class zoscDucking;

// The 11 words of a limiter record.
enum zoscLimitWord : uint32_t {
  kZoscLimitVoices = 0,     // 0: no limit
  kZoscLimitStealMode = 1,  // 0: a new voice may replace one of equal priority
  kZoscLimitPriority0 = 2,  // sounding voices of priorities 0-4 in words 2-6
  kZoscLimitAttached = 7,
  kZoscLimitSounding = 8,
  kZoscLimitHoldOff = 9,  // hold-off time in periods
  kZoscLimitHoldOffLeft = 10,
  kZoscLimitWords = 11,
};

// The start and kill tests of the voice limit rule; `voice` may be null.
bool zoscLimitCanStart(const uint32_t* record, const zoscVoice* voice);
bool zoscLimitShouldKill(const uint32_t* record, const zoscVoice* voice);
// A voice of `voice`'s priority starts or stops counting in the record.
void zoscLimitVoiceStarted(uint32_t* record, const zoscVoice* voice);
void zoscLimitVoiceStopped(uint32_t* record, const zoscVoice* voice);

struct zoscGroupInfo {
  float volumeDb = 0.0f;
  float duckingDb = 0.0f;
  float levelDb = 0.0f;
  uint32_t sounding = 0;
  uint32_t limit = 0;
  uint8_t paused = 0;
  uint8_t muted = 0;
  uint8_t duckingActive = 0;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  uint8_t cullsQuietVoices = 0;
  float pitch = 0.0f;
};

class zoscGroup : public zoscObject {
 public:
  static constexpr int kMaxDuckers = 4;
  static constexpr float kNoPeakDb = -99.0f;

  zoscGroup() = default;

  // Takes name, id, limit, steal mode and hold-off (in periods) from the
  // record; 0x80000005 without one.
  zoscResult Bind(const zoscGroupDesc* desc);

  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Fills a zoscGroupInfo and clears the changed flag.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return changed_ || block_.GetChangedBits() != 0; }
  bool IsPlaying() const override { return HasSoundingVoices(); }

  virtual void KeyOffAll(int32_t fadeMs);
  virtual void StopAll(int32_t fadeMs);
  virtual bool HasSoundingVoices() const { return limiter_[kZoscLimitSounding] > 0; }
  virtual void SetPause(bool pause);
  virtual void SetMute(bool mute);
  virtual void SetVolume(float db, int32_t fadeMs);
  virtual void SetPan(float value) { block_.SetValue(1, 0, value); }
  virtual void SetPitch(float value) { block_.SetValue(2, 0, value); }
  virtual void SetLowPass(float value) { block_.SetValue(3, 0, value); }
  virtual void SetHighPass(float value) { block_.SetValue(4, 0, value); }
  virtual void GetCounts(uint32_t* sounding, uint32_t* limit) const;
  // 0x80000011 once four are stored.
  virtual zoscResult AddDucker(zoscDucking* ducker, int32_t value);
  virtual bool CanStart(const zoscVoice* voice) const { return zoscLimitCanStart(limiter_, voice); }
  virtual bool ShouldKill(const zoscVoice* voice) const { return zoscLimitShouldKill(limiter_, voice); }
  virtual void OnVoiceJoined(const zoscVoice* voice);
  virtual void OnVoiceLeft(const zoscVoice* voice);
  virtual void OnVoiceStarted(const zoscVoice* voice);
  virtual void OnVoiceStopped(const zoscVoice* voice);
  // Called by each member voice from its own update: kind 1 adds no
  // energy. Applies the key-off or stop of this period to the voice.
  virtual void OnVoiceUpdate(zoscVoice* voice, uint32_t kind);
  // This period's energy in dB (the level floor without energy); relative
  // subtracts the total volume.
  virtual float GetLevel(bool relative) const;
  virtual bool CullsQuietVoices() const { return desc_ != nullptr && desc_->cullQuietVoices != 0; }
  virtual float GetPeakDb() const { return previousPeakDb_; }
  virtual float GetDuckingDb() const { return duckVolumeDb_; }
  virtual zoscGroup* GetParent() const { return parent_; }
  // All bits in a period in which the group was refreshed.
  virtual uint32_t GetChangedBits() const;
  // 0-2: record value + effective value; 3-4: the smaller of the two.
  virtual float GetParam(uint32_t kind) const;
  virtual bool GetFlag(uint32_t kind) const;

  float TotalVolume() const { return totalVolume_; }
  const uint32_t* Limiter() const { return limiter_; }
  uint32_t DuckerCount() const { return duckerCount_; }
  const zoscParamBlock& Block() const { return block_; }
  const zoscGroupDesc* Desc() const { return desc_; }

 private:
  float RecordValue(uint32_t kind) const;

  bool released_ = false;
  zoscParamBlock2 block_;
  uint32_t limiter_[kZoscLimitWords] = {};
  bool keyOffPending_ = false;
  bool keyOffNow_ = false;
  bool stopPending_ = false;
  bool stopNow_ = false;
  int32_t fadeMs_ = 0;
  float rampTarget_ = 0.0f;
  float rampStep_ = 0.0f;
  uint32_t rampTicks_ = 0;
  float totalVolume_ = 0.0f;
  float energy_ = 0.0f;
  float previousEnergy_ = 0.0f;
  float peakDb_ = kNoPeakDb;
  float previousPeakDb_ = kNoPeakDb;
  zoscDucking* duckers_[kMaxDuckers] = {};
  int32_t duckerValues_[kMaxDuckers] = {};
  uint32_t duckerCount_ = 0;
  float duckVolumeDb_ = 0.0f;
  float duckLowPass_ = 1.0f;
  float duckHighPass_ = 1.0f;
  bool duckActive_ = false;
  bool changed_ = false;
  bool totalComputed_ = false;
  bool refreshed_ = false;
  zoscGroup* parent_ = nullptr;
  const zoscGroupDesc* desc_ = nullptr;
};
