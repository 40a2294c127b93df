#pragma once
// The Stand ZEJ of the stand-power fighter QAZ (character id 57). Its
// motion commands: "WARP" marks a point ahead of it (first integer along
// its direction, second up), "SET_WARP" puts it there on the ground,
// "SET_HOLE_SKILL" opens the hole skill at its feet and
// "IGNORE_GRD_EFFECT" plays the guard-attack effect on its "t0".

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_ZEJ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 57;
  // The known skill name of the hole.
  static constexpr int32_t kHoleSkillName = 347;

  explicit kxStand_3_ZEJ(kxCharacterManager& manager);
  kxStand_3_ZEJ();
  ~kxStand_3_ZEJ() override = default;

  void RegisterActions(kxPlayer* opponent) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The hole skill at the Stand's feet along its direction; the object's
  // id, -1 without the skill.
  int32_t SetHoleSkill();

  zokxVector3 warpPoint{0.0f, 0.0f, 0.0f};

 private:
  void Construct();
};
