#include "system/stage/gimmick/kxstagegimmickanm.h"

#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxshaderconstants.h"
#include "kxcmnutil.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "std/zokxvector.h"
#include "tgbin/zokxchunk.h"

namespace {

// Animation time: 3000 units a second, 100 a tick of 1/30 s.
constexpr int32_t kUnitsPerTick = 100;

}  // namespace

kxStageGimmickAnm::kxStageGimmickAnm() { lightsEnabled = 0; }

void kxStageGimmickAnm::Setup(const char* file, const char* const* names, int32_t count) {
  file_ = file;
  count_ = count < 0 ? 0 : (count > kMaxAnimations ? kMaxAnimations : count);
  for (int32_t i = 0; i < count_; ++i) names_[i] = names[i];
  if (count_ == 0) return;
  Load(file_, names_[0], 0);
  index_ = player != nullptr ? 0 : -1;
  Park();
}

bool kxStageGimmickAnm::Change(int32_t index, int32_t blendTicks) {
  if (index < 0 || index >= count_ || names_[index] == nullptr) return false;
  auto* chunk = static_cast<zokxChunkAnm*>(FindChunkIn(file_, &zokxChunkTypeAnm, zokxChunkKey::Make(names_[index])));
  if (chunk == nullptr) return false;
  if (player == nullptr) {
    Load(file_, names_[index], 0);
    if (player == nullptr) return false;
  } else {
    const uint32_t blend = blendTicks > 0 ? static_cast<uint32_t>(blendTicks * kUnitsPerTick) : 0u;
    player->PlayWith(chunk, blend, 0, 0, 1);
  }
  index_ = index;
  drawEnabled = 1;
  Restart();
  return true;
}

void kxStageGimmickAnm::Park() {
  if (player != nullptr) SetFrame(0);
  drawEnabled = 0;
  playing = 0;
  started = 0;
}

bool kxStageGimmickAnm::PassesTick(int32_t tick) const {
  if (player == nullptr) return false;
  const int32_t at = tick * kUnitsPerTick;
  return player->previousFrame < at && player->frame >= at;
}

float kxStageGimmickAnm::GetTick() const {
  return player != nullptr ? static_cast<float>(player->frame) / static_cast<float>(kUnitsPerTick) : 0.0f;
}

zokxClump* kxStageGimmickAnm::GetClump() const {
  if (player == nullptr) return nullptr;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  return clumps.empty() ? nullptr : clumps[0];
}

bool kxStageGimmickAnm::GetNodePosition(const char* name, zokxVector3* out) const {
  if (player == nullptr || name == nullptr || out == nullptr) return false;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  const zokxChunkKey key = zokxChunkKey::Make(name);
  for (const zokxClump* clump : clumps) {
    const auto* node = static_cast<const zokxTransformNode*>(clump->FindObject(&zokxChunkTypeCoord, key));
    if (node == nullptr) continue;
    const zokxMatrix44& w = node->GetWorldMatrix();
    out->Set(w.m[0][3], w.m[1][3], w.m[2][3]);
    return true;
  }
  return false;
}

bool kxStageGimmickAnm::GetNodeMatrix(const char* name, zokxMatrix44* out) const {
  if (player == nullptr || name == nullptr || out == nullptr) return false;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  const zokxChunkKey key = zokxChunkKey::Make(name);
  for (const zokxClump* clump : clumps) {
    const auto* node = static_cast<const zokxTransformNode*>(clump->FindObject(&zokxChunkTypeCoord, key));
    if (node == nullptr) continue;
    *out = node->GetWorldMatrix();
    return true;
  }
  return false;
}

void kxStageGimmickAnm::Draw() {
  if (fixedEnv != 1) {
    kxAdvBaseAnm::Draw();
    return;
  }
  zokxDrawEnvParam env;
  env.SetVector(1.0f, 1.0f, 1.0f);
  env.SetValue1(1.0f);
  env.SetValue2(1.0f);
  env.SetValue3(0.7f);
  zokxDrawEnv* draw = zokxDrawEnv::GetCurrent();
  const bool pushed = draw != nullptr && draw->PushScope();
  if (pushed) draw->PushDrawParam(&env);
  kxAdvBaseAnm::Draw();
  if (pushed) draw->PopScope();
}
