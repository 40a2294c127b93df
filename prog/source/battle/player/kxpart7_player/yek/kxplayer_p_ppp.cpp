#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"

#include <cmath>
#include <cstring>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "database/kxplayerparam.h"
#include "model/zokxclump.h"
#include "zokxhash.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_blown_spin_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_collapse.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_down.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_downland_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_freeze.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_gaugecancel.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_just_guard_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_land_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_nut_crouch_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_nut_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_provoke_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_quick_horseback.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_style_horseback.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_cancel_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_defence_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp01.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp02.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_ghha_l.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_ghha_s.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_hha_owner.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spm_owner.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_hhastart.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_rideoff.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_throwgasolinecan.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_throwknives.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_throwmatch.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_timestopped.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_timestopped_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_timestop_counter.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_unableattack.h"
#include "battle/player/kxpart7_player/yek/kxhorse_s_sss.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/kxstandtimestop.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_P_PPP, "kxPlayer_P_PPP", kxPlayer_HorsebackStyle);

namespace {

constexpr int32_t kPppActNut = 1, kPppActThrow = 127, kPppActStyle = 112, kPppActQuickMount = 140;
constexpr int32_t kPppActTimeStopCounterA = 75, kPppActTimeStopCounterB = 76;
constexpr int32_t kPppStandingGround = 2;
constexpr int32_t kPppAnmRideOn = 537, kPppAnmQuickRideOn = 463, kPppAnmRideOff = 538;
constexpr int32_t kPppAnmHorseRest = 61;
constexpr int32_t kPppPowerUpStartEffect = 293, kPppPowerUpAuraEffect = 294, kPppPowerUpEndEffect = 295;
constexpr int32_t kPppGasolineCondition = 75;

const char* const kPppAura = "AURA";

kxDuelManager* PppDuel() { return kxGame::Get().owned.duelManager; }

kxDuelTimeStopManager* PppStopManager() {
  kxDuelManager* duel = PppDuel();
  return duel != nullptr ? &duel->GetTimeStopManager() : nullptr;
}

bool PppDuelStopActive() {
  const kxDuelTimeStopManager* stop = PppStopManager();
  return stop != nullptr && stop->IsActive();
}

// The text of a motion-event record, whole within its field.
bool PppEventTextIs(const kxMotionEventRecord* event, const char* text) {
  if (event == nullptr) return false;
  const size_t length = strnlen(event->text, sizeof event->text);
  return std::strlen(text) == length && std::memcmp(event->text, text, length) == 0;
}

bool PppHasKey(const kxGameObjectSkill* skill, const uint32_t* keys, int32_t count) {
  const uint32_t key = skill->GetSkillIdHash();
  for (int32_t i = 0; i < count; ++i)
    if (keys[i] == key) return true;
  return false;
}

void PppLetGo(kxGameObjectSkill* skill, int32_t event, bool resume) {
  skill->FireEvent(event);
  if (!resume) return;
  skill->visuals.SetAnimationSpeed(1.0f);
  skill->Resume(false, true);
}

// One id appended once.
void PppAppendId(zokxVector<int32_t>& list, int32_t id) {
  for (int32_t listed : list)
    if (listed == id) return;
  list.push_back(id);
}

// The on-foot forms of the base animations ("S_" after the group prefix).
struct PppAnmRange {
  int32_t first, last, mapped;
};
constexpr PppAnmRange kPppFootAnimations[] = {
    {41, 48, 51},    {72, 73, 76},    {84, 89, 92},    {105, 112, 113}, {169, 169, 171},
    {175, 175, 184}, {177, 177, 186}, {179, 179, 188}, {183, 183, 189}, {196, 206, 207},
    {229, 231, 232}, {252, 252, 253}, {635, 637, 638},
};

}  // namespace

// ---- Construction ----

kxPlayer_P_PPP::kxPlayer_P_PPP(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
  Construct();
  if (auto* own = kxNew<kxHorse_S_SSS>(manager)) {
    manager.AddCharacter(own);
    SetHorse(own, kHorseCharaId);
  }
  if (auto* partner = kxNew<kxStand_V_VVV>(manager)) {
    manager.AddCharacter(partner);
    companion = partner;
  }
}

kxPlayer_P_PPP::kxPlayer_P_PPP() { Construct(); }

void kxPlayer_P_PPP::Construct() {
  horseCharaId = kHorseCharaId;
  companionCharaId = kCompanionCharaId;
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 53, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  SetEasyBeatStep(4, 0, 0, 0);
  ridingSpmEntries[0] = {50, 6, 0};
  ridingSpmEntries[1] = {51, 7, 0};
  ridingSpmEntries[2] = {81, 6, 0};
  ridingSpmEntries[3] = {114, 7, 0};
}

kxPlayer_P_PPP::~kxPlayer_P_PPP() {
  kxCharacterManager& manager = GetCharacterManager();
  if (kxStand_V_VVV* partner = companion) {
    companion = nullptr;
    partner->DestroyHitShapes();
    const uint32_t id = partner->GetId();
    if (manager.Find(id) == partner) manager.Remove(id);
  }
  RemoveOwnHorse();
}

// ---- Set-up ----

void kxPlayer_P_PPP::RequestCompanionColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant,
                                                 int32_t stageId, int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId;
  if (set == nullptr) return;
  // Not by the fighter's load list, whose colour files are numbered from
  // 10: the horse's and the companion's take the side's colour itself.
  set->RequestCharaSet(kHorseCharaId, 0, colour, side, isSupport != 0);
  set->RequestCharaSet(kCompanionCharaId, 0, colour, side, isSupport != 0);
}

