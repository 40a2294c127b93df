#include "tgbin/zokxobjecttable.h"

#include "memory/zokxmemory.h"
#include "std/zokxstring.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"

bool zokxObjectTableKey::operator<(const zokxObjectTableKey& right) const {
  if (!hasName || (hasName == right.hasName && hash == right.hash)) return typeKey < right.typeKey;
  return right.hasName && hash < right.hash;
}

zokxObjectTable::zokxObjectTable() {
  PushHeap();
  objects_ = ZOKX_NEW Map();
  PopHeap();
}

zokxObjectTable::~zokxObjectTable() { Destroy(); }

bool zokxObjectTable::KeyOf(const zokxChunkObject* object, zokxObjectTableKey& out) {
  if (object == nullptr) return false;
  const zokxChunkMapEntry* named = object->boundEntry != nullptr ? object->boundEntry : object->entry;
  if (named == nullptr || object->entry == nullptr) return false;
  const char* name = named->GetName();
  if (name == nullptr || name[0] == '\0') return false;
  const zokxChunkType* type = object->entry->GetType();
  if (type == nullptr || type->name == nullptr || type->name[0] == '\0') return false;
  const zokxChunkKey& key = named->GetNameKey();
  out.hash = key.hash;
  out.hasName = key.set;
  out.name = key.text;
  out.typeKey = type->key;
  return true;
}

void zokxObjectTable::Add(zokxChunkObject* object) {
  zokxObjectTableKey key;
  if (objects_ == nullptr || !KeyOf(object, key)) return;
  PushHeap();
  objects_->emplace(key, object);  // a present key keeps its first object
  PopHeap();
}

zokxChunkObject* zokxObjectTable::FindKey(const zokxObjectTableKey& key) const {
  auto it = objects_->find(key);
  return it == objects_->end() ? nullptr : it->second;
}

zokxChunkObject* zokxObjectTable::Find(const zokxChunkType* type, const zokxChunkKey& key) const {
  if (objects_ == nullptr || objects_->empty() || type == nullptr) return nullptr;
  const bool replacing = replaceFrom_ != nullptr && replaceTo_ != nullptr && key.text != nullptr;
  zokxObjectTableKey given{key.hash, key.set, key.text, type->key};
  if (!replacing) return FindKey(given);

  // The names are built in growing strings in the table's heap, so a long
  // name is looked up like any other.
  const_cast<zokxObjectTable*>(this)->PushHeap();
  zokxChunkObject* found = nullptr;
  {
    zokxString replaced(key.text);
    replaced.ReplaceAll(replaceFrom_, replaceTo_);
    // First the replaced name with the suffix; without a suffix the given
    // key itself comes first.
    if (suffix_ != nullptr) {
      zokxString suffixed(replaced);
      suffixed += suffix_;
      found = FindKey({NameCrc32String(suffixed.c_str()), 1, suffixed.c_str(), type->key});
    } else {
      found = FindKey(given);
    }
    if (found == nullptr) found = FindKey({NameCrc32String(replaced.c_str()), 1, replaced.c_str(), type->key});
  }
  const_cast<zokxObjectTable*>(this)->PopHeap();
  return found;
}

zokxChunkObject* zokxObjectTable::Find(const zokxChunkMapEntry* entry) const {
  if (entry == nullptr) return nullptr;
  return Find(entry->GetType(), entry->GetNameKey());
}

void zokxObjectTable::CollectByType(const zokxChunkType* type, zokxObjectList* out) const {
  if (out == nullptr || objects_ == nullptr) return;
  for (const auto& [key, object] : *objects_) {
    if (object != nullptr && object->entry != nullptr && object->entry->GetType() == type) out->push_back(object);
  }
}

void zokxObjectTable::Remove(zokxChunkObject* object) {
  zokxObjectTableKey key;
  if (objects_ == nullptr || !KeyOf(object, key)) return;
  PushHeap();
  objects_->erase(key);
  PopHeap();
}

void zokxObjectTable::Clear() {
  if (objects_ == nullptr) return;
  PushHeap();
  // Take the entries out first: an object's destructor may look into or
  // remove itself from this table.
  Map doomed(std::move(*objects_));
  objects_->clear();
  for (auto& [key, object] : doomed) zokxDestroy(object);
  doomed.clear();
  PopHeap();
}

void zokxObjectTable::Destroy() {
  if (objects_ == nullptr) return;
  Clear();
  PushHeap();
  zokxDestroy(objects_);
  PopHeap();
}

bool zokxObjectTable::Holds(const void* object) const {
  if (objects_ == nullptr || object == nullptr) return false;
  for (const auto& [key, held] : *objects_)
    if (static_cast<const void*>(held) == object) return true;
  return false;
}

uint32_t zokxObjectTable::Count() const { return objects_ != nullptr ? static_cast<uint32_t>(objects_->size()) : 0; }
