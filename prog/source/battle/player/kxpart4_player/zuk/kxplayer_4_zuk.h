#pragma once
// The electric Stand fighter ZUK of source group 4 (character id 30) with
// its Stand KEZ (id 60), which stores the electricity (kxstand_4_kez.h).
// Every motion command of the fighter's charging animations feeds it;
// electric hits it takes are turned into electricity and mostly spared;
// the stage's lightning fills it to the half mark. Without usable
// electricity it cannot throw, its electric moves are refused and, once
// its Stand is out on the ground, the move its data names is forced on it.
// Its light attack needs no Stand; the medium one needs it only in the air,
// under the computer or held low; the heavy one only in the air. The HUD
// reads the electricity through the six queries below.

#include <cstdint>

#include "battle/player/kxpart4_player/zuk/kxstand_4_kez.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_4_ZUK : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 30;
  static constexpr int32_t kThrowId = 127;
  // The battle direction of a super attack's cinematic.
  static constexpr int32_t kCinematicDirection = 18;

  explicit kxPlayer_4_ZUK(kxCharacterManager& manager);
  kxPlayer_4_ZUK();
  ~kxPlayer_4_ZUK() override;

  // The fighter's Stand, typed; null without one.
  kxStand_4_KEZ* GetKez() const { return stand; }
  // Gives the fighter a Stand made elsewhere (also as the style's
  // companion); the fighter does not own it.
  void SetStand(kxStand_4_KEZ* kez);

  // ---- The HUD's queries.
  float GetElectricLowRatio() const;
  float GetElectricHighRatio() const;
  int32_t GetElectricLevel() const { return stand != nullptr ? stand->electricLevel : 0; }
  bool IsElectricCharging() const { return stand != nullptr && stand->charging != 0; }
  bool IsElectricMax() const { return GetElectricLevel() == kxStand_4_KEZ::kMaxLevel; }
  bool IsElectricEmpty() const { return stand == nullptr || stand->charged == 0; }

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // Not while a super attack's cinematic (direction kind 18) runs.
  bool ExecGravityRateEvent(const kxMotionEventRecord* event) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetForRound() override;
  void CtrlGauge() override;
  void ChangeGauge(float amount, int32_t kind) override;
  void CtrlComboWeightStep() override;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  void OnEvent(const kxEventRecord* event) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void OnReceiveHit(kxDamageInfo& hit, int32_t flag) override;
  int32_t IsBlockedInStandRush(int32_t id) const override;
  void ForgetStand(const kxCharacter_Stand* value) override;

  kxStand_4_KEZ* stand = nullptr;
  int32_t zeroActionId = 0;
  float convertRate = 0.1f;
  float reduceRate = 0.1f;

 private:
  void Construct(kxCharacterManager* manager);
  bool ownsStand_ = false;
};

// Whether the computer keeps holding ZUK's charge (performed by the fighter
// or by its Stand): never at level 4; by its pattern's "general1" always
// (0), while the opponent lies down (1) or while farther than "general2"
// (2).
bool kxZukCpuKeepsHolding(const kxPlayer* performer);
