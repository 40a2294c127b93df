#pragma once
// The clump user-interface element: a model group (clump) node of a UI file
// shown without animation, placed by a local matrix with the offset, post
// scale, tint and node following of the animation element.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "ui/kxuianm.h"
#include "ui/kxuiobject.h"

class zokxClump;

class kxUiClump : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxUiClump(int32_t layerIndex);
  // Deletes the clump, the tint and the link; the base drops the file.
  ~kxUiClump() override;

  // The local matrix back to the identity; then, unless a clump exists
  // already, a clump built from the `zokxChunkClump` chunk of `nodeName` in
  // the UI file `path` (keeping a reference on the file). 1 when a clump
  // exists afterwards.
  int32_t Load(const char* path, const char* nodeName);

  void SetPosition(float x, float y, float z) override;
  void SetScale(float x, float y, float z) override;
  void SetMatrix(const zokxMatrix44& matrix) override;
  // The matrix, and the clump placed by it (with the offset and post scale)
  // at once.
  void SetMatrixNow(const zokxMatrix44& matrix);
  void SetOffset(const zokxVector3* offset) override;
  void SetPostScale(const zokxVector3& scale) override;
  // Places the clump now and stays dirty, as an animation element does: a
  // clump that follows a node takes the node's place on its next step even
  // when the node stands still (its owner clears the node's changed flag
  // before the follower looks at it).
  void ResetTransform() override {
    UpdateTransform();
    dirty = 1;
  }
  void MarkDirty() override { dirty = 1; }
  // The clump's placement: the local matrix, with the offset added to its
  // translation and the post scale applied while the adjustment is on; then
  // the clump's matrices.
  void UpdateTransform();

  void SetAlpha(float alpha) override;
  // The clump's opacity times its parents'; 0 without a clump.
  float GetAlpha() const;
  void SetColor(float r, float g, float b, float a);
  const kxUiTint* GetColor() const { return tint; }

  zokxTransformNode* GetNode(const zokxChunkKey& key) override { return FindNode(key); }
  zokxTransformNode* FindNode(const zokxChunkKey& key) override;
  zokxClump* GetClump() const { return clump; }
  const zokxMatrix44& GetMatrix() const { return localMatrix; }
  const zokxVector3& GetOffset() const { return offset; }
  // The clump's world box, measured on the first request; 0 without a clump.
  float GetWidth();
  float GetHeight();
  // Half the diagonal of that box, measured with it: the clump's bounding
  // value; 0 without a clump.
  float GetRadius();
  // (x, y) into the two-float value of the first material of that name.
  void SetMaterialVector(const zokxChunkKey& key, float x, float y);

  // Follows `nodeName` of `target` in the mode ("pos", "matrix",
  // "pos_only"; another mode leaves the link inert).
  void AttachTo(kxUiObject* target, const char* nodeName, const char* mode, int32_t followOpacity);
  void ReleaseChild() override;

  void Ctrl() override;
  void Draw() override;

  int32_t dirty = 1;
  zokxClump* clump = nullptr;
  kxUiNodeAttachment* attachment = nullptr;
  kxUiTint* tint = nullptr;
  uint32_t adjustBits = 0;
  zokxVector3 offset{0, 0, 0};
  zokxVector3 postScale{1, 1, 1};
  float width = -1.0f, height = -1.0f, radius = -1.0f;
  zokxMatrix44 localMatrix;
  int32_t adjustSwitch = 0;

 private:
  void MeasureSize();
  zokxMatrix44 AdjustedMatrix() const;
};
