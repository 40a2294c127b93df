#pragma once
// The drawing state of one thread: sixteen parameter slots that drawing code
// overrides inside scopes and gets back when the scope ends, the active
// layer references through which drawing code finds the layer set of the
// screen being drawn, and the pass values the layer passes read.
//
// A parameter code is 16 bits: bit 12 picks one of two slot tables, bits 0
// to 11 the slot. Each slot holds the address of one variable of the
// environment; an override writes through it. Table 0 has 16 slots (slot 10
// has no variable), table 1 none.

#include <cstdint>
#include <mutex>

#include "effects/zokxlightcallback.h"
#include "std/zokxmemorylistold.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxColorFilterManager;
class zokxDrawCommandBuffer;
class zokxLayerSetRef;

class zokxDrawEnvSlotTables {
 public:
  // Table 0 gets 16 slots, all empty until the environment binds them.
  zokxDrawEnvSlotTables();
  ~zokxDrawEnvSlotTables();

  // Address of the variable behind `code`, null when the code names no slot,
  // an empty one, or a variable of another width than `size` bytes.
  void* Lookup(uint16_t code, uint32_t size) const;
  // Binds a variable of `size` bytes (pointer or 32-bit) to a slot of table 0.
  void Bind(uint16_t code, void* variable, uint32_t size);

 private:
  zokxMemoryListOld tables_[2];
  uint8_t sizes_[16] = {};
};

// One override: saves the slot's value, writes its own, and writes the saved
// value back at its restore. A code without a variable is refused: the entry
// then neither writes nor restores anything.
class zokxDrawEnvStateEntry {
 public:
  explicit zokxDrawEnvStateEntry(uint16_t code) : slot(code) {}
  virtual ~zokxDrawEnvStateEntry() = default;
  // False when refused.
  virtual bool Apply(zokxDrawEnvSlotTables& tables) = 0;
  virtual void Restore(zokxDrawEnvSlotTables& tables) = 0;

  zokxDrawEnvStateEntry* prev = nullptr;
  zokxDrawEnvStateEntry* next = nullptr;
  uint16_t slot;
};

class zokxDrawEnvPointerEntry : public zokxDrawEnvStateEntry {
 public:
  zokxDrawEnvPointerEntry(uint16_t code, void* v) : zokxDrawEnvStateEntry(code), value(v) {}
  bool Apply(zokxDrawEnvSlotTables& tables) override;
  void Restore(zokxDrawEnvSlotTables& tables) override;

  void* value;
  void* saved = nullptr;
  bool applied = false;
};

class zokxDrawEnvValueEntry : public zokxDrawEnvStateEntry {
 public:
  zokxDrawEnvValueEntry(uint16_t code, uint32_t v) : zokxDrawEnvStateEntry(code), value(v) {}
  bool Apply(zokxDrawEnvSlotTables& tables) override;
  void Restore(zokxDrawEnvSlotTables& tables) override;

  uint32_t value;
  uint32_t saved = 0;
  bool applied = false;
};

// The entries of one scope, in the order they were appended.
class zokxDrawEnvEntryList {
 public:
  zokxDrawEnvEntryList() = default;
  virtual ~zokxDrawEnvEntryList() { Clear(); }
  zokxDrawEnvEntryList(const zokxDrawEnvEntryList&) = delete;
  zokxDrawEnvEntryList& operator=(const zokxDrawEnvEntryList&) = delete;

  void Append(zokxDrawEnvStateEntry* entry);
  // Restores every entry from the last to the first; keeps them linked.
  void RestoreAll(zokxDrawEnvSlotTables& tables);
  // Deletes every entry from the first to the last.
  void Clear();

  zokxDrawEnvStateEntry* first = nullptr;
  zokxDrawEnvStateEntry* last = nullptr;
};

// A scope: its entries and the scope below it.
struct zokxDrawEnvFrame : zokxDrawEnvEntryList {
  zokxDrawEnvFrame* below = nullptr;
};

