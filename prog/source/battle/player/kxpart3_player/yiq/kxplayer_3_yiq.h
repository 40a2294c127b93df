#pragma once
// The Stand fighter of character id 19, whose Stand KUJ (companion id 48)
// lays traps: the fighter makes the Stand, answers whether a trap is set to
// the computer opponent, clears the trap when it is caught by a super
// attack, and keeps its medium attack available in the air only while a
// human player holds a low direction.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_3_KUJ;

class kxPlayer_3_YIQ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kStandCharaId = 48;

  explicit kxPlayer_3_YIQ(kxCharacterManager& manager);
  kxPlayer_3_YIQ();
  ~kxPlayer_3_YIQ() override;

  kxStand_3_KUJ* GetTrapStand() const;
  void StartGhhaFollow() override;
  // "YIQ_TRAP_ON" while the trap is armed and laid, else "YIQ_TRAP_OFF";
  // then the style's keys.
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The medium attack (50) needs the Stand on the ground, and in the air
  // only while a human player holds a low direction; every other id is the
  // style's table.
  int32_t IsBlockedInStandRush(int32_t id) const override;

 private:
  void Construct(kxCharacterManager* manager);
};
