#include "effects/zokxtraildrawitem.h"

#include <new>

#include "effects/zokxdrawcommandbuffer.h"

zokxTrailDrawItem* zokxTrailDrawItem::Create(zokxDrawCommandBuffer* buffer, const zorxPolygonDesc* desc,
                                             const void* vertices, int32_t vertexCount) {
  void* memory = buffer != nullptr ? buffer->Allocate(sizeof(zokxTrailDrawItem)) : nullptr;
  if (memory == nullptr) return nullptr;
  auto* item = new (memory) zokxTrailDrawItem();
  zokxModelDrawState::Init(&item->drawState);
  item->desc = desc;
  item->vertices = vertices;
  item->vertexCount = vertexCount;
  return item;
}