// What model drawing reads: the alpha every model's own alpha is
// multiplied by; the pass kind (1: the main 3D pass, the one that culls
// clumps); the culling mode (1: models are tested against the layer's
// view) and flags (non-zero: skinned models are never culled); the simple
// culling of skinned models (a distance test behind the camera); the two
// dimming switches; the outline switch; the motion-blur switch (non-zero
// while the blur pass is rendered); the previous-view switch of blur items;
// and the layer set whose layer 5 takes blur items.
// An environment carries them and its snapshots copy them to layer workers.
struct zokxModelPassValues {
  float modelAlpha = 1.0f;
  int32_t passKind = 1;
  int32_t cullingMode = 1;
  uint32_t cullingFlags = 0;
  int32_t simpleCulling = 0;
  int32_t dimming = 0;
  int32_t dimmingAll = 0;
  int32_t outlineSwitch = 1;
  uint32_t motionBlur = 0;
  int32_t previousViewSwitch = 0;
  zokxLayerSetRef* blurLayerRef = nullptr;
};

// What the draw workers of a thread need of its drawing state, copied by
// value: the active layer references, the command buffer, the light table
// (slot 9), the blocks behind slots 0, 2, 5, 6, 11, 13, 14 and 15 and the
// values model drawing reads (both forms). The full form adds the integer
// parameter and the three state values. A block
// pushed on one of these slots must be at least as large as its copy here.
struct zokxDrawEnvSnapshot : zokxModelPassValues {
  static constexpr uint32_t kLightSetBytes = 384;

