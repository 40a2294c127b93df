#pragma once
// The Zovidad rush of the fighter of id 20 ("5zuj_rushZovidadSpm"): a move
// through its Stand like "standSpm", whose data also names the commands the
// Zovidad start installs and withdraws ("zovidadActID", "originalActID").

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_ZovidadRush : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZUJ_ZovidadRush(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;

  kxPlayer_5_ZUJ* zuj;
};