void kxPlayer_P_PPP::OnPartVisibility(int32_t value) {
  kxPlayer_HorsebackStyle::OnPartVisibility(value);
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || model->clump == nullptr || GetCostume() != 0) return;
  const char* code = GetCharaModelCode(GetCharaId(), 0);
  if (code == nullptr) return;
  const std::string body = std::string(code) + "bod1";
  const uint32_t name = NameCrc32String(kxObjectNames::InstanceName(model->clump));
  if (name == NameCrc32String(body.c_str()) || name == NameCrc32String((body + "_f").c_str()))
    model->clump->SetModelPattern(static_cast<uint32_t>(GetColour() + 10));
}

void kxPlayer_P_PPP::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_HorsebackStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (kxCharacterEffect* effects = GetEffects()) {
    effects->AddGroup(kPppAura);
    effects->AddToGroup("T0_01", kPppAura);
  }
  if (companion != nullptr) {
    companion->SetupCompanion(this, side, colour, sideSetting, isSupport);
  }
  OnPartVisibility(0);
  bodyHitSeparate = 0;
  const kxConstParamTable& constants = GetConstParam();
  guardRecoveryRateLv3 = constants.GetFloat("GrdPowRcvRateLv3");
  guardRecoveryDamageRateLv3 = constants.GetFloat("GrdPowRcvDmgRateLv3");
  guardRecoveryRateLv3Horseback = constants.GetFloat("GrdPowRcvRateLv3Horseback");
  guardRecoveryDamageRateLv3Horseback = constants.GetFloat("GrdPowRcvDmgRateLv3Horseback");
}

void kxPlayer_P_PPP::RegisterTasks() {
  kxPlayer_HorsebackStyle::RegisterTasks();
  if (companion != nullptr) companion->CreateHitShapes(GetSide());
}

void kxPlayer_P_PPP::RegisterActions(kxPlayer* opponent) {
  kxPlayer_HorsebackStyle::RegisterActions(opponent);
  // The common actions that know the companion.
  AddAction<kxPlAct_7_YEK02_Nut_Stand>(1, "Nut", 1);
  AddAction<kxPlAct_7_YEK02_Nut_Crouch_Stand>(2, "Nut_Crouch", 1);
  AddAction<kxPlAct_7_YEK02_Land_Stand>(12, "Land", 2);
  AddAction<kxPlAct_7_YEK02_Dmg_Down>(20, "Dmg_Down", 7);
  AddAction<kxPlAct_7_YEK02_Dmg_Collapse>(22, "Dmg_Collapse", 7);
  AddAction<kxPlAct_7_YEK02_Dmg_DownLand_Stand>(19, "Dmg_DownLand", 7);
  AddAction<kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand>(29, "Dmg_Blown_Spin", 7);
  AddAction<kxPlAct_7_YEK02_Dmg_Freeze>(40, "Dmg_Freeze", 7);
  AddAction<kxPlAct_7_YEK02_Style_Horseback>(kPppActStyle, "hourseback", 6);
  AddAction<kxPlAct_7_YEK02_Quick_Horseback>(kPppActQuickMount, "QuickHourseback", 6);
  GetActionManager().SetHudCommandId(kPppActStyle, kHudMountCommand);
  GetActionManager().SetHudCommandId(kPppActQuickMount, kHudMountCommand);
  AddAction<kxPlAct_7_YEK02_GaugeCancel>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_7_YEK02_Just_Guard_Stand>(136, "JustGuard", 4);
  AddAction<kxPlAct_7_YEK02_Throw_Stand>(kPppActThrow, "Throw", 6);
  AddAction<kxPlAct_7_YEK02_Throw_Cancel_Stand>(128, "ThrowCancel", 6);
  AddAction<kxPlAct_7_YEK02_Throw_Defence_Stand>(129, "ThrowDefence", 6);
  AddAction<kxPlAct_7_YEK02_Provoke_Stand>(144, "Provoke", 6);
  AddAction<kxPlAct_P_PPP_UnableAttack>(149, "UnableAttack", 6);
  // The super-attack start spends 200 gauge as it begins.
  RegisterGaugedSuperAttackStart(kxNew<kxPlAct_P_PPP_GHHA_S>(this, &GetActionManager(), "GHHA", 6), 200.0f);
  AddAction<kxPlAct_P_PPP_GHHA_L>(125, "GHHA_Leader", 6);
}

void kxPlayer_P_PPP::RegisterDefaultMoveActions() {
  kxPlayer_HorsebackStyle::RegisterDefaultMoveActions();
  AddAction<kxPlAct_7_YEK02_Nut_Stand>(1, "Nut", 1);
  AddAction<kxPlAct_7_YEK02_Dmg_Down>(20, "Dmg_Down", 7);
  AddAction<kxPlAct_7_YEK02_Dmg_DownLand_Stand>(19, "Dmg_DownLand", 7);
}

