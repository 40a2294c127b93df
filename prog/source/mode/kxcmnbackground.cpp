#include "mode/kxcmnbackground.h"

#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "renderbridge/zorxmatrixstack.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

kxCmnBackground* kxCmnBackground::Create() {
  kxCmnBackground* handle = ZOKX_NEW kxCmnBackground();
  if (handle == nullptr) return nullptr;
  handle->cell_ = ZOKX_NEW Cell();
  if (handle->cell_ == nullptr) return handle;
  zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(kFile);
  if (document == nullptr) return handle;
  zokxChunk* chunk = zokxTgbinDocument::FindChunk(document, &zokxChunkTypeClump, zokxChunkKey::Make(kModelName));
  if (chunk != nullptr) handle->cell_->clump = ZOKX_NEW zokxClump(static_cast<zokxChunkClump*>(chunk), nullptr, 1, 0);
  return handle;
}

void kxCmnBackground::Draw(kxCmnBackground* handle) {
  zokxClump* clump = handle != nullptr ? handle->GetClump() : nullptr;
  if (clump == nullptr) return;
  zorxPushMatrix();
  zorxLoadIdentity();
  clump->Draw();
  zorxPopMatrix();
}

kxCmnBackground::~kxCmnBackground() {
  if (cell_ != nullptr) zokxDestroy(cell_->clump);
  zokxDestroy(cell_);
}

zokxClump* kxCmnBackground::GetClump() const { return cell_ != nullptr ? cell_->clump : nullptr; }
