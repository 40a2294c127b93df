// A loaded container in memory: its string tables, chunk map, aliases and
// chunk objects; lookups of chunks by type and name; links between the
// entries of different documents.
#pragma once

#include <atomic>
#include <cstdint>
#include <tuple>
#include <utility>

#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxChunk;
class zokxCriticalSection;
class zokxTgbinParser;
struct zokxChunkType;

// The key of a name or path: hash, set flag (0 matches every key) and text.
struct zokxChunkKey {
  uint32_t hash = 0;
  uint8_t set = 0;
  const char* text = nullptr;

  static zokxChunkKey Make(const char* text);
  bool Matches(const zokxChunkKey& other) const { return !set || !other.set || hash == other.hash; }
};
extern const zokxChunkKey zokxChunkKeyAny;

// One entry of a chunk map: a chunk this file defines or one it refers to.
class zokxChunkMapEntry {
 public:
  zokxChunkMapEntry() = default;
  virtual ~zokxChunkMapEntry();  // deletes the chunk object
  zokxChunkMapEntry(const zokxChunkMapEntry&) = delete;
  zokxChunkMapEntry& operator=(const zokxChunkMapEntry&) = delete;

  // Own chunk, else the linked entry's chunk, else null.
  virtual zokxChunk* GetChunk() const;
  virtual const char* GetName() const { return name_; }
  virtual const zokxChunkKey& GetNameKey() const { return nameKey_; }
  virtual const char* GetPath() const { return path_; }
  virtual const zokxChunkKey& GetPathKey() const { return pathKey_; }
  virtual zokxChunkType* GetType() const { return type_; }
  virtual zokxChunkMapEntry* GetLink() const { return link_; }
  virtual void SetLink(zokxChunkMapEntry* entry) { link_ = entry; }
  virtual void SetName(const char* name);
  virtual void SetPath(const char* path, uint32_t pathIndex);

  void SetType(zokxChunkType* type) { type_ = type; }
  zokxChunk* GetOwnChunk() const { return chunk_; }
  // Deletes the chunk held so far and takes the new one.
  void SetChunk(zokxChunk* chunk);

 private:
  friend class zokxTgbinDocument;
  friend class zokxTgbinParser;

  const char* path_ = nullptr;
  zokxChunkKey pathKey_;
  zokxChunkType* type_ = nullptr;
  zokxChunkMapEntry* link_ = nullptr;
  const char* name_ = nullptr;
  zokxChunkKey nameKey_;
  zokxChunk* chunk_ = nullptr;
  bool pending_ = false;      // on its document's pending list
  bool chunkPlaced_ = false;  // chunk_ lies in its document's chunk memory
};

// A second name of an existing entry; everything but the name is the
// target's.
class zokxChunkAlias : public zokxChunkMapEntry {
 public:
  void Set(zokxChunkMapEntry* target, const char* name);
  zokxChunkMapEntry* GetTarget() const { return target_; }

  zokxChunk* GetChunk() const override { return target_ ? target_->GetChunk() : nullptr; }
  const char* GetName() const override { return name_; }
  const zokxChunkKey& GetNameKey() const override { return nameKey_; }
  const char* GetPath() const override { return target_ ? target_->GetPath() : nullptr; }
  const zokxChunkKey& GetPathKey() const override { return target_ ? target_->GetPathKey() : zokxChunkKeyAny; }
  zokxChunkType* GetType() const override { return target_ ? target_->GetType() : nullptr; }
  zokxChunkMapEntry* GetLink() const override { return target_ ? target_->GetLink() : nullptr; }

 private:
  zokxChunkMapEntry* target_ = nullptr;
  const char* name_ = nullptr;
  zokxChunkKey nameKey_;
};

// Result of the multi-chunk lookups.
class zokxChunkList : public zokxStlAllocator {
 public:
  void Add(zokxChunk* chunk);
  // Null at or past the count.
  zokxChunk* At(uint32_t index) const { return index < chunks_.size() ? chunks_[index] : nullptr; }
  uint32_t Count() const { return static_cast<uint32_t>(chunks_.size()); }
  void Clear();

