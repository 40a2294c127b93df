#include "animation/zokxchunkanmctrl.h"

#include <new>

#include "animation/zokxanmctrlcoord.h"
#include "animation/zokxanmctrlmorph.h"
#include "animation/zokxanmctrlobjects.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// The object of the referenced chunk when the reference has the wanted
// type (any type when `type` is null).
void* CreateFromChunk(const zokxChunkMapEntry* ref, const zokxChunkType* type, zokxObjectTable* table) {
  if (ref == nullptr || (type != nullptr && ref->GetType() != type)) return nullptr;
  zokxChunk* chunk = ref->GetChunk();
  return chunk != nullptr ? chunk->CreateInstance(table) : nullptr;
}

constexpr uint32_t RoundUp16(uint32_t n) { return (n + 15u) & ~15u; }

}  // namespace

zokxChunkAnmCtrlCoord::zokxChunkAnmCtrlCoord(zokxAnmCurveTable& table) : zokxChunkAnmCtrlSlots(table) {
  for (uint16_t i = 0; i < 4; ++i) keys_[i] = zokxAnmKey::Create(curves_[i]);
}

zokxChunkAnmCtrlCoord::~zokxChunkAnmCtrlCoord() {
  for (zokxAnmKey*& key : keys_) {
    zokxDestroy(key);
    key = nullptr;
  }
}

zokxAnmCtrl* zokxChunkAnmCtrlCoord::CreateInstance() {
  return ZOKX_NEW zokxAnmCtrlCoord(this, keys_[0], keys_[1], keys_[2], keys_[3]);
}

zokxAnmCtrl* zokxChunkAnmCtrlCamera::CreateInstance() { return ZOKX_NEW zokxAnmCtrlCamera(*this); }

void* zokxChunkAnmCtrlCamera::CreateObject(zokxObjectTable* table) {
  return CreateFromChunk(chunkRef, &zokxChunkTypeCamera, table);
}

void* zokxChunkAnmCtrlModel::CreateObject(zokxObjectTable* table) {
  return CreateFromChunk(chunkRef, &zokxChunkTypeModel, table);
}

zokxChunkAnmCtrlMaterial::zokxChunkAnmCtrlMaterial(zokxAnmCurveTable& table) : zokxChunkAnmCtrlSlots(table) {
  for (uint16_t i = 0; i < kSlotCount; ++i) keys_[i] = zokxAnmKey::Create(curves_[i]);
}

zokxChunkAnmCtrlMaterial::~zokxChunkAnmCtrlMaterial() {
  for (zokxAnmKey*& key : keys_) {
    zokxDestroy(key);
    key = nullptr;
  }
}

zokxAnmCtrl* zokxChunkAnmCtrlMaterial::CreateInstance() { return ZOKX_NEW zokxAnmCtrlMaterial(*this); }

void* zokxChunkAnmCtrlMaterial::CreateObject(zokxObjectTable* table) {
  return CreateFromChunk(chunkRef, &zokxChunkTypeMaterial, table);
}

zokxAnmCtrl* zokxChunkAnmCtrlLightDirc::CreateInstance() { return ZOKX_NEW zokxAnmCtrlLightDirc(*this); }

zokxAnmCtrl* zokxChunkAnmCtrlLightPoint::CreateInstance() { return ZOKX_NEW zokxAnmCtrlLightPoint(*this); }

zokxAnmCtrl* zokxChunkAnmCtrlAmbient::CreateInstance() { return ZOKX_NEW zokxAnmCtrlAmbient(*this); }

zokxChunkAnmCtrlMorph::zokxChunkAnmCtrlMorph(zokxAnmCurveTable& table) {
  count_ =
      static_cast<uint16_t>(table.count < zokxAnmCurveTable::kMaxCurves ? table.count : zokxAnmCurveTable::kMaxCurves);
  for (uint16_t i = 0; i < count_; ++i) curves_[i] = table.Claim(i);
}

zokxAnmCtrl* zokxChunkAnmCtrlMorph::CreateInstance() { return ZOKX_NEW zokxAnmCtrlMorph(*this); }

void* zokxChunkAnmCtrlMorph::CreateObject(zokxObjectTable* table) { return CreateFromChunk(chunkRef, nullptr, table); }

uint32_t zokxChunkAnmCtrlBytes(uint16_t kind) {
  switch (kind) {
    case kZokxAnmCtrlCoord: return RoundUp16(sizeof(zokxChunkAnmCtrlCoord));
    case kZokxAnmCtrlCamera: return RoundUp16(sizeof(zokxChunkAnmCtrlCamera));
    case kZokxAnmCtrlModel: return RoundUp16(sizeof(zokxChunkAnmCtrlModel));
    case kZokxAnmCtrlMaterial: return RoundUp16(sizeof(zokxChunkAnmCtrlMaterial));
    case kZokxAnmCtrlLightDirc: return RoundUp16(sizeof(zokxChunkAnmCtrlLightDirc));
    case kZokxAnmCtrlLightPoint: return RoundUp16(sizeof(zokxChunkAnmCtrlLightPoint));
    case kZokxAnmCtrlAmbient: return RoundUp16(sizeof(zokxChunkAnmCtrlAmbient));
    case kZokxAnmCtrlMorph: return RoundUp16(sizeof(zokxChunkAnmCtrlMorph));
    default: return 0;
  }
}

zokxChunkAnmCtrl* zokxConstructChunkAnmCtrl(uint16_t kind, void* at, zokxAnmCurveTable& table) {
  switch (kind) {
    case kZokxAnmCtrlCoord: return new (at) zokxChunkAnmCtrlCoord(table);
    case kZokxAnmCtrlCamera: return new (at) zokxChunkAnmCtrlCamera(table);
    case kZokxAnmCtrlModel: return new (at) zokxChunkAnmCtrlModel(table);
    case kZokxAnmCtrlMaterial: return new (at) zokxChunkAnmCtrlMaterial(table);
    case kZokxAnmCtrlLightDirc: return new (at) zokxChunkAnmCtrlLightDirc(table);
    case kZokxAnmCtrlLightPoint: return new (at) zokxChunkAnmCtrlLightPoint(table);
    case kZokxAnmCtrlAmbient: return new (at) zokxChunkAnmCtrlAmbient(table);
    case kZokxAnmCtrlMorph: return new (at) zokxChunkAnmCtrlMorph(table);
    default: return nullptr;
  }
}
