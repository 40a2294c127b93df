#pragma once
// ZEX's Stand VOJ (character id 45). It floats 50 ahead of its owner; its
// super attacks 116 and 119 weigh 2 in a combo and its ninth special move
// 3. Its motion command "EFF_HHA" plays the super attack's effect at the
// coordinate the record names, along the Stand's move direction.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_4_VOJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 45;
  // The effect slots: the first animation column's, the second's.
  static constexpr int32_t kEffect = 145;
  static constexpr int32_t kEffectSecondColumn = 146;

  explicit kxStand_4_VOJ(kxCharacterManager& manager);
  kxStand_4_VOJ();
  ~kxStand_4_VOJ() override = default;

  void RegisterActions(kxPlayer* opponent) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

  // The effect's direction: the move direction flat, normalised; (1, 0, 0)
  // when it has no length.
  static zokxVector3 EffectDirection(const zokxVector3& move);
  // The id of the last effect "EFF_HHA" played, -1 when it played none.
  int32_t lastEffect = -1;

 private:
  void Construct();
};
