#pragma once
// Render-target sets of the render bridge.
//
// A set is up to nine textures drawn into together: colour attachments in
// slots 0-7 and at most one depth attachment (slot 9), or a private
// depth-stencil buffer that no texture id names. Every attachment is a
// texture of the texture manager under its own id, so the id that names the
// target also lets later draws sample what was rendered into it. A set is
// found by any of its attachment ids.
//
// Every set has a companion with the same formats and sizes (attachment ids
// XOR 0xF0F0F0F0), shared by all sets of one format key. When a draw samples
// the set it is drawing into, the set is copied into its companion, drawing
// goes on in the companion while the set is sampled, and the companion is
// copied back afterwards.
//
// Binding is recorded as draw commands in the calling thread's list, so the
// render thread applies it in recorded order. The manager has no lock: one
// bound-set record serves the whole process.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>

#include "renderbridge/zorxrenderstate.h"
#include "base/rxholder.h"

class rxDrawCommand_SetRenderTarget;
class rxRenderTargetSet;
class rxTextureHandle;
class zorxShader;

constexpr uint32_t kZorxCompanionIdMask = 0xF0F0F0F0u;
constexpr int kZorxTargetAttachments = 9;
constexpr uint32_t kZorxTargetDepthSlot = 9;

struct zorxRenderTargetAttachment {
  int32_t id = -1;   // -1: none
  int32_t kind = 0;  // 0 colour, 1 depth
};

struct zorxRenderTargetSet {
  int32_t number = 0;
  zorxRenderTargetAttachment attachments[kZorxTargetAttachments];
  uint32_t attachmentCount = 0;
  rxTextureHandle* depthStencil = nullptr;  // private, not a texture-manager texture
  zorxRenderStateOwner renderState;
  rxHolder<rxRenderTargetSet>* target = nullptr;
  uint32_t colourCount = 0;
  zorxRenderTargetSet* companion = nullptr;  // null for a companion

  bool HasId(int32_t id) const;
  rxRenderTargetSet* Object() const { return target ? target->object : nullptr; }
};

// Nine words {width, height << 16, format << 32} of the attachments' textures
// and the private depth-stencil's format, compared word by word.
struct zorxRenderTargetKey {
  uint64_t words[kZorxTargetAttachments] = {};
  uint16_t depthFormat = 0;
  bool operator<(const zorxRenderTargetKey& o) const;
};

class zorxRenderTargetManager {
 public:
  zorxRenderTargetManager();
  // Frees the sets' records and the companion map; the sets' textures stay
  // registered in the texture manager.
  virtual ~zorxRenderTargetManager();
  zorxRenderTargetManager(const zorxRenderTargetManager&) = delete;
  zorxRenderTargetManager& operator=(const zorxRenderTargetManager&) = delete;

  // 1, or 0 when the selector is not valid or a texture cannot be made.
  int CreateSet(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags, float a, float b);
  int CreateSetOnAttachment(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags,
                            int32_t sourceId, uint32_t attachmentIndex);
  int CreateMultiSet(uint32_t count, const int32_t* colourIds, int32_t depthId, uint32_t width, uint32_t height,
                     uint32_t selector, uint32_t flags);
  void ReleaseSet(int32_t id);
  // 1 when a set holds the id and its binding was recorded.
  int Bind(int32_t id);
  // Binds the frame target when one is set (see SetFrameTarget), else the
  // back buffer; returns the back buffer's bind command, null otherwise.
  rxDrawCommand_SetRenderTarget* BindDefault();
  // Binds the back buffer whatever the frame target is (the final copy of a
  // frame into the window).
  rxDrawCommand_SetRenderTarget* BindBackBuffer();
  // The set the frame is drawn into: the default target of every later bind
  // while a set holds the id (-1: the back buffer).
  void SetFrameTarget(int32_t id) { frameTarget_ = id; }
  int32_t FrameTarget() const { return frameTarget_; }
  void SetMsaa(int32_t id, uint32_t sampleSetting);

  // Around a sprite that samples a texture id (-1: none) with a shader
  // (null: the sprite effect's own). Virtual so that tests can watch the
  // sprite renderer's calls.
  virtual void PrepareSampling(uint32_t textureId, const zorxShader* shader);
  virtual void FinishSampling();

