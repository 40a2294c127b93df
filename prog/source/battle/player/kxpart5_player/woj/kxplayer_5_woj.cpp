#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"

#include <cmath>
#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_dmg_blown_spin.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_dmg_downland.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_ghha_l.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_ghha_s.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_land.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_nut.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_nut_crouch.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_provoke.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spm1_loop.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_hhastart.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_quf.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_telvaduncommandderive.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_telvadunderived.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportappeal.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportentry.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportleave.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_supportreversal.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_cancel.h"
#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_defence.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxpart5_player/woj/kxstand_5_qew.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_stylish_guard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_just_guard_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_stylish_guard_teamstyle.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_WOJ, "kxPlayer_5_WOJ", kxPlayer_TeamStyle);

namespace {

constexpr int32_t kAnmStyleIn = 535;      // "PL_ANM_STY_S_IN"
constexpr int32_t kAnmStyleOut = 536;     // "PL_ANM_STY_S_OUT"
constexpr int32_t kAnmSupportBack = 655;  // "PL_ANM_SPRT_ENTRY_BACK"
constexpr int32_t kActStyle = 112;
constexpr int32_t kActSpm07 = 73;
constexpr int32_t kActSpm10 = 76;
constexpr int32_t kActStringBind = 42;
constexpr int32_t kActProvoke = 144;
constexpr int32_t kActGhhaStart = 124;
constexpr uint32_t kConditionTeamFighter = 0x4000000u;
constexpr uint32_t kConditionStandMode = 0x800000u;
constexpr float kAgingEpsilon = 1.1920929e-7f;
// The skill slot "SHOOT_IMPACT" fires.
constexpr int32_t kImpactSkillSlot = 832;
// The item request that holds the aging, and the rule that names its side.
constexpr int32_t kAgingHoldCondition = 73;
constexpr int32_t kAgingHoldRule = 241;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

template <class T>
T* MakePartner(kxCharacterManager& manager) {
  T* partner = kxNew<T>(manager);
  if (partner != nullptr) manager.AddCharacter(partner);
  return partner;
}

void Play(kxPlayer* who, int32_t anmId) {
  if (who != nullptr) who->SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
}

bool ZeroAt(const kxClampedGauge& gauge) { return std::fabs(gauge.GetValue() - gauge.GetMin()) < kAgingEpsilon; }

}  // namespace

kxPlayer_5_WOJ::kxPlayer_5_WOJ(kxCharacterManager& manager) : kxPlayer_TeamStyle(manager) { Construct(manager); }

kxPlayer_5_WOJ::kxPlayer_5_WOJ() = default;

void kxPlayer_5_WOJ::Construct(kxCharacterManager& manager) {
  zev = MakePartner<kxPlayer_5_ZEV>(manager);
  qew = MakePartner<kxStand_5_QEW>(manager);
  SetStandCharacter(zev, memberId);
  SetMemberCharacter(qew, standId);
  partnerMode = 1;
  // Medium, heavy, the first and the third special move heavy; with the
  // Stand out: medium, heavy, the twelfth special move heavy.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 69, 7, 0);
  const int32_t standOn[3][2] = {{50, 6}, {51, 7}, {78, 7}};
  for (int32_t i = 0; i < 3; ++i) {
    standOnSpmEntries[i].actionId = standOn[i][0];
    standOnSpmEntries[i].kind = standOn[i][1];
  }
}

kxPlayer_5_WOJ::~kxPlayer_5_WOJ() {
  kxCharacterManager& manager = GetCharacterManager();
  for (kxCharacter_Stand* partner : {static_cast<kxCharacter_Stand*>(zev), static_cast<kxCharacter_Stand*>(qew)}) {
    if (partner == nullptr) continue;
    partner->DestroyHitShapes();
    const uint32_t id = partner->GetId();
    if (manager.Find(id) == partner) {
      manager.Remove(id);
    } else {
      partner->owner = nullptr;
      kxDelete(partner);
    }
  }
  ForgetPartners();
}

void kxPlayer_5_WOJ::ForgetPartners() {
  zev = nullptr;
  qew = nullptr;
  SetStandCharacter(nullptr, 0);
  SetMemberCharacter(nullptr, 0);
}

void kxPlayer_5_WOJ::ForgetStand(const kxCharacter_Stand* value) {
  if (value != nullptr && value == zev) zev = nullptr;
  if (value != nullptr && value == qew) qew = nullptr;
  kxPlayer_TeamStyle::ForgetStand(value);
}

// ---- Partner switches ----