kxPlAct_SpecialMove* kxPlayer_P_PPP::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "Pppp01") return kxNew<kxPlAct_P_PPP01>(this, m, name, priority);
  if (kind == "Pppp02") return kxNew<kxPlAct_P_PPP02>(this, m, name, priority);
  if (kind == "Pppp03") return kxNew<kxPlAct_P_PPP_SPM_Owner>(this, m, name, priority);
  if (kind == "Pppp04") return kxNew<kxPlAct_P_PPP_HHA_Owner>(this, m, name, priority);
  if (kind == "timeStopCounter") return kxNew<kxPlAct_P_PPP_TimeStop_Counter>(this, m, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_P_PPP::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "Pppp05") return kxNew<kxPlAct_P_PPP_SPMD_ThrowMatch>(inner, this, m, name, priority);
  if (key == "Pppp06") return kxNew<kxPlAct_P_PPP_SPMD_ThrowKnives>(inner, this, m, name, priority);
  if (key == "Pppp07") return kxNew<kxPlAct_P_PPP_SPMD_ThrowGasolineCan>(inner, this, m, name, priority);
  if (key == "Pppp08") return kxNew<kxPlAct_P_PPP_SPMD_RideOff>(inner, this, m, name, priority);
  if (key == "Pppp09") return kxNew<kxPlAct_P_PPP_SPMD_HHAStart>(inner, this, m, name, priority);
  if (key == "Pppp10") return kxNew<kxPlAct_P_PPP_SPMD_TimeStopped>(inner, this, m, name, priority);
  if (key == "Pppp11") return kxNew<kxPlAct_P_PPP_SPMD_TimeStopped_Stand>(inner, this, m, name, priority);
  return nullptr;
}

// ---- The companion ----

kxPlayer* kxPlayer_P_PPP::GetCompanion() const { return companion; }

bool kxPlayer_P_PPP::IsCompanionActive() const { return companion != nullptr && companion->IsActive() != 0; }

void kxPlayer_P_PPP::SummonCompanion(int32_t effect) {
  keepCompanionOut = 1;
  if (companion != nullptr) {
    companion->SetAppearRequestEnabled(0);
    companion->Summon(effect);
  }
  thrownFromHorse = 0;
}

void kxPlayer_P_PPP::DismissCompanion(int32_t effect) {
  keepCompanionOut = 0;
  if (companion == nullptr) return;
  companion->SetAppearRequestEnabled(0);
  companion->Dismiss(effect);
}

void kxPlayer_P_PPP::CompanionAppearOnRequest(int32_t effect, int32_t withInAnimation) {
  if (IsRiding() != 0) return;
  keepCompanionOut = 1;
  if (companion != nullptr) companion->AppearOnRequest(effect, withInAnimation);
  thrownFromHorse = 0;
}

void kxPlayer_P_PPP::CompanionDismissAndEnable(int32_t effect) {
  if (IsRiding() != 0 || companion == nullptr) return;
  companion->DismissAndEnable(effect);
}

bool kxPlayer_P_PPP::KeepsCompanionOut() const {
  return IsCompanionActive() && IsRiding() == 0 && keepCompanionOut != 0;
}

int32_t kxPlayer_P_PPP::IsCompanionAppearRequestEnabled() const {
  return IsCompanionActive() ? companion->IsAppearRequestEnabled() : 0;
}

void kxPlayer_P_PPP::MirrorCompanionFlags() {
  if (companion == nullptr) return;
  companion->follow = 1;
  companion->motionFollow = 1;
  companion->SetMirrorOwnerFlags();
}

void kxPlayer_P_PPP::UnmirrorCompanionFlags() {
  if (companion == nullptr) return;
  companion->follow = 0;
  companion->motionFollow = 0;
  companion->ClearMirrorOwnerFlags();
}

void kxPlayer_P_PPP::RestoreCompanionOffset() {
  if (companion == nullptr) return;
  companion->standOffset = companion->standOffsetDefault;
  companion->ResetPosition(1);
  companion->follow = 0;
}

int32_t kxPlayer_P_PPP::IsCompanionActionFlagSet() const {
  return companion != nullptr ? companion->IsActionFlagSet() : 0;
}

bool kxPlayer_P_PPP::SetAnmUnfollowed(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                      uint32_t conditionFlags, int32_t privateRow) {
  if (!HasAnm(anmId)) return false;
  if (!IsCompanionActive()) return SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  const int32_t held = companion->motionFollow;
  companion->motionFollow = 0;
  const bool played = SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  companion->motionFollow = held;
  return played;
}

bool kxPlayer_P_PPP::SubstituteAnimation(int32_t* outId, int32_t inId) const {
  if (outId == nullptr) return false;
  *outId = inId;
  if (IsRiding() != 0) return RemapAnimationId(outId, inId) && *outId != inId;
  for (const PppAnmRange& range : kPppFootAnimations) {
    if (inId < range.first || inId > range.last) continue;
    *outId = range.mapped + (inId - range.first);
    return true;
  }
  return false;
}

// ---- Condition flags and CPU keys ----

uint32_t kxPlayer_P_PPP::AddConditionBits(uint32_t flags) const {
  flags |= kxPlayer_7_YEK::CorpseBits(GetCorpseCount(), IsSupportBody() != 0);
  if (powerUpActive != 0) flags |= 0x100u;
  if (IsRiding() == 0) flags |= 0x800000u;
  if (GetGauge() >= GetGaugeMax()) flags |= 0x1000u;
  return flags;
}

void kxPlayer_P_PPP::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_HorsebackStyle::GetConditionFlags(flags);
  if (flags != nullptr) *flags = AddConditionBits(*flags);
}

void kxPlayer_P_PPP::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName kPowerUpOn("POWERUP_ON");
  static const kxHashedName kPowerUpOff("POWERUP_OFF");
  static const kxHashedName kGasoline("EC_EN_GASOLINE");
  static const kxHashedName kPossess("CPS_POSSESS");
  static const kxHashedName kPossessNot("CPS_POSSESS_NOT");
  keys->push_back(powerUpActive != 0 ? kPowerUpOn.hash : kPowerUpOff.hash);
  const kxPlayer* opponent = GetEnemy();
  const kxHealthManager* health = opponent != nullptr ? opponent->GetHealthManager() : nullptr;
  if (health != nullptr && health->GetCount(kPppGasolineCondition) > 0) keys->push_back(kGasoline.hash);
  keys->push_back(GetCorpseCount() > 0 ? kPossess.hash : kPossessNot.hash);
  kxPlayer_HorsebackStyle::EvalCpuCondition(keys);
}

