#pragma once
// The process-wide save record as the game utilities see it: the support-item
// state words and the characters' collection records. The save system fills
// it in; while the save system is off there is no record.

#include <cstdint>

struct kxKeyConfigSection;

// A character's collection record.
class kxSaveCharacterRecord {
 public:
  virtual ~kxSaveCharacterRecord() = default;
  // True when the record's state word marks the character unlocked.
  virtual bool IsUnlocked() const = 0;
};

class kxSaveData {
 public:
  virtual ~kxSaveData() = default;
  // Test and update of word n of the support-item array; a negative n does
  // nothing (the test is false).
  virtual bool TestSupportItemWord(int32_t n) const = 0;
  virtual void SetSupportItemWord(int32_t n) = 0;
  // Null for an unknown character id.
  virtual const kxSaveCharacterRecord* GetCharacterRecord(int32_t characterId) const = 0;
  // The key-configuration section (two blocks of 24 profiles); null when
  // the record has none.
  virtual kxKeyConfigSection* GetKeyConfigSection() { return nullptr; }
};

// The process-wide record, or null while the save system is not enabled.
kxSaveData* GetSaveData();
// Installed by the save system when it starts (null when it stops).
void SetSaveData(kxSaveData* saveData);
