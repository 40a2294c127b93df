#include "cmn/cmnanmutil.h"

#include <cstring>

#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

bool Named(const zokxTransformNode* node, const char* name) {
  if (node == nullptr || node->entry == nullptr) return false;
  const char* own = node->entry->GetName();
  return own != nullptr && std::strcmp(own, name) == 0;
}

}  // namespace

zokxAnm* cmnAnmUtil::CreateAnm(const char* path, const char* name) {
  if (path == nullptr) return nullptr;
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document == nullptr) return nullptr;
  auto* chunk =
      static_cast<zokxChunkAnm*>(zokxTgbinDocument::FindChunk(document, &zokxChunkTypeAnm, zokxChunkKey::Make(name)));
  if (chunk == nullptr) return nullptr;
  return ZOKX_NEW zokxAnm(chunk);
}

zokxTransformNode* cmnAnmUtil::FindCoord(const zokxAnmBase* anm, const char* name) {
  if (anm == nullptr || name == nullptr) return nullptr;
  for (void* object : anm->standalone) {
    auto* chunkObject = static_cast<zokxChunkObject*>(object);
    if (chunkObject == nullptr || chunkObject->entry == nullptr || chunkObject->entry->GetType() != &zokxChunkTypeCoord)
      continue;
    auto* node = dynamic_cast<zokxTransformNode*>(chunkObject);
    if (Named(node, name)) return node;
  }
  const uint32_t count = anm->GetCoordCount();
  for (uint32_t i = 0; i < count; ++i) {
    zokxTransformNode* node = anm->GetCoord(i);
    if (Named(node, name)) return node;
  }
  return nullptr;
}
