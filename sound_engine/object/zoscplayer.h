// A player: a sound source in the world and the owner of the voices that
// play at it. It keeps position, velocity, direction and up (in client
// coordinates converted on the way in), asks the listener once per period
// for the source's distance, azimuth, elevation, radial speed and cone angle,
// holds volume, pan, pitch, filter, pause and mute values its voices apply,
// limits its voices per limit record with the groups' rule, keeps switch
// values and the play history of random containers, and keys off or stops
// all its voices for one period. Players are updated before the voices, on
// the output thread.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "core/zoscmath3d.h"
#include "object/zoscobject.h"
#include "object/zoscvoice.h"

struct zoscPlayerInfo {
  zoscVec3 position;
  zoscVec3 velocity;
  zoscVec3 direction;
  int32_t attachedVoices = 0;
  int32_t id = 0;
  float distance = 0.0f;
  float azimuth = 0.0f;
  float radialSpeed = 0.0f;
  float elevation = 0.0f;
  float coneAngle = 0.0f;
  uint8_t notFinished = 0;
  uint8_t muted = 0;
};

class zoscPlayer : public zoscObject {
 public:
  static constexpr uint32_t kSwitches = 8;
  static constexpr uint32_t kHistoryRecords = 16;

  struct Switch {
    uint32_t id = 0;
    int32_t value = 0;
  };
  struct HistoryRecord {
    uint32_t bankId = 0;
    uint32_t toneIndex = 0;
    uint8_t flags[8] = {};
  };

  zoscPlayer();
  ~zoscPlayer() override;

  // The limit records of the record's list, the switch and history tables.
  // A null record gives a player without limits. 0x80000004 without memory.
  zoscResult Bind(const zoscPlayerDesc* desc);

  zoscResult Update() override;
  // Keys off every voice without a fade; finished once the last detached.
  void Release() override;
  bool IsFinished() const override { return stopRequested_ && attached_ == 0; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Fills a zoscPlayerInfo and clears the changed flag.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return changed_ || previousBits_ != 0; }

  virtual void SetPosition(float x, float y, float z);
  virtual void SetVelocity(float x, float y, float z);
  virtual void SetDirection(float x, float y, float z);
  virtual void SetUp(float x, float y, float z);
  virtual void KeyOffAll(int32_t fadeMs);
  virtual void StopAll(int32_t fadeMs);
  virtual void SetPause(bool pause);
  virtual void SetMute(bool mute);
  virtual void SetVolume(float value) { SetParam(0, value); }
  virtual void SetPan(float value) { SetParam(1, value); }
  virtual void SetPitch(float value) { SetParam(2, value); }
  virtual void SetLowPass(float value) { SetParam(3, value); }
  virtual void SetHighPass(float value) { SetParam(4, value); }
  virtual void SetFreeze(bool freeze);
  virtual void SetCallback(zoscMarkerCallback callback, void* user);
  virtual void SetActr(int32_t value) { actr_ = value; }
  virtual void SetStyp(int32_t value) { styp_ = value; }
  // 0x80000019 without a table, 0x80000024 for a ninth id.
  virtual zoscResult SetSwitch(uint32_t id, int32_t value);
  virtual void GetPolar(float* distance, float* azimuth, float* elevation) const;
  virtual const zoscMat44* GetRelativeOrientation() const { return &relative_; }
  // 0x80000011 without a record of the pair.
  virtual zoscResult SetHistory(uint32_t bankId, uint32_t toneIndex, uint32_t bit, bool reset);
  virtual void PrepareHistory(uint32_t bankId, uint32_t toneIndex);
  virtual bool CanStart(const zoscVoice* voice, uint32_t slot) const;
  virtual bool ShouldKill(const zoscVoice* voice, uint32_t slot) const;
  virtual void AttachVoice(const zoscVoice* voice, uint32_t slot);
  virtual void DetachVoice(const zoscVoice* voice, uint32_t slot);
  virtual void OnVoiceStarted(zoscVoice* voice);
  virtual void OnVoiceStopped(const zoscVoice* voice);
  // Called by each attached voice from its own update.
  virtual void ApplyPending(zoscVoice* voice, uint32_t slot);
  virtual const zoscVec3* GetPosition() const { return &position_; }
  virtual const zoscVec3* GetVelocity() const { return &velocity_; }
  virtual const zoscVec3* GetDirection() const { return &direction_; }
  virtual float GetAzimuth() const { return azimuth_; }
  virtual float GetElevation() const { return elevation_; }
  virtual float GetConeAngle() const { return coneAngle_; }
  virtual float GetDistance() const { return distance_; }
  virtual float GetRadialSpeed() const { return radialSpeed_; }
  virtual bool Is3DValid() const { return valid3d_; }
  virtual bool IsDirectionSet() const { return directionSet_ != 0; }
  virtual int32_t GetStyp() const { return styp_; }
  virtual uint32_t GetChangedBits() const { return previousBits_; }
  // 0 volume, 1 pan, 2 pitch, 3 low-pass, 4 high-pass.
  virtual float GetParam(uint32_t kind) const { return kind < 5 ? params_[kind] : 0.0f; }
  // 16 pause, 17 mute.
  virtual bool GetFlag(uint32_t kind) const;
  // 0x80000021 without a table, 0x80000006 for an id not stored.
  virtual zoscResult GetSwitch(int32_t* out, uint32_t id) const;
  // True when the pair has no record.
  virtual bool IsInHistory(uint32_t bankId, uint32_t toneIndex, uint32_t bit) const;
  virtual void SetSgps(int32_t value) { sgps_ = value; }

