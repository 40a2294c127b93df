#pragma once
// What the render bridge recorded of its polygon draws: the vertices each
// RenderPolygon reads, found in the staging copy the CPU ring records
// (UpdateBuffer) for the draw's vertex buffer.

#include <vector>

#include "zokxtext.h"

class rxCommandList;
class rxDrawCommand_RenderPolygon;

namespace testsupport {

// One vertex of the sprite polygon layout (text strips and polygons).
struct DrawnVertex {
  float x, y, z;
  float u, v;  // texels
  float r, g, b, a;
};

// The RenderPolygon commands of a list in list order (the record order
// until the list is sorted).
std::vector<rxDrawCommand_RenderPolygon*> RecordedPolygons(const rxCommandList& list);
// The vertices `draw` reads. `staging` is the list the CPU ring stages in
// (the list of the thread that began writing the ring), which may be another
// list than the one holding the draw. Empty when the copy is not found.
std::vector<DrawnVertex> DrawnVertices(const rxCommandList& staging, const rxDrawCommand_RenderPolygon& draw);
// The same as text vertices: position, colour and texels; the unused fields
// are zero.
std::vector<zokxTextVertex> DrawnTextStrip(const rxCommandList& staging, const rxDrawCommand_RenderPolygon& draw);

}  // namespace testsupport
