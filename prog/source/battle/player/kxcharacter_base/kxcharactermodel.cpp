// The character's drawable model as the base drives it: the model matrix
// handed over each frame, the settle on the current pose, the shake of the
// "trall" coordinate, the pass-throughs that hide, show and mirror the
// model, drawing, the linked object and the coordinate look-ats.

#include <cfloat>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxshaderconstants.h"
#include "kxcmncameraoperator.h"
#include "kxcmnutil.h"
#include "math/zokxcdspringctrl.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxstrutil.h"
#include "std/zokxthread.h"
#include "zokxsystem.h"

namespace {

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 30;
}

// The draw parameter every character draws with, built once.
zokxDrawEnvParam* SharedDrawParam() {
  static zokxDrawEnvParam* param = [] {
    static zokxDrawEnvParam p;
    p.SetValue1(1.0f);
    p.SetValue2(1.0f);
    p.SetValue3(0.0f);
    p.SetVector(0.0f, 0.0f, 0.0f);
    p.fourth = 1.0f;
    return &p;
  }();
  return param;
}

}  // namespace

bool kxCharacterBase::IsModelFlipped() const { return model_ != nullptr && model_->GetFlip() != 0; }

bool kxCharacterBase::FindRootCoord(zokxVector3* position, zokxMatrix44* matrix) const {
  const zokxTransformNode* t0 = FindCoord("t0");
  if (t0 == nullptr) return false;
  *matrix = t0->GetWorldMatrix();
  position->Set(matrix->m[0][3], matrix->m[1][3], matrix->m[2][3]);
  return true;
}

void kxCharacterBase::SnapToRootCoord(int32_t option, int32_t withDirection) {
  (void)option;
  zokxVector3 root;
  zokxMatrix44 m;
  if (!FindRootCoord(&root, &m)) return;
  SetPosition(root);
  if (withDirection == 0) return;
  // The coordinate faces along its negated Y axis, kept level.
  zokxVector3 facing;
  zokxMatrix44::TransformVector(m, facing, zokxVector3(0.0f, -1.0f, 0.0f));
  facing.z = 0.0f;
  const float length = facing.Length();
  if (length > 0.0f) SetDirection(zokxVector3(facing.x / length, facing.y / length, 0.0f), true);
  SyncModelTransform();
}

// ---- Pass-throughs.

void kxCharacterBase::SetModelFloat(float value, int32_t a, int32_t b) {
  if (model_ != nullptr) model_->SetModelFloat(value, a, b);
}

void kxCharacterBase::SetModelInt(int32_t value, int32_t b) {
  if (model_ != nullptr) model_->SetModelInt(value, b);
}

void kxCharacterBase::SetClumpParams(int32_t drawParam, int32_t doubleBuffer) {
  if (model_ != nullptr) model_->SetClumpParams(drawParam, doubleBuffer);
}

zokxTransformNode* kxCharacterBase::FindCoord(const char* name) const {
  return model_ != nullptr && name != nullptr ? model_->FindCoord(name, 0) : nullptr;
}

zokxModel* kxCharacterBase::FindModel(const char* name) const {
  return model_ != nullptr && name != nullptr && name[0] != '\0' ? model_->FindModel(name, 0) : nullptr;
}

bool kxCharacterBase::GetCoordPosition(zokxVector3* out, const char* name) const {
  if (model_ == nullptr || out == nullptr || FindCoord(name) == nullptr) return false;
  return model_->GetCoordPosition(*out, name) != 0;
}

bool kxCharacterBase::GetClumpPosition(zokxVector3* out, const char* name) const {
  if (model_ == nullptr || out == nullptr || name == nullptr || name[0] == '\0') return false;
  const zokxTransformNode* node = model_->FindCoordExact(name);
  if (node == nullptr) return false;
  node->GetPosition(*out);
  return true;
}

