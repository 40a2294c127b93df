#pragma once
// The story layer's cutscene data files, one holder for the process: the
// parameter file "data/adv/pt/script/ptParam.bin.tgbin", whose binary chunk
// "ptParam" lists every demo entry list by name, and the script container
// of the current story part ("data/adv/pt/script/pt_script_%02d.tgbin").
// Both load into the player heap (13).
//
// Payload of "ptParam" (little-endian; every offset a signed 64-bit byte
// count from the offset field itself):
//   0 (4) not read, 4 (4) list count, 8 (8) offset of the list array;
//   list (24 bytes): 0 (8) name offset (0: none), 8 (4) entry count,
//     12 (4) not read, 16 (8) offset of the entry array (0: none);
//   entry (40 bytes): 0 (8) load-script name, 8 (8) demo-script name,
//     16 (8) a third name (0: none), 24 (16) not read.
// Parsing never writes the loaded image: it builds records of its own that
// point at the names inside the payload. An offset that does not land
// inside the payload, or a name without its terminating zero inside it,
// counts as none; a list whose entry array does not fit is left out; a list
// array that does not fit leaves the map empty. The records point into the
// loaded file, so they are valid while the parameter file is held.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "tgbin/zokxfileloadlist.h"

// One demo of a list: the load script and the demo script the controller
// plays, and a third name nothing reads. Null: none.
struct kxAdvDemoEntry {
  const char* loadScript = nullptr;
  const char* demoScript = nullptr;
  const char* third = nullptr;
};

// One named list of demo entries, in file order.
struct kxAdvDemoEntryList {
  const char* name = nullptr;
  int32_t entryCount = 0;  // as stored (zero or negative: no entries)
  zokxVector<kxAdvDemoEntry> entries;
};

class kxAdvScriptParam : public zokxStlAllocator {
 public:
  static constexpr const char* kParamFilePath = "data/adv/pt/script/ptParam.bin.tgbin";
  static constexpr const char* kScriptFilePattern = "data/adv/pt/script/pt_script_%02d.tgbin";
  static constexpr const char* kParamChunkName = "ptParam";
  static constexpr uint32_t kFileHeap = 13;

  kxAdvScriptParam();
  // Clear, then both load lists release their files.
  ~kxAdvScriptParam() override;
  kxAdvScriptParam(const kxAdvScriptParam&) = delete;
  kxAdvScriptParam& operator=(const kxAdvScriptParam&) = delete;

  uint32_t RequestParamFile();
  // Replaces the script file by that of `part`; returns 1.
  int32_t RequestScriptFile(int32_t part);
  bool IsParamFileLoaded() const { return paramFiles.IsLoaded(); }
  bool IsScriptFileLoaded() const { return scriptFiles.IsLoaded(); }
  // Once until Clear: the lists of the loaded parameter file's "ptParam"
  // chunk (none when it is not loaded or holds no such chunk).
  void ParseParams();
  // The list of that name, null when there is none or nothing was parsed.
  const kxAdvDemoEntryList* FindDemoList(const char* name) const;
  void GetScriptFilePath(zokxString& out) const;
  static void FormatScriptFilePath(int32_t part, zokxString& out);
  // Forgets the parsed lists (when there are any).
  void Clear();
  void ReleaseParamFile();
  void ReleaseScriptFile();

  // The lists of one "ptParam" payload, entered into the map (the first of
  // two lists of one name stays); nothing outside the payload is read.
  void ParsePayload(const uint8_t* data, uint32_t size);

  bool IsParsed() const { return parsed != 0; }
  int32_t GetPartNumber() const { return partNumber; }
  uint32_t GetListCount() const { return static_cast<uint32_t>(demoLists.size()); }

  zokxMap<uint32_t, const kxAdvDemoEntryList*> demoLists;
  zokxFileLoadList paramFiles;
  zokxFileLoadList scriptFiles;
  int32_t parsed = 0;
  int32_t partNumber = 0;

 private:
  void ParseParamChunk(const char* path, const char* chunkName);
  void FreeRecords();

  zokxVector<kxAdvDemoEntryList*> records_;
};
