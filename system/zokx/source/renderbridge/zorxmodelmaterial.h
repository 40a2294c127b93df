// One material of a mesh of a render model on the GPU side: the render-state
// block filled from the ZOD material record's blend, depth, cull and bias
// fields, one sampler per texture entry, and the material's shader from the
// shader manager with the named parameters bound to its constants, or, for
// an unknown shader id, the fallback shader "ROOT:/data/model_sample.fx"
// (shared by every such material) with its own 64-byte constant buffer of
// the world-view-projection matrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxrenderstate.h"
#include "renderbridge/zorxthread.h"
#include "shader/rxshader.h"

class rxCommandList;
class rxConstantBufferHandle;
class zokxZod;
class zorxShader;

// The fallback pair, compiled once and shared by every material that uses it.
struct zorxModelFallbackShader {
  rxShader vertex{1};
  rxShader pixel{2};
  int references = 0;
};

struct zorxMaterialTextureSlot {
  uint32_t textureId = 0;
  zorxSamplerHolder sampler;
};

struct zorxMaterialParam {
  std::string name;  // empty when unset
  std::vector<uint32_t> values;
  int32_t index = -1;
};

// Address code of a texture entry byte: 1 wrap, 2 mirror, 3 and 5 clamp,
// 4 border, 6 and 8 mirror once, anything else wrap.
uint32_t zorxAddressCodeFromZod(uint8_t code);
// Filter code from the entry's bytes +16 (f) and +15 (g).
uint32_t zorxFilterCodeFromZod(uint8_t f, uint8_t g);
// (w AND 0xFF) / 256 + ((w >> 8) AND 0xF), minus 16 with bit 12.
float zorxLodBiasFromZod(uint32_t word);
// The shader's name of a stored parameter name: "g_" and the stored name
// from its fourth character ("ZO_outlineID" -> "g_outlineID"; "g_" alone
// for a name of three characters or fewer).
std::string zorxMaterialParamName(const char* stored);

// The fallback shader's file.
constexpr const char* kZorxModelFallbackShaderPath = "ROOT:/data/model_sample.fx";

class zorxModelMaterial {
 public:
  zorxModelMaterial();
  ~zorxModelMaterial();
  zorxModelMaterial(const zorxModelMaterial&) = delete;
  zorxModelMaterial& operator=(const zorxModelMaterial&) = delete;

  // Fills the material from material k of mesh m of group g; 0, or the
  // render engine's negative result when the fallback cannot be made.
  int32_t Setup(const zokxZod& index, uint32_t group, uint32_t mesh, uint32_t material);
  // Called with the lock held, UpdateConstants first.
  void UpdateConstants(rxCommandList* list, zorxSortKey key);
  void RecordCommands(rxCommandList* list, zorxSortKey key);
  void RestoreBlend();
  void SetMirrored(int mirrored) { zorxSetMirroredCull(&renderState, cullCode, mirrored); }

  uint32_t ShaderId() const;
  // The flags word (record +8) that chooses the draw's sort key.
  uint16_t Flags() const;
  bool UsesFallback() const { return fallback != nullptr; }

  zorxRenderStateOwner renderState;
  std::vector<zorxMaterialTextureSlot> textures;
  std::vector<zorxMaterialParam> params;
  uint8_t record[32] = {};
  zorxModelFallbackShader* fallback = nullptr;  // shared, null with a shader
  rxConstantBufferHandle* constants = nullptr;  // owned, null with a shader
  struct zorxRecursiveLock lock;
  zorxShader* shader = nullptr;
  uint16_t blendCodes = 0;
  uint32_t cullCode = 0;
};
