// The output: opens one of three drivers, fixes the mixing format from what
// the device offers, owns the mix ring and the scratch buffer, and mixes one
// period with zoscMixPeriod for every period the device consumes.
//
//   kind 0  the default device of platform/audio; thread "zoscMain" mixes
//           whenever the device ring has room for a whole period
//   kind 1  a device chosen by name; its callback mixes one period per buffer
//   kind 2  a timer without a device; "zoscMain" mixes one period per period
//
// Only the mix thread touches voices, buses and effects; a period allocates
// nothing and takes no lock (the engine tick of the period-begin hook aside).
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

namespace platform::audio {
class Device;
}

struct zoscSystem;
struct zoscCoreBus;

constexpr uint32_t kZoscDriverDevice = 0;
constexpr uint32_t kZoscDriverNamed = 1;
constexpr uint32_t kZoscDriverTimer = 2;
constexpr const char* kZoscDefaultNamedDevice = "ASIO DirectX Full Duplex Driver";

struct zoscOutputSettings {
  uint64_t reserved;  // copied, not read
  uint32_t driver;
  const char* asioDriverName;  // kind 1: the device's name; null takes the default
  uint8_t comReady;            // copied, not read
};

struct zoscOutputStats {
  uint32_t voices;
  uint32_t buses;
  uint32_t stepTime;
  uint32_t mixTime;
  uint32_t reserved[2];
  uint32_t freeMemory;
  uint32_t channels;
  float peak[10];
  float rms[10];
  float loudness[3];
};

// Opening fixes the format and makes the buffers and the (suspended)
// thread; nothing mixes before the start, which the core calls once its
// master bus and plugins stand.
zoscResult zoscOutputOpen(const zoscOutputSettings* settings, zoscSystem* system);
zoscResult zoscOutputStart();
zoscResult zoscOutputClose();
// 0 while the output runs, 0xFFFFFFFF otherwise.
uint32_t zoscOutputIsRunning();
void zoscMixPeriod();
void zoscProcessBus(zoscSystem* system, zoscCoreBus* bus, float* mix, void* scratch, uint32_t scratchLength);

// What the output holds, for the core and for tests.
struct zoscOutputState {
  uint32_t driver;
  uint32_t divisor;
  float* ring;
  uint8_t* scratch;
  uint32_t scratchSize;
  uint32_t periodsMixed;
  uint32_t periodsOutput;
  bool deviceLost;
};
const zoscOutputState& zoscOutputGetState();
// The audio device the output plays on (the device driver's and the named
// driver's), null for the timer driver and while the output is closed.
platform::audio::Device* zoscOutputGetDevice();
// Why the last open of the output found no audio device, naming the
// device and the system's reason; "" when none failed.
const char* zoscOutputGetDeviceError();
// The statistics of the last period.
const zoscOutputStats& zoscOutputGetStats();
// The mixed samples of the slot the driver hands out next.
const float* zoscOutputSlot(uint32_t period);

// Sizes of the buffers for a format.
uint32_t zoscOutputScratchSize(uint32_t channels, uint32_t periodFrames);
// The rate normalisation: rates above 48 kHz are divided by a whole factor.
void zoscNormaliseRate(uint32_t* sampleRate, uint32_t* periodFrames, uint32_t* divisor);
// The device period for a period length in 100-ns units.
uint32_t zoscDevicePeriodFrames(uint64_t period100ns, uint32_t sampleRate);

// Sample types of a named device's channels and their conversion: writes
// frames x divisor device samples of one channel from interleaved engine
// frames (stride floats apart); answers the bytes a sample takes (0: the
// type is not known and nothing was written).
enum zoscSampleType : uint32_t {
  kZoscInt16MSB = 0,
  kZoscInt24MSB = 1,
  kZoscInt32MSB = 2,
  kZoscFloat32MSB = 3,
  kZoscFloat64MSB = 4,
  kZoscInt32MSB16 = 8,
  kZoscInt32MSB18 = 9,
  kZoscInt32MSB20 = 10,
  kZoscInt32MSB24 = 11,
  kZoscInt16LSB = 16,
  kZoscInt24LSB = 17,
  kZoscInt32LSB = 18,
  kZoscFloat32LSB = 19,
  kZoscFloat64LSB = 20,
  kZoscInt32LSB16 = 24,
  kZoscInt32LSB18 = 25,
  kZoscInt32LSB20 = 26,
  kZoscInt32LSB24 = 27,
};
uint32_t zoscConvertChannel(uint32_t sampleType, const float* engine, uint32_t stride, uint32_t frames,
                            uint32_t divisor, void* out, uint32_t outStride);
