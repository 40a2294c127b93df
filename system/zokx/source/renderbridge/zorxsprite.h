#pragma once
// The render bridge's sprite renderer: textured quads, camera-facing parts and
// textured polygon strips.
//
// Every sprite draw writes its vertices into the CPU ring, places itself
// (a world matrix for the depth key and a shader matrix for the vertex
// shader), makes a sort key and then, for every pass of its technique of the
// effect "ROOT:/data/sprite.eft", records the pass, the sprite's constants
// (through the calling thread's sprite constants and one BindShaderBuffer),
// the sampler, the render state and one RenderPolygon into the calling
// thread's command list.

#include <cstdint>

#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxthread.h"

class rxBuffer;
class rxCommandList;
class rxConstantBufferHandle;
class rxDrawCommand_BindShaderBuffer;
class rxEffect;
class rxShader;
class rxShaderBindings;
class rxTechnique;
class rxTextureHandle;
class rxVertexLayout;

// Sprite flags (bits 0-3 colour blend code, 17-20 alpha blend code, 24-26
// render-state preset).
enum : uint32_t {
  kZorxSpriteUseColor = 0x20,      // the description's colour, else white
  kZorxSpriteLinear = 0x40,        // sampler filter 3 instead of 0
  kZorxSpriteAlphaRefZero = 0x80,  // constant 3 is 0.0 instead of -1.0
  kZorxSpriteNoDepthWrite = 0x200,
  kZorxSpriteDepthAlways = 0x400,
  kZorxSpriteStage2 = 0x800,
  kZorxSpriteWrapU = 0x1000,
  kZorxSpriteWrapV = 0x2000,
  kZorxSpriteCustomShader = 0x4000,       // the shader of the shader id instead of the technique
  kZorxSpritePlaceInView = 0x8000,        // placement through the view and projection
  kZorxSpritePartCornerColors = 0x10000,  // part flag: the four corner colours
};

struct zorxSpriteDesc {
  float x = 0, y = 0, z = 0;
  uint32_t unused0 = 0;
  float u = 0, v = 0, width = 0, height = 0;  // source rectangle in texels
  float scaleX = 1, scaleY = 1;
  int32_t rotation = 0;  // 65536 a turn
  uint32_t anchor = 0;   // 0-8
  float color[4] = {1, 1, 1, 1};
  uint32_t flags = 0;
  uint32_t texture = 0;
  int32_t shader = -1;
  uint32_t unused1 = 0;
};
static_assert(sizeof(zorxSpriteDesc) == 80, "sprite descriptions are 80 bytes");

// One element of a part array.
struct zorxSpritePart {
  float x = 0, y = 0, z = 0;
  uint32_t unused0 = 0;
  float left = 0, top = 0, right = 0, bottom = 0;  // texture coordinates
  float scaleX = 1, scaleY = 1;
  int32_t rotationX = 0, rotationY = 0, rotationZ = 0;
  uint32_t anchor = 0;
  uint32_t unused1[2] = {};
  float color[4] = {1, 1, 1, 1};
  float corners[4][4] = {};  // with kZorxSpritePartCornerColors
  uint32_t flags = 0;        // OR-ed with the call's flags
  uint32_t unused2[3] = {};
};

// One vertex of a sprite polygon (48 bytes, the layout of text strips).
struct zorxSpritePolyVertex {
  float x, y, z;
  uint32_t unused0;
  float color[4];
  float u, v;  // texels
  uint32_t unused1[2];
};
static_assert(sizeof(zorxSpritePolyVertex) == 48, "sprite polygon vertices are 48 bytes");

struct zorxSprite;
struct zorxSpriteKind;

// What a placement reads; each kind uses its own fields.
struct zorxSpritePlaceInput {
  const zorxSpriteDesc* desc = nullptr;
  const zorxSpritePart* part = nullptr;
  float a = 0, b = 0;             // part sizes
  const float* camera = nullptr;  // SpritePart2D's camera matrix
  uint32_t flags = 0;
};

// A kind's three operations and its technique.
struct zorxSpriteKind {
  uint32_t (*passCount)(const zorxSpriteKind* kind);
  // Records pass i of the technique under the key.
  void (*applyPass)(const zorxSpriteKind* kind, uint32_t pass, rxCommandList* list, uint64_t key);
  void (*place)(const zorxSpriteKind* kind, zorxSprite* sprite, const zorxSpritePlaceInput& in);
  uint32_t technique;  // index into the renderer's techniques
};

