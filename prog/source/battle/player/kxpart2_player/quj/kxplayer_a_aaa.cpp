#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"

#include <cstdio>
#include <cstring>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_03.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_ghha_s.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_spmd_modeexecutability.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_spmd_spm_executability.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_style.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_supportentry.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_A_AAA, "kxPlayer_A_AAA", kxPlayer);

namespace {

constexpr int32_t kQujActionPriority = 6;
constexpr float kQujGhhaStartCost = 200.0f;
constexpr int32_t kQujSelfDamageCondition = 33;
constexpr int32_t kQujKnockOutEffect = 317;
constexpr const char* kQujKnockOutEffectName = "QUJ_STY_END";
constexpr int32_t kQujEyeEffectKey = 54;
// The self damage's record is built as a hit of kind 2 against the fighter
// itself.
constexpr int32_t kQujSelfHitKind = 2;

// UV mode's normal attacks and throws.
struct QujAnmSwap {
  int32_t from, to;
};
constexpr QujAnmSwap kQujUvAnms[] = {
    {255, 322}, {256, 323}, {257, 324}, {258, 328}, {259, 329}, {260, 330}, {261, 325},
    {262, 326}, {263, 327}, {282, 470}, {283, 471}, {286, 472}, {287, 473}, {289, 474},
};

// Animations whose own data decide the parts: the super attack's
// cinematics (not its strike, 497), the style in and out and the round's
// entrances and wins.
bool QujKeepsOwnParts(int32_t anmId) {
  return (anmId >= 477 && anmId <= 496) || (anmId >= 498 && anmId <= 503) || anmId == 535 || anmId == 536 ||
         (anmId >= 581 && anmId <= 595);
}

zokxString QujPart(const char* format, int32_t costume) {
  char name[64];
  std::snprintf(name, sizeof name, format, costume);
  return zokxString(name);
}

zokxString QujTwin(const zokxString& name) { return zokxString((std::string(name.c_str()) + "_f").c_str()); }

template <class T>
T* MakeQujAction(kxPlayer* owner, int32_t id, const char* name) {
  kxPlayerActionManager& manager = owner->GetActionManager();
  T* action = kxNew<T>(owner, &manager, name, kQujActionPriority);
  if (action != nullptr && !manager.RegisterAction(id, action)) {
    kxDelete(action);
    return nullptr;
  }
  return action;
}

}  // namespace

kxPlayer_A_AAA::kxPlayer_A_AAA(kxCharacterManager& manager) : kxPlayer(manager) {
  // Medium, heavy, the first special move heavy, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_A_AAA::~kxPlayer_A_AAA() {
  uvShowParts.clear();
  gunShowParts.clear();
  machineGunShowParts.clear();
  uvHideParts.clear();
  gunHideParts.clear();
  machineGunHideParts.clear();
}

// ---- Weapon state and parts ----

void kxPlayer_A_AAA::FillPartLists(int32_t costume) {
  const char* body = "2quj%d1t0 body";
  const char* uvl = "2quj%d1t0 uvl body";
  const char* mcg = "2quj%d1t0 mcg body";
  const char* door1 = "2quj%d2t0 door 01";
  const char* door2 = "2quj%d2t0 door 02";
  auto fill = [costume](zokxVector<zokxString>* out, std::initializer_list<const char*> formats) {
    out->clear();
    for (const char* f : formats) out->push_back(QujPart(f, costume));
  };
  fill(&machineGunHideParts, {uvl, mcg, door1, door2});
  fill(&machineGunShowParts, {body});
  // The first door keeps whatever it showed before the gun came out.
  fill(&gunHideParts, {uvl, door2});
  fill(&gunShowParts, {body, mcg});
  fill(&uvHideParts, {body, mcg, door1, door2});
  fill(&uvShowParts, {uvl});
}

const zokxVector<zokxString>& kxPlayer_A_AAA::GetHideParts() const {
  if (gunOut != 0) return gunHideParts;
  return weaponMode == 1 ? uvHideParts : machineGunHideParts;
}

const zokxVector<zokxString>& kxPlayer_A_AAA::GetShowParts() const {
  if (gunOut != 0) return gunShowParts;
  return weaponMode == 1 ? uvShowParts : machineGunShowParts;
}

