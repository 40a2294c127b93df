#include "animation/zokxchunkbillboard.h"

#include <cmath>
#include <cstring>

#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxclump.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbinparser.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxbinarystream.h"

const uint8_t zokxBillboardFrames::kEntryWords[kTrackCount] = {3, 1, 2, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1};

const uint32_t* zokxBillboardFrames::GetAttribute(int k) const {
  const uint32_t code = TrackMode(k);
  if (code == 0 || trackData == nullptr) return nullptr;
  uint64_t offset = 0;
  for (int j = 0; j < k; ++j) {
    const uint32_t c = TrackMode(j);
    offset += uint64_t(kEntryWords[j]) * (c == 2 ? frameCount : (c ? 1 : 0));
  }
  const uint64_t size = uint64_t(kEntryWords[k]) * (code == 2 ? frameCount : 1);
  if (offset + size > trackWords) return nullptr;
  return trackData + offset;
}

namespace {
// Words per entry by the file's size rule (tracks 7 and 8 counted as pairs,
// 9 and 10 as single words).
constexpr uint8_t kFileEntryWords[zokxChunkBillboard::kTrackCount] = {3, 1, 2, 1, 2, 2, 1, 2, 2, 1, 1, 1, 1};
}  // namespace

zokxChunkBillboard::~zokxChunkBillboard() { zokxDelete(trackData); }

void* zokxChunkBillboard::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxBillboard(this, owner); }

uint32_t zokxChunkBillboard::EntryCount(uint32_t mode, uint16_t version) const {
  switch (mode) {
    case 1: return 1;
    case 2: return frameCount;
    case 3: return version >= 100 ? frameTicks : 0;
    default: return 0;
  }
}

uint64_t zokxChunkBillboard::DataWords(uint16_t version) const {
  uint64_t words = 0;
  for (int t = 0; t < kTrackCount; ++t) words += uint64_t(kFileEntryWords[t]) * EntryCount(TrackMode(t), version);
  return words;
}

uint32_t zokxChunkBillboard::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  uint8_t h[16];
  const uint32_t headerSize = version < 100 ? 12 : 16;
  if (stream->Read(h, headerSize) != headerSize) return stream->Tell() - start;
  modelEntry = parser->GetMapEntry(zokxReadBE32(h));
  if (version < 100) {
    trackFlags = zokxReadBE16(h + 4) & 0x3FFFu;
    frameCount = zokxReadBE16(h + 6);
    frameTicks = zokxReadBE32(h + 8);
  } else {
    trackFlags = zokxReadBE32(h + 4) & 0x7FFFFFFu;
    frameCount = zokxReadBE16(h + 8);
    frameTicks = zokxReadBE32(h + 12);
  }
  const uint64_t words = DataWords(version);
  if (words * 4 > parser->GetRemaining()) {
    parser->Fail();
    return stream->Tell() - start;
  }
  const uint32_t bytes = static_cast<uint32_t>(words * 4);
  auto* data = static_cast<uint32_t*>(zokxMemAlloc(bytes ? bytes : 4, kZokxAllocRaw, __FILE__, __LINE__));
  if (!data) {
    parser->Fail();
    return stream->Tell() - start;
  }
  if (stream->Read(data, bytes) != bytes) {
    zokxDelete(data);
    return stream->Tell() - start;
  }
  zorxByteSwap32Array(data, static_cast<uint32_t>(words));
  trackData = data;
  trackWords = static_cast<uint32_t>(words);
  return stream->Tell() - start;
}

zokxBillboard::zokxBillboard(const zokxChunkBillboard* c, zokxObjectTable* table)
    : zokxModel(c->modelEntry, table, c->entry), chunk(c) {
  endTime = uint32_t(uint64_t(c->frameCount) * c->frameTicks);
  float one = 1.0f;
  std::memcpy(&current_[kScale][0], &one, 4);
  std::memcpy(&current_[kScale][1], &one, 4);
  Sample(0, false);
  // The coord node of the owning clump: where its groups place the
  // billboard chunk, else where they place the billboard's model chunk.
  if (zokxClump* clump = table ? table->clump : nullptr) {
    node = clump->FindModelCoord(c->entry);
    if (!node) node = clump->FindModelCoord(c->modelEntry);
  }
}

// Every attribute through the frame record's accessor; one the loaded data
// does not hold is left at its value.
void zokxBillboard::Sample(uint32_t index, bool perFrameOnly) {
  for (int t = 0; t < zokxChunkBillboard::kTrackCount; ++t) {
    const uint32_t mode = chunk->TrackMode(t);
    const uint32_t width = zokxChunkBillboard::kEntryWords[t];
    const uint32_t* values = chunk->GetAttribute(t);
    if (values == nullptr) continue;
    if (mode == 2) {
      if (index < chunk->frameCount) std::memcpy(current_[t], values + uint64_t(width) * index, width * 4);
    } else if (!perFrameOnly) {
      std::memcpy(current_[t], values, width * 4);
    }
  }
}

bool zokxBillboard::Running() const {
  float product = 1.0f;
  for (const zokxTransformNode* n = node; n; n = n->parent) product *= n->value;
  return product == 1.0f;
}

