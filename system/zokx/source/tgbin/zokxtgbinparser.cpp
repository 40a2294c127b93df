#include "tgbin/zokxtgbinparser.h"

#include <atomic>
#include <cstring>
#include <new>

#include "file/zokxtexturegroupidpool.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkmodelthread.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "std/zokxthread.h"
#include "zokxhash.h"

namespace {
std::atomic<int32_t> g_workHeap{0};

// Temporary arrays in the loader work heap.
void* WorkAlloc(size_t bytes) {
  zokxScopedHeapId h(g_workHeap.load());
  return zokxNew(bytes ? bytes : 1, __FILE__, __LINE__);
}
void WorkFree(void* p) {
  if (!p) return;
  zokxScopedHeapId h(g_workHeap.load());
  zokxDelete(p);
}
}  // namespace

void zokxSetLoaderWorkHeap(int32_t heapId) { g_workHeap.store(heapId); }
int32_t zokxGetLoaderWorkHeap() { return g_workHeap.load(); }

zokxTgbinParser::zokxTgbinParser() = default;

zokxTgbinParser::~zokxTgbinParser() {
  WorkFree(mapIndex_);
  if (document_) {
    zokxScopedHeapId h(GetHeapId());
    zokxDestroy(document_);
  }
}

void zokxTgbinParser::Fail() {
  failed_.store(1);
  stream_.Cancel();
}

uint32_t zokxTgbinParser::GetRemaining() const {
  const uint32_t pos = stream_.Tell();
  return pos < fileSize_ ? fileSize_ - pos : 0;
}

bool zokxTgbinParser::ReadExact(void* destination, uint32_t size) {
  if (size == 0) return !IsFailed();
  if (size > GetRemaining() || stream_.Read(destination, size) != size || IsFailed()) {
    Fail();
    return false;
  }
  return true;
}

uint8_t* zokxTgbinParser::ReadPayloadInPlace(uint32_t size) {
  if (!inPlaceAllowed_ || IsFailed() || size > GetRemaining()) return nullptr;
  const uint8_t* at = stream_.ReadInPlace(size);
  if (!at) return nullptr;
  sourceKept_ = true;
  // Only a load's ring allows this: its memory is writable and goes to the
  // document with the payloads.
  return const_cast<uint8_t*>(at);
}

bool zokxTgbinParser::Descramble(void* data, uint32_t size) {
  if (scrambled_) keystream_.Apply(data, data, size);
  return true;
}

bool zokxTgbinParser::StopRequested() const {
  return abort || (record_ && record_->GetState() == zokxTgbinLoadRecord::kCancelled);
}

zokxChunkMapEntry* zokxTgbinParser::GetMapEntry(uint32_t localIndex) const {
  if (IsFailed() || !document_) return nullptr;
  const uint64_t i = uint64_t(mapBase_) + localIndex;
  if (i >= mapIndexCount_) return nullptr;
  return document_->GetEntry(mapIndex_[i]);
}

zokxChunkMapEntry* zokxTgbinParser::GetExtraReference(uint32_t localIndex) const {
  if (IsFailed() || !document_) return nullptr;
  const uint64_t i = uint64_t(extraBase_) + localIndex;
  return i < document_->GetAliasCount() ? document_->GetAlias(static_cast<uint32_t>(i)) : nullptr;
}

void zokxTgbinParser::AddPageBases(uint32_t mapIndexCount, uint32_t extraCount) {
  mapBase_ += mapIndexCount;
  extraBase_ += extraCount;
}

zokxTgbinDocument* zokxTgbinParser::Parse(zokxBinStreamSource* source) {
  zokxScopedHeapId heap(GetHeapId());
  if (!source) return nullptr;
  stream_.Attach(source);
  if (source->IsComplete()) fileSize_ = source->GetSize();
  uint8_t header[kFileHeaderSize];
  if (ReadExact(header, kFileHeaderSize)) {
    version_ = static_cast<uint16_t>(zokxReadBE32(header + 4));
    scrambled_ = header[9] != 0;
    // Only the two layouts of the page records are read; a file of any other
    // format version (a newer writer's, or a damaged header) would be read
    // with the wrong layout and pass as current, so it is refused whole and
    // its loader reports the file as it does any other unreadable one.
    if (version_ < kOldestFormatVersion || version_ > kNewestFormatVersion) Fail();
    if (!IsFailed()) document_ = ZOKX_NEW zokxTgbinDocument();
    if (!IsFailed() && !document_) Fail();
    if (!IsFailed() && ReadChunkTable()) ReadChunks();
  }
  zokxTgbinDocument* result = nullptr;
  if (IsFailed()) {
    zokxDestroy(document_);
  } else {
    result = document_;
  }
  document_ = nullptr;
  stream_.Close();
  return result;
}

