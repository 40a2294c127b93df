// The voice player of a streamed file: a voice player over an inner one
// whose codec stream it keeps fed from a file through the engine's file
// requests. It opens the file (or takes one already open), reads a first
// block into the caller's buffer, creates the inner voice over that block
// and from then on, every tick, asks the inner codec which part of the
// buffer may be refilled and reads the next block of the file into it.
//
// The state machine runs on the output thread; the file requests complete
// on the file worker, whose callback only stores the result and clears the
// busy word (release). The output thread reads the busy word with acquire
// and touches the read target and the bytes read only once it is clear.
#pragma once

#include <atomic>
#include <cstdint>

#include "object/zoscvoiceplayer.h"

constexpr zoscResult kZoscStreamNoVoice = 0x80000012;
constexpr zoscResult kZoscStreamOpenFailed = 0x8000001a;
constexpr zoscResult kZoscStreamIoFailed = 0x8000001b;

class zoscFileStreamPlayer : public zoscVoicePlayer {
 public:
  enum State : uint8_t {
    kIdle = 0,
    kOpen = 1,
    kOpening = 2,
    kRead = 3,
    kReading = 4,
    kSeek = 5,
    kSeeking = 6,
    kCreate = 7,
    kStreaming = 8,
    kClose = 9,
    kClosing = 10,
    kReleaseInner = 11,
    kWaitInner = 12,
    kFinished = 13,
  };

  zoscFileStreamPlayer() = default;
  ~zoscFileStreamPlayer() override = default;

  // A stream player is bound with BindPath or BindFile: 0xFFFFFFFF.
  zoscResult Bind(const void* data, uint32_t dataSize, uint32_t available,
                  const zoscVoicePlayerFormat* format) override;
  // Creation happens in the update: 0.
  zoscResult Create() override { return kZoscOk; }
  bool IsCreated() const override { return buffer_ != nullptr; }
  bool IsPrepared() const override { return inner_.IsPrepared(); }
  zoscResult Release() override;
  bool IsReleased() const override { return state_ == kFinished; }
  zoscResult Play() override;
  zoscResult KeyOff() override;
  zoscResult Stop() override;
  zoscResult Prepare() override;
  bool IsPlaying() const override;
  bool IsPauseSet() const override { return inner_.IsCreated() && inner_.IsPauseSet(); }
  uint8_t GetVoiceState() const override { return inner_.IsCreated() ? inner_.GetVoiceState() : 0; }
  bool IsDataReady() const override { return inner_.IsCreated() && inner_.IsDataReady(); }
  zoscResult SetPause(uint8_t pause) override;
  zoscResult SetVolume(float gain) override;
  zoscResult SetPitch(float ratio) override;
  zoscResult SetLowPass(float hz) override;
  zoscResult SetHighPass(float hz) override;
  zoscResult SetOutputGain(uint32_t index, float gain) override;
  zoscResult SetPanGains(uint32_t sourceChannel, uint32_t outputs, const float* gains) override;
  zoscResult SetSpeakerLowPass(uint32_t speaker, float hz) override;
  zoscResult SetSpeakerHighPass(uint32_t speaker, float hz) override;
  zoscResult SetEnvelope(int32_t attackMs, int32_t releaseMs) override;
  zoscResult SetRelease(int32_t releaseMs) override;
  // Applied once the inner voice exists.
  zoscResult SeekMs(int32_t ms) override;
  zoscResult GetPositionMs(int32_t* out) override;
  zoscResult SeekSamples(int32_t frame) override;
  zoscResult GetPositionSamples(uint32_t* out) override;
  zoscResult GetChannelLevel(uint32_t channel, int16_t* out) override;
  zoscResult GetElapsedMs(int32_t* out) override;
  zoscResult GetInfo(zoscVoicePlayerFormat* out) override;
  zoscResult AddSend(zoscBus* bus) override;
  zoscResult SetSendLevel(zoscBus* bus, float gain) override;
  zoscResult WriteRegister(uint32_t offset, const void* data, uint32_t length) override;
  zoscResult SetInsertEffect(uint32_t index, zoscEffectHolder* holder) override;
  // The streaming state machine, once per tick.
  zoscResult Update() override;
  zoscCoreVoice* GetVoiceRecord() const override { return inner_.GetVoiceRecord(); }
  zoscResult GetResult() const override { return inner_.GetResult(); }
  uint32_t GetState() const override { return inner_.GetState(); }
  zoscResult SetAfcbCallback(zoscVoicePlayerTapFn function, void* user) override;
  zoscResult SetPacbCallback(zoscVoicePlayerTapFn function, void* user) override;
  zoscResult SetOacbCallback(zoscVoicePlayerTapFn function, void* user) override;
  zoscResult GetWriteRegion(void** pointer, uint32_t* size, uint32_t* fileOffset) override;
  zoscResult CommitWrite(uint32_t bytes) override;

  // Binds a path the update opens (and closes again at the release).
  zoscResult BindPath(const char* path, uint32_t fileStart, void* buffer, uint32_t bufferSize, uint32_t firstRead,
                      const zoscVoicePlayerFormat* format);
  // Binds a file the caller opened; the stream player never closes it.
  zoscResult BindFile(uint64_t file, uint32_t fileStart, void* buffer, uint32_t bufferSize, uint32_t firstRead,
                      const zoscVoicePlayerFormat* format);

  // State the tests and the file voice read.
  uint8_t StateNow() const { return state_; }
  uint64_t File() const { return file_; }
  bool Busy() const { return busy_.load(std::memory_order_acquire) != 0; }
  const zoscVoicePlayer& Inner() const { return inner_; }
  bool PlayRequested() const { return playRequested_; }
  bool PrepareRequested() const { return prepareRequested_; }
  bool SeekPending() const { return seekPending_; }

 private:
  static zoscResult OnRequestDone(zoscResult result, void* user);
  zoscResult Step();
  zoscResult Finish(zoscResult result);
  bool Waiting() const { return busy_.load(std::memory_order_acquire) != 0; }
  bool Failed() const { return (result_.load(std::memory_order_acquire) & 0x80000000u) != 0; }
  void ApplySeek();

  zoscVoicePlayer inner_;
  const char* path_ = nullptr;
  uint32_t fileStart_ = 0;
  uint32_t firstRead_ = 0;
  void* buffer_ = nullptr;
  uint32_t bufferSize_ = 0;
  uint8_t state_ = kIdle;
  uint64_t file_ = 0;
  std::atomic<uint32_t> busy_{0};
  std::atomic<uint32_t> result_{0};
  uint8_t* readTarget_ = nullptr;
  uint32_t readSize_ = 0;
  uint32_t readOffset_ = 0;
  uint64_t bytesRead_ = 0;
  uint32_t repeat_ = 0;
  uint32_t seekValue_ = 0;
  uint8_t seekUnit_ = 0;
  bool seekPending_ = false;
  bool playRequested_ = false;
  bool prepareRequested_ = false;
  bool released_ = false;
  zoscVoicePlayerFormat format_;
  bool formatPresent_ = false;
};
