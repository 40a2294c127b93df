#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

#include <cstdio>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_battleend.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_damage.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_endzovidad.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_gaugecancel.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_ghha.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_provoke.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_effect.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_zovidad.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_zovidaddash.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_zovidadrush.h"
#include "battle/player/kxpart5_player/zuj/kxstand_5_juw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "file/zokxfileaccess.h"
#include "database/kxplayerparam.h"
#include "kxdebugprintf.h"
#include "kxeventmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "kxkernelmemory.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_ZUJ, "kxPlayer_5_ZUJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActFrontDash = 5, kActBackDash = 6;
constexpr int32_t kActDmgNormal = 16, kActDmgRush = 34, kActDmgThrow = 18, kActDmgLock = 38;
constexpr int32_t kActHhaFirst = 114, kActHhaLast = 123, kActGhhaStart = 124, kActGhhaLeader = 125;
constexpr int32_t kActBattleWin = 145, kActBattleEnd = 147, kActProvoke = 144, kActGaugeCancel = 141;
constexpr int32_t kEndRequestKind = 15;
constexpr int32_t kGaugeGain = 8;
constexpr int32_t kEffectZovidadOn = 51, kEffectZovidadOff = 52, kEffectAura = 84;
constexpr int32_t kSoundZovidadOn = 4124, kSoundZovidadOff = 4125;
constexpr int32_t kMissionId = 27;
constexpr int32_t kBattleSupportEntries = 3;
// The load kind of the matchup super-attack motions.
constexpr int32_t kMatchupFileKind = 6;

const kxEffectGroupEntry kAuraRestart[] = {{kEffectAura, "T0_01", "t0"}};

const kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

// The round has no result yet (or there is no duel).
bool RoundOpen() {
  const kxDuelManager* duel = Duel();
  return duel == nullptr || duel->GetJudge().GetRecord(-1).result == 0;
}

}  // namespace

// ---- The second body model ----

int32_t CreateSubModel(kxGameObjDraw** out, const char* code, int32_t charaId, int32_t faceFlag, kxMotionRow* motions,
                       int32_t motionCount, kxCharacterBase* drawOwner, int32_t variant) {
  if (out == nullptr || *out != nullptr || code == nullptr || code[0] == '\0') return 0;
  const zokxString body = zokxString(code) + "bod1";
  zokxTgbinDocument* document =
      const_cast<zokxTgbinDocument*>(kxGetLoadedDocument(("data/spc/" + body + ".tgbin").c_str()));
  if (document == nullptr) {
    kxDebugPrintf("CreateSubModel: data/spc/%s.tgbin is not loaded\n", body.c_str());
    return 0;
  }
  kxGameObjDraw* model = kxNew<kxGameObjDraw>();
  if (model == nullptr) return 0;
  const kxPlayer* player = IsKindOf<kxPlayer>(drawOwner);
  const kxCharaFileSet* files = player != nullptr ? player->GetCharaFileSet() : nullptr;
  if (!model->Load(body.c_str(), document, motions, motionCount, files != nullptr ? &files->fileTable : nullptr,
                   charaId, 0, faceFlag != 0 ? 1 : 0, code)) {
    kxDebugPrintf("CreateSubModel: %s has no clump %s\n", body.c_str(), body.c_str());
    kxDelete(model);
    return 0;
  }
  model->owner = drawOwner;
  if (variant != 0) model->SetPattern(variant);
  *out = model;
  return 1;
}

// ---- Construction ----

kxPlayer_5_ZUJ::kxPlayer_5_ZUJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_5_ZUJ::kxPlayer_5_ZUJ() { Construct(nullptr); }

void kxPlayer_5_ZUJ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_5_JUW>(*manager), kStandCharaId);
  m_crisisKind = 2;
  // Medium, heavy, the fifth special move light and the first super; with
  // the Stand out the ninth special move heavy, in Zovidad the tenth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, standOnSpmEntries[0].flag};
  standOnSpmEntries[1] = {51, 7, standOnSpmEntries[1].flag};
  standOnSpmEntries[2] = {75, 7, standOnSpmEntries[2].flag};
  standOnSpmEntries[3] = {114, 7, standOnSpmEntries[3].flag};
  for (SpmEntry& entry : zovidadSpmEntries) entry = {};
  zovidadSpmEntries[0] = {50, 6, 0};
  zovidadSpmEntries[1] = {51, 7, 0};
  zovidadSpmEntries[2] = {76, 7, 0};
}

