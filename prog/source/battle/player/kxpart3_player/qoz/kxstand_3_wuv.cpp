#include "battle/player/kxpart3_player/qoz/kxstand_3_wuv.h"

#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spm8.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spmd_settingposskillfirelimit.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_WUV, "kxStand_3_WUV", kxCharacter_Stand);

kxStand_3_WUV::kxStand_3_WUV(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_3_WUV::kxStand_3_WUV() { Construct(); }

void kxStand_3_WUV::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(50.0f, 50.0f, 10.0f), 1.1f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(zokxVector3(50.0f, 50.0f, 10.0f), 1.1f);
  // The head looks at the opponent, the eyes do not.
  EnableThirdLookAt(1);
  EnableLookAtCoords(0);
}

bool kxStand_3_WUV::LoadCommonParams() {
  const bool loaded = kxCharacter_Stand::LoadCommonParams();
  kxPlayer_3_QOZ::ApplyMotionParamFile(*this, "data/spc/3kuq01_8zek01prm.bin.tgbin", "3kuq01_8zek01prm_mot");
  return loaded;
}

void kxStand_3_WUV::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

kxPlAct_SpecialMove* kxStand_3_WUV::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "3qoz_kigatukanaiStSpm")
    return kxMakeSpmMove<kxPlAct_3_WUV_SPM8>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxStand_3_WUV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                       int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxCharacter_Stand::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "3qoz_settingPosSkillFireLimitDeco")
    return kxMakeSpmDecorator<kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit>(inner, this, &GetActionManager(), name,
                                                                           priority);
  return nullptr;
}