void kxPlayer_A_AAA::ApplyPartList(const zokxVector<zokxString>& parts, bool shown) {
  for (const zokxString& part : parts) {
    const zokxString twin = QujTwin(part);
    for (const zokxString* name : {&part, &twin}) {
      if (shown)
        ShowModelPart(name->c_str(), nullptr);
      else
        HideModelPart(name->c_str(), nullptr);
    }
  }
}

void kxPlayer_A_AAA::SetWeaponMode(int32_t mode) {
  weaponMode = mode;
  UpdateBookPages(0);
}

void kxPlayer_A_AAA::ApplyHandParts() {
  const char* code = GetCharaCodeWithColour();
  const std::string hand = std::string(code != nullptr ? code : "") + "t0 hand r";
  const std::string handTwin = hand + "_f";
  const std::string model = kHandModel;
  const std::string modelTwin = model + "_f";
  const bool own = handShown != 0;
  for (const std::string* name : {&hand, &handTwin}) {
    if (own)
      ShowModelPart(name->c_str(), nullptr);
    else
      HideModelPart(name->c_str(), nullptr);
  }
  for (const std::string* name : {&model, &modelTwin}) {
    if (own)
      HideModelPart(name->c_str(), nullptr);
    else
      ShowModelPart(name->c_str(), nullptr);
  }
}

void kxPlayer_A_AAA::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  const kxGameObjDraw* model = GetModel();
  if (QujKeepsOwnParts(model != nullptr ? model->anmId : 1)) return;
  ApplyPartList(GetHideParts(), false);
  ApplyPartList(GetShowParts(), true);
  ApplyHandParts();
}

void kxPlayer_A_AAA::OnCloneAnm(kxGameObjAttachDraw* clone) {
  if (clone == nullptr) return;
  auto apply = [clone](const zokxVector<zokxString>& parts, bool shown) {
    for (const zokxString& part : parts) {
      const zokxString twin = QujTwin(part);
      for (const zokxString* name : {&part, &twin}) {
        if (shown)
          clone->ShowModel(name->c_str(), nullptr);
        else
          clone->HideModel(name->c_str(), nullptr);
      }
    }
  };
  apply(GetHideParts(), false);
  apply(GetShowParts(), true);
  const char* code = GetCharaCodeWithColour();
  const std::string hand = std::string(code != nullptr ? code : "") + "t0 hand r";
  const std::string handNames[2] = {hand, hand + "_f"};
  const std::string modelNames[2] = {kHandModel, std::string(kHandModel) + "_f"};
  for (int i = 0; i < 2; ++i) {
    if (handShown != 0) {
      clone->ShowModel(handNames[i].c_str(), nullptr);
      clone->HideModel(modelNames[i].c_str(), nullptr);
    } else {
      clone->HideModel(handNames[i].c_str(), nullptr);
      clone->ShowModel(modelNames[i].c_str(), nullptr);
    }
  }
}

// ---- Animations and motion commands ----

int32_t kxPlayer_A_AAA::GetMappedAnmId(int32_t anmId) const {
  if (weaponMode != 1) return anmId;
  for (const QujAnmSwap& s : kQujUvAnms) {
    if (s.from != anmId) continue;
    // A substitute the model lacks falls back to the requested animation.
    return GetModel() == nullptr || GetAnmData(s.to, 0) != nullptr ? s.to : anmId;
  }
  return anmId;
}

void kxPlayer_A_AAA::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  // Neither the substitute nor the requested animation: the request is
  // dropped.
  if (GetModel() != nullptr && GetAnmData(GetMappedAnmId(anmId), 0) == nullptr) return;
  kxPlayer::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
}

void kxPlayer_A_AAA::ApplySelfDamage(const kxMotionEventRecord* event) {
  const float life = GetLife();
  kxDamageSpec spec;
  if (event != nullptr && event->damage != nullptr) spec = *event->damage;
  spec.damage += life;
  kxDamageInfo hit;
  BuildAttackRecord(&hit, spec, kQujSelfHitKind, "", this);
  // Kind 1 keeps at least 1 life: the sacrifice leaves exactly 1.
  ApplyDamageValue(spec.damage, 1, &hit);
  RecoverLifeDelayed(spec.damage, -1.0f);
}

