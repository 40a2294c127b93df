#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_battleend.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_battlewin.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_ghha_l.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_ghha_s.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_hha.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_quick_horseback.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spm1.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spm3.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_hhastart.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_mode_executability.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_rideoff.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_cancel.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_defence.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_unableattack.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_unableattackair.h"
#include "battle/player/kxpart7_player/yek/kxhorse_7_qiz.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxdebugprintf.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_YEK, "kxPlayer_7_YEK", kxPlayer_HorsebackStyle);

namespace {

constexpr int32_t kActNut = 1, kActNutCrouch = 2, kActHha01 = 114;
constexpr int32_t kActDmgThrow = 18, kActDmgLock = 38, kActGhhaFlw = 126;
constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125, kActThrowCancel = 128, kActThrowDefence = 129;
constexpr int32_t kActUnableAttack = 149, kActUnableAttackAir = 150;
constexpr int32_t kActDeadDuel = 152, kActDeadDuelBlown = 153;
constexpr int32_t kStandingGround = 2;
constexpr int32_t kSpecialBattleId = 236;
constexpr int32_t kViqStartRule = 69;
constexpr int32_t kSnailCondition = 52;
constexpr int32_t kDeathVoice = 8260;
constexpr int32_t kOpponentWithOwnLeader = 39;
constexpr int32_t kCorpseMission = 41;
constexpr float kDefaultHhTimeRate = 0.2f;

const kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

// ---- Construction ----

kxPlayer_7_YEK::kxPlayer_7_YEK(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
  Construct();
  auto* own = kxNew<kxHorse_7_QIZ>(manager);
  if (own != nullptr) {
    manager.AddCharacter(own);
    SetHorse(own, kHorseCharaId);
  }
}

kxPlayer_7_YEK::kxPlayer_7_YEK() { Construct(); }

void kxPlayer_7_YEK::Construct() {
  horseCharaId = kHorseCharaId;
  // On foot: medium, heavy, then the second special move heavy; riding the
  // tenth special move heavy in its place.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 7, 0);
  SetEasyBeatStep(3, 0, 0, 0);
  SetEasyBeatStep(4, 0, 0, 0);
  ridingSpmEntries[0] = {50, 6, 0};
  ridingSpmEntries[1] = {51, 7, 0};
  ridingSpmEntries[2] = {76, 7, 0};
  ridingSpmEntries[3] = {0, 0, 0};
}

kxPlayer_7_YEK::~kxPlayer_7_YEK() {
  // The body in use goes with the character; the other one here.
  kxGameObjDraw* installed = GetModel();
  kxGameObjDraw* idle = modeWord == 1 ? normalModel : viqModel;
  if (idle != nullptr && idle != installed) kxDelete(idle);
  normalModel = viqModel = nullptr;
  RemoveOwnHorse();
}

// ---- Loading hooks ----

void kxPlayer_7_YEK::RequestExtraColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                             int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId;
  if (set == nullptr) return;
  set->RequestCharaSet(kExtraCharaId, 0, colour, side, isSupport != 0);
  set->RequestCharaSet(kViqCharaId, 0, colour, side, isSupport != 0);
}

void kxPlayer_7_YEK::RequestExtraFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                       int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->RequestCharaFiles(kExtraCharaId, 0);
  set->RequestCharaFiles(kViqCharaId, 0);
}

// ---- Set-up ----

void kxPlayer_7_YEK::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_HorsebackStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  setupColour = colour;
  LoadViqModel();
  normalModel = GetModel();
  normalColour = GetColour();
  // Colours other than the first wear their own nails, from their body
  // file.
  if (GetColour() != 0) {
    if (const char* own = GetCharaModelCode(GetCharaId(), GetColour())) {
      const std::string part = std::string("w") + own + "nail1";
      AttachPartFromFile(part.c_str(), own, "nail1", own, (std::string(own) + "bod1.tgbin").c_str());
    }
  }
}

