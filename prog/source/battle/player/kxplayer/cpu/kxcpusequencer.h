#pragma once
// Plays the action row the CPU controller chose: requests the row's first
// action from the fighter's action manager, follows the action changes the
// fighter reports, requests each following step once the fighter may take
// it and the step's delay has passed, notes whether the fighter's attacks
// hit or were guarded, and tells the controller when the row is over. The
// fighter's action code reads how to perform the running step (strength,
// direction, hold times, free parameters) through the queries below, which
// is why kxPlayer::GetCpu hands out this object.
//
// Besides the row, it keeps three small per-fighter facilities: the press
// table of the rush speed contest, a hold (standing or crouching still for a
// while) and the provoke cooldown.
//
// Timing values count frames at 30 per second, each frame weighted by the
// fighter's speed rate.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "std/zokxstring.h"

class kxCpuPlayer;
class kxPlayer;
struct kxPlayerActionRequest;

// What a movement step (run, step forward, step back) tells the fighter's
// movement code.
struct kxCpuMoveParams {
  int32_t active = 0;
  int32_t keepTime = 0;
  int32_t useNearInterval = 0;  // stop at the pattern's NEAR distance
  float nearInterval = 0.0f;
  int32_t general1Is1 = 0;
};

class kxCpuSequencer {
 public:
  static constexpr uint32_t kRushTableSize = 100;
  // Press chance (percent per frame) of the rush table filled for a round.
  static constexpr int32_t kRushPressChance = 15;
  static constexpr float kProvokeCooldown = 3600.0f;
  // The one fighter whose Stand's transitions 71 -> 69 and 69 -> 78 advance
  // the row by a step.
  static constexpr int32_t kStandTransitionCharaId = 23;

  kxCpuSequencer();
  virtual ~kxCpuSequencer();
  kxCpuSequencer(const kxCpuSequencer&) = delete;
  kxCpuSequencer& operator=(const kxCpuSequencer&) = delete;

  // ---- Driving the row.
  void SetOwner(kxCpuPlayer* owner) { owner_ = owner; }
  void ClearOwner() { owner_ = nullptr; }
  kxCpuPlayer* GetOwner() const { return owner_; }
  // Makes a row current; nothing else changes (the controller commits rows
  // only while the sequencer is idle).
  void SetRow(const kxCpuActionRow* row) { row_ = row; }
  // The per-frame step; *requested becomes 1 when an action request was
  // made and accepted this frame.
  void Update(kxPlayer* fighter, int32_t* requested);
  // The fighter's action manager accepted a request (synchronously inside
  // the request call when the sequencer made it).
  void OnRequestAccepted(const kxPlayerActionRequest& request);
  // The fighter's current action changed from previous to next.
  void OnActionChanged(kxPlayer* fighter, const kxPlayerActionRequest& previous, const kxPlayerActionRequest& next);
  // The fighter's Stand changed action (previous and next are the Stand's).
  void OnSpecialTransition(kxPlayer* fighter, const kxPlayerActionRequest& previous, const kxPlayerActionRequest& next);
  // Ends the row: its contact flags become the outcome record and the
  // controller hears of it.
  void FinishRow();
  // A battle round starts: a new rush table (while an owner draws it).
  void ResetRound();
  void ClearCrouchHold() { holdCrouch_ = 0; }
  // A provoke of `side` was reported; the cooldown starts in the next
  // Update of that side's fighter (another side's is dropped there).
  void OnProvoke(int32_t side);

