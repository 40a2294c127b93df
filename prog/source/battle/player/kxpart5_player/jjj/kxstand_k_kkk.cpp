#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"

#include <cstring>

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_k_kkk_replay.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxStand_K_KKK, "kxStand_K_KKK", kxCharacter_Stand);

namespace {

constexpr int32_t kKkkHha02 = 115;
constexpr int32_t kKkkSpm02 = 68;
constexpr int32_t kReplayParamChara = 105;
constexpr int32_t kSuperFormParamChara = 33;
// The owner's moving actions, during which the Stand keeps its pose.
constexpr int32_t kKkkMovingOwnerActions[] = {3, 5, 6, 7, 9, 10, 12, 44, 137, 138};
constexpr int32_t kKkkAnmNut = 41, kKkkAnmCrouch = 44, kKkkAnmNutTurn = 47, kKkkAnmCrouchTurn = 48, kKkkAnmFall = 110;
constexpr int32_t kReplayAppearEffect = 51;
constexpr int32_t kReplayVanishEffect = 52;
constexpr int32_t kReplayShowSound = 4369;
constexpr int32_t kLandingEvent = 9;
// The replaying Stand's aura sits on its own body's root.
const kxEffectGroupEntry kReplayAuraRecord[] = {{53, "T0_01", kxStand_K_KKK::kReplayPrefix}};

}  // namespace

kxStand_K_KKK::kxStand_K_KKK(kxCharacterManager& manager) : kxCharacter_Stand(manager) {}

kxStand_K_KKK::kxStand_K_KKK() = default;

kxStand_K_KKK* kxReplayStandOf(const kxPlayer* owner) {
  return owner != nullptr ? IsKindOf<kxStand_K_KKK>(owner->GetStand()) : nullptr;
}

// ---- Replay ----

void kxStand_K_KKK::SaveReplay(int32_t actionId, int32_t button) {
  replayTarget = savedReplay;
  savedReplay = {actionId, button};
  if (replayTarget.actionId == 0 && replayTarget.button == 0) replayTarget = savedReplay;
}

void kxStand_K_KKK::StartReplay() {
  if (GetActionManager().RequestActionEx(replayTarget.actionId, replayTarget.button, true, false, 0, -1))
    EnterSpecialMove();
}

void kxStand_K_KKK::BeginReplayMode() {
  replaying = 1;
  if (owner == nullptr) return;
  if (kxPlayer_StandStyle* style = IsKindOf<kxPlayer_StandStyle>(owner)) style->standBusy = 1;
  for (int32_t id : kBlockedOwnerActions) owner->GetActionManager().SetEnabled(id, 0);
}

void kxStand_K_KKK::EndReplayMode() {
  replaying = 0;
  if (owner == nullptr) return;
  if (kxPlayer_StandStyle* style = IsKindOf<kxPlayer_StandStyle>(owner)) style->standBusy = 0;
  for (int32_t id : kBlockedOwnerActions) owner->GetActionManager().SetEnabled(id, 1);
}

void kxStand_K_KKK::ClearReplayState() {
  const bool wasReplaying = replaying != 0;
  savedReplay = {};
  replayTarget = {};
  ghhaForm = 0;
  ghhaFormStopped = 0;
  // A reset in the middle of a replay gives the owner its actions back.
  if (wasReplaying) EndReplayMode();
  replaying = 0;
}

// ---- Coordinates ----

const char* kxStand_K_KKK::CoordPrefix() const {
  if (replaying != 0 || GetActionManager().GetCurrentId() == kKkkHha02) return kReplayPrefix;
  if (ghhaForm != 0) return kSuperFormPrefix;
  return nullptr;
}

std::string kxStand_K_KKK::QualifyCoordName(const char* name) const {
  const char* prefix = CoordPrefix();
  if (name == nullptr) return std::string();
  if (prefix == nullptr || std::strstr(name, prefix) != nullptr) return name;
  if (std::strcmp(name, "t0") == 0) return prefix;
  return std::string(prefix) + " " + name;
}

zokxTransformNode* kxStand_K_KKK::FindCoord(const char* name) const {
  if (name == nullptr || CoordPrefix() == nullptr) return kxCharacter_Stand::FindCoord(name);
  const kxGameObjDraw* model = GetModel();
  return model != nullptr ? model->FindCoordExact(QualifyCoordName(name).c_str()) : nullptr;
}

bool kxStand_K_KKK::GetCoordPosition(zokxVector3* out, const char* name) const {
  if (name == nullptr || CoordPrefix() == nullptr) return kxCharacter_Stand::GetCoordPosition(out, name);
  zokxTransformNode* node = out != nullptr ? FindCoord(name) : nullptr;
  if (node == nullptr) return false;
  node->GetPosition(*out);
  return true;
}

// ---- Answers ----

const kxPlayerParamRow* kxStand_K_KKK::GetCharaParam() const {
  if (replaying != 0) return GetDuelPlayerParam(kReplayParamChara);
  if (ghhaForm != 0) return GetDuelPlayerParam(kSuperFormParamChara);
  return kxCharacter_Stand::GetCharaParam();
}

