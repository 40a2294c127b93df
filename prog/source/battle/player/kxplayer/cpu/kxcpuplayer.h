#pragma once
// The computer opponent of one fighter. A fighter whose duel side is given
// to the computer owns one controller, made when the duel sets its CPU sides
// up and deleted when the duel releases them or the fighter goes. Each frame
// the fighter's decision step runs the controller instead of reading pad
// input; the controller hands the rows it chooses to its sequencer, which
// requests their actions from the fighter's action manager, so every action
// rule that holds for a player holds for the computer too. The action
// manager's notifications, damage reactions and "Provoke" events come back
// here.
//
// The controller owns the fighter's pattern set (one pattern per difficulty
// name), the guard decision and its four strategies, the practice dummy's
// settings, the wait after a row and the link to a follow-up row, and the
// support-call chances of the current pattern. It holds no pointer to its
// fighter between calls: every operation gets the fighter as an argument.
//
// Lockstep: the battle must replay bit for bit from its seed and inputs on
// two machines. Every random draw of the controller, its sequencer and its
// guard strategies comes from the controller's own generator, seeded when
// the duel sets the CPU up from one draw of the fighter's generator (itself
// seeded with the battle's seed) and the fighter's side; the engine's
// process-wide generator is drawn by other code at any time and on any
// thread, so it could not replay.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpuguardstrategy.h"
#include "battle/player/kxplayer/cpu/kxcpupattern.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/cpu/kxcpusituation.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "zokxrandom.h"

class kxPlayer;
struct kxEventRecord;
struct kxPlayerActionRequest;

// A frame count that runs down to 0.
class kxCpuFrameCounter {
 public:
  bool IsRunning() const { return value > 0; }
  void Tick() {
    if (value > 0) --value;
  }
  void Clear() { value = 0; }
  // When the value is not 0: out = value and true; else false.
  bool Take(int32_t* out) const {
    if (value == 0) return false;
    *out = value;
    return true;
  }

  int32_t value = 0;
};

class kxCpuPlayer {
 public:
  // Recover modes: roll the pattern's RecoverDown, always, never.
  enum RecoverMode : int32_t { kRecoverRoll = 0, kRecoverAlways = 1, kRecoverNever = 2 };
  // Practice dummy actions (the first practice setting).
  enum PracticeDummy : int32_t { kDummyStand = 0, kDummyCrouch = 1, kDummyJump = 2, kDummyCpu = 3, kDummyOff = 4 };

  // Active, an idle sequencer, no pattern and no strategy; Reset makes it
  // ready.
  kxCpuPlayer();
  virtual ~kxCpuPlayer();
  kxCpuPlayer(const kxCpuPlayer&) = delete;
  kxCpuPlayer& operator=(const kxCpuPlayer&) = delete;

  // ---- Set-up and settings.
  // Release, then ready: the sequencer's owner, the event listener, the
  // four strategies with "DEFAULT" current.
  void Reset();
  // Undoes Reset (the loaded patterns stay until the controller goes).
  void Release();
  // Reads the fighter's CPU files (already loaded by the duel's loading):
  // its common file and the patterns of the duel mode and the side's CPU
  // level. False, with no pattern, when the common file is missing.
  bool LoadPatterns(kxPlayer* player);
  // Applies the duel mode and, in practice, the dummy's settings.
  void ApplyModeSettings(kxPlayer* player);
  // Seeds the controller's generator (see above).
  void SeedRandom(uint32_t seed) { random_.Seed(seed); }

