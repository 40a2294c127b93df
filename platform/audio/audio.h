// Audio output: one output device in 32-bit float (or 16-bit) at the
// device's own rate and channel count, fed either by sources or by a render
// callback.
//
// Sources: each source writes whole periods into its own lock-free
// single-producer ring; the device callback sums the sources' rings into the
// device buffer, plays silence where a ring runs dry and signals each
// source's room event. The callback takes no lock and allocates nothing.
// Render callback: the device callback hands its buffer to the owner, which
// fills it in place (one period per device buffer).
//
// Back ends (audio_sdl.cpp): SDL2, and a fake sink that a test steps period
// by period with a settable format and device loss.
//
// Capture (capture_sdl.cpp): the default input device in 16-bit samples at
// its own rate and channel count; every packet the device delivers goes to
// the owner's callback on the back end's capture thread. Back ends: SDL2,
// and a fake source that a test feeds packet by packet.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace os {
class Event;
}

namespace platform::audio {

enum class SampleType : uint32_t { kFloat32 = 0, kInt16 = 1 };

struct Format {
  uint32_t sampleRate = 0;
  uint32_t channels = 0;
  uint32_t bufferFrames = 0;  // frames of one device buffer
  SampleType sampleType = SampleType::kFloat32;
};

// (user, device buffer, frames, format of the device): fills the buffer.
using RenderCallback = void (*)(void* user, void* buffer, uint32_t frames, const Format& format);

class Source {
 public:
  ~Source();
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  uint32_t Channels() const { return channels_; }
  uint32_t CapacityFrames() const { return capacity_; }
  uint32_t QueuedFrames() const;
  uint32_t FreeFrames() const;
  // Appends whole frames (the device's channel count each); answers the
  // frames taken: fewer when the ring is short of room, 0 once the device
  // is lost.
  uint32_t Write(const float* frames, uint32_t count);
  // Waits at most the milliseconds for the device to make room; true when
  // it signalled.
  bool WaitRoom(uint32_t milliseconds);
  // Ends a wait at once (the writer is being stopped).
  void Wake();
  // Times the source began a wait (fakes use it to tell the writer is idle).
  uint64_t WaitCount() const { return waits_.load(std::memory_order_acquire); }
  // The frames of the writer's last write and the waits it had begun before
  // it: a writer whose ring is short of that much room and that began a wait
  // after it has rendered all the room it was given.
  uint32_t LastWriteFrames() const { return lastWrite_.load(std::memory_order_acquire); }
  uint64_t WaitsBeforeLastWrite() const { return waitsAtWrite_.load(std::memory_order_acquire); }

 private:
  friend class Device;
  Source(class Device* device, uint32_t channels, uint32_t capacityFrames);
  // Device side: adds up to `frames` queued frames into `out`.
  void MixInto(float* out, uint32_t frames);
  void SignalRoom();

  class Device* device_;
  uint32_t channels_;
  uint32_t capacity_;
  std::vector<float> samples_;
  std::atomic<uint64_t> written_{0};  // frames, producer only
  std::atomic<uint64_t> read_{0};     // frames, device only
  std::atomic<uint64_t> waits_{0};
  std::atomic<uint32_t> lastWrite_{0};
  std::atomic<uint64_t> waitsAtWrite_{0};
  void* room_;  // the back end's semaphore
  os::Event* waitObserver_ = nullptr;
};

class Device {
 public:
  static constexpr int kMaxSources = 8;

  virtual ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const Format& GetFormat() const { return format_; }
  const std::string& Name() const { return name_; }
  // A ring of `capacityFrames` frames at the device's channel count; null
  // when every slot is taken. Sources go before Start.
  Source* AddSource(uint32_t capacityFrames);
  void RemoveSource(Source* source);
  // With a render callback the device calls it instead of summing sources.
  void SetRenderCallback(RenderCallback callback, void* user);
  Source* SourceAt(int index) const {
    return index >= 0 && index < kMaxSources ? sources_[index].load(std::memory_order_acquire) : nullptr;
  }
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // True once the device went away (unplugged, driver stopped).
  virtual bool Lost() const = 0;
  // The frames the device callback has filled since the device opened: the
  // place in the played stream where the next buffer goes.
  uint64_t FramesFilled() const { return filled_.load(std::memory_order_acquire); }

 protected:
  Device(const Format& format, std::string name) : format_(format), name_(std::move(name)) {}
  // The device callback: fills `buffer` (frames x channels of the device's
  // sample type). No lock, no allocation.
  void Fill(void* buffer, uint32_t frames);
  // Stops the callback for a moment while a source is added or removed.
  virtual void LockCallback() {}
  virtual void UnlockCallback() {}
  // Set whenever a source begins a wait (the fake's idle signal).
  virtual os::Event* SourceWaitObserver() { return nullptr; }

  Format format_;
  std::string name_;

