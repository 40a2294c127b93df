#include "render/zokxparticleelm.h"

#include <atomic>
#include <cmath>

#include "animation/zokxanm.h"
#include "animation/zokxchunkbillboard.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxparticledrawpool.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "texture/zokxtexture.h"
#include "zokxsystem.h"

namespace {
std::atomic<uint64_t> g_instances{0};

void CountInstance() { g_instances.fetch_add(1); }
void UncountInstance() {
  uint64_t n = g_instances.load();
  while (n != 0 && !g_instances.compare_exchange_weak(n, n - 1)) {
  }
}

// An angle as 65536 units a turn, rounded half away from zero.
int32_t IntegerAngle(float radians) {
  return static_cast<int32_t>(std::lround(radians * 65536.0f / 6.28318530717958647692f));
}

zokxVector3 Blend(const zokxVector3& a, const zokxVector3& b, float f) {
  if (f > 1.0f) f = 1.0f;
  return zokxVector3(a.x * f + b.x * (1.0f - f), a.y * f + b.y * (1.0f - f), a.z * f + b.z * (1.0f - f));
}

zokxVector4 Blend(const zokxVector4& a, const zokxVector4& b, float f) {
  if (f > 1.0f) f = 1.0f;
  return zokxVector4(a.x * f + b.x * (1.0f - f), a.y * f + b.y * (1.0f - f), a.z * f + b.z * (1.0f - f),
                     a.w * f + b.w * (1.0f - f));
}

// Where the calling thread stands for the particle system: 0 the main
// thread, 1 a particle draw worker, 3 the manager thread, 4 a copied
// environment.
int32_t OwnerFlag() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  return env != nullptr ? env->owner : 0;
}

void SetClumpAlpha(zokxClump* clump, float a) {
  clump->fade.active = 1;
  clump->fade.value = a;
}
}  // namespace

uint32_t zokxParticleEngineFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0u;
  return rate != 0 ? rate : 60u;
}

uint64_t zokxParticleElm::GetInstanceCount() { return g_instances.load(); }

zokxParticleElm::zokxParticleElm() : frameRate(zokxParticleEngineFrameRate()) {}

zokxParticleElm::~zokxParticleElm() { Release(); }

int32_t zokxParticleElm::Attach(zokxParticleNode*) {
  SetState(kAttached);
  fadeInRate = 1.0f;
  fadeOutRate = 1.0f;
  fade = 1.0f;
  alpha = 1.0f;
  age = 0.0f;
  life = 0;
  fadeOutStart = 0;
  position = zokxVector3();
  currentScale.Set(1.0f, 1.0f, 1.0f);
  rotation = zokxVector3();
  world.SetIdentity();
  for (zokxVector3& k : scaleKeys) k.Set(1.0f, 1.0f, 1.0f);
  scaleMiddle = 0.0f;
  spawnScale = 1.0f;
  currentColor.Set(1.0f, 1.0f, 1.0f, 1.0f);
  for (zokxVector4& k : colorKeys) k.Set(1.0f, 1.0f, 1.0f, 1.0f);
  colorMiddle = 0.0f;
  rotationMatrix.SetIdentity();
  rotationDirty = 0;
  alignToMotion = 0;
  followMode = 0;
  fadeState = kShown;
  sourceIndex = 0;
  return 1;
}

void zokxParticleElm::SetLife(uint32_t frames, float fadeIn, float fadeOut) {
  life = frames;
  const float l = static_cast<float>(frames);
  if (l * fadeIn != 0.0f) fadeInRate = 1.0f / (l * fadeIn);
  const float d = l * fadeOut;
  if (d != 0.0f) fadeOutRate = 1.0f / d;
  fadeOutStart = static_cast<uint32_t>(l - d);
  if (fadeIn != 0.0f) {
    fade = 0.0f;
    fadeState = kFadingIn;
  } else if (frames != static_cast<uint32_t>(d)) {
    fade = 1.0f;
    fadeState = kShown;
  }
}

void zokxParticleElm::SetScaleKeys(const zokxVector3& k1, const zokxVector3& k2, const zokxVector3& k3, float middle) {
  scaleKeys[0] = k1;
  scaleKeys[1] = k2;
  scaleKeys[2] = k3;
  scaleMiddle = middle;
}

void zokxParticleElm::SetColorKeys(const zokxVector4& k1, const zokxVector4& k2, const zokxVector4& k3, float middle) {
  colorKeys[0] = k1;
  colorKeys[1] = k2;
  colorKeys[2] = k3;
  colorMiddle = middle;
  alpha = k1.w;
  tinted = 0;
  for (const zokxVector4& k : colorKeys)
    if (k.x != 1.0f || k.y != 1.0f || k.z != 1.0f || k.w != 1.0f) tinted = 1;
}

