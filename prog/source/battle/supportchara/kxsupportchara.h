#pragma once
// A side's support character in the duel: a second fighter body that waits
// off the field, is called in by its side (player or computer), enters
// beside its owner, attacks, poses and leaves. Calls are paid from two
// stocks; after it has left, a penalty keeps it from being called again.
// The duel manager makes one for a side whose setting names a support
// character and deletes it with the side.

#include <cstdint>
#include <memory>

#include "battle/supportchara/kxsupportactionctrl.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battle/supportchara/kxsupportpenalty.h"
#include "kxtask.h"
#include "math/zokxvector.h"

class kxConstParamTable;
class kxDamageInfo;
class kxPlayer;
struct kxDuelPracticeSettings;

class kxSupportChara : public kxTaskBase {
 public:
  // The owner's situation at a call: it decides the cost, the stock and
  // the penalty.
  enum CallKind : int32_t { kCallNormal = 0, kCallAttack = 1, kCallDamage = 2, kCallGuard = 3 };
  // The owner's constants of the four costs, in reading order.
  static constexpr const char* kCostNames[4] = {"supportCallNumBombAttack", "supportCallNumBombGuard",
                                                "supportCallNumBombDamage", "supportCallNumBombNormal"};
  static constexpr int32_t kCtrlPriority = 19;
  static constexpr uint32_t kCtrlMask = 0xfffdfffd;

  explicit kxSupportChara(kxPlayer* body);
  ~kxSupportChara() override;

  // Takes its side: builds the step lists, fills the stocks from the row
  // and reads the costs and the penalty from the side's fighter.
  void Setup(int32_t side);
  // Adds its own "kxSupportChara::Ctrl" after the body's steps, which the
  // duel manager's thread start registers.
  void StartCtrl();
  // Teardown before delete: its tasks and penalty go, the body is released.
  void Release();
  void FinishBattle() {}
  void Ctrl();

  int32_t GetCallKind() const;
  int32_t GetCallCost() const;
  bool HasStock() const;
  bool IsBombKind() const;
  void Call();
  // Gives back the stock of an interrupted call at the owner's present
  // cost and cancels its penalty.
  void Refund();
  // The body was hit: it plays its end list.
  void RequestRetire();
  // The sequence is over: the body leaves the field and the penalty runs.
  void Retire();
  // All four stocks from the row (0 without one); the side's HUD shows them.
  void RefillStocks();
  void ResetPenalty();
  void ResetForRound();
  // The call's input also started an action of the owner: the penalty
  // just set becomes a cancel penalty.
  void ApplyCancelPenalty();
  void ReducePenalty(int32_t factorIndex, const kxDamageInfo* hit);

  bool IsActive() const { return actionCtrl_.IsRunning(); }
  bool WasReversalCall() const { return reversalCall_ != 0; }
  bool WasHit() const { return hitRetire_ != 0; }
  // Whether its body leaves by jumping away (0 unless a caller sets it);
  // the bodies' leave actions read it.
  int32_t GetJumpAwayFlag() const { return jumpAway_; }
  void SetJumpAwayFlag(int32_t flag) { jumpAway_ = flag; }
  // On the field and neither appealing (159) nor leaving (160).
  bool IsAttacking() const;
  bool IsPenaltyActive() const { return penalty_ != nullptr && penalty_->IsActive(); }
  // How far the penalty has run out (1 while none runs, 0 without a
  // penalty) and its type; what the side's HUD shows.
  virtual float GetPenaltyRatio() const { return penalty_ != nullptr ? penalty_->GetRatio() : 0.0f; }
  virtual int32_t GetPenaltyType() const { return penalty_ != nullptr ? penalty_->GetType() : 0; }
  const kxSupportPenalty* GetPenalty() const { return penalty_.get(); }
  const char* GetCharaCode() const;
  int32_t GetCharaId() const;
  const kxConstParamTable* GetConstParams() const;
  zokxVector3 GetPosition() const;
  // The side it was set up for (the body's side before that); -1 without.
  int32_t GetSide() const;
  void SetEnemy(kxPlayer* enemy);
  kxPlayer* GetEnemy() const { return enemy_; }
  // The fighter `gone` leaves the battle: the links of the support and of
  // its body to it are cleared (the body keeps running until the next bout
  // links it again).
  void ForgetOpponent(const kxPlayer* gone);
  void ResetBodyForRound();
  void SetModelSwitch(int32_t on);
  void SetThreaded(int32_t flag);