void kxStand_K_KKK::SyncIdleAnimation(int32_t useSetAnm) {
  if (owner == nullptr) return;
  const int32_t ownerAction = owner->GetActionManager().GetCurrentId();
  for (int32_t id : kKkkMovingOwnerActions)
    if (ownerAction == id) return;
  const bool crouching = owner->GetActionManager().IsCurrentActionSet();
  int32_t anmId = crouching ? kKkkAnmCrouch : kKkkAnmNut;
  if (owner->CanTurn() != 0) anmId = crouching ? kKkkAnmCrouchTurn : kKkkAnmNutTurn;
  if (owner->IsOnGround() == 0) anmId = kKkkAnmFall;
  if (useSetAnm != 0)
    SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
  else
    SetAnmInternal(anmId, 1.0f, -1, 0, 0, 0);
}

void kxStand_K_KKK::GetConditionFlags(uint32_t* flags) const {
  if (replaying != 0)
    kxPlayer::GetConditionFlags(flags);
  else
    kxCharacter_Stand::GetConditionFlags(flags);
}

void kxStand_K_KKK::SetDirectionOnDuelAxis(int32_t towardPositive, int32_t invertSubDirection, int32_t alsoPrevious) {
  if (replaying != 0) return;
  kxCharacter_Stand::SetDirectionOnDuelAxis(towardPositive, invertSubDirection, alsoPrevious);
}

void kxStand_K_KKK::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    for (int32_t element : {2, 1, 0}) weights->SetWeight(kKkkSpm02, element, 3.0f);
}

kxPlAct_SpecialMove* kxStand_K_KKK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "Kkkk1") return kxMakeSpmMove<kxPlAct_K_KKK_Replay>(this, &GetActionManager(), name, priority);
  return kxCharacter_Stand::CreateSpecialMove(kind, name, priority);
}

// ---- Looks ----

void kxStand_K_KKK::StartAura() {
  if (replaying != 0 && auraEnabled != 0) {
    StartAuraWith(kReplayAuraRecord, 1);
    return;
  }
  if (ghhaForm != 0) return;
  kxCharacter_Stand::StartAura();
}

void kxStand_K_KKK::PlayAppearEffect(const zokxVector3* position) {
  if (ghhaForm != 0) return;
  if (replaying == 0) {
    kxCharacter_Stand::PlayAppearEffect(position);
    return;
  }
  if (!IsAuraVisible()) return;
  kxCharacterEffect* effects = GetEffects();
  if (position != nullptr) {
    effects->PlayAt(kReplayAppearEffect, "DEF", *position, 0, -1);
  } else {
    const std::string root = QualifyCoordName("trall"), chest = QualifyCoordName("spine1");
    effects->PlayOnCoordFixed(kReplayAppearEffect, "DEF", root.c_str(), chest.c_str(), 1, 0, nullptr, -1);
  }
  effects->SetScale("DEF", auraScale);
}

void kxStand_K_KKK::PlayDisappearEffect(const zokxVector3* position) {
  if (ghhaForm != 0 || GetActionManager().GetPrevious().id == kKkkHha02) return;
  if (replaying == 0) {
    kxCharacter_Stand::PlayDisappearEffect(position);
    return;
  }
  if (!IsAuraVisible()) return;
  zokxVector3 at = GetPositionRef();
  GetCoordPosition(&at, "spine1");
  kxCharacterEffect* effects = GetEffects();
  effects->PlayAt(kReplayVanishEffect, "DEF", at, 0, -1);
  effects->SetScale("DEF", auraScale);
}

bool kxStand_K_KKK::IsAuraVisible() const {
  if (GetActionManager().GetCurrentId() == kKkkHha02) return false;
  return kxCharacter_Stand::IsAuraVisible();
}

void kxStand_K_KKK::HideModel() {
  if (owner != nullptr && owner->IsSupportFighter()) return;
  kxCharacter_Stand::HideModel();
}

int32_t kxStand_K_KKK::GetNoDispSound(int32_t leaving) const {
  if (ghhaForm != 0) return -1;
  if (leaving != 0 && replaying != 0) return kReplayShowSound;
  return kxCharacter_Stand::GetNoDispSound(leaving);
}

bool kxStand_K_KKK::SendActionEvent(int32_t kind, int32_t argument) {
  bool result = SendOwnActionEvent(kind, argument);
  kxPlayer_StandStyle* style = GetStyleOwner();
  if (style != nullptr && style->standDisabled == 0 && replaying == 0 && kind != kLandingEvent)
    result = style->OnPartnerMotionEvent(kind, argument) && result;
  return result;
}

// ---- Events and resets ----

void kxStand_K_KKK::OnEvent(const kxEventRecord* event) {
  kxCharacter_Stand::OnEvent(event);
  if (event == nullptr || ghhaForm == 0) return;
  static const uint32_t kBeginTimeStopped = kxEventNameHash("BeginTimeStopped");
  if (event->nameHash != kBeginTimeStopped || event->argCount <= 0 ||
      static_cast<int32_t>(event->args[0].value) != GetSide())
    return;
  ghhaFormStopped = 1;
  if (kxPlayer_StandStyle* style = GetStyleOwner())
    style->StandOffAtOnce(0);
  else
    HideStand(0);
}

void kxStand_K_KKK::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  ClearReplayState();
}

void kxStand_K_KKK::ResetStatusForRound() {
  kxCharacter_Stand::ResetStatusForRound();
  ClearReplayState();
}