uint32_t zokxBillboard::Place(uint64_t t) {
  if (t < endTime) {
    time = uint32_t(t);
    return 0;
  }
  if (chunk->IsLooping()) {
    time = endTime ? uint32_t(t % endTime) : 0;
    return 0;
  }
  time = endTime;
  return uint32_t(t - endTime);
}

void zokxBillboard::Update(bool advance) {
  const uint32_t index = chunk->frameTicks ? time / chunk->frameTicks : 0;
  if (index < chunk->frameCount) Sample(index, true);
  if (advance && Running()) Place(uint64_t(time) + 50);
}

uint32_t zokxBillboard::Advance(uint32_t ticks) {
  if (!Running()) return 0;
  return Place(uint64_t(time) + ticks);
}

uint32_t zokxBillboard::SetTime(uint32_t t) {
  if (!Running()) return 0;
  return Place(t);
}

float zokxBillboard::GetOpacity() const {
  float f;
  std::memcpy(&f, current_[kOpacity], 4);
  return f / 255.0f;
}

void zokxBillboard::Draw(uint32_t option) {
  drawOption = option;
  for (uint32_t i = 0; i < materialCount; ++i) {
    zokxModelMaterialParams& m = materials[i];
    if (Present(kPairA)) std::memcpy(m.pairA, current_[kPairA], 8);
    if (Present(kPairB)) std::memcpy(m.pairB, current_[kPairB], 8);
    if (Present(kWordA)) m.wordA = current_[kWordA][0];
    if (Present(kWordB)) m.wordB = current_[kWordB][0];
    if (Present(kWordC)) m.wordC = current_[kWordC][0];
    if (Present(kPairC)) std::memcpy(m.pairC, current_[kPairC], 8);
    if (Present(kPairD)) std::memcpy(m.pairD, current_[kPairD], 8);
    if (Present(kOpacity)) m.opacity = GetOpacity();
    if (Present(kLastWord)) m.lastWord = current_[kLastWord][0];
  }
  if (Present(kModelValue)) std::memcpy(&value, current_[kModelValue], 4);
  const float saved = value;
  value = saved * alphaFactor;
  DrawModel();
  value = saved;
}

namespace {
// The camera's facing matrix: the inverse (transpose) of its view rotation.
zokxMatrix44 FacingOf(const zokxCamera& camera) {
  zokxMatrix44 facing = camera.viewMatrix;
  facing.SetTranslation(0, 0, 0);
  facing.m[3][0] = facing.m[3][1] = facing.m[3][2] = 0;
  facing.m[3][3] = 1;
  return facing.Transpose();
}

// Turns the facing C so that the billboard's y axis follows the world's up
// axis: in view space, a = the up axis and b = C's y axis (the view's y);
// the turn carries b onto a, by acos(a · b) rounded to 1/65536 of a turn.
void Upright(zokxMatrix44& C, const zokxCamera& camera) {
  zokxVector3 a, b, y;
  zokxMatrix44::TransformVector(camera.viewMatrix, a, zokxVector3(0, 0, 1));
  zokxMatrix44::TransformVector(C, y, zokxVector3(0, 1, 0));
  zokxMatrix44::TransformVector(camera.viewMatrix, b, y);
  a.Normalize();
  b.Normalize();
  zokxVector3 axis(b.y * a.z - b.z * a.y, b.z * a.x - b.x * a.z, b.x * a.y - b.y * a.x);  // b × a
  if (!(axis.Length() > 1.1920929e-7f)) return;
  float dot = a.x * b.x + a.y * b.y + a.z * b.z;
  dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
  constexpr float kUnit = 6.2831855f / 65536.0f;
  const float angle = std::nearbyint(std::acos(dot) / kUnit) * kUnit;
  axis.Normalize();
  zokxMatrix44 turn;
  zokxMatrix44::RotationAxis(turn, axis, angle);
  zokxMatrix44::Multiply(C, C, turn);
}
}  // namespace

void zokxBillboard::ComputeMatrix(zokxMatrix44& m, const zokxCamera& camera) const {
  float f[3], scale[2];
  std::memcpy(f, current_[kPosition], 12);
  std::memcpy(scale, current_[kScale], 8);
  const int32_t angle = static_cast<int32_t>(current_[kAngle][0]);
  const zokxVector3 t = m.GetTranslation();
  const float l0 = m.GetAxisX().Length(), l1 = m.GetAxisY().Length(), l2 = m.GetAxisZ().Length();
  zokxMatrix44 facing = FacingOf(camera);
  if (faceCamera) Upright(facing, camera);
  zokxMatrix44 out, rot, scaling;
  zokxMatrix44::Translation(out, zokxVector3(t.x + f[0], t.y + f[1], t.z + f[2]));
  zokxMatrix44::Multiply(out, out, facing);
  zokxMatrix44::RotationZ(rot, static_cast<float>(angle) * 6.2831855f / 65536.0f);
  zokxMatrix44::Multiply(out, out, rot);
  zokxMatrix44::Scaling(zokxVector3(l0 * scale[0], l1 * scale[1], l2), scaling);
  zokxMatrix44::Multiply(out, m, scaling);
}
