#include "effects/zokxmodeldrawstate.h"

#include <atomic>
#include <cfloat>
#include <cstring>

#include "effects/zokxdrawenv.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"

namespace {
std::atomic<int32_t> g_previousSwitch{0};

void Put(zokxShaderConstantBlock* block, uint32_t slot, const void* four) {
  std::memcpy(block->slots[slot].f, four, 16);
}

// The cascades and atlas of the shadow projection, the render size and the
// draw's viewport in render pixels.
void SetupShadowAndScreen(zokxShaderConstantBlock* block, const zokxView* view, const zokxShaderMask* mask) {
  zokxShadowScreenInputs in;
  float cascades[zokxShadowProjection::kMaxCascades][16];
  if (const zokxShadowProjection* shadows = zokxShadowProjection::GetInstance()) {
    const int32_t count = shadows->GetCascadeCount();
    for (int32_t i = 0; i < count; ++i) {
      zokxMatrix44 m;
      shadows->GetShadowMatrix(i, m);
      std::memcpy(cascades[i], &m.m[0][0], 64);
      in.cascades[i] = cascades[i];
    }
    in.cascadeCount = static_cast<uint32_t>(count);
    if (const zokxRenderTexture* atlas = shadows->GetAtlas())
      in.shadowMapTexture = static_cast<uint32_t>(atlas->GetDepthTargetId());
  }
  const zokxSceneTargets targets = zokxGetSceneTargets();
  in.width = targets.renderWidth;
  in.height = targets.renderHeight;
  if (view != nullptr) {
    const float sx = in.width / zokxViewLogicalWidth(), sy = in.height / zokxViewLogicalHeight();
    in.viewportX = view->viewportX * sx;
    in.viewportY = view->viewportY * sy;
    in.viewportWidth = view->viewportWidth * sx;
    in.viewportHeight = view->viewportHeight * sy;
  }
  zokxSetupShadowAndScreenConstants(block, in, true, mask);
}
}  // namespace

void zokxModelDrawState::Init(zokxModelDrawState* s) {
  *s = zokxModelDrawState();
  for (int i = 0; i < 3; ++i) s->boundMax[i] = FLT_MAX, s->boundMin[i] = -FLT_MAX;
}

void zokxModelDrawState::Setup(zokxModelDrawState* s, const zokxView* view, const zokxMatrix44& root,
                               const zokxMatrix44& world, const zokxMatrix44* previous, float valueX, float alpha,
                               float fade, float valueY, uint32_t drawValue, const float centre[3],
                               const uint64_t mask[2]) {
  Init(s);
  s->view = view;
  s->root = root;
  s->world = world;
  s->hasPrevious = previous != nullptr;
  s->previous = previous != nullptr ? *previous : world;
  s->params[0] = valueX;
  s->params[1] = alpha;
  s->params[2] = fade;
  s->params[3] = valueY;
  s->params[4] = float(drawValue);
  std::memcpy(s->params + 5, centre, 12);
  s->mask[0] = mask[0];
  s->mask[1] = mask[1];
  if (const zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) zokxGetShaderEnvValues(*env, &s->envValues);
}

bool zokxModelDrawState::NeedsPrevious(const uint64_t mask[2]) {
  if (g_previousSwitch.load() == 0) return true;
  return (mask[0] >> 38 & 1) != 0 || (mask[0] >> 39 & 1) != 0;
}

void zokxModelDrawState::SetPreviousSwitch(bool on) { g_previousSwitch.store(on ? 1 : 0); }

void zokxModelDrawState::AddShader(zokxModelDrawState* s, int32_t handle) {
  if (s->shaderCount < kMaxShaders) s->shaders[s->shaderCount++] = handle;
}

void zokxModelDrawState::Begin(zokxModelDrawState* s, const zokxView* layerView, const uint64_t mask[2]) {
  const zokxShaderManager* manager = zokxShaderManager::Get();
  if (manager == nullptr || s->shaderCount == 0) return;
  const zokxView* view = layerView != nullptr ? layerView : s->view;
  float world[16], camera[16], previousView[16];
  std::memcpy(world, &s->world.m[0][0], 64);
  zokxShaderDrawInputs in;
  in.world = world;
  if (view != nullptr) {
    std::memcpy(camera, &view->view.m[0][0], 64);
    in.camera = camera;
    if (s->hasPrevious) {
      std::memcpy(previousView, &view->previousView.m[0][0], 64);
      in.previousView = previousView;
      in.previousProjection = &view->previousProjection.m[0][0];
    }
  }
  in.drawEnv = zokxDrawEnv::GetCurrent();
  in.env = &s->envValues;
  const zokxShaderMask m{{mask != nullptr ? mask[0] : 0, mask != nullptr ? mask[1] : 0}};
  zokxShaderConstantBlock block;
  block.Init();
  zokxSetupShaderConstants(&block, in, true, mask != nullptr ? &m : nullptr);
  SetupShadowAndScreen(&block, view, mask != nullptr ? &m : nullptr);
  Put(&block, kSlotMaterialA, s->materialA);
  Put(&block, kSlotMaterialA + 1, s->materialB);
  Put(&block, kSlotMaterialA + 2, s->materialC);
  Put(&block, kSlotMaterialA + 3, s->materialD);
  Put(&block, kSlotMaterialE, s->materialE);
  Put(&block, kSlotOutline, s->outline);
  Put(&block, kSlotScroll, s->scroll);
  // The word slot's second value carries the draw's alpha (a float) to the
  // material shaders, which scale their output alpha by it.
  uint32_t word[4] = {s->word[0], 0, s->word[2], s->word[3]};
  std::memcpy(&word[1], &s->params[1], 4);
  Put(&block, kSlotWord, word);
  for (uint32_t i = 0; i < s->shaderCount; ++i)
    if (const zokxShaderManager::Entry* e = manager->GetEntry(static_cast<uint32_t>(s->shaders[i])))
      manager->BindConstants(e->shaderId, block);
}
