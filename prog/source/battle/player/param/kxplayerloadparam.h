#pragma once
// Per-character load lists: for character ids 0..110 the extra files
// (models, motions, colour textures) requested with the character, read
// from "data/spc/" + code + "prm_load.bin.tgbin", chunk code + "prm_load":
// int32 row count, then rows of 72 bytes {char folder[32]; char name[32];
// int32 kind; int32 reserved}. Names may hold "<code>", "<codeMotion>",
// "<codeModel>" and "<col>" for the character file loader to replace.
// kxGame owns the one instance (slot playerLoadParam).

#include <cstddef>
#include <cstdint>

class zokxFileLoadList;

// One file of a list; both names terminated (a field of 32 characters
// keeps all 32).
struct kxPlayerLoadRow {
  char folder[33];  // below "data/"
  char name[33];    // without ".tgbin"
  int32_t kind;     // file kind for the loader (9: also "_f"; 15: colour texture)
  int32_t reserved;
};

struct kxPlayerLoadEntry {
  const kxPlayerLoadRow* rows = nullptr;  // null: no list
  int32_t count = 0;
};

class kxPlayerLoadParam {
 public:
  static constexpr int32_t kCharaCount = 111;
  static constexpr int32_t kFileRowSize = 72;

  kxPlayerLoadParam();
  ~kxPlayerLoadParam();
  kxPlayerLoadParam(const kxPlayerLoadParam&) = delete;
  kxPlayerLoadParam& operator=(const kxPlayerLoadParam&) = delete;

  // Requests the list file of every character id with a code whose file
  // exists. Always 1.
  int32_t RequestFiles();
  // Every requested list has arrived (or failed to).
  bool IsLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Fills the 111 entries from the loaded lists; a missing file, document
  // or chunk, or a negative count, leaves an entry empty; only whole rows
  // inside the chunk are read. Releases the documents afterwards.
  void Load();
  // Frees every entry; the entry count becomes 0.
  void Release();
  // One list from its chunk's payload of `size` bytes (Load's reading of
  // each file): the whole rows inside the payload, an empty entry for a
  // missing or negative count; a count cut down is reported once for
  // `file`. The rows are the caller's, freed with FreeEntry.
  static kxPlayerLoadEntry ReadEntry(const uint8_t* data, size_t size, const char* file);
  static void FreeEntry(kxPlayerLoadEntry* entry);

  // The entry of a character id; an empty entry outside 0..110 (the ids
  // come from duel settings that a peer fills online) or before Load.
  const kxPlayerLoadEntry& GetEntry(int32_t charaId) const;
  int32_t GetEntryCount() const { return entryCount_; }

  // "data/spc/" + code + "prm_load.bin.tgbin".
  static void MakePath(const char* code, char* out, int32_t capacity);

 private:
  kxPlayerLoadEntry* entries_ = nullptr;
  int32_t entryCount_ = 0;
  zokxFileLoadList* documents_ = nullptr;
};
