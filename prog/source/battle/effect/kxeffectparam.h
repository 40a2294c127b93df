#pragma once
// The game's effect parameter table: for every effect id below 326 a record
// {container file, animation chunk name, class number 1-5} and the factory
// of the record's class, which the effect manager calls to create the
// effect of a play by id. Ids without a record have an empty one and no
// factory. The table is read from the binary chunk "effectprm" of
// "data/spc/effectprm.bin.tgbin": a big-endian record count, then 72-byte
// records {effect id, class number, 32-byte path, 32-byte animation name}.
// The records keep their own copies of the texts, so the table stays when
// the file is released.

#include <cstdint>

#include <cstddef>

#include "effects/zokxeffectmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "std/zokxstring.h"

struct kxEffectParamRecord {
  zokxString path;     // the container file ("" none)
  zokxString anmName;  // the animation chunk ("" none)
  int32_t classNumber = 0;
};

class kxEffectParam {
 public:
  static constexpr int32_t kEffectIdCount = 326;
  static constexpr const char* kPath = "data/spc/effectprm.bin.tgbin";
  static constexpr const char* kChunkName = "effectprm";
  static constexpr size_t kRecordSize = 72;
  static constexpr size_t kTextSize = 32;

  kxEffectParam();
  virtual ~kxEffectParam();
  kxEffectParam(const kxEffectParam&) = delete;
  kxEffectParam& operator=(const kxEffectParam&) = delete;

  // The file: requested into the current heap (the load list emptied
  // first; false when the file does not exist), its load over (loaded or
  // failed, so a broken file never holds the start-up), and let go again.
  bool RequestFile();
  bool IsFileLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  void ReleaseFile() { loadList_.Clear(); }
  // Builds the table from the loaded file; false (the table as it was) when
  // the document or its chunk is missing.
  bool Load();
  // The same from a chunk payload, which is only read. Records that run
  // past the payload end the list; records whose id lies outside 0-325 or
  // whose class lies outside 1-5 are skipped; a text is read within its 32
  // bytes.
  bool LoadFromPayload(const uint8_t* data, size_t size);
  // The record count the chunk gave.
  int32_t GetCount() const { return count_; }

  // Fills the record of an id and its class's factory; false (nothing
  // changed) for an id outside the table or a class outside 1-5.
  bool SetRecord(int32_t effectId, const char* path, const char* anmName, int32_t classNumber);
  // Every record empty, every factory null, the count 0 and the file let
  // go.
  void Clear();
  // The record of an id (the empty record for an id without one); null
  // outside the table.
  const kxEffectParamRecord* GetRecord(int32_t effectId) const;
  const kxEffectParamRecord* GetEntry(int32_t effectId) const { return GetRecord(effectId); }
  // One factory per effect id (null where the id has no record).
  const zokxEffectManager::Factory* GetFactories() const { return factories_; }

 private:
  void ClearRecords();

  kxEffectParamRecord records_[kEffectIdCount];
  zokxEffectManager::Factory factories_[kEffectIdCount] = {};
  int32_t count_ = 0;
  zokxFileLoadList loadList_;
};

// Hands the table's factories to the effect manager and sets the game's play
// limits: the limit table sized for every effect id, id 49 (at most four at
// a time, each request plays).
void kxInstallEffectParam(const kxEffectParam* param);