kxPlayer_5_ZUJ::~kxPlayer_5_ZUJ() {
  // The own body goes back in first, so that the base frees that one and
  // the Zovidad body is freed here.
  if (GetModel() == m_zovidadModel && m_ownModel != nullptr) SetModel(m_ownModel);
  if (kxStand_5_JUW* juw = GetJuw(); juw != nullptr && juw->m_isZovidadBody != 0) juw->EndZovidadBody();
  m_isZovidad = 0;
  ReleaseOwnStand();
  if (m_zovidadModel != nullptr && GetModel() != m_zovidadModel) kxDelete(m_zovidadModel);
  m_zovidadModel = nullptr;
}

kxStand_5_JUW* kxPlayer_5_ZUJ::GetJuw() const { return IsKindOf<kxStand_5_JUW>(GetStandCharacter()); }

// ---- Set-up ----

void kxPlayer_5_ZUJ::LoadZovidadParams() {
  char path[96], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", kZovidadModel);
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  if (document == nullptr) {
    kxDebugPrintf("kxPlayer_5_ZUJ: %s is not loaded\n", path);
    return;
  }
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", kZovidadModel);
  LoadMotionSet(document, chunk, kZovidadMotionSet);
  std::snprintf(path, sizeof path, "data/spc/%sprm_gha.bin.tgbin", kZovidadModel);
  if (const zokxTgbinDocument* overlay = kxGetLoadedDocument(path)) {
    kxMotionRow* rows = nullptr;
    int32_t count = 0;
    std::snprintf(chunk, sizeof chunk, "%sprm_gha", kZovidadModel);
    if (LoadParamChunk(overlay, chunk, &rows, &count)) {
      PlaceMotionRows(GetMotionSet(kZovidadMotionSet).rows, rows, count);
      FreeMotionRows(rows, count);
    }
  }
  ResolveCodeMotions(kZovidadMotionSet);
}

void kxPlayer_5_ZUJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  GetEffects()->AddGroup("AURA");
  GetEffects()->AddToGroup("T0_01", "AURA");
  m_isZovidad = 0;
  m_zovidadEndRequested = 0;
  m_counterValue = 0.0f;
  m_zovidadEffectShown = 0;
  if (m_zovidadModel != nullptr && GetModel() != m_zovidadModel) kxDelete(m_zovidadModel);
  m_zovidadModel = nullptr;
  m_ownModel = nullptr;
  LoadZovidadParams();
  const kxMotionSet& rows = GetMotionSet(kZovidadMotionSet);
  if (rows.rows != nullptr && CreateSubModel(&m_zovidadModel, kZovidadModel, kZovidadCharaId, 0, rows.rows,
                                             rows.rowCount, this, GetColour()) != 0) {
    const kxMotionSet& common = GetMotionSet(1);
    m_zovidadModel->BuildAnmTable(common.rows, common.rowCount, rows.rows, rows.rowCount,
                                  m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr);
  }
  m_ownModel = GetModel();
  m_ghhaFollowSuspended = 0;
  m_keepZovidadLook = 0;
  if (kxStand_5_JUW* juw = GetJuw()) juw->SetupZovidadBody();
}

// ---- Zovidad ----

void kxPlayer_5_ZUJ::AddZovidadCommand(int32_t actionId, const kxInputCommand& command, int32_t value) {
  m_zovidadCommands.push_back(CommandEntry{actionId, command, value});
}

void kxPlayer_5_ZUJ::AddWithdrawnCommand(int32_t actionId, const kxInputCommand& command, int32_t value) {
  m_withdrawnCommands.push_back(CommandEntry{actionId, command, value});
}

