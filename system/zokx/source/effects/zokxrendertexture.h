#pragma once
// Off-screen images. A render texture owns one or more render targets of the
// render bridge, each known there by a 32-bit target id: colour target n at
// colour id + 2n, a multi-target texture's depth at its own depth id, each
// plus the copy index when the texture keeps one copy per frame copy. The
// manager is the process-wide list of render textures: it creates and
// destroys them, lends free ones to passes that need a work buffer of at
// least a size, recreates them when the screen size changes and keeps four
// scratch target ids that material shaders sample.

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxRenderTexture;

// Video memory taken by render targets: counter 0 the drop of the free
// figure a creation caused; counters 1 and 2 stay 0.
struct zokxGpuMemoryStats {
  uint64_t counters[3] = {};
};

using zokxRenderTextureResizeFn = void (*)(zokxRenderTexture* texture, void* data);

// The bridge calls render textures make; tests install a recorder. Format
// words: colour format index in the low 16 bits, depth format index in the
// high 16 bits (0 = none).
struct zokxRenderTargetOps {
  void (*create)(int32_t id, uint32_t width, uint32_t height, uint32_t format, uint32_t options);
  // A target whose colour texture, under id, is the first texture of the
  // target holding sourceId; with a depth buffer of its own when the format
  // has a depth part.
  void (*createAlias)(int32_t id, uint32_t width, uint32_t height, uint32_t format, uint32_t options, int32_t sourceId);
  void (*createMulti)(uint32_t count, const int32_t* colourIds, int32_t depthId, uint32_t width, uint32_t height,
                      uint32_t format, uint32_t options);
  // Destroys the target holding the id; an id nobody holds is skipped.
  void (*destroy)(int32_t id);
  void (*setSampleCount)(int32_t id, uint32_t count);
  // The renderer's free video memory figure.
  uint64_t (*freeVideoMemory)();
};
// The calls in force; SetOps(null) restores the bridge's.
const zokxRenderTargetOps& zokxGetRenderTargetOps();
void zokxSetRenderTargetOps(const zokxRenderTargetOps* ops);

class zokxRenderTexture : public zokxStlAllocator {
 public:
  enum Kind : uint8_t { kSingle = 0, kMulti = 1, kAlias = 3 };
  // kMadeOnFirstUse: the ids are taken and the size follows resizes, but
  // the bridge targets are made only when a pass first borrows the texture
  // (Acquire); a texture no pass borrows takes no video memory.
  enum Flags : uint32_t { kReserved = 1, kPerFrameCopy = 2, kMadeOnFirstUse = 4 };

  zokxRenderTexture() = default;
  // Releases the targets.
  ~zokxRenderTexture() override;
  zokxRenderTexture(const zokxRenderTexture&) = delete;
  zokxRenderTexture& operator=(const zokxRenderTexture&) = delete;

  // Colour id + 2n, plus the current copy with per-frame copies.
  int32_t GetTargetId(uint32_t n) const;
  // Depth id, plus the current copy with per-frame copies.
  int32_t GetDepthTargetId() const;
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  void SetResizeCallback(zokxRenderTextureResizeFn callback, void* data) {
    resizeCallback_ = callback;
    callbackData_ = data;
  }
  // The process-wide copy index that target ids add (0 while layers draw).
  static void SetCurrentCopy(uint8_t index);
  static uint8_t GetCurrentCopy();

  // Used by the manager: take a base id and create the bridge targets of
  // the kind (per copy), adding the measured memory to the system's totals.
  void CreateTargets(uint32_t width, uint32_t height, uint32_t format, uint32_t options, uint32_t usage,
                     uint32_t flags);
  // depthId 0: base + 2 * count.
  void CreateMultiTargets(uint32_t count, int32_t depthId, uint32_t width, uint32_t height, uint32_t format,
                          uint32_t options, uint32_t usage, uint32_t flags);
  void CreateAliasTargets(uint32_t width, uint32_t height, uint32_t format, uint32_t options, int32_t aliasId,
                          uint32_t usage, uint32_t flags);
  // -1 keeps the current value; releases and creates again by the kind.
  void Recreate(int32_t depthId, int32_t width, int32_t height, int32_t format, int32_t options);
  // Destroys every target, takes the memory off the system's totals and
  // gives the id range back.
  void ReleaseTargets();
  // Whether the targets wait for the first borrow (kMadeOnFirstUse).
  bool IsWaitingForFirstUse() const { return (flags & kMadeOnFirstUse) != 0; }
  // Makes the targets of a texture that waits for its first borrow.
  void MakeOnFirstUse();

