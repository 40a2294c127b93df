// Execution of trail draw items (effects/zokxtraildrawitem.h): the trail's
// polygon through the bridge's polygon renderer, with the shader its
// description names, when the item's layer renders.
#include <algorithm>
#include <cfloat>

#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxtraildrawitem.h"
#include "render/zokxmodelprimitivedraw.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxpolygon.h"

void zokxTrailDrawItem::Draw(zokxLayer* layer) { Execute(layer != nullptr ? layer->GetView() : nullptr); }

void zokxTrailDrawItem::Execute(const zokxView* view) {
  const zokxShaderManager* manager = zokxShaderManager::Get();
  if (manager == nullptr) return;
  // Value X is the smallest normal float (bits 0x00800000); value Y stays.
  drawState.params[0] = FLT_MIN;
  drawState.params[1] = 1.0f;
  drawState.params[2] = 1.0f;
  // The shader joins the state before its constants are bound, so that the
  // trail's own shader receives them.
  if (desc != nullptr)
    zokxModelDrawState::AddShader(&drawState, int32_t(manager->GetEntryIndex(static_cast<uint32_t>(desc->shader))));
  zokxModelDrawState::Begin(&drawState, view, nullptr);
  zorxPushMatrix();
  zorxLoadIdentity();
  zokxGetPrimitiveDrawOps().drawPolygon(desc, vertices, static_cast<uint32_t>(std::max(vertexCount, 0)));
  zorxPopMatrix();
}
