// Smaller operations the attack and hit code, the styles and the fighters
// use: the great-heat-attack damage level and the great heat attack's
// leader and follower, the attached animation a fighter plays on itself,
// and a set of small accessors and forwarders.

#include <cmath>
#include <iterator>

#include "adventure/base/kxadvbaseanm.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

namespace {

enum : int32_t {
  kActGhhaLeader = 125,
  kActGhhaFollow = 126,
};
constexpr int32_t kConditionSnails = 52;
// The GHA damage display of the side's situation texts.
constexpr int32_t kHudGhaLevel = 7;
// The damage look whose first effect the hit feedback reset ends.
constexpr int32_t kLookKind10 = 10;

}  // namespace

// ---- GHA damage level ----

int32_t kxPlayer::SetGhaDamageLevel(int32_t level) {
  m_ghaDamageRate = 1.0f;
  m_ghaDamageLevel = level < 0 ? 0 : level > 2 ? 2 : level;
  if (level == 1) m_constParam.Find("GHADamageLevel2", m_ghaDamageRate);
  if (level >= 2) m_constParam.Find("GHADamageLevel3", m_ghaDamageRate);
  return 1;
}

void kxPlayer::ResetGhaDamageLevel() {
  m_ghaDamageLevel = -1;
  m_ghaDamageRate = 1.0f;
}

void kxPlayer::SpendGaugeForGhaLevel() {
  if (m_ghaDamageLevel >= 0) return;
  if (HasGauge(100.0f)) {
    if (SetGhaDamageLevel(2) != 0) AddGauge(-100.0f, 6);
  } else if (HasGauge(50.0f)) {
    if (SetGhaDamageLevel(1) != 0) AddGauge(-50.0f, 6);
  } else {
    SetGhaDamageLevel(0);
  }
  kxUiBattleSituation::Show(m_side, kHudGhaLevel);
}

// ---- Great heat attack actions ----

void kxPlayer::StartGhhaLeader() {
  if (kxPlayer* stand = GetStand()) {
    stand->ResetHitShapeGroups();
    stand->ResetAttackShapes();
    stand->ResetAttachAndAttackOrder();
    stand->StopCoordEffect();
  }
  m_ghaLeaderFacing = m_facing;
  m_invincible = 1;
  StopCoordEffect();
  ChangeAction(kActGhhaLeader, 0);
}

void kxPlayer::StartGhhaFollow() {
  if (actionManager_.GetCurrentId() != kActGhhaFollow) ChangeAction(kActGhhaFollow, 0);
  if (GetHealthConditionCount(kConditionSnails) != 0) {
    if (m_health != nullptr) m_health->Remove(kConditionSnails);
    EndSnail();
  }
}

void kxPlayer::ResetStandAttachment() {
  kxPlayer* stand = GetStand();
  if (stand == nullptr) return;
  stand->ResetHitShapeGroups();
  stand->ResetAttachAndAttackOrder();
}

void kxPlayer::ClearCondition52() {
  if (GetHealthConditionCount(kConditionSnails) != 0 && m_health != nullptr) m_health->Remove(kConditionSnails);
}

// ---- Attached animation ----

bool kxPlayer::LoadAttachedAnm(const char* file, const char* chunk, int32_t startFrame, kxGameObjDraw* model) {
  DestroyAttachedAnm();
  kxAdvBaseAnm* anm = kxNew<kxAdvBaseAnm>();
  if (anm == nullptr) return false;
  anm->autoStart = 0;
  anm->Load(file, chunk, model != nullptr ? 1 : 0);
  if (anm->GetPlayer() == nullptr) {
    kxDelete(anm);
    return false;
  }
  m_attachedAnm = anm;
  anm->started = 1;
  anm->playing = 0;
  m_attachedAnmPlaying = 0;
  anm->SetFrame(startFrame);
  return true;
}

void kxPlayer::PlayAttachedAnm() {
  if (m_attachedAnm == nullptr) return;
  m_attachedAnm->Update();
  m_attachedAnm->Restart();
  m_attachedAnmPlaying = 1;
  m_attachedAnmRestart = 1;
}

void kxPlayer::StopAttachedAnm() {
  if (m_attachedAnm == nullptr) return;
  m_attachedAnm->playing = 0;
  m_attachedAnmPlaying = 0;
  m_attachedAnm->SetFrame(0);
}

