#pragma once
// The Stand YAJ (id 61) of the fighter of id 32: a Stand floating closer
// beside its owner (30 ahead instead of 60) that knows the idle set and its
// first special move's weight; it runs at full speed while its owner skips
// time, and its attacks prepared after a skip count for the owner's skipped
// hit.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxPlayer_5_ZAJ;

class kxStand_5_YAJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_5_YAJ(kxCharacterManager& manager);
  kxStand_5_YAJ();
  ~kxStand_5_YAJ() override = default;

  kxPlayer_5_ZAJ* GetZajOwner() const { return m_zajOwner; }

  float GetSpeedRate() const override;
  void RegisterActions(kxPlayer* opponent) override;
  void AdjustAttackRecord(kxDamageInfo* record) override;
  void SetOwner(kxPlayer* player) override;

 private:
  void Construct();

  kxPlayer_5_ZAJ* m_zajOwner = nullptr;
};
