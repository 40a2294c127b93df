#include "object/zoscgraph.h"

#include <cstring>
#include <new>

#include "memory/zoscmemory.h"

namespace {

float GraphBitsToFloat(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, 4);
  return value;
}

uint32_t GraphFloatToBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

uint32_t GraphCommandWord(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  uint32_t word = 0;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

}  // namespace

zoscResult zoscGraph::Bind(zoscGraphDesc* desc, zoscGraphStore* store) {
  if (desc == nullptr) return kZoscNullPointer;
  desc_ = desc;
  store_ = store;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  return kZoscOk;
}

zoscResult zoscGraph::Update() {
  changedNow_ = changedNext_;
  changedNext_ = false;
  return kZoscOk;
}

uint32_t zoscGraph::RowWord(uint32_t row, uint32_t word) const {
  if (desc_ == nullptr || row >= desc_->curveCount || desc_->curves == nullptr) return 0;
  return desc_->curves[row].words[word];
}

zoscGraphPoint* zoscGraph::Points(uint32_t row) const {
  if (desc_ == nullptr || row >= desc_->curveCount || desc_->curves == nullptr) return nullptr;
  return static_cast<zoscGraphPoint*>(const_cast<void*>(desc_->curves[row].points));
}

float zoscGraph::GetValueA() const { return desc_ != nullptr ? GraphBitsToFloat(desc_->valueA) : 0.0f; }

float zoscGraph::GetValueB() const { return desc_ != nullptr ? GraphBitsToFloat(desc_->valueB) : 0.0f; }

float zoscGraph::Evaluate(float x, uint32_t row) const {
  const zoscGraphPoint* p = Points(row);
  if (p == nullptr) return 0.0f;
  const uint32_t k = desc_->curves[row].pointCount;
  if (k == 0) return 0.0f;
  const bool zeroOutside = RowWord(row, kZoscGraphRowZeroOutside) != 0;
  if (x < GraphBitsToFloat(p[0].x)) return zeroOutside ? 0.0f : GraphBitsToFloat(p[0].y);
  if (x >= GraphBitsToFloat(p[k - 1].x)) return zeroOutside ? 0.0f : GraphBitsToFloat(p[k - 1].y);
  for (uint32_t i = 1; i < k; ++i) {
    const float x1 = GraphBitsToFloat(p[i].x);
    if (x >= x1) continue;
    const float x0 = GraphBitsToFloat(p[i - 1].x);
    const float t = (x - x0) / (x1 - x0);
    return (1.0f - t) * GraphBitsToFloat(p[i - 1].y) + t * GraphBitsToFloat(p[i].y);
  }
  return GraphBitsToFloat(p[k - 1].y);
}

void zoscGraph::EvaluateAll(float x, zoscGraphValue* out) const {
  if (out == nullptr) return;
  for (uint32_t i = 0; i < GetRowCount(); ++i) out[i] = {GetRowType(i), GetRowTarget(i), Evaluate(x, i)};
}

zoscResult zoscGraph::SetPoint(uint32_t row, uint32_t point, uint32_t which, float value) {
  zoscGraphPoint* p = Points(row);
  if (desc_ == nullptr || row >= desc_->curveCount || point >= desc_->curves[row].pointCount || p == nullptr) {
    return kZoscOutOfRange;
  }
  (which == 0 ? p[point].x : p[point].y) = GraphFloatToBits(value);
  changedNext_ = true;
  return kZoscOk;
}

zoscResult zoscGraph::RemovePoint(uint32_t row, uint32_t point) {
  zoscGraphPoint* p = Points(row);
  if (desc_ == nullptr || row >= desc_->curveCount || point >= desc_->curves[row].pointCount || p == nullptr) {
    return kZoscOutOfRange;
  }
  auto& curve = const_cast<zoscGraphDesc::Curve&>(desc_->curves[row]);
  for (uint32_t i = point + 1; i < curve.pointCount; ++i) p[i - 1] = p[i];
  --curve.pointCount;
  changedNext_ = true;
  return kZoscOk;
}

zoscResult zoscGraph::InsertPoint(uint32_t row, uint32_t point, float x, float y) {
  if (desc_ == nullptr || row >= desc_->curveCount) return kZoscOutOfRange;
  if (store_ == nullptr) return kZoscNullPointer;
  if (store_->GraphStoreVersion() != 3) return kZoscUnsupported;
  // A place past the row's end is not defined.
  if (point > desc_->curves[row].pointCount) return kZoscOutOfRange;
  const uint32_t rows = desc_->curveCount;
  uint64_t points = 1;
  for (uint32_t r = 0; r < rows; ++r) points += desc_->curves[r].pointCount;
  const uint64_t bytes =
      sizeof(zoscGraphDesc) + sizeof(zoscGraphDesc::Curve) * uint64_t{rows} + sizeof(zoscGraphPoint) * points;
  if (bytes > 0xFFFFFFFFu) return kZoscOutOfMemory;
  void* memory = zoscAlloc(static_cast<uint32_t>(bytes));
  if (memory == nullptr) return kZoscOutOfMemory;
  auto* fresh = new (memory) zoscGraphDesc();
  fresh->header = desc_->header;
  fresh->header.size = static_cast<uint32_t>(bytes);
  fresh->valueA = desc_->valueA;
  fresh->valueB = desc_->valueB;
  fresh->curveCount = rows;
  auto* curves = reinterpret_cast<zoscGraphDesc::Curve*>(fresh + 1);
  auto* placed = reinterpret_cast<zoscGraphPoint*>(curves + rows);
  for (uint32_t r = 0; r < rows; ++r) {
    const zoscGraphDesc::Curve& from = desc_->curves[r];
    zoscGraphDesc::Curve& to = *new (&curves[r]) zoscGraphDesc::Curve(from);
    const auto* old = static_cast<const zoscGraphPoint*>(from.points);
    to.points = placed;
    if (r != row) {
      for (uint32_t i = 0; i < from.pointCount; ++i) *placed++ = old[i];
      if (from.pointCount == 0) to.points = nullptr;
      continue;
    }
    for (uint32_t i = 0; i < point; ++i) *placed++ = old[i];
    *placed++ = {GraphFloatToBits(x), GraphFloatToBits(y)};
    for (uint32_t i = point; i < from.pointCount; ++i) *placed++ = old[i];
    to.pointCount = from.pointCount + 1;
  }
  fresh->curves = rows != 0 ? curves : nullptr;
  if (const zoscResult replaced = store_->ReplaceGraph(desc_, fresh); replaced != kZoscOk) {
    zoscFree(fresh);
    return replaced;
  }
  desc_ = fresh;
  changedNext_ = true;
  return kZoscOk;
}

zoscResult zoscGraph::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return GraphCommandWord(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("sgpv"): return SetPoint(word(0), word(1), word(2), GraphBitsToFloat(word(3)));
    case zoscFourCC("agpv"): return InsertPoint(word(0), word(1), GraphBitsToFloat(word(2)), GraphBitsToFloat(word(3)));
    case zoscFourCC("rgpv"): return RemovePoint(word(0), word(1));
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}
