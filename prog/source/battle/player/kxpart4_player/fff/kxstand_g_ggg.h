#pragma once
// FFF's Stand GGG (character id 108). It floats 40 ahead of its owner; its
// eyes take no part in the look-at. "CACHE_ATK_COORD" keeps a coordinate
// of its model by name, and during its first super-attack animation every
// coordinate-position query answers that coordinate. Coming out, it clears
// its owner's footprints.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class zokxTransformNode;

class kxStand_G_GGG : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 108;
  // PL_ANM_HHA_01.
  static constexpr int32_t kCachedCoordAnm = 477;

  explicit kxStand_G_GGG(kxCharacterManager& manager);
  kxStand_G_GGG();
  ~kxStand_G_GGG() override = default;

  bool GetCoordPosition(zokxVector3* out, const char* name) const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  bool AttachTrailEffects(int32_t keep) override;
  void OnLeaveNoDisp(zokxString next) override;
  void RegisterActions(kxPlayer* opponent) override;

  zokxTransformNode* cachedAtkCoord = nullptr;

 private:
  void Construct();
};
