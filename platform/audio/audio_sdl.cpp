// Sources, the device callback, the SDL2 back end and the fake sink of the
// audio layer.
#include <SDL.h>
#include <semaphore.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "audio/audio.h"
#include "os/os.h"

namespace platform::audio {

namespace {

sem_t* AudioRoom(void* room) { return static_cast<sem_t*>(room); }

}  // namespace

Source::Source(Device* device, uint32_t channels, uint32_t capacityFrames)
    : device_(device),
      channels_(channels),
      capacity_(capacityFrames),
      samples_(size_t{channels} * capacityFrames),
      room_(new sem_t) {
  sem_init(AudioRoom(room_), 0, 0);
}

Source::~Source() {
  sem_destroy(AudioRoom(room_));
  delete AudioRoom(room_);
}

uint32_t Source::QueuedFrames() const {
  return static_cast<uint32_t>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

uint32_t Source::FreeFrames() const { return capacity_ - QueuedFrames(); }

uint32_t Source::Write(const float* frames, uint32_t count) {
  if (device_->Lost()) return 0;
  const uint64_t write = written_.load(std::memory_order_relaxed);
  const uint32_t taken = std::min(count, FreeFrames());
  for (uint32_t i = 0; i < taken; ++i) {
    const size_t slot = static_cast<size_t>((write + i) % capacity_) * channels_;
    std::memcpy(&samples_[slot], frames + size_t{i} * channels_, channels_ * sizeof(float));
  }
  if (taken > 0) {
    waitsAtWrite_.store(waits_.load(std::memory_order_acquire), std::memory_order_release);
    lastWrite_.store(taken, std::memory_order_release);
  }
  written_.store(write + taken, std::memory_order_release);
  return taken;
}

bool Source::WaitRoom(uint32_t milliseconds) {
  waits_.fetch_add(1, std::memory_order_acq_rel);
  if (waitObserver_ != nullptr) waitObserver_->Set();
  timespec deadline{};
  clock_gettime(CLOCK_REALTIME, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  int result = 0;
  while ((result = sem_timedwait(AudioRoom(room_), &deadline)) != 0 && errno == EINTR) {
  }
  if (result != 0) return false;
  // One wake-up stands for every signal that came meanwhile.
  while (sem_trywait(AudioRoom(room_)) == 0) {
  }
  return true;
}

void Source::MixInto(float* out, uint32_t frames) {
  const uint64_t read = read_.load(std::memory_order_relaxed);
  const uint64_t queued = written_.load(std::memory_order_acquire) - read;
  const auto taken = static_cast<uint32_t>(std::min<uint64_t>(queued, frames));
  for (uint32_t i = 0; i < taken; ++i) {
    const float* in = &samples_[static_cast<size_t>((read + i) % capacity_) * channels_];
    float* to = out + size_t{i} * channels_;
    for (uint32_t c = 0; c < channels_; ++c) to[c] += in[c];
  }
  read_.store(read + taken, std::memory_order_release);
}

void Source::SignalRoom() { sem_post(AudioRoom(room_)); }

void Source::Wake() { sem_post(AudioRoom(room_)); }

Device::~Device() {
  for (auto& slot : sources_) delete slot.exchange(nullptr);
}

Source* Device::AddSource(uint32_t capacityFrames) {
  if (capacityFrames == 0) return nullptr;
  auto* source = new Source(this, format_.channels, capacityFrames);
  source->waitObserver_ = SourceWaitObserver();
  LockCallback();
  if (mixScratch_.size() < size_t{format_.bufferFrames} * format_.channels) {
    mixScratch_.resize(size_t{std::max<uint32_t>(format_.bufferFrames, 4096)} * format_.channels);
  }
  for (auto& slot : sources_) {
    Source* expected = nullptr;
    if (slot.compare_exchange_strong(expected, source, std::memory_order_acq_rel)) {
      UnlockCallback();
      return source;
    }
  }
  UnlockCallback();
  delete source;
  return nullptr;
}

void Device::RemoveSource(Source* source) {
  if (source == nullptr) return;
  LockCallback();
  for (auto& slot : sources_) {
    Source* expected = source;
    if (slot.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel)) break;
  }
  UnlockCallback();
  delete source;
}

void Device::SetRenderCallback(RenderCallback callback, void* user) {
  LockCallback();
  renderUser_.store(user, std::memory_order_release);
  render_.store(callback, std::memory_order_release);
  UnlockCallback();
}

void Device::Fill(void* buffer, uint32_t frames) {
  filled_.fetch_add(frames, std::memory_order_acq_rel);
  const size_t samples = size_t{frames} * format_.channels;
  const size_t bytes = samples * (format_.sampleType == SampleType::kInt16 ? 2 : 4);
  if (RenderCallback render = render_.load(std::memory_order_acquire); render != nullptr) {
    render(renderUser_.load(std::memory_order_acquire), buffer, frames, format_);
    return;
  }
  // The sum runs in float; a 16-bit device gets it converted.
  float* sum = format_.sampleType == SampleType::kFloat32 ? static_cast<float*>(buffer) : mixScratch_.data();
  if (format_.sampleType != SampleType::kFloat32 && samples > mixScratch_.size()) {
    std::memset(buffer, 0, bytes);
    return;
  }
  std::memset(sum, 0, samples * sizeof(float));
  for (auto& slot : sources_) {
    Source* source = slot.load(std::memory_order_acquire);
    if (source == nullptr) continue;
    source->MixInto(sum, frames);
    source->SignalRoom();
  }
  if (format_.sampleType == SampleType::kInt16) {
    auto* out = static_cast<int16_t*>(buffer);
    for (size_t i = 0; i < samples; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(sum[i], -1.0f, 1.0f) * 32767.0f);
    }
  }
}

namespace {

FakeSink*& AudioFakeSink() {
  static FakeSink* sink = nullptr;
  return sink;
}

class SdlDevice final : public Device {
 public:
  SdlDevice(const Format& format, std::string name, SDL_AudioDeviceID id) : Device(format, std::move(name)), id_(id) {}
  ~SdlDevice() override {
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
  bool Lost() const override { return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED; }
  static void Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlDevice*>(self);
    const Format& format = device->GetFormat();
    const uint32_t frameBytes = format.channels * (format.sampleType == SampleType::kInt16 ? 2 : 4);
    device->Fill(stream, static_cast<uint32_t>(length) / frameBytes);
  }