bool zokxTgbinParser::ReadChunkTable() {
  zokxTgbinDocument* doc = document_;
  uint8_t th[kTableHeaderSize];
  if (!ReadExact(th, kTableHeaderSize)) return false;
  Descramble(th, kTableHeaderSize);
  const uint32_t counts[3] = {zokxReadBE32(th + 12), zokxReadBE32(th + 20), zokxReadBE32(th + 28)};
  const uint32_t sizes[3] = {zokxReadBE32(th + 16), zokxReadBE32(th + 24), zokxReadBE32(th + 32)};
  const uint32_t mapCount = zokxReadBE32(th + 36);
  const uint32_t indexCount = zokxReadBE32(th + 44);
  const uint32_t extraCount = zokxReadBE32(th + 48);

  if (uint64_t(sizes[0]) + sizes[1] + sizes[2] > GetRemaining()) {
    Fail();
    return false;
  }
  for (int t = 0; t < 3; ++t) {
    // One spare zero byte, so that no string can run past the table.
    char* table = static_cast<char*>(zokxNew(size_t(sizes[t]) + 1, __FILE__, __LINE__));
    doc->tables_[t] = table;
    if (!table || !ReadExact(table, sizes[t])) {
      Fail();
      return false;
    }
    table[sizes[t]] = 0;
    Descramble(table, sizes[t]);
    // Every string takes at least its zero byte.
    if (counts[t] > sizes[t]) {
      Fail();
      return false;
    }
    auto** strings =
        static_cast<const char**>(zokxNew(sizeof(char*) * (counts[t] ? counts[t] : 1), __FILE__, __LINE__));
    doc->strings_[t] = strings;
    if (!strings) {
      Fail();
      return false;
    }
    uint32_t at = 0;
    for (uint32_t i = 0; i < counts[t]; ++i) {
      const void* end = at < sizes[t] ? std::memchr(table + at, 0, sizes[t] - at) : nullptr;
      if (!end) {
        Fail();
        return false;
      }
      strings[i] = table + at;
      at = static_cast<uint32_t>(static_cast<const char*>(end) - table) + 1;
    }
    doc->stringCounts_[t] = counts[t];
  }

  // Padding to a multiple of 4 from the start of the file.
  uint8_t pad[4];
  if (!ReadExact(pad, (4 - (stream_.Tell() & 3)) & 3)) return false;
  if (uint64_t(mapCount) * 12 + uint64_t(extraCount) * 8 + uint64_t(indexCount) * 4 > GetRemaining()) {
    Fail();
    return false;
  }

  auto* entries = static_cast<zokxChunkMapEntry*>(
      zokxNew(sizeof(zokxChunkMapEntry) * (mapCount ? mapCount : 1), __FILE__, __LINE__));
  if (!entries) {
    Fail();
    return false;
  }
  // The entries are built as their records are read below; until then the
  // document counts none, so that a failure part way deletes only built ones.
  doc->entries_ = entries;

  const char** types = doc->strings_[0];
  const char** paths = doc->strings_[1];
  const char** names = doc->strings_[2];
  // The length of string i of table t: strings lie one after the other,
  // each with its zero byte.
  const auto lengthOf = [&](int t, uint32_t i) -> int32_t {
    const char* at = doc->strings_[t][i];
    if (i + 1 < counts[t]) return static_cast<int32_t>(doc->strings_[t][i + 1] - at - 1);
    return static_cast<int32_t>(std::strlen(at));
  };
  // The map records are read in one piece (their size was checked against
  // the file above), and each type name is looked up and each path hashed
  // once: a file has few type names and paths and many records.
  auto* records = static_cast<uint8_t*>(WorkAlloc(size_t(mapCount) * 12));
  auto** typeOf = static_cast<zokxChunkType**>(WorkAlloc(sizeof(zokxChunkType*) * counts[0]));
  auto* pathHash = static_cast<uint32_t*>(WorkAlloc(sizeof(uint32_t) * counts[1]));
  if (!records || !typeOf || !pathHash || !ReadExact(records, mapCount * 12)) {
    WorkFree(records);
    WorkFree(typeOf);
    WorkFree(pathHash);
    Fail();
    return false;
  }
  Descramble(records, mapCount * 12);
  for (uint32_t t = 0; t < counts[0]; ++t) typeOf[t] = nullptr;
  for (uint32_t p = 0; p < counts[1]; ++p) pathHash[p] = NameCrc32(paths[p], lengthOf(1, p));
  bool mapOk = true;
  for (uint32_t i = 0; i < mapCount; ++i) {
    const uint8_t* m = records + size_t(i) * 12;
    const uint32_t ti = zokxReadBE32(m), pi = zokxReadBE32(m + 4), ni = zokxReadBE32(m + 8);
    if (ti >= counts[0] || pi >= counts[1] || ni >= counts[2]) {
      mapOk = false;
      break;
    }
    if (!typeOf[ti]) typeOf[ti] = zokxFindChunkType(types[ti]);
    // The entries are plain map entries: their fields are set directly, with
    // the keys SetPath and SetName would make.
    zokxChunkMapEntry& e = *new (&entries[i]) zokxChunkMapEntry();
    doc->entryCount_ = i + 1;
    e.type_ = typeOf[ti];
    e.path_ = paths[pi];
    e.pathKey_ = zokxChunkKey{pathHash[pi], 1, paths[pi]};
    e.name_ = names[ni];
    e.nameKey_ = zokxChunkKey{NameCrc32(names[ni], lengthOf(2, ni)), 1, names[ni]};
    if (e.type_ == &zokxChunkTypeTexture && doc->textureGroupId_ < 0) {
      doc->textureGroupId_ = zokxTextureGroupIdPool::Instance().Take();
      textureGroupId_ = doc->textureGroupId_;
    }
  }
  WorkFree(records);
  WorkFree(typeOf);
  WorkFree(pathHash);
  if (!mapOk) {
    Fail();
    return false;
  }

  auto* extras = static_cast<uint32_t*>(WorkAlloc(size_t(extraCount) * 8));
  bool ok = extras != nullptr;
  for (uint32_t i = 0; ok && i < extraCount; ++i) {
    uint8_t x[8];
    ok = ReadExact(x, 8);
    if (!ok) break;
    Descramble(x, 8);
    extras[2 * i] = zokxReadBE32(x);
    extras[2 * i + 1] = zokxReadBE32(x + 4);
    ok = extras[2 * i] < counts[2] && extras[2 * i + 1] < mapCount;
  }
  if (ok) {
    mapIndex_ = static_cast<uint32_t*>(WorkAlloc(size_t(indexCount) * 4));
    ok = mapIndex_ && ReadExact(mapIndex_, indexCount * 4);
  }
  if (ok) {
    Descramble(mapIndex_, indexCount * 4);
    for (uint32_t i = 0; ok && i < indexCount; ++i) {
      mapIndex_[i] = zokxReadBE32(reinterpret_cast<const uint8_t*>(&mapIndex_[i]));
      ok = mapIndex_[i] < mapCount;
    }
    mapIndexCount_ = indexCount;
  }
  if (ok) {
    doc->BuildLookup();
    auto* aliases = static_cast<zokxChunkAlias*>(
        zokxNew(sizeof(zokxChunkAlias) * (extraCount ? extraCount : 1), __FILE__, __LINE__));
    ok = aliases != nullptr;
    if (ok) {
      for (uint32_t i = 0; i < extraCount; ++i) {
        new (&aliases[i]) zokxChunkAlias();
        aliases[i].Set(&entries[extras[2 * i + 1]], names[extras[2 * i]]);
      }
      doc->aliases_ = aliases;
      doc->aliasCount_ = extraCount;
    }
  }
  WorkFree(extras);
  if (!ok) Fail();
  return ok;
}

