#include "tgbin/zokxtgbindocument.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "file/zokxtexturegroupidpool.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxloadrequest.h"
#include "std/zokxthread.h"
#include "zokxhash.h"
#include "zokxstrutil.h"

const zokxChunkKey zokxChunkKeyAny{};

namespace {
// Global list of linked documents, the list of every live document, and
// the lock that guards both and every link between documents.
zokxCriticalSection& DocLock() {
  static zokxCriticalSection lock;
  return lock;
}
zokxTgbinDocument* g_first = nullptr;
zokxTgbinDocument* g_last = nullptr;
zokxTgbinDocument* g_live = nullptr;
zokxTgbinDocumentHooks g_hooks;
std::atomic<zokxTgbinDocumentDropFn> g_dropHook{nullptr};
}  // namespace

void zokxSetTgbinDocumentHooks(const zokxTgbinDocumentHooks& hooks) { g_hooks = hooks; }
const zokxTgbinDocumentHooks& zokxGetTgbinDocumentHooks() { return g_hooks; }
void zokxSetTgbinDocumentDropHook(zokxTgbinDocumentDropFn hook) { g_dropHook.store(hook); }

zokxChunkKey zokxChunkKey::Make(const char* text) {
  zokxChunkKey k;
  if (!text) return k;
  k.hash = NameCrc32String(text);
  k.set = 1;
  k.text = text;
  return k;
}

// ---- map entries ----

zokxChunkMapEntry::~zokxChunkMapEntry() { SetChunk(nullptr); }

zokxChunk* zokxChunkMapEntry::GetChunk() const {
  if (chunk_) return chunk_;
  return link_ ? link_->GetChunk() : nullptr;
}

void zokxChunkMapEntry::SetName(const char* name) {
  name_ = name;
  if (name) nameKey_ = zokxChunkKey::Make(name);
}

void zokxChunkMapEntry::SetPath(const char* path, uint32_t) {
  path_ = path;
  if (path) pathKey_ = zokxChunkKey::Make(path);
}

void zokxChunkMapEntry::SetChunk(zokxChunk* chunk) {
  if (chunk_ == chunk) return;
  // A chunk built in its document's chunk memory only ends here; the memory
  // goes with the document.
  if (chunk_ && chunkPlaced_)
    chunk_->~zokxChunk();
  else if (chunk_)
    zokxDestroy(chunk_);
  chunk_ = chunk;
  chunkPlaced_ = false;
}

void zokxChunkAlias::Set(zokxChunkMapEntry* target, const char* name) {
  target_ = target;
  name_ = name;
  nameKey_ = name ? zokxChunkKey::Make(name) : zokxChunkKey{};
}

void zokxChunkList::Add(zokxChunk* chunk) {
  PushHeap();
  chunks_.push_back(chunk);
  PopHeap();
}

void zokxChunkList::Clear() { chunks_.clear(); }

// ---- documents ----

zokxCriticalSection& zokxTgbinDocument::GetLock() { return DocLock(); }
zokxTgbinDocument* zokxTgbinDocument::GetFirstLinked() { return g_first; }

zokxTgbinDocument::zokxTgbinDocument()
    : name_(zokxStdAllocator<char>(GetHeapId())),
      lookup_(zokxStdAllocator<LookupItem>(GetHeapId())),
      pending_(zokxStdAllocator<zokxChunkMapEntry*>(GetHeapId())),
      referrers_(zokxStdAllocator<Referrer>(GetHeapId())) {
  zokxScopedLock g(&DocLock());
  g.Lock();
  liveNext_ = g_live;
  if (g_live) g_live->livePrev_ = this;
  g_live = this;
}

