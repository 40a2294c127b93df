#include "render/zokxtrailbase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include "animation/zokxeffectinterface.h"
#include "animation/zokxtrailmodel.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxmodeldrawstate.h"
#include "effects/zokxtraildrawitem.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxmaterial.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunktrail.h"
#include "render/zokxtraildrawpool.h"
#include "render/zokxtrailforcefield.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"

namespace {

zokxVector3 Plus(const zokxVector3& a, const zokxVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zokxVector3 Minus(const zokxVector3& a, const zokxVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zokxVector3 Times(const zokxVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Unit length; a vector of no length stays as it is.
zokxVector3 Unit(const zokxVector3& a) {
  const float length = a.Length();
  return length > 0.0f ? Times(a, 1.0f / length) : a;
}

zokxVector3 WorldTranslation(const zokxTransformNode* node) { return node->GetWorldMatrix().GetTranslation(); }

bool HasPatternName(const zokxTrailModel* model) {
  const char* name = model->textureChunk != nullptr ? model->textureChunk->GetName() : nullptr;
  return name != nullptr && std::strstr(name, "_#0") != nullptr;
}

// The first material chunk of a model, or null.
const zokxChunkMaterial* FirstMaterial(const zokxTrailModel* model) {
  for (const zokxMaterial* m : model->materialObjects)
    if (m != nullptr) return m->chunk;
  return nullptr;
}

}  // namespace

zokxTrailBase::zokxTrailBase() {
  lock_.Enable();
  drawDesc.flags = kDefaultStateFlags;
  drawDesc.shader = kShaderId;
  drawDesc.textureLevel = kTextureLevel;
}

zokxTrailBase::~zokxTrailBase() {
  ReleaseResources();
  lock_.Disable();
}

// ---- effect operations ----

int32_t zokxTrailBase::ApplyParam(const zokxEffectParam* record) {
  if (record == nullptr || record->kind != 4 || record->intValue == 0) return 0;
  largeBuffer_ = 1;
  return 1;
}

int32_t zokxTrailBase::SetPattern(int32_t index) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  pattern_ = index;
  if (index >= 0) refreshMaterial_ = 1;
  return 1;
}

int32_t zokxTrailBase::UpdateNow() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (parentCoord == nullptr || positionCoord == nullptr || strip_.empty()) return 1;
  const zokxVector3 move0 = Minus(WorldTranslation(parentCoord), strip_.front().p0);
  const zokxVector3 move1 = Minus(WorldTranslation(positionCoord), strip_.front().p1);
  for (zokxTrailSample& s : strip_) {
    s.p0 = Plus(s.p0, move0);
    s.p1 = Plus(s.p1, move1);
  }
  return 1;
}

int32_t zokxTrailBase::SetParentCoord(zokxTransformNode* node) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return zokxTrailElement::SetParentCoord(node);
}

int32_t zokxTrailBase::SetPositionCoord(zokxTransformNode* node) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return zokxTrailElement::SetPositionCoord(node);
}

void zokxTrailBase::SetSpeed(float value) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxTrailElement::SetSpeed(value);
}

void zokxTrailBase::OnStop(int32_t fadeFrames) {
  zokxTrailElement::OnStop(fadeFrames);
  RequestUpdate();
  zokxScopedLock guard(&lock_);
  guard.Lock();
  owner_ = nullptr;
  lastFrame_ = -1;
  for (zokxTrailForceField* f = fields_; f != nullptr; f = f->next) f->Detach();
}

int32_t zokxTrailBase::GetSampleCount() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return static_cast<int32_t>(history_.size()) + 1;
}

