// The reader of version-3 banks: the "ZOS3"/"BANK" container with its bank
// information, default tones, tone records, markers and waveform data (in
// the image's "PACK" chunk, or in an external data block found through its
// "ADOF" table). Tone records are built on first request, each in one
// allocation, and cached; waveform data is unscrambled in place then.
#pragma once

#include <cstdint>

#include "config/zoscbankreader.h"
#include "config/zosctonenameindex.h"
#include "os/os.h"

class zoscBankV3 : public zoscBankReader {
 public:
  zoscBankV3() = default;
  ~zoscBankV3() override;

  // 0x80000015 for wrong magics; 0x80000017 for a chunk, table, record or
  // field that leaves the image, no "PACK", tones without default tones, a
  // default-tone index out of range or a tone without a name; 0x80000018 for
  // a version other than 3.x; 0x80000002 for an unknown sub-chunk of the
  // external block; 0x80000004 without memory.
  zoscResult Load(const void* image, uint32_t size, const void* nameBlock, uint32_t nameBlockSize, bool ownsImage,
                  const void* external, uint32_t externalSize) override;
  void Unload() override;
  const char* GetName() const override { return name_; }
  uint32_t GetBankId() const override { return bankId_; }
  uint32_t GetSize() const override { return bankSize_; }
  uint32_t GetToneCount() const override { return toneCount_; }
  // 0x80000011 for an index beyond the count, 0x80000017 for a damaged
  // record, 0x80000004 without memory; nothing is cached for a failure.
  zoscResult GetTone(uint32_t index, zoscToneDesc** out) override;
  zoscResult FindTone(const char* name, int32_t* outIndex) override;
  zoscResult GetProperties(zoscConfigProperties* out) override;

 private:
  // Where each present field of a tone record lies.
  struct Fields {
    uint32_t mask0 = 0;
    uint32_t mask1 = 0;
    uint64_t at0[31] = {};
    uint64_t at1[22] = {};
  };
  zoscResult IndexChunks();
  zoscResult ReadProperties();
  zoscResult ReadBankInfo();
  zoscResult FindExternal();
  zoscResult ParseFields(uint64_t record, Fields* fields) const;
  // Builds a record from `base` and the fields of the record at `record`.
  zoscResult BuildRecord(uint64_t record, const zoscToneDesc& base, int32_t toneIndex, zoscToneDesc** out);
  uint64_t RecordAt(uint64_t listPayload, uint32_t index) const;

  struct Chunk {
    bool present = false;
    uint64_t payload = 0;
    uint32_t size = 0;
  };
  enum ChunkId : int { kProp, kBinf, kDton, kTone, kMark, kPack, kGrp, kChunkCount };

  zoscImageView image_;
  zoscImageView external_;
  bool ownsImage_ = false;
  Chunk chunks_[kChunkCount];
  uint64_t externalPack_ = 0;  // payload offsets in the external block
  uint64_t externalOffsets_ = 0;
  uint32_t externalOffsetCount_ = 0;
  zoscConfigProperties properties_;
  const char* name_ = nullptr;
  char* nameCopy_ = nullptr;
  uint32_t bankId_ = 0;
  uint32_t bankSize_ = 0;
  uint32_t defaultCount_ = 0;
  zoscToneDesc** defaults_ = nullptr;
  uint32_t toneCount_ = 0;
  zoscToneDesc** tones_ = nullptr;
  zoscToneNameIndex names_;
  os::CriticalSection lock_;
};
