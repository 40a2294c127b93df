#include "math/zokxdebugdraw.h"

#include <atomic>

#include "math/zokxcolor.h"
#include "math/zokxmatrix.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {
// Installed between frames by tools and tests; read by every drawing thread.
std::atomic<zokxDebugLineSink> g_sink{nullptr};
std::atomic<void*> g_sinkContext{nullptr};

void FillVertex(float* v, const zokxVector3& p, const zokxColor& c) {
  v[0] = p.x;
  v[1] = p.y;
  v[2] = p.z;
  v[3] = 0.0f;
  v[4] = c.r;
  v[5] = c.g;
  v[6] = c.b;
  v[7] = c.a;
}

// Hands one line to the output with the identity loaded into the top of the
// calling thread's matrix stack.
void DrawOneLine(const zokxVector3& a, const zokxVector3& b, const zokxColor& ca, const zokxColor& cb) {
  float v[16];
  FillVertex(v, a, ca);
  FillVertex(v + 8, b, cb);
  zorxPushMatrix();
  zorxLoadIdentity();
  zokxDebugLineOutput(v, 2, 0);
  zorxPopMatrix();
}
}  // namespace

const zokxColor& zokxDebugPaletteColor(int index) {
  static const zokxColor palette[kZokxDebugPaletteSize] = {
      {0, 0, 0, 1},          {0, 0, 1, 1},       {1, 0, 0, 1},
      {1, 0, 1, 1},          {0, 1, 0, 1},       {0, 1, 1, 1},
      {1, 1, 0, 1},          {1, 1, 1, 1},       {0.25f, 0.25f, 0.25f, 1},
      {0, 0, 0.5f, 1},       {0.5f, 0, 0, 1},    {0.5f, 0, 0.5f, 1},
      {0, 0.5f, 0, 1},       {0, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0, 1},
      {0.5f, 0.5f, 0.5f, 1}, {1, 0.65f, 0, 1},   {0.5f, 0.325f, 0, 1},
  };
  if (index < 0 || index >= kZokxDebugPaletteSize) index = 0;
  return palette[index];
}

zokxDebugLineSink zokxSetDebugLineSink(zokxDebugLineSink sink, void* context) {
  g_sinkContext.store(context, std::memory_order_release);
  return g_sink.exchange(sink, std::memory_order_acq_rel);
}

void zokxDebugLineOutput(const float* vertices, int count, int mode) {
  const zokxDebugLineSink sink = g_sink.load(std::memory_order_acquire);
  if (!sink) return;
  alignas(16) float m[16];
  zorxGetMatrix(m);
  sink(g_sinkContext.load(std::memory_order_acquire), vertices, count, mode, m);
}

void zokxDebugDrawAxes(const zokxMatrix44& m, const zokxVector3& origin, float length) {
  static const zokxColor colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    zokxVector3 e(0, 0, 0);
    e.At(static_cast<unsigned>(axis)) = length;
    zokxVector3 end;
    zokxMatrix44::TransformPoint(m, end, e);
    end.AddInPlace(origin);
    DrawOneLine(origin, end, colors[axis], colors[axis]);
  }
}

void zokxDebugDrawLine(const zokxVector3& a, const zokxVector3& b, const zokxColor& colorA, const zokxColor& colorB) {
  DrawOneLine(a, b, colorA, colorB);
}

void zokxDebugDrawLineIndexed(const zokxVector3& a, const zokxVector3& b, int indexA, int indexB) {
  DrawOneLine(a, b, zokxDebugPaletteColor(indexA), zokxDebugPaletteColor(indexB));
}