void kxPlayer_7_YEK::LoadViqModel() {
  if (viqModel != nullptr) return;
  char path[96], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", kViqModel);
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", kViqModel);
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  if (document == nullptr) {
    kxDebugPrintf("kxPlayer_7_YEK: %s is not loaded\n", path);
    return;
  }
  LoadMotionSet(document, chunk, kViqMotionSet);
  const kxMotionSet& rows = GetMotionSet(kViqMotionSet);
  if (rows.rows == nullptr) return;
  if (CreateSubModel(&viqModel, kViqModel, kViqCharaId, 1, rows.rows, rows.rowCount, this, GetColour()) != 0) {
    const kxMotionSet& common = GetMotionSet(1);
    viqModel->BuildAnmTable(common.rows, common.rowCount, rows.rows, rows.rowCount,
                            m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr);
  }
}

// ---- The VIQ form ----

void kxPlayer_7_YEK::SetLockedActions(int32_t enabled) {
  for (int32_t id : kViqLockedActions) GetActionManager().SetEnabled(id, enabled);
}

void kxPlayer_7_YEK::EnterVIQMode() {
  if (!IsVIQStartRule()) {
    float rate = kDefaultHhTimeRate;
    GetConstParam().Find("HHTimeRate", rate);
    SetTimeMode(1, rate, "VIQ");
  }
  if (viqModel != nullptr) {
    kxPlayerModelRecord record;
    record.code = kViqModel;
    record.colour = 0;
    record.hasModel = 1;
    record.model = viqModel;
    record.hasParamWord = 1;
    record.paramWord = kViqMotionSet;
    ChangeModel(record);
  }
  Appear();
  SetColour(0);
  SetCharaId(kViqCharaId);
  AddAction<kxPlAct_7_YEK_UnableAttack>(kActUnableAttack, "UnableAttack", 6);
  AddAction<kxPlAct_7_YEK_UnableAttackAir>(kActUnableAttackAir, "UnableAttackAir", 6);
  SetLockedActions(0);
  SetTransformed(1);
  SetPartVariant("");
  SetVoiceEnabled(0);
  modeWord = 1;
}

void kxPlayer_7_YEK::LeaveVIQMode() {
  if (normalModel != nullptr) {
    kxPlayerModelRecord record;
    // The body of the costume it wears (the slots are costumes, not
    // colours): the code of a slot numbered by the colour names a body the
    // fighter does not have, and the change back would be refused.
    record.code = GetCharaModelCode(kCharaId, GetCostume());
    record.colour = normalColour;
    record.hasModel = 1;
    record.model = normalModel;
    record.partSetting = normalColour != 1 ? 1 : 0;
    record.hasParamWord = 1;
    record.paramWord = 0;
    ChangeModel(record);
  }
  Appear();
  SetColour(normalColour);
  SetCharaId(kCharaId);
  AddAction<kxPlAct_UnableAttack>(kActUnableAttack, "UnableAttack", 6);
  AddAction<kxPlAct_UnableAttackAir>(kActUnableAttackAir, "UnableAttackAir", 6);
  SetLockedActions(1);
  SetTransformed(0);
  SetPartVariant("");
  SetTimeMode(0, 1.0f, nullptr);
  SetVoiceEnabled(1);
  modeWord = 0;
}

void kxPlayer_7_YEK::PlayFootstepsDust(float reach) {
  if (modeWord == 1) {
    const char* code = GetCharaCodeWithColour();
    const zokxString base = zokxString(code != nullptr ? code : "") + "t0 ";
    PlayFootstepDust(&m_footLatch[0], (base + "l toe0").c_str(), reach);
    PlayFootstepDust(&m_footLatch[1], (base + "r toe0").c_str(), reach);
    return;
  }
  if (IsRiding() == 0) kxPlayer_HorsebackStyle::PlayFootstepsDust(reach);
}

void kxPlayer_7_YEK::LeaveVIQModeKeepingFlip() {
  const int32_t flip = GetModel() != nullptr ? GetModel()->GetFlip() : 0;
  LeaveVIQMode();
  SetMirrorMode(flip);
}

