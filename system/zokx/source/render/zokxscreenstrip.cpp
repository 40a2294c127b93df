#include "render/zokxscreenstrip.h"

#include <cstring>
#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxsprite.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

// A strip queued on a layer: the matrix, the draw's values and the vertices
// right behind the node in the draw command buffer.
class StripNode final : public zokxDrawNode {
 public:
  StripNode(const float* m, uint32_t n, uint32_t t, uint32_t f, bool screen)
      : count(n), texture(t), flags(f), screen(screen) {
    std::memcpy(matrix, m, sizeof matrix);
  }
  void Draw(zokxLayer*) override {
    zorxLoadMatrix(matrix);
    const zokxTextVertex* v = reinterpret_cast<const zokxTextVertex*>(this + 1);
    if (screen)
      zorxDrawTextStrip(v, count, texture, flags);
    else
      zorxDrawTextStripTransformed(v, count, texture, flags);
  }

  alignas(16) float matrix[16];
  uint32_t count, texture, flags;
  bool screen;
};
static_assert(sizeof(StripNode) % 16 == 0, "the vertices follow the node at 16 bytes");

// Queues a copy on the layer from the calling thread's draw command buffer;
// false when there is no buffer or no room.
bool Queue(zokxLayer* layer, const float* matrix, const zokxTextVertex* vertices, uint32_t count, uint32_t texture,
           uint32_t flags, bool screen) {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxDrawCommandBuffer* buffer = env ? env->GetCommandBuffer() : nullptr;
  const uint64_t bytes = sizeof(StripNode) + uint64_t{count} * sizeof(zokxTextVertex);
  void* memory = buffer && bytes <= 0xFFFFFFFFu ? buffer->Allocate(static_cast<uint32_t>(bytes)) : nullptr;
  if (!memory) return false;
  auto* node = new (memory) StripNode(matrix, count, texture, flags, screen);
  std::memcpy(static_cast<void*>(node + 1), vertices, size_t{count} * sizeof(zokxTextVertex));
  layer->AddNode(node);
  return true;
}

zokxLayer* CurrentLayer() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const zokxLayerSetRef* ref = env ? env->GetCurrentLayerRef() : nullptr;
  return ref ? ref->GetPrimaryLayer() : nullptr;
}

}  // namespace

void zokxDrawScreenTextStrip(const zokxTextVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags,
                             zokxLayer* layer) {
  if (!vertices || count == 0) return;
  const zokxSystem* system = zokxSystem::Get();
  const float sx = system ? system->GetScaleX() : 1.0f, sy = system ? system->GetScaleY() : 1.0f;
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxScaleMatrix(sx, sy, 1.0f);
  if (layer) {
    float current[16];
    zorxGetMatrix(current);
    Queue(layer, current, vertices, count, texture, flags, true);
  } else {
    zorxDrawTextStrip(vertices, count, texture, flags);
  }
  zorxPopMatrix();
}

void zokxDrawStripOnTarget(zokxLayer* target, const zokxTextVertex* vertices, uint32_t count, uint32_t texture,
                           uint32_t flags) {
  if (!vertices || count == 0) return;
  if (target) {
    float current[16];
    zorxGetMatrix(current);
    Queue(target, current, vertices, count, texture, flags, false);  // without room the strip is dropped
    return;
  }
  zorxDrawTextStripTransformed(vertices, count, texture, flags);
}

void zokxDrawStripOnCurrentLayer(const zokxTextVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags) {
  if (!vertices || count == 0) return;
  if (zokxLayer* layer = CurrentLayer()) {
    float current[16];
    zorxGetMatrix(current);
    Queue(layer, current, vertices, count, texture, flags, false);  // without room the strip is dropped
    return;
  }
  zorxDrawTextStripTransformed(vertices, count, texture, flags);
}
