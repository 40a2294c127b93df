#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_zuk_spm.h"

#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_ZUK_SPM01, "kxPlAct_4_ZUK_SPM01", kxPlAct_SPM_simpleSLE);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_ZUK_SPM_ElectricCharge, "kxPlAct_4_ZUK_SPM_ElectricCharge", kxPlAct_SPM_Owner_Stand);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_ZUK_SPMD_ElectricCheck, "kxPlAct_4_ZUK_SPMD_ElectricCheck",
                      kxPlAct_SpecialMove_Decorator);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_ZUK_SPMD_ElectricZero, "kxPlAct_4_ZUK_SPMD_ElectricZero",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_4_ZUK_SPM01::kxPlAct_4_ZUK_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority) {}

bool kxPlAct_4_ZUK_SPM01::ReadParameters(const cmnXmlElement* element) {
  int32_t value = 0;
  if (kxSpmData::ReadInt(element, "skillAction", &value)) skillAction = static_cast<uint8_t>(value);
  return kxPlAct_SPM_simpleSLE::ReadParameters(element);
}

int32_t kxPlAct_4_ZUK_SPM01::UpdateLp(int32_t argument) {
  const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  const int32_t id = owner != nullptr ? owner->GetLastSkillObjectId() : -1;
  const kxGameObjectSkill* object =
      objects != nullptr && id != -1 ? objects->FindSkill(static_cast<uint32_t>(id)) : nullptr;
  if (object == nullptr || object->GetCurrentActionId() == skillAction) RequestState(kStateEnd);
  return kxPlAct_SPM_simpleSLE::UpdateLp(argument);
}

kxPlAct_4_ZUK_SPM_ElectricCharge::kxPlAct_4_ZUK_SPM_ElectricCharge(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority) {}

bool kxPlAct_4_ZUK_SPM_ElectricCharge::CanCpuKeepLoop() { return kxZukCpuKeepsHolding(owner); }

kxPlAct_4_ZUK_SPMD_ElectricCheck::kxPlAct_4_ZUK_SPMD_ElectricCheck(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_4_ZUK>(owner)) {}

bool kxPlAct_4_ZUK_SPMD_ElectricCheck::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "checkStart", &checkStart);
  return true;
}

bool kxPlAct_4_ZUK_SPMD_ElectricCheck::IsExecutable(int32_t button) {
  if (checkStart != 0 && fighter != nullptr && fighter->IsElectricEmpty()) return false;
  return CallInnerIsExecutable(button);
}

kxPlAct_4_ZUK_SPMD_ElectricZero::kxPlAct_4_ZUK_SPMD_ElectricZero(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_4_ZUK>(owner)) {}

bool kxPlAct_4_ZUK_SPMD_ElectricZero::ReadParameters(const cmnXmlElement* element) {
  int32_t id = 0;
  if (fighter != nullptr && kxSpmData::ReadActionId(element, "actID", &id)) fighter->zeroActionId = id;
  return true;
}

void kxPlAct_4_ZUK_SPMD_ElectricZero::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  kxPlaySpecialMoveSound(owner, kSound, -1);
}

void kxPlAct_4_ZUK_SPMD_ElectricZero::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (fighter != nullptr) fighter->StandOff();
}