void zokxTrailBase::DetachFromChunk() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (ownParams_ == 0 && params_ != nullptr) {
    auto* copy = static_cast<zokxTrailParams*>(zokxNewArray(sizeof(zokxTrailParams), __FILE__, __LINE__));
    if (copy != nullptr) {
      *copy = *params_;
      paramsCopy_ = copy;
      params_ = copy;
      ownParams_ = 1;
    }
  }
  if (ownSwitches_ == 0 && switches_ != nullptr && switches_->count != 0 && switches_->words != nullptr) {
    auto* table = ZOKX_NEW zokxTrailTimingTable();
    auto* words = static_cast<uint32_t*>(zokxNewArray(sizeof(uint32_t) * switches_->count, __FILE__, __LINE__));
    if (table != nullptr && words != nullptr) {
      std::memcpy(words, switches_->words, sizeof(uint32_t) * switches_->count);
      table->count = switches_->count;
      table->words = words;
      switchesCopy_ = table;
      switches_ = table;
      ownSwitches_ = 1;
    } else {
      zokxDelete(words);
      zokxDestroy(table);
    }
  }
}

int32_t zokxTrailBase::CreateResources() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  drawDesc = zorxPolygonDesc{};
  drawDesc.flags = kDefaultStateFlags;
  drawDesc.shader = kShaderId;
  drawDesc.texture = 0;
  drawDesc.textureLevel = kTextureLevel;
  if (vertices_ == nullptr) {
    uint64_t count = kLargeBufferVertices;
    if (largeBuffer_ == 0) {
      const uint64_t s = params_ != nullptr ? params_->subdivisions : 0;
      const uint64_t l = params_ != nullptr ? params_->historyLength : 0;
      count = s * l * 4;
    }
    // Counts come from the file: a buffer past this size is refused.
    if (count != 0 && count <= kLargeBufferVertices * 16) {
      vertices_ = static_cast<zokxTrailVertex*>(zokxNewArray(sizeof(zokxTrailVertex) * count, __FILE__, __LINE__));
      if (vertices_ != nullptr) {
        std::memset(static_cast<void*>(vertices_), 0, sizeof(zokxTrailVertex) * count);
        capacity_ = static_cast<uint32_t>(count);
      }
    }
  }
  alphaFade_ = 1.0f;
  widthFade_ = 1.0f;
  return 1;
}

int32_t zokxTrailBase::RequestUpdate() {
  const int32_t frame = owner_ != nullptr ? owner_->GetFrame() : -1;
  zokxTrailDrawPool::Get().PostJob(this, zokxTrailDrawJob::kUpdate, frame);
  return 1;
}

int32_t zokxTrailBase::RequestDraw() {
  zokxTrailDrawPool::Get().PostJob(this, zokxTrailDrawJob::kDraw, 0);
  return 1;
}

void zokxTrailBase::ReleaseResources() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  while (fields_ != nullptr) RemoveForceField(fields_);
  history_.clear();
  strip_.clear();
  zokxDestroy(model_);
  model_ = nullptr;
  zokxDelete(vertices_);
  vertices_ = nullptr;
  capacity_ = 0;
  written_ = 0;
  if (switchesCopy_ != nullptr) {
    zokxDelete(switchesCopy_->words);
    zokxDestroy(switchesCopy_);
    switchesCopy_ = nullptr;
  }
  zokxDelete(paramsCopy_);
  paramsCopy_ = nullptr;
  // Nothing of the chunk is used from here on.
  params_ = nullptr;
  switches_ = nullptr;
  ownParams_ = ownSwitches_ = 0;
}

uint32_t zokxTrailBase::GetVertexBufferBytes() const {
  return params_ != nullptr ? params_->subdivisions * params_->historyLength * 256 : 0;
}

uint32_t zokxTrailBase::GetPointCount() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return static_cast<uint32_t>(strip_.size());
}

uint32_t zokxTrailBase::GetHistoryLength() const { return params_ != nullptr ? params_->historyLength : 0; }

uint32_t zokxTrailBase::GetSubdivisionLimit() const { return params_ != nullptr ? params_->subdivisions : 0; }

