#pragma once
// The Stand JEV of fighter 6_WEK (character id 68), the Stand of its third
// mode: out at (50, 40, 10), scale 1.1; "WARP_HIGH" and "WARP_HIGH2" lift
// it by 200 and 300.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_6_JEV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 68;

  explicit kxStand_6_JEV(kxCharacterManager& manager);
  kxStand_6_JEV();
  ~kxStand_6_JEV() override;

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

 private:
  void Construct();
  void Raise(float height);
};