  int32_t AttachedVoices() const { return attached_; }
  uint32_t LimitRecordCount() const { return limitCount_; }
  const uint32_t* LimitRecord(uint32_t index) const;
  const HistoryRecord* History() const { return history_; }
  uint32_t HistoryCount() const { return historyCount_; }
  bool IsFrozen() const { return frozen_; }

 private:
  static void Relay(void* owner, uint32_t first, uint32_t second, uint32_t third);
  uint32_t* RecordOf(const zoscVoice* voice) const;
  void SetParam(uint32_t kind, float value);
  HistoryRecord* FindHistory(uint32_t bankId, uint32_t toneIndex) const;

  uint32_t* limits_ = nullptr;
  uint32_t limitCount_ = 0;
  bool stopRequested_ = false;
  bool keyOffPending_ = false;
  bool keyOffNow_ = false;
  bool stopPending_ = false;
  bool stopNow_ = false;
  bool changed_ = false;
  int32_t fadeMs_ = 0;
  int32_t attached_ = 0;
  int32_t actr_ = 0;
  int32_t sgps_ = 0;
  zoscVec3 position_;
  zoscVec3 velocity_;
  zoscVec3 direction_{0.0f, 0.0f, -1.0f};
  zoscVec3 up_{0.0f, 1.0f, 0.0f};
  zoscMat44 relative_;
  bool moved_ = false;
  bool valid3d_ = false;
  bool explicitVelocity_ = false;
  bool hasPosition_ = false;
  int32_t directionSet_ = 0;
  zoscMarkerCallback callback_ = nullptr;
  void* user_ = nullptr;
  float azimuth_ = 0.0f;
  float elevation_ = 0.0f;
  float distance_ = 0.0f;
  float radialSpeed_ = 0.0f;
  float coneAngle_ = 0.0f;
  bool frozen_ = false;
  bool paused_ = false;
  bool muted_ = false;
  float params_[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
  uint32_t bits_ = 0;
  uint32_t previousBits_ = 0;
  int32_t styp_ = 0;
  uint32_t switchCount_ = 0;
  Switch* switches_ = nullptr;
  uint32_t historyCount_ = 0;
  uint32_t historyNext_ = 0;
  HistoryRecord* history_ = nullptr;
};

// Makes a player in engine memory from a record (or none), gives it the
// next player id and links it into the player list with the next committed
// update. A failed bind destroys it and answers the failure.
zoscResult zoscMakePlayer(const zoscPlayerDesc* desc, zoscPlayer** out);