  // ---- Per frame.
  // One decision step of the fighter (its action decision calls it through
  // kxPlayer::DecideCpuAction while the controller drives it); *requested
  // is 1 when the sequencer made an accepted request this frame. While the
  // fighter may decide, a row is chosen and handed to the sequencer: the
  // practice jump dummy's forced row, else the follow-up linked to the row
  // that ended last, else a built-in reaction (throw counter, guard, side
  // step), else a weighted draw among the pattern's rows of the situation.
  void Update(kxPlayer* player, int32_t* requested);
  // As Update, for fighters that make their own decision: the situation is
  // evaluated without the CanDecide gate and only rows whose conditions
  // name `key` (a key appended to the situation's) are drawn; a row drawn
  // ends the one that ran and is committed.
  void UpdateWithKey(kxPlayer* player, int32_t* requested, uint32_t key);
  // False while the sequencer runs or holds a row, while the fighter is
  // down, falling (11), hit in the air (17) or following a great heat
  // attack (126).
  bool CanDecide(kxPlayer* player) const;
  // Chooses the candidate row (see Update); true when there is one. Nothing
  // is chosen while the fighter has status condition 31.
  bool Decide(kxPlayer* player);
  // The pending follow-up row, once the stiffness wait is over, when it is
  // a "CONNECT" row whose conditions hold; the pending id is used up.
  bool TakeNextRow(kxPlayer* player);
  // The built-in reactions; true also when the throw counter was wanted
  // but the common data has no THROW row (nothing more is decided then).
  bool DecideReaction(kxPlayer* player);
  // The weighted draw among the rows of the situation (Rate is the weight
  // and the number of uses before the band's counts are reset).
  bool ChooseRow(kxPlayer* player);
  bool ChooseRowWithKey(kxPlayer* player, uint32_t key);
  // Hands the candidate to the sequencer and counts its use.
  void CommitRow();
  // The wait after a row (StiffCond, StiffMin, StiffMax) and the link to
  // its Next (NextCond, NextRate), from the sequencer's outcome record.
  void StartStiffness(const kxCpuSequencer& outcome);
  void LinkNextRow(const kxCpuSequencer& outcome);
  void ChangePattern(const char* name, kxPlayer* player);
  // Fills the situation the next row is chosen by: the distance band to the
  // opponent (by the current pattern's NearInterval and FarInterval; both 0
  // without a pattern), the opponent's state and the fighter's condition
  // keys (the common ones, then the fighter's own). Without an opponent the
  // band stays "NEAR" and the state "NEUTRAL".
  void EvaluateSituation(kxPlayer* player);
  const kxCpuSituation& GetSituation() const { return situation_; }
  // Makes the named strategy current (leaving the old one, resetting the
  // new one); an unknown name changes nothing.
  void SetGuardStrategy(const char* name);

  // ---- Notifications from the fighter.
  void OnPlayerActionChanged(kxPlayer* player, const kxPlayerActionRequest& previous,
                             const kxPlayerActionRequest& next);
  void OnStandActionChanged(kxPlayer* player, const kxPlayerActionRequest& previous, const kxPlayerActionRequest& next);
  void OnActionRequested(kxPlayer* player, const kxPlayerActionRequest& request);
  // The event manager's listener (the "Provoke" event).
  static void OnEvent(void* self, const kxEventRecord* event);
  // The sequencer ended a row; its outcome record is ready.
  void OnRowFinished();

  // ---- What the sequencer and its queries ask.
  bool RollRecoverDown();
  bool IsJumpMode() const;
  bool IsCrouchSetting() const { return crouchSetting_ != 0; }
  // Support-character calls: on returning to neutral, after an attack that
  // followed an attack, after a guard reaction.
  bool RollSupportOnNeutral(kxPlayer* player);
  bool RollSupportAfterAttack(kxPlayer* player);
  bool RollSupportOnGuard(kxPlayer* player);
  const kxCpuBaseParam* GetBaseParam() const { return baseParam_; }
  // A computer-controlled fighter reads no command: *command = 0, returns 0.
  int GetCommandInput(kxPlayer* player, int32_t* command) const;
  // The next draw of the controller's generator (0 to 2147483647), and one
  // reduced to a percentage roll (0-99).
  int Random() { return random_.Next(); }
  int32_t RandomPercent() { return static_cast<int32_t>(static_cast<uint32_t>(Random()) % 100u); }

