#include "renderbridge/zorxmodelpolygon.h"

#include <cstdlib>
#include <cstring>

#include "draw/rxbridgecommands.h"
#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelmaterial.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxskinning.h"
#include "renderbridge/zorxskinningobject.h"
#include "renderbridge/zorxvertexelement.h"
#include "vertex/rxindexbuffer.h"
#include "vertex/rxvertexsource.h"

namespace {

constexpr uint32_t kMeshVertexCount = 12, kMeshVertexCode = 14, kMeshUvCode = 15, kMeshIndexCount = 32, kMeshFlags = 34;
constexpr uint32_t kUsageImmutable = 1;

uint16_t Read16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

bool IsStream1Element(uint32_t code) { return code == kZorxElementColor || (code >= 34 && code <= 49); }

// Converts the present elements of one source stream into GPU buffers of the
// set; `take` picks the elements of that stream.
template <class Take>
void BuildStreams(rxVertexSource* streams, const zokxZodLayout& layout, const uint8_t* source, uint32_t stride,
                  uint32_t vertices, Take take) {
  std::vector<zorxVertexElement> elements;
  zorxBuildVertexElements(layout, &elements);
  uint32_t offset = 0;
  for (const zorxVertexElement& e : elements) {
    if (!take(e.code)) continue;
    if (e.format != 0) {
      const uint32_t size = zorxVertexFormatSize(e.format);
      void* buffer = std::malloc(size_t(vertices) * size + 1);
      if (buffer) {
        zorxConvertVertexElement(buffer, size, source + offset, stride, vertices, e);
        streams->layout.AddElement(e.code, e.format);
        // A stream that cannot be added (already present, or no data) is
        // skipped; the mesh draws without it.
        streams->AddElementBuffer(e.code, buffer, vertices * size, kUsageImmutable, kRxBindVertex, false);
        std::free(buffer);
      }
    }
    offset += zorxVertexElementSize(layout, e.code);
  }
}

}  // namespace

void zorxModelPolygon::BuildStaticStreams(zorxModelPolygon*, rxVertexSource* streams, const zokxZod& index, uint32_t g,
                                          uint32_t m) {
  const uint8_t* record = index.MeshRecord(g, m);
  zokxZodLayout layout;
  zokxZodDecodeVertexFormat(record[kMeshVertexCode], record[kMeshUvCode], &layout);
  BuildStreams(streams, layout, index.Stream1Data(g, m), layout.Stride1(), Read16(record + kMeshVertexCount),
               [](uint32_t) { return true; });
}

int32_t zorxModelPolygon::BuildSkinnedStreams(zorxModelPolygon* polygon, rxVertexSource* streams, const zokxZod& index,
                                              uint32_t g, uint32_t m) {
  const uint8_t* record = index.MeshRecord(g, m);
  zokxZodLayout layout;
  zokxZodDecodeVertexFormat(record[kMeshVertexCode], record[kMeshUvCode], &layout);
  const uint32_t vertices = Read16(record + kMeshVertexCount);
  // Colour and uv sets from stream 1 become GPU streams.
  BuildStreams(streams, layout, index.Stream1Data(g, m), layout.Stride1(), vertices, &IsStream1Element);
  auto* skinning = new zorxSkinningObject;
  polygon->skinning = skinning;
  skinning->Init(polygon);
  // Position, normal block and skin block from stream 2, in element order.
  std::vector<zorxVertexElement> elements;
  zorxBuildVertexElements(layout, &elements);
  const uint8_t* source = index.Stream2Data(g, m);
  const uint32_t stride = layout.Stride2();
  uint32_t offset = 0;
  for (const zorxVertexElement& e : elements) {
    if (IsStream1Element(e.code)) continue;
    if (e.format != 0) {
      const uint32_t size = zorxVertexFormatSize(e.format);
      std::vector<uint8_t> buffer(size_t(vertices) * size + 1);
      zorxConvertVertexElement(buffer.data(), size, source + offset, stride, vertices, e);
      if (e.code == kZorxElementBlendIndices || e.code == kZorxElementBlendWeights)
        skinning->SetBoneData(e.code, e.format, buffer.data(), vertices);
      else
        skinning->AddSourceElement(e.code, e.format, buffer.data(), vertices);
    }
    offset += zorxVertexElementSize(layout, e.code);
  }
  // The block's bone count: its header's 16-bit value at offset 14, plus 1.
  const uint32_t bones = uint32_t(Read16(index.Block() + 14)) + 1;
  return rxFailed(skinning->Build(bones)) ? static_cast<int32_t>(kRxFail) : 0;
}