void kxPlayer_7_YEK::ShakeInVIQMode() {
  if (modeWord != 1) return;
  // A pale blue-white flash over the body fades while it shakes.
  kxColorFlash flash;
  flash.kind = kxColorFlash::kFadeOut;
  flash.color[0] = 0.9f;
  flash.color[1] = 0.9f;
  flash.color[2] = 1.0f;
  flash.value = 0.85f;
  flash.step = 0.06f;
  flash.max = 0.85f;
  SetColorFlash(kViqShakeFlashEntry, flash);
  ShakeModel(0, 15, 1.2f);
}

void kxPlayer_7_YEK::ResetVIQMode() {
  if (modeWord == 1) LeaveVIQMode();
  SetTimeMode(0, 1.0f, nullptr);
  modeEndPending = 0;
}

bool kxPlayer_7_YEK::IsVIQStartRule() const {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(IsSpecialBattleId(kSpecialBattleId) ? 1 : 0);
  if (setting == nullptr) return false;
  const kxHealthRequest* rules = setting->GetFighterRequests();
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i)
    if (rules[i].conditionId == kViqStartRule) return true;
  return false;
}

void kxPlayer_7_YEK::OnTimeModeEnd(void* timedRecord) {
  kxPlayer_HorsebackStyle::OnTimeModeEnd(timedRecord);
  const char* name = static_cast<const char*>(timedRecord);
  if (name != nullptr && std::strcmp(name, "VIQ") == 0) modeEndPending = 1;
}

void kxPlayer_7_YEK::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped()) {
    kxPlayerActionManager& actions = GetActionManager();
    const kxHealthManager* health = GetHealthManager();
    if (modeWord == 1 && health != nullptr && health->IsHeavyActive() && GetShake().remainingFrames <= 0 &&
        !actions.IsCurrentActionSet()) {
      const int32_t current = actions.GetCurrentId();
      if (current == kActNut || current == kActNutCrouch) ChangeAction(kActNutCrouch, 0);
    }
    if (modeEndPending != 0 && modeWord == 1) {
      const kxDuelManager* duel = Duel();
      const bool undecided = duel == nullptr || duel->GetJudge().GetRecord(-1).result == 0;
      if (undecided && GetGroundState() == kStandingGround) {
        LeaveVIQMode();
        ChangeAction(resumeAction.actionId, 15);
        modeEndPending = 0;
      }
    }
  }
  kxPlayer_HorsebackStyle::CtrlComboWeightStep();
}

void kxPlayer_7_YEK::OnDeathStep() {
  kxPlayer_HorsebackStyle::OnDeathStep();
  if (modeWord != 1) return;
  GetEffects()->PlayOnCoord(255, "VIQ_END", "t0", "t0", 1, setupColour, nullptr, -1);
  LeaveVIQModeKeepingFlip();
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kActDeadDuel || current == kActDeadDuelBlown) PlayVoiceSlotOnce(kDeathVoice);
}

// ---- Round life cycle ----

void kxPlayer_7_YEK::ResetMoveState() {
  ResetVIQMode();
  kxPlayer_HorsebackStyle::ResetMoveState();
}

void kxPlayer_7_YEK::ResetDamageState() {
  ResetVIQMode();
  kxPlayer_HorsebackStyle::ResetDamageState();
  if (!IsSupportFighter()) itemStock.Mark(kCorpseKind);
}

void kxPlayer_7_YEK::ResetStatusForRound() {
  ResetVIQMode();
  kxPlayer_HorsebackStyle::ResetStatusForRound();
}

void kxPlayer_7_YEK::EnterReadyState() {
  kxPlayer_HorsebackStyle::EnterReadyState();
  if (!IsVIQStartRule() || modeWord != 0) return;
  SnapToGround(1);
  if (IsRiding() != 0) PutAwayHorse();
  ChangeAction(kActHha01, 15);
  GetActionManager().ApplyRequest();
}

