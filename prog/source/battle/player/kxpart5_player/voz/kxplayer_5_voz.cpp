#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battleend.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battlewin.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_ghha_s.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_guard.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hha.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hhgaugeguard.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_quick_stand_on.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_executability.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_hhastart.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_stepdash.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_style.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_supportentry.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_supportleave.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "file/zokxfileaccess.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "math/kxcollisioncontact.h"
#include "kxdebugprintf.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_VOZ, "kxPlayer_5_VOZ", kxPlayer);

const kxPlayer_5_VOZ::IceRow kxPlayer_5_VOZ::kIceRows[kxPlayer_5_VOZ::kIceCount] = {
    {273, {54, -6, 130}, "VOZ_HHA1_0"},   {273, {-12, -37, 45}, "VOZ_HHA1_1"}, {273, {56, 18, 47}, "VOZ_HHA1_2"},
    {273, {-17, -48, 141}, "VOZ_HHA1_3"}, {273, {0, -10, 65}, "VOZ_HHA1_4"},   {274, {72, 8.5f, 130}, "VOZ_HHA2_0"},
    {274, {10, 13, 30}, "VOZ_HHA2_1"},    {274, {41, 27, 60}, "VOZ_HHA2_2"},   {274, {-32, -17, 60}, "VOZ_HHA2_3"},
    {275, {60, 16, 140}, "VOZ_HHA3_0"},   {275, {26, -23, 57}, "VOZ_HHA3_1"},  {275, {-26, 4, 125}, "VOZ_HHA3_2"},
    {275, {9, -53, 100}, "VOZ_HHA3_3"},   {275, {50, -33, 85}, "VOZ_HHA3_4"},  {276, {43, -9, 115}, "VOZ_HHA4_0"},
    {276, {-20, -20, 87}, "VOZ_HHA4_1"},  {276, {6, 40, 102}, "VOZ_HHA4_2"},   {276, {-3, -41, 130}, "VOZ_HHA4_3"},
    {277, {44, -3, 160}, "VOZ_HHA5_0"},   {277, {52, 22, 120}, "VOZ_HHA5_1"},  {277, {-25, 17, 33}, "VOZ_HHA5_2"},
    {277, {30, 28, 85}, "VOZ_HHA5_3"},    {277, {12, -24, 139}, "VOZ_HHA5_4"},
};

namespace {

using V3 = zokxVector3;

constexpr int32_t kStandAnm = 41, kStandLoopAnm = 42, kSnailAnm = 662;
constexpr int32_t kHhaNutAnm = 466, kHhaLoopAnm = 463;
constexpr int32_t kAnmDmgNut = 199, kAnmDmgAir = 206;
constexpr int32_t kGroundStanding = 2;
constexpr int32_t kGuardStiffCountdown = 2;
constexpr int32_t kGaugeGuardGaugeKind = 3, kSpendKind = 6;
constexpr int32_t kStyleBreakBit = 29;
constexpr int32_t kUnblockableA = 16, kUnblockableB = 17;
constexpr int32_t kProjectileBit = 0;
constexpr int32_t kFreezeRefusedBit = 40;
constexpr int32_t kStrengthMedium = 7, kStrengthHeavy = 8;
constexpr int32_t kGaugeGuardSealed = 56;
constexpr uint32_t kStyleConditionFlag = 0x800000u;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kIceFloor = 10.0f;
// The reflect spheres: their attack-shape kinds, the parameter row's body
// coordinate names they sit on, the skill objects' group mask they meet and
// the attribute of a hit that sends skill objects back.
constexpr int32_t kReflectShapeKinds[kxPlayer_5_VOZ::kReflectSpheres] = {32, 34, 36};
constexpr size_t kBodyCoordOffsets[kxPlayer_5_VOZ::kReflectSpheres] = {168, 208, 248};
constexpr int32_t kAttackShapeCount = 5;
constexpr int32_t kSkillGroupMask = 4;
constexpr int32_t kReflectAttribute = 45;
// The style's animation ranges and where they go.
struct AnmRange {
  int32_t first, last, target;
};
constexpr AnmRange kStyleRanges[] = {{255, 263, 264}, {303, 322, 423}, {333, 342, 453}};

const kxEffectGroupEntry kAuraRestart[] = {{kxPlayer_5_VOZ::kEffectAura, "T0_01", "t0"}};

const kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

bool RoundOpen() {
  const kxDuelManager* duel = Duel();
  return duel == nullptr || duel->GetJudge().GetRecord(-1).result == 0;
}

bool DuelAxes(V3* a, V3* b, V3* c) {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  kxDuelManager::Vec3 f, s, u;
  if (duel->GetDuelBasis(&f, &s, &u) == 0) return false;
  *a = V3(f.x, f.y, f.z);
  *b = V3(s.x, s.y, s.z);
  *c = V3(0.0f, 0.0f, 1.0f);
  return true;
}

V3 Add(const V3& a, const V3& b) { return V3(a.x + b.x, a.y + b.y, a.z + b.z); }
V3 Sub(const V3& a, const V3& b) { return V3(a.x - b.x, a.y - b.y, a.z - b.z); }
V3 Scale(const V3& a, float s) { return V3(a.x * s, a.y * s, a.z * s); }
float Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float ConstOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

kxCharacterBase* FindCharacter(int32_t objectId) {
  const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr || objectId < 0) return nullptr;
  return dynamic_cast<kxCharacterBase*>(characters->Find(static_cast<uint32_t>(objectId)));
}

bool IsThrowDamage(const kxDamageInfo& hit) {
  const char* name = hit.spec.name;
  return std::strcmp(name, "DAMAGE_ID_THROW_BEGIN") == 0 || std::strcmp(name, "DAMAGE_ID_THROW_COMMAND") == 0;
}

}  // namespace

// ---- Construction ----

kxPlayer_5_VOZ::kxPlayer_5_VOZ(kxCharacterManager& manager) : kxPlayer(manager) { Construct(); }

kxPlayer_5_VOZ::kxPlayer_5_VOZ() { Construct(); }