void zokxParticleElm::SetPattern(int32_t p) {
  pattern = p;
  if (p < 0) return;
  if (kind == kModel) static_cast<zokxClump*>(object)->SetModelPattern(static_cast<uint32_t>(p));
  if (kind == kAnimation) static_cast<zokxAnm*>(object)->SetPattern(p);
}

void zokxParticleElm::Translate(const zokxVector3& v) {
  if (kind != kModel && kind != kAnimation) {
    if (kind == kBillboardChunk && followMode == 0) zokxVector3::Add(position, position, v);
    return;
  }
  world.SetTranslation(world.GetTranslation().x + v.x, world.GetTranslation().y + v.y, world.GetTranslation().z + v.z);
  if (kind == kModel)
    static_cast<zokxClump*>(object)->SetMatrix(world);
  else
    static_cast<zokxAnm*>(object)->SetRootTransform(world);
}

bool zokxParticleElm::MakeModel(zokxChunkClump* chunk) {
  if (object == nullptr) {
    PushHeap();
    object = ZOKX_NEW zokxClump(chunk, nullptr, 0, 0);
    PopHeap();
  }
  if (object == nullptr) return false;
  static_cast<zokxClump*>(object)->FinishFrame();
  kind = kModel;
  return true;
}

bool zokxParticleElm::MakeAnimation(zokxChunkAnm* chunk) {
  if (g_instances.load() >= kInstanceLimit) return false;
  if (object == nullptr) {
    PushHeap();
    auto* anm = ZOKX_NEW zokxAnm();
    PopHeap();
    if (anm == nullptr) return false;
    CountInstance();
    object = anm;
  }
  static_cast<zokxAnm*>(object)->Play(chunk);
  kind = kAnimation;
  return true;
}

bool zokxParticleElm::MakeBillboard(zokxChunkBillboard* chunk) {
  if (g_instances.load() >= kInstanceLimit) return false;
  if (object == nullptr) {
    PushHeap();
    auto* instance = ZOKX_NEW zokxBillboard(chunk);
    PopHeap();
    if (instance == nullptr) return false;
    CountInstance();
    object = instance;
  }
  kind = kBillboardChunk;
  return true;
}

bool zokxParticleElm::MakeTextureBillboard(zokxChunkTexture* chunk, uint32_t value, int32_t variant) {
  object = chunk;
  if (billboard == nullptr) {
    PushHeap();
    billboard = ZOKX_NEW zokxParticleBillboard();
    PopHeap();
  }
  if (billboard == nullptr) return false;
  billboard->source[0] = 0.0f;
  billboard->source[1] = 0.0f;
  billboard->source[2] = chunk != nullptr ? static_cast<float>(chunk->headerValue2) : 0.0f;
  billboard->source[3] = chunk != nullptr ? static_cast<float>(chunk->headerValue4) : 0.0f;
  billboard->position[0] = position.x;
  billboard->position[1] = position.y;
  billboard->position[2] = position.z;
  billboard->scaleX = currentScale.x;
  billboard->scaleY = currentScale.y;
  billboard->rotation[0] = IntegerAngle(rotation.x);
  billboard->rotation[1] = IntegerAngle(rotation.y);
  billboard->rotation[2] = IntegerAngle(rotation.z);
  billboard->four = 4;
  billboard->value = value;
  kind = variant != 0 ? kTextureB : kTexture;
  return true;
}

void zokxParticleElm::Release() {
  PushHeap();
  if (kind == kModel) {
    zokxDestroy(static_cast<zokxClump*>(object));
  } else if (kind == kAnimation) {
    zokxDestroy(static_cast<zokxAnm*>(object));
    UncountInstance();
  } else if (kind == kBillboardChunk) {
    zokxDestroy(static_cast<zokxBillboard*>(object));
    UncountInstance();
  }
  zokxDestroy(billboard);
  PopHeap();
  billboard = nullptr;
  object = nullptr;
  kind = kNone;
}