void kxPlayer_5_ZUJ::SwapZovidadLook() {
  kxPlayerModelRecord record;
  record.colour = GetColour();
  record.costume = GetCostume();
  record.hasModel = 1;
  record.hasParamWord = 1;
  if (m_isZovidad == 0) {
    record.code = kZovidadModel;
    record.model = m_zovidadModel;
    record.partSetting = 0;
    record.paramWord = kZovidadMotionSet;
  } else {
    record.code = GetCharaModelCode(GetCharaId(), GetCostume());
    record.model = m_ownModel;
    record.partSetting = 1;
    record.paramWord = 0;
  }
  if (record.model != nullptr) ChangeModel(record);
  kxStand_5_JUW* juw = GetJuw();
  if (juw == nullptr) return;
  if (m_isZovidad != 0)
    juw->EndZovidadBody();
  else
    juw->StartZovidadBody();
}

void kxPlayer_5_ZUJ::StartZovidad() {
  // Without its body the fighter keeps its own look and Zovidad does not
  // start.
  if (m_isZovidad != 0 || m_zovidadModel == nullptr) return;
  SwapZovidadLook();
  m_zovidadEffectShown = 1;
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  if (!IsStandOut()) StandOnAtOnce(0);
  Appear();
  m_isZovidad = 1;
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->standOffset = s->standOffsetDefault;
    s->noStandOffset = s->noStandOffsetDefault;
  }
  AddAction<kxPlAct_5_ZUJ_ZovidadFrontDash>(kActFrontDash, "FrontDash", 3);
  AddAction<kxPlAct_5_ZUJ_ZovidadBackDash>(kActBackDash, "BackDash", 3);
  for (const CommandEntry& entry : m_zovidadCommands) AddSpecialMoveCommand(entry.actionId, entry.command, entry.value);
  for (const CommandEntry& entry : m_withdrawnCommands) RemoveSpecialMoveCommand(entry.actionId);
  GetEffects()->StopGroup("AURA", 15);
  GetEffects()->PlayGroupListCoord("AURA", kAuraRestart, 1);
  if (!IsCrisis()) StartCrisis();
  m_zovidadEffectShown = 1;
  const kxDuelManager* duel = Duel();
  if (duel != nullptr && duel->GetDuelParam().GetHumanSide() == GetSide())
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
      missions->ReportEvent(kMissionId, "ONNLINE_MISSION_027");
}

void kxPlayer_5_ZUJ::EndZovidad(int32_t standOffFlag, int32_t keepCrisis) {
  if (m_isZovidad == 0) return;
  GetEffects()->StopGroup("AURA", 0);
  SwapZovidadLook();
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  m_isZovidad = 0;
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->standOffset = s->standOffsetDefault;
    s->noStandOffset = s->noStandOffsetDefault;
  }
  StandOffAtOnce(standOffFlag);
  Appear();
  AddAction<kxPlAct_FrontStepDash>(kActFrontDash, "FrontDash", 3);
  AddAction<kxPlAct_BackStepDash>(kActBackDash, "BackDash", 3);
  for (const CommandEntry& entry : m_zovidadCommands) RemoveSpecialMoveCommand(entry.actionId);
  // The withdrawn super attacks go back in front, the others behind.
  for (const CommandEntry& entry : m_withdrawnCommands) {
    if (entry.actionId >= kActHhaFirst && entry.actionId <= kActHhaLast)
      AddSpecialMoveCommandFront(entry.actionId, entry.command, entry.value);
    else
      AddSpecialMoveCommand(entry.actionId, entry.command, entry.value);
  }
  RestoreGhhaCommand();
  if (keepCrisis == 0) EndCrisisIfRecovered();
  m_zovidadEffectShown = 0;
}

void kxPlayer_5_ZUJ::StartZovidadFromSuperAttack() {
  StartZovidad();
  if (m_isZovidad != 0 && m_zovidadUnlimited == 0) {
    ChangeGauge(kZovidadGaugeRefill, kGaugeGain);
    float drain = 0.0f;
    GetConstParam().Find("decGauge", drain);
    SetTimeMode(2, drain, nullptr);
    PlayVoiceSlot(kZovidadVoice, 0, 1.0f);
  }
  m_zovidadEndRequested = 0;
}

void kxPlayer_5_ZUJ::SuspendZovidad() {
  m_keepZovidadLook = 1;
  EndZovidad(1, 1);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->Disappear();
}

void kxPlayer_5_ZUJ::ResumeZovidad() {
  m_keepZovidadLook = 0;
  StartZovidad();
  StandOnAtOnce(0);
}