void kxPlayer_5_VOZ::Construct() {
  for (int32_t i = 0; i < kIceCount; ++i) {
    m_icePieces[i].effectId = kIceRows[i].effectId;
    m_icePieces[i].position = V3(kIceRows[i].offset[0], kIceRows[i].offset[1], kIceRows[i].offset[2]);
    m_icePieces[i].direction = V3(1.0f, 0.0f, 0.0f);
    m_icePieces[i].directionHanded = false;
  }
  m_crisisKind = 2;
  // Medium, heavy and the first special move light; in the style the third
  // step is the second special move medium.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
}

kxPlayer_5_VOZ::~kxPlayer_5_VOZ() {
  m_attackHitHHA.Clear();
  m_capturedSkills.clear();
  m_capturedSkills.shrink_to_fit();
  // The installed body goes with the character base; the other one here.
  kxGameObjDraw* installed = GetModel();
  if (m_styleModel != nullptr && m_styleModel != installed) kxDelete(m_styleModel);
  if (m_ownModel != nullptr && m_ownModel != installed) kxDelete(m_ownModel);
  m_styleModel = nullptr;
  m_ownModel = nullptr;
}

// ---- Loading ----

void kxPlayer_5_VOZ::RequestStyleColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                             int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId;
  // The fighter's own colour set follows and takes the set over again.
  if (set != nullptr) set->RequestCharaSet(kStyleCharaId, 0, colour, side, isSupport != 0);
}

void kxPlayer_5_VOZ::RequestStyleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                       int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  if (zokxFileExists(kIceMirrorFile)) set->AddFile(kCharaId, kIceMirrorFile, kMirrorFileGroup);
  set->RequestCharaFiles(kStyleCharaId, 0);
}

// ---- Set-up ----

void kxPlayer_5_VOZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  // The body plays the ice clump along with its own animations.
  if (kxGameObjDraw* model = GetModel())
    model->GetMainPlayer().AddAttachmentFromFile(kIceClump, kOwnModel, kOwnModel, kIceMirrorFile, kIceClump, 0);
  GetEffects()->AddGroup("AURA");
  GetEffects()->AddToGroup("T0_01", "AURA");
  float aura = 1.0f;
  if (GetConstParam().Find("standAuraScale", aura)) m_auraScale = V3(aura, aura, aura);
  m_ricochetFrames = ConstOr(*this, "HHARicochetEffectTime", 0.0f) / (30.0f / static_cast<float>(kxhit::FrameRate()));
  LoadStyleModel();
  AttachPartModel(kStyleModel, kStyleModel, nullptr, nullptr);
  // The freeze counter's blow: a status condition 4 of "HHAFreezeFrame".
  kxFlagSet128 bits;
  for (int32_t bit : {1, 4, 14, 16, 18, 65}) bits.Set(bit);
  m_freezeDamage.SetCodeDamage("ダメージ凍結", "DAMAGE_ID_FREEZE", bits, ConstOr(*this, "HHAFreezeDamage", 0.0f));
  const float arguments[5] = {ConstOr(*this, "HHAFreezeFrame", 0.0f), 0.0f, 0.0f, 0.0f, 0.0f};
  m_freezeDamage.healthRequests[0].Fill(4, arguments);
}

void kxPlayer_5_VOZ::LoadStyleModel() {
  if (m_styleModel != nullptr && GetModel() != m_styleModel) kxDelete(m_styleModel);
  m_styleModel = nullptr;
  char path[96], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", kStyleModel);
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", kStyleModel);
  if (const zokxTgbinDocument* document = kxGetLoadedDocument(path))
    LoadMotionSet(document, chunk, kStyleMotionSet);
  else
    kxDebugPrintf("kxPlayer_5_VOZ: %s is not loaded\n", path);
  const kxMotionSet& rows = GetMotionSet(kStyleMotionSet);
  if (rows.rows != nullptr &&
      CreateSubModel(&m_styleModel, kStyleModel, kStyleCharaId, 0, rows.rows, rows.rowCount, this, GetColour()) != 0) {
    const kxMotionSet& common = GetMotionSet(1);
    m_styleModel->BuildAnmTable(common.rows, common.rowCount, rows.rows, rows.rowCount,
                                m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr);
  }
  // The style body plays the own body's face along.
  if (m_styleModel != nullptr && GetModel() != nullptr)
    m_styleModel->GetMainPlayer().AddAttachmentFromFile(kOwnBodyClump, kOwnModel, kOwnModel, kOwnFaceFile,
                                                        kOwnBodyClump, 0);
  m_ownModel = GetModel();
  m_ownVariant = GetColour();
}

// ---- The style ----

void kxPlayer_5_VOZ::StyleOn(bool withEffect) {
  if (IsSupportFighter()) styleWord = 1;
  ApplyStyleOn(withEffect);
}

void kxPlayer_5_VOZ::ApplyStyleOn(bool withEffect) {
  if (m_styleOn != 0 || m_styleModel == nullptr) return;
  kxPlayerModelRecord record;
  record.code = kStyleModel;
  record.colour = 0;
  record.hasModel = 1;
  record.model = m_styleModel;
  record.hasParamWord = 1;
  record.paramWord = kStyleMotionSet;
  ChangeModel(record);
  Appear();
  m_styleOn = 1;
  if (withEffect) PlayStyleOnEffect(nullptr);
  RestartAura();
}

void kxPlayer_5_VOZ::RestartAura() {
  kxCharacterEffect* effects = GetEffects();
  effects->StopGroup("AURA", 0);
  effects->PlayGroupListCoord("AURA", kAuraRestart, 1);
  effects->SetGroupScale("AURA", m_auraScale);
  const kxGameObjDraw* model = GetModel();
  if (model != nullptr && model->visible != 0)
    effects->ShowGroup("AURA");
  else
    effects->HideGroup("AURA");
}

void kxPlayer_5_VOZ::StyleOff(bool withEffect) {
  if (m_styleOn == 0) return;
  if (withEffect) PlayStyleOffEffect(nullptr);
  GetEffects()->StopGroup("AURA", 0);
  StopHhaIceEffects();
  if (m_ownModel != nullptr) {
    kxPlayerModelRecord record;
    record.code = kOwnModel;
    record.colour = m_ownVariant;
    record.hasModel = 1;
    record.model = m_ownModel;
    record.partSetting = 1;
    record.hasParamWord = 1;
    record.paramWord = 0;
    ChangeModel(record);
  }
  Appear();
  m_styleOn = 0;
  if (IsSupportFighter()) styleWord = 0;
}

