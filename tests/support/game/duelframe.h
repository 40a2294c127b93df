// A duel of two stand-in fighters for frame-by-frame battle tests: an engine
// system at 60 frames per second, the kernel's event and task managers, the
// game's duel manager with a plain fighter on each side (1000 life), the
// battle direction manager, a sound system that records what it is asked,
// and a listener that records every dispatched event with the duel frame it
// arrived on. Everything is removed again when the fixture goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effectfixture.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "sound/kxsndsys.h"

class zokxSystem;
struct kxEventRecord;

namespace testsupport {

// A sound system that keeps a line per battle sound request.
class RecordingSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void StopSideSounds(int32_t side, int32_t group) override;
  void StopSideVoices(int32_t side) override;
  void PlayAt(int32_t soundId, const zokxVector3& position) override;
  int32_t Play(int32_t soundId, int32_t option) override;
  void SetSideSoundPaused(int32_t side, bool paused) override;
  int32_t PlaySideSound(int32_t soundId, int32_t side, int32_t variation, float parameter, float volume,
                        int32_t flags) override;
  void StopSideSound(int32_t soundId, int32_t side) override;
  std::vector<std::string> calls;
  std::vector<int32_t> played;  // the ids of PlayAt and Play
  // Whether each side's fighter sounds are paused now.
  bool sidePaused[2] = {false, false};
};

struct DispatchedEvent {
  int32_t frame;  // the duel frame counter when it was dispatched
  uint32_t hash;
  std::vector<int32_t> args;
};

class DuelFrame {
 public:
  // `withDirections`: create the battle direction manager.
  explicit DuelFrame(uint32_t frameRate = 60, bool withDirections = true);
  ~DuelFrame();
  DuelFrame(const DuelFrame&) = delete;
  DuelFrame& operator=(const DuelFrame&) = delete;

  kxDuelManager& Duel() { return duel_; }
  kxPlayer& Fighter(int32_t side) { return fighters_[side & 1]; }
  zokxSystem& System() { return *system_; }

  // One frame in the battle's order: event dispatch, the timers' task
  // (priority 51), then the duel manager's (52).
  void Step();
  void Steps(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Step();
  }
  // Dispatches the queued events of this frame only.
  void DispatchEvents();

  // The dispatched events of one name, in order.
  std::vector<DispatchedEvent> EventsNamed(const char* name) const;

  RecordingSound sound;
  std::vector<DispatchedEvent> events;

 private:
  static void OnEvent(void* self, const kxEventRecord* record);

  // Effects played by id run as StillEffects.
  ScopedEffectManager effects_;
  zokxSystem* system_ = nullptr;
  kxPlayer fighters_[2];
  kxDuelManager duel_;
};

}  // namespace testsupport
