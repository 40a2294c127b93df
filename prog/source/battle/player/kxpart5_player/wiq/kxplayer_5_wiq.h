#pragma once
// The Stand fighter of character id 37 with its Stand QIK (id 64), who can
// revive once by its destiny. In a round in which the opponent is one round
// away from winning the match, or in the match's last possible round, the
// fighter gets the right to revive once when knocked out, as long as no
// action-sealing condition is on it and its gauge can pay the revive cost;
// the revive gives it its own share of its maximum life ("recover_life" of
// the move "5wiq_destiny") and takes the cost ("consumeGaugeVal") from the
// gauge. It also holds the skill object that a positioned event of skill
// slot 691 creates and lets it vanish at the next action change or at a
// motion command whose first argument is 0. As a support character it
// walks in and out with its own entry and leave.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_5_QIK;

class kxPlayer_5_WIQ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 37;
  static constexpr int32_t kStandCharaId = 64;
  // The skill slot whose object the fighter holds.
  static constexpr int32_t kHeldSkillSlot = 691;
  static constexpr float kDefaultReviveGaugeCost = 100.0f;

  explicit kxPlayer_5_WIQ(kxCharacterManager& manager);
  kxPlayer_5_WIQ();
  ~kxPlayer_5_WIQ() override;

  kxStand_5_QIK* GetQik() const;

  // The revive life: the fighter's own maximum life times `percent` / 100,
  // answered; the share is kept, so that the life follows the maximum the
  // fighter has when it revives.
  float SetReviveLife(float percent);
  float GetReviveLife() const { return GetMaxLife() * reviveLifePercent * 0.01f; }
  // The judge says this round grants the revive right to the fighter's
  // side (false without a duel).
  bool IsReviveRound() const;
  // The held skill object vanishes, when it still exists; an id whose
  // object is gone stays stored.
  void ReleaseHeldSkill();

  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetStatusForRound() override;
  void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) override;
  // Knocked out with the right, no action-sealing condition and gauge for
  // the cost: the fighter revives.
  bool IsDying() const override;
  void Revive() override;
  // The revive begins: right cleared, the revive life, the HUD notice, the
  // cost taken from the gauge.
  void OnReviveStep() override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // Set when the fighter revived in this round (what other fighters read
  // as its powered state).
  int32_t revived = 0;
  int32_t heldSkillObject = -1;
  float reviveGaugeCost = kDefaultReviveGaugeCost;
  // Per fighter, a share of its own maximum life; 0 until its destiny
  // move's parameters are read.
  float reviveLifePercent = 0.0f;

 private:
  void Construct(kxCharacterManager* manager);
  void GrantReviveRight();
};