  // ---- Queries of the fighter's action code. Each step query answers its
  // "no data" value (0, empty, untouched out values as noted) while no row
  // runs or the step has no definition.
  // The current step's general1-3 (all 0 without data).
  void GetGeneralParams(int32_t* g1, int32_t* g2, int32_t* g3) const;
  // Copies of the current step's genStr1 and genStr2 (both emptied first).
  void GetGenStrings(zokxString* s1, zokxString* s2) const;
  // f[N] = 1 for the step's strength N (0-5), all others 0.
  void GetStrengthFlags(int32_t (&f)[6]) const;
  void GetNextStrengthFlags(int32_t (&f)[6]) const;
  // Of step 0; needs only a row, not a running one.
  void GetFirstStrengthFlags(int32_t (&f)[6]) const;
  // Strength 0-5 as the button codes 5, 6, 7, 9, 13, 14; 0 otherwise.
  int GetStrengthCode() const;
  // 1 and the level's rate (levels 0-10 give 0.0-1.0, others 0.0); 0 and
  // *rate untouched without data.
  int GetLevelRate(float* rate) const;
  int IsBelowLevel(int32_t value) const;
  int IsWithinKeepTime(int32_t frames) const;
  int IsQuitTimeReached(int32_t frames) const;
  int IsStandRushTimeUp(int32_t frames) const;
  int IsDirectionFront() const;
  int IsDirectionBack() const;
  int IsDirectionNear() const;
  int IsCrouchAttack() const;
  // 1 and the next step's delay when it performs `id` (and, before the
  // second step, the row's Combo is satisfied).
  int IsNextStep(int32_t id, int32_t* delay) const;
  int IsNextStandStep(int32_t id, int32_t* delay) const;
  int GetMoveParams(kxCpuMoveParams* out) const;
  // The numeric-keypad digits after the first "_" of the step's uid as
  // direction bits (1 -> 1, 2 -> 2, 3 -> 4 ... 9 -> 256), left and right
  // swapped when `facing` is 0; at most `max`, stopping at the first
  // character that is not 1-9. Returns the count written.
  int GetCommandDirections(int32_t* out, int32_t max, int32_t facing) const;
  int GetCurrentStep(int32_t index, kxCpuActionStep* out) const;
  // A BaseParam attribute of the current pattern by its NameCrc32String;
  // an empty string shared by every caller without one.
  const zokxString& GetBaseParamValue(uint32_t nameKey) const;
  int GetIntervals(float* nearInterval, float* farInterval) const;
  int ShouldRecoverDown() const;
  int IsJumpMode() const;
  int IsCrouchSetting() const;
  int IsCrouchHolding() const { return holdActive_ != 0 && holdCrouch_ != 0 ? 1 : 0; }
  int IsProvokeReady() const { return provokeReady_; }
  // The rush table's entry of this frame while the fighter is in the rush
  // speed contest, else 0.
  int GetRushPress() const { return rushEnabled_ != 0 ? rushTable_[rushIndex_] : 0; }
  int IsGuardDecided() const;
  int IsJustGuardDecided() const;
  int IsThrowCounterDecided() const;

  // ---- State the controller reads.
  const kxCpuActionRow* GetRow() const { return row_; }
  int32_t IsRunning() const { return running_; }
  int32_t GetStepIndex() const { return stepIndex_; }
  int32_t GetCurrentActionId() const { return currentActionId_; }
  int32_t IsHoldActive() const { return holdActive_; }
  int32_t IsRushEnabled() const { return rushEnabled_; }
  int32_t IsSupportPending() const { return supportPending_; }
  const int32_t* GetRushTable() const { return rushTable_; }
  // The outcome record of the row that ended last: 1 left normally, 2 by a
  // damage reaction; its row and the contact flags it gathered.
  int32_t GetLastOutcome() const { return lastOutcome_; }
  const kxCpuActionRow* GetLastRow() const { return lastRow_; }
  uint32_t GetLastHit() const { return lastHit_; }
  uint32_t GetLastGuardStand() const { return lastGuardStand_; }
  uint32_t GetLastGuardCrouch() const { return lastGuardCrouch_; }
  // The contact flags of the step being performed.
  uint32_t GetHit() const { return hit_; }
  uint32_t GetGuardStand() const { return guardStand_; }
  uint32_t GetGuardCrouch() const { return guardCrouch_; }

 private:
  // Copies step `index` of the row into out; false without a row, a step or
  // a definition.
  bool GetDefinedStep(uint32_t index, kxCpuActionStep* out) const;
  // The current step's definition while running, else null.
  bool GetRunningStep(uint32_t index, kxCpuActionStep* out) const;
  bool ComboAllowsNextStep() const;
  void UpdateHold(kxPlayer* fighter);
  bool StartNextStep(kxPlayer* fighter);
  void UpdateContactFlags(kxPlayer* fighter);
  void Advance();
  void FillRushTable(int32_t chance);

  const kxCpuActionRow* row_ = nullptr;
  int32_t running_ = 0;
  int32_t supportCalled_ = 0;
  int32_t supportPending_ = 0;
  int32_t currentActionId_ = 0;
  int32_t requestedId_ = 0;
  int32_t externalRequestId_ = 0;
  int32_t inUpdate_ = 0;
  int32_t stepRequested_ = 0;
  kxCpuPlayer* owner_ = nullptr;
  int32_t elapsedRunning_ = 0;
  float elapsed_ = 0.0f;
  int32_t stepIndex_ = 0;
  int32_t holdActive_ = 0;
  float holdTime_ = 0.0f;
  int32_t holdCrouch_ = 0;
  int32_t holdMode_ = 0;  // 0 timed, 1 while the enemy is down
  int32_t rushEnabled_ = 0;
  int32_t rushTable_[kRushTableSize] = {};
  uint32_t rushIndex_ = 0;
  uint32_t rushCount_ = kRushTableSize;
  uint32_t hit_ = 0;
  uint32_t guardStand_ = 0;
  uint32_t guardCrouch_ = 0;
  int32_t lastOutcome_ = 0;
  const kxCpuActionRow* lastRow_ = nullptr;
  uint32_t lastHit_ = 0;
  uint32_t lastGuardStand_ = 0;
  uint32_t lastGuardCrouch_ = 0;
  int32_t provokeReady_ = 1;
  float provokeTimer_ = 0.0f;
  int32_t provokePending_ = 0;
  int32_t provokeSide_ = -1;
};