 private:
  zokxVector<zokxChunk*> chunks_{zokxStdAllocator<zokxChunk*>(GetHeapId())};
};

class zokxTgbinDocument : public zokxStlAllocator {
 public:
  // Empty document in the current heap; it counts as live (see FindOwner)
  // from here until its destructor.
  zokxTgbinDocument();
  ~zokxTgbinDocument() override;
  zokxTgbinDocument(const zokxTgbinDocument&) = delete;
  zokxTgbinDocument& operator=(const zokxTgbinDocument&) = delete;

  static zokxChunk* FindChunk(const zokxTgbinDocument* document, const zokxChunkType* type,
                              const zokxChunkKey& nameKey);
  static void FindChunksByName(const zokxTgbinDocument* document, const zokxChunkType* type,
                               const zokxChunkKey& nameKey, zokxChunkList* out);
  static void FindChunksByType(const zokxTgbinDocument* document, const zokxChunkType* type, zokxChunkList* out);
  static void FindChunksByPattern(const zokxTgbinDocument* document, const zokxChunkType* type, const char* pattern,
                                  zokxChunkList* out);
  // Convenience: FindChunk with the key of `name`.
  zokxChunk* FindChunk(const zokxChunkType* type, const char* name) const;

  bool IsOwnEntry(const void* pointer) const;
  // The live document whose chunk map holds the entry, or null; the caller
  // holds the document lock. Every live document is searched, linked or not,
  // so that a document released with a delay is still found.
  static zokxTgbinDocument* FindOwner(const zokxChunkMapEntry* entry);

  void AddPending(zokxChunkMapEntry* entry);
  void RemovePending(zokxChunkMapEntry* entry);
  void AddReferrer(zokxChunkMapEntry* entry);
  // Lowers the entry's referrer count, removing it at 0.
  void DropReferrer(zokxChunkMapEntry* entry);
  uint32_t GetPendingCount() const { return pendingCount_; }
  uint32_t GetReferrerCount() const { return static_cast<uint32_t>(referrers_.size()); }
  uint32_t GetReferrerCountOf(const zokxChunkMapEntry* entry) const;

  void Link();
  void Unlink();
  bool IsLinked() const { return linked_; }

  const char* GetName() const { return name_.c_str(); }
  void SetName(const char* name);
  uint32_t GetEntryCount() const { return entryCount_; }
  zokxChunkMapEntry* GetEntry(uint32_t index) const { return index < entryCount_ ? &entries_[index] : nullptr; }
  uint32_t GetAliasCount() const { return aliasCount_; }
  zokxChunkMapEntry* GetAlias(uint32_t index) const { return index < aliasCount_ ? &aliases_[index] : nullptr; }
  int32_t GetTextureGroupId() const { return textureGroupId_; }

  // Resource tallies of the document.
  struct Tally {
    uint32_t count = 0;
    uint64_t sizes[3] = {0, 0, 0};
  };
  void AddGeometryUsage(const uint64_t sizes[3]);
  void AddTextureUsage(const uint64_t sizes[3]);
  const Tally& GetGeometryTally() const { return geometry_; }
  const Tally& GetTextureTally() const { return textures_; }

  // Texture flags handed to the GPU texture creation of the document's
  // texture chunks, and the texture error flags (bit 0: a creation failed),
  // set on the read thread and read by the owner.
  uint8_t GetTextureFlags() const { return textureFlags_; }
  void SetTextureFlags(uint8_t flags) { textureFlags_ = flags; }
  uint8_t GetTextureErrorFlags() const { return textureErrors_.load(); }
  // The load's ring block, when payloads were read in place and point into
  // it: the document keeps it and gives it back to the channel's ring when
  // it is deleted.
  void KeepRingBlock(uint8_t* memory, uint32_t size, uint32_t channel);
  void MarkTextureError(uint8_t bits) { textureErrors_.fetch_or(bits); }