int32_t kxCharacterBase::GetModelPosition(zokxVector3* out, const char* name) const {
  if (model_ == nullptr || out == nullptr) return 0;
  return model_->GetModelPosition(*out, name, 0);
}

bool kxCharacterBase::HasModelPosition(zokxVector3* out, const char* name) const {
  return GetModelPosition(out, name) != 0;
}

bool kxCharacterBase::IsAnmLooping() const { return model_ != nullptr && model_->IsAnmLooping(); }

bool kxCharacterBase::IsLoopPending() const { return model_ != nullptr && model_->IsLoopPending(); }

zokxChunkAnm* kxCharacterBase::GetAnmData(int32_t anmId, int32_t column) const {
  return model_ != nullptr ? model_->GetAnm(anmId, column) : nullptr;
}

void kxCharacterBase::SetMirrorMode(int32_t mode) {
  if (model_ == nullptr) return;
  model_->SetMirrorMode(mode);
  model_->Evaluate();
  OnPartVisibility(0);
  SyncModelTransform();
}

void kxCharacterBase::SetModelIndex(int32_t value) {
  if (model_ != nullptr) model_->SetModelIndex(value);
}

void kxCharacterBase::SetModelOwnLight(const zokxVector3& direction) {
  if (model_ != nullptr) model_->SetOwnLight(&direction);
}

void kxCharacterBase::HideModel() {
  if (model_ != nullptr) model_->Hide();
}

void kxCharacterBase::ShowModel() {
  if (model_ != nullptr) model_->Show();
}

int32_t kxCharacterBase::IsModelVisible() const { return model_ != nullptr ? model_->visible : 0; }

bool kxCharacterBase::HideModelPart(const char* part, const char* clumpName) {
  return SetModelPartShown(part, clumpName, false);
}

bool kxCharacterBase::ShowModelPart(const char* part, const char* clumpName) {
  return SetModelPartShown(part, clumpName, true);
}

// Every clump of the model's player (only the one of that name when a clump
// name is given), then the model's own clump.
bool kxCharacterBase::SetModelPartShown(const char* part, const char* clumpName, bool shown) {
  if (part == nullptr || model_ == nullptr) return false;
  zokxVector<zokxClump*> clumps;
  const uint32_t n = model_->GetMainPlayer().FindClumps(clumpName, &clumps, true);
  bool result = false;
  for (uint32_t i = 0; i < n; ++i) {
    if (clumps[i] != nullptr) result = shown ? ::ShowModel(clumps[i], part) : ::HideModel(clumps[i], part);
  }
  if (model_->clump != nullptr) result = shown ? ::ShowModel(model_->clump, part) : ::HideModel(model_->clump, part);
  return result;
}

bool kxCharacterBase::IsModelPartVisible(const char* part, const char* clumpName) const {
  if (part == nullptr || model_ == nullptr) return false;
  zokxVector<zokxClump*> clumps;
  const uint32_t n = model_->GetMainPlayer().FindClumps(clumpName, &clumps, true);
  for (uint32_t i = 0; i < n; ++i) {
    if (clumps[i] != nullptr && IsModelShown(clumps[i], part)) return true;
  }
  return model_->clump != nullptr && IsModelShown(model_->clump, part);
}

float kxCharacterBase::GetCoordScale(const char* name) const {
  const zokxTransformNode* node = FindCoord(name);
  if (node == nullptr) return 0.0f;
  float scale = 1.0f;
  for (; node != nullptr; node = node->parent) scale *= node->value;
  return scale;
}

// ---- Transform.

void kxCharacterBase::SyncModelTransform() {
  if (model_ == nullptr) return;
  if (transformFrozen_ == 0) ComputeModelMatrix(&modelMatrix_);
  model_->SetRootTransform(modelMatrix_);
  model_->Refresh();
}

