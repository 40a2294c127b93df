#pragma once
// The Stand fighter of character id 26 with the Stand ZUY (companion id
// 55). Its special moves that limit their skill objects use its own
// decorator ("skillFireLimit"), which never refuses a support character's
// move; costumes other than the first wear the leg effect part
// "_eff_leg_g00"; during its super-attack cinematic its model's mirror
// animation is in cinematic mode.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxTypeInfo;

class kxPlayer_6_YEZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 26;
  static constexpr int32_t kStandCharaId = 55;
  static constexpr const char* kLegPart = "_eff_leg_g00";

  explicit kxPlayer_6_YEZ(kxCharacterManager& manager);
  kxPlayer_6_YEZ();
  ~kxPlayer_6_YEZ() override;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void OnGhaCutinBegin() override;
  void OnGhaCutinEnd() override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // The registry entries of two classes of this fighter that no move data
  // creates.
  static kxTypeInfo& Spm1TypeInfo();
  static kxTypeInfo& CuffExecutabilityTypeInfo();

 private:
  void Construct(kxCharacterManager* manager);
  void SetCinematicMode(int32_t mode);
};
