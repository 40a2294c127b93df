#pragma once
// The game's effect parameter table: for every effect id below 326 a record
// {container file, animation chunk name, class number 1-5} and the factory
// of the record's class, which the effect manager calls to create the
// effect of a play by id. Ids without a record have an empty one and no
// factory. The table is filled record by record (by the loader of the
// effect parameter file).

#include <cstdint>

#include "effects/zokxeffectmanager.h"
#include "std/zokxstring.h"

struct kxEffectParamRecord {
  zokxString path;     // the container file ("" none)
  zokxString anmName;  // the animation chunk ("" none)
  int32_t classNumber = 0;
};

class kxEffectParam {
 public:
  static constexpr int32_t kEffectIdCount = 326;

  kxEffectParam();

  // Fills the record of an id and its class's factory; false (nothing
  // changed) for an id outside the table or a class outside 1-5.
  bool SetRecord(int32_t effectId, const char* path, const char* anmName, int32_t classNumber);
  // Every record empty, every factory null.
  void Clear();
  // The record of an id (the empty record for an id without one); null
  // outside the table.
  const kxEffectParamRecord* GetRecord(int32_t effectId) const;
  // One factory per effect id (null where the id has no record).
  const zokxEffectManager::Factory* GetFactories() const { return factories_; }

 private:
  kxEffectParamRecord records_[kEffectIdCount];
  zokxEffectManager::Factory factories_[kEffectIdCount] = {};
};

// Hands the table's factories to the effect manager and sets the game's play
// limits: the limit table sized for every effect id, id 49 (at most four at
// a time, each request plays).
void kxInstallEffectParam(const kxEffectParam* param);