void kxCharacterBase::SnapModelToCoord() {
  if (model_ == nullptr) return;
  zokxVector3 p = rootSnapshot_;
  GetCoordPosition(&p, "t0");
  zokxClump* clump = model_->clump;
  if (clump != nullptr) {
    // The floor is the engine's: it is set and put back under the dynamics
    // lock, so a settle on the other side's thread never sees this one's.
    zokxCriticalSection& lock = zokxSpringCtrl::DynamicsLock();
    lock.Lock();
    zokxSpringCtrl::Settings().floorHeight = groundPosition_.z;
    const uint32_t ticks = static_cast<uint32_t>(3000 / FrameRate());
    for (int32_t pass = 0; pass < 3; ++pass) {
      clump->UpdateMatrices();
      clump->UpdateDynamics(ticks);
      clump->FinishFrame();
      StepFaceAndMirror();
    }
    zokxSpringCtrl::Settings().floorHeight = -FLT_MAX;
    lock.Unlock();
  }
  rootSnapshot_ = p;
}

// ---- Shake on the "trall" coordinate.

void kxCharacterBase::RefreshTrailMatrix() {
  if (zokxTransformNode* trall = FindCoord("trall")) {
    const zokxMatrix44 own = trall->local;
    trall->SetMatrix(own);
    shake_.baseMatrix = own;
  }
  trailRefresh_ = 1;
}

void kxCharacterBase::ApplyShake() {
  zokxVector3 o;
  ComputeShakeOffset(&o);
  trallOffset_ = o;
  if (o.LengthSquared() <= 1e-6f) return;
  zokxTransformNode* trall = FindCoord("trall");
  if (trall == nullptr) return;
  zokxMatrix44 moved;
  zokxMatrix44::Translate(moved, shake_.baseMatrix, o);
  trall->SetMatrix(moved);
}

// ---- Face, mirror and effects.

void kxCharacterBase::StepFaceAndMirror() {
  if (model_ == nullptr) return;
  // The mirror player reflects its coordinates and carries its effects;
  // the face player's keys go on top.
  model_->GetMainPlayer().PreUpdate();
  model_->EvaluateFace();
}

void kxCharacterBase::UpdateFaceAndEffects() {
  StepFaceAndMirror();
  effects_.Update();
}

void kxCharacterBase::StopHitEffect() { effects_.StopByName("HIT", 10); }

// ---- Drawing.

zokxDrawEnvParam* kxCharacterBase::GetBodyDrawParam() { return SharedDrawParam(); }

void kxCharacterBase::DrawBody() {
  if (model_ == nullptr || model_->visible == 0) return;
  zokxDrawEnvParam* param = GetBodyDrawParam();
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  void* previous = env != nullptr ? env->GetParam(0) : nullptr;
  if (env != nullptr) env->PushDrawParam(param);
  model_->Draw();
  if (env != nullptr) env->PushDrawParam(previous);
}

// ---- Linked object.

void kxCharacterBase::UpdateLinkedObject() {
  kxGameActor* linked = IsKindOf<kxGameActor>(manager_.Find(static_cast<uint32_t>(linkedObjectId_)));
  if (linked == nullptr) return;
  zokxVector3 p = GetPositionRef();
  GetCoordPosition(&p, "spine1");
  linked->SetPosition(p);
}

// ---- Look-at.

void kxCharacterBase::SetLookAtCoords(const char* name0, const char* name1) {
  if (firstLookAtsEnabled_ == 0) return;
  lookAt_[0].EntryCoord(name0, model_, 1);
  lookAt_[1].EntryCoord(name1, model_, 1);
}

void kxCharacterBase::SetLookAtCoord(const char* name) {
  if (thirdLookAtEnabled_ != 0) lookAt_[2].EntryCoord(name, model_, 0);
}

void kxCharacterBase::UpdateLookAt() {
  if (model_ == nullptr) return;
  for (int32_t i = 0; i < 2; ++i) {
    faceStareApplied_ = 0;
    eyeStareApplied_ = 0;
    if (StepStare(faceStare_[i])) ApplyFaceStare(faceStare_[i].current, i);
    if (StepStare(eyeStare_[i])) ApplyEyeStare(eyeStare_[i].current, i);
    lookAt_[i].Update();
    model_->Refresh();
  }
}

