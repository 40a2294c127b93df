#include "cmn/light/cmnlightmanager.h"

#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgame.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxshaderconstants.h"
#include "model/zokxlight.h"

namespace {

zokxColor ColorOf(const zokxLight* light) {
  return zokxColor(light->color.x, light->color.y, light->color.z, light->color.w);
}

// a × (1 − w) + b × w, every product and sum clamped.
zokxColor Blend(const zokxColor& a, const zokxColor& b, float w) {
  zokxColor out(a, 1.0f - w);
  out.AddInPlace(zokxColor(b, w));
  return out;
}

const zokxVector3& PositionOf(const zokxLight* light) {
  return static_cast<const zokxLightPoint*>(light)->worldPosition;
}

float Distance(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z).Length();
}

template <class List>
uint32_t CopyFromFirstMatch(const List& list, const cmnLightManager::Entry** out, uint32_t capacity, int32_t mask) {
  auto it = list.begin();
  while (it != list.end() && (it->mask & mask) == 0) ++it;
  uint32_t n = 0;
  for (; it != list.end() && n < capacity; ++it) out[n++] = &*it;
  return n;
}

// Fills a light state with one directional light and the point lights of
// every mask, under the game draw environment's lock.
void FillState(zokxShaderLightBlock* state, const zokxVector3* position, const zokxColor& ambient,
               const zokxColor& light, const zokxVector3& direction, const cmnLightManager& lights) {
  state->SetC(ambient.r, ambient.g, ambient.b);
  state->SetDirectionalFirst(0, direction.x, direction.y, direction.z);
  state->SetDirectionalSecond(0, light.r, light.g, light.b);
  state->SetCounts(1, 0);
  lights.SetPointLights(state, position ? *position : zokxVector3(0.0f, 0.0f, 0.0f), -1);
}

// The light sets by slot. Each takes the lock for its reads: drawing
// threads call them while the main thread adds and removes lights.
void LightSetGrey(zokxShaderLightBlock* state, zokxDrawEnv*, const zokxVector3* position) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.GetLock().Lock();
  const cmnLightManager& m = env.GetLightManager();
  const float level = m.ambientLevel;
  FillState(state, position, zokxColor(level, level, level, 1.0f), m.lightColor[0], m.direction[0], m);
  env.GetLock().Unlock();
}

void LightSetWhite(zokxShaderLightBlock* state, zokxDrawEnv*, const zokxVector3* position) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.GetLock().Lock();
  const cmnLightManager& m = env.GetLightManager();
  FillState(state, position, zokxColor(1.0f, 1.0f, 1.0f, 1.0f), m.lightColor[0], m.direction[0], m);
  env.GetLock().Unlock();
}

void LightSetScaledAmbient(zokxShaderLightBlock* state, zokxDrawEnv*, const zokxVector3* position) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.GetLock().Lock();
  const cmnLightManager& m = env.GetLightManager();
  FillState(state, position, zokxColor(m.ambient[0], m.ambientLevel), m.lightColor[2], m.direction[2], m);
  env.GetLock().Unlock();
}

// The fighters' set: blended toward the second colours while a fighter
// draw sets the blend factor, and brightened by twice each colour's alpha.
void LightSetFighter(zokxShaderLightBlock* state, zokxDrawEnv*, const zokxVector3* position) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.GetLock().Lock();
  const cmnLightManager& m = env.GetLightManager();
  zokxColor ambient = m.ambient[0];
  zokxColor light = m.lightColor[2];
  const float f = m.blendFactor;
  if (f > 0.0f) {
    ambient = Blend(m.defaults.ambient, m.defaults.ambient2, f);
    light = Blend(m.defaults.lightColor, m.defaults.lightColor2, f);
  }
  for (zokxColor* c : {&ambient, &light}) {
    const float k = 2.0f * c->a;
    c->Set(c->r * k, c->g * k, c->b * k, c->a);
  }
  FillState(state, position, ambient, light, m.direction[2], m);
  env.GetLock().Unlock();
}

// The stage's set: the stage's ambient and the light of every mask, both
// dimmed by the brightness level (a stage gimmick's darkness, a cutscene's
// fade).
void LightSetStage(zokxShaderLightBlock* state, zokxDrawEnv*, const zokxVector3* position) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.GetLock().Lock();
  const cmnLightManager& m = env.GetLightManager();
  FillState(state, position, zokxColor(m.ambient[1], m.ambientLevel), zokxColor(m.lightColor[2], m.ambientLevel),
            m.direction[2], m);
  env.GetLock().Unlock();
}

}  // namespace

cmnLightManager::cmnLightManager() = default;

cmnLightManager::~cmnLightManager() { Release(); }

void cmnLightManager::Add(zokxList<Entry>& list, zokxLight* light, int32_t mask) {
  if (light == nullptr) return;
  // The blending reads a directional light's direction and a point light's
  // position and range: only lights of those classes join those lists.
  if (&list == &directional_ && dynamic_cast<zokxLightDirectional*>(light) == nullptr) return;
  if (&list == &point_ && dynamic_cast<zokxLightPoint*>(light) == nullptr) return;
  Entry e;
  e.mask = mask;
  e.light = light;
  list.push_back(e);
}

void cmnLightManager::Remove(zokxList<Entry>& list, zokxLight* light) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->light == light) {
      list.erase(it);
      return;
    }
  }
}

void cmnLightManager::ClearLights() {
  ambient_.clear();
  directional_.clear();
  point_.clear();
}

void cmnLightManager::Release() {
  ClearLights();
  for (uint32_t i = 0; i < kGameLightSets; ++i) gameSets_.SetCallback(i, nullptr);
  for (uint32_t i = 0; i < kUiLightSets; ++i) uiSets_.SetCallback(i, nullptr);
}

