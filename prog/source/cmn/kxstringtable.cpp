#include "cmn/kxstringtable.h"

#include <cstdlib>
#include <cstring>

#include "cmn/xml/cmnxml.h"
#include "kxdebugprintf.h"
#include "kxtgbinaccess.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

bool DocumentLoaded(const char* path) {
  zokxTgbinDocManager& manager = zokxTgbinDocManager::Get();
  return manager.IsInitialized() && manager.GetDocument(path) != nullptr;
}

}  // namespace

const uint8_t* GetTgbinBinaryData(const char* path, const char* chunkName, int32_t* size) {
  if (size) *size = 0;
  if (!path) return nullptr;
  const uint8_t* data = nullptr;
  int32_t bytes = 0;
  if (chunkName) {
    const kxTgbinAccess& access = kxGetTgbinAccess();
    if (!access.findBinaryChunk || !access.findBinaryChunk(path, chunkName, &data, &bytes)) return nullptr;
  } else {
    zokxTgbinDocManager& manager = zokxTgbinDocManager::Get();
    const zokxTgbinDocument* document = manager.IsInitialized() ? manager.GetDocument(path) : nullptr;
    auto* chunk =
        static_cast<zokxChunkBinary*>(zokxTgbinDocument::FindChunk(document, &zokxChunkTypeBinary, zokxChunkKeyAny));
    if (!chunk || chunk->dataSize > 0x7FFFFFFFu) return nullptr;
    data = chunk->data;
    bytes = static_cast<int32_t>(chunk->dataSize);
  }
  if (size) *size = bytes;
  return data;
}

bool kxStringTable::Load(const char* path, const char* chunkName) {
  if (!path || !*path || !chunkName || !*chunkName) return false;
  int32_t size = 0;
  const uint8_t* data = nullptr;
  const kxTgbinAccess& access = kxGetTgbinAccess();
  if (!access.findBinaryChunk || !access.findBinaryChunk(path, chunkName, &data, &size)) {
    if (!DocumentLoaded(path))
      kxDebugPrintf("文字列テーブルファイル「%s」がありません。\n", path);
    else
      kxDebugPrintf("文字列テーブルチャンク「%s」がありません。\n", chunkName);
    return false;
  }
  if (size <= 0) return true;

  // The payload need not end with a terminator: parse a terminated copy.
  char* text = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
  if (!text) return false;
  std::memcpy(text, data, static_cast<size_t>(size));
  text[size] = '\0';
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  // The reader skips what it cannot read: a damaged tag can end the root
  // early and lose every entry after it, which is said.
  bool whole = true;
  if (!cmnXml::Parse(&root, text, &whole))
    cmnXml::ReportTooDeep(path, "the string table stays empty");
  else if (!whole)
    cmnXml::ReportDamaged(path, "only the entries before the damage are read");
  std::free(text);
  if (root) {
    for (cmnXmlElement* e = root->FindChild("data"); e; e = e->FindSibling("data")) {
      const cmnXmlAttribute* id = e->FindAttribute("id");
      if (!id) continue;
      auto& kinds = table_[static_cast<uint32_t>(std::strtol(id->value, nullptr, 10))];
      const cmnXmlAttribute* kind = e->FindAttribute("kind");
      const cmnXmlAttribute* value = e->FindAttribute("value");
      if (!kind || !value) continue;
      kinds[zokxString(kind->value)] = zokxString(value->value);
    }
  }
  cmnXml::Free(&root);
  return true;
}

const char* kxStringTable::Get(uint32_t id, const char* kind) const {
  if (!kind || !*kind) return nullptr;
  auto row = table_.find(id);
  if (row == table_.end()) return nullptr;
  auto entry = row->second.find(zokxString(kind));
  return entry == row->second.end() ? nullptr : entry->second.c_str();
}