// ---- Frame steps ----

void kxPlayer_P_PPP::PreCtrl() {
  kxPlayer_HorsebackStyle::PreCtrl();
  if (companion != nullptr) companion->PreCtrl();
}

void kxPlayer_P_PPP::Ctrl() {
  kxPlayer_HorsebackStyle::Ctrl();
  if (IsCompanionActive()) companion->Ctrl();
  if (kxGame::IsEvenDuelFrame() && releaseThrownObjects != 0) {
    const kxPlayer* opponent = GetEnemy();
    if (opponent != nullptr && opponent->IsModelVisible() != 0) ReleaseAllThrownObjects();
  }
  HoldThrownObjects();
  TrimEffectFireObjects();
  if (ignitionObjectId != -1) {
    if (kxGameObjectSkill* skill = FindSkillObject(ignitionObjectId)) skill->FireEvent(0);
    if (kxPlayer* opponent = GetEnemy())
      if (kxHealthManager* health = opponent->GetHealthManager()) health->Remove(kPppGasolineCondition);
    ignitionObjectId = -1;
  }
}

int32_t kxPlayer_P_PPP::DecideAction() {
  const int32_t result = kxPlayer_HorsebackStyle::DecideAction();
  if (kxGame::IsEvenDuelFrame() && !PppDuelStopActive()) LetGoHeldObjects();
  return result;
}

void kxPlayer_P_PPP::PostCtrl() {
  kxPlayer_HorsebackStyle::PostCtrl();
  StepFallingObjects();
  // Taken with its head's place, for the opponent's next look.
  lookAtVolumeValid = ComputeLookAtVolume(&lookAtVolume) ? 1 : 0;
}

void kxPlayer_P_PPP::PostCtrlAnmAndMove() {
  kxPlayer_HorsebackStyle::PostCtrlAnmAndMove();
  if (IsCompanionActive()) companion->CtrlAnmAndMove();
}

void kxPlayer_P_PPP::PostAfterCharacterCollisionA() {
  kxPlayer_HorsebackStyle::PostAfterCharacterCollisionA();
  if (IsCtrlEnabled() && IsPresent() && !IsInHitStop() && IsCompanionActive()) companion->AfterCharacterCollisionA();
}

void kxPlayer_P_PPP::PostAfterCharacterCollisionWork() {
  kxPlayer_HorsebackStyle::PostAfterCharacterCollisionWork();
  if (!IsCompanionActive()) return;
  companion->AfterCharacterCollisionWork();
  if (!IsCompanionActive()) return;
  companion->RefreshModelTransform();
  companion->UpdateFaceAndEffects();
}

void kxPlayer_P_PPP::ExecuteDelayedFunctions() {
  kxPlayer_HorsebackStyle::ExecuteDelayedFunctions();
  if (companion != nullptr) companion->ExecuteDelayedFunctions();
}

void kxPlayer_P_PPP::PostDrawBody() {
  kxPlayer_HorsebackStyle::PostDrawBody();
  if (IsCompanionActive() && hidden == 0) companion->Draw();
}

void kxPlayer_P_PPP::Show() {
  kxPlayer_HorsebackStyle::Show();
  if (companion != nullptr)
    if (kxCharacterEffect* effects = companion->GetEffects()) effects->SetGroupFlags(kPppAura, 1, 1);
}

void kxPlayer_P_PPP::Hide() {
  kxPlayer_HorsebackStyle::Hide();
  if (companion != nullptr)
    if (kxCharacterEffect* effects = companion->GetEffects()) effects->SetGroupFlags(kPppAura, 0, 0);
}

// ---- Operations the companion joins ----

void kxPlayer_P_PPP::SetEnemy(kxPlayer* other) {
  kxPlayer_HorsebackStyle::SetEnemy(other);
  if (companion != nullptr) companion->SetEnemy(other);
}

void kxPlayer_P_PPP::SetActive(int32_t active) {
  kxPlayer_HorsebackStyle::SetActive(active);
  if (companion != nullptr) companion->SetActive(active);
}

void kxPlayer_P_PPP::SetSpeedRate(float rate) {
  kxPlayer_HorsebackStyle::SetSpeedRate(rate);
  if (companion != nullptr && companion->IsSetUp()) companion->SetSpeedRate(rate);
}

void kxPlayer_P_PPP::SetMirror(int32_t flag) {
  kxPlayer_HorsebackStyle::SetMirror(flag);
  if (companion != nullptr) companion->SetMirror(flag);
}

void kxPlayer_P_PPP::MarkAsSupport() {
  kxPlayer_HorsebackStyle::MarkAsSupport();
  if (companion != nullptr) companion->MarkAsSupport();
}

void kxPlayer_P_PPP::SetModelFloat(float value, int32_t a, int32_t b) {
  kxPlayer_HorsebackStyle::SetModelFloat(value, a, b);
  if (companion != nullptr) companion->SetModelFloat(value, a, b);
}

void kxPlayer_P_PPP::SetModelInt(int32_t value, int32_t b) {
  kxPlayer_HorsebackStyle::SetModelInt(value, b);
  if (companion != nullptr) companion->SetModelInt(value, b);
}

void kxPlayer_P_PPP::StopHitEffect() {
  kxPlayer_HorsebackStyle::StopHitEffect();
  if (companion != nullptr) companion->StopHitEffect();
}