uint32_t cmnLightManager::GetAmbientLights(const Entry** out, uint32_t capacity, int32_t mask) const {
  return CopyFromFirstMatch(ambient_, out, capacity, mask);
}

uint32_t cmnLightManager::GetDirectionalLights(const Entry** out, uint32_t capacity, int32_t mask) const {
  return CopyFromFirstMatch(directional_, out, capacity, mask);
}

uint32_t cmnLightManager::GetPointLights(const Entry** out, uint32_t capacity, const zokxVector3& position,
                                         int32_t mask) const {
  if (point_.size() <= kMaxLightsPerKind) return CopyFromFirstMatch(point_, out, capacity, mask);
  auto it = point_.begin();
  while (it != point_.end() && (it->mask & mask) == 0) ++it;
  // The four best scores, lowest first; a slot starts at score 0, so only
  // negative scores are ever taken. The records are the caller's stack:
  // drawing threads rank at once without sharing them.
  struct Slot {
    const Entry* entry;
    float score;
  } slots[kMaxLightsPerKind] = {};
  for (; it != point_.end(); ++it) {
    const auto* light = static_cast<const zokxLightPoint*>(it->light);
    const float d = Distance(position, light->worldPosition);
    const float nearRange = light->rangeStart;
    const float farRange = light->rangeEnd;
    float weight = 0.0f;
    if (light->intensity > 0.0f && d <= farRange) {
      weight = light->intensity;
      if (d >= nearRange) weight *= (farRange - d) / (farRange - nearRange);
    }
    const float score = it->cameraDistance - weight * d;
    for (uint32_t s = 0; s < kMaxLightsPerKind; ++s) {
      if (score < slots[s].score) {
        for (uint32_t k = kMaxLightsPerKind - 1; k > s; --k) slots[k] = slots[k - 1];
        slots[s] = {&*it, score};
        break;
      }
    }
  }
  uint32_t n = 0;
  for (uint32_t s = 0; s < kMaxLightsPerKind && n < capacity; ++s) {
    if (slots[s].entry != nullptr) out[n++] = slots[s].entry;
  }
  return n;
}

void cmnLightManager::UpdateDistances(const zokxVector3& camera) {
  for (Entry& e : point_) e.cameraDistance = Distance(camera, PositionOf(e.light));
}

void cmnLightManager::Update(const cmnLightDefaults& d) {
  defaults = d;
  ambient[0] = d.ambient;
  ambient[1] = d.ambient3;
  ambient[2] = d.ambient;
  for (int i = 0; i < 3; ++i) {
    lightColor[i] = d.lightColor;
    direction[i] = d.direction;
  }
  static constexpr int32_t kMasks[3] = {1, 2, -1};
  const Entry* found[kMaxLightsPerKind];
  for (int i = 0; i < 3; ++i) {
    const uint32_t n = GetAmbientLights(found, kMaxLightsPerKind, kMasks[i]);
    for (uint32_t k = 0; k < n; ++k)
      ambient[i] = Blend(ambient[i], ColorOf(found[k]->light), found[k]->light->intensity);
  }
  for (int i = 0; i < 3; ++i) {
    const uint32_t n = GetDirectionalLights(found, kMaxLightsPerKind, kMasks[i]);
    for (uint32_t k = 0; k < n; ++k) {
      const auto* light = static_cast<const zokxLightDirectional*>(found[k]->light);
      const float w = light->intensity;
      lightColor[i] = Blend(lightColor[i], ColorOf(light), w);
      const zokxVector3& to = light->direction;
      zokxVector3& dir = direction[i];
      dir = zokxVector3(dir.x * (1.0f - w) + to.x * w, dir.y * (1.0f - w) + to.y * w, dir.z * (1.0f - w) + to.z * w);
    }
  }
  if (directionOverride != 0) {
    for (zokxVector3& dir : direction) dir = overrideDirection;
  }
}

void cmnLightManager::SetPointLights(zokxShaderLightBlock* state, const zokxVector3& position, int32_t mask) const {
  const Entry* found[kMaxLightsPerKind];
  const uint32_t n = GetPointLights(found, kMaxLightsPerKind, position, mask);
  state->SetCounts(state->directionalCount, n);
  for (uint32_t i = 0; i < n; ++i) {
    const auto* light = static_cast<const zokxLightPoint*>(found[i]->light);
    const zokxVector3& p = light->worldPosition;
    state->SetPointPosition(i, p.x, p.y, p.z);
    state->SetPointColor(i, light->color.x, light->color.y, light->color.z);
    state->SetPointParams(i, light->rangeStart, light->rangeEnd);
    state->SetPointIntensity(i, light->intensity);
  }
}

void cmnLightManager::InstallLightSets() {
  gameSets_.SetCallback(0, LightSetGrey);
  gameSets_.SetCallback(1, LightSetWhite);
  gameSets_.SetCallback(2, LightSetScaledAmbient);
  gameSets_.SetCallback(3, LightSetFighter);
  gameSets_.SetCallback(4, LightSetStage);
  uiSets_.SetCallback(0, LightSetWhite);
  uiSets_.SetCallback(1, LightSetWhite);
  uiSets_.SetCallback(3, LightSetFighter);
}

void cmnLightManager::PushGameLightSets() {
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->PushParam(kLightSetEntry, &gameSets_);
}

void cmnLightManager::PushUiLightSets() {
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->PushParam(kLightSetEntry, &uiSets_);
}

void cmnLightManager::OnEffectLightAdded(zokxLight* light) { kxGame::GetDrawEnv().AddLight(light, 1); }

void cmnLightManager::OnEffectLightRemoved(zokxLight* light) { kxGame::GetDrawEnv().RemoveLight(light); }
