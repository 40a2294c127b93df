#pragma once
// The only Stand of the QJ form of fighter 6_WEK (character id 83). Its
// disc commands take discs for its owner, each kind giving an opponent left
// without discs its own condition ("DISC_GET_SPM" 48, "DISC_GET_HHA" 55,
// "DISC_GET_GHA" 56); "EN_FORCE_LAND" puts the opponent on the ground. Out
// at (20, 50, 0), scale 1.1.

#include <cstdint>

#include "battle/player/kxpart6_player/wek/kxstand_6_qez_base.h"

class kxStand_6_QEZ_QJ : public kxStand_6_QEZ_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 83;
  // The ground state of a character on the ground.
  static constexpr int32_t kOnGround = 2;

  explicit kxStand_6_QEZ_QJ(kxCharacterManager& manager);
  kxStand_6_QEZ_QJ();
  ~kxStand_6_QEZ_QJ() override;

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
};