void kxCharacterBase::UpdateThirdLookAt() {
  if (model_ == nullptr) return;
  lookAt_[2].Update();
  model_->Refresh();
}

// ---- Stare.

bool kxCharacterBase::StepStare(kxStareRecord& record) const {
  if (!(record.duration > 0.0f)) return false;
  // Display frames in one engine frame (1 at 60 frames a second).
  const int32_t rate = FrameRate();
  record.elapsed += static_cast<float>(rate * (3000 / rate) / 3000);
  if (record.elapsed > record.duration) record.elapsed = record.duration;
  const float w = kxCmnInterpolationRate(record.elapsed, 0.0f, record.duration, record.easeKind);
  const zokxVector3& a = record.start;
  const zokxVector3& b = record.target;
  record.current.Set(a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w);
  return true;
}

void kxCharacterBase::SetStareCoords(const char* pattern0, const char* pattern1) {
  const char* patterns[2] = {pattern0, pattern1};
  for (int32_t k = 0; k < 2; ++k) {
    stareCoords_[k].clear();
    if (model_ == nullptr || model_->clump == nullptr || patterns[k] == nullptr) continue;
    // The body's coordinates by name; a group keeps at most as many as it
    // has base pairs.
    const zokxClump* clump = model_->clump;
    for (uint32_t i = 0; i < clump->coordCount && stareCoords_[k].size() < 16; ++i) {
      zokxTransformNode* node = clump->GetCoordNode(i);
      const zokxChunkMapEntry* entry =
          node != nullptr ? (node->boundEntry != nullptr ? node->boundEntry : node->entry) : nullptr;
      const char* name = entry != nullptr ? entry->GetName() : nullptr;
      if (name != nullptr && WildcardMatch(name, patterns[k])) stareCoords_[k].push_back(node);
    }
  }
  SaveStareBaseRotations(2);
}

void kxCharacterBase::SaveStareBaseRotations(int32_t which) {
  for (int32_t k = 0; k < 2; ++k) {
    if (which != 2 && which != k) continue;
    for (size_t i = 0; i < stareCoords_[k].size(); ++i) {
      stareBase_[k][i][0] = stareCoords_[k][i]->values2d[0];
      stareBase_[k][i][1] = stareCoords_[k][i]->values2d[1];
    }
  }
}

void kxCharacterBase::ApplyStare(const zokxVector3& value, int32_t which, bool eye) {
  // Within one update the second kind of stare starts from what the first
  // moved; otherwise each starts from the base, so nothing accumulates.
  const bool firstMoved = faceStareApplied_ != 0 || eyeStareApplied_ != 0;
  const bool secondMoved = eyeStareApplied_ != 0;
  for (int32_t k = 0; k < 2; ++k) {
    if (which != 2 && which != k) continue;
    for (size_t i = 0; i < stareCoords_[k].size(); ++i) {
      zokxTransformNode* coord = stareCoords_[k][i];
      const zokxVector2 v = firstMoved ? coord->values2d[0] : stareBase_[k][i][0];
      coord->values2d[0] = zokxVector2(v.x + value.x, v.y + value.y);
      if (!eye) continue;
      const zokxVector2 w = secondMoved ? coord->values2d[1] : stareBase_[k][i][1];
      coord->values2d[1] = zokxVector2(w.x - 2.0f * value.x, w.y - 2.0f * value.y);
    }
  }
  faceStareApplied_ = 1;
  if (eye) eyeStareApplied_ = 1;
}

void kxCharacterBase::ApplyFaceStare(const zokxVector3& value, int32_t which) { ApplyStare(value, which, false); }

void kxCharacterBase::ApplyEyeStare(const zokxVector3& value, int32_t which) { ApplyStare(value, which, true); }