zokxTgbinDocument::~zokxTgbinDocument() {
  Unlink();
  if (g_hooks.addGeometry && geometry_.count) g_hooks.addGeometry(-1, geometry_);
  if (g_hooks.addTextures && textures_.count) g_hooks.addTextures(-1, textures_);
  if (textureGroupId_ >= 0) {
    if (g_hooks.releaseTextureGroup) g_hooks.releaseTextureGroup(textureGroupId_);
    zokxTextureGroupIdPool::Instance().Give(textureGroupId_);
    textureGroupId_ = -1;
  }
  {
    zokxScopedLock g(&DocLock());
    g.Lock();
    // Links out of this document: the supplying documents forget them.
    for (uint32_t i = 0; i < entryCount_; ++i) {
      zokxChunkMapEntry* link = entries_[i].GetLink();
      if (!link) continue;
      if (zokxTgbinDocument* owner = FindOwner(link)) owner->DropReferrer(&entries_[i]);
      entries_[i].SetLink(nullptr);
    }
    // Links into this document: their entries become pending again.
    for (Referrer& r : referrers_) {
      r.entry->SetLink(nullptr);
      if (zokxTgbinDocument* owner = FindOwner(r.entry)) owner->AddPending(r.entry);
    }
    referrers_.clear();
    // Chunks elsewhere (animation chunks' particle links) forget this
    // document's entries.
    if (zokxTgbinDocumentDropFn drop = g_dropHook.load()) drop(this);
    if (livePrev_)
      livePrev_->liveNext_ = liveNext_;
    else
      g_live = liveNext_;
    if (liveNext_) liveNext_->livePrev_ = livePrev_;
  }
  PushHeap();
  for (uint32_t i = 0; i < aliasCount_; ++i) aliases_[i].~zokxChunkAlias();
  zokxDelete(aliases_);
  for (uint32_t i = 0; i < entryCount_; ++i) entries_[i].~zokxChunkMapEntry();
  zokxDelete(entries_);
  while (chunkBlock_) {
    uint8_t* before = *reinterpret_cast<uint8_t**>(chunkBlock_);
    zokxDelete(chunkBlock_);
    chunkBlock_ = before;
  }
  // The chunks that pointed into it are gone.
  zokxLoadRequest::ReturnRingBlock(ringBlock_, ringBlockSize_, ringChannel_);
  ringBlock_ = nullptr;
  for (int t = 0; t < 3; ++t) {
    zokxDelete(strings_[t]);
    zokxDelete(tables_[t]);
  }
  lookup_.clear();
  lookup_.shrink_to_fit();
  pending_.clear();
  pending_.shrink_to_fit();
  referrers_.shrink_to_fit();
  name_.clear();
  name_.shrink_to_fit();
  PopHeap();
}

void zokxTgbinDocument::KeepRingBlock(uint8_t* memory, uint32_t size, uint32_t channel) {
  zokxLoadRequest::ReturnRingBlock(ringBlock_, ringBlockSize_, ringChannel_);
  ringBlock_ = memory;
  ringBlockSize_ = size;
  ringChannel_ = channel;
}

void* zokxTgbinDocument::AllocateChunkMemory(uint32_t size, uint32_t align) {
  // Blocks hold many chunks: a file of small chunks costs one allocation per
  // block rather than one per chunk.
  constexpr uint32_t kBlockSize = 64u << 10;
  constexpr uint32_t kHeader = 16;
  if (align == 0 || align > kHeader || (align & (align - 1)) != 0 || size > kBlockSize - kHeader) return nullptr;
  uint32_t at = (chunkBlockUsed_ + align - 1) & ~(align - 1);
  if (!chunkBlock_ || at + size > chunkBlockSize_) {
    PushHeap();
    auto* block = static_cast<uint8_t*>(zokxNew(kBlockSize, __FILE__, __LINE__));
    PopHeap();
    if (!block) return nullptr;
    *reinterpret_cast<uint8_t**>(block) = chunkBlock_;
    chunkBlock_ = block;
    chunkBlockSize_ = kBlockSize;
    at = kHeader;
  }
  chunkBlockUsed_ = at + size;
  return chunkBlock_ + at;
}

void zokxTgbinDocument::SetName(const char* name) {
  PushHeap();
  name_ = name ? name : "";
  PopHeap();
}