void kxPlayer_5_WOJ::RegisterStandGuardActions() {
  if (GetEnemy() == nullptr) return;
  AddAction<kxPlAct_GaugeCancel_Stand>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_Just_Guard_Stand>(136, "JustGuard", 4);
  AddAction<kxPlAct_Stylish_Guard_Stand>(138, "StylishGuard", 6);
}

void kxPlayer_5_WOJ::RegisterTeamGuardActions() {
  if (GetEnemy() == nullptr) return;
  AddAction<kxPlAct_GaugeCancell>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_Just_Guard_TeamStyle>(136, "JustGuard", 4);
  AddAction<kxPlAct_Stylish_Guard_TeamStyle>(138, "StylishGuard", 6);
}

void kxPlayer_5_WOJ::PartnerAction(int32_t id) {
  kxCharacter_Stand* partner = GetStandCharacter();
  if (partner == nullptr) return;
  partner->ChangeAction(id, 0);
  partner->GetActionManager().ApplyRequest();
}

void kxPlayer_5_WOJ::SwitchToStand(int32_t withOwnAnimation, int32_t animated) {
  if (qew == nullptr) return;
  if (animated != 0) {
    if (partnerMode == 0) return;
    if (withOwnAnimation != 0) {
      SetOwnerAnm(kAnmStyleIn, 1.0f, -1, 0, 0, 0, 0);
      if (zev != nullptr) {
        zev->ChangeAction(kActStyle, 0);
        zev->GetActionManager().ApplyRequest();
      }
    }
    qew->Appear();
    Play(qew, kAnmStyleIn);
  } else {
    qew->ShowStand(1);
  }
  qew->RequestStandState("In");
  if (zev != nullptr) zev->RequestStandState("Out");
  TakeStandAsPartner();
}

// The Stand becomes the partner in front: its character, its facing and
// the guard actions that go with it.
void kxPlayer_5_WOJ::TakeStandAsPartner() {
  partnerMode = 0;
  SetStandCharacter(qew, standId);
  SetMemberCharacter(zev, memberId);
  standOut = 1;
  qew->SetFacingSide(GetFacing());
  qew->SetDirectionOnDuelAxis(GetFacing(), 0, 1);
  qew->UpdateFacing(0);
  RegisterStandGuardActions();
}

void kxPlayer_5_WOJ::SwitchToStandKeepMember(int32_t animated) {
  if (qew == nullptr) return;
  if (animated != 0) {
    if (partnerMode == 0) return;
    qew->Appear();
    Play(qew, kAnmStyleIn);
  } else {
    qew->ShowStand(1);
  }
  qew->RequestStandState("In");
  TakeStandAsPartner();
}

void kxPlayer_5_WOJ::SwitchToMember(int32_t withOwnAnimation, int32_t animated) {
  if (zev == nullptr) return;
  if (animated != 0) {
    if (partnerMode == 1) return;
    if (withOwnAnimation != 0) SetOwnerAnm(kAnmStyleOut, 1.0f, -1, 0, 0, 0, 0);
    Play(qew, kAnmStyleOut);
    zev->Appear();
    zev->ChangeAction(kActStyle, 0);
    zev->GetActionManager().ApplyRequest();
  } else {
    zev->ShowStand(1);
  }
  partnerMode = 1;
  if (qew != nullptr) qew->RequestStandState("Out");
  zev->RequestStandState("In");
  standOut = 0;
  SetStandCharacter(zev, memberId);
  SetMemberCharacter(qew, standId);
  zev->SetFacingSide(GetFacing());
  zev->SetDirectionOnDuelAxis(GetFacing(), 0, 1);
  zev->UpdateFacing(0);
  RegisterTeamGuardActions();
}

void kxPlayer_5_WOJ::CallMemberBack(int32_t animated) {
  if (zev == nullptr) return;
  partnerMode = 1;
  if (animated != 0) {
    zev->Appear();
    Play(zev, IsSupportFighter() ? kAnmSupportBack : kAnmStyleIn);
  } else {
    zev->ShowStand(1);
  }
  zev->RequestStandState("In");
  standOut = 0;
  SetStandCharacter(zev, memberId);
  SetMemberCharacter(qew, standId);
  zev->SetFacingSide(GetFacing());
  zev->SetDirectionOnDuelAxis(GetFacing(), 0, 1);
  zev->UpdateFacing(0);
  RegisterTeamGuardActions();
  keepPartnerAfterSupport = 1;
}

void kxPlayer_5_WOJ::TogglePartner() {
  if (partnerMode == 1)
    SwitchToStand(1, 1);
  else
    SwitchToMember(1, 1);
}

