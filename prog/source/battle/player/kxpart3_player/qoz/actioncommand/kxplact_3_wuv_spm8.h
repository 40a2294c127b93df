#pragma once
// The held Stand move of the fighter of id 16 ("3qoz_kigatukanaiStSpm"):
// its first phase "Atk" lasts while the button is held (or the computer
// keeps it) and at least until "btnPushBeginFrame", then the Stand plays
// "fullAnmID" in phase "Full" until that animation ends.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "std/zokxstring.h"

class kxStand_3_WUV;

class kxPlAct_3_WUV_SPM8 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WUV_SPM8(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxStand_3_WUV* stand = nullptr;
  int32_t btnPushBeginFrame = 0;
  int32_t fullAnmId = 0;

 private:
  void OnEnterNothing(zokxString name) { (void)name; }
  void OnLeaveAtk(zokxString next);
  int32_t UpdateAtk(int32_t argument);
  int32_t UpdateFull(int32_t argument);
};