// The working record of one sprite draw.
struct zorxSprite {
  const zorxSpriteKind* kind = nullptr;
  uint64_t zero = 0;
  uint32_t view = 0;
  uint32_t count = 0;
  uint32_t flags = 0;
  int32_t shader = -1;
  rxTextureHandle* textures[8] = {};
  uint8_t textureCount = 0;
  // Placed in screen space (the screen matrix, not the view): drawn without
  // depth clipping, as an overlay whatever the projection's near plane.
  bool screenSpace = false;
  // The bias of the level its texture is read at (the sampler's mip bias):
  // a text strip reads its font page's full size until the page is shrunk
  // to half, its half-size level from there (0 reads the half level from a
  // shrink of 1.41, where it blurs letters magnified back).
  float mipLodBias = 0.0f;
  alignas(16) float world[16] = {};
  alignas(16) float shaderMatrix[16] = {};
  float color[4] = {1, 1, 1, 1};
};

class zorxSpriteRenderer {
 public:
  enum Technique : uint32_t {
    kSprite2D,
    kSprite3D,
    kSpritePoly2D,
    kSpritePoly3D,
    kSpritePart2D,
    kSpritePart3D,
    kSpriteBatch2D,
    kTechniqueCount
  };
  static const char* const kTechniqueNames[kTechniqueCount];

  zorxSpriteRenderer();
  ~zorxSpriteRenderer();
  zorxSpriteRenderer(const zorxSpriteRenderer&) = delete;
  zorxSpriteRenderer& operator=(const zorxSpriteRenderer&) = delete;

  rxTechnique* techniques[kTechniqueCount] = {};
  rxEffect* effect = nullptr;
  rxConstantBufferHandle* constants = nullptr;
  zorxRenderStateOwner renderState;
  zorxSamplerHolder sampler;
  struct zorxRecursiveLock constantLock;
  struct zorxRecursiveLock passLock;
};

// The renderer (null before zorxInitSpriteRenderer and when it failed).
zorxSpriteRenderer* zorxGetSpriteRenderer();
// 0, or 0x80000000 when the effect cannot be loaded, the constant buffer
// cannot be made or the calling thread's compute sprite batch fails.
int zorxInitSpriteRenderer();
void zorxReleaseSpriteRenderer();

// Vertex layouts (null outside the renderer's life): quad {position 2,
// texture 2} 16 bytes; poly {position 3, texture 2, colour 4} 36; part
// {position 2, texture 2, colour 4} 32; batch {position 4, texture 2,
// colour 4} 40.
enum zorxSpriteLayout : uint32_t { kZorxSpriteQuad, kZorxSpritePoly, kZorxSpritePart, kZorxSpriteBatch };
const rxVertexLayout* zorxGetSpriteLayout(zorxSpriteLayout layout);

// The five drawn kinds, bound to their techniques and placements.
const zorxSpriteKind* zorxGetSpriteKind(zorxSpriteRenderer::Technique technique);

// ---- drawing: 1 drawn, 0 not ------------------------------------------------------
int zorxDrawSprite(const zorxSpriteDesc* desc);
// Up to 8 textures; texture j goes to slot j (an id without texture leaves
// a null entry).
int zorxDrawSpriteMultiTexture(const zorxSpriteDesc* desc, const uint32_t* textureIds, uint8_t count);
int zorxDrawSpriteParts2D(const zorxSpritePart* parts, uint32_t count, uint32_t texture, float a, float b,
                          uint32_t flags);
int zorxDrawSpriteParts3D(const zorxSpritePart* parts, uint32_t count, uint32_t texture, float a, float b,
                          uint32_t flags);
int zorxDrawSpritePoly2D(const zorxSpritePolyVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags);
int zorxDrawSpritePoly3D(const zorxSpritePolyVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags);

