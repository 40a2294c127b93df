// A sound system that records the slot and playback calls as text and keeps
// 64 voice slots and a set of playing music playbacks the way the sound
// front end does: a play takes the lowest free slot (none while `slotsFull`
// is set), a stop frees it, PlayBgm answers handles from 100 on. A test
// frees a slot (the sound ended), lets another sound take it, or ends a
// playback.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sound/kxsndsys.h"

namespace testsupport {

class SlotSound : public kxSndSys {
 public:
  static constexpr int32_t kSlotCount = 64;

  SlotSound();

  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }

  int32_t Play(int32_t soundId, int32_t owner) override;
  int32_t PlayAt(int32_t soundId, const zokxVector3& position, const void* unused, int32_t pitch,
                 int32_t owner) override;
  int32_t PlayWithPitch(int32_t soundId, int32_t pitch, int32_t owner) override;
  int32_t PlayBgm(int32_t musicId, int32_t cue, int32_t player, float fade) override;
  void StopSlot(int32_t slot) override;
  void FadeOutSlot(int32_t slot, int32_t frames) override;
  void StopPlayback(int32_t handle) override;
  int32_t IsSlotDone(int32_t slot, int32_t soundId) const override;
  bool IsPlaybackPlaying(int32_t handle) const override { return playing.count(handle) != 0; }

  // The sound of a slot ended / another sound took the slot.
  void Finish(int32_t slot) { ids[slot] = -1; }
  void Take(int32_t slot, int32_t soundId) { ids[slot] = soundId; }
  void EndPlayback(int32_t handle) { playing.erase(handle); }

  // "Play 0x104b -> 0", "PlayAt 0x3000 (1, 2, 3) -> 1", "PlayWithPitch 0x11
  // 500 -> 2", "PlayBgm 2 14 0 -> 100", "StopSlot 0", "FadeOutSlot 0 30",
  // "StopPlayback 100".
  std::vector<std::string> calls;
  int32_t ids[kSlotCount];
  std::set<int32_t> playing;
  bool slotsFull = false;
  int32_t nextHandle = 100;

 private:
  int32_t Occupy(int32_t soundId);
};

}  // namespace testsupport