void kxPlayer_7_YEK::Halt() {
  kxPlayer_HorsebackStyle::Halt();
  SetCharaId(kCharaId);
}

// ---- Corpses ----

uint32_t kxPlayer_7_YEK::CorpseBits(int32_t count, bool support) {
  uint32_t bits = 0;
  if (count == 0) bits = 0x10000u;
  if (count >= 1 && count <= 3) bits |= 0x200u;
  if (count >= 2 && count <= 3) bits |= 0x400u;
  if (count == 3) bits |= 0x800u;
  if (support) bits |= 0x200u;
  return bits;
}

void kxPlayer_7_YEK::PickUpCorpse(kxPlayer& fighter) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (fighter.itemStock.Place(kCorpseKind, fighter.GetPositionRef()) != 0 && duel != nullptr &&
      duel->GetDuelParam().GetHumanSide() == fighter.GetSide())
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
      missions->ReportEvent(kCorpseMission, "ONNLINE_MISSION_041");
  if (fighter.itemStock.IsFull(kCorpseKind) && duel != nullptr && duel->GetJudge().HasGoals() && fighter.GetSide() == 0)
    duel->GetJudge().NotifyScm("SCM_CORPSE_MAX", false);
}

void kxPlayer_7_YEK::ReleaseCorpse(kxPlayer& fighter) {
  const int32_t current = fighter.GetActionManager().GetCurrentId();
  if (current != kActDmgThrow && current != kActDmgLock && current != kActGhhaFlw)
    fighter.itemStock.Use(kCorpseKind, fighter.GetPositionRef(), fighter.GetFacing());
}

int32_t kxPlayer_7_YEK::OnME_PICKUP_CORPSE(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  PickUpCorpse(*this);
  return 1;
}

int32_t kxPlayer_7_YEK::OnME_RELEASE_CORPSE(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  ReleaseCorpse(*this);
  return 1;
}

void kxPlayer_7_YEK::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_HorsebackStyle::GetConditionFlags(flags);
  if (flags != nullptr) *flags |= CorpseBits(GetCorpseCount(), IsSupportBody() != 0);
}

int32_t kxPlayer_7_YEK::AddGauge(float amount, int32_t kind) {
  if (amount > 0.0f && itemStock.IsFull(kCorpseKind)) amount *= GetConstParam().GetFloat("AddHHGaugeRate_CorpseLv03");
  return kxPlayer_HorsebackStyle::AddGauge(amount, kind);
}

void kxPlayer_7_YEK::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxPlayer_HorsebackStyle::ModifySkillDamage(hit, skill);
  if (hit == nullptr) return;
  float rate = 1.0f;
  if (GetCorpseCount() >= 2 && skill != nullptr && NameCrc32String(skill->GetSkillName()) == kCorpseSkillKey)
    rate = GetConstParam().GetFloat("SkillAtkDmgRate_CorpseLv02");
  hit->SetScaledDamage(hit->damage * rate, this);
}

// ---- Chain, guards, air actions ----

void kxPlayer_7_YEK::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  const int32_t step = GetEasyBeatIndex();
  kxHorsebackSpmEntry own;
  GetEasyBeatStepAt(step, &own.actionId, &own.kind, &own.priority);
  kxHorsebackSpmEntry entry = own;
  const bool corpseStep = GetCorpseCount() > 0 && step == 3;
  if (modeWord == 1) {
    if (step == 2) entry = {73, 7, 0};
  } else if (riding != 0 || horseBusy != 0) {
    entry = corpseStep ? kxHorsebackSpmEntry{69, 7, 0}
                       : (step >= 0 && step < kRidingSpmEntryCount ? ridingSpmEntries[step] : own);
  } else if (corpseStep) {
    entry = {69, 7, 0};
  }
  if (actionId != nullptr) *actionId = entry.actionId;
  if (kind != nullptr) *kind = entry.kind;
  if (argument != nullptr) *argument = entry.priority;
}

bool kxPlayer_7_YEK::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (modeWord == 1) return false;
  return kxPlayer_HorsebackStyle::TryStylishGuard(hit, value);
}

