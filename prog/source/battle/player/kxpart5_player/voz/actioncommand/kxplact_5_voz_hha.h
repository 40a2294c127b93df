#pragma once
// The HHA move of the style fighter ("5vozHha"). Out of the style it first
// puts the style on (animation 535, invincible meanwhile), then plays its
// own animation (the HHA part); in the style it plays the HHA part at
// once. Its end starts the ice mode, but only once the HHA part began. It
// is refused while the ice mode runs.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_HHA : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStyleInAnm = 535;
  static constexpr const char* kStateStyleOn = "StyleOn";
  static constexpr const char* kStateHha = "HHA_SPM";

  kxPlAct_5_VOZ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;
  bool IsAirMove() override;

  void LeaveStyleOn(zokxString next);
  int32_t UpdateStyleOn(int32_t argument);
  int32_t UpdateHha(int32_t argument);
  void StartHhaPart();

  kxPlayer_5_VOZ* voz = nullptr;
  int32_t savedFacing = 1;
  int32_t hhaPartStarted = 0;
};
