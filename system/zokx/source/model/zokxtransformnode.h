// The transform part of model groups and their coordinate nodes: a local
// matrix, a parent link, two world matrices of which one is current (the
// other keeps the previous frame's), and the flags that say what must be
// recomputed.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "tgbin/zokxchunkobject.h"

class zokxCamera;
class zokxChunkCoord;
class zokxChunkMapEntry;
class zokxObjectTable;

class zokxTransformNode : public zokxChunkObject {
 public:
  using Listener = void (*)(zokxTransformNode* node, void* data);
  // Source of the camera a facing node turns to when none is given (the
  // camera of the layer being drawn or the thread's default one). Installed
  // by the render passes; without one, facing nodes keep their matrices.
  using CameraSource = zokxCamera* (*)();
  static void SetCameraSource(CameraSource source);
  static CameraSource GetCameraSource();
  // An object of an animation's object lists as a transform node (a coord
  // or a clump); null for one of another class (a material, a camera ...),
  // which the index pairs of a damaged file can name.
  static zokxTransformNode* FromObject(void* object) {
    return object != nullptr ? dynamic_cast<zokxTransformNode*>(static_cast<zokxChunkObject*>(object)) : nullptr;
  }

  static constexpr uint32_t kMaxChain = 511;

  zokxTransformNode();
  // From a coord chunk; entered into `owner` when one is given.
  zokxTransformNode(zokxChunkCoord* coord, zokxObjectTable* owner);
  ~zokxTransformNode() override;

  virtual bool IsDriven() const { return mode != 0; }
  // Recomputes the chain from the highest node that is dirty or driven.
  virtual void UpdateWorldChain();
  // world = parent's current world · local. Needs a parent.
  virtual void UpdateWorldFromParent();

  // The same walk, starting only at driven nodes: a dirty ancestor keeps
  // its stored world matrix.
  void UpdateWorldChainForDraw();
  // Binds the node to a coord chunk's entry (local matrix, value, mode).
  void AttachCoord(zokxChunkMapEntry* coordEntry, zokxObjectTable* table);
  void SetMatrix(const zokxMatrix44& m);
  void SetParent(zokxTransformNode* p);
  zokxVector3& GetPosition(zokxVector3& out) const;
  const zokxMatrix44& GetWorldMatrix() const { return world[worldIndex]; }
  const zokxMatrix44& GetPreviousWorldMatrix() const { return world[worldIndex ^ 1]; }
  void RefreshDrivenAncestor();
  void FlipWorldBuffers();
  void ClearFlags() { dirty = changed = 0; }
  void SetFactor(float x);
  void UpdateFactor(const zokxChunkCoord* other);
  void SetMode4() { mode = 4; }
  // The chunk-layout (transposed) world matrix built from the coord chunks
  // up the parent chain; identity when the node has no coord chunk.
  void GetChunkWorldMatrix(float out[16]) const;
  void GetChunkWorldMatrix(zokxMatrix44& out) const;
  // Computes a driven node's world matrix from R facing `camera` (null:
  // the installed camera source) and leaves it in R.
  void Face(zokxMatrix44& R, const zokxCamera* camera);

  void AddListener(Listener fn, void* data);

  zokxTransformNode* parent = nullptr;
  uint8_t* attached = nullptr;  // first byte: the attached object's flag byte
  float value = 1.0f;
  zokxMatrix44 local;
  zokxMatrix44 world[2];
  zokxVector3 factor{0, 0, 0};
  zokxVector3 previousFactor{0, 0, 0};
  // Two 2D values of the coordinate that the game's face stare moves (the
  // face parts' offsets); the node itself never reads them.
  zokxVector2 values2d[2];
  zokxObjectTable* owner = nullptr;
  uint8_t worldIndex = 0;
  uint8_t mode = 0;
  uint8_t dirty = 1;
  uint8_t changed = 1;
  uint8_t animated = 0;
  uint8_t underDrivenAncestor = 0;
  uint8_t ancestryStale = 1;

 private:
  void UpdateChain(bool forDraw);
  zokxMap<Listener, void*>* listeners_ = nullptr;
};
