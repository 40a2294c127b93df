#include "object/zoscvoiceplayer.h"

#include <algorithm>
#include <cstring>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "object/zoscbus.h"
#include "object/zosceffectholder.h"

namespace {

// The mixer core's callback slot of each tap, in the player's tap order.
constexpr uint32_t kVoicePlayerCoreSlot[zoscVoicePlayer::kTaps] = {kZoscVoiceCallbackFeed, kZoscVoiceCallbackCapture,
                                                                   kZoscVoiceCallbackProcess};
constexpr uint32_t kVoicePlayerTapBytes[zoscVoicePlayer::kTaps] = {2, 2, 4};

uint32_t VoicePlayerMsToTicks(int32_t ms, uint32_t rate) {
  const zoscSystem& system = zoscCoreSystem();
  if (ms <= 0 || system.periodFrames == 0) return 0;
  return static_cast<uint32_t>(uint64_t(ms) * rate / (uint64_t{system.periodFrames} * 1000));
}

}  // namespace

zoscVoicePlayer::~zoscVoicePlayer() {
  for (Tap& tap : taps_) {
    if (tap.buffer != nullptr) zoscPoolFree(tap.buffer);
    tap.buffer = nullptr;
  }
}

bool zoscVoicePlayer::Valid() const { return voice_ != nullptr && voice_->link.magic == kZoscCoreVoiceMagic; }

zoscResult zoscVoicePlayer::MapCoreResult(zoscResult core) {
  switch (core) {
    case kZoscOk: return kZoscOk;
    case 0x80000005: return 0x80000004;
    case 0x80000011: return 0x80000015;
    case 0x80000012: return 0x8000001d;
    case 0x8000001c: return 0x80000016;
    case 0x8000001f: return 0x8000001e;
    case 0x80000020: return 0x8000001f;
    default: return 0x8000000f;
  }
}

zoscResult zoscVoicePlayer::Bind(const void* data, uint32_t dataSize, uint32_t available,
                                 const zoscVoicePlayerFormat* format) {
  data_ = data;
  dataSize_ = dataSize;
  available_ = available;
  if (format != nullptr) {
    formatOverride_ = 1;
    format_.frames = format->frames;
    format_.channels = format->channels;
    format_.sampleRate = format->sampleRate;
    format_.loopStart = format->loopStart;
    format_.loopEnd = format->loopEnd;
  }
  return kZoscOk;
}

zoscResult zoscVoicePlayer::Create() {
  if (data_ == nullptr) return MapCoreResult(kZoscCoreNull);
  zoscCodecStreamInfo loop{format_.frames, format_.channels, format_.sampleRate, format_.loopStart, format_.loopEnd};
  zoscCoreVoice* made = nullptr;
  // The link command goes into the core ring under its lock; when the ring
  // has no room the record and its stream are destroyed again, so a refused
  // creation leaves nothing allocated.
  const zoscResult result =
      zoscCreateVoiceLinkedLooped(data_, dataSize_, available_, formatOverride_ != 0 ? &loop : nullptr, &made);
  if (result != kZoscOk || made == nullptr) return MapCoreResult(result != kZoscOk ? result : kZoscCoreNull);
  voice_ = made;
  const zoscCodecStream* stream = made->stream;
  format_ = zoscVoicePlayerFormat{stream->codecId,         stream->info.frames,    stream->info.channels,
                                  stream->info.sampleRate, stream->info.loopStart, stream->info.loopEnd};
  return kZoscOk;
}

zoscResult zoscVoicePlayer::Release() {
  released_ = 1;
  if (Valid()) zoscVoiceKeyOff(voice_);
  return kZoscOk;
}

bool zoscVoicePlayer::IsReleased() const {
  if (released_ == 0) return false;
  if (voice_ == nullptr) return true;
  return zoscVoiceCanDestroy(voice_);
}