 private:
  std::atomic<Source*> sources_[kMaxSources] = {};
  std::atomic<RenderCallback> render_{nullptr};
  std::atomic<void*> renderUser_{nullptr};
  std::vector<float> mixScratch_;
  std::atomic<uint64_t> filled_{0};
  friend class Source;
};

// Names of the output devices the system offers.
std::vector<std::string> OutputDeviceNames();
// Opens the default output device (null or empty name) or the one named.
// On failure answers null with the back end's text in `error`; without an
// `error` to take it, writes one line to stderr instead:
// "audio: SDL_OpenAudioDevice: <text>; no sound output".
Device* OpenDevice(const char* name, std::string* error);
void CloseDevice(Device* device);

// A sink for tests: while installed, OpenDevice answers a device of its
// format and OutputDeviceNames its names. Step plays `frames` frames the
// way the device callback would and keeps them.
class FakeSink {
 public:
  explicit FakeSink(const Format& format, std::vector<std::string> names = {"Fake Output"});
  ~FakeSink();
  FakeSink(const FakeSink&) = delete;
  FakeSink& operator=(const FakeSink&) = delete;

  void SetLost(bool lost) { lost_.store(lost, std::memory_order_release); }
  bool IsLost() const { return lost_.load(std::memory_order_acquire); }
  const Format& GetFormat() const { return format_; }
  const std::vector<std::string>& Names() const { return names_; }
  // Plays frames (one device callback); false without an open device.
  bool Step(uint32_t frames);
  // Waits until the device's first source has begun a new wait for room
  // since the last call, and every other source's writer has filled the
  // room the steps made and begun a wait after (every writer is idle again).
  void WaitIdle();
  // Everything played so far, interleaved in the device's sample type.
  const std::vector<uint8_t>& Played() const { return played_; }
  std::vector<float> PlayedFloats() const;
  Device* OpenedDevice() const { return device_; }

 private:
  friend Device* OpenDevice(const char* name, std::string* error);
  friend void CloseDevice(Device* device);
  friend class FakeDevice;
  friend class Device;
  Format format_;
  std::vector<std::string> names_;
  std::atomic<bool> lost_{false};
  Device* device_ = nullptr;
  std::vector<uint8_t> played_;
  os::Event* idle_;
  uint64_t seenWaits_ = 0;
};

// (user, interleaved 16-bit frames of the capture format, frame count);
// runs on the capture thread.
using CaptureCallback = void (*)(void* user, const int16_t* frames, uint32_t count);

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  CaptureDevice(const CaptureDevice&) = delete;
  CaptureDevice& operator=(const CaptureDevice&) = delete;

  // Sample type 16-bit; bufferFrames: the frames the device holds between
  // two reads of its owner.
  const Format& GetFormat() const { return format_; }
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // Stops the device, drops what it holds and starts it again.
  virtual void Restart() = 0;

 protected:
  explicit CaptureDevice(const Format& format) : format_(format) {}
  Format format_;
};

// Opens the default capture device, stopped, delivering to `callback` (may
// be null to learn the format only). On failure answers null with the back
// end's text in `error`.
CaptureDevice* OpenCaptureDevice(CaptureCallback callback, void* user, std::string* error);
void CloseCaptureDevice(CaptureDevice* device);
// For tests of a real back end: an event set after every packet a capture
// device delivered; null for none.
void SetCapturePacketObserver(os::Event* event);

// A capture source for tests: while installed, OpenCaptureDevice answers a
// device of its format, or refuses as a system without a microphone does.
class FakeCaptureSource {
 public:
  explicit FakeCaptureSource(const Format& format);
  ~FakeCaptureSource();
  FakeCaptureSource(const FakeCaptureSource&) = delete;
  FakeCaptureSource& operator=(const FakeCaptureSource&) = delete;

  void SetRefused(bool refused) { refused_.store(refused, std::memory_order_release); }
  const Format& GetFormat() const { return format_; }
  // Delivers one packet to the started device's callback on the calling
  // thread; false while no device is open and started.
  bool Feed(const int16_t* frames, uint32_t count);
  uint32_t Opens() const { return opens_.load(std::memory_order_acquire); }
  uint32_t Restarts() const { return restarts_.load(std::memory_order_acquire); }
  bool IsOpen() const { return device_.load(std::memory_order_acquire) != nullptr; }

 private:
  friend class FakeCaptureDevice;
  friend CaptureDevice* OpenCaptureDevice(CaptureCallback callback, void* user, std::string* error);
  friend void CloseCaptureDevice(CaptureDevice* device);
  // For tests of a real back end: an event set after every packet a capture
  // device delivered; null for none.
  void SetCapturePacketObserver(os::Event* event);
  Format format_;
  std::atomic<bool> refused_{false};
  std::atomic<class FakeCaptureDevice*> device_{nullptr};
  std::atomic<uint32_t> opens_{0};
  std::atomic<uint32_t> restarts_{0};
};

}  // namespace platform::audio