void kxPlayer_5_VOZ::PlayStyleOnEffect(const zokxVector3* at) {
  const kxGameObjDraw* model = GetModel();
  if (model == nullptr || model->visible == 0 || model->GetAlpha() <= 0.0f) return;
  if (at != nullptr)
    GetEffects()->PlayAt(kEffectStyleOn, "DEF", *at, 0, -1);
  else
    GetEffects()->PlayOnCoord(kEffectStyleOn, "DEF", "trall", "spine1", 1, 0, nullptr, -1);
  GetEffects()->SetScale("DEF", m_auraScale);
}

void kxPlayer_5_VOZ::PlayStyleOffEffect(const zokxVector3* at) {
  const kxGameObjDraw* model = GetModel();
  if (model == nullptr || model->visible == 0 || model->GetAlpha() <= 0.0f) return;
  if (at != nullptr)
    GetEffects()->PlayAt(kEffectStyleOff, "DEF", *at, 0, -1);
  else
    GetEffects()->PlayOnCoord(kEffectStyleOff, "DEF", "trall", "spine1", 1, 0, nullptr, -1);
  GetEffects()->SetScale("DEF", m_auraScale);
}

int32_t kxPlayer_5_VOZ::StyleAnmId(int32_t anmId) {
  for (const AnmRange& r : kStyleRanges)
    if (anmId >= r.first && anmId <= r.last) return r.target + (anmId - r.first);
  return anmId;
}

int32_t kxPlayer_5_VOZ::GetMappedAnmId(int32_t anmId) const {
  if (m_styleOn == 0 || m_mapBypass != 0) return anmId;
  return StyleAnmId(anmId);
}

void kxPlayer_5_VOZ::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  // A style variant the worn body lacks leaves the request as it is; an
  // animation the body lacks starts nothing.
  int32_t chosen = anmId;
  if (m_styleOn != 0) {
    const int32_t styled = StyleAnmId(anmId);
    if (GetModel() != nullptr && GetAnmData(styled, 0) != nullptr) chosen = styled;
  }
  if (GetModel() != nullptr && GetAnmData(chosen, 0) == nullptr) return;
  m_mapBypass = 1;
  kxPlayer::SetAnmInternal(chosen, speed, blendFrames, start, conditionFlags, privateRow);
  m_mapBypass = 0;
}

const char* kxPlayer_5_VOZ::GetCharaCodeAlias() const { return GetCharaCode(); }

void kxPlayer_5_VOZ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  kxPlayer::GetEasyBeatStep(actionId, kind, argument);
  if (m_styleOn == 0 || GetEasyBeatIndex() != 2) return;
  if (actionId != nullptr) *actionId = 68;
  if (kind != nullptr) *kind = 6;
  if (argument != nullptr) *argument = 0;
}

void kxPlayer_5_VOZ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && m_styleOn != 0) *flags |= kStyleConditionFlag;
}

// ---- Motion commands ----

void kxPlayer_5_VOZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("HHA_SYNC_EFF_ON")) {
    PlayHhaIceEffects();
  } else if (name.Is("HHA_SYNC_EFF_OFF")) {
    StopHhaIceEffects();
  } else if (name.Is("GAUGE_GUARD_ON")) {
    m_gaugeGuardOn = 1;
    SetSuperArmor(1);
    m_gaugeGuardCancelMask = event->a0;
  } else if (name.Is("GAUGE_GUARD_OFF")) {
    m_gaugeGuardOn = 0;
    SetSuperArmor(0);
  }
}

// ---- Round and move resets ----

void kxPlayer_5_VOZ::ResetMoveState() {
  kxPlayer::ResetMoveState();
  m_gaugeGuardOn = 0;
  m_gaugeGuardHit = 0;
  SetSuperArmor(0);
}

void kxPlayer_5_VOZ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  EndHhaMode(true);
  m_hhaEndPending = 0;
  m_gaugeGuardOn = 0;
  m_gaugeGuardHit = 0;
  SetSuperArmor(0);
}

void kxPlayer_5_VOZ::ResetForRound() {
  StyleOff(false);
  kxPlayer::ResetForRound();
}

void kxPlayer_5_VOZ::ChangeGauge(float amount, int32_t kind) {
  if (m_gaugeGuardOn != 0 && kind == kGaugeGuardGaugeKind && amount > 0.0f) return;
  kxPlayer::ChangeGauge(amount, kind);
}

// ---- The gauge guard ----

bool kxPlayer_5_VOZ::IsGaugeGuardStiff() const { return GetActionManager().GetCountdown(kGuardStiffCountdown) > 0; }

bool kxPlayer_5_VOZ::IsGaugeGuardBlocking(const kxDamageInfo* hit) const {
  if (m_gaugeGuardOn == 0) return false;
  const kxHealthManager* health = GetHealthManager();
  if (health != nullptr && health->IsConditionActive(kGaugeGuardSealed)) return false;
  if (hit == nullptr) return false;
  if (hit->attributes.Has(kUnblockableA) || hit->attributes.Has(kUnblockableB) || IsThrowDamage(*hit)) return false;
  if (IsGaugeGuardStiff()) return true;
  const float gauge = GetGauge();
  return (gauge < 0.0f ? -gauge : gauge) >= kEpsilon;
}

void kxPlayer_5_VOZ::ApplyAttackResult(kxDamageInfo& hit) {
  if (IsGaugeGuardBlocking(&hit)) {
    const char* stiff = hit.attributes.Has(kStrengthHeavy)    ? "GrdStiff_H"
                        : hit.attributes.Has(kStrengthMedium) ? "GrdStiff_M"
                                                              : "GrdStiff_L";
    const int32_t frames = static_cast<int32_t>(ConstOr(*this, stiff, 1.0f));
    kxPlayerActionManager& m = GetActionManager();
    if (m.GetCountdown(kGuardStiffCountdown) < frames) m.SetCountdown(kGuardStiffCountdown, frames);
    kxPlayer::ChangeGauge(ConstOr(*this, "HHGaugeGuard_ConsumeVal", 0.0f), kGaugeGuardGaugeKind);
    m_gaugeGuardHit = 1;
    PlaySoundAt(kSoundGaugeGuard);
  } else if (m_gaugeGuardOn != 0) {
    m_gaugeGuardOn = 0;
    SetSuperArmor(0);
  }
  kxPlayer::ApplyAttackResult(hit);
  if (m_styleOn != 0 && hit.attributes.Has(kStyleBreakBit)) StyleOff(true);
}

