#include "kxstagebaseclump.h"

#include "kxcmnutil.h"
#include "kxkernelmemory.h"
#include "tgbin/zokxchunk.h"
#include "model/zokxclump.h"
#include "zokxsystem.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxStageBaseClump, "kxStageBaseClump");

kxStageBaseClump::kxStageBaseClump() = default;

kxStageBaseClump::~kxStageBaseClump() { DeleteClump(); }

void kxStageBaseClump::DeleteClump() {
  PushHeap();
  zokxDestroy(clump);
  clump = nullptr;
  pendingSteps = 0;
  matrixSet = 0;
  PopHeap();
}

void kxStageBaseClump::Load(const char* path, const zokxChunkKey& nameKey) {
  PushHeap();
  matrixSet = 0;
  if (clump == nullptr) {
    zokxChunk* chunk = FindChunkIn(path, &zokxChunkTypeClump, nameKey);
    if (chunk != nullptr) clump = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  }
  PopHeap();
}

void kxStageBaseClump::Unload() { DeleteClump(); }

void kxStageBaseClump::Draw() {
  if (clump != nullptr && visible != 0) clump->Draw();
}

void kxStageBaseClump::Update() {
  if (clump == nullptr) return;
  if (matrixSet == 0) {
    matrixSet = 1;
    // M = T(position) · rotation · S(scale).
    zokxMatrix44 m = rotation;
    for (int r = 0; r < 3; ++r) {
      m.m[r][0] *= scale.x;
      m.m[r][1] *= scale.y;
      m.m[r][2] *= scale.z;
    }
    m.m[0][3] += position.x;
    m.m[1][3] += position.y;
    m.m[2][3] += position.z;
    clump->SetMatrix(m);
    clump->UpdateMatrices();
  }
  // The stage collision reads the hit models' matrices; they follow the
  // clump on every update.
  clump->RefreshHitModels();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t frameRate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  const uint32_t ticks = 3000 / frameRate;
  // Steps queued while the clump was not updated run now; otherwise one.
  const int32_t steps = pendingSteps > 0 ? pendingSteps : 1;
  for (int32_t i = 0; i < steps; ++i) clump->UpdateDynamics(ticks);
  pendingSteps = 0;
  clump->FinishFrame();
}

void kxStageBaseClump::SetNameReplacement(const char* from, const char* to) {
  if (clump != nullptr) clump->SetNameReplacement(from, to);
}

void kxStageBaseClump::SetModelPattern(uint32_t index) {
  if (clump != nullptr) clump->SetModelPattern(index);
}
