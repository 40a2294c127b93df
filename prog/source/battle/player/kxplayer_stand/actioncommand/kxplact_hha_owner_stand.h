#pragma once
// A super move a Stand-style fighter performs through its Stand ("standHha"):
// the Stand is called back to its owner, follows and copies it again and is
// free for the order, then the move runs as a Stand-owner special move. It
// may start while the super-move cancel permission is open.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

class kxPlAct_HHA_Owner_Stand : public kxPlAct_SPM_Owner_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_HHA_Owner_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_HHA_Owner_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // As the Stand-owner move's, with the super-move permission and without
  // "standAction".
  bool IsExecutable(int32_t button) override;
};
