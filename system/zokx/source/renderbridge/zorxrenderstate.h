#pragma once
// Render-state and sampler blocks of the bridge's drawing objects.
//
// An object that draws with its own fixed-function state owns a render-state
// block (the render engine's rxRenderStateDesc) and a keep mask. Each commit
// takes the parts named by (NOT keep mask) AND 0x281800 from the render
// engine's global state, so by default stencil test, stencil masks, blend
// enables and write masks are the global ones; the depth-stencil presets set
// the keep mask to hold their own.

#include <cstdint>

class rxCommandList;
class rxConstantBuffer;
struct rxRenderStateDesc;
struct rxSamplerDesc;

// The two members every render-state owner starts with, in this order.
struct zorxRenderStateOwner {
  rxRenderStateDesc* state = nullptr;  // owned
  uint32_t keepMask = 0;
};

// Holder of one sampler block.
struct zorxSamplerHolder {
  rxSamplerDesc* sampler = nullptr;  // owned
};

constexpr uint32_t kZorxInheritable = 0x281800;
constexpr int kZorxBlendCodeCount = 13;  // codes 0-12
constexpr int kZorxPresetCount = 7;      // presets 0-6

// Codes inside the blocks.
enum : uint32_t {
  kZorxBlendZero = 0,
  kZorxBlendOne = 1,
  kZorxBlendSrcColor = 2,
  kZorxBlendInvSrcColor = 3,
  kZorxBlendSrcAlpha = 4,
  kZorxBlendInvSrcAlpha = 5,
  kZorxBlendDestColor = 6,
  kZorxBlendInvDestColor = 7,
  kZorxBlendDestAlpha = 8,
  kZorxBlendInvDestAlpha = 9,
};
enum : uint32_t { kZorxOpAdd = 0, kZorxOpSubtract = 1, kZorxOpRevSubtract = 2 };

// One row of a blend-code table.
struct zorxBlendRow {
  uint8_t source;
  uint8_t operation;
  uint8_t destination;
};
extern const zorxBlendRow zorxColorBlendTable[kZorxBlendCodeCount];
extern const zorxBlendRow zorxAlphaBlendTable[kZorxBlendCodeCount];

// The inherit mask a commit of this owner passes: (NOT keep) AND 0x281800.
uint32_t zorxInheritMask(const zorxRenderStateOwner* owner);

// Allocates, resets and commits the block (depth comparison less-or-equal).
// Returns 0.
int zorxCreateRenderState(zorxRenderStateOwner* owner);
// Releases the block; its device object goes to the render engine's deferred
// destruction while a renderer exists (commands of recorded frames may still
// name it).
void zorxDestroyRenderState(zorxRenderStateOwner* owner);
// Colour row of colourCode and alpha row of alphaCode into all eight blend
// words. A code outside 0-12 leaves that part of the words unchanged.
void zorxApplyBlendCodes(zorxRenderStateOwner* owner, uint32_t colorCode, uint32_t alphaCode);
// The draw context's per-target blend overrides, for the targets whose bit is
// set in its override mask.
void zorxApplyBlendOverrides(zorxRenderStateOwner* owner);
// Switches the override of colour target 0-7 on or off (its bit of the
// override mask); another target does nothing.
void zorxEnableBlendOverride(int32_t target, int32_t on);
// The colour and alpha blend codes (0-12) the override of target 0-7 forces.
void zorxSetBlendOverride(int32_t target, uint32_t colorPreset, uint32_t alphaPreset);
// Depth-stencil preset 0-6 (0 changes nothing); any other value does nothing.
void zorxApplyStatePreset(zorxRenderStateOwner* owner, uint32_t preset);
// After a draw of a block that serves many draws: reset, depth comparison 3,
// keep mask 0.
void zorxResetSharedRenderState(zorxRenderStateOwner* owner);
// Cull code of the block from an object's own cull code (0 none, 1 front,
// 2 back); mirrored swaps front and back, anything else gives none.
void zorxSetMirroredCull(zorxRenderStateOwner* owner, uint32_t ownCullCode, int mirrored);

// Allocates and resets a sampler block (filter 3, wrap addressing, levels
// 0-16) and makes its device sampler. Returns 0.
int zorxCreateSampler(zorxSamplerHolder* holder);
void zorxDestroySampler(zorxSamplerHolder* holder);
// Filter 3 with flag 0x40 else 0; u wraps with 0x1000 else clamps; v wraps
// with 0x2000 else clamps; w wraps; bits 16 and up kept.
void zorxSetSamplerFromDrawFlags(zorxSamplerHolder* holder, uint32_t drawFlags);

// ---- commands ---------------------------------------------------------------
// Every recording appends to the list under the key; nothing is recorded
// without a list or a block.

// SetRenderState (kind 5) with the block's device object.
void zorxRecordSetRenderState(const zorxRenderStateOwner* owner, rxCommandList* list, uint64_t key);
// Commits the block for one draw: UpdateRenderState with the owner's inherit
// mask (the render thread composes it with the global state of that moment),
// then SetRenderState, both under the key.
void zorxCommitRenderState(zorxRenderStateOwner* owner, rxCommandList* list, uint64_t key);
// UpdateSampler: the device sampler is remade on the render thread.
void zorxRecordUpdateSampler(zorxSamplerHolder* holder, rxCommandList* list, uint64_t key);
// BindSampler (kind 13) with stage mask 7 at the slot.
void zorxRecordBindSampler(const zorxSamplerHolder* holder, uint32_t slot, rxCommandList* list, uint64_t key);
// BindConstantBuffer (kind 9) with stage mask 7 at the slot; a null buffer
// unbinds the slot.
void zorxRecordBindConstantBuffer(rxCommandList* list, uint64_t key, uint32_t slot, const rxConstantBuffer* buffer);