kxCharacter_Stand* kxPlayer_5_WOJ::GetPartnerByIndex(int32_t index) const {
  if (index == 0) return zev;
  if (index == 1) return qew;
  return nullptr;
}

void kxPlayer_5_WOJ::ChangeMember(int32_t animated) {
  (void)animated;  // the partner change always plays the switch
  TogglePartner();
}

kxCharacter_Stand* kxPlayer_5_WOJ::GetMember(int32_t index) const { return GetPartnerByIndex(index); }

// ---- Mode-dependent answers ----

void kxPlayer_5_WOJ::GetConditionFlags(uint32_t* flags) const {
  if (flags == nullptr) return;
  kxPlayer::GetConditionFlags(flags);
  *flags |= kConditionTeamFighter;
  if (partnerMode == 0) *flags |= kConditionStandMode;
}

float kxPlayer_5_WOJ::GetParamF388() const {
  return partnerMode == 1 ? kxPlayer::GetParamF388() : kxPlayer_StandStyle::GetParamF388();
}
float kxPlayer_5_WOJ::GetParamF392() const {
  return partnerMode == 1 ? kxPlayer::GetParamF392() : kxPlayer_StandStyle::GetParamF392();
}
float kxPlayer_5_WOJ::GetParamFlag() const {
  return partnerMode == 1 ? kxPlayer::GetParamFlag() : kxPlayer_StandStyle::GetParamFlag();
}
float kxPlayer_5_WOJ::GetParamF400() const {
  return partnerMode == 1 ? kxPlayer::GetParamF400() : kxPlayer_StandStyle::GetParamF400();
}
float kxPlayer_5_WOJ::GetParamWord404() const {
  return partnerMode == 1 ? kxPlayer::GetParamWord404() : kxPlayer_StandStyle::GetParamWord404();
}
bool kxPlayer_5_WOJ::GetParamPair408(int32_t* a, int32_t* b) const {
  return partnerMode == 1 ? kxPlayer::GetParamPair408(a, b) : kxPlayer_StandStyle::GetParamPair408(a, b);
}
bool kxPlayer_5_WOJ::GetParamPair416(int32_t* a, int32_t* b) const {
  return partnerMode == 1 ? kxPlayer::GetParamPair416(a, b) : kxPlayer_StandStyle::GetParamPair416(a, b);
}

void kxPlayer_5_WOJ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  if (partnerMode == 1)
    kxPlayer::GetEasyBeatStep(actionId, kind, argument);
  else
    kxPlayer_StandStyle::GetEasyBeatStep(actionId, kind, argument);
}

int32_t kxPlayer_5_WOJ::MapStandAnimation(int32_t* outId, int32_t inId) const {
  constexpr int32_t kFirstNormalAttack = 255, kLastNormalAttack = 263;
  if (partnerMode == 1 && inId >= kFirstNormalAttack && inId <= kLastNormalAttack) {
    if (outId != nullptr) *outId = inId;
    return 0;
  }
  return kxPlayer_StandStyle::MapStandAnimation(outId, inId);
}

// ---- Set-up and resets ----

void kxPlayer_5_WOJ::RequestMemberSet(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                      int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId;
  // The fighter's own colour set follows and takes the set over again.
  if (set != nullptr) set->RequestCharaSet(kMemberId, 0, colour, side, isSupport != 0);
}

void kxPlayer_5_WOJ::RequestMemberFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set != nullptr) set->RequestCharaFiles(kMemberId, 0);
}

void kxPlayer_5_WOJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_TeamStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  ReadAgingConstants();
}

void kxPlayer_5_WOJ::ReadAgingConstants() {
  // The table holds amounts; the fields hold decrements.
  float normal = 0.0f, mild = 0.0f, massive = 0.0f;
  GetConstParam().Find("agingDecStepNormal", normal);
  GetConstParam().Find("agingDecStepActMild", mild);
  GetConstParam().Find("agingDecStepActMassive", massive);
  agingDecStepNormal = -normal;
  agingDecStepActMild = -mild;
  agingDecStepActMassive = -massive;
}

