#pragma once
// The localized message tables. A table is one binary chunk of a container
// file ("messageInfo" in "data/message/PLAT/LANG/messageInfo.bin.tgbin", and
// the "message_DLC%d" tables): a header and 40-byte records whose strings are
// offsets relative to the field that holds them. The manager keeps every
// loaded table under the name hash of its chunk, resolves at load time the
// records that borrow the text of another record, and answers look-ups by
// text id.
//
// Payload (little-endian, not byte-swapped):
//   0  u32 reserved           4  i32 record count      8  i64 record array offset
// Record, 40 bytes:
//   0  u32 id (name hash of the text id)      4  reserved
//   8  i64 altText offset (0 = none)         16  i64 text offset (0 = none)
//  24  u32 refId   28 i16 refKind   30 i16 bgmId   32 i16 bgmCue   34 reserved
//
// Every offset and count comes from the file and is checked against the
// chunk's size: a record that does not lie wholly inside the payload is not
// loaded, a string whose terminating zero is not inside it counts as none.
// The relocated pointers live in the table's own copies of the records; the
// document is never written, so a table removed and added again from the
// same document reads the same offsets again.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

// One message with its strings as pointers into the loaded document (or into
// another record's document when it borrows a text).
struct kxMessageRecord {
  uint32_t id = 0;
  const char* altText = nullptr;
  const char* text = nullptr;
  // The record whose text this one borrows, 0 none.
  uint32_t refId = 0;
  // -1 do not borrow, 0 borrow the referenced altText, other values its text.
  int16_t refKind = -1;
  int16_t bgmId = 0;
  // -1: no music with this text.
  int16_t bgmCue = -1;
};

// Sizes of the stored form.
constexpr uint32_t kxMessageHeaderSize = 16;
constexpr uint32_t kxMessageRecordSize = 40;

// The record handed out for an unknown id: id "id_error", both texts empty,
// every number 0.
const kxMessageRecord& kxGetErrorMessageRecord();

// The records of one table by id. An id stored twice keeps its first record.
class kxMessageTable : public zokxStlAllocator {
 public:
  // Empty table; its containers take the current heap.
  kxMessageTable();
  kxMessageTable(const kxMessageTable&) = delete;
  kxMessageTable& operator=(const kxMessageTable&) = delete;

  // Reads the records of a payload (see the header comment), without
  // resolving borrowed texts. What is wrong with a damaged payload (cut
  // short, a negative count, records beyond it), null for a sound one: the
  // records that lie inside are read either way.
  const char* Read(const uint8_t* payload, uint32_t size);
  // The record of `id`, null when the table has none.
  kxMessageRecord* Find(uint32_t id) const;
  // The number of distinct ids.
  uint32_t GetRecordCount() const { return static_cast<uint32_t>(byId_.size()); }

  // Records in payload order (an id stored twice appears twice here).
  const zokxVector<kxMessageRecord>& GetRecords() const { return records_; }

 private:
  zokxVector<kxMessageRecord> records_;
  zokxMap<uint32_t, kxMessageRecord*> byId_;
};

class kxMessageManager : public zokxStlAllocator {
 public:
  struct Entry {
    zokxString name;
    kxMessageTable* table = nullptr;
    int32_t group = 0;
    // What was wrong with the payload read, null when nothing.
    const char* damage = nullptr;
  };

  // Takes the heap current at construction and pushes it around every change
  // of its tables.
  kxMessageManager();
  // Deletes every table, then the map.
  ~kxMessageManager() override;
  kxMessageManager(const kxMessageManager&) = delete;
  kxMessageManager& operator=(const kxMessageManager&) = delete;

  // AddTable under the name hash of `chunkName` (null adds nothing).
  void AddTableByName(const char* path, const char* chunkName, int32_t group);
  // Loads the binary chunk with the name hash `key` of the document `path`,
  // which must already be loaded. A table already present under `key` is
  // kept as it is, whatever the path or group; a missing document, chunk or
  // payload changes nothing. A loaded document without the chunk, or a
  // damaged table (whose sound records are kept), is named on stderr:
  // "data: <path>: message table <name>: <what is wrong>".
  void AddTable(const char* path, uint32_t key, int32_t group);
  // The table work of AddTable on a payload in memory that stays valid as
  // long as the table exists.
  void AddTablePayload(uint32_t key, const char* name, int32_t group, const uint8_t* payload, uint32_t size);

  // The record of the text id's name hash, null when no table has it.
  const kxMessageRecord* FindById(const char* textId) const;
  // Searches the tables from the largest key to the smallest; the first
  // record with `id` wins. Null when none has it.
  const kxMessageRecord* FindByHash(uint32_t id) const;

  // Deletes the table of `chunkName`, if any.
  void RemoveTable(const char* chunkName);
  // Deletes every table of the group.
  void RemoveGroup(int32_t group);
  // Deletes every table; the manager can load again afterwards.
  void RemoveAll();

  // The sum of the tables' record counts.
  uint32_t GetRecordCount() const;
  uint32_t GetTableCount() const { return static_cast<uint32_t>(tables_.size()); }
  bool HasTable(uint32_t key) const { return tables_.count(key) != 0; }

 private:
  void AddTableFromDocument(const char* path, uint32_t key, const char* name, int32_t group);
  void DeleteEntry(Entry& entry);
  static void ReportDamagedTable(const char* path, uint32_t key, const char* name, const char* damage);
  // Points the records that borrow a text at the borrowed string.
  void ResolveReferences(kxMessageTable* table) const;

  zokxMap<uint32_t, Entry, std::greater<uint32_t>> tables_;
};

// The name hash of a text id, 0 for null: the key of the by-hash look-ups.
uint32_t kxGetTextHash(const char* textId);