  // Matches pending entries between two documents (the caller holds the
  // document lock): every pending entry of `from` that `to` defines is
  // linked to `to`'s entry.
  static void MatchPending(zokxTgbinDocument* from, zokxTgbinDocument* to);

  // The lock of the global list and of every link between documents.
  static zokxCriticalSection& GetLock();
  // Oldest linked document, and the next one after `document`.
  static zokxTgbinDocument* GetFirstLinked();
  zokxTgbinDocument* GetNextLinked() const { return next_; }

 private:
  friend class zokxTgbinParser;

  using LookupKey = std::tuple<uint32_t, uint16_t, uint32_t>;  // name hash, type index, path hash
  using LookupItem = std::pair<LookupKey, zokxChunkMapEntry*>;

  // Fills the lookup from the chunk map once it is read: ordered by key, the
  // first entry of a key kept.
  void BuildLookup();
  // Memory for a chunk object the parser builds in place: carved from
  // blocks in the document's heap that go with the document, after its
  // entries. Null when no block can be had.
  void* AllocateChunkMemory(uint32_t size, uint32_t align);

  // The whole lookup range of (name hash, type index).
  template <class F>
  void ForEachNamed(uint32_t nameHash, uint16_t typeIndex, F&& f) const;

  zokxTgbinDocument* prev_ = nullptr;
  zokxTgbinDocument* next_ = nullptr;
  bool linked_ = false;
  zokxTgbinDocument* livePrev_ = nullptr;
  zokxTgbinDocument* liveNext_ = nullptr;
  zokxString name_;
  char* tables_[3] = {nullptr, nullptr, nullptr};
  const char** strings_[3] = {nullptr, nullptr, nullptr};
  uint32_t stringCounts_[3] = {0, 0, 0};
  zokxChunkMapEntry* entries_ = nullptr;
  uint32_t entryCount_ = 0;
  zokxChunkAlias* aliases_ = nullptr;
  uint32_t aliasCount_ = 0;
  int32_t textureGroupId_ = -1;
  // Sorted by key, one item per key; built once, after the chunk map is read.
  zokxVector<LookupItem> lookup_;
  // Entries leave the pending list by clearing their flag; the vector drops
  // them when more than half of it is stale.
  zokxVector<zokxChunkMapEntry*> pending_;
  uint32_t pendingCount_ = 0;
  void CompactPending();
  struct Referrer {
    zokxChunkMapEntry* entry;
    uint32_t count;
  };
  zokxVector<Referrer> referrers_;
  Tally geometry_;
  Tally textures_;
  uint8_t textureFlags_ = 0;
  std::atomic<uint8_t> textureErrors_{0};
  uint8_t* ringBlock_ = nullptr;
  uint32_t ringBlockSize_ = 0;
  uint32_t ringChannel_ = 0;
  // The chunk memory: the newest block (each block starts with a pointer to
  // the one before) and how much of it is taken.
  uint8_t* chunkBlock_ = nullptr;
  uint32_t chunkBlockUsed_ = 0;
  uint32_t chunkBlockSize_ = 0;
};

// Hook through which documents report resource tallies and released
// texture groups to the system object, once it exists.
struct zokxTgbinDocumentHooks {
  void (*addGeometry)(int32_t sign, const zokxTgbinDocument::Tally& tally) = nullptr;
  void (*addTextures)(int32_t sign, const zokxTgbinDocument::Tally& tally) = nullptr;
  void (*releaseTextureGroup)(int32_t groupId) = nullptr;
};
void zokxSetTgbinDocumentHooks(const zokxTgbinDocumentHooks& hooks);
const zokxTgbinDocumentHooks& zokxGetTgbinDocumentHooks();

// Called under the document lock for every linked document that is deleted,
// so that chunks of other documents that point into it let go (the
// animation chunks' particle links install it with their first link).
using zokxTgbinDocumentDropFn = void (*)(const zokxTgbinDocument* document);
void zokxSetTgbinDocumentDropHook(zokxTgbinDocumentDropFn hook);