void kxPlayer_5_VOZ::AdjustHitDamageValue(float* value, const kxDamageInfo& hit) {
  kxPlayer::AdjustHitDamageValue(value, hit);
  if (value != nullptr && m_gaugeGuardOn != 0 && IsGaugeGuardStiff()) *value = 0.0f;
}

int32_t kxPlayer_5_VOZ::GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes,
                                                int32_t alreadyDown) {
  const int32_t chosen = kxPlayer::GetDamageReactionAction(reactionKind, attributes, alreadyDown);
  return m_gaugeGuardOn != 0 && IsGaugeGuardStiff() ? 0 : chosen;
}

void kxPlayer_5_VOZ::ApplyHitGroupResult(kxDamageInfo& hit) {
  kxPlayer::ApplyHitGroupResult(hit);
  if (m_styleOn == 0) return;
  const kxPlayer* attacker = GetEnemy();
  const kxDamageSpec* spec = attacker != nullptr ? attacker->GetHitShapeGroupSpec(1) : nullptr;
  if (spec != nullptr && spec->attributes.Has(kStyleBreakBit)) StyleOff(true);
}

// ---- Frames ----

bool kxPlayer_5_VOZ::IsRunningFrame() const {
  return IsPresent() && IsCtrlEnabled() && !IsInHitStop() && !IsHitStopPending() && !IsTimeStopped();
}

void kxPlayer_5_VOZ::PreCtrl() {
  kxPlayer::PreCtrl();
  if (kxGame::IsEvenDuelFrame() && m_gaugeGuardHit != 0) {
    const uint32_t mask = static_cast<uint32_t>(m_gaugeGuardCancelMask);
    kxPlayerActionManager& m = GetActionManager();
    if ((m.GetCancelMask() & mask) != mask) {
      kxCancelMaskEvent grant;
      grant.frame = 0;
      grant.bits = mask;
      grant.op = kxCancelMaskEvent::kOr;
      m.AddInputCommand(&grant);
    }
  }
  m_reflectSoundDone = 0;
}

void kxPlayer_5_VOZ::Ctrl() {
  kxPlayer::Ctrl();
  if (m_hhaMode != 0 && IsSnail()) EndHhaMode(false);
  const bool even = kxGame::IsEvenDuelFrame();
  if (even) {
    if (IsTimeStopped()) m_gaugeGuardHit = 0;
    if (m_freezeRequested != 0) {
      FreezeAttacker();
      m_freezeRequested = 0;
      m_freezeTarget = nullptr;
    }
  }
  StepHhaMode(even);
}

void kxPlayer_5_VOZ::StepHhaMode(bool evenFrame) {
  UpdateHhaIcePieces(false);
  HoldCapturedSkills();
  if (evenFrame && IsRunningFrame()) SendBackCaptured();
}

void kxPlayer_5_VOZ::CtrlComboWeightStep() {
  if (m_hhaEndPending != 0 && !IsInHitStop() && !IsHitStopPending() && !IsTimeStopped() && RoundOpen() &&
      GetGroundState() == kGroundStanding) {
    EndHhaMode(true);
    m_hhaEndPending = 0;
  }
  kxPlayer::CtrlComboWeightStep();
}

// ---- The HHA mode ----

void kxPlayer_5_VOZ::SetIdleAnimations(int32_t nut, int32_t loop, int32_t crouch, bool evenSnail) {
  kxPlayerActionManager& m = GetActionManager();
  if (auto* idle = IsKindOf<kxPlAct_Nut>(m.GetAction(1)); idle != nullptr && (evenSnail || idle->nutAnm != kSnailAnm)) {
    idle->nutAnm = nut;
    idle->loopAnm = loop;
  }
  if (auto* crouching = IsKindOf<kxPlAct_Nut_Crouch>(m.GetAction(2))) crouching->nutAnm = crouch;
}

void kxPlayer_5_VOZ::BeginHhaMode() {
  GetActionManager().SetEnabled(kActStyle, 0);
  SetTimeMode(1, ConstOr(*this, "HHTimeRate", 0.1f), kTimeModeName);
  SetIdleAnimations(kHhaNutAnm, kHhaLoopAnm, kHhaNutAnm, false);
  m_hhaMode = 1;
}

void kxPlayer_5_VOZ::EndHhaMode(bool requestFollowUp) {
  if (m_hhaMode == 0) return;
  kxPlayerActionManager& m = GetActionManager();
  m.SetEnabled(kActStyle, 1);
  StyleOff(false);
  SetIdleAnimations(kStandAnm, kStandLoopAnm, kStandAnm, false);
  SetTimeMode(0, 1.0f, nullptr);
  if (requestFollowUp) m.RequestAction(kActHhaFollowUp, 15);
  const bool held = !m_capturedSkills.empty();
  for (const CapturedSkill& c : m_capturedSkills)
    if (kxGameObjectSkill* skill = FindSkillObject(c.skillId)) skill->RequestRemoval(0.0f);
  m_capturedSkills.clear();
  // Projectiles taken away before their send-back end their capture
  // effect here: no send-back will count it down.
  if (held && m_hhaRecEffectOn != 0) {
    GetEffects()->StopByName(m_hhaRecEffectName, 0);
    m_hhaRecEffectOn = 0;
    m_ricochetRunning = 0;
    m_ricochetCount = 0.0f;
  }
  StopHhaIceEffects();
  DisableReflectSpheres();
  m_reflectShapesFromStyle = 0;
  m_hhaMode = 0;
}