  // The practice mode's settings of its side: the stocks are refilled, and
  // the penalty reset when it is not carried over.
  virtual void ApplyPracticeSettings(const kxDuelPracticeSettings& settings);
  virtual void ResetForPractice();

  // The opponent its body's counter locked (action 38); cleared at every
  // call and released into a down landing when the sequence ends.
  void SetLockedOpponent(kxPlayer* opponent) { lockedOpponent_ = opponent; }
  kxPlayer* GetLockedOpponent() const { return lockedOpponent_; }
  // The owner's combo words: a call was made during the running combo,
  // and the combo began while the support was on the field.
  bool WasCalledDuringCombo() const { return calledDuringCombo_ != 0; }
  void MarkComboBeganWithSupport() { comboBeganWithSupport_ = 1; }
  void ClearComboBeganWithSupport() { comboBeganWithSupport_ = 0; }
  bool DidComboBeginWithSupport() const { return comboBeganWithSupport_ != 0; }
  // The body on the field for a sequence (the sequencer's entry).
  void BringBodyOnField();

  // Its stocks and their maximums.
  int32_t GetBombStock() const { return bombStock_; }
  int32_t GetBombStockMax() const { return bombStockMax_; }
  int32_t GetReversalStock() const { return reversalStock_; }
  int32_t GetReversalStockMax() const { return reversalStockMax_; }
  // The four costs as read (attack, guard, damage, normal).
  float GetCost(int32_t kind) const;
  kxSupportActionCtrl& GetActionCtrl() { return actionCtrl_; }
  const kxSupportActionCtrl& GetActionCtrl() const { return actionCtrl_; }
  kxPlayer* GetFighter() const { return body_; }
  // The computer opponent's chances of calling it (its row).
  kxSupportCharaCpuRates GetCpuRates() const;

  // Side operations: the side's owner and support come from the duel.
  static kxSupportChara* GetForSide(int32_t side);
  static bool CanCall(int32_t side);
  static bool TryCall(int32_t side);
  static const kxSupportCharaParamRow* FindParamRowForSide(int32_t side);
  static float GetPenaltyRatioForSide(int32_t side);
  static int32_t GetPenaltyTypeForSide(int32_t side);
  static void ReducePenaltyForSide(int32_t side, const kxDamageInfo* hit);
  static void ResetSideForRound(int32_t side);
  // A hit of `side`'s fighter opened its combo: noted when its support is
  // on the field.
  static void NoteComboOpenedForSide(int32_t side);

 private:
  void LeaveBodyField();
  kxPlayer* GetOwner() const;

  int32_t bombStock_ = 0;
  int32_t bombStockMax_ = 0;
  int32_t reversalStock_ = 0;
  int32_t reversalStockMax_ = 0;
  kxPlayer* body_;
  std::unique_ptr<kxSupportPenalty> penalty_;
  kxSupportActionCtrl actionCtrl_;
  float attackCost_ = 0.0f;
  float guardCost_ = 0.0f;
  float damageCost_ = 0.0f;
  float normalCost_ = 0.0f;
  int32_t reversalCall_ = 0;
  int32_t jumpAway_ = 0;
  int32_t hitRetire_ = 0;
  kxPlayer* lockedOpponent_ = nullptr;
  kxPlayer* enemy_ = nullptr;
  int32_t side_ = -1;
  int32_t calledDuringCombo_ = 0;
  int32_t comboBeganWithSupport_ = 0;
};
