// One mesh of a render model on the GPU side: a vertex stream per vertex
// element, the 16-bit index buffer of its (joined) strip, and one material
// per ZOD material of the mesh. It draws the mesh with the material of the
// calling thread's sub-pass as one indexed triangle-strip RenderPolygon.
#pragma once

#include <cstdint>
#include <vector>

#include "renderbridge/zorxdrawstate.h"

class rxCommandList;
class rxIndexBuffer;
class rxVertexSource;
class zokxZod;
class zorxModelMaterial;
class zorxSkinningObject;
struct zorxModelDrawRecord;

class zorxModelPolygon {
 public:
  zorxModelPolygon() = default;
  ~zorxModelPolygon() { ReleaseGpu(); }
  zorxModelPolygon(const zorxModelPolygon&) = delete;
  zorxModelPolygon& operator=(const zorxModelPolygon&) = delete;

  // 0; 0x80000000 when the polygon already has GPU data; or the first
  // failing render-engine result (everything made so far is released).
  // skinnedCounter counts the skinned meshes made before this one.
  int32_t Create(const zokxZod& index, uint32_t modelId, uint32_t group, uint32_t mesh, uint32_t* skinnedCounter);
  void ReleaseGpu();
  // The material of the calling thread's sub-pass when the mesh has that
  // many, else the default one; null for a mesh without materials (or a
  // default slot beyond them).
  zorxModelMaterial* CurrentMaterial() const;
  // Queues the mesh's skinning (or, with morph input, its morphing) into
  // this frame's ring and returns the ring's vertex-view index of the
  // result; -1 without a skinning object or ring room.
  int64_t Skin(const zorxModelDrawRecord& record);
  // Records the mesh with its current material. A record with a matrix
  // palette or morph input draws the deformed vertices (DrawSkinned) when
  // the mesh has a skinning object; otherwise the mesh's own streams.
  void Draw(rxCommandList* list, zorxSortKey key, const zorxModelDrawRecord& record);
  // The deformed draw: the view at the record's cache id plus the skin slot
  // (or a Skin now), the previous frame's view as uv set 5 for the blur
  // pass when asked.
  void DrawSkinned(rxCommandList* list, zorxSortKey key, const zorxModelDrawRecord& record);
  void EndPass();
  void SetMirrored(int mirrored);
  // The polygon registered under the model id with this one's group and
  // mesh numbers; null when the model is not registered.
  static zorxModelPolygon* FindRegistered(const zorxModelPolygon* polygon, uint32_t modelId);
  // Every present element of an unskinned mesh as a GPU vertex buffer.
  static void BuildStaticStreams(zorxModelPolygon* polygon, rxVertexSource* streams, const zokxZod& index,
                                 uint32_t group, uint32_t mesh);
  // A skinned mesh's colour and uv sets as GPU vertex buffers; its position,
  // normal and skin elements go to its skinning object, which is built with
  // the block's bone count. 0, or 0x80000000 when the skinning object cannot
  // be built (a weighted bone index past the bone count).
  static int32_t BuildSkinnedStreams(zorxModelPolygon* polygon, rxVertexSource* streams, const zokxZod& index,
                                     uint32_t group, uint32_t mesh);

  rxVertexSource* streams = nullptr;       // owned
  rxIndexBuffer* indices = nullptr;        // owned
  zorxSkinningObject* skinning = nullptr;  // owned; skinned meshes
  std::vector<zorxModelMaterial*> materials;
  uint32_t defaultSlot = 0;
  uint32_t skinSlot = 0;
  uint32_t modelId = 0, group = 0, mesh = 0;
  bool skinned = false;
};
