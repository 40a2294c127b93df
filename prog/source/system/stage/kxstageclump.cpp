#include "system/stage/kxstageclump.h"

#include "adventure/base/kxadvbaseanm.h"
#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxdrawenv.h"
#include "kxcmncameraoperator.h"
#include "kxstagebaseclump.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/grass/kxgrassclump.h"
#include "system/stage/tree/kxtreeclump.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace {

constexpr uint8_t kTranslucentDrawKind = 16;
constexpr float kSnap = 1e-5f;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? static_cast<int32_t>(system->GetFrameRate()) : 60;
}

// The eye of screen 0's current camera; false without one.
bool CameraEye(zokxVector3& out) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr;
  if (camera == nullptr) return false;
  out = camera->eye;
  return true;
}

// The sphere centre clamped into the box per axis; a hit when the clamped
// point lies within the radius.
bool SphereTouchesBox(const zokxVector3& centre, float radius, const zokxVector3& min, const zokxVector3& max) {
  const float c[3] = {centre.x, centre.y, centre.z};
  const float lo[3] = {min.x, min.y, min.z};
  const float hi[3] = {max.x, max.y, max.z};
  float d2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float p = c[i];
    if (p > hi[i])
      p = hi[i];
    else if (p < lo[i])
      p = lo[i];
    d2 += (c[i] - p) * (c[i] - p);
  }
  return d2 <= radius * radius;
}

void PushEnv(zokxDrawEnvParam& env, bool& pushed) {
  zokxDrawEnv* draw = zokxDrawEnv::GetCurrent();
  pushed = draw != nullptr && draw->PushScope();
  if (pushed) draw->PushDrawParam(&env);
}

void PopEnv(bool pushed) {
  if (pushed) zokxDrawEnv::GetCurrent()->PopScope();
}

}  // namespace

zokxMatrix44 kxStagePlacementMatrix(const kxStagePlacement& placement) {
  zokxMatrix44 m;
  if (placement.coordName == nullptr || placement.coordName[0] == '\0') return m;
  kxAdvBaseCoord coord;
  coord.Load(placement.coordFile, placement.coordName);
  if (const zokxMatrix44* world = coord.GetWorldMatrix()) m = *world;
  return m;
}

void kxStageFadeModels(zokxClump* clump, const zokxMatrix44* root, int32_t fadeMode, const zokxVector3& camera) {
  if (clump == nullptr) return;
  zokxVector<zokxChunkObject*> models;
  clump->CollectObjectsAll(&zokxChunkTypeModel, &models);
  for (zokxChunkObject* object : models) {
    zokxModel* model = static_cast<zokxModel*>(object);
    if (fadeMode != 1) {
      model->alpha = 1.0f;
      model->ResetDrawKind();
      continue;
    }
    bool hit = false;
    const zokxBoundingBox* box = model->chunk != nullptr ? model->chunk->box : nullptr;
    if (box != nullptr) {
      zokxVector3 lo, hi;
      box->GetMin(lo);
      box->GetMax(hi);
      const zokxMatrix44 coord = model->node != nullptr ? model->node->GetWorldMatrix() : zokxMatrix44();
      if (root == nullptr) {
        zokxMatrix44::TransformPoint(coord, lo, lo);
        zokxMatrix44::TransformPoint(coord, hi, hi);
      } else {
        const zokxVector3 t = coord.GetTranslation();
        lo.Set(lo.x + t.x, lo.y + t.y, lo.z + t.z);
        hi.Set(hi.x + t.x, hi.y + t.y, hi.z + t.z);
        zokxMatrix44::TransformPoint(*root, lo, lo);
        zokxMatrix44::TransformPoint(*root, hi, hi);
      }
      // The carried corners are used as they come, as minimum and maximum.
      hit = SphereTouchesBox(camera, kxStageClump::kFadeRadius, lo, hi);
    }
    float alpha = model->alpha + (hit ? -kxStageClump::kFadeStep : kxStageClump::kFadeStep);
    // Five steps of 0.2 leave a rounding residue in a float: snap it, so
    // that the fade ends after five frames each way.
    if (alpha < kSnap) alpha = 0.0f;
    if (alpha > 1.0f - kSnap) alpha = 1.0f;
    model->alpha = alpha;
    if (alpha >= 1.0f)
      model->ResetDrawKind();
    else
      model->SetDrawKind(kTranslucentDrawKind);
  }
}

// ---- kxStageClump

kxStageClump::~kxStageClump() {
  PushHeap();
  zokxDestroy(clump);
  clump = nullptr;
  PopHeap();
}

kxStageBaseClump* kxStageClump::CreateClump(const char* path, const char* chunkName) {
  kxStageBaseClump* created = ZOKX_NEW kxStageBaseClump();
  if (created != nullptr) created->Load(path, zokxChunkKey::Make(chunkName));
  return created;
}

void kxStageClump::Setup(const kxStagePlacement& placement) {
  name = placement.name;
  const zokxMatrix44 m = kxStagePlacementMatrix(placement);
  PushHeap();
  clump = CreateClump(placement.file, placement.name);
  PopHeap();
  if (clump == nullptr) return;
  clump->position = m.GetTranslation();
  zokxMatrix44 rotation = m;
  rotation.m[0][3] = rotation.m[1][3] = rotation.m[2][3] = 0.0f;
  clump->rotation = rotation;
  clump->matrixSet = 0;
  option = placement.option;
}

