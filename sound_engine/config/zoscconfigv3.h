// The reader of version-3 configuration files ("ZOSOUND3.0"): the "ZOS3"
// container with its table of contents and chunks, indexed in place at the
// load; each descriptor is built on first request in one allocation of
// engine memory and cached. The caches are filled under the reader's lock,
// so a descriptor asked for by the client and the output thread at once is
// built once.
#pragma once

#include <cstdint>

#include "config/zoscconfigreader.h"
#include "os/os.h"

class zoscConfigV3 : public zoscConfigReader {
 public:
  zoscConfigV3() = default;
  ~zoscConfigV3() override;

  // 0x80000015 for a wrong magic, file kind or table of contents, a file
  // without properties, or a table, chunk or count that leaves the image;
  // 0x80000018 for a version other than 3.x; 0x80000004 without memory.
  zoscResult Load(const void* image, uint32_t size) override;
  const char* GetName() const override { return "ZOSOUND3.0"; }
  // 0x80000011 without a common chunk (the 3D chunk is not read then);
  // 0x80000015 for a damaged one (nothing written).
  zoscResult GetCommon(zoscCommonSettings* settings) override;
  uint32_t GetCount(uint32_t kind) override;
  // 0x80000015 for a damaged record; nothing is cached for a failed request.
  zoscResult GetItem(uint32_t kind, uint32_t index, void** out) override;
  // Players only: the first main-table player of that name.
  zoscResult FindIndex(uint32_t kind, const char* name, int32_t* outIndex) override;
  zoscResult GetProperties(zoscConfigProperties* out) override;

  // Puts `replacement` into the attenuation or TPC graph cache in place of
  // `old` (null: the first slot not yet built) and frees `old`.
  zoscResult ReplaceGraph(zoscGraphDesc* old, zoscGraphDesc* replacement) override;
  uint32_t GraphStoreVersion() const override { return 3; }
  // The single player of the default table (built at the load).
  zoscResult GetDefaultPlayer(zoscPlayerDesc** out);
  // The settings of bus i, built with the bus.
  zoscResult GetBusSettings(uint32_t index, zoscBusSettingsDesc** out);
  // Finds by name over 31 bytes: effect presets by effect type name and
  // assignments by name; -1 and 0x80000011 when none matches.
  zoscResult FindEffectPreset(const char* name, int32_t* outIndex);
  zoscResult FindAssignment(const char* name, int32_t* outIndex);

 private:
  enum Family : int {
    kBus,
    kBusSettings,
    kGroup,
    kDuck,
    kPlayer,
    kPlayerDefault,
    kFxs2,
    kFxa,
    kRand,
    kChannelMap,
    kAttn,
    kFxcl,
    kTpcGraph,
    kTpcList,
    kTpcVar,
    kRmic,
    kSpeakerSet,
    kSwitch,
    kFamilyCount,
  };

  int FamilyOf(uint32_t kind) const;
  zoscResult IndexChunks();
  zoscResult ReadProperties();
  zoscResult Fetch(int family, uint32_t index, void** out);
  zoscResult Build(int family, uint32_t index, void** out);
  // Entry i of a table family, or the record of a record-list family.
  uint64_t Entry(int family, uint32_t index) const;
  zoscResult FindIn(int family, const char* name, int32_t* outIndex);

  zoscResult BuildBus(uint32_t index, void** out);
  zoscResult BuildBusSettings(uint32_t index, void** out);
  zoscResult BuildGroup(uint32_t index, void** out);
  zoscResult BuildDuck(uint32_t index, void** out);
  zoscResult BuildPlayer(int family, uint32_t index, void** out);
  zoscResult BuildFxs2(uint32_t index, void** out);
  zoscResult BuildFxa(uint32_t index, void** out);
  zoscResult BuildRand(uint32_t index, void** out);
  zoscResult BuildChannelMap(uint32_t index, void** out);
  zoscResult BuildGraph(int family, uint32_t index, void** out);
  zoscResult BuildTpcList(uint32_t index, void** out);
  zoscResult BuildTpcVar(uint32_t index, void** out);
  zoscResult BuildRmic(uint32_t index, void** out);
  zoscResult BuildSpeakerSet(uint32_t index, void** out);
  zoscResult BuildSwitch(uint32_t index, void** out);

  struct Chunk {
    bool present = false;
    uint64_t payload = 0;
    uint32_t size = 0;
  };
  enum ChunkId : int {
    kChunkProp,
    kChunkCmn,
    kChunkCmn3,
    kChunkBus2,
    kChunkBsst,
    kChunkGrp,
    kChunkDuck,
    kChunkPly2,
    kChunkFxs2,
    kChunkFxa,
    kChunkRand,
    kChunkChmp,
    kChunkAttn,
    kChunkFxcl,
    kChunkTpc,
    kChunkRmic,
    kChunkSpks,
    kChunkSwth,
    kChunkCount,
  };

  zoscImageView image_;
  Chunk chunks_[kChunkCount];
  uint32_t counts_[kFamilyCount] = {};
  uint64_t tables_[kFamilyCount] = {};
  void** caches_[kFamilyCount] = {};
  zoscConfigProperties properties_;
  os::CriticalSection lock_;
};
