#pragma once
// The stage information table: one record per stage the game can fight on,
// read once at start-up from the "stageInfo" chunk of
// "data/stage/_SPEC/StageInfo.bin.tgbin" and kept for the whole run. A
// record names the container files that hold the stage's locators, the
// placements of its objects and its draw-environment block; the manager
// answers lookups by stage id.
//
// The payload is little-endian and its strings and arrays are reached by
// signed 64-bit offsets counted from each offset field. The loader resolves
// them into its own records and never writes to the payload; an offset of 0
// points at its own field (a string read there is empty). Every resolved
// address is checked against the payload: a record that does not lie wholly
// inside ends the load, and an array, placement or string (terminator
// included) that does not stays empty.

#include <cstdint>

#include "cmn/kxgamedrawenv.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

// A stage's draw-environment block: the game draw environment's 240-byte
// default screen-parameter block, filled from the record (six colours at
// 0..95, the light direction with its switch, a colour, four values, a
// colour and seventeen values) and handed to the draw environment as its
// defaults.
using kxStageEnvParam = kxScreenParamDefaults;

class kxStageGimmickDamageParam;

// One placed stage object, as the record describes it. The strings point
// into the loaded payload ("" where the file's string was out of bounds).
struct kxStagePlacement {
  const char* file = "";       // container holding the clump or animation
  const char* name = "";       // chunk name, also the object's name
  const char* coordFile = "";  // container holding the placing coordinate
  const char* coordName = "";  // name of the placing coordinate
  int32_t kind = 0;            // 0..6; other values are skipped
  float speed = 0.0f;          // animation speed
  int32_t option = 0;          // clumps: 0 builds collision; animations: 1 fades near the camera
  int32_t playMode = 0;        // animations: 1 replays after a random wait
  int32_t waitMin = 0;         // in 30 Hz frames
  int32_t waitMax = 0;
};

class kxStageInfo : public zokxStlAllocator {
 public:
  static constexpr const char* kPath = "data/stage/_SPEC/StageInfo.bin.tgbin";
  static constexpr const char* kChunkName = "stageInfo";
  // Byte sizes of the payload's structures.
  static constexpr int64_t kHeaderSize = 16;
  static constexpr int64_t kRecordSize = 176;
  static constexpr int64_t kPlacementSize = 56;

  kxStageInfo() = default;
  ~kxStageInfo() override;
  kxStageInfo(const kxStageInfo&) = delete;
  kxStageInfo& operator=(const kxStageInfo&) = delete;

  // The stage key; null only for a record-less object.
  const char* GetKey() const { return key_; }
  int32_t GetFileCount() const { return static_cast<int32_t>(files_.size()); }
  // Null outside 0..count-1.
  const char* GetFile(int32_t i) const;
  int32_t GetPlacementCount() const { return static_cast<int32_t>(placements_.size()); }
  const kxStagePlacement* GetPlacement(int32_t i) const;
  const kxStageEnvParam& GetEnvParam() const { return env_; }

 private:
  friend class kxStageInfoManager;
  const char* key_ = nullptr;
  zokxVector<const char*> files_;
  zokxVector<kxStagePlacement> placements_;
  kxStageEnvParam env_;
};

class kxStageInfoManager : public zokxStlAllocator {
 public:
  kxStageInfoManager() = default;
  // Clear.
  ~kxStageInfoManager() override;
  kxStageInfoManager(const kxStageInfoManager&) = delete;
  kxStageInfoManager& operator=(const kxStageInfoManager&) = delete;

  // Parses the "stageInfo" chunk of the loaded stage information file and
  // makes the gimmick damage table; both stay as they are when the document
  // or the chunk is missing. The payload must stay loaded while the manager
  // lives.
  void Load();
  // Parses a payload of `size` bytes; the records' strings point into it.
  // False when the payload is damaged (cut short, a negative count, a
  // record beyond it); the records that lie inside are kept.
  bool LoadPayload(const uint8_t* payload, int64_t size);
  // The record of a stage id, null when there is none.
  const kxStageInfo* Find(uint32_t stageId) const;
  // Deletes the records and the gimmick damage table.
  void Clear();
  int32_t GetCount() const { return static_cast<int32_t>(records_.size()); }

  // The stage gimmicks' damage table, which the manager owns: made (empty)
  // by Load or on the first call; the start-up's parameter request makes it
  // right before asking it to load.
  kxStageGimmickDamageParam* CreateGimmickDamageParam();
  // Null until it is made.
  const kxStageGimmickDamageParam* GetGimmickDamageParam() const { return gimmickDamage_; }

 private:
  zokxMap<uint32_t, kxStageInfo*> records_;
  kxStageGimmickDamageParam* gimmickDamage_ = nullptr;
  // Records of the last LoadPayload whose file or placement list lies
  // beyond the table (read without it).
  int32_t listsLost_ = 0;
};
