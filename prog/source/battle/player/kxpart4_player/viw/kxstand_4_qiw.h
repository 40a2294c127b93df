#pragma once
// The Stand of the fighter VIW of source group 4 (character id 59): floats
// close in front of its owner, plants the break point its owner can be
// pulled back to ("BREAK_POINT_SET") and its own shield ("SHIELD_SET"),
// and idles in the Fury stance while its owner's Fury mode runs.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxPlayer_4_VIW;

class kxStand_4_QIW : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 59;
  static constexpr int32_t kFuryIdleAnm = 466;  // PL_ANM_BAS_SPECIAL_02
  static constexpr int32_t kFallAnm = 110;      // PL_ANM_BAS_FALL

  explicit kxStand_4_QIW(kxCharacterManager& manager);
  ~kxStand_4_QIW() override;

  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override { kxCharacter_Stand::OnEvent(event); }
  void SetOwner(kxPlayer* player) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // In its owner's Fury mode it idles in the Fury stance (466, or the fall
  // in the air), except while the owner runs, steps, jumps or lands.
  void SyncIdleAnimation(int32_t useSetAnm) override;
  // Its hits during the owner's Fury attacks carry the owner's posture.
  void AdjustAttackRecord(kxDamageInfo* record) override;

  // The break point's place; false without one (or when its object is
  // gone).
  bool GetBreakPointPosition(zokxVector3* out) const;
  // The pull begins (its object plays its trigger) / ends (its exit).
  void TriggerBreakPoint();
  void RemoveBreakPoint();

  int32_t breakPointId = -1;
  int32_t shieldId = -1;
  kxPlayer_4_VIW* viwOwner = nullptr;
};