void kxPlayer_5_VOZ::OnTimeModeEnd(void* timedRecord) {
  const char* name = static_cast<const char*>(timedRecord);
  if (name == nullptr || std::strcmp(name, kTimeModeName) != 0) return;
  const int32_t id = GetActionManager().GetCurrentId();
  if (id == 1 || id == 2)
    EndHhaMode(true);
  else
    m_hhaEndPending = 1;
  SetTimeMode(0, 1.0f, nullptr);
}

void kxPlayer_5_VOZ::CancelStyleMode() { EndHhaMode(false); }

void kxPlayer_5_VOZ::PlayHhaIceEffects() {
  kxCharacterEffect* effects = GetEffects();
  effects->PlayOnCoord(kEffectFog, kFogName, "trall", "trall", 1, 0, nullptr, -1);
  m_iceFlagsApplied = -1;
  for (int32_t i = 0; i < kIceCount; ++i) {
    const char* name = kIceRows[i].name;
    if (effects->IsPlaying(name)) effects->StopByName(name, 0);
    kxEffectRequest request;
    request.SetCoord("trall");
    request.SetPositionCoord("trall");
    request.SetPosition(m_icePieces[i].position);
    effects->PlayRequest(m_icePieces[i].effectId, name, request);
    m_icePieces[i].directionHanded = false;
  }
}

void kxPlayer_5_VOZ::StopHhaIceEffects() {
  kxCharacterEffect* effects = GetEffects();
  for (const IceRow& row : kIceRows) effects->StopByName(row.name, 10);
  effects->StopByName(kFogName, 0);
  m_iceFlagsApplied = -1;
  for (IcePiece& piece : m_icePieces) piece.directionHanded = false;
}

void kxPlayer_5_VOZ::UpdateHhaIcePieces(bool jump) {
  kxCharacterEffect* effects = GetEffects();
  bool shown = true;
  const int32_t kind = kxBattleDirectionManager::GetKind();
  if (kxBattleDirectionManager::IsDirecting(1 - GetSide()) && kind != 17) shown = kind == 18;
  const bool running = IsPresent() && !IsInHitStop() && !IsHitStopPending() && !IsTimeStopped();
  const int32_t words = (shown ? 2 : 0) + (running ? 1 : 0);
  if (words != m_iceFlagsApplied) effects->SetFlags(kFogName, shown ? 1 : 0, running ? 1 : 0);
  float t = jump ? 1.0f : ConstOr(*this, "HHAIceInterpRate", 1.0f);
  if (kxGame::IsEvenDuelFrame()) t *= 30.0f / static_cast<float>(kxhit::FrameRate());
  V3 a, b, c;
  const bool axes = DuelAxes(&a, &b, &c);
  const float flip = GetModelFlip() != 0 ? -1.0f : 1.0f;
  V3 base = GetPositionRef();
  V3 hips;
  if (GetCoordPosition(&hips, "trall")) base.z = hips.z;
  for (int32_t i = 0; i < kIceCount; ++i) {
    const char* name = kIceRows[i].name;
    if (!effects->IsPlaying(name)) continue;
    // The rows keep the words they were handed until they change.
    if (words != m_iceFlagsApplied) effects->SetFlags(name, shown ? 1 : 0, running ? 1 : 0);
    V3 target = base;
    if (axes) {
      const float* o = kIceRows[i].offset;
      target = Add(target, Add(Add(Scale(a, o[0] * flip), Scale(b, o[1])), Scale(c, o[2])));
      if (target.z < kIceFloor) target.z = kIceFloor;
    }
    IcePiece& piece = m_icePieces[i];
    piece.position = Add(piece.position, Scale(Sub(target, piece.position), t));
    effects->SetPosition(name, piece.position);
    const V3 facing = GetFacingShown();
    if (!piece.directionHanded || facing.x != piece.direction.x || facing.y != piece.direction.y ||
        facing.z != piece.direction.z) {
      piece.direction = facing;
      effects->SetExtraVector(name, piece.direction);
      piece.directionHanded = true;
    }
  }
  m_iceFlagsApplied = words;
}

// ---- Duel space ----

zokxVector3 kxPlayer_5_VOZ::ToDuelSpace(const V3& world) const {
  V3 a, b, c;
  if (!DuelAxes(&a, &b, &c)) return world;
  const float flip = GetModelFlip() != 0 ? -1.0f : 1.0f;
  return V3(Dot(world, a) * flip, Dot(world, b), Dot(world, c));
}

zokxVector3 kxPlayer_5_VOZ::FromDuelSpace(const V3& offset) const {
  V3 a, b, c;
  if (!DuelAxes(&a, &b, &c)) return offset;
  const float flip = GetModelFlip() != 0 ? -1.0f : 1.0f;
  return Add(Add(Scale(a, offset.x * flip), Scale(b, offset.y)), Scale(c, offset.z));
}

// ---- The reflect spheres and the capture ----

namespace {

void HhaHitContact(void* userData, kxCollisionContact* contact) {
  if (auto* voz = IsKindOf<kxPlayer_5_VOZ>(static_cast<kxGameActor*>(userData))) voz->OnHhaHit(contact);
}

}  // namespace

void kxPlayer_5_VOZ::CreateAttackShapes() {
  kxPlayer::CreateAttackShapes();
  // Laid out as the attack shapes; they meet the other side's skill
  // objects only.
  kxHitBoxParam p;
  p.count = kAttackShapeCount;
  p.resultId = Component::kOwnerPlayer;
  p.priority = 5;
  p.passBits = 2;
  p.label = kReflectGroupName;
  if (GetSide() == 0) {
    p.groups = kxGroupWords(0x200, 0, 0, 0);
    p.mask = kxGroupWords(0, 0, 2, 0);
  } else if (GetSide() == 1) {
    p.groups = kxGroupWords(0x400, 0, 0, 0);
    p.mask = kxGroupWords(0, 0, 1, 0);
  }
  kxHitObbGroup::Build(m_attackHitHHA, this, p, &HhaHitContact);
  DisableReflectSpheres();
}

void kxPlayer_5_VOZ::DisableReflectSpheres() {
  m_attackHitHHA.DisableAll();
  for (int32_t i = 0; i < m_attackHitHHA.GetCount(); ++i) m_attackHitHHA.SetHalfExtents(i, 0.0f, 0.0f, 0.0f);
}

