#include "renderbridge/zorxskinningobject.h"

#include <algorithm>
#include <cstring>

#include "app/rxcomputecontextpool.h"
#include "app/rxwindow.h"
#include "draw/rxbridgecommands.h"
#include "compute/rxcomputecontext.h"
#include "renderbridge/zorxcomputekernelset.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "renderbridge/zorxskinning.h"
#include "resource/rxbuffer.h"
#include "resource/rxconstantbuffer.h"
#include "base/rxholder.h"
#include "shader/rxshader.h"
#include "shader/rxshaderstage.h"

namespace {

constexpr uint32_t kImmutable = 1, kGpuWritten = 2, kCpuWritten = 3;
constexpr uint32_t kBoneSize = 64;

bool IsBlendIndices(uint32_t code) { return code >= 98 && code <= 113; }
bool IsBlendWeights(uint32_t code) { return code >= 114 && code <= 129; }

bool HasCode(const rxShader* kernel) { return kernel && kernel->Stage() && kernel->Stage()->Created(); }

template <class T>
void DeleteAndClear(T*& p) {
  delete p;
  p = nullptr;
}

// Runs a filled context the way every bridge dispatch does: wrapped in a
// ComputeContext command on the stack and executed under the device lock,
// which the render thread holds while it executes a frame.
void Execute(rxComputeContext* context) {
  rxDrawCommand_ComputeContext command(context);
  rxDeviceLock device;
  command.Execute();
}

}  // namespace

rxComputeContext* zorxTakeComputeContext() {
  rxWindow* window = rxWindow::GetCurrent();
  rxComputeContextPool* pool = window ? window->GetComputeContextPool() : nullptr;
  if (!pool) {
    // No window (headless tools and tests): a pool of the same kind, made
    // once and kept for the process.
    static rxComputeContextPool* own = [] {
      auto* p = new rxComputeContextPool;
      p->Initialize();
      return p;
    }();
    pool = own;
  }
  return pool->TakeWait();
}

zorxSkinningObject::zorxSkinningObject() = default;

zorxSkinningObject::~zorxSkinningObject() {
  for (rxBuffer** b :
       {&vertexInfo_, &weightBuffer_, &bones_, &source_, &morphWeight_, &outputA_, &outputB_, &offsets12_, &offsets16_})
    DeleteAndClear(*b);
  DeleteAndClear(offsetConstants_);
  DeleteAndClear(countConstants_);
}

void zorxSkinningObject::Init(zorxModelPolygon* owner) {
  owner_ = owner;
  if (!offsetConstants_) {
    offsetConstants_ = new rxConstantBufferHandle;
    offsetConstants_->Create(4);
  }
  if (!countConstants_) {
    countConstants_ = new rxConstantBufferHandle;
    countConstants_->Create(8);
  }
}

void zorxSkinningObject::SetBoneData(uint32_t code, uint32_t, const void* data, uint32_t vertexCount) {
  if (!data || (!IsBlendIndices(code) && !IsBlendWeights(code))) return;
  if (weights_.empty()) weights_.assign(vertexCount, Weights{{0, 0, 0, 0}, {0, 0, 0, 0}});
  weightCount_ = static_cast<uint32_t>(weights_.size());
  if (vertexCount_ == 0) vertexCount_ = vertexCount;
  const auto* in = static_cast<const uint8_t*>(data);
  // Both calls should give the same count; never more than the records.
  const uint32_t n = std::min<uint32_t>(vertexCount, weightCount_);
  for (uint32_t i = 0; i < n; ++i) {
    Weights& w = weights_[i];
    if (IsBlendIndices(code))
      std::memcpy(w.index, in + 16 * size_t(i), 16);
    else
      std::memcpy(w.weight, in + 16 * size_t(i), 16);
  }
}

void zorxSkinningObject::AddSourceElement(uint32_t code, uint32_t format, const void* data, uint32_t vertexCount) {
  layout_.AddElement(code, format);
  if (vertexCount_ == 0) vertexCount_ = vertexCount;
  if (!data || sourceArrays_.count(code)) return;
  const size_t bytes = size_t(vertexCount) * layout_.GetSize(code);
  const auto* p = static_cast<const uint8_t*>(data);
  sourceArrays_[code].assign(p, p + bytes);
}