void kxPlayer_P_PPP::ResetHitShapeGroup(int32_t index) {
  kxPlayer_HorsebackStyle::ResetHitShapeGroup(index);
  if (companion != nullptr) companion->ResetHitShapeGroup(index);
}

void kxPlayer_P_PPP::UpdateFacing(int32_t force) {
  kxPlayer_HorsebackStyle::UpdateFacing(force);
  if (companion != nullptr && companion->motionFollow != 0) companion->UpdateFacing(force);
}

bool kxPlayer_P_PPP::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  const bool own = kxPlayer_HorsebackStyle::CanChangeAction(pending, request);
  return companion != nullptr ? own && companion->CanChangeAction(pending, request) : own;
}

void kxPlayer_P_PPP::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  kxPlayer_HorsebackStyle::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  // The companion out beside the fighter plays along while it follows.
  if (IsCompanionActive()) companion->SetAnmInternalIfLinked(anmId, speed, blendFrames, start, conditionFlags, 0);
}

void kxPlayer_P_PPP::NotifyMotionEvent(int32_t kind, int32_t argument) {
  GetActionManager().NotifyMotionEvent(kind, argument);
  if (companion != nullptr) companion->GetActionManager().NotifyMotionEvent(kind, argument);
}

int32_t kxPlayer_P_PPP::GetItemCountV() {
  const int32_t result = kxPlayer_HorsebackStyle::GetItemCountV();
  if (!IsCompanionActive()) return result;
  if (companion->IsAppearRequestEnabled() != 0) {
    keepCompanionOut = 0;
    companion->SetAppearRequestEnabled(0);
  }
  companion->GetItemCountV();
  return result;
}

// ---- Motion events ----

int32_t kxPlayer_P_PPP::OnME_STAND_DRAW_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (companion != nullptr) companion->Appear();
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_DRAW_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (companion != nullptr) companion->Disappear();
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  const int32_t effect = event != nullptr && event->a0 > 0 ? 1 : 0;
  if (event != nullptr && event->a1 != 0)
    CompanionAppearOnRequest(effect, 1);
  else
    SummonCompanion(effect);
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  const int32_t effect = event != nullptr && event->a0 > 0 ? 1 : 0;
  if (event != nullptr && event->a1 != 0)
    CompanionDismissAndEnable(effect);
  else
    DismissCompanion(effect);
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_ACTION_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (companion != nullptr) companion->actionOn = 1;
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_ACTION_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (companion != nullptr) companion->actionOn = 0;
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_OFFSET_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (companion != nullptr) companion->OnME_STAND_OFFSET_SET(event, next);
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_OFFSET_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (companion != nullptr) companion->OnME_STAND_OFFSET_RESET(event, next);
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_RESET_POS(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (companion != nullptr) companion->ResetPosition(1);
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_BODYHIT_SEPARATE_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  bodyHitSeparate = 1;
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_STAND_BODYHIT_SEPARATE_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  bodyHitSeparate = 0;
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_PICKUP_CORPSE(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  kxPlayer_7_YEK::PickUpCorpse(*this);
  return 1;
}

int32_t kxPlayer_P_PPP::OnME_RELEASE_CORPSE(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  kxPlayer_7_YEK::ReleaseCorpse(*this);
  return 1;
}

void kxPlayer_P_PPP::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (PppEventTextIs(event, "PROJECTION_IGNORE")) {
    projectionIgnore = 1;
  } else if (PppEventTextIs(event, "PROJECTION_DEFAULT")) {
    projectionIgnore = 0;
  } else if (companion != nullptr) {
    const bool rideOn = PppEventTextIs(event, "STAND_RIDE_ON");
    const bool quickRideOn = PppEventTextIs(event, "STAND_QUICK_RIDE_ON");
    const bool rideOff = PppEventTextIs(event, "STAND_RIDE_OFF");
    if (rideOn || quickRideOn || rideOff) {
      companion->Appear();
      companion->SetAnmInternal(rideOff  ? kPppAnmRideOff
                                : rideOn ? kPppAnmRideOn
                                         : kPppAnmQuickRideOn,
                                1.0f, -1, 0, 0, 0);
      keepCompanionOut = rideOff ? 1 : 0;
      companion->SetAppearRequestEnabled(0);
      companion->RequestStandState(rideOff ? "RideOff" : "RideOn");
    }
  }
  kxPlayer_HorsebackStyle::ExecMotionCommand(event, next);
}

// ---- Thrown objects ----

kxGameObjectSkill* kxPlayer_P_PPP::ThrownObject(int32_t objectId, const uint32_t* keys, int32_t count) const {
  kxGameObjectSkill* skill = FindSkillObject(objectId);
  if (skill == nullptr || skill->side != GetSide() || !PppHasKey(skill, keys, count)) return nullptr;
  return skill;
}

bool kxPlayer_P_PPP::CanThrow(const uint32_t* keys, int32_t count, int32_t limit) const {
  if (!IsStoppingTime()) return true;
  int32_t standing = 0;
  zokxVector<kxGameObjectSkill*> found;
  for (int32_t i = 0; i < count; ++i) {
    found.clear();
    CollectSkillObjectsByIdHash(&found, keys[i], GetSide());
    standing += static_cast<int32_t>(found.size());
  }
  return standing <= limit;
}

void kxPlayer_P_PPP::OnMatchThrown(int32_t objectId) {
  if (kxGameObjectSkill* skill = ThrownObject(objectId, kMatchKeys, 3)) {
    PppAppendId(matchObjects, objectId);
    skill->Suspend(false, true);
  }
  FallingObject record;
  record.objectId = objectId;
  fallingObjects.push_back(record);
}

