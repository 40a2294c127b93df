#include "battle/player/kxcharacter_base/kxconstparamtable.h"

#include <cstdlib>
#include <cstring>

#include "cmn/xml/cmnxml.h"
#include "kxdebugprintf.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

kxConstParamTable::kxConstParamTable() = default;
kxConstParamTable::~kxConstParamTable() = default;

bool kxConstParamTable::Load(const char* path, const char* chunkName) {
  if (path == nullptr || *path == '\0' || chunkName == nullptr || *chunkName == '\0') return false;
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  const zokxTgbinDocument* document = documents.IsInitialized() ? documents.GetDocument(path) : nullptr;
  if (document == nullptr) {
    kxDebugPrintf("定数パラメータファイル「%s」がありません。\n", path);
    return false;
  }
  const auto* chunk = static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, chunkName));
  if (chunk == nullptr) {
    kxDebugPrintf("定数パラメータチャンク「%s」がありません。\n", chunkName);
    return false;
  }
  if (chunk->data != nullptr && chunk->dataSize > 0)
    MergeText(reinterpret_cast<const char*>(chunk->data), chunk->dataSize, path);
  return true;
}

void kxConstParamTable::MergeText(const char* text, size_t size, const char* file) {
  if (text == nullptr || size == 0) return;
  // The payload need not end with a zero byte: the reader gets a terminated
  // copy of exactly the payload's bytes.
  char* copy = static_cast<char*>(zokxNewArray(size + 1, __FILE__, __LINE__));
  if (copy == nullptr) return;
  std::memcpy(copy, text, size);
  copy[size] = '\0';
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  bool whole = true;
  if (!cmnXml::Parse(&root, copy, &whole))
    cmnXml::ReportTooDeep(file, "no constant of it is read");
  else if (!whole)
    cmnXml::ReportDamaged(file, "only the constants before the damage are read");
  zokxDelete(copy);
  if (root != nullptr) {
    for (const cmnXmlElement* e = root->FindChild("data"); e != nullptr; e = e->FindSibling("data")) {
      const cmnXmlAttribute* name = e->FindAttribute("name");
      const cmnXmlAttribute* value = e->FindAttribute("value");
      if (name == nullptr || value == nullptr) continue;
      const float number = static_cast<float>(std::strtod(value->value, nullptr));
      values_.insert_or_assign(zokxString(name->value), FloatBits(number));
    }
  }
  cmnXml::Free(&root);
}

bool kxConstParamTable::Find(const char* name, float& value) const {
  if (name == nullptr || *name == '\0') return false;
  auto it = values_.find(zokxString(name));
  if (it == values_.end()) return false;
  value = BitsFloat(it->second);
  return true;
}

float kxConstParamTable::GetFloat(const char* name) const {
  float value = 0.0f;
  Find(name, value);
  return value;
}

int32_t kxConstParamTable::FindValue(const char* name) const {
  if (name == nullptr) return 0;
  auto it = values_.find(zokxString(name));
  return it != values_.end() ? static_cast<int32_t>(it->second) : 0;
}

void kxConstParamTable::InsertValue(const char* name, uint32_t bits) { values_.emplace(zokxString(name), bits); }

void kxConstParamTable::Clear() { values_.clear(); }
