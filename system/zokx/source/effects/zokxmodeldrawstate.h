// The per-item draw state of a model: the matrices, parameter vector and
// bounds the main pass fills at submission, the material slots the model's
// materials write when the item executes, and the shaders the materials
// name. Begin turns it into the shader constants of the draw (the standard
// constants of zokxSetupShaderConstants, then the material slots) and binds
// them to each of its shaders.
#pragma once

#include <cstdint>

#include "effects/zokxshadermanager.h"
#include "math/zokxmatrix.h"

class zokxView;

struct zokxModelDrawState {
  static constexpr uint32_t kMaxShaders = 8;
  // The constant block slots of the material values.
  static constexpr uint32_t kSlotMaterialA = 80;  // A-D: 80-83
  static constexpr uint32_t kSlotMaterialE = 84;
  static constexpr uint32_t kSlotOutline = 85;
  static constexpr uint32_t kSlotScroll = 78;
  static constexpr uint32_t kSlotWord = 59;

  // Everything zero, matrices identity, direction (1, 0, 0, 0), bounds
  // unlimited.
  static void Init(zokxModelDrawState* state);
  // The submission values; `previous` null when the shaders do not want
  // previous-frame transforms. The calling thread's draw environment gives
  // its values (the fog record, colours, outline) as they stand now: the
  // item draws when its layer renders, after the scopes that set them ended.
  static void Setup(zokxModelDrawState* state, const zokxView* view, const zokxMatrix44& root,
                    const zokxMatrix44& world, const zokxMatrix44* previous, float valueX, float alpha, float fade,
                    float valueY, uint32_t drawValue, const float centre[3], const uint64_t mask[2]);
  // True unless the process-wide previous-transform switch is on and the
  // mask has neither bit 38 nor bit 39.
  static bool NeedsPrevious(const uint64_t mask[2]);
  static void SetPreviousSwitch(bool on);
  static void AddShader(zokxModelDrawState* state, int32_t handle);
  // The draw's constants for the layer's view (the state's own when null),
  // bound to every shader of the state. Without a mask every constant is
  // written.
  static void Begin(zokxModelDrawState* state, const zokxView* view, const uint64_t mask[2]);

  zokxMatrix44 world, previous, root;
  bool hasPrevious = false;
  const zokxView* view = nullptr;
  // value X, alpha, fade, value Y, then the draw value and the centre.
  float params[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  uint64_t mask[2] = {0, 0};
  // The draw environment's values at submission; the defaults after Init.
  zokxShaderEnvValues envValues;
  float materialA[4] = {0, 0, 0, 0}, materialB[4] = {0, 0, 0, 0}, materialC[4] = {0, 0, 0, 0},
        materialD[4] = {0, 0, 0, 0}, materialE[4] = {0, 0, 0, 0};
  uint32_t word[4] = {0, 0, 0, 0};
  float scroll[4] = {0, 0, 0, 0};
  float outline[4] = {0, 0, 0, 0};
  float boundMin[4] = {0, 0, 0, 0};
  float boundMax[4] = {0, 0, 0, 0};
  float direction[4] = {1, 0, 0, 0};
  float velocity[3][16] = {};
  uint8_t billboarded = 0;
  int32_t shaders[kMaxShaders] = {};
  uint32_t shaderCount = 0;
};
