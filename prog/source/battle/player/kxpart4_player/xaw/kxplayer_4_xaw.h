#pragma once
// The later time-stopping Stand fighter XAW (character id 75) with its
// Stand XIQ (companion id 76): the time stop of its earlier version, and
// the ball bearings its Stand fires ("SHOT_BULLET"): fired while the
// fighter stops time they hang frozen (animation speed 0, effect paused)
// and go on together on the first even duel frame after the stop, in the
// order they were fired; once time runs a listed bearing that reached its
// state 3 goes on by itself. In its own stop at most nine bearings may be
// out. Its owner-side super attack started out of a normal attack or a
// special move reports strength bit 0x100 on the fighter and on the
// Stand's super.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_stand/kxstandtimestop.h"
#include "std/zokxlist.h"

class kxGameObjectSkill;

class kxPlayer_4_XAW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 75;
  static constexpr int32_t kStandCharaId = 76;
  static constexpr uint32_t kFullGaugeFlag = 0x1000;
  // The two bearing skills by their id hash.
  static constexpr uint32_t kBearingHashes[2] = {0xE4C394E1u, 0x7257E888u};
  // Fewer than this many bearings in the fighter's own stop.
  static constexpr int32_t kBearingLimit = 9;
  // The skill state in which a bearing goes on by itself once time runs.
  static constexpr int32_t kIdleBearingState = 3;
  // The second body of the Stand's model.
  static constexpr const char* kSecondBodyFile = "data/spc/3xiq02bod1.tgbin";

  explicit kxPlayer_4_XAW(kxCharacterManager& manager);
  kxPlayer_4_XAW();
  ~kxPlayer_4_XAW() override;

  static const kxStandTimeStopRules& Rules() { return kxStandTimeStop::XawRules(); }

  void GetConditionFlags(uint32_t* flags) const override;
  // The Stand's set-up, then its second body when that file is loaded.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void OnTimeModeEnd(void* timedRecord) override;
  void OnTimeModeExpired() override;
  void Ctrl() override;
  void CtrlComboWeightStep() override;
  void Halt() override;
  void BeginTimeStop() override;
  void EndTimeStop() override;
  int32_t IsTimeStopImmune() const override { return timeStopImmunity; }
  void SetTimeStopImmune(int32_t on) override { timeStopImmunity = on; }
  void CancelTimeStop(int32_t kind) override;
  bool IsInTimeStopMove() const override;
  void OnEvent(const kxEventRecord* event) override;
  int32_t DecideAction() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;

  // ---- Bearings.
  // The object is one of this side's bearings.
  bool IsBearing(int32_t objectId) const;
  // A bearing fired during the fighter's own stop hangs and is listed.
  void FreezeBearing(int32_t objectId);
  // Every listed bearing goes on (phase 0), in firing order; the list is
  // emptied.
  void ReleaseAllBearings();
  // Once time runs: the listed bearings in state 3 go on and leave the
  // list.
  void ReleaseIdleBearings();
  // The shot limit: in the fighter's own stop fewer than nine bearings.
  bool CanShootBearing() const;

  int32_t timeStopEndPending = 0;
  int32_t timeStopImmunity = 0;
  int32_t superFromCancel = 0;
  int32_t bearingReleasePending = 0;
  zokxList<int32_t> frozenBearings;

 private:
  void Construct(kxCharacterManager* manager);
  void FinishTimeStop();
  kxGameObjectSkill* FindBearing(int32_t objectId) const;
  static void Unfreeze(kxGameObjectSkill& bearing);
};