bool zokxTgbinParser::ReadChunks() {
  zokxTgbinDocument* doc = document_;
  for (;;) {
    // The end of the file may stand in place of the terminating record.
    if (stream_.Tell() == fileSize_) break;
    uint8_t rh[kRecordHeaderSize];
    if (!ReadExact(rh, kRecordHeaderSize)) return false;
    static const uint8_t kZero[kRecordHeaderSize] = {};
    if (std::memcmp(rh, kZero, kRecordHeaderSize) == 0) break;
    const uint32_t size = zokxReadBE32(rh);
    const uint32_t local = zokxReadBE32(rh + 4);
    // The record's version only picks among the older payload layouts its
    // loader knows; a version beyond the newest reads the newest layout. A
    // damaged version of a record written in the newest layout (as every
    // record the builders write) thus reads the same chunk, and a layout of
    // another length is refused below by the payload's size.
    const uint16_t version = zokxReadBE16(rh + 8);
    zokxChunkMapEntry* entry = GetMapEntry(local);
    if (!entry || size > GetRemaining()) {
      Fail();
      return false;
    }
    // The next record's header, one payload on: fetched while this record
    // is read, the records of a large file lying far apart.
    stream_.Prefetch(size);
    // Map entries are plain entries: their type is read without a virtual
    // call. A type that can be built in place goes into the document's chunk
    // memory; one that cannot, or when that memory cannot be had, gets a heap
    // block of its own.
    zokxChunkType* type = entry->type_;
    zokxChunk* chunk = nullptr;
    bool placed = false;
    if (type && type->create && type->place) {
      if (void* memory = doc->AllocateChunkMemory(type->size, type->align)) {
        chunk = type->place(memory);
        placed = true;
      }
    }
    if (!chunk && type && type->create) chunk = type->create();
    if (chunk) {
      entry->SetChunk(chunk);
      entry->chunkPlaced_ = placed;
      chunk->entry = entry;
      entry->SetLink(nullptr);
      const uint32_t start = stream_.Tell();
      chunk->Load(this, &stream_, version);
      if (IsFailed()) return false;
      // The next record starts where this payload ends; a loader that read
      // more or less leaves nothing to resynchronise on.
      if (stream_.Tell() - start != size) {
        Fail();
        return false;
      }
    } else {
      stream_.Seek(static_cast<int32_t>(size), 1);
    }
    if (StopRequested()) break;
  }
  // What the records did not define stays pending, to be matched against
  // other documents: entries of the types that have chunks, without a chunk
  // of their own, in map order. Listed once here rather than each entry
  // added up front and taken off as its record arrives.
  for (uint32_t i = 0; i < doc->GetEntryCount(); ++i) {
    zokxChunkMapEntry* e = doc->GetEntry(i);
    if (e->GetType() != &zokxChunkTypePage && e->GetType() != &zokxChunkTypeUnknown && !e->GetOwnChunk())
      doc->AddPending(e);
  }
  if (StopRequested()) return true;

  ResolveCrossReferences();
  const uint32_t n = doc->GetEntryCount();
  for (uint32_t i = 0; i < n; ++i) {
    if (zokxChunk* c = doc->GetEntry(i)->GetOwnChunk()) {
      c->ResolveReferences(this);
      if (StopRequested() || IsFailed()) return !IsFailed();
    }
  }
  zokxChunkModelFlushThreadBatch();
  for (uint32_t i = 0; i < n; ++i) {
    if (zokxChunk* c = doc->GetEntry(i)->GetOwnChunk()) {
      c->PostLoad(this);
      if (StopRequested() || IsFailed()) return !IsFailed();
    }
  }
  return true;
}

void zokxTgbinParser::ResolveCrossReferences() {
  zokxTgbinDocument* doc = document_;
  zokxCriticalSection& lock = zokxTgbinDocument::GetLock();
  if (record_ && record_->GetReferenceCount() > 0) {
    for (uint16_t i = 0; i < record_->GetReferenceCount(); ++i) {
      zokxTgbinDocument* other = zokxTgbinDocManager::Get().GetDocument(record_->GetReferencePath(i));
      if (!other || other == doc) continue;
      lock.Lock();
      if (other->GetPendingCount()) zokxTgbinDocument::MatchPending(other, doc);
      zokxTgbinDocument::MatchPending(doc, other);
      lock.Unlock();
    }
    return;
  }
  lock.Lock();
  for (zokxTgbinDocument* d = zokxTgbinDocument::GetFirstLinked(); d; d = d->GetNextLinked())
    if (d != doc && d->GetPendingCount()) zokxTgbinDocument::MatchPending(d, doc);
  for (zokxTgbinDocument* d = zokxTgbinDocument::GetFirstLinked(); d && doc->GetPendingCount(); d = d->GetNextLinked())
    if (d != doc) zokxTgbinDocument::MatchPending(doc, d);
  lock.Unlock();
}
