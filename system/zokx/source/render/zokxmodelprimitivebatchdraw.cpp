// Drawing of primitive batches (model/zokxmodelprimitivebatch.h). Draw
// writes the frame's vertices into the CPU ring once per active layer set
// and queues an item on the layer of the batch's draw kind; when the layer
// renders, the item applies the material and draws the ring's vertices
// through the bridge's polygon renderer.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxprimitivebatchdrawitem.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxview.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodelprimitivebatch.h"
#include "model/zokxprimitivetransform.h"
#include "model/zokxtransformnode.h"
#include "render/zokxmodelprimitivedraw.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxpolygon.h"

namespace {
const uint64_t kNoMask[2] = {0, 0};
// The depth point of translucent batch draws: the batch's origin.
alignas(16) const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 0.0f};

float VisibilityChain(const zokxTransformNode* n) {
  float a = 1.0f;
  for (; n != nullptr; n = n->parent) a *= n->value;
  return a;
}

void LoadEngineMatrix(const zokxMatrix44& m) {
  float t[16];
  zokxMatrix44::Transposed(m, t);
  zorxLoadMatrix(t);
}

void* AllocVertices(int32_t* view, uint32_t layout, uint32_t count) {
  const zokxPrimitiveDrawOps& ops = zokxGetPrimitiveDrawOps();
  return ops.allocVertices != nullptr ? ops.allocVertices(view, layout, count)
                                      : zorxAllocPolygonVertices(view, layout, count);
}
}  // namespace

void zokxModelPrimitiveBatch::Draw(uint32_t) {
  if (IsHidden() || primitives.empty()) return;
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return;
  const float c = env->modelAlpha * batchAlpha;
  if (c <= 0.0f) return;
  const float d = std::min(c, 1.0f);
  // The vertices go to the ring in the layout's stride; a chunk laid out
  // otherwise would be written past its ring space and misread.
  if (templateDesc.layout >= 5 || stride != zorxPolygonLayouts[templateDesc.layout].stride) return;

  desc = templateDesc;
  if (textureId != -1) desc.texture = static_cast<uint32_t>(textureId);
  const zokxBatchOpacity opacity = ResolveOpacity(templateDesc.flags, batchFlags, d);
  desc.flags = opacity.bits;

  zorxPushMatrix();
  vertexPointer = AllocVertices(&ringView, desc.layout, totalVertexCount);
  desc.vertexView = &ringView;
  desc.flags |= kZorxPolygonVertexView;
  if (opacity.translucent) {
    desc.flags |= kZorxPolygonDepthPoint;
    desc.depthPoint = kOrigin;
  } else {
    desc.depthPoint = nullptr;
  }

  for (uint32_t e = 0; e < env->GetLayerRefCount(); ++e) {
    zokxLayer* layer = zokxSelectLayer(this, drawKind, opacity.sortValue, env->GetLayerRefAt(e));
    if (vertexPointer == nullptr || (reinterpret_cast<uintptr_t>(vertexPointer) & 15) != 0) continue;
    zokxPrimitiveBatchDrawItem* item =
        layer != nullptr ? zokxPrimitiveBatchDrawItem::Create(env->GetCommandBuffer()) : nullptr;
    zokxModelDrawState local;
    zokxModelDrawState* state = &local;
    if (item != nullptr) {
      item->batch = this;
      state = &item->renderState;
    } else {
      zokxModelDrawState::Init(&local);
    }
    const zokxView* view = layer != nullptr && layer->GetView() != nullptr ? layer->GetView() : zokxView::GetCurrent();

    // The batch's world: the clump's root with a transform (the primitives
    // are moved into it), else the first primitive's node.
    zokxMatrix44 world;
    if (transform != nullptr) {
      if (clump != nullptr) world = clump->GetWorldMatrix();
    } else if (primitives[0].node != nullptr) {
      world = primitives[0].node->GetWorldMatrix();
    }

    float alpha;
    if (transform != nullptr) {
      zokxMatrix44 inverse;
      zokxMatrix44::Invert(world, inverse);
      for (Primitive& p : primitives) {
        p.colour[3] = VisibilityChain(p.node) * d;
        if (p.node != nullptr)
          zokxMatrix44::Multiply(inverse, p.matrix, p.node->GetWorldMatrix());
        else
          p.matrix.SetIdentity();
      }
      // Depth order by the primitives' origins in the view: back to front
      // when the batch draws translucent.
      zokxMatrix44 sort;
      if (view != nullptr) zokxMatrix44::Multiply(view->view, sort, world);
      if (!transform->Transform(vertexPointer, this, sort, opacity.translucent)) {
        // No heap for the sort: the batch skips the frame.
        drawnPointer = nullptr;
        break;
      }
      alpha = 1.0f;
    } else if (morphSource != nullptr) {
      morphSource->Morph(vertexPointer, this);
      alpha = VisibilityChain(primitives[0].node) * d;
    } else {
      std::memcpy(vertexPointer, primitives[0].vertices, uint64_t(stride) * totalVertexCount);
      alpha = VisibilityChain(primitives[0].node) * d;
    }
    drawnPointer = vertexPointer;

    const float centre[3] = {world.m[0][3], world.m[1][3], world.m[2][3]};
    zokxModelDrawState::Setup(state, view, world, world, &world, 0.0f, alpha, 1.0f, 0.0f, drawValue, centre, kNoMask);
    if (drawFlags & kDrawUnbounded) {
      state->boundMin[0] = state->boundMin[1] = state->boundMin[2] = 0.0f;
      state->boundMax[0] = state->boundMax[1] = FLT_MAX;
      state->boundMax[2] = 0.0f;
    }
    if (item != nullptr) {
      const zokxVector3 origin{0.0f, 0.0f, 0.0f};
      layer->AddNodeAt(item, &world, &origin);
    }
  }
  zorxPopMatrix();
}

void zokxModelPrimitiveBatch::Execute(zokxModelDrawState* state, const zokxView* view) {
  if (state == nullptr || drawnPointer == nullptr) return;
  if (transform != nullptr && !transform->IsReady()) return;
  if (morphSource != nullptr && !morphSource->IsReady()) return;
  zokxModelDrawState::Begin(state, view, kNoMask);
  // The light direction in the batch's space.
  zokxMatrix44 inverse;
  zokxMatrix44::Invert(state->world, inverse);
  const zokxVector3 row{state->world.m[0][0], state->world.m[0][1], state->world.m[0][2]};
  zokxVector3 dir;
  zokxMatrix44::TransformVector(inverse, dir, row);
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
  if (len <= 1e-6f) {
    state->direction[0] = 1.0f;
    state->direction[1] = state->direction[2] = 0.0f;
  } else {
    state->direction[0] = dir.x / len;
    state->direction[1] = dir.y / len;
    state->direction[2] = dir.z / len;
  }
  state->direction[3] = 0.0f;
  if (material != nullptr) material->Apply(state);
  zorxPushMatrix();
  LoadEngineMatrix(state->world);
  if (const zokxShaderManager* manager = zokxShaderManager::Get())
    zokxModelDrawState::AddShader(state, int32_t(manager->GetEntryIndex(uint32_t(desc.shader))));
  zokxGetPrimitiveDrawOps().drawPolygon(&desc, drawnPointer, totalVertexCount);
  zorxPopMatrix();
}
