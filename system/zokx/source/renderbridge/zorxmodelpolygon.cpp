#include "renderbridge/zorxmodelpolygon.h"

#include <cstdlib>
#include <cstring>

#include "command/rxbridgecommands.h"
#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelmaterial.h"
#include "renderbridge/zorxpolygon.h"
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

void zorxModelPolygon::BuildSkinnedStreams(zorxModelPolygon*, rxVertexSource* streams, const zokxZod& index, uint32_t g,
                                           uint32_t m) {
  const uint8_t* record = index.MeshRecord(g, m);
  zokxZodLayout layout;
  zokxZodDecodeVertexFormat(record[kMeshVertexCode], record[kMeshUvCode], &layout);
  BuildStreams(streams, layout, index.Stream1Data(g, m), layout.Stride1(), Read16(record + kMeshVertexCount),
               &IsStream1Element);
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
    BuildSkinnedStreams(this, streams, index, g, m);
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
  for (zorxModelMaterial* material : materials) delete material;
  materials.clear();
}

zorxModelMaterial* zorxModelPolygon::CurrentMaterial() const {
  const uint32_t subPass = zorxGetModelSubPass();
  if (subPass < materials.size()) return materials[subPass];
  return defaultSlot < materials.size() ? materials[defaultSlot] : nullptr;
}

int64_t zorxModelPolygon::Skin(const zorxModelDrawRecord&) {
  if (!skinning) return -1;
  return -1;  // skinning objects come with the skinning worker
}

void zorxModelPolygon::Draw(rxCommandList* list, zorxSortKey key, const zorxModelDrawRecord&) {
  zorxModelMaterial* material = CurrentMaterial();
  // A skinned mesh's positions live in its skinning object; without one
  // there is nothing to draw.
  if (!list || !material || !indices || !streams || (skinned && !skinning)) return;
  {
    zorxRecursiveLockScope hold(&material->lock);
    material->UpdateConstants(list, key);
    material->RecordCommands(list, key);
  }
  rxDrawCommand_RenderPolygon* c = zorxRecordRenderPolygon(list, key);
  if (!c) return;
  rxFillVertexStreams(c, streams->streams);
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