void kxStageClump::Ctrl() {
  if (clump != nullptr) clump->Update();
}

void kxStageClump::Draw() {
  if (clump == nullptr) return;
  if (option == 1) {
    zokxVector3 eye;
    if (CameraEye(eye)) kxStageFadeModels(clump->clump, nullptr, fadeMode, eye);
    clump->matrixSet = 0;
  }
  bool pushed = false;
  if (useEnv == 1) PushEnv(env, pushed);
  clump->Draw();
  PopEnv(pushed);
}

zokxVector3& kxStageClump::GetPosition(zokxVector3& out) const {
  out = clump != nullptr ? clump->position : zokxVector3(0.0f, 0.0f, 0.0f);
  return out;
}

void kxStageClump::SetPosition(const zokxVector3& position) {
  if (clump == nullptr) return;
  clump->position = position;
  clump->matrixSet = 0;
}

void kxStageClump::SetRotation(const zokxMatrix44& rotation) {
  if (clump == nullptr) return;
  zokxMatrix44 r = rotation;
  r.m[0][3] = r.m[1][3] = r.m[2][3] = 0.0f;
  r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0f;
  r.m[3][3] = 1.0f;
  clump->rotation = r;
  clump->matrixSet = 0;
}

void kxStageClump::SetVisible(int32_t visible) {
  if (clump != nullptr) clump->visible = visible;
}

kxStageBaseClump* kxStageTree::CreateClump(const char* path, const char* chunkName) {
  kxTreeClump* created = ZOKX_NEW kxTreeClump();
  if (created != nullptr) created->Load(path, chunkName);
  return created;
}

kxStageBaseClump* kxStageGrass::CreateClump(const char* path, const char* chunkName) {
  kxGrassClump* created = ZOKX_NEW kxGrassClump();
  if (created == nullptr) return nullptr;
  created->Load(path, chunkName);
  created->SetSwayAmplitude(zokxVector2(4.0f, 2.0f));
  return created;
}

kxStageBaseClump* kxStageGrassHi::CreateClump(const char* path, const char* chunkName) {
  kxGrassClump* created = ZOKX_NEW kxGrassClump();
  if (created == nullptr) return nullptr;
  created->Load(path, chunkName);
  created->SetSwayAmplitude(zokxVector2(2.0f, 1.0f));
  return created;
}

// ---- kxStageAnm

kxStageAnm::~kxStageAnm() {
  PushHeap();
  zokxDestroy(anm);
  anm = nullptr;
  PopHeap();
}

void kxStageAnm::DrawNextWait() {
  waited = 0;
  nextWait =
      waitMin + static_cast<int32_t>(static_cast<uint32_t>(zokxRandom()) % static_cast<uint32_t>(waitMax - waitMin));
}

void kxStageAnm::Setup(const kxStagePlacement& placement, int32_t active) {
  name = placement.name;
  const zokxMatrix44 m = kxStagePlacementMatrix(placement);
  PushHeap();
  anm = ZOKX_NEW kxAdvBaseAnm();
  PopHeap();
  if (anm == nullptr) return;
  if (active == 0) anm->autoStart = 0;
  anm->Load(placement.file, placement.name, 0);
  anm->autoStart = 1;
  anm->position = m.GetTranslation();
  zokxMatrix44 rotation = m;
  rotation.m[0][3] = rotation.m[1][3] = rotation.m[2][3] = 0.0f;
  anm->rotation = rotation;
  if (anm->player != nullptr) anm->player->speed = placement.speed;
  option = placement.option;
  playMode = placement.playMode;
  const int32_t rate = FrameRate();
  waitMin = static_cast<int32_t>(static_cast<int64_t>(rate) * placement.waitMin / 30);
  waitMax = static_cast<int32_t>(static_cast<int64_t>(rate) * placement.waitMax / 30);
  if (Replays()) DrawNextWait();
}

void kxStageAnm::SetHalfRate() {
  halfRate = 1;
  tick = 0;
  if (anm != nullptr) anm->frameTime = 1.0f / 30.0f;
}

void kxStageAnm::SetPlayFlag(int32_t on) {
  if (anm != nullptr) anm->playing = on;
}

void kxStageAnm::Ctrl() {
  if (anm == nullptr) return;
  if (halfRate == 0 || (tick & 1u) == 0) anm->Update();
  ++tick;
  if (!Replays()) return;
  if (playing == 0) {
    if (++waited >= nextWait) {
      anm->Restart();
      SetPlayFlag(1);
      playing = 1;
    }
  } else if (anm->IsEnd()) {
    DrawNextWait();
    playing = 0;
  }
}

void kxStageAnm::Draw() {
  if (anm == nullptr) return;
  if (option == 1 && anm->player != nullptr) {
    zokxVector3 eye;
    if (CameraEye(eye)) {
      zokxVector<zokxClump*> clumps;
      anm->player->FindClumps(nullptr, &clumps, false);
      const zokxMatrix44 root = anm->player->GetRootTransform();
      for (zokxClump* c : clumps) kxStageFadeModels(c, &root, fadeMode, eye);
    }
  }
  bool pushed = false;
  if (useEnv == 1) PushEnv(env, pushed);
  anm->Draw();
  PopEnv(pushed);
}