void kxPlayer_5_WOJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_TeamStyle::RegisterActions(opponent);
  // The common actions that follow the partner mode.
  AddAction<kxPlAct_5_WOJ_Nut>(1, "Nut", 1);
  AddAction<kxPlAct_5_WOJ_Nut_Crouch>(2, "Nut_Crouch", 1);
  AddAction<kxPlAct_5_WOJ_Land>(12, "Land", 2);
  AddAction<kxPlAct_5_WOJ_Dmg_DownLand>(19, "Dmg_DownLand", 7);
  AddAction<kxPlAct_5_WOJ_Dmg_Blown_Spin>(29, "Dmg_Blown_Spin", 7);
  AddAction<kxPlAct_5_WOJ_Throw>(127, "Throw", 6);
  AddAction<kxPlAct_5_WOJ_Throw_Cancel>(128, "ThrowCancel", 6);
  AddAction<kxPlAct_5_WOJ_Throw_Defence>(129, "ThrowDefence", 6);
  AddAction<kxPlAct_5_WOJ_Provoke>(144, "Provoke", 6);
  // As a support character: the entry, leave, appeal and reversal with the
  // member beside it.
  if (IsSupportFighter()) {
    AddAction<kxPlAct_5_WOJ_SupportEntry>(157, "SupportEntry", 6);
    AddAction<kxPlAct_5_WOJ_SupportLeave>(160, "SupportLeave", 6);
    AddAction<kxPlAct_5_WOJ_SupportAppeal>(159, "SupportAppeal", 6);
    AddAction<kxPlAct_5_WOJ_SupportReversal>(158, "SupportReversal", 6);
  }
  // The super attack: its leader, and its start inside the gauge decorator.
  AddAction<kxPlAct_5_WOJ_GHHA_L>(125, "GHHA", 6);
  RegisterGaugedSuperAttackStart(*this, kxNew<kxPlAct_5_WOJ_GHHA_S>(this, &GetActionManager(), "GHHA", 6), "GHHA");
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(52, 2, 2.0f);
  // The partner change follows the trap.
  GetActionManager().SetEnabled(kActStyle, IsTrapActive() ? 0 : 1);
}

void kxPlayer_5_WOJ::RegisterDefaultMoveActions() {
  kxPlayer_TeamStyle::RegisterDefaultMoveActions();
  AddAction<kxPlAct_5_WOJ_Nut>(1, "Nut", 1);
  AddAction<kxPlAct_5_WOJ_Dmg_DownLand>(19, "Dmg_DownLand", 7);
}

kxPlayer_5_ZEV* kxPlayer_5_WOJ::GetZevPartner() const { return IsKindOf<kxPlayer_5_ZEV>(GetStandCharacter()); }

bool kxPlayer_5_WOJ::IsHeldByString(const kxPlayer* opponent) {
  if (opponent == nullptr) return true;
  const kxPlayerActionManager& actions = opponent->GetActionManager();
  const int32_t pending = actions.IsPendingValid() != 0 ? actions.GetPending().id : 0;
  return actions.GetCurrentId() == kActStringBind && pending == 0;
}

kxPlAct_SpecialMove* kxPlayer_5_WOJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_TeamStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "5woj_spm01_lp") return kxNew<kxPlAct_5_WOJ_SPM1_Loop>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_5_WOJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_TeamStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* actions = &GetActionManager();
  if (key == "5woj_quf") return kxNew<kxPlAct_5_WOJ_SPMD_Quf>(inner, this, actions, name, priority);
  if (key == "5woj_telvaDunDerived")
    return kxNew<kxPlAct_5_WOJ_SPMD_TelvaDunDerived>(inner, this, actions, name, priority);
  if (key == "5woj_telvaDunCmdDerive")
    return kxNew<kxPlAct_5_WOJ_SPMD_TelvaDunCommandDerive>(inner, this, actions, name, priority);
  if (key == "5woj_hhaStart") return kxNew<kxPlAct_5_WOJ_SPMD_HHAStart>(inner, this, actions, name, priority);
  return nullptr;
}

bool kxPlayer_5_WOJ::IsMemberSpmExecutable() const {
  return partnerMode == 0 || kxPlayer_TeamStyle::IsMemberSpmExecutable();
}

int32_t kxPlayer_5_WOJ::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (partnerMode == 1) return kxPlayer_TeamStyle::OnME_STAND_APPEARANCE(event, next);
  return kxPlayer_StandStyle::OnME_STAND_APPEARANCE(event, next);
}

int32_t kxPlayer_5_WOJ::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (partnerMode == 1) return kxPlayer_TeamStyle::OnME_STAND_DISAPPEARANCE(event, next);
  return kxPlayer_StandStyle::OnME_STAND_DISAPPEARANCE(event, next);
}

void kxPlayer_5_WOJ::PostDrawBody() {
  constexpr int32_t kHiddenMemberDirection = 14;
  if (partnerMode == 1 && !IsSupportFighter() && kxBattleDirectionManager::IsDirectionKind(kHiddenMemberDirection, -1))
    return;
  kxPlayer_TeamStyle::PostDrawBody();
}