void kxPlayer_P_PPP::OnKnivesThrown(int32_t objectId) {
  if (ThrownObject(objectId, kKnifeKeys, 3) != nullptr) PppAppendId(knifeObjects, objectId);
}

void kxPlayer_P_PPP::OnGasolineCanThrown(int32_t objectId) {
  if (ThrownObject(objectId, kGasolineCanKeys, 3) != nullptr) PppAppendId(gasolineCanObjects, objectId);
}

void kxPlayer_P_PPP::OnWireTrapPlaced(int32_t objectId) {
  if (ThrownObject(objectId, kWireTrapKeys, 1) != nullptr) PppAppendId(wireTrapObjects, objectId);
}

void kxPlayer_P_PPP::ReleaseAllThrownObjects() {
  for (int32_t id : matchObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kMatchKeys, 3)) PppLetGo(skill, 1, true);
  for (int32_t id : knifeObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kKnifeKeys, 3)) PppLetGo(skill, 0, false);
  for (int32_t id : gasolineCanObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kGasolineCanKeys, 3)) PppLetGo(skill, 0, true);
  for (int32_t id : wireTrapObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kWireTrapKeys, 1)) PppLetGo(skill, 0, true);
  matchObjects.clear();
  knifeObjects.clear();
  gasolineCanObjects.clear();
  wireTrapObjects.clear();
  releaseThrownObjects = 0;
}

void kxPlayer_P_PPP::HoldThrownObjects() {
  for (int32_t id : matchObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kMatchKeys, 3))
      if (skill->GetAnimationPhase() == 4) skill->visuals.SetAnimationSpeed(0.0f);
  for (int32_t id : gasolineCanObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kGasolineCanKeys, 3)) {
      const int32_t phase = skill->GetAnimationPhase();
      if (phase == 1 || phase == 3) skill->visuals.SetAnimationSpeed(0.0f);
    }
  for (int32_t id : wireTrapObjects)
    if (kxGameObjectSkill* skill = ThrownObject(id, kWireTrapKeys, 1))
      if (skill->GetAnimationPhase() == 1) skill->visuals.SetAnimationSpeed(0.0f);
}

void kxPlayer_P_PPP::LetGoHeldObjects() {
  // Each list walked in turn; an object let go leaves its list, the others
  // stay.
  struct Walk {
    zokxVector<int32_t>* list;
    const uint32_t* keys;
    int32_t count;
    int32_t phase;
    int32_t event;
    bool resume;
  };
  const Walk walks[] = {
      {&matchObjects, kMatchKeys, 3, 4, 1, true},
      {&knifeObjects, kKnifeKeys, 3, 2, 0, false},
      {&gasolineCanObjects, kGasolineCanKeys, 3, 1, 0, true},
      {&wireTrapObjects, kWireTrapKeys, 1, 1, 0, true},
  };
  for (const Walk& walk : walks) {
    zokxVector<int32_t> kept;
    for (int32_t id : *walk.list) {
      kxGameObjectSkill* skill = ThrownObject(id, walk.keys, walk.count);
      if (skill != nullptr && skill->GetAnimationPhase() == walk.phase) {
        PppLetGo(skill, walk.event, walk.resume);
        continue;
      }
      kept.push_back(id);
    }
    *walk.list = kept;
  }
}

void kxPlayer_P_PPP::OnSkillFired(const char* name, kxGameObjectSkill* skill) {
  kxPlayer_HorsebackStyle::OnSkillFired(name, skill);
  if (skill == nullptr || skill->GetSkillIdHash() != kEffectFireKey) return;
  effectFireObjects.push_back(skill->objectId);
  TrimEffectFireObjects();
}

void kxPlayer_P_PPP::TrimEffectFireObjects() {
  zokxVector<int32_t> alive;
  for (int32_t id : effectFireObjects)
    if (FindSkillObject(id) != nullptr) alive.push_back(id);
  effectFireObjects = alive;
  const size_t limit = GetCorpseCount() > 1 ? 2 : 1;
  if (effectFireObjects.size() <= limit) return;
  if (kxGameObjectSkill* oldest = FindSkillObject(effectFireObjects.front())) oldest->FireEvent(0);
  effectFireObjects.erase(effectFireObjects.begin());
}

void kxPlayer_P_PPP::StepFallingObjects() {
  if (!kxGame::IsOddDuelFrame()) return;
  zokxVector<FallingObject> kept;
  for (FallingObject record : fallingObjects) {
    kxGameObjectSkill* skill = FindSkillObject(record.objectId);
    if (skill == nullptr) continue;
    const float now = skill->elapsedTime;
    if (std::fabs(now - record.lastTime) > 1.1920929e-07f) {
      record.lastTime = now;
      const float gravity = skill->GetGeneralValue("gravity");
      if (std::fabs(gravity) > 1.1920929e-07f) {
        record.speed -= gravity * 0.5f;
        record.drop += record.speed;
      }
    }
    kept.push_back(record);
  }
  fallingObjects = kept;
}

// ---- Time stop ----

void kxPlayer_P_PPP::SetMountActionsEnabled(int32_t enabled) {
  GetActionManager().SetEnabled(kPppActStyle, enabled);
  GetActionManager().SetEnabled(kPppActQuickMount, enabled);
}

int32_t kxPlayer_P_PPP::TimeStopCooldownFrames() const {
  return kxStandTimeStop::CooldownFrames(*this, kxStandTimeStop::YekRules());
}

