#include "battle/player/kxpart5_player/zuj/kxstand_5_juw.h"

#include <cstdio>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_juw_zovidadrush.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxdebugprintf.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_JUW, "kxStand_5_JUW", kxCharacter_Stand);

namespace {

constexpr int32_t kActNut = 1, kActNutCrouch = 2, kActFall = 11, kActLand = 12, kActRcvAir = 44;
constexpr int32_t kActDmgBind = 35, kActDmgBindA = 41, kActDmgBindB = 42;
constexpr int32_t kActNmm01 = 52;
constexpr int32_t kAnmNut = 41, kAnmCrouch = 44, kAnmFall = 110;

}  // namespace

kxStand_5_JUW::kxStand_5_JUW(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_5_JUW::kxStand_5_JUW() { Construct(); }

void kxStand_5_JUW::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(30.0f, 50.0f, 10.0f), 1.1f);
  m_slowWatch = 1;
}

kxStand_5_JUW::~kxStand_5_JUW() {
  // The owner's body copy goes with the Stand; the Stand's own body goes
  // back in first, so that the base frees that one.
  if (m_isZovidadBody != 0 && m_ownStandModel != nullptr && GetModel() == m_ownerBodyModel) SetModel(m_ownStandModel);
  if (m_ownerBodyModel != nullptr && GetModel() != m_ownerBodyModel) kxDelete(m_ownerBodyModel);
  m_ownerBodyModel = nullptr;
}

bool kxStand_5_JUW::IsOwnerZovidad() const { return m_zujOwner != nullptr && m_zujOwner->IsZovidad(); }

void kxStand_5_JUW::SetOwner(kxPlayer* player) {
  kxCharacter_Stand::SetOwner(player);
  m_zujOwner = IsKindOf<kxPlayer_5_ZUJ>(player);
}

void kxStand_5_JUW::LoadOwnerBodyParams() {
  char path[96], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", kOwnerBodyParams);
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", kOwnerBodyParams);
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  if (document == nullptr) {
    kxDebugPrintf("kxStand_5_JUW: %s is not loaded\n", path);
    return;
  }
  LoadMotionSet(document, chunk, kOwnerBodyMotionSet);
  std::snprintf(path, sizeof path, "data/spc/%sprm_gha.bin.tgbin", kOwnerBodyParams);
  if (const zokxTgbinDocument* overlay = kxGetLoadedDocument(path)) {
    kxMotionRow* rows = nullptr;
    int32_t count = 0;
    std::snprintf(chunk, sizeof chunk, "%sprm_gha", kOwnerBodyParams);
    if (LoadParamChunk(overlay, chunk, &rows, &count)) {
      PlaceMotionRows(GetMotionSet(kOwnerBodyMotionSet).rows, rows, count);
      FreeMotionRows(rows, count);
    }
  }
  ResolveCodeMotions(kOwnerBodyMotionSet);
}

void kxStand_5_JUW::SetupZovidadBody() {
  m_isZovidadBody = 0;
  if (m_ownerBodyModel != nullptr && GetModel() != m_ownerBodyModel) kxDelete(m_ownerBodyModel);
  m_ownerBodyModel = nullptr;
  m_ownStandModel = nullptr;
  LoadOwnerBodyParams();
  const kxPlayer* o = GetOwner();
  if (o != nullptr && GetMotionSet(kOwnerBodyMotionSet).rows != nullptr) {
    const char* code = GetCharaModelCode(o->GetCharaId(), o->GetCostume());
    const kxMotionSet& rows = GetMotionSet(kOwnerBodyMotionSet);
    if (code != nullptr && CreateSubModel(&m_ownerBodyModel, code, o->GetCharaId(), 1, rows.rows, rows.rowCount, this,
                                          o->GetColour()) != 0) {
      const kxCharaFileTable* files = m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr;
      const kxMotionSet& common = GetMotionSet(1);
      m_ownerBodyModel->BuildAnmTable(common.rows, common.rowCount, rows.rows, rows.rowCount, files);
      m_ownerBodyModel->SetMotionFiles("5zuj01", code);
    }
  }
  savedStandOffset = standOffsetDefault;
  savedNoStandOffset = noStandOffsetDefault;
  m_ownStandModel = GetModel();
  float x = 0.0f, y = 0.0f, z = 0.0f;
  GetConstParam().Find("ReqDefaultOfsX", x);
  GetConstParam().Find("ReqDefaultOfsY", y);
  GetConstParam().Find("ReqDefaultOfsZ", z);
  zovidadOffset = kxStandOffset::Make(zokxVector3(x, y, z), 1.0f);
}

void kxStand_5_JUW::StartZovidadBody() {
  kxPlayer_StandStyle* style = GetStyleOwner();
  if (style != nullptr && !style->IsStandOut()) style->StandOnAtOnce(0);
  ReturnToOwnerIfDone(1);
  SetAnm(kAnmNut, 1.0f, 0, 0, 1, 0, 0);
  const kxPlayer* o = GetOwner();
  if (o != nullptr && m_ownerBodyModel != nullptr) {
    const char* code = GetCharaModelCode(o->GetCharaId(), o->GetCostume());
    SetMotionSetIndex(kOwnerBodyMotionSet);
    LoadBodyModel(code, o->GetColour(), 0, nullptr, nullptr, m_ownerBodyModel, 1, 1);
  }
  GetEffects()->StopGroup("AURA", 0);
  auraEnabled = 0;
  m_isZovidadBody = 1;
  AddAction<kxPlAct_Fall>(kActFall, "Fall", 1);
  standOffsetDefault = zovidadOffset;
  noStandOffsetDefault = zovidadOffset;
}