void kxPlayer_5_ZUJ::PlayZovidadOnEffect() {
  if (m_isZovidad == 0 || m_zovidadEffectShown != 0) return;
  zokxVector3 head;
  GetHeadPosition(&head);
  GetEffects()->PlayAt(kEffectZovidadOn, "DEF", head, 0, -1);
  PlaySoundAt(kSoundZovidadOn, &head);
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  m_zovidadEffectShown = 1;
}

void kxPlayer_5_ZUJ::PlayZovidadOffEffect() {
  if (m_isZovidad == 0 || m_zovidadEffectShown == 0) return;
  zokxVector3 head;
  GetHeadPosition(&head);
  GetEffects()->PlayAt(kEffectZovidadOff, "DEF", head, 0, -1);
  PlaySoundAt(kSoundZovidadOff, &head);
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(0.0f);
  m_zovidadEffectShown = 0;
}

void kxPlayer_5_ZUJ::CheckZovidadGauge() {
  if (GetGauge() <= 0.0f && m_isZovidad != 0 && m_zovidadUnlimited == 0) m_zovidadEndRequested = 1;
}

void kxPlayer_5_ZUJ::EndZovidadAndTimeMode() {
  if (m_isZovidad == 0) return;
  EndZovidad(0, 0);
  SetTimeMode(0, 1.0f, nullptr);
  m_zovidadEndRequested = 0;
}

void kxPlayer_5_ZUJ::ResetZovidad() {
  EndZovidadAndTimeMode();
  SetTimeMode(0, 1.0f, nullptr);
  GetEffects()->StopGroup("AURA", 0);
  m_keepZovidadLook = 0;
  m_ghhaFollowSuspended = 0;
  // A lock or a throw that suspended Zovidad resumes nothing in the next
  // round, whichever runs first, its end or this reset.
  kxPlayerActionManager& actions = GetActionManager();
  if (auto* lock = IsKindOf<kxPlAct_5_ZUJ_Dmg_Lock>(actions.GetAction(kActDmgLock))) lock->zovidadSuspended = 0;
  if (auto* thrown = IsKindOf<kxPlAct_5_ZUJ_Dmg_Throw>(actions.GetAction(kActDmgThrow))) thrown->zovidadSuspended = 0;
}

bool kxPlayer_5_ZUJ::IsZovidadLook() const {
  return GetActionManager().GetCurrentId() == kActGhhaLeader || m_isZovidad != 0 || m_keepZovidadLook != 0;
}

void kxPlayer_5_ZUJ::UpdateHairParts(kxCharacterBase* target, int32_t charaId, int32_t variant, bool zovidadLook) {
  if (target == nullptr) return;
  const char* code = GetCharaModelCode(charaId, variant);
  if (code == nullptr) return;
  const zokxString shown = zokxString(code) + (zovidadLook ? "t0 hair1" : "t0 hair2");
  const zokxString hidden = zokxString(code) + (zovidadLook ? "t0 hair2" : "t0 hair1");
  target->ShowModelPart((shown + "_f").c_str(), nullptr);
  target->ShowModelPart(shown.c_str(), nullptr);
  target->HideModelPart((hidden + "_f").c_str(), nullptr);
  target->HideModelPart(hidden.c_str(), nullptr);
}

void kxPlayer_5_ZUJ::GetHeadPosition(zokxVector3* out) const {
  if (out == nullptr) return;
  GetPosition(out);
  out->z += 0.6f * GetBodyHeight();
}

const char* kxPlayer_5_ZUJ::MatchupMotionFile(int32_t opponentId) {
  switch (opponentId) {
    case 17: return "data/spc/5zuj01mot1_hha_1qev01.tgbin";
    case 12: return "data/spc/5zuj01mot1_hha_3yek01.tgbin";
    case 43: return "data/spc/5zuj01mot1_hha_6wek01.tgbin";
    default: return "data/spc/5zuj01mot1_hha.tgbin";
  }
}

