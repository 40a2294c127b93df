#pragma once
// The common code of the QEZ Stands of fighter 6_WEK: out at (20, 50, 10)
// beside its owner at scale 1.1; motion commands do nothing here. Its
// classes register under kxCharacter_Stand, not under this base.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_6_QEZ_Base : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_6_QEZ_Base(kxCharacterManager& manager);
  kxStand_6_QEZ_Base();
  ~kxStand_6_QEZ_Base() override;

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

 protected:
  // Both QEZ Stands: out at (20, 50, 0), and level with the owner (offset
  // z 0) while put away.
  void PlaceLevelWithOwner();

 private:
  void Construct();
};
