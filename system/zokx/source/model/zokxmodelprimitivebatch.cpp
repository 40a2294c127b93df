#include "model/zokxmodelprimitivebatch.h"

#include "model/zokxchunkgeometry.h"
#include "tgbin/zokxobjecttable.h"

zokxModelPrimitiveBatch::zokxModelPrimitiveBatch(const zokxChunkModelPrimitiveBatch* c, zokxObjectTable* owner)
    : chunk(c),
      valueA(c->batchValueA),
      valueB(c->batchValueB),
      byteA(static_cast<uint8_t>(c->batchByteA)),
      primitiveValue(c->primitiveValue),
      vertexFormat(c->vertexFormat),
      stride(c->stride),
      vertexCount(c->vertexCount),
      vertices(c->vertices) {
  entry = c->entry;
  if (!owner) return;
  clump = owner->Find(c->clumpEntry);
  material = owner->Find(c->materialEntry);
  owner->Add(this);
}