  zokxVector<zokxLayerSetRef*> refs;
  zokxDrawCommandBuffer* commandBuffer = nullptr;
  void* lightTable = nullptr;
  alignas(16) uint8_t lightSet[kLightSetBytes] = {};  // slot 6
  alignas(16) uint8_t drawParam[32] = {};             // slot 0: the draw parameter record
  alignas(16) uint8_t outline[32] = {};               // slot 2
  alignas(16) uint8_t screenValue[16] = {};           // slot 5: its 32-bit value
  alignas(16) uint8_t block11[16] = {};
  alignas(16) uint8_t block13[16] = {};  // two floats
  alignas(16) uint8_t block14[48] = {};
  alignas(16) uint8_t block15[16] = {};
  int32_t full = 0;
  uint32_t intParam = 1;
  float stateValue = 1.0f;
  uint32_t stateWord = 0;
  float stateRow[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class zokxDrawEnv : public zokxStlAllocator, public zokxModelPassValues {
 public:
  static constexpr uint32_t kFramePoolSize = 16;
  static constexpr uint16_t kIntParamCode = 12;

  // Owner flag values: 0 an environment that owns its command buffer, 4 a
  // copy made by CopyFrom; draw workers mark theirs with their own values.
  static constexpr int32_t kOwnerCopy = 4;

  // Slots bound to their defaults, one base scope and a colour filter
  // manager.
  zokxDrawEnv();
  // Pops every scope; deletes its own command buffer and its colour filter
  // manager.
  ~zokxDrawEnv() override;
  zokxDrawEnv(const zokxDrawEnv&) = delete;
  zokxDrawEnv& operator=(const zokxDrawEnv&) = delete;

  // Creates the calling thread's environment in heap 0 and makes it
  // current; a size above 0 gives it its own draw command buffer of that
  // many bytes in slot 7.
  static zokxDrawEnv* CreateForThread(uint32_t commandBufferSize = 0);
  zokxDrawCommandBuffer* GetCommandBuffer() const { return static_cast<zokxDrawCommandBuffer*>(params_[7]); }
  static zokxDrawEnv* GetCurrent();
  static void SetCurrent(zokxDrawEnv* env);

  // Pops every scope, opens a fresh base scope, binds slots 0-6, 11, 13-15
  // back to their defaults, sets the float state value to 1.0 and clears the
  // active references; slots 7, 8, 9 and 12 keep their values.
  void ResetFrame();

  // False when the pool of 16 scopes is used up.
  bool PushScope();
  // Ends the current scope (its overrides undone newest first). The base
  // scope is never ended.
  void PopScope();
  // Overrides a slot inside the current scope; false (nothing changed) for
  // a code without a variable.
  bool PushParam(uint16_t code, void* value);
  bool PushIntParam(uint32_t value);
  bool PushDrawParam(void* value) { return PushParam(0, value); }
  uint32_t GetScopeDepth() const;

  void* GetParam(uint16_t code) const;
  uint32_t GetIntParam() const { return intParam_; }

  void AddLayerRef(zokxLayerSetRef* ref);
  void RemoveLayerRef(zokxLayerSetRef* ref);
  void ClearLayerRefs();
  // The active reference at the lowest address, null when none.
  zokxLayerSetRef* GetCurrentLayerRef() const;
  uint32_t GetLayerRefCount() const { return static_cast<uint32_t>(refs_.size()); }

  zokxLayerSetRef* GetLayerRefAt(uint32_t index) const { return index < refs_.size() ? refs_[index] : nullptr; }

  // The light callback of the table in slot 9 at `index`; null without a
  // table or beyond it (models then use the light set of slot 6).
  zokxLightCallback GetLightFunction(uint32_t index) const;

  // Copies what draw workers need into `out` (see zokxDrawEnvSnapshot);
  // the light form leaves out the integer parameter and the state values.
  void Snapshot(zokxDrawEnvSnapshot& out) const;
  void SnapshotLight(zokxDrawEnvSnapshot& out) const;
  // Ends every scope and opens a fresh base scope, then points the slots at
  // the record's copies and takes its references, command buffer and light
  // table (and, from a full record, the integer parameter and the state
  // values; the model-drawing values from either form). The record must
  // outlive the drawing that uses it.
  void Restore(zokxDrawEnvSnapshot& snapshot);
  // Ends every scope, opens a fresh base scope and takes every slot, pass
  // value (model-drawing values included), the command buffer and the
  // references of `source`; owner flag 4.
  void CopyFrom(const zokxDrawEnv& source);

  zokxColorFilterManager* GetColorFilterManager() const { return colorFilters_; }
  zokxDrawEnvSlotTables& GetSlotTables() { return tables_; }

  // Pass values.
  int32_t postEffectSwitch = 1;
  int32_t velocityBinding = 0;
  int32_t sunShaftSoftComposite = 0;
  float reductionBlend = 0.6f;
  float reductionSecond = 0.0f;
  float afterImageOpacity = 1.0f;
  float afterImageDepth = 0.0f;
  float stateValue = 1.0f;
  uint32_t stateWord = 0;
  float stateRow[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t owner = 0;

 private:
  void BindDefaults();
  // Ends every scope (their overrides undone) and opens a fresh base scope.
  void RestartScopes();
  // Ends the top scope: undoes its overrides and returns its frame.
  void DropTopFrame();
  void TakeSnapshot(zokxDrawEnvSnapshot& out, bool full) const;
  zokxDrawEnvFrame* TakeFrame();
  void GiveFrame(zokxDrawEnvFrame* frame);

  zokxDrawEnvSlotTables tables_;
  zokxDrawCommandBuffer* ownedBuffer_ = nullptr;
  void* params_[16] = {};
  uint32_t intParam_ = 1;
  // Default blocks of the slots whose state belongs to other code.
  struct DefaultBlock {
    float values[16] = {};
  } defaults_[16];
  // Slot 6's default: an empty light set.
  alignas(16) uint8_t defaultLightSet_[zokxDrawEnvSnapshot::kLightSetBytes] = {};
  zokxColorFilterManager* colorFilters_ = nullptr;

  zokxDrawEnvFrame frames_[kFramePoolSize];
  uint8_t inUse_[kFramePoolSize] = {};
  std::mutex poolLock_;
  zokxDrawEnvFrame* top_ = nullptr;
  zokxVector<zokxLayerSetRef*> refs_;  // ascending address
};
