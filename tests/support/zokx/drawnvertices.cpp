#include "drawnvertices.h"

#include <cstring>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"

namespace testsupport {

static_assert(sizeof(DrawnVertex) == 36, "the sprite polygon layout is 36 bytes");

std::vector<rxDrawCommand_RenderPolygon*> RecordedPolygons(const rxCommandList& list) {
  std::vector<rxDrawCommand_RenderPolygon*> out;
  for (auto* n = list.FirstRun(); n; n = list.NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next)
      if (auto* p = dynamic_cast<rxDrawCommand_RenderPolygon*>(c)) out.push_back(p);
  return out;
}

std::vector<DrawnVertex> DrawnVertices(const rxCommandList& staging, const rxDrawCommand_RenderPolygon& draw) {
  std::vector<DrawnVertex> out;
  // The position element comes first in the vertex: the lowest offset.
  const rxStreamBinding* first = nullptr;
  for (uint32_t i = 0; i < draw.streams.Size(); ++i)
    if (!first || draw.streams.At(i).offset < first->offset) first = &draw.streams.At(i);
  if (!first || first->stride != sizeof(DrawnVertex)) return out;
  const uint8_t* data = nullptr;
  for (auto* n = staging.FirstRun(); n && !data; n = staging.NextRun(n))
    for (rxDrawCommand* c = n->command; c && !data; c = c->next)
      if (auto* u = dynamic_cast<rxDrawCommand_UpdateBuffer*>(c); u && u->buffer == first->buffer)
        data = static_cast<const uint8_t*>(u->data);
  if (!data) return out;
  for (uint32_t i = 0; i < draw.count; ++i) {
    DrawnVertex v;
    std::memcpy(&v, data + first->offset + size_t{draw.start + i} * first->stride, sizeof v);
    out.push_back(v);
  }
  return out;
}

std::vector<zokxTextVertex> DrawnTextStrip(const rxCommandList& staging, const rxDrawCommand_RenderPolygon& draw) {
  std::vector<zokxTextVertex> out;
  for (const DrawnVertex& d : DrawnVertices(staging, draw)) {
    zokxTextVertex v{};
    v.x = d.x;
    v.y = d.y;
    v.z = d.z;
    v.r = d.r;
    v.g = d.g;
    v.b = d.b;
    v.a = d.a;
    v.u = d.u;
    v.v = d.v;
    out.push_back(v);
  }
  return out;
}

}  // namespace testsupport