void kxPlayer_5_WOJ::ResetMoveState() {
  kxPlayer_TeamStyle::ResetMoveState();
  if (qew != nullptr) qew->Disappear();
  if (zev != nullptr) zev->Disappear();
  telvaDunDerivePending = 0;
  trapHoldButton = 0;
  trapSkillId = -1;
  trapPulled = 0;
  GetActionManager().SetEnabled(kActStyle, 1);
}

void kxPlayer_5_WOJ::ResetAgingForRound() {
  agingLevel = 1;
  agingGauge.SetClamped(0.0f);
}

void kxPlayer_5_WOJ::ResetDamageState() {
  kxPlayer::ResetDamageState();
  SwitchToMember(0, 0);
  if (kxCharacter_Stand* partner = GetStandCharacter()) partner->ReturnToOwnerIfDone(1);
  ResetAgingForRound();
}

void kxPlayer_5_WOJ::ResetStatusForRound() {
  kxPlayer_TeamStyle::ResetStatusForRound();
  ResetAgingForRound();
}

void kxPlayer_5_WOJ::Revive() {
  kxPlayer_TeamStyle::Revive();
  SwitchToMember(0, 0);
}

void kxPlayer_5_WOJ::Ctrl() {
  kxPlayer_TeamStyle::Ctrl();
  UpdateTrap();
}

// ---- Aging ----

void kxPlayer_5_WOJ::SetAgingLevel(int32_t level) {
  const int32_t next = level < 0 ? 0 : (level > kAgingMaxLevel ? kAgingMaxLevel : level);
  const int32_t previous = agingLevel;
  agingLevel = next;
  if (next == previous || next != kAgingMaxLevel || GetSide() != 0) return;
  kxDuelManager* duel = Duel();
  if (duel != nullptr && duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm("SCM_5WOJ_SP_MAX", false);
}

void kxPlayer_5_WOJ::RaiseAgingLevel() {
  SetAgingLevel(agingLevel + 1);
  agingGauge.SetClamped(agingGauge.GetMax());
}

void kxPlayer_5_WOJ::LowerAgingLevel() {
  SetAgingLevel(agingLevel - 1);
  if (agingLevel != 0) return;
  agingGauge.SetClamped(agingGauge.GetMin());
  if (kxPlayer* enemy = GetEnemy())
    if (kxHealthManager* health = enemy->GetHealthManager()) health->Remove(kAgingCondition);
}

void kxPlayer_5_WOJ::ResetAging() {
  SetAgingLevel(0);
  agingGauge.SetClamped(agingGauge.GetMin());
  if (kxPlayer* enemy = GetEnemy())
    if (kxHealthManager* health = enemy->GetHealthManager()) health->Remove(kAgingCondition);
}

void kxPlayer_5_WOJ::CheckAgingGaugeEmpty() {
  if (ZeroAt(agingGauge)) ResetAging();
}

bool kxPlayer_5_WOJ::IsEnemyMoving() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return false;
  const int32_t id = enemy->GetActionManager().GetCurrentId();
  for (int32_t moving : {3, 5, 6, 7, 9, 10, 112, 136, 140})
    if (id == moving) return true;
  // A special move a style-action mark decorates counts as moving.
  kxPlayerActionCommand* action = enemy->GetActionManager().GetAction(id);
  for (auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action); d != nullptr;
       d = IsKindOf<kxPlAct_SpecialMove_Decorator>(d->GetInner()))
    if (std::strcmp(d->GetTypeInfo()->name, "kxPlAct_SPMD_StyleActionMark") == 0) return true;
  return false;
}

bool kxPlayer_5_WOJ::IsEnemyAttacking() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return false;
  const int32_t id = enemy->GetActionManager().GetCurrentId();
  return (id >= 49 && id <= 111) || (id >= 114 && id <= 124) || (id >= 127 && id <= 129);
}

bool kxPlayer_5_WOJ::IsAgingHeld() const {
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  const int32_t side = IsSpecialBattleId(kAgingHoldRule) ? 1 : 0;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(side);
  if (setting == nullptr) return false;
  const kxHealthRequest* requests = setting->GetItemRequests();
  for (int32_t i = 0; i < 3; ++i)
    if (requests[i].conditionId == kAgingHoldCondition) return true;
  return false;
}

