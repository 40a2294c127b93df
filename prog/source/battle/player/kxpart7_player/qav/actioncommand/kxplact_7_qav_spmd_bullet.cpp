#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_bullet.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

// Its kind follows the special move, not the decorators.
KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_SPMD_BULLET, "kxPlAct_7_QAV_SPMD_BULLET", kxPlAct_SpecialMove);

kxPlAct_7_QAV_SPMD_BULLET::kxPlAct_7_QAV_SPMD_BULLET(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

int32_t kxPlAct_7_QAV_SPMD_BULLET::GetNeededBullets(int32_t button) const {
  bool strength[4] = {button == 5, button == 6, button == 7, button == 9};
  if (qav != nullptr && qav->IsCpuActive() != 0)
    if (const kxCpuSequencer* cpu = qav->GetCpu()) {
      int32_t f[6] = {};
      cpu->GetStrengthFlags(f);
      for (int32_t i = 0; i < 4; ++i) strength[i] = f[i] != 0;
    }
  const int32_t needed[4] = {bulletsLight, bulletsMedium, bulletsHeavy, bulletsStyle};
  for (int32_t i = 0; i < 4; ++i)
    if (strength[i]) return needed[i];
  return 0;
}

bool kxPlAct_7_QAV_SPMD_BULLET::IsExecutable(int32_t button) {
  if (qav == nullptr) return false;
  if (!qav->IsSupportFighter() && qav->bullets < GetNeededBullets(button)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_7_QAV_SPMD_BULLET::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "bulletL", &bulletsLight);
  kxSpmData::ReadInt(element, "bulletM", &bulletsMedium);
  kxSpmData::ReadInt(element, "bulletH", &bulletsHeavy);
  kxSpmData::ReadInt(element, "bulletS", &bulletsStyle);
  return read;
}