void kxPlayer_A_AAA::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("GUN_ON")) {
    gunOut = 1;
    UpdateBookPages(0);
  } else if (name.Is("GUN_OFF")) {
    gunOut = 0;
    UpdateBookPages(0);
  } else if (name.Is("GAUGE_ADD")) {
    uvGauge.AddClamped(static_cast<float>(event->a0));
  } else if (name.Is("SELF_DAMAGE")) {
    ApplySelfDamage(event);
    kxHealthRequest request;
    request.conditionId = kQujSelfDamageCondition;
    AddHealthRequest(request);
    SetGauge(0.0f);
    bombActive = 1;
    supportBlockPending = 1;
  } else if (name.Is("EYE_BEAM")) {
    kxMotionEventRecord effect;
    std::memset(&effect, 0, sizeof effect);
    std::snprintf(effect.text, sizeof effect.text, "%s", GetModelFlip() != 0 ? "eyebone02_l" : "eyebone02_r");
    effect.a0 = kQujEyeEffectKey;
    effect.value = 1.0f;
    OnME_ENTRY_EFF_CTG_ADD_1(&effect, nullptr);
  } else if (name.Is("HAND_DISP_OFF")) {
    handShown = 0;
    ApplyHandParts();
  } else if (name.Is("HAND_DISP_ON")) {
    handShown = 1;
    ApplyHandParts();
  }
}

void kxPlayer_A_AAA::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags == nullptr) return;
  bool uv = weaponMode == 1;
  const kxPlayerActionManager& m = GetActionManager();
  if (m.GetCurrentId() == kGhhaStartId) {
    kxPlayerActionCommand* action = m.GetCurrentAction();
    const kxPlAct_A_AAA_GHHA_S* start = IsKindOf<kxPlAct_A_AAA_GHHA_S>(action);
    if (start == nullptr)
      if (const auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action))
        start = IsKindOf<kxPlAct_A_AAA_GHHA_S>(decorator->GetInnermost());
    uv = start != nullptr && start->startedInUvMode != 0;
  }
  if (uv) *flags |= kUvModeConditionBit;
}

// ---- Set-up and resets ----

void kxPlayer_A_AAA::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  FillPartLists(costume);
  GetConstParam().Find("uvGaugeRcvVal", uvGaugeRecover);
  GetConstParam().Find("uvGaugeCsmVal", uvGaugeConsume);
}

void kxPlayer_A_AAA::ResetMoveState() {
  kxPlayer::ResetMoveState();
  weaponMode = 0;
  UpdateBookPages(0);
  gunOut = 0;
  supportBlockPending = 0;
  handShown = 1;
}

void kxPlayer_A_AAA::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  uvGauge.SetClamped(kRoundStartUvGauge);
  bombActive = 0;
}

void kxPlayer_A_AAA::ResetForRound() {
  kxPlayer::ResetForRound();
  if (weaponMode == 1) SetWeaponMode(0);
}

bool kxPlayer_A_AAA::HasGauge(float amount) const { return bombActive == 0 && kxPlayer::HasGauge(amount); }

void kxPlayer_A_AAA::CtrlComboWeightStep() {
  if (supportBlockPending != 0) {
    UpdateFlags(1, kSupportBlockBit);
    supportBlockPending = 0;
  }
  kxPlayer::CtrlComboWeightStep();
}

// ---- Mode resets of the hit reactions ----

bool kxPlayer_A_AAA::HasSnailsAnm() {
  if (weaponMode == 1) SetWeaponMode(0);
  return kxPlayer::HasSnailsAnm();
}

void kxPlayer_A_AAA::StartGhhaFollow() {
  if (weaponMode == 1) SetWeaponMode(0);
  kxPlayer::StartGhhaFollow();
}

void kxPlayer_A_AAA::OnDeathStep() {
  kxPlayer::OnDeathStep();
  if (weaponMode != 1) return;
  kxEffectRequest request;
  request.SetCoord("spine1");
  GetEffects()->PlayRequest(kQujKnockOutEffect, kQujKnockOutEffectName, request);
  const int32_t flip = GetModelFlip();
  SetWeaponMode(0);
  SetModelFlip(flip);
}

void kxPlayer_A_AAA::OnLockBegin() {
  if (weaponMode == 1) SetWeaponMode(0);
  kxPlayer::OnLockBegin();
}

void kxPlayer_A_AAA::OnThrownBegin() {
  if (!IsThrowEscapeAllowed() && weaponMode == 1) SetWeaponMode(0);
  kxPlayer::OnThrownBegin();
}