uint32_t zokxTrailBase::ScaledSubdivisions() const {
  const uint32_t s = GetSubdivisionLimit();
  if (speed <= 0.0f) return s;
  return std::max<uint32_t>(1, static_cast<uint32_t>(static_cast<float>(s) * speed));
}

uint32_t zokxTrailBase::ScaledHistoryLength() const {
  const uint32_t l = GetHistoryLength();
  if (speed <= 0.0f) return l;
  const float reciprocal = 1.0f / speed;
  return static_cast<uint32_t>(static_cast<float>(l) * reciprocal);
}

// ---- set-up ----

void zokxTrailBase::SetOwner(zokxEffectInterface* owner) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  owner_ = owner;
  lastFrame_ = -1;
}

void zokxTrailBase::SetModel(const zokxChunkBillboard* chunk) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxDestroy(model_);
  model_ = chunk != nullptr ? ZOKX_NEW zokxTrailModel(chunk) : nullptr;
  if (model_ == nullptr) return;
  // A model with neither a texture nor pattern textures keeps the state.
  if (model_->texture == nullptr && !HasPatternName(model_)) return;
  refreshMaterial_ = 1;
}

void zokxTrailBase::AddForceField(zokxTrailForceField* field) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  field->trail = this;
  field->next = nullptr;
  field->prev = nullptr;
  if (fields_ == nullptr) {
    fields_ = field;
  } else {
    zokxTrailForceField* last = fields_;
    while (last->next != nullptr) last = last->next;
    last->next = field;
    field->prev = last;
  }
  ++fieldCount_;
}

void zokxTrailBase::UnlinkForceField(zokxTrailForceField* field) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (field == nullptr || field->trail != this) return;
  if (field->prev != nullptr) field->prev->next = field->next;
  if (field->next != nullptr) field->next->prev = field->prev;
  if (fields_ == field) fields_ = field->next;
  field->next = field->prev = nullptr;
  field->trail = nullptr;
  --fieldCount_;
}

void zokxTrailBase::RemoveForceField(zokxTrailForceField* field) {
  if (field == nullptr || field->trail != this) return;
  UnlinkForceField(field);
  field->OnDetach();
  zokxDestroy(field);
}

// ---- update ----

float zokxTrailBase::Width(float t) const {
  const float k1 = params_->widthKey1 / 255.0f;
  const float k2 = params_->widthKey2 / 255.0f;
  const float k3 = params_->widthKey3 / 255.0f;
  const float m = params_->widthMiddle / 255.0f;
  if (m == 0.0f) return k2 + (k3 - k2) * t;
  if (t <= m) return k1 + (k2 - k1) * t / m;
  const float rest = 1.0f - m;
  return k2 + (k3 - k2) * (rest > 0.0f ? std::min(1.0f, (t - m) / rest) : 1.0f);
}

