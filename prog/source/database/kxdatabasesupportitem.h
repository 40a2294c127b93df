#pragma once
// The support-item database: records read from the support-item parameter
// file, found by id or item number, with the save-data state of each item.

#include <cstddef>
#include <cstdint>

struct kxHealthRequest;
class zokxFileLoadList;

struct kxDatabaseSupportItemEffect {
  int32_t conditionId;  // -1 none
  int32_t arguments[5];
  int32_t target;
};

struct kxDatabaseSupportItemRecord {
  int32_t id;
  int32_t values[4];
  int32_t itemNumber;  // second key; index of the item's save-data state word
  char texts[4][64];   // text ids, "" when absent
  kxDatabaseSupportItemEffect effects[2];
  int32_t flags;  // OR of the row's three flag words
  int32_t afterFlags;
  int32_t availability;
  int32_t version;  // 100 for every record read from the file
  int32_t last;
};

// Where Build takes the file's payload from: the binary chunk of a loaded
// container. Returns false when the chunk is not there.
using kxDatabasePayloadSource = bool (*)(const char* path, const char* chunk, const void** data, size_t* size);

class kxDatabaseSupportItem {
 public:
  static constexpr const char* kPath = "data/param/SupportItemParam.bin.tgbin";
  static constexpr const char* kChunk = "SupportItemParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRowSize = 152;

  // Created on first use.
  static kxDatabaseSupportItem& GetInstance();

  // The payload source used by Build: by default the binary chunk of the
  // loaded container (GetTgbinBinaryData); tests install their own, null
  // restores the default.
  static void SetPayloadSource(kxDatabasePayloadSource source);

  // Empties the load list and requests the file in heap 0.
  void RequestLoad();
  // Every entry of the load list is loaded.
  bool IsLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Reads the file's rows, then empties the load list (releasing the
  // document); false (tables left empty) when the chunk is missing or the
  // payload fails a bounds check.
  bool Build();
  // The same from a payload in memory.
  bool BuildFromPayload(const void* data, size_t size);
  // Empties the load list and the tables.
  void Clear();

  // Null (or -1) when the id is unknown or the record is not selectable.
  const kxDatabaseSupportItemRecord* Find(int32_t id) const;
  const kxDatabaseSupportItemRecord* FindByItemNumber(int32_t itemNumber) const;
  int32_t GetItemNumber(int32_t id) const;

  bool TestSaveState(int32_t id) const;
  void UpdateSaveState(int32_t id) const;

  static bool IsSelectable(const kxDatabaseSupportItemRecord& record);
  static bool IsUsable(const kxDatabaseSupportItemRecord& record);
  // Writes both effects' requests when the record is usable.
  static void GetHealthRequests(const kxDatabaseSupportItemRecord& record, kxHealthRequest* first,
                                kxHealthRequest* second);

  int32_t GetSelectableCount() const { return selectableCount_; }
  size_t GetRecordCount() const;

 private:
  kxDatabaseSupportItem();
  ~kxDatabaseSupportItem();
  kxDatabaseSupportItem(const kxDatabaseSupportItem&) = delete;
  kxDatabaseSupportItem& operator=(const kxDatabaseSupportItem&) = delete;

  void ClearTables();

  struct Tables;
  Tables* tables_;
  zokxFileLoadList* loadList_ = nullptr;  // created on first use
  int32_t selectableCount_ = 0;
};