void kxPlayer_A_AAA::OnThrowContinue() {
  if (weaponMode == 1) SetWeaponMode(0);
}

// ---- The UV gauge ----

void kxPlayer_A_AAA::CtrlMove() {
  kxPlayer::CtrlMove();
  if (!kxGame::IsEvenDuelFrame()) return;
  if (IsTimeStopped() || IsInHitStop() || IsHitStopPending()) return;
  kxPlayerActionManager& m = GetActionManager();
  if (m.GetCurrentId() == kStyleActionId || kxBattleDirectionManager::IsDirecting(-1)) return;
  if (weaponMode == 1 && !IsSupportFighter()) {
    uvGauge.AddClamped(uvGaugeConsume);
    if (uvGauge.GetValue() <= uvGauge.GetMin() && m.IsInFreeState()) ChangeAction(kStyleActionId, kForcedStyleKind);
  } else {
    uvGauge.AddClamped(uvGaugeRecover);
  }
}

// ---- Actions and factories ----

void kxPlayer_A_AAA::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  kxPlayerActionManager& m = GetActionManager();
  // No HUD notice when a throw becomes current.
  m.SetHudCommandId(127, -1);
  MakeQujAction<kxPlAct_A_AAA_Style>(this, kStyleActionId, "Stand");
  kxPlAct_A_AAA_GHHA_S* start = kxNew<kxPlAct_A_AAA_GHHA_S>(this, &m, "GHHA_START", kQujActionPriority);
  if (start != nullptr) {
    kxPlAct_SPMD_ConsumptionGauge* cost =
        kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHHA_START", kQujActionPriority);
    if (cost == nullptr) {
      kxDelete(start);
    } else {
      cost->startConsumption = kQujGhhaStartCost;
      cost->keepConsumption = 0.0f;
      cost->checkOnly = 0;
      cost->canExecuteWithNotEnoughGauge = 0;
      if (!m.RegisterAction(kGhhaStartId, cost)) kxDelete(cost);
    }
  }
  if (IsSupportFighter()) MakeQujAction<kxPlAct_A_AAA_SupportEntry>(this, kSupportEntryId, "Entry");
}

kxPlAct_SpecialMove* kxPlayer_A_AAA::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "Aaaa03") return kxNew<kxPlAct_A_AAA_03>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_A_AAA::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "Aaaa01") return kxNew<kxPlAct_A_AAA_SPMD_SPM_Executability>(inner, this, m, name, priority);
  if (key == "Aaaa02") return kxNew<kxPlAct_A_AAA_SPMD_ModeExecutability>(inner, this, m, name, priority);
  return nullptr;
}

// ---- Computer ----

void kxPlayer_A_AAA::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName bombOn("BOMB_ON"), bombOff("BOMB_OFF"), uvOn("M_UV_ON"), gunOn("M_MACHINGUN_ON"),
      notNone("UC_PWR_NOT_NONE"), none("UC_PWR_NONE"), max("UC_PWR_MAX"), notMax("UC_PWR_NOT_MAX");
  static const kxHashedName over[4] = {kxHashedName("UC_PWR_OVER_20"), kxHashedName("UC_PWR_OVER_40"),
                                       kxHashedName("UC_PWR_OVER_60"), kxHashedName("UC_PWR_OVER_80")};
  static const kxHashedName under[4] = {kxHashedName("UC_PWR_UNDER_20"), kxHashedName("UC_PWR_UNDER_40"),
                                        kxHashedName("UC_PWR_UNDER_60"), kxHashedName("UC_PWR_UNDER_80")};
  const float r = GetUvGaugeRatio();
  keys->push_back(bombActive != 0 ? bombOn.hash : bombOff.hash);
  keys->push_back(weaponMode != 0 ? uvOn.hash : gunOn.hash);
  keys->push_back(r > 0.0f ? notNone.hash : none.hash);
  keys->push_back(r >= 1.0f ? max.hash : notMax.hash);
  const float steps[4] = {0.2f, 0.4f, 0.6f, 0.8f};
  for (int i = 0; i < 4; ++i)
    if (r >= steps[i]) keys->push_back(over[i].hash);
  for (int i = 0; i < 4; ++i)
    if (r <= steps[i]) keys->push_back(under[i].hash);
}