 protected:
  void LockCallback() override {
    if (id_ != 0) SDL_LockAudioDevice(id_);
  }
  void UnlockCallback() override {
    if (id_ != 0) SDL_UnlockAudioDevice(id_);
  }

 private:
  SDL_AudioDeviceID id_;
};

// The fake's device: plays only when the test steps it.
}  // namespace

class FakeDevice final : public Device {
 public:
  FakeDevice(FakeSink* sink, std::string name) : Device(sink->GetFormat(), std::move(name)), sink_(sink) {}
  bool Start() override { return true; }
  void Stop() override {}
  bool Lost() const override { return sink_->IsLost(); }
  void Play(void* buffer, uint32_t frames) { Fill(buffer, frames); }

 protected:
  os::Event* SourceWaitObserver() override { return sink_->idle_; }

 private:
  FakeSink* sink_;
};

std::vector<std::string> OutputDeviceNames() {
  if (FakeSink* sink = AudioFakeSink(); sink != nullptr) return sink->Names();
  std::vector<std::string> names;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    if (const char* name = SDL_GetAudioDeviceName(i, 0); name != nullptr) names.emplace_back(name);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return names;
}

Device* OpenDevice(const char* name, std::string* error) {
  const bool named = name != nullptr && name[0] != '\0';
  if (FakeSink* sink = AudioFakeSink(); sink != nullptr) {
    const auto& names = sink->Names();
    if (named && std::find(names.begin(), names.end(), name) == names.end()) {
      if (error != nullptr) *error = std::string("no output device named ") + name;
      return nullptr;
    }
    if (sink->device_ != nullptr) {
      if (error != nullptr) *error = "the fake output is open already";
      return nullptr;
    }
    auto* device = new FakeDevice(sink, named ? name : (names.empty() ? "" : names.front()));
    sink->device_ = device;
    return device;
  }
  // A caller that takes the text reports the failure itself.
  auto fail = [error](const char* call, const char* text) -> Device* {
    if (error != nullptr)
      *error = text;
    else
      std::fprintf(stderr, "audio: %s: %s; no sound output\n", call, text);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL_InitSubSystem", SDL_GetError());
  SDL_AudioSpec device{};
  int deviceRate = 48000;
  int deviceChannels = 2;
  // The device's own rate and channel count where SDL can tell them.
  char* defaultName = nullptr;
  if (!named && SDL_GetDefaultAudioInfo(&defaultName, &device, 0) == 0) {
    if (device.freq > 0) deviceRate = device.freq;
    if (device.channels > 0) deviceChannels = device.channels;
  } else if (named) {
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
      const char* listed = SDL_GetAudioDeviceName(i, 0);
      if (listed != nullptr && std::strcmp(listed, name) == 0 && SDL_GetAudioDeviceSpec(i, 0, &device) == 0) {
        if (device.freq > 0) deviceRate = device.freq;
        if (device.channels > 0) deviceChannels = device.channels;
        break;
      }
    }
  }
  SDL_free(defaultName);
  SDL_AudioSpec want{};
  want.freq = deviceRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(deviceChannels);
  want.samples = 512;
  want.callback = SdlDevice::Callback;
  SDL_AudioSpec have{};
  // The callback reaches its device through the user value: the device is
  // made first and gets its format and id once the open succeeded; it stays
  // paused until Start.
  auto* opened = new SdlDevice(Format{}, named ? name : "", 0);
  want.userdata = opened;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(named ? name : nullptr, 0, &want, &have,
                                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (id == 0) {
    std::string text = SDL_GetError();
    delete opened;
    return fail("SDL_OpenAudioDevice", text.c_str());
  }
  Format format;
  format.sampleRate = static_cast<uint32_t>(have.freq);
  format.channels = have.channels;
  format.bufferFrames = have.samples;
  format.sampleType = have.format == AUDIO_S16SYS ? SampleType::kInt16 : SampleType::kFloat32;
  opened->Opened(format, id);
  return opened;
}

void CloseDevice(Device* device) {
  if (device == nullptr) return;
  device->Stop();
  if (FakeSink* sink = AudioFakeSink(); sink != nullptr && sink->device_ == device) sink->device_ = nullptr;
  delete device;
}

FakeSink::FakeSink(const Format& format, std::vector<std::string> names)
    : format_(format), names_(std::move(names)), idle_(new os::Event(false, false)) {
  AudioFakeSink() = this;
}

FakeSink::~FakeSink() {
  if (AudioFakeSink() == this) AudioFakeSink() = nullptr;
  delete idle_;
}

bool FakeSink::Step(uint32_t frames) {
  auto* device = static_cast<FakeDevice*>(device_);
  if (device == nullptr) return false;
  const size_t sampleBytes = format_.sampleType == SampleType::kInt16 ? 2 : 4;
  std::vector<uint8_t> buffer(size_t{frames} * format_.channels * sampleBytes);
  device->Play(buffer.data(), frames);
  if (!IsLost()) played_.insert(played_.end(), buffer.begin(), buffer.end());
  return true;
}

void FakeSink::WaitIdle() {
  Source* source = device_ != nullptr ? device_->SourceAt(0) : nullptr;
  if (source == nullptr) return;
  while (source->WaitCount() <= seenWaits_) idle_->Wait();
  seenWaits_ = source->WaitCount();
  // The other writers (the kit's output) render ahead of the steps by the
  // room of their rings; a lost device takes nothing, so there is no room
  // to wait for.
  if (IsLost()) return;
  const auto filled = [](const Source* other) {
    const uint32_t last = other->LastWriteFrames();
    return last == 0 || (other->FreeFrames() < last && other->WaitCount() > other->WaitsBeforeLastWrite());
  };
  for (int index = 1; index < Device::kMaxSources; ++index) {
    const Source* other = device_->SourceAt(index);
    if (other == nullptr) continue;
    while (!filled(other)) idle_->Wait();
  }
}

std::vector<float> FakeSink::PlayedFloats() const {
  std::vector<float> out;
  if (format_.sampleType == SampleType::kInt16) {
    out.resize(played_.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
      int16_t v = 0;
      std::memcpy(&v, &played_[2 * i], 2);
      out[i] = static_cast<float>(v) / 32767.0f;
    }
  } else {
    out.resize(played_.size() / 4);
    if (!out.empty()) std::memcpy(out.data(), played_.data(), out.size() * 4);
  }
  return out;
}

}  // namespace platform::audio
