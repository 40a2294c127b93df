#pragma once
// The base of the two bomb fighters JOX and QIJ: a Stand fighter whose
// Stand (on kxStand_4_WIJ_Base) keeps a bomb. It knows the bomb decorator
// "4jox_bombDeco", lets its active Stand update its model parts with its
// own, and measures the distances its computer reads against the bomb.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxGameObjectSkill;
class kxStand_4_WIJ_Base;

class kxPlayer_4_JOX_Base : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  // Fallback of a distance without an opponent.
  static constexpr float kNoDistance = 99999.0f;

  explicit kxPlayer_4_JOX_Base(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_4_JOX_Base() = default;
  ~kxPlayer_4_JOX_Base() override;

  kxStand_4_WIJ_Base* GetBombStand() const;

  void UpdateBookPages(int32_t arg) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // Level distance from the opponent (or its Stand while that is out,
  // whichever is nearer) to `point`; kNoDistance without an opponent.
  float GetEnemyDistanceTo(const zokxVector3& point) const;
  // The same from this fighter (or its Stand while it is out).
  float GetOwnDistanceTo(const zokxVector3& point) const;

 protected:
  // The computer's keys of the opponent's and its own action that both
  // bomb fighters append first.
  void EvalCommonCpuKeys(zokxVector<uint32_t>* keys) const;
  // The first registered object made for this side whose skill id hash
  // `kindOf` gives a kind of (0 or more), and that kind; null when none.
  const kxGameObjectSkill* FindOwnSkillObject(int32_t (*kindOf)(uint32_t hash), int32_t* kind) const;
  // The own-distance keys "EC_BOMBDIST_..." for an object at `point`.
  void EvalBombDistanceKeys(const zokxVector3& point, zokxVector<uint32_t>* keys) const;
};
