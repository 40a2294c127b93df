#pragma once
// The Stand ZUQ of fighter 6_VUJ (character id 54): out, it floats at
// (40, 50, 10) from its owner at scale 1.1; it carries its owner's seal
// condition bits, hides its extra limbs while its owner's are not sealed,
// and performs the super attack's start "HHA_01" (114) for its owner.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_6_ZUQ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kActHha = 114;
  static constexpr int32_t kAnmHha = 477;

  explicit kxStand_6_ZUQ(kxCharacterManager& manager);
  kxStand_6_ZUQ();
  ~kxStand_6_ZUQ() override;

  void UpdateBookPages(int32_t arg) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void RegisterActions(kxPlayer* opponent) override;

 private:
  void Construct();
};
