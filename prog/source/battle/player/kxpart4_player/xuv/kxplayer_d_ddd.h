#pragma once
// The army fighter of character id 100 ("4xuv01"): no Stand and no style of
// its own; it fights beside 18 soldiers, 3 tanks and 2 helicopters that its
// unit controller keeps around it. It is always in one of two unit modes:
// the army (soldiers out) or the heli-tank mode (tanks and helicopters
// out). The style action (112) switches the mode on the ground, the
// stand-rush action (139) in the middle of a move for gauge. In heli-tank
// mode the wait order ("ORDER_WAIT") holds the tanks and helicopters where
// the fighter stood until "ORDER_ATTACK" or until their orders are done.
// The fighter's animations carry the motion commands that queue the unit
// orders and show and hide the units.

#include <cstdint>

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd_unitcontroller.h"
#include "battle/player/kxplayer.h"
#include "std/zokxvector.h"

class kxPlayer_D_DDD : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 100;
  static constexpr int32_t kStyleActionId = 112;
  static constexpr int32_t kStyleRushActionId = 139;
  // The skill record key of the objects the round reset removes.
  static constexpr uint32_t kRoundObjectKey = 0xF7726947u;

  explicit kxPlayer_D_DDD(kxCharacterManager& manager);
  kxPlayer_D_DDD();
  ~kxPlayer_D_DDD() override;

  // ---- The unit mode and the wait order (the actions and the controller
  // call these).
  void SetUnitMode(int32_t mode, bool withEffects);
  // The new enabled word of the style action: 1 unless the flag is 1.
  int32_t SetOrderWait(int32_t flag);
  void HideUnits();
  void ShowUnits();
  bool AreUnitsShown() const;
  bool IsRecalling() const;
  bool IsAnyGroupLeaving() const;
  void SetPendingStandRushInput(int32_t historyIndex) { pendingStandRushInput = historyIndex; }
  // The stand-rush switch: the old group finishes its attack, then leaves.
  void ToggleUnitModeRush();
  void AddBothModeAction(int32_t actionId);
  // The stand-rush press the performer decorator recorded, on duel frames.
  void ProcessPendingStandRush();
  // The super-attack roles draw the models mirrored while the fighter is
  // flipped (the models' mirrored-rendering word), and reset them after.
  void SetModelsMirrored();
  void ResetModelsMirrored();
  // The battle loading's file hook of id 100: the helicopters' two extra
  // parts.
  static void PreloadFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                           int32_t isSupport);
  kxPlayer_D_DDD_UnitController& Units() { return *unitController; }
  const kxPlayer_D_DDD_UnitController& Units() const { return *unitController; }
  // Whether the support flag of the order holds: a fighter under the wait
  // order fires as a support character.
  int32_t IsSupportCharacter() const override { return orderWait == 1 ? 1 : kxPlayer::IsSupportCharacter(); }

  // ---- The player's operations.
  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;
  int32_t GetMappedAnmId(int32_t anmId) const override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetForRound() override;
  void Ctrl() override;
  void PostCtrl() override;
  void Appear() override;
  void Disappear() override;
  // The directions and the revival show and hide the army with the
  // fighter (a snail shows none).
  void Show() override;
  void Hide() override;
  void OnRoundFight() override;
  // The battle's end and a lost situation finish put every group away.
  void OnBattleEndScene() override;
  void OnSituationFinishEnd(int32_t step) override;
  // Turning into a snail settles the army first (leaving groups gone, the
  // wait order and every order dropped, the units hidden); its end brings
  // the army back. Both answer whether the snail's animation exists.
  bool HasSnailsAnm() override;
  bool EndSnails() override;
  void StartGhhaFollow() override;
  // Back in the neutral with the army put away: the active groups come out
  // again.
  void OnReturnToNeutral() override;
  void OnLockBegin() override;
  // The second word of an attack's body words: 1 for a heli-tank move that
  // is not a light or medium attack nor usable in both modes (2 for a
  // heavy attack under the wait order); unchanged otherwise.
  void GetOwnAttackBodyWords(int32_t* bodyA, int32_t* bodyB) const override;
  void OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void SetActionsEnabled(int32_t flag) override;
  void Halt() override;
  void RegisterActions(kxPlayer* opponent) override;
  // Thrown without an escape window (or once it closed unused): the army
  // is put away and its orders dropped.
  void OnThrownBegin() override;
  void OnThrowContinue() override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  // The player's decorators first; "Dddd01" to "Dddd03" and
  // "Dddd_StandAttackReset" are the fighter's own.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  // Exactly two keys: the wait order's, then the mode's.
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // The fighter's words, in this order.
  int32_t unitMode = 0;   // 0 army, 1 heli-tank
  int32_t orderWait = 0;  // the tanks and helicopters hold their position
  kxPlayer_D_DDD_UnitController* unitController = nullptr;
  int32_t pendingStandRushInput = -1;
  struct ChainStep {
    int32_t actionId = 0;
    int32_t button = 0;
    int32_t value = 0;
  };
  ChainStep heliTankChain[10];
  int32_t haltedFlag = 0;
  zokxVector<int32_t> bothModeActions;
  int32_t modelsMirrored = 0;

 private:
  void Construct();
  // The alternative parameter offset of a getter in heli-tank mode (its
  // army-mode offset plus 36, or plus 72 under the wait order).
  int32_t ParamOffset(int32_t armyOffset, bool waitMoves) const;
  void ShowSoldiersIfActive();
  void ShowVehiclesIfActive();
  // Every group hidden and every aura stopped.
  void PutArmyAway();
  // The appear effects of the active mode's groups that are not attacking.
  void PlayActiveAppearEffects();
};
