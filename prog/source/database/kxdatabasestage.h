#pragma once
// The stage database: the 18 built-in stage records and lookups by id and by
// index that only see selectable records.

#include <cstdint>

struct kxDatabaseStageSlot {
  int32_t number;
  char name[32];
};

struct kxDatabaseStageFinishVariant {
  const char* animation;        // "" when the variant is absent
  const char* cameraAnimation;  // "" when the variant is absent
};

struct kxDatabaseStageRecord {
  uint32_t id;
  int32_t index;
  int32_t availability;
  int32_t version;
  int32_t stageSelectFlag;
  float value;
  kxDatabaseStageSlot slots[4];
  const char* finishFile;  // situation-finish container, "" for row 0
  kxDatabaseStageFinishVariant finish[2];
  int32_t lettering[2];        // first pair {variant 0, variant 1}
  int32_t letteringSecond[2];  // second pair {variant 0, variant 1}
  float finishAngleLimit;      // degrees
  int32_t finishMusicId;       // -1 none
  uint8_t reserved[40];
};

class kxDatabaseStage {
 public:
  static constexpr int kRecordCount = 18;

  // Built on first use with heap 0 current; lives until program exit.
  static kxDatabaseStage& GetInstance();

  // Null (or -1) when the key is unknown or the record is not selectable.
  const kxDatabaseStageRecord* FindById(uint32_t id) const;
  const kxDatabaseStageRecord* FindByIndex(int32_t index) const;
  int32_t GetIndexById(uint32_t id) const;

  static bool IsSelectable(const kxDatabaseStageRecord& record);

  int32_t GetSelectableCount() const { return selectableCount_; }
  // The built-in records in index order.
  static const kxDatabaseStageRecord* GetRecords();

 private:
  kxDatabaseStage();
  ~kxDatabaseStage();
  kxDatabaseStage(const kxDatabaseStage&) = delete;
  kxDatabaseStage& operator=(const kxDatabaseStage&) = delete;

  struct Maps;
  Maps* maps_;
  int32_t selectableCount_ = 0;
  void* owned_ = nullptr;  // owned object, never set
};
