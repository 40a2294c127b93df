// The shader-constant state of one draw and its parts: the constant block
// (16-byte slots 0-110), the scene light block, the fog record of the draw
// environment, the 69 standard shader constants with the block slots they
// read, and the binders that hand a constant's value to the bridge.
#pragma once

#include <cstdint>

constexpr uint32_t kZokxConstantSlots = 111;
constexpr uint32_t kZokxStandardConstants = 69;

// A sampler entry in a texture slot.
struct zokxSamplerEntry {
  uint64_t sampler;
  uint32_t textureId;
  float value;
};
static_assert(sizeof(zokxSamplerEntry) == 16, "a sampler entry fills one slot");

struct alignas(16) zokxShaderConstantBlock {
  union Slot {
    float f[4];
    uint32_t u[4];
    zokxSamplerEntry sampler;
  } slots[kZokxConstantSlots];

  // Zeroes the sampler entries of slots 68-74, 86, 103 and 105 and the first
  // byte of slot 110.
  void Init();
};

// The scene lights of a draw.
struct zokxShaderLightBlock {
  float a[4];
  float b[4];
  float c[4];  // (0, 0, 0, 1) after Init
  struct Directional {
    float first[4];   // x, y, z, not set
    float second[4];  // x, y, z, 1
  } directional[4];
  struct Point {
    float position[4];
    float color[4];
    float params[2];
    float intensity;
    float unused;
  } point[4];
  uint32_t directionalCount;
  uint32_t pointCount;

  void Init();
  // Entry indexes are taken modulo 256 and must be below 4; others are
  // ignored.
  void SetC(float x, float y, float z);
  void SetDirectionalFirst(uint32_t index, float x, float y, float z);
  void SetDirectionalSecond(uint32_t index, float x, float y, float z);
  void SetPointPosition(uint32_t index, float x, float y, float z);
  void SetPointColor(uint32_t index, float r, float g, float b);
  void SetPointParams(uint32_t index, float p0, float p1);
  void SetPointIntensity(uint32_t index, float intensity);
  void SetCounts(uint32_t directional, uint32_t point);
};

// The fog record of the draw environment.
class zokxDrawEnvParam {
 public:
  zokxDrawEnvParam();
  void SetVector(float r, float g, float b);
  void SetValue1(float start);
  void SetValue2(float end);
  void SetValue3(float third);
  // Writes "g_fogColor" (slot 44) as (colour, 1) and "g_fogParam" (slot
  // 45) as (start, end, third, 1), the end raised by 0.001 when it equals
  // the start.
  void WriteConstants(zokxShaderConstantBlock* block) const;

  float colour[3];
  float fourth;
  float start;
  float end;
  float third;

  // The defaults, from program start.
  static const zokxDrawEnvParam& Default();
};

// A standard constant: name, first block slot, how its value is passed.
enum zokxConstantKind : uint8_t {
  kZokxConstVector,
  kZokxConstVectors4,
  kZokxConstMatrix,
  kZokxConstTexture,
  kZokxConstMatrixRow3,  // fourth row of the transposed matrix
  kZokxConstMatrixRow2,  // third row of the transposed matrix
};
struct zokxStandardConstant {
  const char* name;
  uint8_t slot;
  zokxConstantKind kind;
};
extern const zokxStandardConstant kZokxStandardConstantTable[kZokxStandardConstants];
// The 69 names in constant order, for the shader manager's Init.
extern const char* const kZokxStandardConstantNames[kZokxStandardConstants];

// Hands constant `constant`'s value from the block to the bridge under the
// parameter index.
void zokxBindStandardConstant(uint32_t constant, const zokxShaderConstantBlock& block, int32_t paramIndex);
