#pragma once
// The screen-space decal effect: one process-wide object with 256 decal
// slots. The decal layer gives it the layer's view and the scene's target
// ids before every draw; each active, visible slot is projected onto the
// scene as a screen-space quad (mode 0) or a projected box mesh.
//
// The object and its slots hold their start-up values from static
// initialisation on; nothing in the game sets a slot active yet.

#include <cstdint>

#include "math/zokxvector.h"
#include "renderbridge/zorxpolygon.h"

class zokxView;
struct zokxMatrix44;

// Shader ids of the decal passes in the post-effect pack.
enum : int32_t {
  kZokxShaderDecalRect = 0x1100003c,
  kZokxShaderDecalComposite = 0x11000040,
  kZokxShaderDecalVolume = 0x11000046,
};

// The matrix with every entry whose magnitude is below 1e-8 times the
// largest magnitude set to exactly 0; unchanged when that largest magnitude
// is 1e-16 or less.
void zokxCleanMatrix(zokxMatrix44& m);

struct zokxDecalSlot {
  uint32_t active = 0;             // drawn only while non-zero
  uint32_t visible = 1;            // drawn only while non-zero
  uint32_t textureId = 0;          // bound as "g_sampler0"
  uint32_t clipWord = 0;           // fourth component of "clipNearFar", as a float
  float width = 0.0f;              // projector width
  float height = 0.0f;             // projector height
  zokxVector3 position{0, 0, 0};   // projector eye
  zokxVector3 direction{0, 0, 0};  // looks from position to position + direction
  zokxVector3 scale{1, 1, 1};      // x and y scale width and height
  zokxVector3 up{0, 0, -1};
  zokxVector3 color{0, 0, 0};  // "decalColor" (alpha 1.0)
  float nearDistance = 8.0f;
  float farDistance = 524288.0f;
  float zClipC = 1.0f;  // "zClip" (A, B, C, mode)
  float zClipA = 0.0f;
  float zClipB = 1.0f;
  zorxPolygonDesc meshDesc;       // filled by the draw of a mesh decal
  float* meshVertices = nullptr;  // made by the draw, freed after it
  uint32_t meshVertexCount = 0;
  float screenRect[4] = {0, 0, 0, 0};  // placement of a screen-space quad
  uint32_t mode = 0;                   // 0 screen-space quad, else box mesh
};

class zokxPostEffectDecal {
 public:
  static constexpr int32_t kSlotCount = 256;
  static constexpr uint32_t kVolumeVertices = 14;

  // The process-wide effect.
  static zokxPostEffectDecal* Get();

  virtual ~zokxPostEffectDecal() = default;

  // The scene's colour plane, second colour plane and depth.
  void SetTargets(int32_t colourId, int32_t secondColourId, int32_t depthId);
  // Draw, when a view is set and the state is 1.
  void Update();
  // Every active, visible slot into a screen-size work texture, then the
  // texture combined with the scene colour.
  void Draw();

  // World point to decal texture coordinates and depth for a projector.
  static void BuildDecalMatrix(const zokxVector3& position, const zokxVector3& direction, const zokxVector3& scale,
                               const zokxVector3& up, float width, float height, float nearZ, float farZ,
                               zokxMatrix44& out);
  // The up hint made perpendicular to the direction; (1, 0, 0) when that
  // leaves nothing in x and y.
  static zokxVector3 CorrectedUp(const zokxVector3& up, const zokxVector3& direction);
  // The slot's box: the 14-vertex strip of a volume slot (allocated here,
  // freed by the caller with zokxDelete), or the screen rectangle and depth
  // range of a rectangle slot. The eight corners (four near, four far) go to
  // `corners` when given.
  void BuildGeometry(zokxDecalSlot& slot, zokxVector3* corners = nullptr) const;

  int64_t state = 1;  // draws only in state 1
  int32_t colourId = 0;
  int32_t secondColourId = 0;
  int32_t depthId = 0;
  zokxView* view = nullptr;  // the layer's view (not owned)
  zokxDecalSlot slots[kSlotCount];
};
