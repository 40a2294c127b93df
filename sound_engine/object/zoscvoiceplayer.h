// The voice player: the adapter between a voice object and the mixer core's
// voice record that decodes and mixes its sound. Through it the voice makes
// its core voice (linked into the mixer by one core command), starts,
// pauses, keys off and stops it, writes its settings, reads its position
// and state, installs its sample taps, and lets go of it once the mixer has
// unlinked it: the next update then destroys the record and its stream.
//
// Update thread only. The mixer thread reads and writes the same record;
// the player writes only single fields and flags, and links the record only
// through the core command ring.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"
#include "mixer/zoscplugin.h"

struct zoscCoreVoice;
struct zoscCoreBus;
class zoscBus;
class zoscEffectHolder;

// A sample tap function: (user, sample rate, channels, frames, buffer).
using zoscVoicePlayerTapFn = int32_t (*)(void* user, uint32_t sampleRate, uint32_t channels, uint32_t frames,
                                         void* buffer);

// The six format words: codec id, frames, channels, sample rate, loop start
// and loop end.
struct zoscVoicePlayerFormat {
  uint32_t codecId = 0;
  uint32_t frames = 0;
  uint32_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
};

class zoscVoicePlayerBase {
 public:
  virtual ~zoscVoicePlayerBase() = default;
};

class zoscVoicePlayer : public zoscVoicePlayerBase {
 public:
  // The taps in their order: "afcb" (16-bit, added), "pacb" (16-bit view),
  // "oacb" (float, replacing).
  static constexpr uint32_t kTapAfcb = 0;
  static constexpr uint32_t kTapPacb = 1;
  static constexpr uint32_t kTapOacb = 2;
  static constexpr uint32_t kTaps = 3;

  struct Tap {
    zoscVoicePlayerTapFn function = nullptr;
    void* buffer = nullptr;
    void* user = nullptr;
  };

  zoscVoicePlayer() = default;
  zoscVoicePlayer(const zoscVoicePlayer&) = delete;
  zoscVoicePlayer& operator=(const zoscVoicePlayer&) = delete;
  // Frees the tap buffers; never touches the core voice.
  ~zoscVoicePlayer() override;

  // Stores the data (not owned) and, with an override, its frames,
  // channels, rate and loop range. Answers 0.
  virtual zoscResult Bind(const void* data, uint32_t dataSize, uint32_t available, const zoscVoicePlayerFormat* format);
  // Makes the core voice and links it into the mixer. 0x8000000f without
  // data or when the core ring is full (the voice and its stream are
  // destroyed again), else the mapped result of the mixer core.
  virtual zoscResult Create();
  virtual bool IsCreated() const { return voice_ != nullptr; }
  virtual bool IsPrepared() const { return IsCreated(); }
  virtual zoscResult Release();
  virtual bool IsReleased() const;
  virtual zoscResult Play();
  virtual zoscResult KeyOff();
  virtual zoscResult Stop();
  virtual zoscResult Prepare();
  virtual bool IsPlaying() const { return playingRequested_ != 0; }
  virtual bool IsPauseSet() const { return pauseRequested_ != 0 || paused_ != 0; }
  virtual uint8_t GetVoiceState() const;
  virtual bool IsDataReady() const;
  // Applied by the next update.
  virtual zoscResult SetPause(uint8_t pause);
  virtual zoscResult SetVolume(float gain);
  virtual zoscResult SetPitch(float ratio);
  virtual zoscResult SetLowPass(float hz);
  virtual zoscResult SetHighPass(float hz);
  virtual zoscResult SetOutputGain(uint32_t index, float gain);
  virtual zoscResult SetPanGains(uint32_t sourceChannel, uint32_t outputs, const float* gains);
  virtual zoscResult SetSpeakerLowPass(uint32_t speaker, float hz);
  virtual zoscResult SetSpeakerHighPass(uint32_t speaker, float hz);
  // Attack and release in milliseconds, held as ticks.
  virtual zoscResult SetEnvelope(int32_t attackMs, int32_t releaseMs);
  virtual zoscResult SetRelease(int32_t releaseMs);
  virtual zoscResult SeekMs(int32_t ms);
  virtual zoscResult GetPositionMs(int32_t* out);
  // Ignored at or beyond the data's last frame.
  virtual zoscResult SeekSamples(int32_t frame);
  virtual zoscResult GetPositionSamples(uint32_t* out);
  virtual zoscResult GetChannelLevel(uint32_t channel, int16_t* out);
  virtual zoscResult GetElapsedMs(int32_t* out);
  virtual zoscResult GetInfo(zoscVoicePlayerFormat* out);
  // Into the first empty of the five send slots; all full: nothing.
  virtual zoscResult AddSend(zoscBus* bus);
  // 0x80000002 when the bus is not one of the sends.
  virtual zoscResult SetSendLevel(zoscBus* bus, float gain);
  // Ignored when it would pass the stream's writable state.
  virtual zoscResult WriteRegister(uint32_t offset, const void* data, uint32_t length);
  virtual zoscResult SetInsertEffect(uint32_t index, zoscEffectHolder* holder);
  virtual zoscResult Update();
  virtual zoscCoreVoice* GetVoiceRecord() const { return voice_; }
  // 0 without a voice, 0x8000001a for a record whose magic is gone.
  virtual zoscResult GetResult() const;
  virtual uint32_t GetState() const;
  // Replacing a function tells the old one first with zeros; null removes
  // the relay and keeps the buffer. 0x80000004 when the buffer cannot be
  // allocated.
  virtual zoscResult SetAfcbCallback(zoscVoicePlayerTapFn function, void* user);
  virtual zoscResult SetPacbCallback(zoscVoicePlayerTapFn function, void* user);
  virtual zoscResult SetOacbCallback(zoscVoicePlayerTapFn function, void* user);
  // Streaming voices: the codec's free region and its commit.
  virtual zoscResult GetWriteRegion(void** pointer, uint32_t* size, uint32_t* fileOffset);
  virtual zoscResult CommitWrite(uint32_t bytes);

  // State the tests and the owning voice read.
  const zoscVoicePlayerFormat& Format() const { return format_; }
  bool IsPaused() const { return paused_ != 0; }
  bool ReleaseRequested() const { return released_ != 0; }
  const Tap& TapAt(uint32_t index) const { return taps_[index]; }

  // The mixer core's creation results as the engine answers them.
  static zoscResult MapCoreResult(zoscResult core);

 private:
  bool Valid() const;
  zoscResult SetTap(uint32_t index, zoscVoicePlayerTapFn function, void* user);
  static int32_t TapRelay(uint32_t index, void* owner, uint32_t rate, uint32_t channels, uint32_t frames, void* buffer);

  zoscCoreVoice* voice_ = nullptr;
  const void* data_ = nullptr;
  uint32_t dataSize_ = 0;
  uint32_t available_ = 0;
  uint8_t playingRequested_ = 0;
  uint8_t pauseRequested_ = 0;
  uint8_t paused_ = 0;
  uint8_t released_ = 0;
  uint8_t formatOverride_ = 0;
  zoscVoicePlayerFormat format_;
  Tap taps_[kTaps];
};
