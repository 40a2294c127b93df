// Drawing of model primitives (model/zokxmodelprimitive.h). Draw queues one
// item per active layer set on the layer of the primitive's layer id; when
// the layer renders, the item sets up the shaders and materials and draws
// the vertices through the bridge's polygon renderer.
#include "render/zokxmodelprimitivedraw.h"

#include <algorithm>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxmodelprimitivedrawcommand.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "model/zokxmodelprimitive.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxpolygon.h"

namespace {
const zokxPrimitiveDrawOps kBridgeOps{&zorxDrawPolygon, &zorxDrawIndexedPolygon, &zorxAllocPolygonVertices};
const zokxPrimitiveDrawOps* g_ops = &kBridgeOps;

const uint64_t kNoMask[2] = {0, 0};
const float kCentre[3] = {0.0f, 0.0f, 0.0f};

void LoadEngineMatrix(const zokxMatrix44& m) {
  float t[16];
  zokxMatrix44::Transposed(m, t);
  zorxLoadMatrix(t);
}

// The submission values of a primitive's draw state.
void SetupState(const zokxModelPrimitive& p, zokxModelDrawState* state, const zokxView* view, float alpha,
                const uint64_t mask[2]) {
  zokxModelDrawState::Setup(state, view, p.matrix, p.matrix, &zokxMatrix44::IdentityMatrix(), p.valueX, alpha, 1.0f,
                            static_cast<float>(p.valueY), p.drawValue, kCentre, mask);
}
}  // namespace

void zokxSetPrimitiveDrawOps(const zokxPrimitiveDrawOps* ops) { g_ops = ops != nullptr ? ops : &kBridgeOps; }
const zokxPrimitiveDrawOps& zokxGetPrimitiveDrawOps() { return *g_ops; }

void zokxModelPrimitive::Draw(uint32_t) {
  if (IsHidden() || !ready) return;
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return;
  const float x = alpha * env->modelAlpha;
  if (x <= 0.0f) return;
  const float a = std::min(x, 1.0f);
  const uint64_t* mask = templateChunk != nullptr ? templateChunk->parameterMask : kNoMask;
  for (uint32_t e = 0; e < env->GetLayerRefCount(); ++e) {
    const zokxLayerSetRef* ref = env->GetLayerRefAt(e);
    const zokxLayerSelector* selector = ref != nullptr ? ref->GetSelector(layerId) : nullptr;
    zokxLayer* layer = selector != nullptr ? selector->Select(a) : nullptr;
    // Without a layer of its id in the set the primitive has nowhere to
    // draw in that set.
    if (layer == nullptr) continue;
    zokxModelPrimitiveDrawCommand* item = zokxModelPrimitiveDrawCommand::Create(env->GetCommandBuffer());
    if (item == nullptr) continue;
    zorxPushMatrix();
    item->primitive = this;
    SetupState(*this, &item->renderState, layer->GetView(), a, mask);
    layer->AddNode(item);
    zorxPopMatrix();
  }
}

void zokxModelPrimitive::Execute(zokxModelDrawState* state, const zokxView* view) {
  // Released between submission and rendering: nothing left to draw.
  if (!ready || state == nullptr) return;
  zorxPushMatrix();
  const zokxShaderManager* manager = zokxShaderManager::Get();
  // The alpha computed at submission (environment alpha included, at most 1).
  const float a = state->params[1];
  if (manager != nullptr && templateChunk != nullptr) {
    SetupState(*this, state, view != nullptr ? view : state->view, a, templateChunk->parameterMask);
    for (uint32_t h : templateChunk->shaderHandles)
      if (const zokxShaderManager::Entry* entry = manager->GetEntry(h)) desc.shader = int32_t(entry->shaderId);
    if (templateModel != nullptr)
      for (zokxMaterial* m : templateModel->materialObjects)
        if (m != nullptr) m->Apply(state);
  } else if (manager != nullptr) {
    zokxShaderMask mask{{0, 0}};
    const zokxShaderParamTbl* table = zokxShaderParamTbl::Get();
    if (table != nullptr) table->GetMask(kDefaultShaderId, &mask);
    SetupState(*this, state, view != nullptr ? view : state->view, a, mask.words);
    desc.shader = int32_t(kDefaultShaderId);
    zokxModelDrawState::AddShader(state, int32_t(manager->GetEntryIndex(kDefaultShaderId)));
  }
  LoadEngineMatrix(state->world);
  if (indexCount != 0 && indices != nullptr)
    g_ops->drawIndexedPolygon(&desc, vertexArray.data, vertexCount, indices, indexCount);
  else
    g_ops->drawPolygon(&desc, vertexArray.data, vertexCount);
  zorxPopMatrix();
}
