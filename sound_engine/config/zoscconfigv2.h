// The reader of version-2 configuration files ("ZOSound2"): a flat file of
// bus groups, plain groups, compressors and speaker sets without names. The
// names are generated, the two buses "MasterBus" and "FxBus" and the effect
// preset "LightReverb" are fixed, and compressors become ducking rules.
// Descriptors are built on first request under the reader's lock and cached.
#pragma once

#include <cstdint>

#include "config/zoscconfigreader.h"
#include "os/os.h"

class zoscConfigV2 : public zoscConfigReader {
 public:
  zoscConfigV2();
  ~zoscConfigV2() override;

  // 0x80000015 for a wrong magic, a table that leaves the image, or a count
  // whose generated names do not fit their slots; 0x80000004 without memory.
  zoscResult Load(const void* image, uint32_t size) override;
  const char* GetName() const override { return "ZOSound2"; }
  zoscResult GetCommon(zoscCommonSettings* settings) override;
  uint32_t GetCount(uint32_t kind) override;
  zoscResult GetItem(uint32_t kind, uint32_t index, void** out) override;
  // Nothing is searchable: index 0 and 0x80000011.
  zoscResult FindIndex(uint32_t kind, const char* name, int32_t* outIndex) override;
  // Not offered: 0x80000013.
  zoscResult GetProperties(zoscConfigProperties* out) override;
  // Version-2 graphs cannot be rebuilt: 0x80000013.
  uint32_t GraphStoreVersion() const override { return 2; }
  zoscResult ReplaceGraph(zoscGraphDesc* /*old*/, zoscGraphDesc* /*replacement*/) override { return kZoscUnsupported; }

  uint32_t BusCount() const { return 2; }
  zoscResult GetBus(uint32_t index, zoscBusDesc** out);
  uint32_t EffectPresetCount() const { return 1; }
  zoscResult GetEffectPreset(uint32_t index, zoscFxPresetDesc** out);
  uint32_t GroupCount() const { return groupCount_; }
  zoscResult GetGroup(uint32_t index, zoscGroupDesc** out);
  uint32_t CompressorCount() const { return compressorCount_; }
  zoscResult GetCompressor(uint32_t index, zoscDuckDesc** out);
  uint32_t SpeakerSetCount() const { return speakerSetCount_; }
  zoscResult GetSpeakerSet(uint32_t index, zoscSpeakerSetDesc** out);

 private:
  zoscResult Cached(void** cache, uint32_t count, uint32_t index, void** out,
                    zoscResult (zoscConfigV2::*build)(uint32_t, void**));
  zoscResult BuildGroup(uint32_t index, void** out);
  zoscResult BuildCompressor(uint32_t index, void** out);
  zoscResult BuildSpeakerSet(uint32_t index, void** out);

  zoscImageView image_;
  uint32_t busGroups_ = 0;
  uint32_t plainGroups_ = 0;
  uint32_t groupCount_ = 0;
  uint32_t compressorCount_ = 0;
  uint32_t speakerSetCount_ = 0;
  uint64_t common_ = 0;
  uint64_t busGroupTable_ = 0;
  uint64_t plainGroupTable_ = 0;
  uint64_t speakerSetTable_ = 0;
  uint64_t compressorTable_ = 0;
  void** groups_ = nullptr;
  void** compressors_ = nullptr;
  void** speakerSets_ = nullptr;
  char* groupNames_ = nullptr;       // 8 bytes a bus group and plain group
  char* compressorNames_ = nullptr;  // 8 bytes a compressor
  char* speakerSetNames_ = nullptr;  // 13 bytes a speaker set
  // The fixed descriptors of every version-2 file.
  zoscBusDesc buses_[2];
  zoscFxPresetDesc reverb_;
  os::CriticalSection lock_;
};
