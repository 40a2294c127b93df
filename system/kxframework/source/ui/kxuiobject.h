#pragma once
// Base of every user-interface element. A new element enters the UI
// manager's list of its layer index; the manager's draw tasks draw every
// element whose owner requested a draw this frame, and owners run Ctrl.

#include <cstdint>

#include "cmntypeinfo.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxMatrix44;
class zokxTransformNode;
struct zokxChunkKey;

class kxUiObject : public zokxStlAllocator {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  // Kind 2: an element that holds no user-interface file reference.
  static constexpr int32_t kKindNoFile = 2;

  // Empty names, no file reference, draw request 0, active and visible 1;
  // then enters the UI manager (when one exists) with its own heap pushed.
  explicit kxUiObject(int32_t kind = 0, int32_t layerIndex = 0);
  // Drops its file reference (kinds other than 2), leaves the UI
  // manager and frees its strings.
  ~kxUiObject() override;
  kxUiObject(const kxUiObject&) = delete;
  kxUiObject& operator=(const kxUiObject&) = delete;

  virtual zokxTransformNode* GetNode(const zokxChunkKey& key) { (void)key; return nullptr; }
  virtual zokxTransformNode* FindNode(const zokxChunkKey& key) { (void)key; return nullptr; }
  virtual void SetAlpha(float alpha) { (void)alpha; }
  virtual void SetPosition(float x, float y, float z) { (void)x; (void)y; (void)z; }
  virtual void SetMatrix(const zokxMatrix44& matrix) { (void)matrix; }
  virtual void SetOffset(const zokxVector3* offset) { (void)offset; }
  virtual void SetScale(float x, float y, float z) { (void)x; (void)y; (void)z; }
  virtual void ResetTransform() {}
  virtual void MarkDirty() {}
  // Extra scale applied on top of the element's own transform.
  virtual void SetPostScale(const zokxVector3& scale) { (void)scale; }
  virtual void GetVector(zokxVector3* out) { if (out) *out = zokxVector3(0, 0, 0); }
  virtual void ReleaseChild() {}
  virtual void Ctrl() = 0;
  virtual void Draw() = 0;
  virtual void AfterCtrl() {}

  // Ctrl while active.
  void CtrlIfActive();
  // Draw when a draw was requested and the element is visible; the request
  // is cleared either way.
  void DrawIfRequested();
  void RequestDraw() { drawRequested = 1; }
  // Shows (and runs) the element, or hides (and stops) it.
  void SetVisible(int32_t flag) {
    visible = flag;
    active = flag;
  }
  // AfterCtrl while active.
  void AfterCtrlIfActive() {
    if (active != 0) AfterCtrl();
  }

  int32_t GetKind() const { return kind; }
  int32_t GetLayerIndex() const { return layerIndex; }

  zokxString fileName;
  zokxString nodeName;
  // Set by a subclass whose load took an element reference on fileName in
  // the UI resource manager; the destructor drops it.
  uint32_t holdsFileReference = 0;
  int32_t kind;
  int32_t layerIndex;
  int32_t drawRequested = 0;
  int32_t active = 1;
  int32_t visible = 1;
};

// An owning list of elements.
class kxUiObjectList {
 public:
  kxUiObjectList() = default;
  ~kxUiObjectList() { Clear(); }
  kxUiObjectList(const kxUiObjectList&) = delete;
  kxUiObjectList& operator=(const kxUiObjectList&) = delete;

  void Add(kxUiObject* element);
  // Unlinks and deletes the element (nothing when it is not listed).
  void Remove(kxUiObject* element);
  // Deletes every element.
  void Clear();
  uint32_t GetCount() const { return static_cast<uint32_t>(elements_.size()); }
  bool Contains(const kxUiObject* element) const;

 private:
  zokxVector<kxUiObject*> elements_;
};