void kxPlayer_5_ZUJ::AddMatchupMotionFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                           int32_t side, int32_t isSupport) {
  (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  const char* path = MatchupMotionFile(opponent);
  if (zokxFileExists(path)) set->AddFile(kCharaId, path, kMatchupFileKind);
}

// ---- Overrides ----

float kxPlayer_5_ZUJ::GetSpeedRate() const { return m_isZovidad != 0 ? 1.0f : kxPlayer_StandStyle::GetSpeedRate(); }

void kxPlayer_5_ZUJ::UpdateBookPages(int32_t arg) {
  kxPlayer_StandStyle::UpdateBookPages(arg);
  UpdateHairParts(this, GetCharaId(), GetCostume(), IsZovidadLook());
}

void kxPlayer_5_ZUJ::OnCloneAnm(kxGameObjAttachDraw* clone) {
  if (clone == nullptr) return;
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr) return;
  const bool zovidadLook = IsZovidadLook();
  const zokxString shown = zokxString(code) + (zovidadLook ? "t0 hair1" : "t0 hair2");
  const zokxString hidden = zokxString(code) + (zovidadLook ? "t0 hair2" : "t0 hair1");
  clone->ShowModel((shown + "_f").c_str(), nullptr);
  clone->ShowModel(shown.c_str(), nullptr);
  clone->HideModel((hidden + "_f").c_str(), nullptr);
  clone->HideModel(hidden.c_str(), nullptr);
}

void kxPlayer_5_ZUJ::ApplyCounteredResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyCounteredResult(hit);
  float rate = kDefaultCounterRate;
  GetConstParam().Find("zibuCounterRate", rate);
  m_counterValue = hit.counterValue * rate;
}

void kxPlayer_5_ZUJ::AdjustAttackRecord(kxDamageInfo* record) {
  kxPlayer_StandStyle::AdjustAttackRecord(record);
  if (record != nullptr && record->sourceKind == kCounterShapeKind) record->counterValue = m_counterValue;
}

bool kxPlayer_5_ZUJ::IsSlowWatchOpen(const kxPlayer* player) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (player == nullptr || duel == nullptr || !duel->GetJudge().HasGoals() || player->GetSide() != 0) return false;
  const kxPlayer* enemy = player->GetEnemy();
  const kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  return health != nullptr && health->IsConditionActive(kSlowCondition);
}

void kxPlayer_5_ZUJ::ForceDeadDown() {
  if (m_isZovidad != 0) {
    Disappear();
    PlayZovidadOffEffect();
  }
  kxPlayer_StandStyle::ForceDeadDown();
}

void kxPlayer_5_ZUJ::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  static const uint32_t kGimmickEnd = kxEventNameHash("EndGimmickZovidad");
  if (event != nullptr && event->nameHash == kGimmickEnd) Appear();
  if (event == nullptr || event->argCount < 2) return;
  static const uint32_t kBegin = kxEventNameHash("BeginHealth");
  static const uint32_t kEnd = kxEventNameHash("EndHealth");
  if (event->nameHash != kBegin && event->nameHash != kEnd) return;
  if (static_cast<int32_t>(event->args[0].value) != 1 || GetSide() != 0 || m_zovidadEffectShown != 0) return;
  if (static_cast<int32_t>(event->args[1].value) != kHealthMarkCondition) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  kxStand_5_JUW* juw = GetJuw();
  if (duel == nullptr || !duel->GetJudge().HasGoals() || juw == nullptr) return;
  if (event->nameHash == kEnd && m_slowWatch != 0 && juw->m_slowWatch != 0)
    duel->GetJudge().NotifyScm(kSlowNotAttackedScm, false);
  m_slowWatch = 1;
  juw->m_slowWatch = 1;
}

// A blow whose event comes up in the fighter's or the Stand's motion during
// the opponent's slow counts as an attack made in it.
void kxPlayer_5_ZUJ::Ctrl() {
  kxPlayer_StandStyle::Ctrl();
  kxStand_5_JUW* juw = GetJuw();
  if (m_slowWatch == 0 || juw == nullptr || !IsSlowWatchOpen(this)) return;
  if (HasMotionEventDue() || juw->HasMotionEventDue()) m_slowWatch = 0;
}

void kxPlayer_5_ZUJ::NotifyMotionEvent(int32_t kind, int32_t argument) {
  if (kind == kAttackMotionEvent && m_slowWatch != 0 && IsSlowWatchOpen(this)) m_slowWatch = 0;
  kxPlayer_StandStyle::NotifyMotionEvent(kind, argument);
}

