#include "kxtgbinaccess.h"

#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// The engine's document manager, while it is initialised.
zokxTgbinDocManager* Documents() {
  zokxTgbinDocManager& manager = zokxTgbinDocManager::Get();
  return manager.IsInitialized() ? &manager : nullptr;
}

bool LoadAndWait(const char* path) {
  zokxTgbinDocManager* documents = Documents();
  return documents != nullptr && path != nullptr && documents->LoadAndWait(path, true) != nullptr;
}

bool FindBinaryChunk(const char* path, const char* chunkName, const uint8_t** data, int32_t* size) {
  zokxTgbinDocManager* documents = Documents();
  if (documents == nullptr || path == nullptr || chunkName == nullptr) return false;
  const zokxTgbinDocument* document = documents->GetDocument(path);
  if (document == nullptr) return false;
  auto* chunk = static_cast<zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, chunkName));
  if (chunk == nullptr || chunk->dataSize > 0x7FFFFFFFu) return false;
  *data = chunk->data;
  *size = static_cast<int32_t>(chunk->dataSize);
  return true;
}

void Release(const char* path) {
  if (zokxTgbinDocManager* documents = Documents(); documents != nullptr && path != nullptr) {
    documents->Release(path);
  }
}

const kxTgbinAccess kDocumentManagerAccess{&LoadAndWait, &FindBinaryChunk, &Release};
kxTgbinAccess g_tgbinAccess = kDocumentManagerAccess;

}  // namespace

void kxSetTgbinAccess(const kxTgbinAccess* access) {
  g_tgbinAccess = access != nullptr ? *access : kDocumentManagerAccess;
}

const kxTgbinAccess& kxGetTgbinAccess() { return g_tgbinAccess; }