int32_t kxPlayer_5_VOZ::OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || !kxmotion::Field(event->text2).Is(kReflectEvent))
    return kxPlayer::OnME_ATKHIT_ON(event, next);
  ResetHitShapeGroup(0);
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return 1;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row);
  for (int32_t i = 0; i < kReflectSpheres; ++i) {
    // The event's placement on the i-th body coordinate, always due, with
    // the body shape's size.
    kxMotionEventRecord& r = m_reflectShapes[i];
    r = *event;
    r.damage = nullptr;
    r.frame = 0;
    r.requiredFlags = 0;
    r.excludedFlags = 0;
    r.kind = static_cast<uint16_t>(kReflectShapeKinds[i]);
    std::memset(r.text, 0, sizeof r.text);
    std::memcpy(r.text, bytes + kBodyCoordOffsets[i], sizeof r.text - 1);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    GetBodyShapes().GetShapeSize(i, x, y, z);
    r.a0 = static_cast<int32_t>(x);
    r.a1 = static_cast<int32_t>(z);
    r.a2 = static_cast<int32_t>(y);
    m_attackHitHHA.Enable(i);
    m_attackHitHHA.SetHalfExtents(i, 0.0f, 0.0f, 0.0f);
    m_attackHitHHA.SetOffsetFactors(i, 0.0f, 0.0f, 0.0f);
  }
  if (event->damage != nullptr) m_reflectAttack = *event->damage;
  return 1;
}

int32_t kxPlayer_5_VOZ::OnME_ATKHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || !kxmotion::Field(event->text2).Is(kReflectEvent))
    return kxPlayer::OnME_ATKHIT_OFF(event, next);
  m_attackHitHHA.DisableAll();
  return 1;
}

void kxPlayer_5_VOZ::UpdateAttackShapes() {
  kxPlayer::UpdateAttackShapes();
  if (m_hhaMode == 0) return;
  // In the ice mode each sphere is open while its body shape is.
  for (int32_t i = 0; i < kReflectSpheres; ++i) {
    if (!IsTimeStopped() && GetBodyShapes().IsEnabled(i))
      m_attackHitHHA.Enable(i);
    else
      m_attackHitHHA.Disable(i);
  }
  m_reflectShapesFromStyle = 1;
  PlaceAttackShapes(m_attackHitHHA, m_reflectShapes, kReflectSpheres);
  m_reflectShapesFromStyle = 0;
}

void kxPlayer_5_VOZ::OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) {
  if (m_reflectShapesFromStyle == 0) {
    kxPlayer::OnAttackShapePlaced(index, x, y, z);
    return;
  }
  // The spheres take the body shapes' size.
  GetBodyShapes().GetShapeSize(index, x, y, z);
}

bool kxPlayer_5_VOZ::TryReflectGuard() {
  int32_t value = 0;
  if (!TryStylishGuard(m_touchedSkillHit, &value)) return false;
  const bool cpuGuard = IsCpuActive() != 0 && GetCpu() != nullptr && GetCpu()->IsGuardDecided() != 0;
  const bool humanGuard = IsCpuActive() == 0 && GetInput().IsSideDirection(GetModelFlip() == 0);
  if (cpuGuard || humanGuard) {
    m_stylishReflect = 0;
    return true;
  }
  if (!ContinueStylishGuard(m_touchedSkillHit)) return false;
  m_stylishReflect = 1;
  return true;
}

bool kxPlayer_5_VOZ::OnHhaHit(kxCollisionContact* contact) {
  ResetHitShapeGroup(0);
  if (contact == nullptr || m_hhaMode == 0) return false;
  const kxCollisionGroupSet& skillGroups = GetCollisionGroupMasks()[kSkillGroupMask];
  if (!contact->otherGroups.Intersects(skillGroups) || contact->otherOwnerKind != Component::kOwnerProjectile ||
      contact->otherOwnerId < 0)
    return false;
  const kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  kxGameObjectSkill* skill =
      skills != nullptr ? skills->FindSkill(static_cast<uint32_t>(contact->otherOwnerId)) : nullptr;
  if (skill == nullptr || skill->removalRequested != 0) return false;
  const kxSkillDefinition* definition = skill->GetSkillRecord();
  if (definition == nullptr || !skill->BuildDamageInfo(&m_touchedSkillHit, *definition, contact->point)) return false;
  const kxFlagSet128& bits = m_touchedSkillHit.attributes;
  if (!bits.Has(kProjectileBit) || bits.Has(kUnblockableA) || bits.Has(kUnblockableB)) return false;
  if (skill->reflected != 0 || definition->reflectEnable == 0) return false;
  const kxSkillActionDef* action = skill->GetActionDef(-1);
  if (action != nullptr && action->notReflect != 0) return false;
  if (m_touchedSkillHit.damage >= GetLife()) return false;
  if (!TryReflectGuard()) return false;
  m_reflectSparkPending = 1;
  // The spheres strike the projectile with their hit: one that sends skill
  // objects back turns it to this side, and this fighter, told of it,
  // holds it.
  SetHitShapeGroup(0, &m_reflectAttack, kReflectEvent);
  kxFlagSet128 strike;
  kxHitShapeGroup::GetFlags(m_reflectAttack, &strike);
  if (strike.Has(kReflectAttribute)) skill->Reflect(GetSide());
  const bool captured = skill->reflected != 0 && skill->side == GetSide();
  ResetHitShapeGroup(0);
  // A catch that did not take leaves no spark for a later one.
  m_reflectSparkPending = 0;
  return captured;
}

void kxPlayer_5_VOZ::OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) {
  if (kind != 3) return;
  kxPlayerActionManager& m = GetActionManager();
  if (m_stylishReflect != 0)
    m.RequestAction(kActStylishGuard, 10);
  else
    m.RequestAction(GetGroundState() == kGroundStanding ? kActGuard : kActAirGuard, 0);
  // The catch's spark, once, where the projectile met the spheres.
  if (m_hhaMode != 0 && m_reflectSparkPending != 0) {
    m_reflectSparkPending = 0;
    PlayHitSparkFor(m_touchedSkillHit);
  }
  if (m_hhaMode != 0 && skill != nullptr) HoldCaptured(skill);
  ResetHitShapeGroup(0);
}