  int32_t colourId = -1;
  int32_t depthId = -1;
  int32_t aliasId = -1;
  int32_t baseId = -1;
  uint8_t targetCount = 0;
  uint8_t copyCount = 0;
  uint8_t inUse = 0;
  uint8_t kind = kSingle;
  uint32_t format = 0;
  uint32_t options = 0;
  uint32_t usageMask = 1;
  uint32_t flags = 0;
  zokxGpuMemoryStats memory;

 private:
  friend class zokxRenderTextureManager;
  void Describe(uint8_t k, uint32_t width, uint32_t height, uint32_t fmt, uint32_t opts, uint32_t usage, uint32_t f);
  uint8_t CopiesFor(uint32_t flags) const;
  void TakeIds(uint32_t span);
  void AddMemory(const zokxGpuMemoryStats& stats);

  uint32_t width_ = 0, height_ = 0;
  uint32_t span_ = 0;     // ids reserved from the base
  bool counted_ = false;  // the targets are in the system's totals
  zokxRenderTextureResizeFn resizeCallback_ = nullptr;
  void* callbackData_ = nullptr;
};

class zokxRenderTextureManager : public zokxStlAllocator {
 public:
  // Deletes every texture (Shutdown deletes the manager).
  ~zokxRenderTextureManager() override;
  // Null before Initialize and after Shutdown.
  static zokxRenderTextureManager* GetInstance();
  // Creates the manager when there is none.
  static void Initialize();
  // Releases and deletes every texture, then the manager.
  static void Shutdown();

  // Null when the texture cannot be allocated. Flags bit 0 lends the
  // texture to its creator at once.
  zokxRenderTexture* CreateTexture(uint32_t width, uint32_t height, uint32_t format, uint32_t options,
                                   uint32_t usageMask = 1, uint32_t flags = 0);
  zokxRenderTexture* CreateMultiTexture(uint32_t count, int32_t depthId, uint32_t width, uint32_t height,
                                        uint32_t format, uint32_t options, uint32_t usageMask = 1, uint32_t flags = 0);
  zokxRenderTexture* CreateAliasTexture(uint32_t width, uint32_t height, uint32_t format, uint32_t options,
                                        int32_t aliasId, uint32_t usageMask = 1, uint32_t flags = 0);
  // False for a texture that is not in the list (left untouched).
  bool DestroyTexture(zokxRenderTexture* texture);
  // Listed textures of the kind and format, sharing a usage bit, at least
  // that size; in use or not.
  uint32_t CountMatching(uint32_t kind, uint32_t minWidth, uint32_t minHeight, uint32_t format,
                         uint32_t usageMask) const;
  // The free matching texture of smallest area (the earlier one on equal
  // areas), marked in use; null when none matches.
  zokxRenderTexture* Acquire(uint32_t kind, uint32_t minWidth, uint32_t minHeight, uint32_t format, uint32_t usageMask);
  // Marks the texture free; null is ignored.
  void Release(zokxRenderTexture* texture);
  // -1 keeps a value; a null texture does nothing.
  bool Recreate(zokxRenderTexture* texture, int32_t depthId, int32_t width, int32_t height, int32_t format,
                int32_t options);
  // Destroys the targets of the textures with a resize callback (aliases
  // first), runs the callbacks in list order and sets the scene target's
  // sample count again when the system multisamples.
  void OnScreenResize();
  // Borrows three full-size and one quarter-size format-1 textures, records
  // their first target ids (-1 for one not found) and gives them back;
  // textures waiting for their first use are not made by it.
  void RefreshScratchTargets();
  int32_t GetScratchTargetId(uint32_t index) const { return index < 4 ? scratchIds_[index] : -1; }

  uint32_t GetCount() const { return static_cast<uint32_t>(textures_.size()); }
  zokxRenderTexture* GetAt(uint32_t n) const { return n < textures_.size() ? textures_[n] : nullptr; }

  // The system's scene target, whose sample count a resize sets again
  // while the system multisamples (null: none).
  void SetSceneTarget(zokxRenderTexture* texture) { sceneTarget_ = texture; }
  zokxRenderTexture* GetSceneTarget() const { return sceneTarget_; }

 private:
  zokxRenderTextureManager();
  bool Matches(const zokxRenderTexture* t, uint32_t kind, uint32_t minWidth, uint32_t minHeight, uint32_t format,
               uint32_t usageMask) const;
  // The texture Acquire would lend, left as it is (null: none free).
  zokxRenderTexture* Pick(uint32_t kind, uint32_t minWidth, uint32_t minHeight, uint32_t format,
                          uint32_t usageMask) const;
  zokxRenderTexture* Add(zokxRenderTexture* texture, uint32_t flags);
  zokxRenderTexture* NewTexture();

  zokxVector<zokxRenderTexture*> textures_;
  int32_t scratchIds_[4] = {-1, -1, -1, -1};
  zokxRenderTexture* sceneTarget_ = nullptr;
};
