#include "renderbridge/zorxpolygon.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "draw/rxbridgecommands.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxlineshaderset.h"
#include "renderbridge/zorxsettings.h"
#include "resource/rxbuffer.h"
#include "state/rxrenderstatedesc.h"
#include "vertex/rxvertexlayout.h"

namespace {

constexpr uint32_t kPosition = 1, kColor0 = 18, kColor1 = 19, kTexcoord0 = 34, kTexcoord1 = 35, kNormal = 50;
constexpr uint32_t kElementSize = 16;  // four floats

const zorxPolygonShaderHooks kNoShaders{};
std::atomic<const zorxPolygonShaderHooks*> g_shaderHooks{&kNoShaders};

zorxPolygonRenderer* g_lineRenderer = nullptr;
zorxPolygonRenderer* g_polygonRenderer = nullptr;

// The render engine's topology numbers.
constexpr uint32_t kTopologyList = 4, kTopologyStrip = 5;

using Hold = zorxRecursiveLockScope;

// A float as a signed 32-bit depth bias, truncated toward zero and clamped.
int32_t ToBias(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

constexpr size_t kPolygonStateCacheCapacity = 128;

template <class S>
S* NewState() {
  auto* s = new S;
  zorxInitRecursiveLock(&s->lock);
  zorxCreateRenderState(&s->renderState);
  // Immediate polygons cycle through many blend and depth combinations.
  if (s->renderState.state) s->renderState.state->SetCacheCapacity(kPolygonStateCacheCapacity);
  return s;
}

// Fills the shared block for one draw.
void FillRenderState(rxRenderStateDesc& s, zorxRenderStateOwner& owner, const zorxPolygonDesc& d) {
  s.topology = d.kind == 0 ? kTopologyStrip : kTopologyList;
  zorxApplyBlendCodes(&owner, d.flags & 0xF, (d.flags >> 12) & 0xF);
  zorxApplyStatePreset(&owner, (d.flags >> 19) & 7);
  const uint32_t cullCode = (d.flags >> 4) & 3;
  const uint64_t cull = cullCode == 0 ? 1 : cullCode == 1 ? 2 : 0;
  s.rasterizer = (s.rasterizer & ~uint64_t{6}) | (cull << 1);
  // Depth write unless 0x100; comparison less-or-equal, or always with 0x200.
  uint32_t ds = s.depthStencil;
  ds = (d.flags & kZorxPolygonNoDepthWrite) ? ds & ~2u : ds | 2u;
  ds = (ds & ~0x30u) | 0xCu;
  if (d.flags & kZorxPolygonDepthAlways) ds |= 0x10u;
  s.depthStencil = ds;
  s.slopeScaledDepthBias = d.stateFloat;
  const uint64_t bias = static_cast<uint32_t>(ToBias(d.stateValue));
  s.rasterizer = (s.rasterizer & ~(uint64_t{0xFFFFFFFF} << 4)) | (bias << 4);
}

}  // namespace

const zorxPolygonLayout zorxPolygonLayouts[5] = {
    {4, {kPosition, kNormal, kColor0, kTexcoord0}, 64},
    {3, {kPosition, kNormal, kTexcoord0}, 48},
    {3, {kPosition, kColor0, kTexcoord0}, 48},
    {2, {kPosition, kTexcoord0}, 32},
    {5, {kPosition, kColor0, kColor1, kTexcoord0, kTexcoord1}, 80},
};
const zorxPolygonLayout zorxLineLayout = {2, {kPosition, kColor0}, 32};

void zorxSetPolygonShaderHooks(const zorxPolygonShaderHooks* hooks) {
  g_shaderHooks.store(hooks ? hooks : &kNoShaders);
}

bool zorxHasPolygonShaderHooks() { return g_shaderHooks.load() != &kNoShaders; }

uint64_t zorxPolygonSortKey(uint32_t flags, uint32_t sequence, uint32_t depthKey) {
  if ((flags & 0xF00F) == 0) return zorxMakeSortKey(sequence, 0, 0);
  if (flags & kZorxPolygonStage4) return zorxMakeSortKey(sequence, 4, 0);
  if (flags & kZorxPolygonStage2) return zorxMakeSortKey(sequence, 2, 0);
  return zorxMakeSortKey(sequence, 3, depthKey);
}

namespace {
rxVertexLayout* NewLayouts(const zorxPolygonLayout* table, uint32_t count) {
  auto* out = new rxVertexLayout[count];
  for (uint32_t i = 0; i < count; ++i)
    for (uint32_t e = 0; e < table[i].count; ++e) out[i].AddElement(table[i].ids[e], kZorxPolygonElementFormat);
  return out;
}
}  // namespace

rxResult zorxLineShaderSet::Load() {
  rxResult r = vertex3d.LoadCompiledVertex(kPath, "VS_3D");
  if (rxSucceeded(r)) r = vertex2d.LoadCompiledVertex(kPath, "VS_2D");
  if (rxSucceeded(r)) r = pixel.LoadCompiledPixel(kPath, "PS");
  if (rxSucceeded(r)) r = constants.Create(kConstantBytes);
  if (rxSucceeded(r)) buffers.SetConstantBuffer(0, &constants);
  return r;
}

int zorxPolygonRenderer::InitLine() {
  layouts = &zorxLineLayout;
  layoutCount = 1;
  vertexLayouts = NewLayouts(layouts, layoutCount);
  auto* set = NewState<zorxLineShaderSet>();
  state = set;
  return static_cast<int>(set->Load());
}

int zorxPolygonRenderer::InitPolygon() {
  layouts = zorxPolygonLayouts;
  layoutCount = 5;
  vertexLayouts = NewLayouts(layouts, layoutCount);
  state = NewState<zorxPolygonState>();
  return 0;
}

void zorxPolygonRenderer::Release() {
  layouts = nullptr;
  layoutCount = 0;
  delete[] vertexLayouts;
  vertexLayouts = nullptr;
  if (!state) return;
  zorxDestroyRenderState(&state->renderState);
  zorxDestroyLock(&state->lock);
  delete state;
  state = nullptr;
}

bool zorxPolygonRenderer::SetupDraw(const zorxPolygonDesc& d, const float* point, rxCommandList* list, uint64_t* key) {
  Hold hold(&state->lock);
  const float* wv = zorxGetWorldViewMatrix();
  const float z = point[0] * wv[2] + point[1] * wv[6] + point[2] * wv[10] + wv[14];
  *key = zorxPolygonSortKey(d.flags, zorxGetSequence(), zorxDepthKey(z));
  zorxNoteDrawnKey(*key);
  zorxRenderStateOwner& owner = state->renderState;
  if (owner.state) {
    FillRenderState(*owner.state, owner, d);
    zorxCommitRenderState(&owner, list, *key);
    // The block serves every draw: back to its start for the next one.
    zorxResetSharedRenderState(&owner);
  }
  const zorxPolygonShaderHooks* hooks = g_shaderHooks.load();
  return hooks->apply && hooks->apply(d, zorxGetWorldViewProjectionMatrix(), list, *key);
}

int zorxPolygonRenderer::Draw(const zorxPolygonDesc* d, const void* vertices, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t indexCount) {
  rxCommandList* list = zorxGetCommandList();
  zorxDynamicBuffer* ring = zorxGetCpuRing();
  if (!d || !state || !vertexLayouts || !list || !ring || d->layout >= layoutCount || vertexCount == 0) return 0;
  if (!vertices && !(d->flags & kZorxPolygonVertexView)) return 0;
  const zorxPolygonLayout& layout = layouts[d->layout];
  const uint64_t bytes = uint64_t{vertexCount} * layout.stride;
  if (bytes > 0xFFFFFFFFu) return 0;

  // The vertex data from here on: the ring copy, or with a vertex view the
  // bytes the caller wrote into the ring.
  uint8_t* copy = nullptr;
  int32_t view = -1;
  if (d->flags & kZorxPolygonVertexView) {
    if (!d->vertexView) return 0;
    view = *d->vertexView;
    uint32_t viewCount = 0;
    copy = ring->ViewData(view, &viewCount);
    // A view of another layout or of fewer vertices would be read past its end.
    int32_t local = view;
    rxDynamicBuffer* b = ring->FindCurrentView(&local);
    const rxVertexStream* s = b ? b->GetStream(static_cast<uint32_t>(local)) : nullptr;
    if (!copy || !s || s->stride != layout.stride || viewCount < vertexCount) return 0;
  } else {
    uint32_t offset = 0;
    copy = static_cast<uint8_t*>(ring->Allocate(static_cast<uint32_t>(bytes), 0, &offset));
    if (!copy) return 0;
    std::memcpy(copy, vertices, bytes);
    view = ring->AddVertexView(vertexLayouts[d->layout], offset, static_cast<uint32_t>(bytes));
    if (view < 0) return 0;
  }

  float point[3] = {0, 0, 0};
  if ((d->flags & kZorxPolygonDepthPoint) && d->depthPoint) {
    std::memcpy(point, d->depthPoint, sizeof point);
  } else {
    float sum[3] = {0, 0, 0};
    for (uint32_t i = 0; i < vertexCount; ++i) {
      const float* v = reinterpret_cast<const float*>(copy + uint64_t{i} * layout.stride);
      for (int k = 0; k < 3; ++k) sum[k] += v[k];
    }
    for (int k = 0; k < 3; ++k) point[k] = sum[k] / static_cast<float>(vertexCount);
  }
  if (d->layout != 4)
    for (uint32_t i = 0; i < vertexCount; ++i) {
      const float one = 1.0f;
      std::memcpy(copy + uint64_t{i} * layout.stride + 12, &one, sizeof one);
    }

  uint64_t key = 0;
  if (!SetupDraw(*d, point, list, &key)) return 0;

  if (indexCount && (indices || (d->flags & kZorxPolygonIndexView))) {
    int32_t indexView = -1;
    if (d->flags & kZorxPolygonIndexView) {
      if (!d->indexView) return 0;
      indexView = *d->indexView;
    } else {
      // Indices go to the ring in whole 32-bit words: 3 indices take 8 bytes.
      const uint64_t indexBytes = (uint64_t{indexCount} * 2 + 3) & ~uint64_t{3};
      uint32_t indexOffset = 0;
      void* p =
          indexBytes <= 0xFFFFFFFFu ? ring->Allocate(static_cast<uint32_t>(indexBytes), 0, &indexOffset) : nullptr;
      if (!p) return 0;
      indexView = ring->AddIndexView(0, indexOffset, static_cast<uint32_t>(indexBytes));
      if (indexView < 0) return 0;
      std::memcpy(p, indices, uint64_t{indexCount} * 2);
    }
    return ring->RecordIndexedDraw(view, indexView, 0, indexCount, list, key) ? 1 : 0;
  }
  return ring->RecordDraw(view, 0, vertexCount, list, key) ? 1 : 0;
}

rxDrawCommand_RenderPolygon* zorxRecordRenderPolygon(rxCommandList* list, uint64_t key) {
  return list ? list->New<rxDrawCommand_RenderPolygon>(key) : nullptr;
}

zorxPolygonRenderer* zorxGetLineRenderer() { return g_lineRenderer; }
zorxPolygonRenderer* zorxGetPolygonRenderer() { return g_polygonRenderer; }

int zorxCreatePolygonRenderers() {
  int line = 0;
  if (!g_lineRenderer) {
    g_lineRenderer = new zorxPolygonRenderer;
    line = g_lineRenderer->InitLine();
  }
  if (!g_polygonRenderer) {
    g_polygonRenderer = new zorxPolygonRenderer;
    g_polygonRenderer->InitPolygon();
  }
  return line;
}

void zorxReleasePolygonRenderers() {
  for (zorxPolygonRenderer** r : {&g_lineRenderer, &g_polygonRenderer}) {
    if (!*r) continue;
    (*r)->Release();
    delete *r;
    *r = nullptr;
  }
}

void* zorxAllocPolygonVertices(int32_t* outView, uint32_t layout, uint32_t vertexCount) {
  zorxPolygonRenderer* r = g_polygonRenderer;
  zorxDynamicBuffer* ring = zorxGetCpuRing();
  if (!outView || !r || !ring || !r->vertexLayouts || layout >= r->layoutCount) return nullptr;
  const uint64_t bytes = uint64_t{vertexCount} * r->layouts[layout].stride;
  if (bytes == 0 || bytes > 0xFFFFFFF0u) return nullptr;
  uint32_t offset = 0;
  void* p = ring->Allocate(static_cast<uint32_t>(bytes), 16, &offset);
  if (!p) return nullptr;
  const int32_t view = ring->AddVertexView(r->vertexLayouts[layout], offset, static_cast<uint32_t>(bytes));
  if (view < 0) return nullptr;
  *outView = view;
  return p;
}

int zorxDrawPolygon(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount) {
  zorxPolygonRenderer* r = g_polygonRenderer;
  return r ? r->Draw(desc, vertices, vertexCount, nullptr, 0) : 0;
}

int zorxDrawIndexedPolygon(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount,
                           const uint16_t* indices, uint32_t indexCount) {
  zorxPolygonRenderer* r = g_polygonRenderer;
  return r ? r->Draw(desc, vertices, vertexCount, indices, indexCount) : 0;
}
