#pragma once
// The engine's animation player. Playing an animation chunk binds each of
// its clump entries to a clump, in this order of preference: the player's
// target clump, a clump registered by name (with a name replacement so that
// one animation drives clumps whose object names differ by a character
// code), the clump the same entry used in the previous chunk, or a new
// clump made from the entry's clump chunk. Each controller record is bound
// to the object it animates and parent links are made; then every frame
// Step advances the frame, Apply applies the keys and updates the clumps,
// Draw draws them, ApplyToClumps ends the frame.
//
// Played with blend frames, the player blends: every animated coord moves
// from the pose it had to the pose the new animation reaches at start +
// blend frames, driven by a blend controller alone until the blend ends.

#include <cstdint>

#include "animation/zokxanmbase.h"
#include "std/zokxstring.h"
#include "std/zokxthread.h"

class zokxChunkAnm;
struct zokxChunkAnmClumpEntry;
class zokxObjectTable;

// A clump registered with the player: it takes the entries whose clump path
// matches the pattern, with the name replacement animation-side text ->
// clump-side text.
struct zokxAnmClumpSlot {
  zokxClump* clump = nullptr;
  zokxString pattern;
  zokxString anmText;
  zokxString clumpText;
};

// What one Play found out, read by the controller binding and the blend.
struct zokxAnmBindReport {
  // 0 same names; 1 a reused clump's own path differs from its old entry's;
  // 2 the new entry's path differs and the clump has a name replacement.
  uint8_t nameState = 0;
  // 1 when the target clump has a clump-side replacement text or a
  // registered clump was bound.
  uint8_t replacementUsed = 0;
  // 1 when a reused entry's path differs between the old and new chunk.
  uint32_t pathChanged = 0;
};

class zokxAnm : public zokxAnmBase {
 public:
  zokxAnm();
  explicit zokxAnm(zokxChunkAnm* anm);
  // `table` (when given) replaces the player's own table; the player owns it.
  zokxAnm(zokxChunkAnm* anm, zokxObjectTable* table);
  ~zokxAnm() override;

  // ---- playback ----
  // Advances the frame by frames x speed; -1 while running (and while a
  // blend runs), else the overshoot of a non-looping animation.
  int32_t Step(int32_t frames) override;
  void Apply() override { ApplyParts(true, true, true); }
  void ApplyKeysAndParticles() { ApplyParts(true, true, false); }
  void ApplyParts(bool keys, bool particles, bool dynamics);
  // Marks animated clumps and updates every clump's matrices.
  void Update() override;
  void Draw() override;
  void Release() override;
  void SetAnm(zokxChunkAnm* anm, int32_t frame) override;
  void SetPattern(int32_t index) override;
  void SetModelFloat(float value) override;
  void SetModelInt(int32_t value) override;
  void SetShadowAndBlur(uint32_t shadow, uint32_t blur) override;
  // Bit 15 forces the level; the level is capped to the clump's last one.
  void SetForcedLevel(uint16_t value);
  // The springs of every clump the player created.
  void ResetDynamics(uint32_t now);
  // Whether `f` lies between the previous frame and the current one (after
  // a wrap: at or past the previous frame).
  bool IsFrameCrossed(int32_t f) const;
  uint32_t GetEntryCount() const { return static_cast<uint32_t>(entries.size()); }
  // Ends a running blend at once.
  void ClearBlend();
  bool IsBlending() const { return blendBindings != nullptr && !blendBindings->empty(); }

