// The microphone codec "MIC ": the default capture device as an endless
// mono 16-bit stream. The device's capture thread copies the first channel
// of every packet into one of three packet buffers behind the fixed fields
// of the stream state; the voice reads them in order. The two packet counts
// are the only hand-over between the threads: the writer publishes a
// packet with a release store after writing it, the reader takes the count
// with an acquire load before reading. A writer more than three packets
// ahead overwrites packets not yet read.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>

#include "audio/audio.h"
#include "codec/zosccodecshared.h"
#include "core/zoscfourcc.h"
#include "mixer/zoscplugin.h"

namespace {

constexpr uint32_t kMicFixedSize = 136;
constexpr uint32_t kMicBuffers = 3;
constexpr zoscResult kMicNoDevice = 0x80000000;

struct MicState {
  platform::audio::CaptureDevice* device;
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t bufferSamples;  // of each packet buffer
  uint32_t packetLength;   // of the first packet received
  std::atomic<uint32_t> written;
  std::atomic<uint32_t> read;
  int16_t* buffers[kMicBuffers];
  uint32_t lengths[kMicBuffers];
  uint32_t readOffset;  // samples taken from the packet being read
  uint32_t delivered;
  uint32_t keyedOff;
};
static_assert(sizeof(MicState) <= kMicFixedSize);

// Samples of one packet buffer for a device format.
uint32_t MicBufferSamples(const platform::audio::Format& format) {
  return format.channels != 0 ? format.bufferFrames / format.channels : 0;
}

// The capture thread: the packet's first channel into the next buffer, cut
// to the buffer.
void MicCapture(void* user, const int16_t* frames, uint32_t count) {
  auto* s = static_cast<MicState*>(user);
  const uint32_t packet = s->written.load(std::memory_order_relaxed);
  const uint32_t slot = packet % kMicBuffers;
  const uint32_t length = count < s->bufferSamples ? count : s->bufferSamples;
  int16_t* to = s->buffers[slot];
  for (uint32_t i = 0; i < length; ++i) to[i] = frames[size_t{i} * s->channels];
  s->lengths[slot] = length;
  if (s->packetLength == 0) s->packetLength = length;
  s->written.store(packet + 1, std::memory_order_release);
}

zoscResult MicStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*, uint32_t* out) {
  std::string error;
  platform::audio::CaptureDevice* device = platform::audio::OpenCaptureDevice(nullptr, nullptr, &error);
  if (device == nullptr) return kMicNoDevice;
  const platform::audio::Format format = device->GetFormat();
  platform::audio::CloseCaptureDevice(device);
  const uint32_t samples = MicBufferSamples(format);
  if (samples == 0) return kMicNoDevice;
  *out = kMicFixedSize + kMicBuffers * 2 * samples;
  return kZoscOk;
}

zoscResult MicOpen(void* stream, void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo*,
                   zoscCodecStreamInfo* info, uint32_t* stateSize, uint32_t* writable) {
  auto* s = new (stream) MicState{};
  std::string error;
  platform::audio::CaptureDevice* device = platform::audio::OpenCaptureDevice(MicCapture, s, &error);
  if (device == nullptr) return kMicNoDevice;
  const platform::audio::Format& format = device->GetFormat();
  s->sampleRate = format.sampleRate;
  s->channels = format.channels;
  s->bufferSamples = MicBufferSamples(format);
  if (s->bufferSamples == 0) {
    platform::audio::CloseCaptureDevice(device);
    return kMicNoDevice;
  }
  // The buffers lie behind the fixed fields, sized by the query before; a
  // device that now offers more is held to the room the stream block has.
  const auto* header =
      reinterpret_cast<const zoscCodecStream*>(static_cast<const uint8_t*>(stream) - kZoscCodecStreamHeaderSize);
  if (header->magic == kZoscCodecRecordMagic) {
    const uint64_t total = uint64_t{header->size} + 24;
    const uint64_t room = total > kZoscCodecStreamHeaderSize + kMicFixedSize
                              ? (total - kZoscCodecStreamHeaderSize - kMicFixedSize) / (kMicBuffers * 2)
                              : 0;
    if (room < s->bufferSamples) s->bufferSamples = static_cast<uint32_t>(room);
  }
  if (s->bufferSamples == 0) {
    platform::audio::CloseCaptureDevice(device);
    return kMicNoDevice;
  }
  auto* base = reinterpret_cast<int16_t*>(static_cast<uint8_t*>(stream) + kMicFixedSize);
  for (uint32_t i = 0; i < kMicBuffers; ++i) s->buffers[i] = base + size_t{i} * s->bufferSamples;
  s->device = device;
  if (!device->Start()) {
    platform::audio::CloseCaptureDevice(device);
    s->device = nullptr;
    return kMicNoDevice;
  }
  *info = {0xFFFFFFFFu, 1, s->sampleRate, 0, 0xFFFFFFFFu};
  *stateSize = kMicFixedSize;
  // The fixed fields hold the device and the buffer pointers, and the codec
  // has no registers: register commands write nothing.
  *writable = 0;
  return kZoscOk;
}

zoscResult MicClose(void* stream) {
  auto* s = static_cast<MicState*>(stream);
  if (s->device != nullptr) {
    // Closing waits for a capture callback under way.
    platform::audio::CloseCaptureDevice(s->device);
    s->device = nullptr;
  }
  return kZoscOk;
}

zoscResult MicDecode(void* stream, uint32_t n, int16_t** out, uint32_t* outFrames, uint32_t* outPosition, uint32_t*,
                     void*, uint32_t) {
  auto* s = static_cast<MicState*>(stream);
  int16_t* dst = out[0];
  uint32_t produced = 0;
  while (produced < n) {
    const uint32_t read = s->read.load(std::memory_order_relaxed);
    if (read == s->written.load(std::memory_order_acquire)) {
      // The reader caught up with the device: restart it and deliver what
      // there was.
      if (s->device != nullptr) s->device->Restart();
      break;
    }
    const uint32_t slot = read % kMicBuffers;
    const uint32_t length = s->lengths[slot];
    const uint32_t offset = s->readOffset < length ? s->readOffset : length;
    const uint32_t take = length - offset < n - produced ? length - offset : n - produced;
    std::memcpy(dst + produced, s->buffers[slot] + offset, size_t{take} * sizeof(int16_t));
    produced += take;
    s->readOffset = offset + take;
    if (s->readOffset >= length) {
      s->readOffset = 0;
      s->read.store(read + 1, std::memory_order_relaxed);
    }
  }
  s->delivered += produced;
  *outFrames = produced;
  *outPosition = s->delivered;
  return kZoscOk;
}

zoscResult MicKeyOff(void* stream) {
  static_cast<MicState*>(stream)->keyedOff = 1;
  return kZoscOk;
}
uint32_t MicIsFinished(void* stream) { return static_cast<MicState*>(stream)->keyedOff; }

}  // namespace

extern const zoscCodecDescriptor zoscCodecMic = {
    kZoscCodecDescriptorMagic,
    112,
    zoscFourCC("MIC "),
    0,
    {zoscCodecNoWorkSize,
     zoscCodecNoWork,
     zoscCodecNoTerm,
     MicStreamSize,
     MicOpen,
     {MicClose, MicDecode, MicKeyOff, MicIsFinished, zoscCodecNoSeek, zoscCodecAlwaysReady, zoscCodecNoWriteRegion,
      zoscCodecNoCommit}},
};
