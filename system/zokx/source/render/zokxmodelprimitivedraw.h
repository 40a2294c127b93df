// The render bridge calls through which model primitives and trail items
// draw when their layers render. The default is the bridge's polygon
// renderer; tests install recorders.
#pragma once

#include <cstdint>

struct zorxPolygonDesc;

struct zokxPrimitiveDrawOps {
  int (*drawPolygon)(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount);
  int (*drawIndexedPolygon)(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount);
};

// Null restores the bridge's calls; the table must outlive its use.
void zokxSetPrimitiveDrawOps(const zokxPrimitiveDrawOps* ops);
const zokxPrimitiveDrawOps& zokxGetPrimitiveDrawOps();
