#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_kez_spm.h"

#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart4_player/zuk/kxstand_4_kez.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_KEZ_SPM01, "kxPlAct_4_KEZ_SPM01", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_KEZ_SPM02, "kxPlAct_4_KEZ_SPM02", kxPlAct_SPM_simpleSLE);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_KEZ_SPM_ElectricCharge, "kxPlAct_4_KEZ_SPM_ElectricCharge", kxPlAct_SPM_simpleSLE);

float kxPlAct_4_KEZ_SPM02::s_startWaitFrame = 0.0f;

kxPlAct_4_KEZ_SPM01::kxPlAct_4_KEZ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_4_KEZ_SPM01::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  const kxStand_4_KEZ* kez = IsKindOf<kxStand_4_KEZ>(owner);
  const kxPlayer* master = kez != nullptr ? kez->GetOwner() : nullptr;
  const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  const int32_t id = master != nullptr ? master->GetLastSkillObjectId() : -1;
  if (objects == nullptr || id == -1) return;
  if (const kxGameObjectSkill* object = objects->FindSkill(static_cast<uint32_t>(id)))
    owner->SetPosition(object->GetPositionRef());
}

kxPlAct_4_KEZ_SPM02::kxPlAct_4_KEZ_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), kez(IsKindOf<kxStand_4_KEZ>(owner)) {}

bool kxPlAct_4_KEZ_SPM02::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadFloat(element, "startWaitFrame", &s_startWaitFrame);
  return kxPlAct_SPM_simpleSLE::ReadParameters(element);
}

void kxPlAct_4_KEZ_SPM02::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kez != nullptr) kez->BeginMole();
  kxPlAct_SPM_simpleSLE::Begin(previousId, previous);
  waitCounter = s_startWaitFrame;
}

bool kxPlAct_4_KEZ_SPM02::Ctrl() {
  if (owner != nullptr && owner->GetAnmSpeedRate() == 0.0f) {
    waitCounter -= 1.0f;
    if (!(waitCounter > 0.0f)) {
      owner->SetAnmSpeedRate(1.0f);
      owner->SetAnmSecondSpeedRate(1.0f);
    }
  }
  return kxPlAct_SPM_simpleSLE::Ctrl();
}

void kxPlAct_4_KEZ_SPM02::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (kez != nullptr) kez->EndMole();
  kxPlAct_SPM_simpleSLE::End(nextId, next);
}

kxPlAct_4_KEZ_SPM_ElectricCharge::kxPlAct_4_KEZ_SPM_ElectricCharge(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), kez(IsKindOf<kxStand_4_KEZ>(owner)) {}

void kxPlAct_4_KEZ_SPM_ElectricCharge::OnEnterLp(zokxString state) {
  kxPlAct_SPM_simpleSLE::OnEnterLp(state);
  if (kez != nullptr) kez->charging = 1;
}

void kxPlAct_4_KEZ_SPM_ElectricCharge::OnLeaveLp(zokxString state) {
  kxPlAct_SPM_simpleSLE::OnLeaveLp(state);
  if (kez != nullptr) kez->charging = 0;
}

void kxPlAct_4_KEZ_SPM_ElectricCharge::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_simpleSLE::End(nextId, next);
  if (kez != nullptr) kez->charging = 0;
}

bool kxPlAct_4_KEZ_SPM_ElectricCharge::CpuKeepsLoop() { return kxZukCpuKeepsHolding(owner); }
