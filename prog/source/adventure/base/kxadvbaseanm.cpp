#include "adventure/base/kxadvbaseanm.h"

#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "kxcmnutil.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxlight.h"
#include "std/zokxvector.h"
#include "tgbin/zokxtgbindocument.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxAdvBaseAnm, "kxAdvBaseAnm");

namespace {

zokxChunkAnm* FindAdvAnmChunk(const char* file, const char* name) {
  if (file == nullptr || name == nullptr) return nullptr;
  return static_cast<zokxChunkAnm*>(FindChunkIn(file, &zokxChunkTypeAnm, zokxChunkKey::Make(name)));
}

}  // namespace

kxAdvBaseAnm::kxAdvBaseAnm() : frameTime(1.0f / static_cast<float>(zokxAnmFrameRate())) {}

kxAdvBaseAnm::~kxAdvBaseAnm() { Release(); }

void kxAdvBaseAnm::Load(const char* file, const char* name, zokxClump* owner, int32_t newKind) {
  if (player != nullptr) return;
  zokxChunkAnm* chunk = FindAdvAnmChunk(file, name);
  if (chunk == nullptr) return;
  kind = newKind;
  PushHeap();
  player = newKind == kMirrorKind ? ZOKX_NEW kxAnmMirror() : ZOKX_NEW zokxAnm();
  PopHeap();
  if (player == nullptr) return;
  player->SetTargetClump(owner);
  player->Play(chunk);
  started = 0;
  playing = autoStart != 0 ? 1 : 0;
  RegisterLights();
}

void kxAdvBaseAnm::Change(const char* file, const char* name) {
  zokxChunkAnm* chunk = FindAdvAnmChunk(file, name);
  if (player == nullptr || chunk == nullptr) return;
  PlayChunk(chunk, 0);
}

void kxAdvBaseAnm::ChangeBlend(const char* file, const char* name, int32_t frames) {
  zokxChunkAnm* chunk = FindAdvAnmChunk(file, name);
  if (player == nullptr || chunk == nullptr) return;
  const int32_t blendTime = frames * 3000 / static_cast<int32_t>(zokxAnmFrameRate());
  PlayChunk(chunk, blendTime > 0 ? static_cast<uint32_t>(blendTime) : 0u);
}

void kxAdvBaseAnm::PlayChunk(zokxChunkAnm* chunk, uint32_t blendTime) {
  UnregisterLights();
  PushHeap();
  player->PlayWith(chunk, blendTime, 0, 0, 1);
  PopHeap();
  started = 0;
  RegisterLights();
}

void kxAdvBaseAnm::Release() {
  if (player == nullptr) return;
  UnregisterLights();
  PushHeap();
  zokxDestroy(player);
  PopHeap();
  player = nullptr;
  kind = 0;
  playing = 0;
}

void kxAdvBaseAnm::Update() {
  if (player == nullptr) return;
  if (useMatrix != 0) {
    player->SetRootTransform(matrix);
  } else {
    // translation x rotation x scale: scaled first, then turned, then moved.
    zokxMatrix44 m = rotation;
    for (int r = 0; r < 3; ++r) {
      m.m[r][0] *= scale.x;
      m.m[r][1] *= scale.y;
      m.m[r][2] *= scale.z;
    }
    m.m[0][3] = position.x;
    m.m[1][3] = position.y;
    m.m[2][3] = position.z;
    player->SetRootTransform(m);
  }
  if (playing != 0) {
    const int32_t step = started != 0 ? static_cast<int32_t>(3000.0f * frameTime) : 0;
    started = 1;
    player->Step(step);
  }
  player->Apply();
  player->Update();
}

void kxAdvBaseAnm::Draw() {
  if (player != nullptr && drawEnabled != 0) player->Draw();
}

void kxAdvBaseAnm::Restart() {
  if (player == nullptr) return;
  player->frame = 0;
  player->frameValue = 0.0f;
  player->previousFrame = 0;
  if (player->particleHandle >= 0) player->RecreateParticles();
  if (player->effectHandle >= 0) player->RecreateEffect();
  started = 0;
  playing = 1;
}

void kxAdvBaseAnm::RestartEffects() {
  if (player == nullptr) return;
  player->RecreateParticles();
  player->RecreateEffect();
}

void kxAdvBaseAnm::StopEffects() {
  if (player == nullptr) return;
  if (player->particleHandle >= 0) zokxParticleRootManager::GetInstance()->KillRoot(player->particleHandle);
  if (player->effectHandle >= 0) zokxEffectManager::GetInstance()->StopNow(player->effectHandle);
}

void kxAdvBaseAnm::RemoveEffects() {
  if (player == nullptr) return;
  player->ReleaseParticles();
  player->StopEffect();
}

void kxAdvBaseAnm::DisableEffects() {
  if (player == nullptr) return;
  player->particlesAllowed = 0;
  player->effectsAllowed = 0;
}

void kxAdvBaseAnm::EnableEffects() {
  if (player == nullptr) return;
  player->particlesAllowed = 1;
  player->effectsAllowed = 1;
}

void kxAdvBaseAnm::SetPlaySpeed(float rate) {
  if (player == nullptr) return;
  player->SetPlaySpeed(rate);
  playSpeed_ = rate;
}

void kxAdvBaseAnm::SetPattern(int32_t index) {
  if (player != nullptr) player->SetPattern(index);
}

void kxAdvBaseAnm::SetLod(uint16_t value) {
  if (player != nullptr) player->SetForcedLevel(value);
}

void kxAdvBaseAnm::SetClumpPassFlag(int32_t on) {
  if (player == nullptr) return;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  for (zokxClump* clump : clumps)
    if (clump != nullptr) clump->extraPass = on == 1 ? 1 : 0;
}

bool kxAdvBaseAnm::IsEnd() const { return player != nullptr && player->IsEnd(); }

void kxAdvBaseAnm::SetSpeed(float speed) {
  if (player != nullptr) player->speed = speed;
}

void kxAdvBaseAnm::SetAlpha(float alpha) {
  if (player == nullptr) return;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  for (zokxClump* clump : clumps) {
    if (clump == nullptr) continue;
    clump->fade.active = 1;
    clump->fade.value = alpha;
  }
}

int32_t kxAdvBaseAnm::GetFrame() const { return player != nullptr ? player->frame : 0; }

int32_t kxAdvBaseAnm::GetEndFrame() const { return player != nullptr ? player->endFrame : 0; }

void kxAdvBaseAnm::SetFrame(int32_t time) {
  if (player == nullptr) return;
  player->frame = time;
  player->frameValue = static_cast<float>(time);
}

void kxAdvBaseAnm::RegisterLights() {
  if (player == nullptr || lightsEnabled == 0) return;
  for (uint32_t i = 0; i < player->GetLightCount(); ++i) kxGame::GetDrawEnv().AddLight(player->GetLight(i), 1);
}

void kxAdvBaseAnm::UnregisterLights() {
  if (player == nullptr) return;
  for (uint32_t i = 0; i < player->GetLightCount(); ++i) kxGame::GetDrawEnv().RemoveLight(player->GetLight(i));
}
