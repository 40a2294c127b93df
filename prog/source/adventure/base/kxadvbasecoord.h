#pragma once
// One coordinate node of a loaded container, found by (file, coordinate
// name): its local and world matrices and its position. Without a parent
// the world matrix equals the local one. Stage objects read their placement
// through it and stage locators keep one for the battle's lifetime.

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class zokxChunkCoord;
class zokxTransformNode;

class kxAdvBaseCoord : public zokxStlAllocator {
 public:
  kxAdvBaseCoord() = default;
  ~kxAdvBaseCoord() override;
  kxAdvBaseCoord(const kxAdvBaseCoord&) = delete;
  kxAdvBaseCoord& operator=(const kxAdvBaseCoord&) = delete;

  // Creates the node from the coordinate chunk of that name in the loaded
  // document of `file`; nothing when a node exists already, or when the
  // document is not loaded or holds no such coordinate.
  void Load(const char* file, const char* name);
  // The same with the coordinate chunk itself (null: nothing).
  void LoadChunk(zokxChunkCoord* coord);
  bool HasNode() const { return node_ != nullptr; }
  // Null without a node.
  const zokxMatrix44* GetLocalMatrix() const;
  const zokxMatrix44* GetWorldMatrix() const;
  // The world translation, (0, 0, 0) without a node.
  zokxVector3& GetPosition(zokxVector3& out) const;

 private:
  zokxTransformNode* node_ = nullptr;
};
