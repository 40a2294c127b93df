#pragma once
// The Stand of the fighter VIW of source group 8 (character id 71): the
// Stand kind with its idle actions, floating closer to its owner than the
// kind's default place.

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_8_KIV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 71;

  explicit kxStand_8_KIV(kxCharacterManager& manager);
  ~kxStand_8_KIV() override;

  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override { kxCharacter_Stand::OnEvent(event); }
};