void kxPlayer_5_VOZ::HoldCaptured(kxGameObjectSkill* skill) {
  CapturedSkill record;
  record.skillId = skill->objectId;
  record.offset = ToDuelSpace(Sub(skill->GetPositionRef(), GetPositionRef()));
  record.fireFrame = ConstOr(*this, "HHAReflectSkillFireFrame", 0.0f);
  record.speed = skill->velocity.Length();
  skill->velocity = V3(0.0f, 0.0f, 0.0f);
  skill->DisableCollisions();
  if (m_hhaRecEffectOn == 0) {
    std::snprintf(m_hhaRecEffectName, sizeof m_hhaRecEffectName, "HHA_REC_%u", static_cast<unsigned>(skill->objectId));
    kxEffectRequest request;
    request.SetCoord("trall");
    request.SetValue(ConstOr(*this, "HHAHitEffectAnmSpeed", 1.0f));
    GetEffects()->PlayRequest(kEffectCapture, m_hhaRecEffectName, request);
    m_hhaRecEffectOn = 1;
  } else {
    m_ricochetCount = 0.0f;
  }
  m_capturedSkills.push_back(record);
  if (m_reflectSoundDone == 0) {
    PlaySoundAt(kSoundCapture, &GetPositionRef());
    ++m_captureSoundCount;
    m_reflectSoundDone = 1;
  }
}

void kxPlayer_5_VOZ::HoldCapturedSkills() {
  for (const CapturedSkill& c : m_capturedSkills) {
    kxGameObjectSkill* skill = FindSkillObject(c.skillId);
    if (skill == nullptr) continue;
    skill->SetPosition(Add(GetPositionRef(), FromDuelSpace(c.offset)));
    skill->velocity = V3(0.0f, 0.0f, 0.0f);
  }
}

void kxPlayer_5_VOZ::SendBackCaptured() {
  if (m_ricochetRunning != 0) {
    m_ricochetCount += 1.0f;
    if (m_ricochetCount >= m_ricochetFrames) {
      GetEffects()->StopByName(m_hhaRecEffectName, 0);
      m_ricochetCount = 0.0f;
      m_hhaRecEffectOn = 0;
      m_ricochetRunning = 0;
    }
  }
  if (m_capturedSkills.empty()) return;
  V3 facing = GetFacingShown();
  for (const CapturedSkill& c : m_capturedSkills) {
    m_ricochetRunning = 1;
    kxGameObjectSkill* skill = FindSkillObject(c.skillId);
    if (skill == nullptr) continue;
    skill->EnableCollisions();
    skill->SetPosition(Add(GetPositionRef(), FromDuelSpace(c.offset)));
    if (Dot(facing, facing) > kEpsilon) {
      V3 f = facing;
      f.Normalize();
      skill->velocity = Scale(f, c.speed);
    } else {
      skill->velocity = Scale(V3(1.0f, 0.0f, 0.0f), c.speed);
    }
    kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && GetSide() == 0 && duel->GetJudge().HasGoals())
      duel->GetJudge().NotifyScm("SCM_5VOZ_HHA_01", false);
  }
  m_capturedSkills.clear();
}

// ---- The freeze counter ----

bool kxPlayer_5_VOZ::CanFreezeAttacker(const kxDamageInfo& hit) const {
  if (m_hhaMode == 0 || IsTimeStopped()) return false;
  // A move about to fire an event of its own is not interrupted.
  if (HasMotionEventDue()) return false;
  if (hit.sourceKind == 1 || hit.sourceKind == 2) return false;
  kxCharacterBase* attacker = FindCharacter(hit.attackerObjectId);
  if (IsKindOf<kxPlayer>(attacker) == nullptr) return false;
  if (hit.attributes.Has(kProjectileBit)) {
    const kxGameObjectSkill* skill = FindSkillObject(hit.senderObjectId);
    const kxSkillDefinition* definition = skill != nullptr ? skill->GetSkillRecord() : nullptr;
    const kxSkillActionDef* action = skill != nullptr ? skill->GetActionDef(-1) : nullptr;
    if (definition == nullptr || definition->reflectEnable == 0 || (action != nullptr && action->notReflect != 0))
      return false;
  }
  if (hit.attributes.Has(kUnblockableB) || hit.attributes.Has(kFreezeRefusedBit)) return false;
  return !IsThrowDamage(hit);
}

void kxPlayer_5_VOZ::RecordFreeze(const kxDamageInfo& hit) {
  m_freezeRequested = 1;
  kxCharacterBase* attacker = FindCharacter(hit.attackerObjectId);
  if (auto* member = IsKindOf<kxCharacter_Member>(attacker)) {
    m_freezeTarget = member;
    m_freezeTargetPos = hit.hitPosition;
    return;
  }
  kxPlayer* player = IsKindOf<kxPlayer>(attacker);
  if (player != nullptr && player->IsSupportFighter()) {
    m_freezeTarget = kxGame::GetDuelPlayer(player->GetSide());
    return;
  }
  m_freezeTarget = GetEnemy();
}

void kxPlayer_5_VOZ::FreezeAttacker() {
  kxPlayer* target = m_freezeTarget;
  if (target == nullptr) return;
  target->SetInvincibleWord(0);
  // The strike is the attack group 0's, carrying the freeze blow, aimed at
  // the target itself.
  SetHitShapeGroup(0, &m_freezeDamage, nullptr);
  AttackWithGroup(target, target->GetPositionRef(), 0);
  if (auto* member = IsKindOf<kxCharacter_Member>(target)) {
    member->SetPosition(m_freezeTargetPos);
    m_freezeTargetPos = V3(0.0f, 0.0f, 0.0f);
    if (!member->IsSupportFighter()) member->StartDrawTransition(10, 1.0f);
  }
  ResetHitShapeGroup(0);
  PlaySoundAt(kSoundFreeze, &GetPositionRef());
}

