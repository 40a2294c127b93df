// Packed render-state and sampler descriptions. Engine code copies, compares
// and stores them in command payloads; each lazily owns the per-owner cache
// (rxStateBlock, rxSamplerStateHolder) that turns it into device state objects.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/rxresult.h"

class rxCommandList;
class rxStateBlock;
class rxSamplerStateHolder;

// Override-mask bits: a set bit takes that field group from the global state.
enum : uint32_t {
  kRxOverrideFill = 0x1,
  kRxOverrideCull = 0x2,
  kRxOverrideFrontCcw = 0x4,
  kRxOverrideDepthBias = 0x8,
  kRxOverrideSlopeBias = 0x10,
  kRxOverrideBiasClamp = 0x20,
  kRxOverrideMultisample = 0x40,
  kRxOverrideTopology = 0x80,
  kRxOverrideDepthTest = 0x100,
  kRxOverrideDepthWrite = 0x200,
  kRxOverrideDepthCompare = 0x400,
  kRxOverrideStencilEnable = 0x800,
  kRxOverrideStencil = 0x1000,
  kRxOverrideBlendEnable = 0x00080000,
  kRxOverrideBlendFunc = 0x00100000,
  kRxOverrideWriteMask = 0x00200000,
  kRxOverrideBlendFactor = 0x00400000,
  kRxOverrideAlphaToCoverage = 0x00800000,
};

// Rasterizer word bit 37: depth clipping off (depth is clamped to the
// viewport's range instead); the defaults leave it clear.
constexpr uint64_t kRxRasterizerNoDepthClip = uint64_t{1} << 37;

struct rxRenderStateDesc {
  // bit 0 solid; 1-2 cull (0 none, 1 front, 2/3 back); 3 front CCW;
  // 4-35 depth bias (signed); 36 multisample and antialiased lines;
  // 37 no depth clipping.
  uint64_t rasterizer = 0;
  float slopeScaledDepthBias = 0;
  float depthBiasClamp = 0;
  uint8_t rasterizerKey[16] = {};
  // bit 0 depth test; 1 depth write; 2-5 compare; 6 stencil; 7-14 read mask;
  // 15-22 write mask.
  uint32_t depthStencil = 0;
  // bits 0-3 compare, 4-7 fail, 8-11 depth fail, 12-15 pass.
  uint16_t stencilFront = 0;
  uint16_t stencilBack = 0;
  uint8_t stencilRef = 0;
  uint8_t alphaToCoverage = 0;
  // Per render target: bit 0 enable; 1-5 src; 6-10 dst; 11-13 op; 14-18 src
  // alpha; 19-23 dst alpha; 24-26 alpha op; 27-34 write mask.
  uint64_t blend[8] = {};
  uint8_t blendKey[72] = {};
  uint32_t topology = 0;  // 0 undefined, 1 points, 2 lines, 3 line strip, 4 triangles, 5 strip
  float blendFactor[4] = {0, 0, 0, 1};
  rxStateBlock* block = nullptr;  // owned; made by the first Apply

  rxRenderStateDesc() = default;
  // Copies carry the packed fields only; each description owns its own block.
  rxRenderStateDesc(const rxRenderStateDesc& o);
  rxRenderStateDesc& operator=(const rxRenderStateDesc& o);
  ~rxRenderStateDesc();

  void SetDefaults();
  rxRenderStateDesc Compose(uint32_t overrideMask) const;
  rxResult Apply(uint32_t overrideMask);
  // How many keys per kind the description's state block keeps (made here
  // when it does not exist yet).
  void SetCacheCapacity(size_t capacity);
  // Records the description's change into a command list: on the render
  // thread it is composed with the mask and updates the state block (made
  // here, empty, when the description has none yet).
  void RecordUpdate(rxCommandList* list, uint64_t key, uint32_t overrideMask);
};

struct rxSamplerDesc {
  // bits 0-3 filter, 4-7/8-11/12-15 address U/V/W, 16-19 compare, 20-23 anisotropy.
  uint32_t flags = 0;
  float mipLodBias = 0;
  float minLod = 0;
  float maxLod = 16.0f;
  uint8_t extra[16] = {};                  // travels with the description, not used for the sampler
  rxSamplerStateHolder* holder = nullptr;  // owned; made by the first Apply

  rxSamplerDesc() = default;
  rxSamplerDesc(const rxSamplerDesc& o);
  rxSamplerDesc& operator=(const rxSamplerDesc& o);
  ~rxSamplerDesc();

  void SetDefaults();
  rxResult Apply();
  // Records the description's change; a description without its sampler
  // holder yet gets it at once and the command does nothing when executed.
  void RecordUpdate(rxCommandList* list, uint64_t key);
};

// The process-wide state that override masks take field groups from.
rxRenderStateDesc* rxGlobalRenderState();
void rxCreateGlobalRenderState();
void rxDestroyGlobalRenderState();