bool kxPlayer::BindAttachedAnmMirror(kxGameObjDraw* model) {
  if (m_attachedAnm == nullptr || model == nullptr || m_attachedAnm->GetPlayer() == nullptr) return false;
  // The holder has no mirror tables of its own yet: a mirrored object
  // answers that it may be bound.
  return m_attachedAnm->kind == 1;
}

void kxPlayer::UpdateAttachedAnm() {
  if (m_attachedAnm == nullptr || m_didLogicFrame == 0 || m_attachedAnmPlaying == 0) return;
  if (kxGame::IsDrawRate60()) {
    // In step with the duel's 30 Hz logic: one step owed per held frame.
    if (m_attachedAnmRestart != 0) {
      m_attachedAnmSteps = 0;
      m_attachedAnmRestart = 0;
      m_attachedAnmHold = 1;
    } else if (m_attachedAnmHold > 0) {
      ++m_attachedAnmSteps;
      --m_attachedAnmHold;
      return;
    } else {
      const int32_t steps = m_attachedAnmSteps;
      m_attachedAnmSteps = 0;
      for (int32_t i = 0; i < steps; ++i) m_attachedAnm->Update();
    }
  }
  m_attachedAnm->position = GetPositionRef();
  zokxMatrix44 model;
  ComputeModelMatrix(&model);
  model.SetTranslation(0.0f, 0.0f, 0.0f);
  m_attachedAnm->rotation = model;
  m_attachedAnm->Update();
}

void kxPlayer::DrawAttachedAnm() {
  if (m_attachedAnm != nullptr && kxBattleDirectionManager::IsDirectionKind(6, m_side)) m_attachedAnm->Draw();
}

void kxPlayer::DestroyAttachedAnm() {
  if (m_attachedAnm == nullptr) return;
  kxDelete(m_attachedAnm);
  m_attachedAnm = nullptr;
  m_attachedAnmPlaying = 0;
}

// ---- Small operations ----

void kxPlayer::ResetAttachAndAttackOrder() {
  ResetAttackShapes();
  if (m_attackOrder != nullptr) m_attackOrder->ClearClashes();
}

// The character parameter row carries no rate of its own yet: every row
// answers 1.0, as a fighter without parameters does.
float kxPlayer::GetCharaParamRate() const { return 1.0f; }

bool kxPlayer::TakesAttributeDamage(int32_t kind, const kxFlagSet128& attributes) const {
  (void)kind;
  for (int32_t bit : {23, 25, 43, 69})
    if (attributes.Has(bit)) return true;
  return false;
}

float kxPlayer::GetAttributeDamageRate(int32_t bit, int32_t index) const {
  (void)bit;
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr || index < 0 || index >= static_cast<int32_t>(std::size(row->damageFactors))) return 1.0f;
  return row->damageFactors[index];
}

void kxPlayer::ResetPartVariant() { SetPartVariant(""); }

float kxPlayer::GetHitCenterPoint(zokxVector3* out) const {
  zokxVector3 p = GetPositionRef();
  p.z += GetBodyHeight() * 0.65f;
  if (out != nullptr) *out = p;
  return p.z;
}

int32_t kxPlayer::GetItemCountV() { return GetItemCount(); }

void kxPlayer::ResetHitFeedback() {
  ResetGravity();
  m_downKind = 0;
  airHitWord = 0;
  if (m_damageExpression != nullptr && m_damageExpression->IsKindShown(kLookKind10))
    m_damageExpression->EndStatusLook(kLookKind10);
}

bool kxPlayer::IsDirectionKind6Running() {
  return kxBattleDirectionManager::IsDirecting(-1) && kxBattleDirectionManager::GetKind() == 6;
}

void kxPlayer::LimitDirection(zokxVector3* out, const zokxVector3& direction) const {
  if (out == nullptr) return;
  // The character's reference axis is its up vector.
  const zokxVector3& axis = GetUp();
  const float dot = axis.x * direction.x + axis.y * direction.y + axis.z * direction.z;
  if (dot > 0.8f) {
    zokxMatrix44 m;
    ComputeModelMatrix(&m);
    const zokxVector3 z = m.GetAxisZ();
    const float l = std::sqrt(z.x * z.x + z.y * z.y + z.z * z.z);
    *out = l > 0.0f ? zokxVector3(-z.x / l, -z.y / l, -z.z / l) : zokxVector3(0.0f, 0.0f, 0.0f);
    return;
  }
  zokxVector3 v(direction.x - axis.x * dot, direction.y - axis.y * dot, direction.z - axis.z * dot);
  const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (l > 0.0f) v = zokxVector3(v.x / l, v.y / l, v.z / l);
  *out = v;
}
