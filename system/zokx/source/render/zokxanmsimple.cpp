#include "render/zokxanmsimple.h"

#include <cmath>

#include "render/zokxchunkanm.h"
#include "render/zokxclump.h"
#include "zokxsystem.h"

namespace {

zokxAnmCore::ChunkInfoReader g_infoReader = nullptr;
zokxAnmParticleOps g_particles;

int32_t EngineTimeStep() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return static_cast<int32_t>(3000 / rate);
}

}  // namespace

void zokxAnmCore::SetChunkInfoReader(ChunkInfoReader reader) { g_infoReader = reader; }
void zokxSetAnmParticleOps(const zokxAnmParticleOps* ops) { g_particles = ops != nullptr ? *ops : zokxAnmParticleOps{}; }

zokxAnmCore::~zokxAnmCore() { Release(); }

void zokxAnmCore::Release() {
  chunk = nullptr;
  PushHeap();
  clumps.clear();
  PopHeap();
}

void zokxAnmCore::BindClump(zokxClump* clump) {
  PushHeap();
  clumps.push_back(clump);
  PopHeap();
}

void zokxAnmCore::SetupChunk(zokxChunkAnm* anm, int32_t startFrame) {
  chunk = anm;
  length = 0;
  loop = 0;
  if (anm != nullptr && g_infoReader != nullptr) g_infoReader(anm, &length, &loop);
  speed = 1.0f;
  frame = startFrame;
  time = static_cast<float>(startFrame);
}

int32_t zokxAnmCore::WrapFrame(float advance) {
  (void)advance;
  if (frame < length) return -1;
  const int32_t past = frame - length;
  if (loop != 0 && length > 0) {
    frame %= length;
    time = std::fmod(time, static_cast<float>(length));
  } else {
    frame = length;
    time = static_cast<float>(length);
  }
  return past;
}

int32_t zokxAnmCore::Step(int32_t frames) {
  const float advance = static_cast<float>(frames) * speed;
  time += advance;
  frame = static_cast<int32_t>(time + 0.5f);
  return WrapFrame(advance);
}

void zokxAnmCore::Apply() {}

void zokxAnmCore::Draw() {
  if (chunk == nullptr) return;
  for (zokxClump* clump : clumps) {
    if (clump != nullptr) clump->Draw();
  }
}

void zokxAnmCore::Update() {
  for (zokxClump* clump : clumps) {
    if (clump != nullptr) clump->UpdateMatrices();
  }
}

zokxAnmSimple::zokxAnmSimple(zokxChunkAnm* anm) { SetAnm(anm, 0); }

zokxAnmSimple::~zokxAnmSimple() = default;

void zokxAnmSimple::SetAnm(zokxChunkAnm* anm, int32_t startFrame) { SetupChunk(anm, startFrame); }

int32_t zokxAnmSimple::Step(int32_t frames) {
  const int32_t result = zokxAnmCore::Step(frames);
  if (particleRoot >= 0 && g_particles.advance != nullptr) {
    const int32_t whole = static_cast<int32_t>(static_cast<float>(frames) * speed);
    g_particles.advance(particleRoot,
                        static_cast<int32_t>(static_cast<float>(whole) * particleRate) / EngineTimeStep());
  }
  return result;
}

void zokxAnmSimple::Apply() {
  zokxAnmCore::Apply();
  if (particleRoot >= 0 && g_particles.update != nullptr) g_particles.update(particleRoot);
}

void zokxAnmSimple::Draw() {
  if (chunk == nullptr) return;
  zokxAnmCore::Draw();
  if (particleRoot > 0 && g_particles.draw != nullptr) g_particles.draw(particleRoot);
}

zokxAnmLite::zokxAnmLite(zokxChunkAnm* anm) { SetAnm(anm); }

zokxAnmLite::~zokxAnmLite() = default;

void zokxAnmLite::SetAnm(zokxChunkAnm* anm) { SetupChunk(anm, 0); }
