#pragma once
// QUK's Stand ZIQ (character id 46). It floats behind its owner (-30, 30,
// 10 at scale 1), and at scale 1 where the owner has no Stand out. Its
// model's mirrored animation matches its hat's base coordinate by name
// (the first match name given stays).

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_4_ZIQ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 46;
  static constexpr const char* kMatchCoord = "4ziq01t0 hat base";

  explicit kxStand_4_ZIQ(kxCharacterManager& manager);
  kxStand_4_ZIQ();
  ~kxStand_4_ZIQ() override = default;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;

 private:
  void Construct();
};
