#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm04.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_SPM04, "kxPlAct_2_XEQ_SPM04", kxPlAct_SpecialMove);

int32_t kxPlAct_2_XEQ_SPM04::changeAnmL = 0;
int32_t kxPlAct_2_XEQ_SPM04::changeAnmM = 0;

kxPlAct_2_XEQ_SPM04::kxPlAct_2_XEQ_SPM04(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_2_XEQ_SPM04::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  anmChanged = 0;
}

bool kxPlAct_2_XEQ_SPM04::Ctrl() {
  const bool result = kxPlAct_SpecialMove::Ctrl();
  if (owner == nullptr) return result;
  if (manager->HasCancelFlag(kDerivedWindow) && anmChanged == 0) {
    bool light = false, medium = false;
    if (const kxCpuSequencer* cpu = owner->GetCpu()) {
      int32_t flags[6] = {};
      cpu->GetStrengthFlags(flags);
      light = flags[0] != 0;
      medium = flags[1] != 0;
    } else {
      light = GetButton() == 5;
      medium = GetButton() == 6;
    }
    if (light)
      PlayAnm(changeAnmL);
    else if (medium)
      PlayAnm(changeAnmM);
    anmChanged = 1;
  }
  owner->UpdateFacing(1);
  return result;
}

bool kxPlAct_2_XEQ_SPM04::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "changeAnmID_L", &changeAnmL);
  kxSpmData::ReadAnimationId(element, "changeAnmID_M", &changeAnmM);
  return kxPlAct_SpecialMove::ReadParameters(element);
}
