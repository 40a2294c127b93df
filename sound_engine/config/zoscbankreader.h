// The interface both bank readers offer the bank object: the image is
// indexed at the load and every tone record is built on first request. The
// image (and an external data block) must stay in memory, unchanged but for
// the in-place unscrambling of waveform data, while the reader exists.
#pragma once

#include <cstdint>

#include "config/zoscimageview.h"
#include "core/zoscdescriptors.h"
#include "core/zoscresult.h"

class zoscBankReader {
 public:
  zoscBankReader() = default;
  zoscBankReader(const zoscBankReader&) = delete;
  zoscBankReader& operator=(const zoscBankReader&) = delete;
  // Derived readers unload and free their name index.
  virtual ~zoscBankReader() = default;

  // `ownsImage`: the image and the external block came from engine memory
  // and are freed by the unload. The external block holds the waveform data
  // of a bank whose image has none; its size bounds every read of it.
  virtual zoscResult Load(const void* image, uint32_t size, const void* nameBlock, uint32_t nameBlockSize,
                          bool ownsImage, const void* external, uint32_t externalSize) = 0;
  // The head of a bank file whose waveform data stays in the file.
  virtual zoscResult LoadStreamed(const void* image, uint32_t size, const void* nameBlock, uint32_t nameBlockSize) {
    streamed_ = true;
    return Load(image, size, nameBlock, nameBlockSize, false, nullptr, 0);
  }
  virtual void Unload() = 0;
  virtual const char* GetName() const = 0;
  virtual uint32_t GetBankId() const = 0;
  virtual uint32_t GetSize() const = 0;
  virtual uint32_t GetToneCount() const = 0;
  virtual zoscResult GetTone(uint32_t index, zoscToneDesc** out) = 0;
  virtual zoscResult FindTone(const char* name, int32_t* outIndex) = 0;
  virtual zoscResult GetProperties(zoscConfigProperties* out) = 0;

  bool IsStreamed() const { return streamed_; }

 protected:
  bool streamed_ = false;
};