void kxPlayer_5_WOJ::CtrlGauge() {
  kxPlayer_TeamStyle::CtrlGauge();
  if (!IsAgingHeld() && !kxBattleDirectionManager::IsDirecting(-1)) {
    float step = agingDecStepNormal;
    if (IsEnemyMoving())
      step = agingDecStepActMild;
    else if (IsEnemyAttacking())
      step = agingDecStepActMassive;
    agingGauge.AddClamped(step);
  }
  CheckAgingGaugeEmpty();
}

void kxPlayer_5_WOJ::DropItemOnKnockDown() {
  kxPlayer_TeamStyle::DropItemOnKnockDown();
  if (!IsAgingHeld()) LowerAgingLevel();
  // A knock-down with the Stand out brings the member back, kept back
  // until the fighter stands again.
  if (partnerMode != 0 || IsSnail() || qew == nullptr || !IsStandOut()) return;
  qew->SetComeOutEnabled(0);
  SwitchToMember(0, 0);
  HoldMember();
}

void kxPlayer_5_WOJ::HoldMember() {
  WithdrawStand(0);
  // The member comes out again on the fighter's next idle frame.
  partnerReleaseRequest = 1;
}

void kxPlayer_5_WOJ::StandOffAtOnce(int32_t withEffect) {
  kxPlayer_TeamStyle::StandOffAtOnce(withEffect);
  if (keepModeOnDismiss_ || IsSupportFighter() || partnerMode != 0 || IsSnail()) return;
  SwitchToMember(0, 0);
  HoldMember();
}

void kxPlayer_5_WOJ::HideStandForSuperAttack() {
  keepModeOnDismiss_ = true;
  kxPlayer_TeamStyle::HideStandForSuperAttack();
  keepModeOnDismiss_ = false;
}

void kxPlayer_5_WOJ::RestoreWithdrawnStand(int32_t effect, int32_t throughIn) {
  if (partnerMode == 1 && qew != nullptr) qew->SetComeOutEnabled(0);
  kxPlayer_TeamStyle::RestoreWithdrawnStand(effect, throughIn);
}

void kxPlayer_5_WOJ::StartBaseNeutralAnimation() {
  if (partnerMode == 1)
    kxPlayer_TeamStyle::StartBaseNeutralAnimation();
  else
    kxPlayer_StandStyle::StartBaseNeutralAnimation();
}

void kxPlayer_5_WOJ::StopCoordEffect() {
  kxPlayer::StopCoordEffect();
  if (partnerMode == 0 && qew != nullptr) qew->StopCoordEffect();
}

void kxPlayer_5_WOJ::StartGhhaFollow() {
  kxPlayer_TeamStyle::StartGhhaFollow();
  if (!IsAgingHeld()) ResetAging();
}

void kxPlayer_5_WOJ::ConsumePartnerReleaseRequest() {
  if (partnerReleaseRequest == 0) return;
  if (kxCharacter_Stand* partner = GetStandCharacter()) partner->SetComeOutEnabled(1);
  RestoreWithdrawnStand(1, 1);
  partnerReleaseRequest = 0;
}

// ---- Trap ----

void kxPlayer_5_WOJ::StartTrap(int32_t skillObjectId, int32_t holdButton) {
  trapPulled = 0;
  trapSkillId = skillObjectId;
  trapHoldButton = GetCpu() != nullptr ? kCpuTrapButton : holdButton;
  GetActionManager().SetEnabled(kActStyle, 0);
}

void kxPlayer_5_WOJ::EndTrap() {
  trapSkillId = -1;
  trapHoldButton = 0;
  trapPulled = 0;
  GetActionManager().SetEnabled(kActStyle, 1);
}

void kxPlayer_5_WOJ::RemoveTrapObject() {
  if (trapSkillId == -1) return;
  if (kxGameObjectSkill* object = FindSkillObject(trapSkillId)) {
    object->active = 0;
    object->RequestRemoval(0.0f);
  }
}

bool kxPlayer_5_WOJ::IsInSpm1Loop() const {
  kxPlayerActionCommand* action = GetActionManager().GetCurrentAction();
  if (auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) action = d->GetInnermost();
  return IsKindOf<kxPlAct_5_WOJ_SPM1_Loop>(action) != nullptr;
}

bool kxPlayer_5_WOJ::IsInTrapBreakingScene() const {
  if (kxBattleDirectionManager::IsDirectionKind(12, -1) || kxBattleDirectionManager::IsDirectionKind(6, -1))
    return true;
  const int32_t id = GetActionManager().GetCurrentId();
  return id == kActProvoke || id == kActGhhaStart;
}

