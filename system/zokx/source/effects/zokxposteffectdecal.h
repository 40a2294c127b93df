#pragma once
// The screen-space decal effect: one process-wide object with 256 decal
// slots. The decal layer gives it the layer's camera and the scene's target
// ids before every draw; each active, visible slot is projected onto the
// scene as a screen-space quad (mode 0) or a projected box mesh.
//
// The object and its slots hold their start-up values from static
// initialisation on; nothing in the game sets a slot active yet.

#include <cstdint>

#include "math/zokxvector.h"
#include "renderbridge/zorxpolygon.h"

class zokxCamera;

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

  // The process-wide effect.
  static zokxPostEffectDecal* Get();

  virtual ~zokxPostEffectDecal() = default;

  uint32_t enabled = 1;  // draws only while exactly 1 and a camera is set
  uint32_t targetId0 = 0;
  uint32_t targetId1 = 0;
  uint32_t depthTextureId = 0;
  zokxCamera* camera = nullptr;          // the layer's camera (not owned)
  zokxCamera* geometryCamera = nullptr;  // the slots project through this one
  zokxDecalSlot slots[kSlotCount];
};