void zokxTrailBase::BuildSegment(uint32_t i, uint32_t subdivisions, float w0, float w1) {
  if (history_.size() < 2) return;
  const zokxTrailSample& a = history_[i];
  const zokxTrailSample& b = history_[i + 1];
  const zokxTrailSample& c = history_[i + 2];
  const zokxVector3* pa[2] = {&a.p0, &a.p1};
  const zokxVector3* pb[2] = {&b.p0, &b.p1};
  const zokxVector3* pc[2] = {&c.p0, &c.p1};
  zokxVector3 dA[2], dB[2];
  float lengthA[2], lengthB[2];
  float bend = 0.0f;
  for (int j = 0; j < 2; ++j) {
    dA[j] = Minus(*pa[j], *pb[j]);
    dB[j] = Minus(*pb[j], *pc[j]);
    const float qa = dA[j].LengthSquared();
    const float qb = dB[j].LengthSquared();
    if (qa > FLT_MIN && qb > FLT_MIN) {
      const float cosine = Dot(Times(dA[j], 1.0f / std::sqrt(qa)), Times(dB[j], 1.0f / std::sqrt(qb)));
      bend += std::fabs(cosine - 1.0f) * 0.95f + 0.05f;
    }
  }
  const uint32_t n = std::min<uint32_t>(1 + static_cast<uint32_t>(64.0f * bend), subdivisions);
  for (int j = 0; j < 2; ++j) {
    lengthA[j] = dA[j].Length();
    lengthB[j] = dB[j].Length();
    if (!(lengthA[j] > FLT_MIN) || !(lengthB[j] > FLT_MIN)) return;
    dA[j] = Times(dA[j], 1.0f / lengthA[j]);
    dB[j] = Times(dB[j], 1.0f / lengthB[j]);
  }
  strip_.reserve(strip_.size() + n);
  for (int32_t k = static_cast<int32_t>(n) - 1; k >= 0; --k) {
    const float g = static_cast<float>(k + 1) / (static_cast<float>(n) + 0.5f);
    const float h = 0.5f + 0.5f * g;
    zokxTrailSample point;
    zokxVector3* out[2] = {&point.p0, &point.p1};
    for (int j = 0; j < 2; ++j) {
      const zokxVector3 dir = Unit(Plus(Times(dA[j], h), Times(dB[j], 1.0f - h)));
      *out[j] = Plus(*pb[j], Times(dir, lengthA[j] * g));
    }
    const zokxVector3 d = Minus(point.p0, point.p1);
    const float along = std::min(1.0f, (static_cast<float>(k) + 0.5f) / static_cast<float>(n));
    const float width = w0 * along + w1 * (1.0f - along);
    point.p0 = Minus(point.p0, Times(d, (1.0f - width) / 2.0f));
    point.p1 = Plus(point.p1, Times(d, (1.0f - width) / 2.0f));
    if (widthFade_ != 1.0f) {
      point.p0 = Minus(point.p0, Times(d, (1.0f - widthFade_) * width / 2.0f));
      point.p1 = Plus(point.p1, Times(d, (1.0f - widthFade_) * width / 2.0f));
    }
    strip_.push_back(point);
  }
}

void zokxTrailBase::RunUpdate(int32_t frame) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (parentCoord == nullptr || positionCoord == nullptr || params_ == nullptr) return;
  const bool stopping = GetStopping() != 0;
  bool sample = true;
  if (frame == -1) {
    frame = lastFrame_;
    emitting_ = 0;
    sample = false;
  }
  if (frame != lastFrame_) {
    if (frame < lastFrame_) switchIndex_ = 0;
    lastFrame_ = frame;
    if (switches_ != nullptr && switchIndex_ < switches_->count) {
      const uint32_t word = switches_->words[switchIndex_];
      if (static_cast<int64_t>(word & zokxTrailTimingTable::kTimeMask) <= frame) {
        if ((word & zokxTrailTimingTable::kEmit) != 0) {
          emitting_ = 1;
          if (!stopping) alphaFade_ = widthFade_ = 1.0f;
        } else {
          emitting_ = 0;
        }
        ++switchIndex_;
      }
    }
  }
  if (!sample && !stopping) return;

  if (!stopping) {
    for (zokxTrailForceField* f = fields_; f != nullptr; f = f->next) f->Apply(&history_);
    zokxTrailSample s;
    s.p0 = WorldTranslation(parentCoord);
    s.p1 = WorldTranslation(positionCoord);
    history_.push_front(s);
  }

  if (stopping || emitting_ == 0) {
    if ((params_->flags & zokxTrailParams::kFlagAlphaFade) != 0 && !history_.empty())
      alphaFade_ = std::max(0.0f, alphaFade_ - params_->alphaFadeStep / 255.0f);
    if ((params_->flags & zokxTrailParams::kFlagWidthFade) != 0)
      widthFade_ = std::max(0.0f, widthFade_ - params_->widthFadeStep / 255.0f);
  }

  const uint32_t s = ScaledSubdivisions();
  const uint32_t l = ScaledHistoryLength();
  strip_.clear();
  const int64_t segments = static_cast<int64_t>(history_.size()) - 2;
  if (l > 0) {
    for (int64_t i = 0; i < segments && i < static_cast<int64_t>(l); ++i) {
      const float w0 = Width(static_cast<float>(i) / static_cast<float>(segments));
      const float w1 = Width(std::min(1.0f, static_cast<float>(i + 1) / static_cast<float>(segments)));
      BuildSegment(static_cast<uint32_t>(i), s, w0, w1);
    }
  }

  if (stopping) {
    if (!history_.empty()) history_.pop_back();
  } else if (emitting_ == 0) {
    for (int k = 0; k < 2 && history_.size() >= 2; ++k) history_.pop_back();
  }
  while (history_.size() > l) history_.pop_back();
  const uint64_t most = static_cast<uint64_t>(s) * l;
  while (!strip_.empty() && strip_.size() >= most) strip_.pop_back();

  if (model_ != nullptr) model_->Update(true);
}

