// The fighter's body kept consistent with its state: the model's mirror
// flag from the facing side, the body snapped onto the ground, the head's
// shadow test against the main light, preset body flashes and the pose
// query.
#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxspheresweep.h"
#include "cmn/light/cmnlightmanager.h"

namespace {

// The stage polygons that throw the fighters' head shadow.
constexpr int32_t kShadowMask = 0x40000;
// How far toward the light the shadow test looks.
constexpr float kLightProbeLength = 3000.0f;

kxColorFlash Preset(int32_t kind, float r, float g, float b, float value, float step, float max) {
  kxColorFlash f;
  f.kind = kind;
  f.color[0] = r;
  f.color[1] = g;
  f.color[2] = b;
  f.value = value;
  f.step = step;
  f.max = max;
  return f;
}

}  // namespace

// ---- Facing ----

int32_t kxPlayer::GetModelFlip() const { return GetModel() != nullptr ? GetModel()->GetFlip() : 0; }

bool kxPlayer::IsMirrored() const {
  if (GetGroundState() != kInAir) return m_facing == 0;
  return GetModelFlip() != 0;
}

void kxPlayer::UpdateFacing(int32_t force) {
  if (IsTurnAllowed() == 0 || (force == 0 && GetGroundState() == kInAir) || GetModel() == nullptr) return;
  // SetMirrorMode sets the flag, refreshes the model, runs the refresh hook
  // (the book pages) and hands the model matrix over again.
  if (m_isMirrorFixed != 0) {
    SetMirrorMode(m_fixedMirror);
    return;
  }
  if (GetModel()->GetFlip() != GetWantedFlip()) SetMirrorMode(GetWantedFlip());
}

void kxPlayer::UpdateFacingSide(int32_t kind) {
  (void)kind;
  const kxPlayer* opponent = GetEnemy();
  zokxVector3 axis;
  if (opponent == nullptr || opponent == this || !GetDuelAxis(axis)) return;
  const float own = zokxVector3::Dot(GetPositionRef(), axis);
  const float other = zokxVector3::Dot(opponent->GetPositionRef(), axis);
  m_facingPrev = m_facing;
  m_facing = own < other ? 1 : 0;
}

int32_t kxPlayer::CanTurn() const {
  if (GetModel() == nullptr || IsTurnAllowed() == 0) return 0;
  return GetModel()->GetFlip() != GetWantedFlip() ? 1 : 0;
}

void kxPlayer::TurnAround(int32_t force) {
  if (force == 0 && (IsTurnAllowed() == 0 || GetGroundState() == kInAir)) return;
  if (GetModel() == nullptr) return;
  SetMirrorMode(GetModel()->GetFlip() == 0 ? 1 : 0);
}

// ---- Ground ----

void kxPlayer::SnapToGround(int32_t commit) {
  kxGameObjDraw* model = GetModel();
  if (model != nullptr) model->Evaluate();
  SyncModelTransform();
  zokxVector3 ground;
  if (ProbeGround(&ground, nullptr, GetPositionRef(), zokxVector3(0.0f, 0.0f, 1.0f))) {
    SetGroundPosition(ground);
    if (commit != 0) {
      SetPosition(ground);
      SetGroundState(kStanding);
    }
  } else {
    SetGroundPosition(GetPositionRef());
  }
  if (model == nullptr) return;
  zokxMatrix44 m;
  ComputeModelMatrix(&m);
  SetModelMatrix(m);
  model->SetRootTransform(m);
  model->Refresh();
}

// ---- Body shade ----

int32_t kxPlayer::GetLightProbePoint(zokxVector3* head, zokxVector3* probe) const {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.GetLock().Lock();
  zokxVector3 light = env.GetLightManager().direction[0];
  env.GetLock().Unlock();
  const float length = light.Length();
  if (!(length > 0.0f)) return 0;
  zokxVector3 h = GetPositionRef();
  GetCoordPosition(&h, "head");
  const float scale = kLightProbeLength / length;
  if (head != nullptr) *head = h;
  if (probe != nullptr) probe->Set(h.x - light.x * scale, h.y - light.y * scale, h.z - light.z * scale);
  return 1;
}

int32_t kxPlayer::IsHeadShadowed() {
  if (GetModel() == nullptr) return 0;
  zokxVector3 head, probe;
  if (GetLightProbePoint(&head, &probe) == 0) return 0;
  kxStageHitList hits;
  const kxSweepSphere ray{zokxVector3(probe.x - head.x, probe.y - head.y, probe.z - head.z), head, 0.0f};
  return CastStage(&hits, ray, kShadowMask) >= 0.0f ? 1 : 0;
}

void kxPlayer::UpdateShadowState(int32_t immediate) {
  m_isInShadow = IsHeadShadowed();
  if (immediate != 0) m_shadowBlend = m_isInShadow != 0 ? 1.0f : 0.0f;
}

// ---- Poses and preset flashes ----

int32_t kxPlayer::IsRegularPose() const {
  if (m_colorFlashes.IsActive(4)) return 1;
  if (kxBattleDirectionManager::IsDirectionKind(6, -1)) return 0;
  if (GetActionManager().GetCurrentId() == kPlActWin) return 0;
  return 1;
}

void kxPlayer::SetColorFlashPresetA() { SetColorFlash(0, Preset(1, 1.0f, 1.0f, 1.0f, 1.2f, 0.08f, 1.2f)); }
void kxPlayer::SetColorFlashPresetB() { SetColorFlash(1, Preset(1, 1.0f, 1.0f, 1.0f, 1.2f, 0.05f, 1.2f)); }
void kxPlayer::SetColorFlashPresetC() { SetColorFlash(2, Preset(1, 0.9f, 0.9f, 1.0f, 0.85f, 0.06f, 0.85f)); }
void kxPlayer::SetColorFlashPresetD() { SetColorFlash(3, Preset(1, 1.0f, 1.0f, 1.0f, 1.2f, 0.08f, 1.2f)); }
void kxPlayer::SetColorFlashPresetE() { SetColorFlash(1, Preset(4, 1.0f, 1.0f, 1.0f, 1.0f, 0.05f, 0.866f)); }
