// The skinned vertex builder of one skinned mesh. At load time the mesh hands
// it the per-vertex source elements (position, normal, binormal, tangent)
// and the bone weights and indices; Build interleaves the elements into one
// GPU buffer (the output keeps that interleaved layout), uploads the weights
// and picks its compute kernels. Each frame the skinning thread either skins
// the mesh with the frame's bone matrices straight into a GPU ring buffer
// (Skin), or blends morph targets, skins them and copies the result into CPU
// ring memory (Morph). Frames without deformation draw the source buffer
// directly (AddSourceStreams).
//
// Set-up runs on one loading thread, the per-frame operations only on the
// skinning thread, one job at a time; the object takes no lock of its own.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/rxresult.h"
#include "vertex/rxvertexlayout.h"

class rxBuffer;
class rxGpuBuffer;
class rxConstantBufferHandle;
class rxDrawCommand_RenderPolygon;
class rxShader;
class zorxModelPolygon;
struct zorxSkinningJob;

class zorxSkinningObject {
 public:
  // Kernel kinds: which element sizes the mesh skins.
  enum : uint32_t { kOnly12 = 0, kOnly16 = 1, kBoth = 2, kNoKernel = 0xFFFFFFFFu };
  // At most this many morph targets (the job carries 8 weights: the base's,
  // then one per target).
  static constexpr uint32_t kMaxMorphTargets = 7;

  // One source element of the interleaved source buffer.
  struct Element {
    uint32_t code = 0;
    const rxGpuBuffer* source = nullptr;
    uint32_t vertexCount = 0;
    uint32_t stride = 0;
    uint32_t offset = 0;
    uint32_t format = 0;
  };
  // Per-vertex weights record: four weights, four bone indices.
  struct Weights {
    float weight[4];
    uint32_t index[4];
  };

  zorxSkinningObject();
  virtual ~zorxSkinningObject();
  zorxSkinningObject(const zorxSkinningObject&) = delete;
  zorxSkinningObject& operator=(const zorxSkinningObject&) = delete;

  // Stores the owner and creates the two constant buffers.
  void Init(zorxModelPolygon* owner);
  // Blend indices (codes 98-113) or blend weights (114-129), 16 bytes per
  // vertex; the first call sizes the weight records; other codes are ignored.
  void SetBoneData(uint32_t code, uint32_t format, const void* data, uint32_t vertexCount);
  // A source element (position, normal, binormal, tangent): added to the
  // source layout and its vertices copied (once per code).
  void AddSourceElement(uint32_t code, uint32_t format, const void* data, uint32_t vertexCount);
  // Builds the GPU buffers and picks the kernels. 0; 0x80000000 when a vertex
  // names a bone at or past boneCount with a weight that is not 0 (the mesh
  // would read past its bones every frame), or a buffer cannot be made.
  virtual rxResult Build(uint32_t boneCount);
  virtual int Reserved0() { return 0; }
  // Skins with the bone matrices (4x4 floats each) into the GPU buffer at a
  // byte offset. 0, or the failure (no kernel, no compute context).
  virtual rxResult Skin(const float* bones, const rxBuffer* buffer, uint32_t offset);
  // Skins into output A; with a destination, output A is then read back and
  // copied there.
  virtual rxResult SkinToOutput(const float* bones, void* destination, uint32_t unused);
  virtual void Reserved1() {}
  // Blends the base mesh (weights[0]) and up to seven targets (weights[i] for
  // target ids[i - 1]), skinned with the bones when given, into output A and
  // copies output A to the destination. A target id that names no registered
  // mesh, or one whose vertex count or stride differs, is skipped.
  virtual rxResult Morph(uint32_t targetCount, const int32_t* ids, const float* weights, const float* bones,
                         void* destination);
  virtual rxResult RunMorphJob(const zorxSkinningJob& job);

  // Streams of the source buffer for a draw without deformation: one per
  // element the command does not bind yet.
  void AddSourceStreams(rxDrawCommand_RenderPolygon* command) const;

  // What the build produced (for the model polygon and for tests).
  const rxVertexLayout& OutputLayout() const { return layout_; }
  uint32_t OutputStride() const { return layout_.Stride(); }
  uint32_t VertexCount() const { return static_cast<uint32_t>(vertexCount_); }
  uint64_t BoneBytes() const { return boneBytes_; }
  uint32_t Groups() const { return groups_; }
  uint32_t KernelKind() const { return kind_; }
  bool Single() const { return single_ != 0; }
  uint32_t SkinKernelIndex() const;
  uint32_t Count12() const { return count12_; }
  uint32_t Count16() const { return count16_; }
  const std::vector<Element>& ElementTable() const { return elements_; }
  zorxModelPolygon* Owner() const { return owner_; }
  bool Built() const { return source_ != nullptr; }

 private:
  // The skinning object of a morph step: this one for step 0, else the
  // target's, or null when it cannot take part.
  zorxSkinningObject* StepObject(uint32_t step, const int32_t* ids);
  rxResult MorphStep(zorxSkinningObject* t, float weight, const float* bones, bool first);
  bool MakeOutputs();
  void WriteCounts();
  rxResult Dispatch(const rxShader* kernel, const rxBuffer* written, bool withOffset, bool morphAdd,
                    const zorxSkinningObject* t);
  void CopyOutput(void* destination);

  zorxModelPolygon* owner_ = nullptr;
  std::vector<Weights> weights_;
  uint64_t boneBytes_ = 0;
  uint32_t groups_ = 0;
  rxConstantBufferHandle* offsetConstants_ = nullptr;
  rxConstantBufferHandle* countConstants_ = nullptr;
  const rxShader* skinKernel_ = nullptr;
  const rxShader* morphAddKernel_ = nullptr;
  const rxShader* morphFirstKernel_ = nullptr;
  uint32_t kind_ = kNoKernel;
  rxBuffer* vertexInfo_ = nullptr;
  rxBuffer* weightBuffer_ = nullptr;
  rxBuffer* bones_ = nullptr;
  rxBuffer* source_ = nullptr;
  rxBuffer* morphWeight_ = nullptr;
  rxBuffer* outputA_ = nullptr;
  rxBuffer* outputB_ = nullptr;
  rxBuffer* offsets12_ = nullptr;
  rxBuffer* offsets16_ = nullptr;
  rxVertexLayout layout_;
  uint32_t interleavedBytes_ = 0;
  std::map<uint32_t, std::vector<uint8_t>> sourceArrays_;
  uint8_t count12_ = 0, count16_ = 0;
  uint32_t single_ = 0;
  std::vector<Element> elements_;
  uint64_t vertexCount_ = 0;
  uint32_t weightCount_ = 0;
};

// A compute context of the render system, waiting while all are out. The
// window's pool; without a window (headless tools and tests) a pool the
// bridge keeps for the process.
class rxComputeContext;
rxComputeContext* zorxTakeComputeContext();
