#include "battle/player/kxpart4_player/quv/actioncommand/kxplact_4_quv.h"

#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QUV_Style, "kxPlAct_4_QUV_Style", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QUV_WhiteHair, "kxPlAct_4_QUV_WhiteHair", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QUV_SPMD_EmmbedHair, "kxPlAct_4_QUV_SPMD_EmmbedHair", kxPlAct_SpecialMove_Decorator);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QUV_SPMD_HHAStart, "kxPlAct_4_QUV_SPMD_HHAStart", kxPlAct_SPMD_HHAStart);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QUV_GHHA_S, "kxPlAct_4_QUV_GHHA_S", kxPlAct_GHHA_Start);

// ---- The style move

kxPlAct_4_QUV_Style::kxPlAct_4_QUV_Style(kxPlayer_4_QUV* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), quv(owner) {}

bool kxPlAct_4_QUV_Style::IsExecutable(int32_t button) {
  if (quv == nullptr || quv->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (quv->standHairMode == 0 && !quv->HasGauge(checkConsumption)) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_4_QUV_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (quv == nullptr) return;
  if (quv->standHairMode != 0) {
    if (standOffAnmID > 0) PlayAnm(standOffAnmID);
    quv->LeaveStandHair(true, true);
    return;
  }
  quv->ChangeGauge(-checkConsumption, kxPlayer_4_QUV::kGaugeSpend);
  if (standOnAnmID > 0) PlayAnm(standOnAnmID);
  quv->EnterStandHair(true, true);
}

void kxPlAct_4_QUV_Style::End(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }

bool kxPlAct_4_QUV_Style::Ctrl() {
  if (quv != nullptr && quv->IsAnmEnd()) GetManager()->RequestFallOrFallback();
  return true;
}

bool kxPlAct_4_QUV_Style::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "standOnAnmID", &standOnAnmID);
  kxSpmData::ReadAnimationId(element, "standOffAnmID", &standOffAnmID);
  int32_t cost = static_cast<int32_t>(checkConsumption);
  if (kxSpmData::ReadInt(element, "checkConsumption", &cost)) checkConsumption = static_cast<float>(cost);
  kxSpmData::ReadBool(element, "isEndStandMode", &isEndStandMode);
  if (isEndStandMode != 0 && quv != nullptr) {
    const int32_t id =
        kxSpmData::ParseSpmIdPair(kxSpmData::FindText(element, "actID"), kxSpmData::FindText(element, "actKind"));
    if (id != 0) quv->endStandActionId = id;
  }
  return kxPlAct_SpecialMove::ReadParameters(element);
}

// ---- The revival's entry

kxPlAct_4_QUV_WhiteHair::kxPlAct_4_QUV_WhiteHair(kxPlayer_4_QUV* owner, kxPlayerActionManager* manager,
                                                 const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), quv(owner) {}

bool kxPlAct_4_QUV_WhiteHair::ReadParameters(const cmnXmlElement* element) {
  float percent = 0.0f;
  if (kxSpmData::ReadFloat(element, "recover_life", &percent) && quv != nullptr)
    quv->reviveLife = quv->GetMaxLife() * percent * 0.01f;
  return kxPlAct_SpecialMove::ReadParameters(element);
}

// ---- The hair-plant decorator

kxPlAct_4_QUV_SPMD_EmmbedHair::kxPlAct_4_QUV_SPMD_EmmbedHair(kxPlAct_SpecialMove* inner, kxPlayer_4_QUV* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), quv(owner) {}

void kxPlAct_4_QUV_SPMD_EmmbedHair::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (execType == 2 && quv != nullptr) quv->RemoveEnemyHairPlant();
}

bool kxPlAct_4_QUV_SPMD_EmmbedHair::IsExecutable(int32_t button) {
  if (quv == nullptr) return false;
  const bool planted = quv->EnemyHasHairPlant();
  if (execType == 1 && planted) return false;
  if (execType == 2 && !planted) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_4_QUV_SPMD_EmmbedHair::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}

// ---- The super-attack start's decorator

kxPlAct_4_QUV_SPMD_HHAStart::kxPlAct_4_QUV_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer_4_QUV* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SPMD_HHAStart(inner, owner, manager, name, priority), quv(owner) {}

void kxPlAct_4_QUV_SPMD_HHAStart::BeginDirection() {
  if (begun != 0) return;
  kxPlAct_SPMD_HHAStart::BeginDirection();
  if (begun == 0 || quv == nullptr || quv->standHairMode == 0) return;
  quv->ChangeGauge(-kxPlayer_4_QUV::kSuperExtraCost, kxPlayer_4_QUV::kGaugeSpend);
  quv->superInStandHair = 1;
}