int32_t zorxModelPolygon::Create(const zokxZod& index, uint32_t id, uint32_t g, uint32_t m, uint32_t* skinnedCounter) {
  if (streams || indices) return static_cast<int32_t>(kRxFail);
  modelId = id;
  group = g;
  mesh = m;
  const uint8_t* record = index.MeshRecord(g, m);
  const uint16_t value34 = Read16(record + kMeshFlags);
  streams = new rxVertexSource(rxVertexLayout{});
  skinned = (value34 & 4) != 0;
  if (skinned) {
    const int32_t r = BuildSkinnedStreams(this, streams, index, g, m);
    if (r < 0) {
      ReleaseGpu();
      return r;
    }
    skinSlot = skinnedCounter ? (*skinnedCounter)++ : 0;
  } else {
    BuildStaticStreams(this, streams, index, g, m);
  }
  const uint16_t count = Read16(record + kMeshIndexCount);
  if (count > 0) {
    indices = new rxIndexBuffer;
    const rxResult r = indices->Create(index.IndexData(g, m), count * 2u, kUsageImmutable, kRxBindIndex, false, 0);
    if (rxFailed(r)) {
      ReleaseGpu();
      return static_cast<int32_t>(r);
    }
  }
  const uint32_t materialCount = index.MaterialCount(g, m);
  materials.assign(materialCount, nullptr);
  for (uint32_t k = 0; k < materialCount; ++k) {
    auto* material = new zorxModelMaterial;
    const int32_t r = material->Setup(index, g, m, k);
    if (r < 0) {
      delete material;
      ReleaseGpu();
      return r;
    }
    materials[k] = material;
  }
  defaultSlot = value34 & 3;
  return 0;
}

void zorxModelPolygon::ReleaseGpu() {
  delete streams;
  streams = nullptr;
  delete indices;
  indices = nullptr;
  delete skinning;
  skinning = nullptr;
  for (zorxModelMaterial* material : materials) delete material;
  materials.clear();
}

zorxModelMaterial* zorxModelPolygon::CurrentMaterial() const {
  const uint32_t subPass = zorxGetModelSubPass();
  if (subPass < materials.size()) return materials[subPass];
  return defaultSlot < materials.size() ? materials[defaultSlot] : nullptr;
}

int64_t zorxModelPolygon::Skin(const zorxModelDrawRecord& record) {
  if (!skinning || !skinning->Built()) return -1;
  const uint32_t bytes = skinning->VertexCount() * skinning->OutputStride();
  if (record.morph) {
    zorxDynamicBuffer* ring = zorxGetCpuRing();
    uint32_t offset = 0;
    void* destination = ring ? ring->Allocate(bytes, 0, &offset) : nullptr;
    if (!destination) return -1;
    zorxQueueMorphJob(skinning, record.palette, destination, *record.morph);
    return ring->AddVertexView(skinning->OutputLayout(), offset, bytes);
  }
  zorxDynamicBuffer* ring = zorxGetGpuRing();
  rxDynamicBuffer* buffer = nullptr;
  uint32_t local = 0, offset = 0;
  // The kernels write whole 32-bit words: the range starts on one.
  if (!ring || !ring->ReserveIn(bytes + 3, &buffer, &local, &offset)) return -1;
  const uint32_t pad = (4 - (local & 3)) & 3;
  zorxQueueSkinJob(skinning, record.palette, buffer, local + pad);
  return ring->AddVertexView(skinning->OutputLayout(), offset + pad, bytes);
}