int32_t kxPlayer_5_ZUJ::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (m_isZovidad != 0) return 1;
  return kxPlayer_StandStyle::OnME_STAND_APPEARANCE(event, next);
}

int32_t kxPlayer_5_ZUJ::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (m_isZovidad != 0) return 1;
  return kxPlayer_StandStyle::OnME_STAND_DISAPPEARANCE(event, next);
}

void kxPlayer_5_ZUJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("REQ_ON"))
      PlayZovidadOnEffect();
    else if (name.Is("REQ_OFF"))
      PlayZovidadOffEffect();
    else if (name.Is("RECOVERY_LIFE_DMG"))
      RecoverLife(event->value);
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_5_ZUJ::ResetMoveState() {
  ResetZovidad();
  kxPlayer_StandStyle::ResetMoveState();
}

void kxPlayer_5_ZUJ::ResetDamageState() {
  ResetZovidad();
  kxPlayer::ResetDamageState();
}

void kxPlayer_5_ZUJ::ResetStatusForRound() {
  ResetZovidad();
  kxPlayer_StandStyle::ResetStatusForRound();
}

void kxPlayer_5_ZUJ::OnRoundBegin() {
  kxPlayer_StandStyle::OnRoundBegin();
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || m_isZovidad != 0) return;
  // The side whose record carries the support entries (side 0 outside the
  // special battles).
  const kxDuelInput* input = duel->GetDuelParam().GetPlayerParam(0);
  if (input == nullptr) return;
  const kxDuelSupportItemSlot* items = input->GetSupportItems();
  for (int32_t i = 0; i < kBattleSupportEntries; ++i) {
    if (items[i].id != kUnlimitedSupportId) continue;
    m_zovidadUnlimited = 1;
    SnapToGround(1);
    ResetStandAttachment();
    GetActionManager().ApplyRequest();
    return;
  }
}

void kxPlayer_5_ZUJ::OnGaugeEmpty() { CheckZovidadGauge(); }

void kxPlayer_5_ZUJ::OnTimeModeExpired() {
  CheckZovidadGauge();
  kxPlayer_StandStyle::OnTimeModeExpired();
}

void kxPlayer_5_ZUJ::CancelStyleMode() {
  if (m_isZovidad != 0) EndZovidad(0, 0);
  SetTimeMode(0, 1.0f, nullptr);
  m_zovidadEndRequested = 0;
  m_keepZovidadLook = 0;
  m_ghhaFollowSuspended = 0;
}

void kxPlayer_5_ZUJ::PreCtrl() {
  kxPlayer_StandStyle::PreCtrl();
  if (m_zovidadEndRequested == 0 && m_isZovidad != 0 && !IsInTimeMode() && m_zovidadUnlimited == 0)
    m_zovidadEndRequested = 1;
}

void kxPlayer_5_ZUJ::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  if (m_isZovidad != 0 && (current.id == kActDmgNormal || current.id == kActDmgRush)) PlayZovidadOnEffect();
  kxPlayer_StandStyle::OnActionChanged(previous, current);
}

void kxPlayer_5_ZUJ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  const int32_t index = GetEasyBeatIndex();
  if (m_isZovidad == 0 || index < 0 || index >= kStandOnSpmCount) {
    kxPlayer_StandStyle::GetEasyBeatStep(actionId, kind, argument);
    return;
  }
  const SpmEntry& entry = zovidadSpmEntries[index];
  if (actionId != nullptr) *actionId = entry.actionId;
  if (kind != nullptr) *kind = entry.kind;
  if (argument != nullptr) *argument = entry.flag;
}

void kxPlayer_5_ZUJ::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped() && m_zovidadEndRequested != 0 && m_isZovidad != 0 &&
      RoundOpen() && GetGroundState() == kStanding) {
    if (m_endZovidadActId != 0 && GetActionManager().GetAction(m_endZovidadActId) != nullptr) {
      ChangeAction(m_endZovidadActId, kEndRequestKind);
    } else {
      // Without an end move in the data Zovidad ends where it would begin.
      EndZovidadAndTimeMode();
    }
  }
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_5_ZUJ::StartGhhaFollow() {
  if (m_ghhaFollowSuspended == 0 && m_isZovidad != 0) {
    m_ghhaFollowSuspended = 1;
    SuspendZovidad();
  }
  kxPlayer_StandStyle::StartGhhaFollow();
}

