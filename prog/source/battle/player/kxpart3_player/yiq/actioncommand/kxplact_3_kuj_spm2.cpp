#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spm2.h"

#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KUJ_SPM2, "kxPlAct_3_KUJ_SPM2", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kSkillFired = 18;
}  // namespace

kxPlAct_3_KUJ_SPM2::kxPlAct_3_KUJ_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), stand(IsKindOf<kxStand_3_KUJ>(owner)) {}

void kxPlAct_3_KUJ_SPM2::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (stand == nullptr) return;
  if (stand->IsTrapLaid()) stand->SetOff();
  stand->ResetTrap();
  stand->ResetSnapshot();
}

float kxPlAct_3_KUJ_SPM2::Distance() {
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    int32_t f[6] = {};
    cpu->GetStrengthFlags(f);
    return f[0] != 0 ? btnL : f[1] != 0 ? btnM : btnH;
  }
  const int32_t b = GetButton();
  return b == kButtonLight ? btnL : b == kButtonMedium ? btnM : btnH;
}

bool kxPlAct_3_KUJ_SPM2::OnMotionEvent(int32_t kind, int32_t parameter) {
  kxPlAct_SpecialMove::OnMotionEvent(kind, parameter);
  if (kind == kSkillFired && stand != nullptr)
    stand->AwaitObject(Distance(), stand->GetLastSkillObjectId(), GetButton());
  return true;
}

bool kxPlAct_3_KUJ_SPM2::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadFloat(element, "BtnL", &btnL);
  kxSpmData::ReadFloat(element, "BtnM", &btnM);
  kxSpmData::ReadFloat(element, "BtnH", &btnH);
  return true;
}