uint32_t zorxSkinningObject::SkinKernelIndex() const {
  if (kind_ == kNoKernel) return kNoKernel;
  return zorxComputeKernelSet::kSkinBase + kind_ + (single_ ? 3 : 0);
}

rxResult zorxSkinningObject::Build(uint32_t boneCount) {
  if (source_) return kRxFail;
  const uint64_t vertices = weights_.empty() ? vertexCount_ : weights_.size();
  // 1. The bones the weights reach; an index past the mesh's bones with a
  // weight would read past the bone buffer at every skin.
  int64_t highest = -1;
  for (uint32_t i = 0; i < weightCount_ && i < weights_.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      const float w = weights_[i].weight[k];
      if (w == 0.0f) continue;  // a NaN weight counts as used
      const uint32_t bone = weights_[i].index[k];
      if (bone >= boneCount) return kRxFail;
      highest = std::max<int64_t>(highest, bone);
    }
  boneBytes_ = uint64_t(highest + 1 > 0 ? highest + 1 : 1) * kBoneSize;
  groups_ = static_cast<uint32_t>((vertices + 15) / 16);
  const uint32_t stride = layout_.Stride();
  const uint64_t bytes = uint64_t(stride) * vertices;
  if (bytes == 0 || bytes > 0xFFFFFFFFu) return kRxFail;
  interleavedBytes_ = static_cast<uint32_t>(bytes);
  vertexCount_ = vertices;

  // 2. Interleave the source elements in layout order.
  std::vector<uint8_t> interleaved(interleavedBytes_, 0);
  for (uint32_t id : layout_.Ids()) {
    auto it = sourceArrays_.find(id);
    if (it == sourceArrays_.end()) continue;
    uint32_t offset = 0;
    layout_.GetOffset(id, &offset);
    const uint32_t size = layout_.GetSize(id);
    const uint64_t available = size ? it->second.size() / size : 0;
    for (uint64_t v = 0; v < vertices && v < available; ++v)
      std::memcpy(&interleaved[v * stride + offset], &it->second[v * size], size);
  }
  sourceArrays_.clear();

  // 3. The source buffer, readable by the kernels and usable as vertices.
  source_ = new rxBuffer;
  if (rxFailed(source_->Create(interleaved.data(), interleavedBytes_, kCpuWritten, kRxBindRawRead | kRxBindVertex)))
    return kRxFail;

  // 4. Byte offsets of the elements the kernels skin, in layout order.
  std::vector<uint32_t> offsets12, offsets16;
  for (uint32_t id : layout_.Ids()) {
    uint32_t offset = 0;
    layout_.GetOffset(id, &offset);
    const uint32_t size = layout_.GetSize(id);
    if (size == 12) offsets12.push_back(offset);
    if (size == 16) offsets16.push_back(offset);
  }

  // 5. The element table over the source buffer.
  elements_.clear();
  for (size_t i = 0; i < layout_.Ids().size(); ++i) {
    Element e;
    e.code = layout_.Ids()[i];
    e.source = source_->GpuBuffer();
    e.vertexCount = static_cast<uint32_t>(vertices);
    e.stride = stride;
    layout_.GetOffset(e.code, &e.offset);
    e.format = layout_.Formats()[i];
    elements_.push_back(e);
  }

  // 6. Bones, weights, vertex info, morph weight.
  bones_ = new rxBuffer;
  if (rxFailed(bones_->CreateStructured(nullptr, kBoneSize, boneCount, kCpuWritten, kRxBindStructuredRead)))
    return kRxFail;
  weightBuffer_ = new rxBuffer;
  if (rxFailed(weightBuffer_->CreateStructured(weights_.data(), sizeof(Weights), static_cast<uint32_t>(weights_.size()),
                                               kImmutable, kRxBindStructuredRead)))
    return kRxFail;
  weights_.clear();
  weights_.shrink_to_fit();
  const uint32_t info[2] = {stride, static_cast<uint32_t>(vertices)};
  vertexInfo_ = new rxBuffer;
  if (rxFailed(vertexInfo_->CreateStructured(info, 8, 1, kImmutable, kRxBindStructuredRead))) return kRxFail;
  morphWeight_ = new rxBuffer;
  if (rxFailed(morphWeight_->CreateStructured(nullptr, 4, 1, kCpuWritten, kRxBindStructuredRead))) return kRxFail;

  // 7. Kernel kind, single flag and the three kernels.
  const size_t n12 = offsets12.size(), n16 = offsets16.size();
  if (n12 && n16) {
    kind_ = kBoth;
    single_ = n12 == 1 && n16 == 1;
  } else if (n12) {
    kind_ = kOnly12;
    single_ = n12 == 1;
  } else if (n16) {
    kind_ = kOnly16;
    single_ = n16 == 1;
  } else {
    kind_ = kNoKernel;
    single_ = 0;
  }
  if (kind_ != kNoKernel) {
    const uint32_t v = kind_ + (single_ ? 3 : 0);
    if (const zorxComputeKernelSet* set = zorxGetComputeKernelSet()) {
      skinKernel_ = set->Kernel(zorxComputeKernelSet::kSkinBase + v);
      morphAddKernel_ = set->Kernel(zorxComputeKernelSet::kMorphAddBase + v);
      morphFirstKernel_ = set->Kernel(zorxComputeKernelSet::kMorphFirstBase + v);
    }
  }
  count12_ = static_cast<uint8_t>(n12);
  count16_ = static_cast<uint8_t>(n16);

  // 8. The offsets buffers of the non-empty lists.
  if (n12) {
    offsets12_ = new rxBuffer;
    if (rxFailed(offsets12_->CreateStructured(offsets12.data(), 4, uint32_t(n12), kCpuWritten, kRxBindStructuredRead)))
      return kRxFail;
  }
  if (n16) {
    offsets16_ = new rxBuffer;
    if (rxFailed(offsets16_->CreateStructured(offsets16.data(), 4, uint32_t(n16), kCpuWritten, kRxBindStructuredRead)))
      return kRxFail;
  }
  return kRxOk;
}

