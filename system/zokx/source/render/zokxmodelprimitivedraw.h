// The render bridge calls through which model primitives, primitive
// batches and trail items draw. The default is the bridge's polygon
// renderer and its CPU vertex ring; tests install recorders.
#pragma once

#include <cstdint>

struct zorxPolygonDesc;

struct zokxPrimitiveDrawOps {
  int (*drawPolygon)(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount);
  int (*drawIndexedPolygon)(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount);
  // Room for a batch's vertices in the CPU ring (zorxAllocPolygonVertices);
  // null in a table takes the bridge's.
  void* (*allocVertices)(int32_t* outView, uint32_t layout, uint32_t vertexCount) = nullptr;
};

// Null restores the bridge's calls; the table must outlive its use.
void zokxSetPrimitiveDrawOps(const zokxPrimitiveDrawOps* ops);
const zokxPrimitiveDrawOps& zokxGetPrimitiveDrawOps();