  // ---- binding ----
  void Play(zokxChunkAnm* anm) override { PlayWith(anm, 0, 0, 0, 1); }
  void PlayFrom(zokxChunkAnm* anm, int32_t frame) override { PlayWith(anm, 0, frame, 0, 1); }
  // Binds the chunk and starts it at `startFrame`; blend frames above 0 blend
  // from the pose before; `hideCoords` hides every coord of the bound
  // clumps (a parent link shows its child again); with `quick` 1, playing
  // the chunk already bound only restarts it.
  void PlayWith(zokxChunkAnm* anm, uint32_t blendFrames, int32_t startFrame, uint32_t hideCoords, uint32_t quick);
  // Registers a clump; -1 when it is registered already (nothing changes).
  intptr_t AddClump(const char* pattern, const char* anmText, const char* clumpText, zokxClump* clump);
  void RemoveClump(zokxClump* clump);
  void ClearClumps();
  uint32_t GetClumpCount() const { return static_cast<uint32_t>(slots_.size()); }
  // The registered clump at `index` in the order added; null outside.
  zokxClump* GetClump(uint32_t index) const { return index < slots_.size() ? slots_[index].clump : nullptr; }
  void SetTargetClump(zokxClump* clump) { targetClump = clump; }
  // Hides the models of every bound clump again (attached-only option) and
  // shows its attached objects.
  void ResetEntryObjects();
  const zokxAnmBindReport& GetReport() const { return report_; }
  // Takes the table of an entry the last play dropped off the retired list:
  // the caller now owns it (and the clump in it) and frees it with
  // DestroyEntryTable. False when the table is not retired.
  bool TakeRetired(zokxObjectTable* table, zokxClump** clump);
  // Deletes an entry's table with the objects in it, and the clump when the
  // table does not hold it.
  static void DestroyEntryTable(zokxObjectTable* table, zokxClump* clump);

  // ---- hooks for derived players ----
  // True binds the target clump to an entry whose names do not match.
  virtual bool AcceptTargetClump(zokxClump* target, const zokxChunkMapEntry* clumpRef);
  // True clears the name replacement of a registered clump once its entry
  // is bound.
  virtual bool ClearsNameReplacement() { return true; }
  // The suffix a derived player appends to the object names of the clumps
  // it plays on (null: none); the player itself does not ask for it.
  virtual const char* GetNameSuffix() { return nullptr; }
  // Runs after the keys of the frame were applied and before the clumps'
  // matrices are updated.
  virtual void OnKeysApplied() {}
  // An object the entry's clump does not hold; null leaves the slot empty.
  virtual void* CreateMissingObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                                    zokxObjectTable* table);
  virtual void* CreateMissingAttachedObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                                            zokxObjectTable* table);
  virtual bool AllowsParticleUpdate() { return true; }

  zokxAnmBindingList* blendBindings = nullptr;  // blend controllers while a blend runs
  uint32_t blendLength = 0;
  uint32_t blendCounter = 0;
  zokxClump* targetClump = nullptr;
  int32_t previousFrame = 0;
  uint8_t animated = 0;  // some bound clump is animated
  // 0: each new controller applies its first key as it is created.
  uint8_t deferredFirstKey = 1;
  uint32_t resetCoords = 0;
  uint32_t sharedMaterials = 0;
  uint32_t retarget = 1;
  uint32_t blendScale = 0;

 private:
  struct Retired {
    zokxObjectTable* table;
    zokxClump* clump;
  };
  void Construct(zokxObjectTable* table);
  void DeleteRetired();
  void ReuseEntries(zokxChunkAnm* anm, zokxChunkAnm* oldChunk, zokxAnmEntryList& oldEntries, zokxAnmEntryList& fresh);
  void BindEntries(zokxChunkAnm* anm);
  void BindEntryObjects(zokxAnmEntry& e, const zokxChunkAnmClumpEntry& source);
  void ApplyCoordLinks(zokxChunkAnm* anm);
  void BindControllers(zokxChunkAnm* anm, zokxChunkAnm* oldChunk, uint32_t blendFrames, int32_t startFrame);
  void SetupTransition(zokxAnmBindingList& old, int32_t oldFrame, int32_t startFrame, uint32_t blendFrames);
  zokxAnmClumpSlot* SlotOf(const zokxClump* clump);
  void DestroyBlend();

  zokxVector<zokxAnmClumpSlot> slots_;
  zokxVector<uint8_t> slotUsed_;
  zokxVector<Retired> retired_;
  zokxAnmBindReport report_;
  uint32_t hideCoords_ = 0;
  zokxCriticalSection lock_;
};