void zokxTgbinDocument::BuildLookup() {
  // The lookup is ordered by (name hash, type index, path hash), entries of
  // equal keys in map order, the first of each key kept, as in a map filled
  // in map order. Each entry goes in as one word, name hash and map
  // position, into buckets by the top bits of the hash (one pass that keeps
  // map order within a bucket); a bucket, which holds few entries, is then
  // put in full key order, stably. The buckets are as many as the entries,
  // rounded up to a power of two (2 to 65,536): a small document does not
  // pay for a table sized for the largest.
  PushHeap();
  uint32_t bucketBits = 1;
  while (bucketBits < 16 && (1u << bucketBits) < entryCount_) ++bucketBits;
  const uint32_t bucketShift = 64 - bucketBits;
  // Type index and path hash by map position: the entries are read once, in
  // order, and the sorted walk below looks only at this smaller array.
  zokxVector<uint64_t> typeAndPathOf(entryCount_, 0u, zokxStdAllocator<uint64_t>(GetHeapId()));
  zokxVector<uint64_t> keys(entryCount_, 0u, zokxStdAllocator<uint64_t>(GetHeapId()));
  {
    const uint32_t buckets = 1u << bucketBits;
    // The bucket counts, on the heap: load threads have small stacks.
    zokxVector<uint32_t> start(buckets + 1, 0u, zokxStdAllocator<uint32_t>(GetHeapId()));
    // The map holds plain entries: their fields are read directly, once.
    zokxVector<uint64_t> inMapOrder(entryCount_, 0u, zokxStdAllocator<uint64_t>(GetHeapId()));
    for (uint32_t i = 0; i < entryCount_; ++i) {
      const zokxChunkMapEntry& e = entries_[i];
      typeAndPathOf[i] = (uint64_t(e.type_->index) << 32) | e.pathKey_.hash;
      inMapOrder[i] = (uint64_t(e.nameKey_.hash) << 32) | i;
      ++start[(inMapOrder[i] >> bucketShift) + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    for (uint32_t i = 0; i < entryCount_; ++i) keys[start[inMapOrder[i] >> bucketShift]++] = inMapOrder[i];
  }
  // Within a bucket: by hash, then type and path; equal keys keep map order.
  const auto before = [&](uint64_t x, uint64_t y) {
    if ((x >> 32) != (y >> 32)) return (x >> 32) < (y >> 32);
    return typeAndPathOf[x & 0xFFFFFFFFu] < typeAndPathOf[y & 0xFFFFFFFFu];
  };
  for (size_t run = 0; run < keys.size();) {
    size_t end = run + 1;
    while (end < keys.size() && (keys[end] >> bucketShift) == (keys[run] >> bucketShift)) ++end;
    if (end - run > 16) {
      std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(run), keys.begin() + static_cast<std::ptrdiff_t>(end),
                       before);
    } else {
      for (size_t i = run + 1; i < end; ++i) {
        const uint64_t k = keys[i];
        size_t j = i;
        for (; j > run && before(k, keys[j - 1]); --j) keys[j] = keys[j - 1];
        keys[j] = k;
      }
    }
    run = end;
  }
  lookup_.clear();
  lookup_.reserve(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    const uint64_t tp = typeAndPathOf[keys[k] & 0xFFFFFFFFu];
    const LookupKey key{uint32_t(keys[k] >> 32), uint16_t(tp >> 32), uint32_t(tp & 0xFFFFFFFFu)};
    if (!lookup_.empty() && lookup_.back().first == key) continue;
    lookup_.emplace_back(key, &entries_[keys[k] & 0xFFFFFFFFu]);
  }
  keys.clear();
  keys.shrink_to_fit();
  typeAndPathOf.clear();
  typeAndPathOf.shrink_to_fit();
  PopHeap();
}

template <class F>
void zokxTgbinDocument::ForEachNamed(uint32_t nameHash, uint16_t typeIndex, F&& f) const {
  const LookupKey from{nameHash, typeIndex, 0};
  auto it = std::lower_bound(lookup_.begin(), lookup_.end(), from,
                             [](const LookupItem& item, const LookupKey& key) { return item.first < key; });
  for (; it != lookup_.end(); ++it) {
    if (std::get<0>(it->first) != nameHash || std::get<1>(it->first) != typeIndex) break;
    if (!f(it->second)) break;
  }
}

zokxChunk* zokxTgbinDocument::FindChunk(const zokxTgbinDocument* document, const zokxChunkType* type,
                                        const zokxChunkKey& nameKey) {
  if (!document || !type) return nullptr;
  zokxChunk* found = nullptr;
  if (!nameKey.set) {
    for (const auto& kv : document->lookup_)
      if (kv.second->GetType() == type) return kv.second->GetChunk();
    return nullptr;
  }
  document->ForEachNamed(nameKey.hash, type->index, [&](zokxChunkMapEntry* e) {
    if (e->GetType() != type) return true;
    found = e->GetChunk();
    return false;
  });
  return found;
}

zokxChunk* zokxTgbinDocument::FindChunk(const zokxChunkType* type, const char* name) const {
  return FindChunk(this, type, zokxChunkKey::Make(name));
}

void zokxTgbinDocument::FindChunksByName(const zokxTgbinDocument* document, const zokxChunkType* type,
                                         const zokxChunkKey& nameKey, zokxChunkList* out) {
  if (!document || !type || !out) return;
  for (const auto& kv : document->lookup_) {
    zokxChunkMapEntry* e = kv.second;
    if (e->GetType() != type) continue;
    const zokxChunkKey& k = e->GetNameKey();
    if (k.hash != nameKey.hash || k.set != nameKey.set) continue;
    if (zokxChunk* c = e->GetChunk()) out->Add(c);
  }
}

void zokxTgbinDocument::FindChunksByType(const zokxTgbinDocument* document, const zokxChunkType* type,
                                         zokxChunkList* out) {
  if (!document || !type || !out) return;
  for (const auto& kv : document->lookup_)
    if (kv.second->GetType() == type)
      if (zokxChunk* c = kv.second->GetChunk()) out->Add(c);
}

void zokxTgbinDocument::FindChunksByPattern(const zokxTgbinDocument* document, const zokxChunkType* type,
                                            const char* pattern, zokxChunkList* out) {
  if (!document || !type || !out || !pattern) return;
  for (const auto& kv : document->lookup_) {
    zokxChunkMapEntry* e = kv.second;
    if (e->GetType() != type || !WildcardMatch(e->GetName() ? e->GetName() : "", pattern)) continue;
    if (zokxChunk* c = e->GetChunk()) out->Add(c);
  }
}

bool zokxTgbinDocument::IsOwnEntry(const void* pointer) const {
  auto p = reinterpret_cast<uintptr_t>(pointer);
  auto b = reinterpret_cast<uintptr_t>(entries_);
  return entries_ && p >= b && p < b + sizeof(zokxChunkMapEntry) * entryCount_;
}

zokxTgbinDocument* zokxTgbinDocument::FindOwner(const zokxChunkMapEntry* entry) {
  for (zokxTgbinDocument* d = g_live; d; d = d->liveNext_)
    if (d->IsOwnEntry(entry)) return d;
  return nullptr;
}

void zokxTgbinDocument::AddPending(zokxChunkMapEntry* entry) {
  if (!entry || entry->pending_) return;
  PushHeap();
  pending_.push_back(entry);
  PopHeap();
  entry->pending_ = true;
  ++pendingCount_;
}

void zokxTgbinDocument::RemovePending(zokxChunkMapEntry* entry) {
  if (!entry || !entry->pending_) return;
  entry->pending_ = false;
  --pendingCount_;
  if (pending_.size() > 64 && pending_.size() > 2 * size_t(pendingCount_)) CompactPending();
}

void zokxTgbinDocument::CompactPending() {
  size_t out = 0;
  for (zokxChunkMapEntry* e : pending_)
    if (e->pending_) pending_[out++] = e;
  pending_.resize(out);
}

void zokxTgbinDocument::AddReferrer(zokxChunkMapEntry* entry) {
  for (Referrer& r : referrers_)
    if (r.entry == entry) {
      ++r.count;
      return;
    }
  PushHeap();
  referrers_.push_back(Referrer{entry, 1});
  PopHeap();
}

void zokxTgbinDocument::DropReferrer(zokxChunkMapEntry* entry) {
  for (auto it = referrers_.begin(); it != referrers_.end(); ++it)
    if (it->entry == entry) {
      if (--it->count == 0) referrers_.erase(it);
      return;
    }
}

uint32_t zokxTgbinDocument::GetReferrerCountOf(const zokxChunkMapEntry* entry) const {
  for (const Referrer& r : referrers_)
    if (r.entry == entry) return r.count;
  return 0;
}

void zokxTgbinDocument::Link() {
  zokxScopedLock g(&DocLock());
  g.Lock();
  if (linked_) return;
  prev_ = g_last;
  next_ = nullptr;
  if (g_last)
    g_last->next_ = this;
  else
    g_first = this;
  g_last = this;
  linked_ = true;
}

void zokxTgbinDocument::Unlink() {
  zokxScopedLock g(&DocLock());
  g.Lock();
  if (!linked_) return;
  if (prev_)
    prev_->next_ = next_;
  else
    g_first = next_;
  if (next_)
    next_->prev_ = prev_;
  else
    g_last = prev_;
  prev_ = next_ = nullptr;
  linked_ = false;
}

void zokxTgbinDocument::MatchPending(zokxTgbinDocument* from, zokxTgbinDocument* to) {
  if (!from || !to || from == to) return;
  from->CompactPending();
  for (size_t i = 0; i < from->pending_.size(); ++i) {
    zokxChunkMapEntry* e = from->pending_[i];
    if (!e->pending_) continue;
    zokxChunkMapEntry* match = nullptr;
    to->ForEachNamed(e->GetNameKey().hash, e->GetType() ? e->GetType()->index : 0, [&](zokxChunkMapEntry* m) {
      if (m->GetType() != e->GetType()) return true;
      if (to->IsOwnEntry(m) && m->GetOwnChunk()) match = m;
      return false;
    });
    if (!match) continue;
    e->SetLink(match);
    e->pending_ = false;
    --from->pendingCount_;
    to->AddReferrer(e);
  }
  from->CompactPending();
}

static void AddTally(zokxTgbinDocument::Tally* t, const uint64_t sizes[3]) {
  ++t->count;
  for (int i = 0; i < 3; ++i) t->sizes[i] += sizes[i];
}

void zokxTgbinDocument::AddGeometryUsage(const uint64_t sizes[3]) {
  AddTally(&geometry_, sizes);
  if (g_hooks.addGeometry) {
    Tally one;
    AddTally(&one, sizes);
    g_hooks.addGeometry(1, one);
  }
}

void zokxTgbinDocument::AddTextureUsage(const uint64_t sizes[3]) {
  AddTally(&textures_, sizes);
  if (g_hooks.addTextures) {
    Tally one;
    AddTally(&one, sizes);
    g_hooks.addTextures(1, one);
  }
}
