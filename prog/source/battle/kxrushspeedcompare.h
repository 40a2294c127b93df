#pragma once
// The rush speed compare: the button-mash contest that starts when two rush
// attacks (or two rush skill objects) meet. Both fighters freeze for a
// moment, are placed face to face and switch to the rush action; for up to
// 150 duel steps each side (or the computer) presses as fast as it can; the
// side that leads by 25 presses, or leads when time runs out, wins and
// knocks the loser back; a tie ends in a draw that pushes both apart. A
// dedicated camera, a background animation, text effects per side, the HUD
// gauge and sounds present it, under battle directions 7 and then 19.
//
// One battle-wide object (the game keeps it), stepped by the battle scene's
// tasks "kxRushSpeedCompare::Ctrl" (12, on even duel frames only) and
// "kxRushSpeedCompare::Draw" (95).

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"

class kxAdvBaseAnm;
class kxPlayer;
struct zokxVector3;

class kxRushSpeedCompare : public kxStateTableTask {
 public:
  static constexpr int32_t kSleep = 0, kHitStop = 1, kRushBegin = 2, kRushLoop = 3, kSettled = 4, kDraw = 5,
                           kStateCount = 7;
  static constexpr int32_t kCtrlPriority = 12;
  static constexpr int32_t kDrawPriority = 95;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kMaxSteps = 150;
  static constexpr int32_t kDecidingLead = 25;
  static constexpr float kPressWeight = 0.02f;
  static constexpr const char* kEffectFile = "data/effect/ecmn.tgbin";
  static constexpr const char* kBackground = "ecmn_rush_bg00";
  static constexpr int32_t kRushAction = 130;
  static constexpr int32_t kWinAction = 131;
  static constexpr int32_t kDrawAction = 132;
  static constexpr int32_t kDirectionContest = 7;
  static constexpr int32_t kDirectionFinish = 19;

  // The game's instance (null outside the game's lifetime).
  static kxRushSpeedCompare* Get();

  kxRushSpeedCompare();
  ~kxRushSpeedCompare() override;

  // Battle set-up: at rest, even, the background loaded.
  void Init();
  // End of the battle: the background let go.
  void ReleaseBackground();
  // 1 when a contest starts, 0 when it is refused.
  int32_t Start();
  // The clash presentation at the meeting point.
  void PlayClashHit(const zokxVector3& position);
  bool IsRunning() const { return GetState() > kSleep || (IsChangeRequested() && GetRequestedState() > kSleep); }
  float GetBalance() const { return balance; }
  // The rush camera may take control (the camera judge's query).
  bool WantsCamera() const;
  static bool IsCameraRequested();

  // Task callbacks.
  void Ctrl();
  void Draw();

  float balance = 0.5f;
  float progress[2] = {0.0f, 0.0f};
  int32_t winner = -1;
  int32_t initiator = -1;
  int32_t presses[2] = {0, 0};
  int32_t cameraPhase = 0;
  int32_t effects[3] = {-1, -1, -1};
  int32_t cameraActive = 0;
  // The steps the decision took (for the record of the last contest).
  int32_t decidedAfter = -1;

 private:
  static const kxStateTableTask::State kTable[];
  static void EnterHitStop(kxStateTableTask* self);
  static void UpdateHitStop(kxStateTableTask* self);
  static void EnterRushBegin(kxStateTableTask* self);
  static void UpdateRushBegin(kxStateTableTask* self);
  static void EnterRushLoop(kxStateTableTask* self);
  static void UpdateRushLoop(kxStateTableTask* self);
  static void EnterSettled(kxStateTableTask* self);
  static void UpdateSettled(kxStateTableTask* self);
  static void EnterDraw(kxStateTableTask* self);
  static void UpdateDraw(kxStateTableTask* self);
  static void DrawBackground(kxStateTableTask* self);

  kxPlayer* Fighter(int32_t side) const;
  kxPlayer* Initiator() const { return Fighter(initiator); }
  kxPlayer* Other() const { return Fighter(initiator == 0 ? 1 : 0); }
  void SetPhase(int32_t phase);
  void StopEffects();
  void Finish();
  void AdvanceBackground();

  kxAdvBaseAnm* background_ = nullptr;
};