void kxPlayer_P_PPP::BeginTimeStop() {
  float rate = kxStandTimeStop::kDefaultRate;
  GetConstParam().Find("TimeStopRate", rate);
  SetTimeMode(2, rate, "timestop");
  kxDuelTimeStopManager* stop = PppStopManager();
  if (stop != nullptr) stop->BeginTimeStop(GetSide(), 1, 1);
  kxStandTimeStop::SetSoundTimeStop(1);
  kxPlayer* opponent = GetEnemy();
  if (stop != nullptr && opponent != nullptr && stop->IsSideStopped(opponent->GetSide())) {
    opponent->EnableBodyShape("");
    if (opponent->GetGroundState() == 0) opponent->DisableBodyShape("trall");
  }
  timeStopReserve = 0;
  SetMountActionsEnabled(0);
}

void kxPlayer_P_PPP::EndTimeStop() {
  kxDuelTimeStopManager* stop = PppStopManager();
  if (stop != nullptr) {
    stop->EndTimeStop(GetSide(), 1, 1);
    if (stop->IsSideStopped(GetSide())) EnableBodyShape("");
  }
  kxStandTimeStop::SetSoundTimeStop(0);
  kxStandTimeStop::StartCooldown(*this, kxStandTimeStop::YekRules());
  SetMountActionsEnabled(1);
}

void kxPlayer_P_PPP::CancelTimeStop(int32_t kind) {
  const bool held = kxStandTimeStop::IsStopping(*this);
  kxStandTimeStop::Cancel(*this, kind, kxStandTimeStop::YekRules(), &timeStopEndPending, &timeStopReserve);
  if (held && kind != 2) releaseThrownObjects = 1;
  SetMountActionsEnabled(1);
}

int32_t kxPlayer_P_PPP::IsTimeStopImmune() const {
  return kxPlayer_HorsebackStyle::IsTimeStopImmune() != 0 || timeStopReserve != 0 ? 1 : 0;
}

bool kxPlayer_P_PPP::IsInTimeStopCounterAction() const {
  const int32_t current = GetActionManager().GetCurrentId();
  return current == kPppActTimeStopCounterA || current == kPppActTimeStopCounterB;
}

void kxPlayer_P_PPP::OnTimeModeEnd(void* timedRecord) {
  kxPlayer_HorsebackStyle::OnTimeModeEnd(timedRecord);
  const char* name = static_cast<const char*>(timedRecord);
  if (name != nullptr && std::strcmp(name, "powerup") == 0)
    powerUpEndRequested = 1;
  else
    EndTimeStopWhenIdle();
}

void kxPlayer_P_PPP::EndTimeStopWhenIdle() {
  if (kxStandTimeStop::IsFreeAction(GetActionManager().GetCurrentId()))
    EndOwnTimeStop();
  else
    timeStopEndPending = 1;
}

void kxPlayer_P_PPP::EndOwnTimeStop() {
  const kxHealthManager* health = GetHealthManager();
  if (health != nullptr && (health->IsConditionActive(37) || health->IsConditionActive(44))) SetGauge(GetGaugeMax());
  if (PppDuelStopActive()) {
    const kxPlayer* opponent = GetEnemy();
    // Without an end move of its own the fighter ends the stop itself.
    if ((opponent != nullptr && opponent->IsStoppingTime()) || timeStopEndActionId == 0)
      EndTimeStop();
    else
      ChangeAction(timeStopEndActionId, 15);
  }
  timeStopEndPending = 0;
  SetTimeMode(0, 1.0f, nullptr);
}

void kxPlayer_P_PPP::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped()) {
    if (kxDuelTimeStopManager* stop = PppStopManager()) stop->ClearStopRequest(GetSide());
    if (powerUpActive != 0 && powerUpEndRequested != 0 && GetGroundState() == kPppStandingGround) {
      ChangeAction(powerUpEndActionId, 15);
      powerUpEndRequested = 0;
    }
    if (timeStopEndPending != 0 && GetGroundState() == kPppStandingGround) EndOwnTimeStop();
  }
  kxPlayer_HorsebackStyle::CtrlComboWeightStep();
}

void kxPlayer_P_PPP::Halt() {
  kxPlayer_HorsebackStyle::Halt();
  if (kxStandTimeStop::IsStopping(*this)) EndTimeStop();
  timeStopEndPending = 0;
  timeStopReserve = 0;
  SetTimeMode(0, 1.0f, nullptr);
}

void kxPlayer_P_PPP::OnEvent(const kxEventRecord* event) {
  kxPlayer_HorsebackStyle::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kEnded = kxEventNameHash("EndTimeStopped");
  static const uint32_t kCancelled = kxEventNameHash("CancelTimeStopped");
  if ((event->nameHash == kEnded || event->nameHash == kCancelled) && !PppDuelStopActive()) releaseThrownObjects = 1;
}

void kxPlayer_P_PPP::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_HorsebackStyle::OnAttackHit(hit, defender);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

void kxPlayer_P_PPP::FillGaugeByCondition() {
  if (kxStandTimeStop::IsStopping(*this)) return;
  kxPlayer_HorsebackStyle::FillGaugeByCondition();
}

// ---- Power-up ----

void kxPlayer_P_PPP::BeginPowerUp() {
  powerUpActive = 1;
  float rate = 1.0f;
  GetConstParam().Find("PowerupTimeRate", rate);
  if (std::fabs(rate) > 1.1920929e-07f) SetTimeMode(1, rate, "powerup");
  zokxVector3 at;
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr || !GetCoordPosition(&at, "t0")) return;
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  effects->PlayDirected(kPppPowerUpStartEffect, "ST", at, up, nullptr, -1);
  const kxEffectGroupEntry aura[] = {{kPppPowerUpAuraEffect, "T0_01", "t0"}};
  effects->PlayGroupListCoord(kPppAura, aura, 1);
}