// ---- draw ----

void zokxTrailBase::RefreshMaterial() {
  if (model_ == nullptr) return;
  if (const zokxChunkMaterial* m = FirstMaterial(model_)) {
    uint32_t flags = m->blendValue & ~0x00C0u;
    if ((m->renderValue & 0x1) == 0) flags |= kZorxPolygonStage4;
    flags |= (m->renderValue & 0x2) != 0 ? kZorxPolygonDepthAlways : kZorxPolygonNoDepthWrite;
    if (m->cullCode == 0 || m->cullCode == 3) flags |= 0x20;
    if (m->cullCode == 2) flags |= 0x10;
    drawDesc.flags = flags != 0 ? flags : kDefaultStateFlags;
  }
  if (pattern_ > 0 && HasPatternName(model_)) {
    zokxTextureIdManager* ids = zokxTextureIdManager::Get();
    const zokxChunkMapEntry* t = model_->textureChunk;
    if (ids != nullptr) drawDesc.texture = ids->Find(t->GetPath(), t->GetName()) + static_cast<uint32_t>(pattern_);
  } else if (const zokxChunkTexture* set = model_->texture) {
    drawDesc.texture = set->GetBaseId();
    if (pattern_ >= 0 && pattern_ < set->GetTextureCount()) drawDesc.texture += static_cast<uint32_t>(pattern_);
  }
  refreshMaterial_ = 0;
}

void zokxTrailBase::ColorAt(float d, float out[4]) const {
  const float* from = params_->colorKey2;
  const float* to = params_->colorKey3;
  float t = d;
  const float m = params_->colorMiddle;
  if (m != 0.0f) {
    if (d < m) {
      from = params_->colorKey1;
      to = params_->colorKey2;
      t = d / m;
    } else {
      t = m < 1.0f ? (d - m) / (1.0f - m) : 0.0f;
    }
  }
  for (int c = 0; c < 4; ++c) out[c] = from[c] + (to[c] - from[c]) * t;
  out[3] *= alphaFade_;
}

