#pragma once
// The line renderer's shader set: the two vertex shaders and the pixel
// shader of "ROOT:/data/line.fx", its 64-byte constant buffer bound at slot 0
// of its binding set, beside the render-state block and lock every renderer
// has.

#include <cstdint>

#include "renderbridge/zorxpolygon.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxshader.h"
#include "shader/rxshaderparamtable.h"

struct zorxLineShaderSet : zorxPolygonState {
  static constexpr const char* kPath = "ROOT:/data/line.fx";
  static constexpr uint32_t kConstantBytes = 64;

  // Loads the three shaders, then creates the constant buffer and binds it;
  // stops at the first failing step and returns its result (0 when all
  // succeed). What loaded before the failure stays.
  rxResult Load();

  rxShader vertex3d{1};  // "VS_3D"
  rxShader vertex2d{1};  // "VS_2D"
  rxShader pixel{2};     // "PS"
  rxConstantBufferHandle constants;
  rxShaderBindings buffers;
};