void kxPlayer_5_WOJ::UpdateTrap() {
  if (trapHoldButton == 0) return;
  if (FindSkillObject(trapSkillId) == nullptr) {
    EndTrap();
    PartnerAction(kActSpm10);
  }
  if (trapPulled == 1) {
    EndTrap();
    PartnerAction(kActSpm07);
    return;
  }
  if (IsInTrapBreakingScene()) {
    BreakTrap();
    return;
  }
  if (trapHoldButton == 0) return;
  if (GetCpu() == nullptr &&
      (GetInput().TestButton(trapHoldButton) || GetInput().TestButtonAt(trapHoldButton, 0, false)))
    return;
  RemoveTrapObject();
  EndTrap();
  PartnerAction(kActSpm10);
}

void kxPlayer_5_WOJ::OnEvent(const kxEventRecord* event) {
  kxPlayer_TeamStyle::OnEvent(event);
  if (event == nullptr || event->argCount <= 0) return;
  static const uint32_t kStopped = kxEventNameHash("BeginTimeStopped");
  static const uint32_t kSkipped = kxEventNameHash("BeginTimeSkipped");
  static const uint32_t kCleared = kxEventNameHash("SkillClearedAnother");
  static const uint32_t kVanish = kxEventNameHash("SkillVanish");
  const int32_t word = static_cast<int32_t>(event->args[0].value);
  if (event->nameHash == kStopped && word == GetSide()) {
    EndTrap();
    if (zev != nullptr) zev->EndHookInGround();
  } else if (event->nameHash == kSkipped && word == GetSide()) {
    RemoveTrapObject();
    EndTrap();
    PartnerAction(kActSpm10);
  } else if ((event->nameHash == kCleared || event->nameHash == kVanish) && trapHoldButton != 0 && zev != nullptr &&
             word == static_cast<int32_t>(zev->GetId())) {
    EndTrap();
    PartnerAction(kActSpm10);
  }
}

void kxPlayer_5_WOJ::BreakTrap() {
  RemoveTrapObject();
  EndTrap();
  if (zev != nullptr) zev->EndHookInGround();
}

void kxPlayer_5_WOJ::ApplyAttackResult(kxDamageInfo& hit) {
  if (partnerMode == 0) {
    kxPlayer_StandStyle::ApplyAttackResult(hit);
    return;
  }
  kxPlayer_TeamStyle::ApplyAttackResult(hit);
  kxCharacter_Stand* partner = GetStandCharacter();
  if (partner != nullptr && telvaDunDerivePending != 0 && !partner->IsStandState("NoDisp"))
    partner->ChangeStandState("DmgOwner");
  // A real blow breaks the trap even while the member keeps its move.
  const bool flinched = partner != nullptr && partner->IsStandState("DmgOwner");
  if (trapHoldButton != 0 && (flinched || hit.attributes.Test(kxDamageAttr::RealHit))) BreakTrap();
}

void kxPlayer_5_WOJ::ApplyCounteredResult(kxDamageInfo& hit) {
  if (partnerMode == 0) {
    kxPlayer_StandStyle::ApplyCounteredResult(hit);
    return;
  }
  kxPlayer_TeamStyle::ApplyCounteredResult(hit);
  kxCharacter_Stand* partner = GetStandCharacter();
  if (partner == nullptr) return;
  if ((telvaDunDerivePending != 0 || IsInSpm1Loop()) && !partner->IsStandState("NoDisp"))
    partner->ChangeStandState("DmgOwner");
  if (trapHoldButton != 0 && partner->IsStandState("DmgOwner")) BreakTrap();
}

void kxPlayer_5_WOJ::ApplySupportHitResult(kxDamageInfo& hit) {
  kxPlayer_TeamStyle::ApplySupportHitResult(hit);
  if (partnerMode != 1 || zev == nullptr) return;
  if (!zev->IsStandState("NoDisp")) zev->ChangeStandState("DmgOwner");
  if (IsKindOf<kxPlAct_Dmg_Blown>(GetActionManager().GetCurrentAction()) != nullptr) {
    zev->SetReturnAfterDamage();
    zev->SetActive(1);
  }
}

// ---- Motion commands ----

namespace {

// The world matrix of a character's coordinate; false without it.
bool CoordMatrix(const kxPlayer* who, const char* name, zokxMatrix44* out) {
  const kxGameObjDraw* model = who != nullptr ? who->GetModel() : nullptr;
  zokxTransformNode* node = model != nullptr ? model->FindCoord(name, 0) : nullptr;
  if (node == nullptr) return false;
  node->UpdateWorldChain();
  *out = node->GetWorldMatrix();
  return true;
}

}  // namespace