void zokxTrailBase::RunDraw() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const bool attached = parentCoord != nullptr && positionCoord != nullptr;
  if (attached && refreshMaterial_ != 0) RefreshMaterial();

  // The model's texture-coordinate state: offset, scale, range start and
  // end, and the draw value.
  float offset[2] = {0, 0}, scale[2] = {0, 0}, rangeStart[2] = {0, 0}, rangeEnd[2] = {0, 0};
  if (attached && model_ != nullptr) {
    zokxTrailMaterialValues values;
    model_->GetMaterialValues(&values);
    std::memcpy(offset, values.pairA, sizeof offset);
    std::memcpy(scale, values.pairB, sizeof scale);
    std::memcpy(rangeStart, values.pairC, sizeof rangeStart);
    std::memcpy(rangeEnd, values.pairD, sizeof rangeEnd);
    if (model_->chunk != nullptr && model_->chunk->TrackMode(zokxBillboard::kWordA) != 0)
      std::memcpy(&drawValue_, &values.wordA, sizeof drawValue_);
  }

  written_ = 0;
  const size_t points = strip_.size();
  if (points < 2 || vertices_ == nullptr || params_ == nullptr) return;
  float total[2] = {0, 0};
  strip_[0].length0 = strip_[0].length1 = 0.0f;
  for (size_t q = 1; q < points; ++q) {
    total[0] += Minus(strip_[q].p0, strip_[q - 1].p0).Length();
    total[1] += Minus(strip_[q].p1, strip_[q - 1].p1).Length();
    strip_[q].length0 = total[0];
    strip_[q].length1 = total[1];
  }
  const bool withModel = model_ != nullptr;
  const float u[2] = {withModel ? offset[0] + (rangeEnd[0] - rangeStart[0]) * scale[0] : 1.0f,
                      withModel ? offset[0] : 0.0f};
  uint32_t index = 0;
  for (size_t q = 0; q + 1 < points; ++q) {
    for (size_t r = q; r <= q + 1; ++r) {
      const zokxTrailSample& p = strip_[r];
      const zokxVector3* edge[2] = {&p.p0, &p.p1};
      const float along[2] = {p.length0, p.length1};
      for (int j = 0; j < 2; ++j, ++index) {
        if (index >= capacity_) continue;
        zokxTrailVertex& v = vertices_[index];
        v.position[0] = edge[j]->x;
        v.position[1] = edge[j]->y;
        v.position[2] = edge[j]->z;
        const float d = total[j] > 0.0f ? along[j] / total[j] : 0.0f;
        v.v = offset[1] + d * (rangeEnd[1] - rangeStart[1]) * scale[1];
        v.u = u[j];
        ColorAt(d, v.color);
      }
    }
  }
  // Only whole quads that fit the buffer are drawn.
  written_ = std::min(index, capacity_) & ~3u;
  if (written_ == 0 || drawDesc.texture == 0) return;

  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxDrawCommandBuffer* buffer = env != nullptr ? env->GetCommandBuffer() : nullptr;
  if (buffer == nullptr) return;
  const float zero[3] = {0, 0, 0};
  const uint64_t noMask[2] = {0, 0};
  for (uint32_t e = 0; e < env->GetLayerRefCount(); ++e) {
    const zokxLayerSetRef* ref = env->GetLayerRefAt(e);
    const zokxLayerSelector* selector = ref != nullptr ? ref->GetSelector(kLayerId) : nullptr;
    zokxLayer* layer = selector != nullptr ? selector->Select(0.5f) : nullptr;
    if (layer == nullptr) continue;
    // The item carries its own copies of the description and the vertices:
    // the trail may be released and deleted before the layer is drawn.
    void* desc = buffer->Allocate(sizeof(zorxPolygonDesc));
    void* copy = buffer->Allocate(written_ * sizeof(zokxTrailVertex));
    if (desc == nullptr || copy == nullptr) continue;
    auto* ownDesc = new (desc) zorxPolygonDesc(drawDesc);
    std::memcpy(copy, vertices_, written_ * sizeof(zokxTrailVertex));
    zokxTrailDrawItem* item = zokxTrailDrawItem::Create(buffer, ownDesc, copy, static_cast<int32_t>(written_));
    if (item == nullptr) continue;
    const uint32_t blend =
        model_ != nullptr && FirstMaterial(model_) != nullptr ? FirstMaterial(model_)->blendValue : 0;
    zokxModelDrawState::Setup(&item->drawState, layer->GetView(), zokxMatrix44::IdentityMatrix(),
                              zokxMatrix44::IdentityMatrix(), nullptr, 1.0f, 1.0f, 1.0f, drawValue_, blend & 0xFF, zero,
                              noMask);
    layer->AddNode(item);
  }
}