void kxPlayer_P_PPP::EndPowerUp() {
  if (powerUpActive != 0) {
    if (kxCharacterEffect* effects = GetEffects()) {
      effects->StopGroup(kPppAura, 0);
      zokxVector3 at;
      const zokxVector3 up(0.0f, 0.0f, 1.0f);
      if (GetCoordPosition(&at, "t0")) effects->PlayDirected(kPppPowerUpEndEffect, "ED", at, up, nullptr, -1);
    }
    const char* mode = static_cast<const char*>(GetGaugeRecord().GetOwner());
    if (IsInTimeMode() && mode != nullptr && std::strcmp(mode, "powerup") == 0) SetTimeMode(0, 1.0f, nullptr);
  }
  powerUpActive = 0;
  powerUpEndRequested = 0;
}

// ---- The horse ----

kxHorse_S_SSS* kxPlayer_P_PPP::GetOwnHorse() const { return IsKindOf<kxHorse_S_SSS>(horse); }

void kxPlayer_P_PPP::RequestHorseState(const char* name) {
  if (horse != nullptr) horse->RequestHorseState(name);
}

void kxPlayer_P_PPP::RideOffWithAnimation(int32_t anmId) {
  if (horse == nullptr) return;
  horse->DisableBodyShape("");
  horse->ResetAttackShapes();
  horse->ResetGuardPointShapes();
  horse->ResetGuardResponseShapes();
  GetActionManager().SetEnabled(kPppActThrow, 1);
  riding = 0;
  horse->SyncModelTransform();
  horse->SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
  RequestHorseState("Out");
  EndPowerUp();
}

void kxPlayer_P_PPP::FreezeHorseForTimeStop() {
  if (IsRiding() == 0 || horse == nullptr) return;
  horse->SetAnm(kPppAnmHorseRest, 1.0f, -1, 0, 0, 0, 0);
  if (kxGameObjDraw* model = horse->GetModel()) {
    // Its rest pose applied, then held (its next animation plays at its
    // own speed again).
    model->Evaluate();
    model->SetSpeed(0.0f);
  }
  horse->SyncModelTransform();
  horse->RefreshRideCoord();
  // The rider sits on the still horse's saddle; its movement carries on
  // from where it was once time flows again.
  const kxMoveRecord movement = GetMovement();
  const kxMoveRecord saved = GetSavedMovement();
  ResetMove();
  zokxVector3 at = GetPositionRef(), model = at, up(0.0f, 0.0f, 1.0f), side(0.0f, -1.0f, 0.0f);
  ComputeSaddlePlacement(&at, &model, &up, &side);
  SetPosition(at);
  SetGroundPosition(model);
  SetDirection(side, true);
  SyncModelTransform();
  GetMovement() = movement;
  GetSavedMovement() = saved;
}

void kxPlayer_P_PPP::ResetToStageCentre(int32_t hitEffect) {
  const zokxVector3 start = GetPositionRef();
  zokxVector3 saddleBefore = start;
  const bool riding = IsRiding() != 0 && horse != nullptr;
  if (riding) {
    // The saddle where the horse stands now, not where its model was last
    // drawn.
    horse->SyncModelTransform();
    horse->RefreshRideCoord();
    ComputeSaddlePlacement(&saddleBefore, nullptr, nullptr, nullptr);
  }
  // The fighter and its opponent to the centre; a ridden horse under it.
  kxPlayer_HorsebackStyle::ResetToStageCentre(hitEffect);
  if (companion == nullptr) return;
  zokxVector3 shift(GetPositionRef().x - start.x, GetPositionRef().y - start.y, GetPositionRef().z - start.z);
  if (riding) {
    // Riding along, the companion keeps its place on the saddle.
    horse->SyncModelTransform();
    horse->RefreshRideCoord();
    zokxVector3 saddle = saddleBefore;
    ComputeSaddlePlacement(&saddle, nullptr, nullptr, nullptr);
    shift = zokxVector3(saddle.x - saddleBefore.x, saddle.y - saddleBefore.y, saddle.z - saddleBefore.z);
  }
  const zokxVector3& c = companion->GetPositionRef();
  const zokxVector3 to(c.x + shift.x, c.y + shift.y, c.z + shift.z);
  companion->SetPosition(to);
  companion->SetGroundPosition(to);
  companion->ResetMove();
  companion->SyncModelTransform();
}

// ---- Round resets ----

void kxPlayer_P_PPP::ResetMoveState() {
  kxPlayer_HorsebackStyle::ResetMoveState();
  if (IsCompanionActive()) companion->ResetMoveState();
  EndPowerUp();
  timeStopEndPending = 0;
  timeStopReserve = 0;
  ignitionObjectId = -1;
  matchObjects.clear();
  knifeObjects.clear();
  gasolineCanObjects.clear();
  fallingObjects.clear();
  releaseThrownObjects = 0;
  projectionIgnore = 0;
}

void kxPlayer_P_PPP::ResetDamageState() {
  kxPlayer_HorsebackStyle::ResetDamageState();
  if (!IsSupportFighter()) itemStock.Mark(kCorpseKind);
  EndPowerUp();
}

void kxPlayer_P_PPP::ResetStatusForRound() {
  kxPlayer_HorsebackStyle::ResetStatusForRound();
  if (IsCompanionActive()) companion->ResetStatusForRound();
  EndPowerUp();
}

void kxPlayer_P_PPP::ResetForRound() {
  kxPlayer_HorsebackStyle::ResetForRound();
  // The companion's allocation may have failed: checked like every other
  // forward.
  if (companion != nullptr) companion->ResetForRound();
}