void kxPlayer_5_ZUJ::EndGhhaFollow() {
  if (m_ghhaFollowSuspended != 0) ResumeZovidad();
  m_ghhaFollowSuspended = 0;
}

int32_t kxPlayer_5_ZUJ::SetGhaDamageLevel(int32_t level) {
  (void)level;
  return 0;
}

void kxPlayer_5_ZUJ::SetDead() {
  if (IsGimmickZovidad() == 0) {
    if (m_isZovidad != 0) {
      EndZovidad(1, 0);
      if (kxCharacter_Stand* s = GetStandCharacter()) {
        s->auraEnabled = 0;
        s->Disappear();
      }
    }
    GetEffects()->StopGroup("AURA", 0);
  }
  kxPlayer_StandStyle::SetDead();
}

int32_t kxPlayer_5_ZUJ::DecideAction() {
  CheckZovidadGauge();
  return kxPlayer_StandStyle::DecideAction();
}

bool kxPlayer_5_ZUJ::HasSnailsAnm() {
  EndZovidadAndTimeMode();
  return kxPlayer_StandStyle::HasSnailsAnm();
}

void kxPlayer_5_ZUJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  kxPlayerActionManager& manager = GetActionManager();
  RegisterSuperAttackActions(*this, kxNew<kxPlAct_5_ZUJ_GHHA_Start>(this, &manager, "GHHA", 6),
                             kxNew<kxPlAct_5_ZUJ_GHHA_Leader>(this, &manager, "GHHA", 6),
                             kxNew<kxPlAct_GHHA_F_ZUJ_01>(this, &manager, "GHHA_FLW", 7));
  AddAction<kxPlAct_5_ZUJ_Dmg_Lock>(kActDmgLock, "Dmg_Lock", 7);
  AddAction<kxPlAct_5_ZUJ_Dmg_Throw>(kActDmgThrow, "Dmg_Throw", 7);
  AddAction<kxPlAct_5_ZUJ_BattleEnd>(kActBattleEnd, "BattleEnd", 8);
  AddAction<kxPlAct_5_ZUJ_BattleWin>(kActBattleWin, "BattleWin", 8);
  AddAction<kxPlAct_5_ZUJ_Provoke>(kActProvoke, "Provoke", 8);
  AddAction<kxPlAct_5_ZUJ_GaugeCancel>(kActGaugeCancel, "GaugeCancel", 6);
  (void)kActGhhaStart;
}

kxPlAct_SpecialMove* kxPlayer_5_ZUJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority)) return move;
  if (kind == "5zuj_endZovidadSpm")
    return kxMakeSpmMove<kxPlAct_5_ZUJ_EndZovidad>(this, &GetActionManager(), name, priority);
  if (kind == "5zuj_rushZovidadSpm")
    return kxMakeSpmMove<kxPlAct_5_ZUJ_ZovidadRush>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_5_ZUJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* manager = &GetActionManager();
  if (key == "zovidad") return kxMakeSpmDecorator<kxPlAct_5_ZUJ_SPMD_Zovidad>(inner, this, manager, name, priority);
  if (key == "zovidadExecutability")
    return kxMakeSpmDecorator<kxPlAct_5_ZUJ_SPMD_ZovidadExecutability>(inner, this, manager, name, priority);
  if (key == "5zuj_effect") return kxMakeSpmDecorator<kxPlAct_5_ZUJ_SPMD_Effect>(inner, this, manager, name, priority);
  if (key == "5zuj_jump") return kxMakeSpmDecorator<kxPlAct_5_ZUJ_SPMD_Jump>(inner, this, manager, name, priority);
  if (key == "5zuj_recoverDamage")
    return kxMakeSpmDecorator<kxPlAct_5_ZUJ_SPMD_RecoverDamage>(inner, this, manager, name, priority);
  return nullptr;
}

void kxPlayer_5_ZUJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName req("REQ"), notReq("NOT_REQ");
  keys->push_back(m_isZovidad != 0 ? req.hash : notReq.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
