// A fighter for action tests: status conditions, down state, motion events
// and bones set by the test, and a log of the calls the action manager
// makes on it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/param/kxmotionevent.h"

namespace testsupport {

class TestFighter : public kxPlayer {
 public:
  // Owner of its manager, default table built.
  TestFighter();

  int32_t GetHealthConditionCount(int32_t id) const override;
  int32_t GetHealthConditionLevel(int32_t id) const override;
  bool IsDownState() const override { return down; }
  bool IsDead() const override { return dead; }
  bool CurrentHitHasAttribute(int32_t bit) const override;
  const kxMotionEventRecord* GetAnmMotionEvents(int32_t anmId, int32_t* count) const override;
  bool GetCoordWorldMatrix(const char* name, zokxMatrix44* out) const override;
  void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) override;
  void ResetActionComponents() override { log.push_back("reset"); }
  void ClearAnmEvents() override { log.push_back("clearAnm"); }
  void RoundBookkeepingStep() override { log.push_back("round"); }
  kxPlayer* GetMainCharacter() const override { return mainCharacter; }
  void Appear() override { shown = 1; }
  void Disappear() override { shown = 0; }
  int32_t GetModelFlip() const override { return flip; }
  // The fighter has every animation the actions ask about, and starting one
  // counts as started, though its model holds no animation data to play.
  bool HasAnm(int32_t anmId) const override { return (void)anmId, hasAnimations; }
  bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override {
    const bool applied = kxPlayer::SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
    return applied || hasAnimations;
  }
  const char* GetCurrentAnmName() const override { return anmName.c_str(); }
  int32_t GetCurrentAnmFrame() const override { return anmFrame; }
  const kxAttachOffsetEntry* FindAttachOffset(const char* animationName, bool secondCharacter) const override;

  // Makes `id` current at once (forced request, applied; an action whose
  // start test refuses becomes current without starting).
  void Become(int32_t id);
  // The cancel mask set to `bits` from now on.
  void OpenCancel(uint32_t bits);

  std::map<int32_t, int32_t> conditions;  // id -> count (also its level)
  std::vector<int32_t> hitAttributes;
  bool down = false;
  bool dead = false;
  std::vector<kxMotionEventRecord> motionEvents;  // of every animation
  std::map<std::string, zokxMatrix44> bones;
  // Set for the body of a second character (a Stand or a team member).
  kxPlayer* mainCharacter = nullptr;
  int32_t shown = -1;  // -1 until Appear or Disappear
  int32_t flip = 0;
  bool hasAnimations = true;
  std::string anmName;
  int32_t anmFrame = 0;
  // The attach-offset table: one entry per animation name.
  std::map<std::string, std::vector<kxAttachOffsetRow>> attachOffsets;
  std::vector<std::string> log;

 private:
  mutable kxAttachOffsetEntry entry_;
};

// A neutral action that logs the calls of a change into its fighter's log
// under its name.
class RecordingAction : public kxPlayerActionCommand {
 public:
  RecordingAction(TestFighter* fighter, const char* name, int32_t priority);
  bool Ctrl() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void SetStartFrame(int32_t frame) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;

 private:
  void Log(const char* what);
  TestFighter* fighter_;
};

}  // namespace testsupport
