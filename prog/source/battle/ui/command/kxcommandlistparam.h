#pragma once
// The read-only tables behind the pause menu's list windows.
//
// The command-list table: for every character code, the moves its command
// list shows (section kind, name / notation / description text hashes, page
// and icon flags, whether the move can be checked as a practice target and
// the two action ids through which the battle reports it). It lives while a
// character select or a battle needs it.
//
// The term-list table: the glossary, the terms of each page (name, optional
// second line, content and an optional picture). It is built once at
// start-up and stays.
//
// Both are read from one binary chunk each, used in place (little-endian):
// a header {u32 unused, u32 record count, s64 offset of the first record
// counted from byte 8}, then fixed-size records whose strings are s64
// offsets counted from the offset field's own address (0 = none). Only
// records wholly inside the payload are read (a record that does not fit
// ends the table); a string that does not end inside the payload counts as
// none.

#include <cstddef>
#include <cstdint>

#include "std/zokxdeque.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "tgbin/zokxfileloadlist.h"

struct kxCommandListEntry {
  int32_t kind = 0;  // section kind, 1..7; 7 marks a support character's move
  int32_t nameTextHash = 0;
  int32_t notationTextHash = 0;
  int32_t descriptionTextHash = 0;
  uint32_t flags = 0;  // page membership and icons
  int32_t checkable = 0;
  int32_t actionIds[2] = {-1, -1};
};

class kxCommandListParam {
 public:
  static constexpr const char* kPath = "data/param/battle/CommandListParam.bin.tgbin";
  static constexpr const char* kChunkName = "CommandListParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 72;

  // Creates the table unless it exists.
  static void Create();
  // Deletes it (its entries and file list).
  static void Destroy();
  // The table, or null.
  static kxCommandListParam* Get();

  // Empties the own file list and requests the table's file in the current
  // heap.
  void RequestFile();
  bool IsFileLoaded() const;
  // Reads the loaded chunk and appends its entries. Without allCharacters
  // only the records of the characters in the duel are kept (a side whose
  // fighter or support id is 0 keeps every record with a code); with it
  // every record is kept, a record without a code under key 0.
  void Load(bool allCharacters);
  // Load's work on a payload.
  void LoadPayload(const uint8_t* data, size_t size, bool allCharacters);
  // The character's entries in file order; characters 91 and 98 share the
  // lists of 88 and 96.
  zokxVector<const kxCommandListEntry*> GetList(const char* code) const;
  // The entries stored under a key (the CRC-32 of a code; 0 for records
  // without one).
  zokxVector<const kxCommandListEntry*> GetListByKey(uint32_t key) const;

  // The bit set of a record's five flag values: v > 0 sets bit v mod 32.
  static uint32_t MakeFlags(const int32_t (&values)[5]);

  ~kxCommandListParam();
  kxCommandListParam(const kxCommandListParam&) = delete;
  kxCommandListParam& operator=(const kxCommandListParam&) = delete;

 private:
  kxCommandListParam() = default;
  // Whether a record of the character keeps under the duel's sides.
  static bool KeepsForDuel(int32_t charaId);

  zokxFileLoadList files_;
  zokxMap<uint32_t, zokxDeque<kxCommandListEntry>> entries_;
};

// The index-th entry of the character's list; null for a null code, an
// index outside the list, or without the table.
const kxCommandListEntry* GetCommandListEntry(const char* code, int32_t index);
// The first entry of the character's list with the action id as its first
// or second id; null for a null code, the id -1, no match or no table.
const kxCommandListEntry* FindCommandListEntry(const char* code, int32_t actionId);

struct kxTermListEntry {
  int32_t page = 0;
  int32_t nameTextHash = 0;
  int32_t subTextHash = 0;  // 0: the term has no second line
  int32_t contentTextHash = 0;
  zokxString imageFile;  // under "data/ui/duel/"; empty without a picture
  zokxString imageNode;
};

class kxTermListParam {
 public:
  static constexpr const char* kPath = "data/param/battle/TermListParam.bin.tgbin";
  static constexpr const char* kChunkName = "TermListParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 48;

  static void Create();
  static void Destroy();
  static kxTermListParam* Get();

  // Reads the loaded chunk and appends its terms by page; afterwards the
  // battle's UI file list gives up its reference to the file.
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  // The page's terms in file order; empty for a page without terms.
  zokxVector<const kxTermListEntry*> GetList(int32_t page) const;

  ~kxTermListParam();
  kxTermListParam(const kxTermListParam&) = delete;
  kxTermListParam& operator=(const kxTermListParam&) = delete;

 private:
  kxTermListParam() = default;

  zokxFileLoadList files_;  // never filled: the file is resident
  zokxMap<int32_t, zokxDeque<kxTermListEntry>> entries_;
};