// Text strips: count 48-byte vertices {x, y, z, -, r, g, b, a, u, v (texels),
// -, -} drawn as one triangle strip through the sprite polygon path, with the
// sprite flags; 0 when no vertex space could be had.
// zorxDrawTextStrip: the vertices are pixels with y growing downward, like a
// sprite description's position; the calling thread's matrix applies first.
// zorxDrawTextStripTransformed: the vertices go through the calling thread's
// matrix and then the current view and projection, as a model would (the
// user-interface screen's display camera lays its 1280 x 720 space out on
// the window this way, its depth included).
int zorxDrawTextStrip(const void* vertices, uint32_t count, uint32_t texture, uint32_t flags);
int zorxDrawTextStripTransformed(const void* vertices, uint32_t count, uint32_t texture, uint32_t flags);

// Sort key of a sprite at sequence s: s << 35 when no blend code or preset
// bit (flags AND 0x1E000F) is set; else stage 2 with 0x800; else stage 3
// with the depth key.
uint64_t zorxSpriteSortKey(uint32_t flags, uint32_t sequence, uint32_t depthKey);

// ---- placements (world matrix for the depth, shader matrix for the vertices) ----
void zorxPlaceSprite2D(const zorxSpriteKind* kind, float* world, float* shader, const zorxSpriteDesc* desc,
                       uint32_t flags);
void zorxPlaceSpritePart2D(const zorxSpriteKind* kind, float* world, float* shader, const zorxSpritePart* part, float a,
                           float b, const float* camera);
void zorxPlaceSpritePoly2D(const zorxSpriteKind* kind, float* world, float* shader, uint32_t flags);
// SpritePoly2D for text strips: the thread's matrix, then y negated, so that
// pixel rows grow downward as a sprite description's position does.
void zorxPlaceTextStrip(const zorxSpriteKind* kind, float* world, float* shader, uint32_t flags);
// A strip drawn through its own matrix: world = T . V, shader = (T x V) x P.
void zorxPlaceTextStripInView(const zorxSpriteKind* kind, float* world, float* shader);
void zorxPlaceSpritePart3D(const zorxSpriteKind* kind, float* world, float* shader, const zorxSpritePart* part, float a,
                           float b);
void zorxPlaceSpritePoly3D(const zorxSpriteKind* kind, float* world, float* shader);
// The screen matrix: the projection with m00 = 1 / (viewport matrix m00),
// m11 = -1 / (viewport matrix m11), m30 = -1 and m31 = 1.
void zorxSpriteScreenMatrix(float* out);

// ---- per-thread sprite state ----------------------------------------------------------

// A thread's copy of the renderer's constant buffer, its four sprite
// constants and its shader-buffer set.
struct zorxSpriteConstants {
  uint8_t* block = nullptr;  // 16-byte aligned, size bytes
  uint32_t size = 0;
  uint8_t* variables[4] = {};  // constant 0-3 inside the block
  uint32_t variableSizes[4] = {};
  rxShaderBindings* bindings = nullptr;  // constant buffer 0, textures 0-7
  rxTextureHandle* textures[8] = {};
  uint8_t textureCount = 0;
};

// A thread's compute sprite batch: the "CSSpriteBatch3D" shader and its three
// buffers (1024 sprites of 176 bytes, 1024 matrices, 6144 batch vertices).
struct zorxComputeSpriteBatch {
  rxShader* shader = nullptr;
  rxBuffer* sprites = nullptr;
  rxBuffer* matrices = nullptr;
  rxBuffer* vertices = nullptr;
};

// 0; -1 (nothing made) without a sprite renderer.
int zorxCreateSpriteConstants(zorxSpriteConstants** holder);
void zorxReleaseSpriteConstants(zorxSpriteConstants** holder);
// 0, or 0x80000000 when the shader cannot be loaded (no buffer is made) or a
// buffer cannot be made; the partly built batch stays in *out.
int zorxCreateComputeSpriteBatch(zorxComputeSpriteBatch** out);
void zorxReleaseComputeSpriteBatch(zorxComputeSpriteBatch** holder);

// The calling thread's holders.
zorxSpriteConstants** zorxThreadSpriteConstants();
zorxComputeSpriteBatch** zorxThreadComputeSpriteBatch();
// Thread registration: both objects for a drawing thread while a sprite
// renderer exists, and their release.
void zorxRegisterSpriteThread();
void zorxUnregisterSpriteThread();

// Records a BindShaderBuffer of the set's bindings under the key; null when
// nothing could be recorded.
rxDrawCommand_BindShaderBuffer* zorxRecordBindShaderBuffer(rxCommandList* list, const rxShaderBindings* set,
                                                           uint64_t key);
