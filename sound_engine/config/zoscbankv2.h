// The reader of version-2 banks: a flat table of 188-byte tone records and
// the waveform data behind it, with an optional separate name block. The
// reader offers 2N records: 0..N-1 the playable tones, N..2N-1 the plain
// waveform records of the file's records; a tone that chains further tones
// becomes a sequence container over their waveform records.
#pragma once

#include <cstdint>

#include "config/zoscbankreader.h"
#include "config/zosctonenameindex.h"
#include "os/os.h"

class zoscBankV2 : public zoscBankReader {
 public:
  static constexpr uint32_t kRecordBytes = 188;

  zoscBankV2() = default;
  ~zoscBankV2() override;

  // Whether an image is a version-2 bank (bytes 1-3 are 2, 1, 0 and the
  // word at 4 is 0).
  static bool Recognises(const void* image, uint32_t size);

  // 0x80000015 for a wrong magic; 0x80000017 for an image shorter than its
  // table, a record or waveform data beyond it, or a name block whose names
  // leave it; 0x80000004 without memory. The external block is not used.
  zoscResult Load(const void* image, uint32_t size, const void* nameBlock, uint32_t nameBlockSize, bool ownsImage,
                  const void* external, uint32_t externalSize) override;
  void Unload() override;
  const char* GetName() const override { return name_; }
  uint32_t GetBankId() const override { return bankId_; }
  uint32_t GetSize() const override { return bankSize_; }
  uint32_t GetToneCount() const override { return toneCount_; }
  // Any index below 2N; 0x80000017 for a chain that leaves the table.
  zoscResult GetTone(uint32_t index, zoscToneDesc** out) override;
  // Needs the name block (0x80000013 without it).
  zoscResult FindTone(const char* name, int32_t* outIndex) override;
  zoscResult GetProperties(zoscConfigProperties*) override { return kZoscReaderUnsupported; }

 private:
  uint64_t Record(uint32_t r) const { return image_.U32(32 + uint64_t{r} * 4); }
  const char* BlockToneName(uint32_t toneIndex) const;
  const char* ToneName(uint32_t r) const;
  // The cached record of an index, and the store of a new one (a record
  // another thread stored first wins; the new one is freed).
  zoscToneDesc* Cached(uint32_t index);
  zoscToneDesc* Publish(uint32_t index, zoscToneDesc* tone);
  zoscResult Waveform(uint32_t r, zoscToneDesc** out);
  zoscResult Sequence(uint32_t t, zoscToneDesc** out);

  zoscImageView image_;
  zoscImageView names_;
  bool ownsImage_ = false;
  bool blockNames_ = false;  // the name block's magic holds
  uint32_t bankId_ = 0;
  uint32_t toneCount_ = 0;
  uint32_t dataBase_ = 0;
  uint32_t bankSize_ = 0;
  uint32_t nameStride_ = 0;
  const char* name_ = nullptr;
  char bankName_[16] = {};
  char* toneNames_ = nullptr;  // 16 bytes a generated tone name
  zoscToneDesc** records_ = nullptr;
  zoscToneNameIndex index_;
  os::CriticalSection lock_;
};