  // ---- State.
  int32_t IsActive() const { return active_; }
  kxCpuSequencer& GetSequencer() { return sequencer_; }
  const kxCpuSequencer& GetSequencer() const { return sequencer_; }
  kxCpuGuardDecision& GetGuardDecision() { return guardDecision_; }
  const kxCpuGuardDecision& GetGuardDecision() const { return guardDecision_; }
  kxCpuGuardStrategy* GetStrategy() { return strategy_; }
  const kxCpuGuardStrategy* GetStrategy() const { return strategy_; }
  const zokxString& GetPatternName() const { return patternName_; }
  bool HasPattern(const char* name) const { return patterns_.find(zokxString(name)) != patterns_.end(); }
  const kxCpuActionTable* GetActionTable() const { return actionTable_; }
  const kxCpuActionRow* GetForcedRow() const { return forcedRow_; }
  int32_t IsChoiceDisabled() const { return choiceDisabled_; }
  int32_t GetRecoverMode() const { return recoverMode_; }
  // The wait after a row before the next table row.
  kxCpuFrameCounter& GetStiffnessWait() { return stiffnessWait_; }
  bool IsStiffnessWaiting() const { return stiffnessWait_.IsRunning(); }
  // The support-call chances (percent) of the current pattern: on neutral,
  // after an attack, on guard.
  float GetSupportRate(int32_t index) const { return supportRates_[index % 3]; }
  int32_t GetDecisionCounter() const { return decisionCounter_; }
  const kxCpuActionRow* GetCandidate() const { return candidate_; }
  // The band of the last committed row.
  const kxHashedName& GetCommittedBand() const { return committedBand_; }
  // The row id linked to run next (0 none).
  kxCpuFrameCounter& GetPendingNext() { return pendingNext_; }
  const kxCpuFrameCounter& GetPendingNext() const { return pendingNext_; }
  float GetAxisCooldown() const { return axisCooldown_; }
  const kxCpuFrameCounter& GetStiffnessWaitCounter() const { return stiffnessWait_; }

 private:
  static void StrategyEvent(kxCpuGuardStrategy* strategy, kxCpuGuardDecision* context, const char* event);
  bool ChooseFrom(const kxCpuKeyList& keys, const uint32_t* key);
  // The update's steps after the choice: the sequencer, the wait, the
  // practice jump dummy's guard strategy.
  void FinishUpdate(kxPlayer* player, int32_t* requested);
  bool RollSupport(kxPlayer* player, float rate);

  int32_t active_ = 1;
  kxCpuSituation situation_;
  kxHashedName committedBand_;
  kxCpuActionTable* actionTable_ = nullptr;
  const kxCpuActionRow* candidate_ = nullptr;
  // The candidate is a row of the current table (its use count is kept);
  // the built-in rows are shared by both sides and count nothing.
  kxCpuActionRow* tableCandidate_ = nullptr;
  kxCpuSequencer sequencer_;
  kxCpuActionDefMap actionDefs_;
  kxCpuBaseParam* baseParam_ = nullptr;
  // The rows of a pattern point into the definitions above, so the patterns
  // are declared (and destroyed) after them.
  zokxMap<zokxString, kxCpuPattern> patterns_;
  zokxString patternName_;
  kxPlayer* currentPlayer_ = nullptr;
  kxCpuGuardDecision guardDecision_;
  kxCpuGuardDecision* strategyContext_ = nullptr;
  kxCpuGuardStrategy* strategy_ = nullptr;
  kxCpuGuardStrategy* previousStrategy_ = nullptr;
  zokxMap<zokxString, kxCpuGuardStrategy*> strategies_;
  const kxCpuActionRow* forcedRow_ = nullptr;
  int32_t crouchSetting_ = 0;
  int32_t recoverMode_ = kRecoverRoll;
  int32_t choiceDisabled_ = 0;
  kxCpuFrameCounter stiffnessWait_;
  kxCpuFrameCounter pendingNext_;
  int32_t decisionCounter_ = 0;
  float axisCooldown_ = 0.0f;
  float supportRates_[3] = {0.0f, 0.0f, 0.0f};
  int32_t listening_ = 0;
  zokxMersenneTwister random_;
};