zoscResult zoscVoicePlayer::Play() {
  playingRequested_ = 1;
  if (!Valid()) return kZoscOk;
  // Seeks to frame 0 when the voice never started or is still playing.
  zoscVoiceStart(voice_);
  if (paused_ != 0) {
    voice_->prepared = 0;
    voice_->playing = 0;
  }
  return kZoscOk;
}

zoscResult zoscVoicePlayer::KeyOff() {
  if (Valid()) zoscVoiceStopFade(voice_);
  pauseRequested_ = 0;
  paused_ = 0;
  return kZoscOk;
}

zoscResult zoscVoicePlayer::Stop() {
  if (Valid()) zoscVoiceStop(voice_);
  pauseRequested_ = 0;
  paused_ = 0;
  return kZoscOk;
}

zoscResult zoscVoicePlayer::Prepare() {
  if (Valid()) zoscVoicePrepare(voice_);
  return kZoscOk;
}

uint8_t zoscVoicePlayer::GetVoiceState() const { return Valid() ? voice_->ended.load(std::memory_order_relaxed) : 0; }

bool zoscVoicePlayer::IsDataReady() const { return Valid() && zoscVoiceIsDataReady(voice_); }

zoscResult zoscVoicePlayer::SetPause(uint8_t pause) {
  pauseRequested_ = pause;
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetVolume(float gain) {
  if (Valid()) zoscVoiceSetVolume(voice_, gain);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetPitch(float ratio) {
  if (Valid()) zoscVoiceSetPitch(voice_, ratio);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetLowPass(float hz) {
  if (Valid()) zoscVoiceSetLowPass(voice_, hz);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetHighPass(float hz) {
  if (Valid()) zoscVoiceSetHighPass(voice_, hz);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetOutputGain(uint32_t index, float gain) {
  if (Valid()) zoscVoiceSetChannelGain(voice_, index, gain);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetPanGains(uint32_t sourceChannel, uint32_t outputs, const float* gains) {
  if (!Valid() || gains == nullptr) return kZoscOk;
  zoscVoiceSetPanRow(voice_, sourceChannel, gains, outputs * 4u);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetSpeakerLowPass(uint32_t speaker, float hz) {
  if (Valid()) zoscVoiceSetOutputLowPass(voice_, speaker, hz);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetSpeakerHighPass(uint32_t speaker, float hz) {
  if (Valid()) zoscVoiceSetOutputHighPass(voice_, speaker, hz);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetEnvelope(int32_t attackMs, int32_t releaseMs) {
  if (!Valid()) return kZoscOk;
  const uint32_t rate = zoscCoreSystem().sampleRate;
  voice_->fadeInLength = VoicePlayerMsToTicks(attackMs, rate);
  voice_->fadeOutLength = VoicePlayerMsToTicks(releaseMs, rate);
  if (voice_->playing != 0 && voice_->active == 0 && voice_->fadeInLength != 0) {
    voice_->fadeState = 1;
    voice_->fadeCounter = voice_->fadeInLength;
  }
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetRelease(int32_t releaseMs) {
  if (!Valid()) return kZoscOk;
  voice_->fadeOutLength = VoicePlayerMsToTicks(releaseMs, zoscCoreSystem().sampleRate);
  voice_->fadeCounter = voice_->fadeOutLength;
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SeekMs(int32_t ms) {
  return SeekSamples(static_cast<int32_t>(static_cast<float>(format_.sampleRate) * 0.001f * static_cast<float>(ms)));
}

zoscResult zoscVoicePlayer::GetPositionMs(int32_t* out) {
  if (!Valid() || out == nullptr || format_.sampleRate == 0) return kZoscOk;
  *out = static_cast<int32_t>(1000.0 / format_.sampleRate * voice_->playPosition.load(std::memory_order_relaxed));
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SeekSamples(int32_t frame) {
  if (!Valid()) return kZoscOk;
  if (frame < 0 || frame >= static_cast<int32_t>(format_.frames)) return kZoscOk;
  zoscVoiceSeek(voice_, static_cast<uint32_t>(frame));
  return kZoscOk;
}

zoscResult zoscVoicePlayer::GetPositionSamples(uint32_t* out) {
  if (Valid() && out != nullptr) *out = voice_->playPosition.load(std::memory_order_relaxed);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::GetChannelLevel(uint32_t channel, int16_t* out) {
  if (!Valid() || out == nullptr) return kZoscOk;
  if (channel < zoscCoreVoiceSourceChannels(voice_)) *out = zoscCoreVoiceRendererShort(voice_)[channel];
  return kZoscOk;
}

zoscResult zoscVoicePlayer::GetElapsedMs(int32_t* out) {
  if (!Valid() || out == nullptr) return kZoscOk;
  const zoscSystem& system = zoscCoreSystem();
  if (system.sampleRate == 0) return kZoscOk;
  *out = static_cast<int32_t>(static_cast<double>(voice_->rendersWithOutput.load(std::memory_order_relaxed)) *
                              system.periodFrames * (1000.0 / system.sampleRate));
  return kZoscOk;
}

zoscResult zoscVoicePlayer::GetInfo(zoscVoicePlayerFormat* out) {
  if (out == nullptr) return kZoscOk;
  if (!Valid()) {
    *out = zoscVoicePlayerFormat{};
    return kZoscOk;
  }
  const zoscCodecStream* stream = voice_->stream;
  *out = zoscVoicePlayerFormat{stream->codecId,         stream->info.frames,    stream->info.channels,
                               stream->info.sampleRate, stream->info.loopStart, stream->info.loopEnd};
  return kZoscOk;
}

zoscResult zoscVoicePlayer::AddSend(zoscBus* bus) {
  if (!Valid() || bus == nullptr) return kZoscOk;
  zoscCoreBus* record = bus->GetLink()->GetRecord();
  if (record == nullptr) return kZoscOk;
  zoscVoiceAddBus(voice_, record);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetSendLevel(zoscBus* bus, float gain) {
  if (!Valid()) return kZoscOk;
  zoscCoreBus* record = bus != nullptr ? bus->GetLink()->GetRecord() : nullptr;
  if (record == nullptr) return kZoscShutDown;
  return zoscVoiceSetBusSend(voice_, record, gain) == kZoscOk ? kZoscOk : kZoscShutDown;
}

zoscResult zoscVoicePlayer::WriteRegister(uint32_t offset, const void* data, uint32_t length) {
  if (!Valid() || data == nullptr) return kZoscOk;
  const uint64_t end = uint64_t{offset} + length + kZoscCodecStreamHeaderSize;
  if (end > voice_->streamWritableEnd) return kZoscOk;
  uint8_t* at = static_cast<uint8_t*>(voice_->stream->State()) + offset;
  // One store for the sizes the codecs read as one value.
  switch (length) {
    case 1: *at = *static_cast<const uint8_t*>(data); break;
    case 2: {
      uint16_t value;
      std::memcpy(&value, data, 2);
      std::memcpy(at, &value, 2);
      break;
    }
    case 4: {
      uint32_t value;
      std::memcpy(&value, data, 4);
      std::memcpy(at, &value, 4);
      break;
    }
    default: std::memcpy(at, data, length); break;
  }
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetInsertEffect(uint32_t index, zoscEffectHolder* holder) {
  if (!Valid() || holder == nullptr) return kZoscOk;
  zoscEffectInstance* instance = holder->GetInstance();
  if (instance != nullptr && index < kZoscVoiceEffectSlots) zoscVoiceSetEffect(voice_, index, instance);
  return kZoscOk;
}

zoscResult zoscVoicePlayer::Update() {
  if (released_ != 0) {
    if (voice_ != nullptr && zoscVoiceCanDestroy(voice_)) {
      zoscDestroyVoice(voice_);
      voice_ = nullptr;
    }
    return kZoscOk;
  }
  if (playingRequested_ == 0) return kZoscOk;
  if (paused_ == 0 && (!Valid() || (voice_->active == 0 && voice_->playing == 0))) {
    playingRequested_ = 0;  // the sound has ended
    return kZoscOk;
  }
  if (pauseRequested_ != paused_ && Valid()) {
    if (pauseRequested_ != 0) {
      voice_->prepared = 0;
      voice_->playing = 0;
      paused_ = 1;
    } else {
      voice_->playing = 1;
      voice_->ended = 0;
      paused_ = 0;
    }
  }
  return kZoscOk;
}

zoscResult zoscVoicePlayer::GetResult() const {
  if (voice_ == nullptr) return kZoscOk;
  if (!Valid()) return kZoscCoreBadVoice;
  return voice_->lastError.load(std::memory_order_relaxed);
}

uint32_t zoscVoicePlayer::GetState() const { return Valid() ? voice_->fadeState : 0; }

int32_t zoscVoicePlayer::TapRelay(uint32_t index, void* owner, uint32_t rate, uint32_t channels, uint32_t frames,
                                  void* buffer) {
  auto* player = static_cast<zoscVoicePlayer*>(owner);
  const Tap& tap = player->taps_[index];
  if (tap.function == nullptr) return 0;
  return tap.function(tap.user, rate, channels, frames, buffer);
}

zoscResult zoscVoicePlayer::SetTap(uint32_t index, zoscVoicePlayerTapFn function, void* user) {
  if (voice_ == nullptr) return kZoscOk;
  Tap& tap = taps_[index];
  if (tap.function != nullptr) tap.function(tap.user, 0, 0, 0, nullptr);
  if (function != nullptr && tap.buffer == nullptr) {
    const zoscSystem& system = zoscCoreSystem();
    const size_t bytes = size_t{system.channels} * system.periodFrames * kVoicePlayerTapBytes[index];
    void* buffer = zoscPoolAlloc(std::max<size_t>(bytes, 4));
    if (buffer == nullptr) return kZoscOutOfMemory;
    std::memset(buffer, 0, std::max<size_t>(bytes, 4));
    tap.buffer = buffer;
  }
  tap.function = function;
  tap.user = user;
  static constexpr zoscVoiceTapFn kRelays[kTaps] = {
      [](void* o, uint32_t r, uint32_t c, uint32_t f, void* b) { return TapRelay(kTapAfcb, o, r, c, f, b); },
      [](void* o, uint32_t r, uint32_t c, uint32_t f, void* b) { return TapRelay(kTapPacb, o, r, c, f, b); },
      [](void* o, uint32_t r, uint32_t c, uint32_t f, void* b) { return TapRelay(kTapOacb, o, r, c, f, b); },
  };
  if (Valid()) {
    zoscVoiceSetCallback(voice_, kVoicePlayerCoreSlot[index], function != nullptr ? kRelays[index] : nullptr,
                         tap.buffer, this);
  }
  return kZoscOk;
}

zoscResult zoscVoicePlayer::SetAfcbCallback(zoscVoicePlayerTapFn function, void* user) {
  return SetTap(kTapAfcb, function, user);
}
zoscResult zoscVoicePlayer::SetPacbCallback(zoscVoicePlayerTapFn function, void* user) {
  return SetTap(kTapPacb, function, user);
}
zoscResult zoscVoicePlayer::SetOacbCallback(zoscVoicePlayerTapFn function, void* user) {
  return SetTap(kTapOacb, function, user);
}

zoscResult zoscVoicePlayer::GetWriteRegion(void** pointer, uint32_t* size, uint32_t* fileOffset) {
  if (!Valid()) return kZoscOk;
  return zoscVoiceGetWriteRegion(voice_, pointer, size, fileOffset);
}

zoscResult zoscVoicePlayer::CommitWrite(uint32_t bytes) {
  if (!Valid()) return kZoscOk;
  return zoscVoiceCommitWrite(voice_, bytes);
}
