#pragma once
// Immediate polygons of the render bridge.
//
// A caller fills a description and a vertex array (optionally 16-bit
// indices); the bridge copies the data into the CPU ring, derives the sort
// key and the render state from the description, sets up the shader and
// records one RenderPolygon command into the calling thread's list.

#include <cstdint>

#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxthread.h"

class rxCommandList;
class rxDrawCommand_RenderPolygon;
class rxVertexLayout;
class zorxDynamicBuffer;

struct zorxPolygonDesc {
  uint32_t kind = 0;    // 0 triangle strip, 1 triangle list
  uint32_t layout = 0;  // vertex layout 0-4
  uint32_t flags = 0;   // kZorxPolygon* and the codes below
  int32_t shader = 0;
  uint32_t texture = 0;
  uint32_t sampler = 0;  // passed with the texture binding
  uint32_t unused0 = 0;
  float textureLevel = 0;  // passed with the texture binding
  uint64_t unused1 = 0;
  const int32_t* vertexView = nullptr;  // with kZorxPolygonVertexView
  const int32_t* indexView = nullptr;   // with kZorxPolygonIndexView
  const float* depthPoint = nullptr;    // with kZorxPolygonDepthPoint
  uint32_t unused2 = 0;
  float stateFloat = 0;  // slope-scaled depth bias
  float stateValue = 0;  // depth bias, truncated
  uint32_t unused3 = 0;
};

// Flags: bits 0-3 colour blend code, 12-15 alpha blend code (both zero: an
// opaque draw without depth key), 4-5 cull code (0 front, 1 back, 2-3 none),
// 19-21 render-state preset.
enum : uint32_t {
  kZorxPolygonNoDepthWrite = 0x100,
  kZorxPolygonDepthAlways = 0x200,
  kZorxPolygonStage4 = 0x400,
  kZorxPolygonStage2 = 0x800,
  kZorxPolygonVertexView = 0x10000,
  kZorxPolygonIndexView = 0x20000,
  kZorxPolygonDepthPoint = 0x40000,
};

// A vertex layout of the renderers: element ids (the render engine's vertex
// attribute ids: position 1, colour 18 + n, texture coordinate 34 + n,
// normal 50) and their format (1: four floats, 16 bytes each).
struct zorxPolygonLayout {
  uint32_t count;
  uint32_t ids[5];
  uint32_t stride;
};
extern const zorxPolygonLayout zorxPolygonLayouts[5];
extern const zorxPolygonLayout zorxLineLayout;
constexpr uint32_t kZorxPolygonElementFormat = 1;

// The shader set-up of a draw, installed by the bridge's shader manager:
// finds the description's shader; when there is one, sets its
// world-view-projection parameter, records SetShader under the key and binds
// the description's texture at slot 0 with its sampler value and level.
// Returns false when no shader has the id. Without hooks no shader is found.
struct zorxPolygonShaderHooks {
  bool (*apply)(const zorxPolygonDesc& desc, const float* worldViewProjection, rxCommandList* list,
                uint64_t key) = nullptr;
};
// Null restores the default; the hooks object must outlive its use. The
// bridge's shader manager installs its own while it exists
// (zorxCreateShaderManager, zorxDestroyShaderManager).
void zorxSetPolygonShaderHooks(const zorxPolygonShaderHooks* hooks);
// True while hooks other than the default are installed.
bool zorxHasPolygonShaderHooks();

// The state every draw of a renderer shares: its render-state block and the
// lock held while a draw is prepared. The line renderer's state is its
// shader set (renderbridge/zorxlineshaderset.h), which extends this one.
struct zorxPolygonState {
  virtual ~zorxPolygonState() = default;
  zorxRenderStateOwner renderState;
  struct zorxRecursiveLock lock;
};

class zorxPolygonRenderer {
 public:
  // Start-up: the line renderer first, then the polygon renderer. InitLine
  // returns the line shader set's load result (0, or the render engine's
  // failure code such as 0x80010000 for a missing compiled file); the
  // renderer is usable either way.
  int InitLine();
  int InitPolygon();
  // Releases the layouts, the render-state block and the state object.
  void Release();

  // The work behind zorxDrawPolygon and zorxDrawIndexedPolygon: 1 drawn,
  // 0 not drawn.
  int Draw(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
           uint32_t indexCount);
  // Depth, sort key, render state and shader of a draw, under the state's
  // lock; false when no shader was found (the render state is recorded).
  bool SetupDraw(const zorxPolygonDesc& desc, const float* depthPoint, rxCommandList* list, uint64_t* key);

  const zorxPolygonLayout* layouts = nullptr;
  rxVertexLayout* vertexLayouts = nullptr;  // the same layouts as the render engine's objects
  uint32_t layoutCount = 0;
  zorxPolygonState* state = nullptr;
};

// The two renderers, made by zorxInitialize and released by zorxTerminate.
zorxPolygonRenderer* zorxGetLineRenderer();
zorxPolygonRenderer* zorxGetPolygonRenderer();
// Returns the line renderer's InitLine result (0 when it was made before).
int zorxCreatePolygonRenderers();
void zorxReleasePolygonRenderers();

int zorxDrawPolygon(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount);
int zorxDrawIndexedPolygon(const zorxPolygonDesc* desc, const void* vertices, uint32_t vertexCount,
                           const uint16_t* indices, uint32_t indexCount);

// Takes vertexCount vertices of the polygon layout (16-byte aligned) from
// the CPU ring, adds a vertex view over them and writes its index to
// outView; returns where to write the vertices. A later draw passes outView
// as the description's vertex view with kZorxPolygonVertexView. Null when
// the layout is unknown or the ring has no room.
void* zorxAllocPolygonVertices(int32_t* outView, uint32_t layout, uint32_t vertexCount);

// Appends an empty RenderPolygon under the key (joining the list's last run
// when the key equals its key); null without memory.
rxDrawCommand_RenderPolygon* zorxRecordRenderPolygon(rxCommandList* list, uint64_t key);

// Sort key of a description at sequence s: s << 35 for opaque draws (both
// blend codes zero); stage 4 with 0x400; stage 2 with 0x800; otherwise
// stage 3 with the depth key.
uint64_t zorxPolygonSortKey(uint32_t flags, uint32_t sequence, uint32_t depthKey);