void zorxSkinningObject::WriteCounts() {
  if (!countConstants_) return;
  if (auto* p = static_cast<uint32_t*>(countConstants_->MapImmediate())) {
    p[0] = count12_;
    p[1] = count16_;
    countConstants_->Unmap();
  }
}

rxResult zorxSkinningObject::Skin(const float* bones, const rxBuffer* buffer, uint32_t offset) {
  if (!source_ || !buffer || !HasCode(skinKernel_) || !offsetConstants_) return kRxFail;
  if (bones) {
    if (void* p = bones_->MapImmediate(nullptr)) {
      std::memcpy(p, bones, boneBytes_);
      bones_->Unmap(static_cast<uint32_t>(boneBytes_));
    }
  }
  if (auto* p = static_cast<uint32_t*>(offsetConstants_->MapImmediate())) {
    *p = offset;
    offsetConstants_->Unmap();
  }
  rxComputeContext* context = zorxTakeComputeContext();
  if (!context) return kRxFail;
  context->Reset();
  context->SetShader(skinKernel_);
  context->AddResource(0, buffer);
  context->AddConstantBuffer(0, offsetConstants_);
  context->AddResource(0, source_);
  context->AddResource(1, bones_);
  context->AddResource(2, weightBuffer_);
  context->AddResource(3, vertexInfo_);
  if (kind_ == kOnly12 || kind_ == kBoth) context->AddResource(4, offsets12_);
  if (kind_ == kOnly16 || kind_ == kBoth) context->AddResource(5, offsets16_);
  if (!single_) {
    WriteCounts();
    context->AddConstantBuffer(1, countConstants_);
  }
  context->SetDispatchSize(groups_, 1, 1);
  Execute(context);
  return kRxOk;
}

bool zorxSkinningObject::MakeOutputs() {
  if (!source_) return false;
  if (!outputA_) {
    outputA_ = new rxBuffer;
    outputA_->Create(nullptr, interleavedBytes_, kGpuWritten, kRxBindRawWrite);
  }
  if (!outputB_) {
    outputB_ = new rxBuffer;
    outputB_->Create(nullptr, interleavedBytes_, kGpuWritten, kRxBindRawRead);
  }
  return outputA_->GpuBuffer() && outputB_->GpuBuffer();
}

