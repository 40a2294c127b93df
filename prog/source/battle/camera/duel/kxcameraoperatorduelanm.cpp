#include "battle/camera/duel/kxcameraoperatorduelanm.h"

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercamera.h"
#include "cmn/kxgame.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDuelAnm, "kxCameraOperatorDuelAnm", kxCameraOperatorAnm);
KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDuelGimmick, "kxCameraOperatorDuelGimmick", kxCameraOperatorDuelAnm);
KX_IMPLEMENT_TYPEINFO(kxCameraOperatorSituationFinish, "kxCameraOperatorSituationFinish", kxCameraOperatorDuelAnm);

namespace {

struct MotionCamera {
  zokxAnm* anm = nullptr;
  float inTime = 0.0f;
  float outTime = 0.0f;
};

// The fighter of a side qualifies for the motion camera: it exists, its
// side does not hold a time stop and its current motion has a camera.
const kxPlayer* Qualifying(int32_t side, MotionCamera* found) {
  const kxPlayer* p = kxGame::GetDuelPlayer(side);
  if (p == nullptr) return nullptr;
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    if (duel->GetTimeStopManager().IsStopping(side)) return nullptr;
  if (!kxPlayerFindHitResult(p, &found->anm, &found->inTime, &found->outTime)) return nullptr;
  return p;
}

bool IsBool(bool (*query)()) { return query != nullptr && query(); }

}  // namespace

kxCameraOperatorDuelAnm::kxCameraOperatorDuelAnm() {
  useExitTransition = 1;
  exitTransitionRate = kDefaultOutTime;
  // The animations are stepped by their owners; the camera only reads them.
  advance = 0;
}

kxCameraOperatorDuelAnm::~kxCameraOperatorDuelAnm() = default;

void kxCameraOperatorDuelAnm::Release() {
  SetAnm(nullptr);
  flags &= ~kMirror;
}

int32_t kxCameraOperatorDuelAnm::QueryKind() const {
  MotionCamera found;
  if (Qualifying(0, &found) != nullptr || Qualifying(1, &found) != nullptr) return 1;
  // The judge asks every frame: with no motion camera the binding goes.
  const_cast<kxCameraOperatorDuelAnm*>(this)->Release();
  return 0;
}

void kxCameraOperatorDuelAnm::GetRange(int32_t* changer, int32_t* slot) {
  if (changer != nullptr) *changer = 1;
  if (slot != nullptr) *slot = 2;
}

void kxCameraOperatorDuelAnm::Rebind() {
  Release();
  exitTransitionRate = kDefaultOutTime;
  for (int32_t side = 0; side < 2; ++side) {
    MotionCamera found;
    const kxPlayer* p = Qualifying(side, &found);
    if (p == nullptr || found.anm == GetAnm()) continue;
    SetAnm(found.anm);
    if (p->GetModelFlip() != 0 && kxPlayerGetReverseCamera(p) != 0)
      flags |= kMirror;
    else
      flags &= ~kMirror;
    const float own = kxPlayerGetCameraTransitionTime(p);
    SetTransitionTime(own >= 0.0f ? own : found.inTime);
    if (found.outTime > 0.0f) exitTransitionRate = found.outTime;
  }
}

void kxCameraOperatorDuelAnm::OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* /*previous*/) { Rebind(); }

void kxCameraOperatorDuelAnm::UpdateCamera() {
  Rebind();
  ReadAnmView();
}

int32_t kxCameraOperatorDuelGimmick::QueryKind() const {
  return kxStageGimmickManager::IsDirectionActive() != 0 ? 1 : 0;
}

void kxCameraOperatorDuelGimmick::GetRange(int32_t* changer, int32_t* slot) {
  if (changer != nullptr) *changer = 1;
  if (slot != nullptr) *slot = 3;
}

void kxCameraOperatorDuelGimmick::OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* /*previous*/) {
  SetTransitionTime(kSwitchInTime);
}

int32_t kxCameraOperatorSituationFinish::QueryKind() const {
  return IsBool(kxCameraJudgeDuel::GetRequests().situationFinishCamera) ? 1 : 0;
}

void kxCameraOperatorSituationFinish::GetRange(int32_t* changer, int32_t* slot) {
  if (changer != nullptr) *changer = 1;
  if (slot != nullptr) *slot = 4;
}

void kxCameraOperatorSituationFinish::OnSwitchedTo(uint32_t /*previousSlot*/, kxCmnCameraOperator* /*previous*/) {
  SetTransitionTime(kSwitchInTime);
}