void kxStand_5_JUW::EndZovidadBody() {
  SetAnm(kAnmNut, 1.0f, 0, 0, 1, 0, 0);
  if (m_ownStandModel != nullptr && GetModel() != m_ownStandModel) {
    kxPlayerModelRecord record;
    record.code = kxPlayer_5_ZUJ::kStandModel;
    record.colour = GetColour();
    record.hasModel = 1;
    record.model = m_ownStandModel;
    record.partSetting = 1;
    record.hasParamWord = 1;
    record.paramWord = 0;
    ChangeModel(record);
  }
  SetMotionSetIndex(0);
  m_isZovidadBody = 0;
  auraEnabled = 1;
  AddAction<kxPlAct_None>(kActFall, "Nut", 1);
  standOffsetDefault = savedStandOffset;
  noStandOffsetDefault = savedNoStandOffset;
}

float kxStand_5_JUW::GetSpeedRate() const { return IsOwnerZovidad() ? 1.0f : kxCharacter_Stand::GetSpeedRate(); }

void kxStand_5_JUW::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  const kxPlayer* o = GetOwner();
  if (GetModel() != nullptr && m_isZovidadBody != 0 && o != nullptr)
    kxPlayer_5_ZUJ::UpdateHairParts(this, o->GetCharaId(), o->GetCostume(), true);
}

int32_t kxStand_5_JUW::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (m_isZovidadBody != 0) return 1;
  return kxCharacter_Stand::OnME_STAND_APPEARANCE(event, next);
}

int32_t kxStand_5_JUW::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (m_isZovidadBody != 0) return 1;
  return kxCharacter_Stand::OnME_STAND_DISAPPEARANCE(event, next);
}

void kxStand_5_JUW::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  m_isZovidadBody = 0;
}

void kxStand_5_JUW::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(kActNmm01, 2, 3.0f);
}

kxPlAct_SpecialMove* kxStand_5_JUW::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxCharacter_Stand::CreateSpecialMove(kind, name, priority)) return move;
  if (kind == "5juw_rushZovidadSpm")
    return kxMakeSpmMove<kxPlAct_5_JUW_ZovidadRush>(this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxStand_5_JUW::SyncIdleAnimation(int32_t useSetAnm) {
  const kxPlayer* o = GetOwner();
  if (m_isZovidadBody == 0 || o == nullptr) {
    kxCharacter_Stand::SyncIdleAnimation(useSetAnm);
    return;
  }
  const kxPlayerActionManager& actions = o->GetActionManager();
  const int32_t ownerAction = actions.GetCurrentId();
  if (ownerAction == kActLand || ownerAction == kActRcvAir) return;
  const kxPlayerActionCommand* current = actions.GetCurrentAction();
  if (IsKindOf<const kxPlAct_Damage>(current) != nullptr || IsKindOf<const kxPlAct_Dmg_Down>(current) != nullptr)
    return;
  // Never the fall: the owner's body stands or crouches beside it.
  const int32_t anmId = actions.IsCurrentActionSet() ? kAnmCrouch : kAnmNut;
  if (useSetAnm != 0)
    SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
  else
    SetAnmInternal(anmId, 1.0f, -1, 0, 0, 0);
}

int32_t kxStand_5_JUW::StartStandRush() {
  if (m_isZovidadBody != 0) return 0;
  return kxCharacter_Stand::StartStandRush();
}

void kxStand_5_JUW::OnEnterNut(zokxString previous) {
  kxCharacter_Stand::OnEnterNut(previous);
  const kxPlayer* o = GetOwner();
  if (o != nullptr && o->IsOnGround() == 0 && o->GetActionManager().GetCurrentId() != kActRcvAir && HasAnm(kAnmFall))
    SetAnm(kAnmFall, 1.0f, -1, 0, 0, 0, 0);
}

void kxStand_5_JUW::OnLeaveSpecialMove(zokxString next) {
  kxCharacter_Stand::OnLeaveSpecialMove(next);
  const kxPlayer* o = GetOwner();
  if (o != nullptr && o->IsOnGround() == 0 && HasAnm(kAnmFall))
    ChangeAction(kActFall, 0);
  else
    ChangeAction(kActNut, 0);
}

int32_t kxStand_5_JUW::UpdateDmg(int32_t argument) {
  const int32_t result = kxCharacter_Stand::UpdateDmg(argument);
  const kxPlayer* o = GetOwner();
  if (o == nullptr || !IsOwnerZovidad()) return result;
  const kxPlayerActionManager& actions = o->GetActionManager();
  const int32_t ownerAction = actions.GetCurrentId();
  const bool idle = ownerAction == kActNut || ownerAction == kActNutCrouch;
  const bool settled = IsAnmEnd() && IsKindOf<const kxPlAct_Dmg_Blown>(actions.GetCurrentAction()) == nullptr &&
                       (o->IsOnGround() != 0 ||
                        (ownerAction != kActDmgBind && ownerAction != kActDmgBindA && ownerAction != kActDmgBindB));
  if (idle || settled) ReturnToIdleState(0);
  return result;
}

void kxStand_5_JUW::NotifyMotionEvent(int32_t kind, int32_t argument) {
  if (kind == kxPlayer_5_ZUJ::kAttackMotionEvent && m_slowWatch != 0 && kxPlayer_5_ZUJ::IsSlowWatchOpen(GetOwner()))
    m_slowWatch = 0;
  kxCharacter_Stand::NotifyMotionEvent(kind, argument);
}
