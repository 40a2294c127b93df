#pragma once
// The Stand fighter XAW (character id 1) with its Stand XIQ (companion id
// 44), who stops time: its time-stop moves ("timeStop", "timeStopEnd",
// "timeStopCounter") begin and end the duel's time stop through this class,
// which drains the gauge meanwhile, starts the cooldown after it and cancels
// it when a throw-like hit lands either way. A stop whose gauge runs out
// during an attack ends once the fighter stands on the ground again.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_stand/kxstandtimestop.h"

class kxPlayer_3_XAW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 1;
  static constexpr int32_t kStandCharaId = 44;
  // The condition bit of a full gauge.
  static constexpr uint32_t kFullGaugeFlag = 0x1000;

  explicit kxPlayer_3_XAW(kxCharacterManager& manager);
  kxPlayer_3_XAW();
  ~kxPlayer_3_XAW() override;

  // The time-stop rules of the XAW fighters.
  static const kxStandTimeStopRules& Rules();

  void GetConditionFlags(uint32_t* flags) const override;
  void ResetMoveState() override;
  void OnTimeModeEnd(void* timedRecord) override;
  void OnTimeModeExpired() override;
  void CtrlComboWeightStep() override;
  void Halt() override;
  void BeginTimeStop() override;
  void EndTimeStop() override;
  int32_t IsTimeStopImmune() const override { return timeStopImmunity; }
  void SetTimeStopImmune(int32_t on) override { timeStopImmunity = on; }
  void CancelTimeStop(int32_t kind) override;
  bool IsInTimeStopMove() const override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;

  int32_t timeStopEndPending = 0;
  int32_t timeStopImmunity = 0;

 private:
  void Construct(kxCharacterManager* manager);
  // The end of a stop whose gauge ran out.
  void FinishTimeStop();
};
