#pragma once
// The Stand style: the fighters with a Stand, a second character that comes
// out beside them and fights with them. What stands here so far is what the
// computer opponent reads of it: whether the Stand is out, the distance to
// the enemy measured from the Stands, and the condition keys built on them.
// The style's Stand states, its actions and the Stand's own control are
// added to this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_StandStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_StandStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_StandStyle() = default;

  kxPlayer* GetStand() const override { return m_stand; }
  // The Stand exists and is out.
  bool IsStandOn() const { return m_stand != nullptr && m_standOn != 0; }
  // The distance to the enemy across the fighter's up axis, measured from
  // the fighter's Stand while it is out and to the enemy's Stand while that
  // is out; never more than the body-to-body distance (0 without an enemy).
  float GetEnemyDistance() const;

  // "STND_ON" while the Stand is out, else "STND_OFF".
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  // The enemy-distance keys of every fighter, by GetEnemyDistance.
  void EvalCpuDistance(zokxVector<uint32_t>* keys) const override;

  kxPlayer* m_stand = nullptr;
  int32_t m_standOn = 0;
};