void zorxSkinningObject::CopyOutput(void* destination) {
  if (!destination || !outputA_ || !outputA_->GpuBuffer()) return;
  if (const void* p = outputA_->GpuBuffer()->Readback()) std::memcpy(destination, p, interleavedBytes_);
}

// Skin into output A; the kernels read the destination offset from their
// constants, so output A gets offset 0 written and bound like any skin.
rxResult zorxSkinningObject::SkinToOutput(const float* bones, void* destination, uint32_t) {
  if (!MakeOutputs()) return kRxFail;
  const rxResult r = Skin(bones, outputA_, 0);
  if (rxSucceeded(r)) CopyOutput(destination);
  return r;
}

zorxSkinningObject* zorxSkinningObject::StepObject(uint32_t step, const int32_t* ids) {
  if (step == 0) return this;
  if (!ids) return nullptr;
  zorxModelPolygon* target = zorxModelPolygon::FindRegistered(owner_, static_cast<uint32_t>(ids[step - 1]));
  zorxSkinningObject* t = target ? target->skinning : nullptr;
  // A target must have this mesh's vertices, one for one.
  if (!t || !t->Built() || t->VertexCount() != VertexCount() || t->OutputStride() != OutputStride()) return nullptr;
  return t;
}

rxResult zorxSkinningObject::MorphStep(zorxSkinningObject* t, float weight, const float* bones, bool first) {
  if (!MakeOutputs() || !t->MakeOutputs()) return kRxFail;
  const rxShader* kernel = first ? morphFirstKernel_ : morphAddKernel_;
  if (!HasCode(kernel)) return kRxFail;
  if (first) {
    // The base: skinned, or its source as it is.
    if (bones) {
      t->SkinToOutput(bones, nullptr, 0);
    } else {
      t->outputA_->GpuBuffer()->CopyFrom(*t->source_->GpuBuffer());
    }
  } else {
    // A target: only its output B (its source vertices) is read.
    t->outputB_->GpuBuffer()->CopyFrom(*t->source_->GpuBuffer());
  }
  if (void* p = t->morphWeight_->MapImmediate(nullptr)) {
    std::memcpy(p, &weight, 4);
    t->morphWeight_->Unmap(4);
  }
  rxComputeContext* context = zorxTakeComputeContext();
  if (!context) return kRxFail;
  context->Reset();
  context->SetShader(kernel);
  context->AddResource(0, outputA_);
  if (!first) context->AddResource(4, t->outputB_);
  if (!single_) {
    WriteCounts();
    context->AddConstantBuffer(1, countConstants_);
  }
  context->AddResource(0, vertexInfo_);
  context->AddResource(1, t->morphWeight_);
  if (kind_ == kOnly12 || kind_ == kBoth) context->AddResource(2, offsets12_);
  if (kind_ == kOnly16 || kind_ == kBoth) context->AddResource(3, offsets16_);
  context->SetDispatchSize(groups_, 1, 1);
  Execute(context);
  return kRxOk;
}

rxResult zorxSkinningObject::Morph(uint32_t targetCount, const int32_t* ids, const float* weights, const float* bones,
                                   void* destination) {
  // Without its first kernel the job does nothing.
  if (!source_ || !weights || !HasCode(morphFirstKernel_)) return kRxFail;
  const uint32_t n = std::min(targetCount, kMaxMorphTargets);
  rxResult result = kRxOk;
  for (uint32_t i = 0; i <= n; ++i) {
    zorxSkinningObject* t = StepObject(i, ids);
    if (!t) continue;
    const rxResult r = MorphStep(t, weights[i], bones, i == 0);
    if (rxFailed(r) && i == 0) result = r;
  }
  CopyOutput(destination);
  return result;
}

rxResult zorxSkinningObject::RunMorphJob(const zorxSkinningJob& job) {
  return Morph(job.targetCount, job.targets, job.weights, job.bones, job.destination);
}

void zorxSkinningObject::AddSourceStreams(rxDrawCommand_RenderPolygon* command) const {
  if (!command) return;
  for (const Element& e : elements_)
    command->streams.Insert(e.code, rxStreamBinding{e.source, e.vertexCount, e.stride, e.offset, e.format});
}
