// The three voices that supply a wave voice with its voice player and data:
// the tone voice of a waveform tone of a loaded bank (its data in the bank
// image), the memory voice over sound data the client holds, and the file
// voice that streams a sound, or a tone of a bank image, from a file.
//
// Each is made and set up on the thread that asks the bank to play; from
// then on it lives on the output thread. The file voice's requests complete
// on the file worker, whose callback stores the result and then clears the
// busy word (release); the update reads them with acquire, so the bytes a
// read delivered are visible once busy reads clear.
#pragma once

#include <atomic>
#include <cstdint>

#include "config/zoscbankreader.h"
#include "core/zoscdescriptors.h"
#include "config/zoscfilestreamplayer.h"
#include "object/zoscvoiceplayer.h"
#include "object/zoscwavevoice.h"

// Own errors of the file voice.
constexpr zoscResult kZoscFileVoiceOpenFailed = 0x8000001a;
constexpr zoscResult kZoscFileVoiceIoFailed = 0x8000001b;
constexpr zoscResult kZoscFileVoiceNoSlot = 0x8000001c;
constexpr zoscResult kZoscFileVoiceQueueFull = 0x80000022;

class zoscToneVoice : public zoscWaveVoice, public zoscVoicePlayer {
 public:
  zoscToneVoice() = default;
  ~zoscToneVoice() override = default;
  // The record of a waveform tone: its data and, when loop start < loop
  // end, its loop range over the data's own.
  zoscResult Setup(const zoscToneDesc* record);
};

class zoscMemoryVoice : public zoscWaveVoice {
 public:
  zoscMemoryVoice() = default;
  ~zoscMemoryVoice() override = default;
  // Without a record the voice plays with the settings of "DefaultTone".
  zoscResult Setup(const void* data, uint32_t size, const zoscToneDesc* record);

  const zoscVoicePlayer& Player() const { return voicePlayer_; }

 private:
  zoscToneDesc defaultRecord_;
  zoscVoicePlayer voicePlayer_;
};

class zoscFileVoice : public zoscWaveVoice {
 public:
  enum LoadState : uint32_t {
    kIdle = 0,
    kOpen = 1,
    kOpening = 2,
    kRead = 3,
    kReading = 4,
    kSeek = 5,
    kSeeking = 6,
    kInterpret = 7,
    kStreaming = 8,
    kClose = 9,
    kClosing = 10,
    kFree = 11,
    kFinal = 12,
  };

  zoscFileVoice() = default;
  // The stream buffer and the reader are freed by the update (state 11);
  // a voice destroyed before frees them here.
  ~zoscFileVoice() override;

  // The path and the tone name are the caller's and must stay valid until
  // the voice has finished. 0x80000004 without memory for the buffer.
  zoscResult Setup(const char* path, const char* toneName, uint32_t fileOffset, const zoscToneDesc* record);

  zoscResult Update() override;
  bool IsFinished() const override { return state_ == kFinal && zoscWaveVoice::IsFinished(); }
  void KeyOn(int32_t fadeMs, uint32_t curve) override;
  void KeyOff(int32_t fadeMs, uint32_t curve) override;
  void Stop(int32_t fadeMs, uint32_t curve) override;
  void Prepare() override;
  int32_t GetLastError() const override;
  zoscResult GetBankName(const char** out) override;

  // State the tests read.
  uint32_t LoadStateNow() const { return state_; }
  uint64_t File() const { return file_; }
  const zoscFileStreamPlayer& StreamPlayer() const { return stream_; }
  zoscBankReader* BankReader() const { return reader_; }
  uint32_t ToneIndex() const { return toneIndex_; }
  int32_t OwnError() const { return ownError_; }
  bool LoadRequested() const { return loadRequested_; }

  // The own error an open request's result gives.
  static zoscResult MapOpenResult(zoscResult result);

 private:
  static zoscResult OnRequestDone(zoscResult result, void* user);
  bool Waiting() const { return busy_.load(std::memory_order_acquire) != 0; }
  zoscResult RequestResult() const { return result_.load(std::memory_order_acquire); }
  void Fail(zoscResult error, uint32_t next);
  void CloseOrFree() { state_ = file_ != 0 ? kClose : kFree; }
  void Load();
  void Interpret();
  void FreeResources();

  zoscFileStreamPlayer stream_;
  zoscBankReader* reader_ = nullptr;
  const char* path_ = nullptr;
  uint32_t fileOffset_ = 0;
  uint8_t* buffer_ = nullptr;
  uint32_t bufferSize_ = 0;
  uint32_t headerBytes_ = 0;
  uint32_t toneIndex_ = 0;
  const char* toneName_ = nullptr;
  uint32_t state_ = kIdle;
  uint64_t file_ = 0;
  std::atomic<uint32_t> busy_{0};
  std::atomic<uint32_t> result_{0};
  uint8_t* readTarget_ = nullptr;
  uint32_t readSize_ = 0;
  uint32_t readPosition_ = 0;
  uint64_t bytesRead_ = 0;
  bool loadRequested_ = false;
  bool closing_ = false;
  int32_t ownError_ = 0;
  zoscToneDesc defaultRecord_;
  const zoscToneDesc* creationRecord_ = nullptr;
  zoscGroup* masterGroup_ = nullptr;
};

// Makers the bank uses; each sets the voice up and destroys it again when
// the set-up fails (its code is returned). 0x80000004 without memory.
zoscResult zoscMakeToneVoice(const zoscToneDesc* record, zoscVoice** out);
zoscResult zoscMakeMemoryVoice(const void* data, uint32_t size, const zoscToneDesc* record, zoscVoice** out);
zoscResult zoscMakeFileVoice(const char* path, const char* toneName, uint32_t fileOffset, const zoscToneDesc* record,
                             zoscVoice** out);
