#pragma once
// The Stand XOV of the fighter KAQ (companion id 63). It floats on its
// owner (no placement offset), keeps the skill object of "DUMMY_YEK" as a
// dummy its owner clears, and knows the move "Tttt01". Other fighters' hit
// rules tell its hits apart by this class.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_XOV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_3_XOV(kxCharacterManager& manager);
  kxStand_3_XOV();

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;

  // Each hit that puts the Stand in its damage state counts on both
  // counters: the Stand's hit-count word (GetHitCount) and its second
  // counter. The owner's gauge guard sets and clears them.
  void OnEnterDmg(zokxString previous) override;
  int32_t secondHitCount = 0;

  // The dummy skill object's id (-1: none).
  int32_t dummyObjectId = -1;

 private:
  void Construct();
};