bool kxPlayer_7_YEK::CanStylishGuardNut() const {
  return modeWord != 1 && kxPlayer_HorsebackStyle::CanStylishGuardNut();
}

bool kxPlayer_7_YEK::AcceptsHealthCondition(int32_t id) const {
  if (modeWord == 1 && id == kSnailCondition) return false;
  return kxPlayer_HorsebackStyle::AcceptsHealthCondition(id);
}

void kxPlayer_7_YEK::NoteAirAction(int32_t id) {
  if (IsRiding() == 0 && IsKindOf<kxPlAct_NormalAttack>(GetActionManager().GetAction(id)) != nullptr) {
    airAttackFlag = 0;
    return;
  }
  kxPlayer_HorsebackStyle::NoteAirAction(id);
}

// ---- Actions and moves ----

void kxPlayer_7_YEK::RegisterActions(kxPlayer* opponent) {
  kxPlayer_HorsebackStyle::RegisterActions(opponent);
  kxPlayerActionManager& m = GetActionManager();
  AddAction<kxPlAct_7_YEK_BattleEnd>(kActBattleEnd, "BattleEnd", 8);
  AddAction<kxPlAct_7_YEK_BattleWin>(kActWin, "BattleWin", 8);
  AddAction<kxPlAct_7_YEK_Quick_Horseback>(kActQuickMount, "QuickHourseback", 6);
  AddAction<kxPlAct_7_YEK_Throw_Cancel>(kActThrowCancel, "ThrowCancel", 6);
  AddAction<kxPlAct_7_YEK_Throw_Defence>(kActThrowDefence, "ThrowDefence", 6);
  // The super-attack start spends 200 gauge as it begins.
  RegisterGaugedSuperAttackStart(kxNew<kxPlAct_7_YEK_GHHA_S>(this, &m, "GHHA", 6), 200.0f);
  if (auto* leader = AddAction<kxPlAct_7_YEK_GHHA_L>(kActGhhaLeader, "GHHA_Leader", 6)) {
    if (opponent != nullptr && opponent->GetCharaId() == kOpponentWithOwnLeader) {
      leader->demoAnmId = kxPlAct_7_YEK_GHHA_L::kAnmStartAgainst39;
      leader->demoCamAnmId = 502;
      leader->finishAnmId = 503;
    }
  }
}

kxPlAct_SpecialMove* kxPlayer_7_YEK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "7yek_hha") return kxNew<kxPlAct_7_YEK_HHA>(this, m, name, priority);
  if (kind == "7yek_spm01") return kxNew<kxPlAct_7_YEK_SPM1>(this, m, name, priority);
  if (kind == "7yek_spm03") return kxNew<kxPlAct_7_YEK_SPM3>(this, m, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_7_YEK::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "7yek_modeExecutability")
    return kxNew<kxPlAct_7_YEK_SPMD_Mode_Executability>(inner, this, m, name, priority);
  if (key == "7yek_hhaStart") return kxNew<kxPlAct_7_YEK_SPMD_HHAStart>(inner, this, m, name, priority);
  if (key == "7yek_rideoff") return kxNew<kxPlAct_7_YEK_SPMD_RideOff>(inner, this, m, name, priority);
  if (key == "getActId") {
    auto* made = kxNew<kxPlAct_SPMD_GetActId>(inner, this, m, name, priority);
    if (made != nullptr) made->SetTarget(&resumeAction, 1);
    return made;
  }
  return nullptr;
}

void kxPlayer_7_YEK::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer_HorsebackStyle::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const kxHashedName kPossess("CPS_POSSESS");
  static const kxHashedName kPossessNot("CPS_POSSESS_NOT");
  static const kxHashedName kViqOn("VIQ_ON");
  static const kxHashedName kViqOff("VIQ_OFF");
  keys->push_back(GetCorpseCount() > 0 ? kPossess.hash : kPossessNot.hash);
  keys->push_back(modeWord == 1 ? kViqOn.hash : kViqOff.hash);
}
