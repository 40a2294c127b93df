// The capture side of the audio layer: the SDL2 back end over the default
// input device, and the fake capture source of the tests.
#include <SDL.h>

#include <cstdio>

#include "audio/audio.h"
#include "os/os.h"

namespace platform::audio {

namespace {

// Packets SDL delivers per callback, and how many of them the device is
// taken to hold between two reads of its owner.
constexpr int kCapturePacketFrames = 512;
constexpr uint32_t kCaptureHeldPackets = 4;

std::atomic<os::Event*> gCapturePacketObserver{nullptr};

void CaptureNotifyObserver() {
  if (os::Event* observer = gCapturePacketObserver.load(std::memory_order_acquire); observer != nullptr) {
    observer->Set();
  }
}

FakeCaptureSource*& CaptureFakeSource() {
  static FakeCaptureSource* source = nullptr;
  return source;
}

class SdlCaptureDevice final : public CaptureDevice {
 public:
  SdlCaptureDevice(CaptureCallback callback, void* user) : CaptureDevice(Format{}), callback_(callback), user_(user) {}
  ~SdlCaptureDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void Opened(const Format& format, SDL_AudioDeviceID id) {
    format_ = format;
    id_ = id;
  }
  bool Start() override {
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }
  void Stop() override { SDL_PauseAudioDevice(id_, 1); }
  void Restart() override {
    SDL_PauseAudioDevice(id_, 1);
    SDL_ClearQueuedAudio(id_);
    SDL_PauseAudioDevice(id_, 0);
  }
  static void Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlCaptureDevice*>(self);
    const uint32_t frameBytes = device->format_.channels * 2;
    if (device->callback_ == nullptr || frameBytes == 0) return;
    device->callback_(device->user_, reinterpret_cast<const int16_t*>(stream),
                      static_cast<uint32_t>(length) / frameBytes);
    CaptureNotifyObserver();
  }

 private:
  CaptureCallback callback_;
  void* user_;
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace

class FakeCaptureDevice final : public CaptureDevice {
 public:
  FakeCaptureDevice(FakeCaptureSource* source, CaptureCallback callback, void* user)
      : CaptureDevice(source->GetFormat()), source_(source), callback_(callback), user_(user) {}
  bool Start() override {
    started_.store(true, std::memory_order_release);
    return true;
  }
  void Stop() override { started_.store(false, std::memory_order_release); }
  void Restart() override { source_->restarts_.fetch_add(1, std::memory_order_acq_rel); }
  bool Deliver(const int16_t* frames, uint32_t count) {
    if (!started_.load(std::memory_order_acquire)) return false;
    if (callback_ != nullptr) callback_(user_, frames, count);
    CaptureNotifyObserver();
    return true;
  }

 private:
  FakeCaptureSource* source_;
  CaptureCallback callback_;
  void* user_;
  std::atomic<bool> started_{false};
};

CaptureDevice* OpenCaptureDevice(CaptureCallback callback, void* user, std::string* error) {
  if (FakeCaptureSource* source = CaptureFakeSource(); source != nullptr) {
    if (source->refused_.load(std::memory_order_acquire)) {
      if (error != nullptr) *error = "no capture device";
      return nullptr;
    }
    if (source->device_.load(std::memory_order_acquire) != nullptr) {
      if (error != nullptr) *error = "the fake capture device is open already";
      return nullptr;
    }
    auto* device = new FakeCaptureDevice(source, callback, user);
    source->device_.store(device, std::memory_order_release);
    source->opens_.fetch_add(1, std::memory_order_acq_rel);
    return device;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error != nullptr) *error = SDL_GetError();
    return nullptr;
  }
  int rate = 48000;
  int channels = 1;
  char* defaultName = nullptr;
  SDL_AudioSpec device{};
  if (SDL_GetDefaultAudioInfo(&defaultName, &device, 1) == 0) {
    if (device.freq > 0) rate = device.freq;
    if (device.channels > 0) channels = device.channels;
  }
  SDL_free(defaultName);
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = kCapturePacketFrames;
  want.callback = SdlCaptureDevice::Callback;
  auto* opened = new SdlCaptureDevice(callback, user);
  want.userdata = opened;
  SDL_AudioSpec have{};
  // The sample format is forced to 16 bits; rate and channels stay the
  // device's own.
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 1, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (id == 0) {
    if (error != nullptr) *error = SDL_GetError();
    delete opened;
    return nullptr;
  }
  Format format;
  format.sampleRate = static_cast<uint32_t>(have.freq);
  format.channels = have.channels;
  format.bufferFrames = uint32_t{have.samples} * kCaptureHeldPackets;
  format.sampleType = SampleType::kInt16;
  opened->Opened(format, id);
  return opened;
}

void SetCapturePacketObserver(os::Event* event) { gCapturePacketObserver.store(event, std::memory_order_release); }

void CloseCaptureDevice(CaptureDevice* device) {
  if (device == nullptr) return;
  device->Stop();
  if (FakeCaptureSource* source = CaptureFakeSource(); source != nullptr) {
    if (static_cast<CaptureDevice*>(source->device_.load(std::memory_order_acquire)) == device) {
      source->device_.store(nullptr, std::memory_order_release);
    }
  }
  delete device;
}

FakeCaptureSource::FakeCaptureSource(const Format& format) : format_(format) {
  format_.sampleType = SampleType::kInt16;
  CaptureFakeSource() = this;
}

FakeCaptureSource::~FakeCaptureSource() {
  if (CaptureFakeSource() == this) CaptureFakeSource() = nullptr;
}

bool FakeCaptureSource::Feed(const int16_t* frames, uint32_t count) {
  FakeCaptureDevice* device = device_.load(std::memory_order_acquire);
  return device != nullptr && device->Deliver(frames, count);
}

}  // namespace platform::audio