void zorxModelPolygon::Draw(rxCommandList* list, zorxSortKey key, const zorxModelDrawRecord& record) {
  zorxModelMaterial* material = CurrentMaterial();
  // A skinned mesh's positions live in its skinning object.
  if (!list || !material || !indices || !streams || (skinned && !skinning)) return;
  {
    zorxRecursiveLockScope hold(&material->lock);
    material->UpdateConstants(list, key);
    material->RecordCommands(list, key);
  }
  // A mesh without skinning object drawn with a palette or morph input has
  // nothing to deform: it takes the plain path.
  if ((record.palette || record.morph) && skinning) {
    DrawSkinned(list, key, record);
    return;
  }
  rxDrawCommand_RenderPolygon* c = zorxRecordRenderPolygon(list, key);
  if (!c) return;
  rxFillVertexStreams(c, streams->streams);
  if (skinning) skinning->AddSourceStreams(c);
  rxFillIndexStream(c, *indices);
  c->start = 0;
  c->count = indices->IndexCount();
}

void zorxModelPolygon::DrawSkinned(rxCommandList* list, zorxSortKey key, const zorxModelDrawRecord& record) {
  if (!skinning || !indices || !streams) return;
  int64_t view = -1;
  if (record.cacheIn) {
    // A negative cache id holds no skinning result to reuse.
    if (*record.cacheIn >= 0) view = *record.cacheIn + skinSlot;
  } else {
    view = Skin(record);
  }
  if (view < 0 || view > 0x7FFFFFFF) return;
  zorxDynamicBuffer* ring = record.morph ? zorxGetCpuRing() : zorxGetGpuRing();
  if (!ring) return;
  const uint32_t bytes = skinning->VertexCount() * skinning->OutputStride();
  int32_t local = static_cast<int32_t>(view);
  rxDynamicBuffer* buffer = ring->FindCurrentView(&local);
  const rxVertexStream* current = buffer ? buffer->GetStream(static_cast<uint32_t>(local)) : nullptr;
  // The view must hold this mesh's vertices (a cache id of another model
  // would name some other range).
  if (!current || uint64_t{current->stride} * current->count != bytes) return;
  rxDrawCommand_RenderPolygon* c = zorxRecordRenderPolygon(list, key);
  if (!c) return;
  rxFillVertexStreams(c, streams->streams);
  for (uint32_t id : skinning->OutputLayout().Ids())
    rxBindStreamElement(c->streams, id, id, *buffer, static_cast<uint32_t>(local));
  if (record.secondCacheFlag) {
    // The previous frame's deformed positions as uv set 5 (the blur pass's
    // motion), or this frame's when there are none of the same size.
    const rxDynamicBuffer* from = buffer;
    uint32_t fromView = static_cast<uint32_t>(local);
    if (record.secondCache && *record.secondCache != -1 && *record.secondCache >= 0) {
      const int64_t previous = *record.secondCache + skinSlot;
      if (previous <= 0x7FFFFFFF && ring->PreviousViewHasSize(static_cast<int32_t>(previous), bytes, false)) {
        int32_t previousLocal = static_cast<int32_t>(previous);
        if (rxDynamicBuffer* p = ring->FindPreviousView(&previousLocal)) {
          from = p;
          fromView = static_cast<uint32_t>(previousLocal);
        }
      }
    }
    const uint32_t position = skinning->OutputLayout().Ids().front();
    rxBindStreamElement(c->streams, kZorxElementUv0 + 5, position, *from, fromView);
  }
  rxFillIndexStream(c, *indices);
  c->start = 0;
  c->count = indices->IndexCount();
}

void zorxModelPolygon::EndPass() {
  if (zorxModelMaterial* material = CurrentMaterial()) material->RestoreBlend();
}

void zorxModelPolygon::SetMirrored(int mirrored) {
  for (zorxModelMaterial* material : materials)
    if (material) material->SetMirrored(mirrored);
}

zorxModelPolygon* zorxModelPolygon::FindRegistered(const zorxModelPolygon* polygon, uint32_t id) {
  return polygon ? zorxFindModelPolygon(id, polygon->group, polygon->mesh) : nullptr;
}
