#pragma once
// The Stand fighter VIW of source group 4 (character id 29) with its Stand
// QIW (id 59). Its Fury mode, begun by its provoking special move, runs on
// the gauge's timer: the idle becomes a walk at the opponent, the jump goes
// forward only, the normal attacks are its own (the light one a rapid
// chain), the hit reaction always stands, guard, crouch, run and steps are
// off, hits land on armour and the opponent's combo gravity counts triple.
// When the timer runs out the mode waits for the walk or for solid ground,
// then plays the exit move; a round's end or revive ends it without.
// Its Stand plants a break point the fighter can be pulled back to.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_4_QIW;

struct kxDamageSpec;

class kxPlayer_4_VIW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 29;
  static constexpr int32_t kExitMove = 85;  // "PL_ACT_SPM_19"
  static constexpr float kFuryRateNumerator = 100.0f;
  static constexpr float kPullSpeed = 900.0f;  // units per second
  static constexpr float kDuelFramesPerSecond = 30.0f;
  // The ids the Fury mode disables: guard, guard hits, just guard, run,
  // run stop, the two steps, the side run and the crouch.
  static constexpr int32_t kDisabledIds[10] = {133, 134, 135, 136, 3, 4, 5, 6, 7, 2};
  // The opponent whose status conditions 6 to 8 do not take hold in Fury.
  static constexpr int32_t kConditionImmuneOpponent = 11;
  // The opening rule's support item and the move it starts.
  static constexpr int32_t kOpeningSupportItem = 64;
  static constexpr int32_t kOpeningMove = 70;

  explicit kxPlayer_4_VIW(kxCharacterManager& manager);
  kxPlayer_4_VIW() = default;
  ~kxPlayer_4_VIW() override;

  kxStand_4_QIW* GetQiw() const;

  // The Fury mode (the end of the provoking move begins it).
  void BeginFury();
  void EndFury(bool withExitMove);
  // Where the Stand's break point lies: 0 none, 1 in front, 2 behind.
  int32_t GetBreakPointSide() const;
  // One duel frame of the pull toward the break point (while pulling).
  void PullToBreakPoint();

  void Ctrl() override;
  void CtrlComboWeightStep() override;
  void PostCtrlAnmAndMove() override;
  void RegisterActions(kxPlayer* opponent) override;
  void ResetStatusForRound() override;
  void Revive() override;
  void OnTimeModeExpired() override;
  void GetConditionFlags(uint32_t* flags) const override;
  bool AcceptsHealthCondition(int32_t id) const override;
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // An opponent's super-attack cinematic and the snail form end the mode
  // without the exit move.
  void OnEnemyCinematicReleased() override;
  // The opening rule: side 0's setting carries support item 64 among its
  // first three (whichever side the fighter is on). Then each round's
  // revive gives 100 gauge, and the fight's start puts the fighter into a
  // Fury mode without a timer (the opening move, 70) with the opponent
  // held.
  bool IsOpeningRuleActive() const;
  void OnRoundFight() override;
  bool HasSnailsAnm() override;
  // A character's body capsule in the way marks the fighter blocked.
  void OnBodyTouch(kxCollisionContact* contact) override;
  // One of its two shield skills cleared by another skill: the staged
  // notice "SCM_4VIW_SPATK_05" on side 0.
  void OnEvent(const kxEventRecord* event) override;
  // In Fury the light attack does not restart from its own EasyBeat step.
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  // The super attack's double wears the Fury hair while the mode runs and
  // goes without it otherwise.
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  // Its hit records carry the posture of its Fury attacks.
  void AdjustAttackRecord(kxDamageInfo* record) override;
  // In Fury, while one of its own normal attacks (49 to 51) runs, writes
  // that attack's posture (0 air, 1 standing, 2 crouching) into the hit
  // record, where the common attacks' records get theirs; the Stand's
  // records during those attacks get the same.
  virtual void ApplyAttackPosture(kxDamageInfo* record) const;

  int32_t fury = 0;
  int32_t blocked = 0;
  int32_t endPending = 0;
  int32_t pulling = 0;
  int32_t shieldId = -1;
  int32_t scriptedFury = 0;
  // The super attack: the opponent's life it gave back ("GHA_RECOVER_LIFE")
  // and the recoverable life above the opponent's life then; the finishing
  // blow ("GHA_FINISH_ATK") deals its own damage and the life given back.
  float restoredLife = 0.0f;
  float recoverableSurplus = 0.0f;
  void RecoverOpponentForFinish();
  void StrikeFinish(const kxDamageSpec* damage);

 private:
  // The opponent's five gravity-rate counts: tripled in Fury, as read
  // from its constants otherwise.
  void SetOpponentGravity(bool tripled);
  // The two hair models of the Fury mode: shown in it, hidden outside.
  void UpdateHairModels();
};
