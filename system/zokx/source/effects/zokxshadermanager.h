// For every shader of the material group, the bridge's parameter index of
// each standard constant and a mask of the constants it has; finds shaders
// by id and binds a draw's constants to them.
#pragma once

#include <cstdint>
#include <map>

#include "effects/zokxshaderconstants.h"
#include "std/zokxstlallocator.h"

class zokxDrawEnv;
struct zokxShaderMask;

class zokxShaderManager : public zokxStlAllocator {
 public:
  static constexpr int32_t kMaterialGroup = 16;
  static constexpr uint32_t kMaxSlots = 96;

  struct Entry {
    uint32_t shaderId;
    int32_t params[kMaxSlots];  // -1: no such parameter
    uint32_t mask[3];           // bit k: slot k has a parameter

    bool Has(uint32_t k) const { return k < kMaxSlots && (mask[k / 32] >> (k % 32)) & 1; }
  };
  // The special shaders whose entries model drawing tells apart.
  enum Special { kShaderE000, kShaderE001, kShaderE002, kShaderE100, kShaderEFFF, kSpecialCount };

  static void Create();
  static void Destroy();
  static zokxShaderManager* Get();

  // Builds one entry per shader of the material group on the bridge, with
  // the parameter index of every slot name (at most 96 slots).
  void Init(const char* const* slotNames, uint32_t slotCount);
  // The entry index of an id; 0 (the first entry) when the id has none.
  uint32_t GetEntryIndex(uint32_t shaderId) const;
  // Null when the index is out of range.
  const Entry* GetEntry(uint32_t index) const;
  // Null when the id has no entry.
  const Entry* FindEntry(uint32_t shaderId) const;
  uint32_t GetEntryCount() const { return count_; }
  int32_t GetSpecialEntry(Special which) const { return special_[which]; }
  int32_t GetIsCharacterParam() const { return isCharacter_; }
  int32_t GetCharacterBiasParam() const { return characterBias_; }

  // Runs the binder of every standard constant the shader's entry has. A
  // shader without an entry binds nothing.
  void BindConstants(uint32_t shaderId, const zokxShaderConstantBlock& block) const;

  zokxShaderManager();
  ~zokxShaderManager() override;

 private:
  void Clear();

  Entry* entries_ = nullptr;
  uint32_t count_ = 0;
  std::map<uint32_t, uint32_t, std::less<uint32_t>, zokxStdAllocator<std::pair<const uint32_t, uint32_t>>> byId_;
  int32_t special_[kSpecialCount] = {-1, -1, -1, -1, -1};
  int32_t isCharacter_ = -1;
  int32_t characterBias_ = -1;
};

// Whether the per-draw setup writes a slot guarded by these mask bits: true
// when filtering is off, no mask is given, or bit 38 or 39 of the first word
// is set, else when one of the bits is set.
bool zokxShaderConstantMaskTest(bool filtering, const zokxShaderMask* mask);

// The draw-environment values of the per-draw constants, as the blocks
// behind the environment's parameter slots hold them (slot: floats used):
//   0: the fog record (44, 45);      5: first word (42 x);
//   2: floats 0-3 (58);              11: floats 0-2 (75);
//   14: floats 0-3, 4-7, 8-11 (95, 96, 97), the character's colours and
//       parameters;                  13: floats 0-1 (100);
//   15: floats 0-3 (101);            4: word 0 (the texture of 103) and
//       floats 4-7 (104);            1: floats 0-3 (107) and 4-7 (108).
struct zokxShaderEnvValues {
  zokxDrawEnvParam fog;
  float celShade = 0;
  float outline[4] = {0, 0, 0, 0};
  float multColor[3] = {0, 0, 0};
  float characterColor1[4] = {0, 0, 0, 0};
  float characterColor2[4] = {0, 0, 0, 0};
  float characterParam[4] = {0, 0, 0, 0};
  float dlOutline[2] = {0, 0};
  float stageColor[4] = {0, 0, 0, 0};
  uint32_t shadowPatternTexture = 0;
  float shadowPattern[4] = {0, 0, 0, 0};
  float blindEffect[4] = {0, 0, 0, 0};
  float ghost[4] = {0, 0, 0, 0};
};
// Reads the values from the environment's slots; a slot without a block
// keeps the defaults above (the default fog record for slot 0).
void zokxGetShaderEnvValues(const zokxDrawEnv& env, zokxShaderEnvValues* out);

// The lights of a draw: the environment's light callback for the light-set
// index fills `scratch` for the object's position (the world matrix's
// translation); without one, the environment's own light block (slot 6).
// Null when the environment has neither.
const zokxShaderLightBlock* zokxGetDrawLights(zokxDrawEnv& env, uint32_t lightSet, const float* world,
                                              zokxShaderLightBlock* scratch);

// What the per-draw constant setup reads: the draw's matrices, its lights
// and the draw-environment values. Matrices are 16 floats in engine layout
// (translation in the last row).
struct zokxShaderDrawInputs {
  const float* world = nullptr;
  const float* camera = nullptr;  // view matrix; identity when null
  // The draw's lights; when null they come from `drawEnv` (see
  // zokxGetDrawLights), else no lights.
  const zokxShaderLightBlock* lights = nullptr;
  zokxDrawEnv* drawEnv = nullptr;
  uint32_t lightSet = 0;
  const zokxDrawEnvParam* fog = nullptr;     // else the environment's, else the default record
  const zokxShaderEnvValues* env = nullptr;  // defaults when null
  // The extra matrix of the first entry point: the view of the previous
  // frame, with its projection; without it slots 60-67 are not written.
  const float* previousView = nullptr;
  const float* previousProjection = nullptr;  // identity when null
  const float* shadowColor = nullptr;         // the shadow projection's colour (76); zero when null
  int32_t commonParam[4] = {0, 0, 0, 0};
};

// Fills the constant block of one draw: lights (0-20), the inverse
// transposes of camera times world (21-24) and of the world matrix (50-53),
// the draw-environment values (42, 44-45, 58, 75, 95-97, 100-104, 107, 108),
// the shadow colour (76), the world matrix (46-49) and the camera times
// world (54-57), the previous frame's matrices (60-67), the constant
// texture-coordinate slots (80-85), the identity (87-90), the camera (91-94),
// the call's integers (59); slot 109 all one bits and the first byte of slot
// 110 zero. With filtering and a mask, a slot is written only when its bits
// say so.
void zokxSetupShaderConstants(zokxShaderConstantBlock* block, const zokxShaderDrawInputs& in, bool filtering,
                              const zokxShaderMask* mask);

// What the shadow and screen step reads: the shadow projection's cascade
// matrices and shadow map, the render size and the viewport in pixels.
struct zokxShadowScreenInputs {
  const float* cascades[4] = {nullptr, nullptr, nullptr, nullptr};
  uint32_t cascadeCount = 0;  // 0: no cascade slot is written
  uint32_t shadowMapTexture = 0;
  float width = 0, height = 0;  // the render size; 0: no screen slot is written
  float viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
};

// The shadow and screen step: the cascade matrices into slots 26-41 (with
// fewer than four cascades the last one repeats), the shadow map into slot
// 68 with sampler word 0x300555000, (1/width, 1/height, 0, 0) into slot 79
// and the clip-to-texture transform of the viewport into slot 77. The mask
// and filtering work as in zokxSetupShaderConstants.
void zokxSetupShadowAndScreenConstants(zokxShaderConstantBlock* block, const zokxShadowScreenInputs& in, bool filtering,
                                       const zokxShaderMask* mask);
