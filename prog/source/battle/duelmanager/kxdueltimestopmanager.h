#pragma once
// Time stop of the duel: while one side stops time, the other side's
// fighter, its sound and the skill objects freeze, the stage pauses, and the
// screen takes a colour tint with a plate drawn just in front of the camera.
// The manager keeps who stops and who is stopped, handles a counter-stop (the
// stopped side stops time itself), tells the fighters, the sound system and
// the game through "BeginTimeStopped", "EndTimeStopped" and
// "CancelTimeStopped", and runs the tint. A member of the duel manager,
// which sets it up, updates and releases it.

#include <cstdint>

#include "kxtask.h"

class kxDuelManager;
class kxDuelTimeStopBehavior;
class kxPlayer;
class kxTask;

class kxDuelTimeStopManager : public kxTaskBase {
 public:
  static constexpr int32_t kBehaviorCount = 3;
  // Behaviour indices: the two plates of the common look, the time skip.
  static constexpr int32_t kPlane00 = 0, kPlane01 = 1, kTimeSkip = 2;
  static constexpr const char* kEffectFile = "data/effect/ecmn.tgbin";
  static constexpr const char* kPlane00Clump = "ecmn_timestop_plane00";
  static constexpr const char* kPlane01Clump = "ecmn_timestop_plane01";
  static constexpr int32_t kDrawPriority = 95;
  static constexpr uint32_t kDrawMask = 0xfffdfffd;
  // The plate stands this far in front of the camera.
  static constexpr float kPlateDistance = 8.0f;
  // Battle HUD notices of a side (face cut-ins): released by its own
  // counter-stop (4), stopped again when the first stop ends (3).
  static constexpr int32_t kNoticeStoppedAgain = 3;
  static constexpr int32_t kNoticeReleased = 4;
  static constexpr int32_t kStageRowCount = 15;

  // Where the side notices go: the battle HUD's face cut-in of the side
  // (kxUiBattleSituation::Show) unless another receiver is set; null
  // restores it.
  using NoticeReceiver = void (*)(int32_t side, int32_t notice);
  static void SetNoticeReceiver(NoticeReceiver receiver);

  kxDuelTimeStopManager();
  ~kxDuelTimeStopManager() override;
  kxDuelTimeStopManager(const kxDuelTimeStopManager&) = delete;
  kxDuelTimeStopManager& operator=(const kxDuelTimeStopManager&) = delete;

  // The duel whose fighters and stage the stop acts on (without one, the
  // game's current duel).
  void SetOwner(kxDuelManager* owner) { owner_ = owner; }

  // Release, then the three behaviours made, begun and tinted, and the plate
  // draw task switched on.
  void Setup();
  // Both sides neither stopping nor stopped, the tint off, the draw task
  // switched off and the behaviours gone; stop requests and the current
  // plate stay.
  void Release();

  // Side `side` starts (or ends, or cancels) stopping the other side's time;
  // `withTint` runs the screen tint with `behavior`'s look.
  void BeginTimeStop(int32_t side, int32_t withTint, int32_t behavior);
  void EndTimeStop(int32_t side, int32_t withTint, int32_t behavior);
  void CancelTimeStop(int32_t side, int32_t withTint, int32_t behavior);
  // The older callers' form: with the tint, the first plate.
  void BeginTimeStop(int32_t side) { BeginTimeStop(side, 1, kPlane00); }
  void EndTimeStop(int32_t side) { EndTimeStop(side, 1, kPlane00); }

  // Start and end of the tint: held for `hold` frames, then faded over
  // `fade` frames. The start also sets kxTimeStopScale from the stage
  // table, the end puts it back to 1.0.
  void BeginTimeSkip(int32_t side, int32_t hold, int32_t fade, int32_t behavior);
  void EndTimeSkip(int32_t side, int32_t hold, int32_t fade, int32_t behavior);

  // The tint step (the duel manager's update).
  void Update();

  // The tint runs or a side is stopped.
  bool IsActive() const { return tintActive != 0 || stopped[0] != 0 || stopped[1] != 0; }
  // Either side stops time / side `side` does.
  bool IsStopping() const { return stopping[0] != 0 || stopping[1] != 0; }
  bool IsStopping(int32_t side) const { return side >= 0 && side < 2 && stopping[side] != 0; }
  bool IsStoppedAny() const { return stopped[0] != 0 || stopped[1] != 0; }
  // Side `side` is held by the other side's stop.
  bool IsSideStopped(int32_t side) const { return side >= 0 && side < 2 && stopped[side] != 0; }

  // Side `side` is skipped by a time skip (the fighters that skip time
  // set and clear it); Release clears both.
  bool IsSideSkipped(int32_t side) const { return side >= 0 && side < 2 && skipped[side] != 0; }
  void SetSideSkipped(int32_t side, int32_t on) {
    if (side >= 0 && side < 2) skipped[side] = on != 0 ? 1 : 0;
  }
  // Any of the side's three words: it holds a stop, is stopped or skipped.
  bool IsActiveFor(int32_t side) const { return IsStopping(side) || IsSideStopped(side) || IsSideSkipped(side); }

  void SetStopRequest(int32_t side) {
    if (side >= 0 && side < 2) stopRequest[side] = 1;
  }
  void ClearStopRequest(int32_t side) {
    if (side >= 0 && side < 2) stopRequest[side] = 0;
  }

  // The stage table's scale of a stage id, 1.0 for a stage it does not
  // list.
  static float GetStageScale(uint32_t stageId);
  // The tint's frame count of 5 duel frames at the engine's frame rate.
  static int32_t GetTintFrames();

  kxDuelTimeStopBehavior* GetBehavior(int32_t index) const {
    return index >= 0 && index < kBehaviorCount ? behaviors_[index] : nullptr;
  }

  int32_t stopping[2] = {0, 0};
  int32_t stopped[2] = {0, 0};
  int32_t stoppedAlso[2] = {0, 0};
  int32_t stopRequest[2] = {0, 0};
  int32_t skipped[2] = {0, 0};
  // The tint: active, kept on after its fade, hold and fade frames, the
  // conversion's strength, stepping.
  int32_t tintActive = 0;
  int32_t tintKeep = 0;
  int32_t holdFrames = 0;
  int32_t fadeFrames = 1;
  float alpha = 0.0f;
  int32_t running = 0;
  float cr = 0.0f;
  float cb = 0.0f;
  int32_t behaviorIndex[2] = {0, 0};
  int32_t currentPlate = -1;

 private:
  kxDuelManager* Duel() const;
  kxPlayer* Fighter(int32_t side) const;
  // A side held by the other side's stop (its fighter's hits collected, its
  // sound paused, "BeginTimeStopped"), and let go again.
  void StopSide(int32_t side);
  void ReleaseSide(int32_t side);
  void StageTimeStop(bool begin);
  void FreezeSkills();
  void ResumeSkills();
  void ApplyConversion(int32_t behavior);
  void DrawTimeStopPlate();

  kxDuelManager* owner_ = nullptr;
  kxDuelTimeStopBehavior* behaviors_[kBehaviorCount] = {};
  kxTask* drawTask_ = nullptr;
};