int32_t zokxParticleElm::Update(int32_t visible) {
  const float c = timeScale * stepFactor;
  subFrames += c;
  age += c;
  float t = 1.0f;
  if (life != 0) t = std::fabs(std::fmin(1.0f, age / static_cast<float>(life)));

  const float m = scaleMiddle;
  if (m != 0.0f) {
    if (t < m || age == 0.0f)
      currentScale = Blend(scaleKeys[0], scaleKeys[1], age == 0.0f ? 1.0f : 1.0f - t / m);
    else if (t > m)
      currentScale = Blend(scaleKeys[1], scaleKeys[2], 1.0f - (t - m) / (1.0f - m));
  }
  const float n = colorMiddle;
  if (t < n) {
    currentColor = Blend(colorKeys[0], colorKeys[1], 1.0f - t / n);
  } else {
    // A middle point at the very end leaves the colour at key 2 (the share
    // after it is empty).
    const float rest = 1.0f - n;
    currentColor = Blend(colorKeys[1], colorKeys[2], rest > 0.0f ? 1.0f - (t - n) / rest : 1.0f);
  }
  alpha = currentColor.w;

  switch (fadeState) {
    case kFadingIn:
      fade += c * fadeInRate;
      if (fade >= 1.0f) {
        fade = 1.0f;
        fadeState = kShown;
      }
      break;
    case kShown:
      if (age > static_cast<float>(fadeOutStart)) fadeState = kFadingOut;
      break;
    case kFadingOut:
      fade -= c * fadeOutRate;
      if (fade <= 0.0f) {
        fade = 0.0f;
        fadeState = kFaded;
      }
      break;
    default: break;
  }
  const float a = alpha * fade;
  const uint32_t engineRate = zokxParticleEngineFrameRate();

  int32_t result = 0;
  if (kind == kModel) {
    auto* clump = static_cast<zokxClump*>(object);
    clump->FinishFrame();
    if (visible == 1) {
      zokxMatrix44 placed;
      zokxMatrix44::ScaleLocal(placed, scaleMultiplier, world);
      clump->SetMatrix(placed);
    }
    SetClumpAlpha(clump, a);
    clump->UpdateMatrices();
    result = 1;
  } else if (kind == kAnimation) {
    auto* anm = static_cast<zokxAnm*>(object);
    anm->ApplyToClumps();
    if (visible == 1) {
      zokxMatrix44 placed;
      zokxMatrix44::ScaleLocal(placed, scaleMultiplier, world);
      anm->SetRootTransform(placed);
    }
    anm->speed = static_cast<float>(engineRate) / 30.0f * c;
    anm->visibility = a;
    for (zokxAnmEntry& e : anm->entries)
      if (e.clump != nullptr) SetClumpAlpha(e.clump, a);
    anm->Step(static_cast<int32_t>(3000 / engineRate));
    anm->Apply();
    result = 1;
  } else if (kind == kBillboardChunk) {
    auto* instance = static_cast<zokxBillboard*>(object);
    while (subFrames >= 1.0f) {
      instance->Update(true);
      subFrames -= 1.0f;
    }
    instance->alphaFactor = a;
    result = 1;
  } else if (kind == kTexture || kind == kTextureB) {
    result = 1;
  }
  if (age > static_cast<float>(life)) result = 0;
  return result;
}

int32_t zokxParticleElm::Draw() {
  if (tinted == 0) {
    DrawElement();
    return 1;
  }
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const bool scoped = env != nullptr && env->PushScope();
  if (scoped) env->PushParam(kColorParam, &currentColor);
  DrawElement();
  if (scoped) env->PopScope();
  return 1;
}

void zokxParticleElm::DrawElement() {
  const int32_t owner = OwnerFlag();
  const bool poolOn = zokxParticleDrawPool::Get().IsEnabled() != 0;
  auto drawAnimation = [this]() {
    if (kind == kAnimation && static_cast<zokxAnm*>(object)->visibility > 0.0f) static_cast<zokxAnm*>(object)->Draw();
  };
  if (!poolOn) {
    drawAnimation();
    DrawOnWorker();
    return;
  }
  if (owner == 0 || owner == 3 || owner == zokxDrawEnv::kOwnerCopy)
    drawAnimation();
  else if (owner == 1)
    DrawOnWorker();
}

void zokxParticleElm::DrawOnWorker() {
  const float a = alpha * fade;
  if (kind == kModel) {
    auto* clump = static_cast<zokxClump*>(object);
    if (clump->fade.value > 0.0f) clump->Draw();
  } else if ((kind == kTexture || kind == kTextureB) && billboard != nullptr && a > 0.0f) {
    billboard->position[0] = position.x;
    billboard->position[1] = position.y;
    billboard->position[2] = position.z;
    billboard->scaleX = scaleMultiplier.x * currentScale.x;
    billboard->scaleY = scaleMultiplier.y * currentScale.y;
    billboard->rotation[0] = IntegerAngle(rotation.x);
    billboard->rotation[1] = IntegerAngle(rotation.y);
    billboard->rotation[2] = IntegerAngle(rotation.z);
    billboard->color[0] = currentColor.x;
    billboard->color[1] = currentColor.y;
    billboard->color[2] = currentColor.z;
    billboard->color[3] = a;
    const uint32_t key = object != nullptr ? static_cast<zokxChunkTexture*>(object)->GetId() : 0u;
    zokxParticleRootManager* m = zokxParticleRootManager::GetInstance();
    if (m->PushBillboard(billboard, key, static_cast<uint32_t>(kind)) == 0) m->FlushBillboards();
  }
}
