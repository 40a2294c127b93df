#pragma once
// The placeholder-coded fighter of the "xuv" folder. What stands here is the
// stand-attack tracker that its decorated moves reset and its decorator
// factory; the rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxvector.h"

class kxPlayer_D_DDD : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kTrackedObjects = 5;
  static constexpr int32_t kRecordLists = 4;

  explicit kxPlayer_D_DDD(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_D_DDD() = default;

  // The player's decorators first; "Dddd_StandAttackReset" is the fighter's
  // own.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // Drops the pending stand attack: every tracked object that the skill
  // object registry still holds is removed at the registry's next step and
  // its id becomes -1; the id of an object that is gone already stays as it
  // is. The four record lists are emptied.
  void ResetStandAttack();

  // The skill objects of the stand attack in flight (-1: none) and its
  // records.
  struct StandAttackTracker {
    int32_t objectIds[kTrackedObjects] = {-1, -1, -1, -1, -1};
    zokxVector<int32_t> records[kRecordLists];
  };
  StandAttackTracker standAttack;
};
