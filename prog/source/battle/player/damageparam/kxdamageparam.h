#pragma once
// The damage tables read once with the battle's common data:
//
// - damage parameters, "data/spc/damageprm.bin.tgbin", chunk "damageprm":
//   up to 128 groups {int32 count; count rows of 204 bytes}, a count of 0 or
//   less ending the list. Rows are numbered across groups in file order; the
//   number is the damage id (16 bits, at most 32767 rows). Name lookups
//   give the first row of a name.
// - damage effects, "data/spc/damageeff.bin.tgbin", chunk "damageeff":
//   int32 count, then rows of six int32.
//
// Payloads are little-endian. kxGame owns one object of each (slots
// damageParam and damageEffect); the free accessors below answer their "not
// found" value while an object does not exist.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxFileLoadList;

struct kxDamageParamRow {
  float reactionSpeedXY;
  float reactionSpeedZ;
  int32_t stopFrames;
  int32_t reactionKind;  // 7, 17, 19 throws; 27 an input of the hit judgement
  int32_t paramA;        // level of a hit of this row
  int32_t paramB;        // level a reaction of this row withstands
  int32_t paramC;
  char reactionText[32];   // terminated (a 32-character text loses its last)
  int32_t reactionFrames;  // 0: the reaction's own default
  uint8_t reserved[76];
};
static_assert(sizeof(kxDamageParamRow) == 140);

struct kxDamageEffectRow {
  int32_t carried0;
  int32_t carried1;
  int32_t lookKind;       // the damage look started on the defender
  int32_t hitSoundIndex;  // into the battle's hit-sound ids, -1 none
  int32_t carried4;
  int32_t carried5;
};
static_assert(sizeof(kxDamageEffectRow) == 24);

class kxDamageParam {
 public:
  static constexpr const char* kPath = "data/spc/damageprm.bin.tgbin";
  static constexpr const char* kChunkName = "damageprm";
  static constexpr int32_t kMaxGroups = 128;
  static constexpr int32_t kFileRowSize = 204;
  static constexpr int32_t kMaxRows = 32767;

  kxDamageParam();
  ~kxDamageParam();
  kxDamageParam(const kxDamageParam&) = delete;
  kxDamageParam& operator=(const kxDamageParam&) = delete;

  // Starts loading the file: 0 when it does not exist, else 1.
  int32_t RequestLoad();
  // The document has arrived; a document that failed to load counts too.
  bool IsLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Parses the first "damageprm" chunk. A missing document or chunk, a
  // chunk whose rows run past its end, or more than 32767 rows build the
  // empty table.
  void Build();
  void ReleaseDocument();
  // Releases the document and empties the table.
  void Clear();

  int32_t GetCount() const { return count_; }
  // Null for a negative number or one not below the count.
  const kxDamageParamRow* GetRow(int32_t index) const;
  const char* GetRowName(int32_t index) const;
  // The first row of the name, -1 when unknown.
  int16_t FindIndex(const char* name) const;

  // Builds from a payload (used by Build).
  void BuildFromPayload(const uint8_t* data, size_t size);

 private:
  void ClearRows();

  zokxVector<kxDamageParamRow> rows_;
  zokxVector<zokxString> names_;
  int32_t count_ = 0;
  zokxMap<zokxString, int16_t> byName_;
  zokxFileLoadList* documents_ = nullptr;
};

class kxDamageEffect {
 public:
  static constexpr const char* kPath = "data/spc/damageeff.bin.tgbin";
  static constexpr const char* kChunkName = "damageeff";

  kxDamageEffect();
  ~kxDamageEffect();
  kxDamageEffect(const kxDamageEffect&) = delete;
  kxDamageEffect& operator=(const kxDamageEffect&) = delete;

  // 0 when the file does not exist (the start-up then fails instead of
  // waiting for a file that never comes), else 1.
  int32_t RequestLoad();
  bool IsLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Only whole rows inside the chunk are read; a negative count, a missing
  // document or chunk build the empty table.
  void Build();
  void ReleaseDocument();
  void Clear();

  int32_t GetCount() const { return count_; }
  const kxDamageEffectRow* GetRow(int32_t lookId) const;

  void BuildFromPayload(const uint8_t* data, size_t size);

 private:
  void ClearRows();

  zokxVector<kxDamageEffectRow> rows_;
  int32_t count_ = 0;
  zokxFileLoadList* documents_ = nullptr;
};

// ---- Free accessors
// The row number of a damage-parameter name, -1 when unknown or without
// the table.
int16_t GetDamageParamIndex(const char* name);
// The damage-parameter row, null for a negative number, one not below the
// count, or without the table.
const kxDamageParamRow* GetDamageParam(int16_t index);
// The damage-effect row when 0 <= id < count, else null.
const kxDamageEffectRow* GetDamageEffect(int32_t lookId);