void kxPlayer_5_WOJ::ShootImpact() {
  kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr || zev == nullptr) return;
  zokxMatrix44 stringM, handM, targetM, trallM;
  if (!CoordMatrix(zev, kxPlayer_5_ZEV::kStringBone, &stringM) || !CoordMatrix(this, "r hand", &handM) ||
      !CoordMatrix(enemy, "t0", &targetM) || !CoordMatrix(this, "trall", &trallM))
    return;
  const zokxVector3 s = stringM.GetTranslation();
  const zokxVector3 t = targetM.GetTranslation();
  const zokxVector3 hand = handM.GetTranslation();
  zokxVector3 d(t.x - s.x, t.y - s.y, t.z - s.z);
  zokxVector3 position = s;
  zokxVector3 direction(0.0f, 1.0f, 0.0f);
  const float lengthSq = d.x * d.x + d.y * d.y + d.z * d.z;
  if (lengthSq > kAgingEpsilon) {
    const float inv = 1.0f / std::sqrt(lengthSq);
    d = zokxVector3(d.x * inv, d.y * inv, d.z * inv);
    const float along = d.x * (hand.x - s.x) + d.y * (hand.y - s.y) + d.z * (hand.z - s.z);
    position = zokxVector3(s.x + d.x * along, s.y + d.y * along, s.z + d.z * along);
    direction = d;
  }
  const int32_t skillId = LookupNamedId(GetSkillTable(), kImpactSkillSlot);
  if (skillId < 0) return;
  if (LaunchSkill(skillId, position, direction, trallM.GetAxisY()) != 0) return;
  // The current action hears of the object, and so does the partner's (the
  // member's launch waits for it).
  NotifyMotionEvent(18, GetLastSkillObjectId());
}

void kxPlayer_5_WOJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field command(event->text);
    if (command.Is("SHOOT_IMPACT")) {
      ShootImpact();
    } else if (command.Is("AGING_LV_MAX")) {
      SetAgingLevel(kAgingMaxLevel);
      agingGauge.SetClamped(agingGauge.GetMax());
      if (kxPlayer* enemy = GetEnemy()) {
        kxHealthRequest request;
        request.conditionId = kAgingCondition;
        if (kxHealthManager* health = enemy->GetHealthManager()) health->Add(request);
      }
    } else if (command.Is("FCV_ON")) {
      StartAnimationSceneEffect();
    } else if (command.Is("FCV_OFF")) {
      if (kxGameObjDraw* model = GetModel()) model->ReleaseSceneEffect();
    }
  }
  kxPlayer_TeamStyle::ExecMotionCommand(event, next);
}

void kxPlayer_5_WOJ::StartAnimationSceneEffect() {
  kxGameObjDraw* model = GetModel();
  const kxCharaFileSet* files = GetCharaFileSet();
  if (model == nullptr || files == nullptr || model->sceneEffect != nullptr) return;
  const char* name = GetCurrentAnmName();
  if (name == nullptr || name[0] == 0) return;
  // The curves are looked for in every file the fighter loaded.
  for (int32_t group = 0; group < 16; ++group)
    for (int32_t i = 0; i < files->GetGroupCount(group); ++i)
      if (model->LoadSceneEffect(files->GetPath(group, i), name) != 0) return;
}

void kxPlayer_5_WOJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kZev("STYLE_ZEV"), kQew("STYLE_QEW"), kWait("TELVA_DR_WAIT");
  keys->push_back(partnerMode == 0 ? kQew.hash : kZev.hash);
  const kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && enemy->GetActionManager().GetCurrentId() != kActStringBind) keys->push_back(kWait.hash);
  kxPlayer_TeamStyle::EvalCpuCondition(keys);
}

// ---- The snail form ----

bool kxPlayer_5_WOJ::HasSnailsAnm() {
  if (partnerMode == 1) {
    if (zev != nullptr) {
      zev->RequestStandState("Out");
      Play(zev, kAnmStyleOut);
    }
    return kxPlayer::HasSnailsAnm();
  }
  // The Stand goes without the member taking over: the fighter turns into
  // the snail.
  if (!kxPlayer::HasSnailsAnm()) return false;
  keepModeOnDismiss_ = true;
  StandOffAtOnce(0);
  keepModeOnDismiss_ = false;
  return true;
}

bool kxPlayer_5_WOJ::EndSnails() {
  if (!kxPlayer::HasSnailsAnm()) return false;
  // A member kept back comes out by its release instead.
  if (!IsStandWithdrawn()) CallMemberBack(1);
  return true;
}