  // What the manager records, for the screen commands and for tests.
  zorxRenderTargetSet* BoundSet() const { return boundSet_; }
  rxRenderTargetSet* BoundTarget() const { return boundTarget_; }
  int32_t DefaultBound() const { return defaultBound_; }
  zorxRenderTargetSet* CopyHome() const { return copyHome_; }
  zorxRenderTargetSet* FindSet(int32_t id) const;
  // Users of the companion of a format key (0: none).
  int CompanionUsers(const zorxRenderTargetSet* set) const;
  size_t SetCount() const { return sets_.size(); }

 private:
  struct CompanionEntry {
    zorxRenderTargetSet* companion;
    int32_t users;
  };
  zorxRenderTargetSet* NewSet();
  void DiscardSet(zorxRenderTargetSet* set);
  void DestroySet(zorxRenderTargetSet* set);
  void ReleaseTextures(zorxRenderTargetSet* set);
  bool MakeDepthStencil(zorxRenderTargetSet* set, uint32_t width, uint32_t height, uint32_t code, uint32_t flags,
                        float a, float b);
  int FinishSet(zorxRenderTargetSet* set, uint32_t flags);
  void AddSet(zorxRenderTargetSet* set);
  void AttachCompanion(zorxRenderTargetSet* set);
  zorxRenderTargetKey KeyOf(const zorxRenderTargetSet* set) const;
  void CopySet(zorxRenderTargetSet* destination, zorxRenderTargetSet* source);
  void ForgetSet(const zorxRenderTargetSet* set);

  std::list<zorxRenderTargetSet*> sets_;
  rxRenderTargetSet* boundTarget_ = nullptr;
  zorxRenderTargetSet* copyHome_ = nullptr;
  zorxRenderTargetSet* copyCompanion_ = nullptr;
  std::map<zorxRenderTargetKey, CompanionEntry> companions_;
  zorxRenderTargetSet* boundSet_ = nullptr;
  int32_t defaultBound_ = 1;
  int32_t frameTarget_ = -1;
};

// The process-wide manager: made by zorxInitialize through
// zorxCreateRenderTargetManager, null before and after.
zorxRenderTargetManager* zorxGetRenderTargetManager();
void zorxCreateRenderTargetManager();
void zorxDestroyRenderTargetManager();
// Replaces the process-wide manager for tests (null restores the made one);
// the object must outlive its use.
void zorxSetRenderTargetManager(zorxRenderTargetManager* manager);

// Format selector: colour table index in bits 0-15, depth table index in bits
// 16-31. Render-engine format codes (0: none); -1 for an index past a table.
int32_t zorxRenderTargetColourFormat(uint32_t index);
int32_t zorxRenderTargetDepthFormat(uint32_t index);

// Creation flags: bits 0-3 switch on multisampled rasterising; 0x80 and 0x200
// are depth options, 0x100 a colour option.
int zorxCreateRenderTarget(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags, float a,
                           float b);
// A set whose colour texture is the texture at attachmentIndex of the set
// holding sourceId, registered again under id.
int zorxCreateRenderTargetOnAttachment(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags,
                                       int32_t sourceId, uint32_t attachmentIndex);
// count colour ids (at most 8); depthId -1 gives a private depth-stencil.
int zorxCreateMultipleRenderTargets(uint32_t count, const int32_t* colourIds, int32_t depthId, uint32_t width,
                                    uint32_t height, uint32_t selector, uint32_t flags);
void zorxReleaseRenderTarget(int32_t id);
int zorxSetRenderTarget(int32_t id);
int zorxSetRenderTargetOpt(int32_t id, int32_t option);
rxDrawCommand_SetRenderTarget* zorxSetDefaultRenderTarget();
// The back buffer, even while a frame target is set.
rxDrawCommand_SetRenderTarget* zorxSetBackBufferRenderTarget();
// The set later default binds go to (-1: the back buffer).
void zorxSetFrameRenderTarget(int32_t id);
void zorxSetRenderTargetMsaa(int32_t id, uint32_t sampleSetting);