void kxPlayer_5_VOZ::ApplyGuardResult(kxDamageInfo& hit) {
  const bool freeze = IsPresent() && hit.damage < GetLife() && CanFreezeAttacker(hit);
  kxPlayer::ApplyGuardResult(hit);
  if (freeze) RecordFreeze(hit);
}

void kxPlayer_5_VOZ::PlayGuardEffect() {
  const kxPlayerDamage* damage = GetDamage();
  if (damage == nullptr || GetDamageParam(damage->GetCurrentHit().damageId) == nullptr) return;
  kxPlayer::PlayGuardEffect();
}

// ---- Style breaks and the battle's end ----

void kxPlayer_5_VOZ::OnLockBegin() {
  if (m_styleOn != 0) {
    StyleOff(true);
    EndHhaMode(false);
    SetAnm(GetGroundState() == kGroundStanding ? kAnmDmgNut : kAnmDmgAir, 1.0f, 0, 0, 1, 0, 0);
  }
  kxPlayer::OnLockBegin();
}

void kxPlayer_5_VOZ::OnThrownBegin() {
  if (m_styleOn != 0) {
    StyleOff(true);
    EndHhaMode(false);
  }
  kxPlayer::OnThrownBegin();
}

void kxPlayer_5_VOZ::StartDuelDown() {
  m_keepStyleOnDeath = 1;
  GetActionManager().RequestAction(kActDeadDuelDown, 15);
}

void kxPlayer_5_VOZ::SetDead() {
  kxPlayer::SetDead();
  if (m_keepStyleOnDeath != 0) {
    m_keepStyleOnDeath = 0;
    return;
  }
  if (m_styleOn == 0) return;
  const int32_t flip = GetModelFlip();
  StyleOff(true);
  SetModelFlip(flip);
}

void kxPlayer_5_VOZ::EndModesForBattleEnd() {
  if (m_hhaMode != 0) {
    EndHhaMode(false);
    m_hhaEndPending = 0;
    m_freezeRequested = 0;
    m_freezeTarget = nullptr;
    SetIdleAnimations(kStandAnm, kStandLoopAnm, kStandAnm, true);
  }
  SetTimeMode(0, 1.0f, nullptr);
  StyleOff(false);
}

void kxPlayer_5_VOZ::OnBattleEndScene() {
  kxPlayer::OnBattleEndScene();
  EndModesForBattleEnd();
}

void kxPlayer_5_VOZ::Revive() {
  kxPlayer::Revive();
  EndModesForBattleEnd();
}

void kxPlayer_5_VOZ::Halt() {
  kxPlayer::Halt();
  if (kxGameObjDraw* model = GetModel()) model->charaId = kCharaId;
}

bool kxPlayer_5_VOZ::HasSnailsAnm() {
  if (m_hhaMode != 0)
    EndHhaMode(false);
  else if (m_styleOn != 0)
    StyleOff(false);
  return kxPlayer::HasSnailsAnm();
}

void kxPlayer_5_VOZ::StartGhhaFollow() {
  StyleOff(true);
  EndHhaMode(false);
  kxPlayer::StartGhhaFollow();
}

// ---- Actions and moves ----

void kxPlayer_5_VOZ::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  if (IsSupportFighter()) {
    AddAction<kxPlAct_5_VOZ_SupportEntry>(157, "SupportEntry", 6);
    AddAction<kxPlAct_5_VOZ_SupportLeave>(160, "SupportLeave", 6);
  }
  AddAction<kxPlAct_5_VOZ_FrontStepDash>(5, "FrontStepDash", 3);
  AddAction<kxPlAct_5_VOZ_BackStepDash>(6, "BackStepDash", 3);
  AddAction<kxPlAct_5_VOZ_Style>(kActStyle, "Stand", 6);
  AddAction<kxPlAct_5_VOZ_Quick_Stand_On>(140, "QuickStand", 6);
  AddAction<kxPlAct_5_VOZ_Guard>(kActGuard, "Guard", 4);
  AddAction<kxPlAct_5_VOZ_Just_Guard>(kActJustGuard, "JustGuard", 4);
  AddAction<kxPlAct_5_VOZ_Stylish_Guard>(kActStylishGuard, "StylishGuard", 4);
  AddAction<kxPlAct_5_VOZ_BattleEnd>(147, "BattleEnd", 8);
  AddAction<kxPlAct_5_VOZ_BattleWin>(145, "BattleWin", 8);
  // The super-attack start spends 200 gauge as it begins.
  kxPlayerActionManager& m = GetActionManager();
  auto* start = kxNew<kxPlAct_5_VOZ_GHHA_S>(this, &m, "GHHA", 6);
  if (start == nullptr) return;
  auto* gauge = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHHA", 6);
  if (gauge == nullptr) {
    kxDelete(start);
    return;
  }
  gauge->startConsumption = 200.0f;
  gauge->keepConsumption = 0.0f;
  gauge->checkOnly = 0;
  gauge->SetWorkWords(200.0f, 0, 0);
  if (!m.RegisterAction(124, gauge)) kxDelete(gauge);
}

kxPlAct_SpecialMove* kxPlayer_5_VOZ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "5vozHha") return kxNew<kxPlAct_5_VOZ_HHA>(this, m, name, priority);
  if (kind == "5voz_hhGaugeGuard") return kxNew<kxPlAct_5_VOZ_HHGaugeGuard>(this, m, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_5_VOZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "5voz_hhaStart") return kxNew<kxPlAct_5_VOZ_SPMD_HHAStart>(inner, this, m, name, priority);
  if (key == "5voz_executability") return kxNew<kxPlAct_5_VOZ_SPMD_Executability>(inner, this, m, name, priority);
  return nullptr;
}

void kxPlayer_5_VOZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const uint32_t kStyleOnKey = kxHashedName("STND_ON").hash;
  static const uint32_t kStyleOffKey = kxHashedName("STND_OFF").hash;
  static const uint32_t kHhaKey = kxHashedName("VOZ_HHA_MODE").hash;
  static const uint32_t kNoHhaKey = kxHashedName("VOZ_HHA_MODE_NOT").hash;
  keys->push_back(m_styleOn != 0 ? kStyleOnKey : kStyleOffKey);
  keys->push_back(m_hhaMode != 0 ? kHhaKey : kNoHhaKey);
}
