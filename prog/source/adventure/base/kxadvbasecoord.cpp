#include "adventure/base/kxadvbasecoord.h"

#include "kxcmnutil.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

kxAdvBaseCoord::~kxAdvBaseCoord() {
  PushHeap();
  zokxDestroy(node_);
  node_ = nullptr;
  PopHeap();
}

void kxAdvBaseCoord::Load(const char* file, const char* name) {
  if (node_ != nullptr || file == nullptr || name == nullptr) return;
  const zokxChunkKey key = zokxChunkKey::Make(name);
  auto* coord = static_cast<zokxChunkCoord*>(FindChunkIn(file, &zokxChunkTypeCoord, key));
  LoadChunk(coord);
}

void kxAdvBaseCoord::LoadChunk(zokxChunkCoord* coord) {
  if (node_ != nullptr || coord == nullptr) return;
  PushHeap();
  node_ = ZOKX_NEW zokxTransformNode(coord, nullptr);
  PopHeap();
  if (node_ != nullptr) node_->UpdateWorldChain();
}

const zokxMatrix44* kxAdvBaseCoord::GetLocalMatrix() const { return node_ != nullptr ? &node_->local : nullptr; }

const zokxMatrix44* kxAdvBaseCoord::GetWorldMatrix() const {
  return node_ != nullptr ? &node_->GetWorldMatrix() : nullptr;
}

zokxVector3& kxAdvBaseCoord::GetPosition(zokxVector3& out) const {
  out.Set(0.0f, 0.0f, 0.0f);
  if (node_ != nullptr) out = node_->GetWorldMatrix().GetTranslation();
  return out;
}
