#include "adventure/base/kxadvbaseanm.h"

#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "kxcmnutil.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxlight.h"
#include "std/zokxvector.h"
#include "tgbin/zokxtgbindocument.h"

kxAdvBaseAnm::kxAdvBaseAnm() : frameTime(1.0f / static_cast<float>(zokxAnmFrameRate())) {}

kxAdvBaseAnm::~kxAdvBaseAnm() { Release(); }

void kxAdvBaseAnm::Load(const char* file, const char* name, int32_t newKind) {
  if (player != nullptr || file == nullptr || name == nullptr) return;
  auto* chunk = static_cast<zokxChunkAnm*>(FindChunkIn(file, &zokxChunkTypeAnm, zokxChunkKey::Make(name)));
  if (chunk == nullptr) return;
  kind = newKind;
  PushHeap();
  player = ZOKX_NEW zokxAnm();
  PopHeap();
  if (player == nullptr) return;
  player->Play(chunk);
  started = 0;
  playing = autoStart != 0 ? 1 : 0;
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
  started = 0;
  playing = 1;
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
    clump->fade.active = 1;
    clump->fade.value = alpha;
  }
}

int32_t kxAdvBaseAnm::GetFrame() const { return player != nullptr ? player->frame : 0; }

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
