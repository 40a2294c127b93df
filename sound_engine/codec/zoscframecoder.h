// Adapts the wideband transform codec's 640-sample frames to buffers of any
// length: interleaved 16-bit sound of up to ten channels is encoded into
// frames of the mode's size, samples that do not fill a frame wait in a
// carry buffer for the next call, and frames decode back to interleaved
// sound. Instances and their buffers come from the core pool.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

constexpr uint32_t kZoscFrameCoderMaxChannels = 10;
constexpr zoscResult kZoscFrameCoderRefused = 0x80000000;

class zoscFrameCoder {
 public:
  virtual ~zoscFrameCoder();

  // 0x80000000 when `samples` exceeds the maximum or `channels` the
  // allocated count; 1 with no bytes while the carried and new samples stay
  // below a frame; else 0 with the bytes written (frame k of channel c at
  // (k x channels + c) x bytes per frame).
  virtual zoscResult Encode(uint32_t channels, uint32_t samples, const int16_t* input, uint8_t* output,
                            uint32_t* outBytes);
  // Decodes the frames of `samples` samples per channel from `input` (one
  // frame of every channel in turn) into interleaved sound; a frame that
  // fails gives no samples. Only the asked samples are written; `outSamples`
  // counts them over all channels.
  virtual zoscResult Decode(uint32_t channels, uint32_t samples, const uint8_t* input, int16_t* output,
                            uint32_t* outSamples);
  // Allocates the buffers (zeroed) of `channels` channels (1 to 10) and at
  // most `maximumSamples` samples per channel and call; buffers of another
  // channel count are given back first. Resets the decoders' noise.
  virtual zoscResult Allocate(uint32_t channels, uint32_t value, uint32_t maximumSamples);
  virtual zoscResult Release();
  // Mode 0, 1 or 2: 24,000, 32,000 or 48,000 bits per second; another mode
  // fails with 0x80000000 and changes nothing.
  virtual zoscResult SetMode(uint32_t mode);

  uint32_t BitRate() const { return bitRate_; }
  uint32_t BytesPerFrame() const { return bytesPerFrame_; }
  uint32_t Carried() const { return carried_; }
  uint32_t FramesPerCall() const { return framesPerCall_; }

 private:
  uint32_t bitRate_ = 0;
  uint32_t bytesPerFrame_ = 0;
  uint32_t framesPerCall_ = 0;
  uint32_t channels_ = 0;
  uint32_t value_ = 0;
  uint32_t maximumSamples_ = 0;
  uint32_t carried_ = 0;
  int16_t* frames_ = nullptr;    // 640 samples per channel
  int16_t* carry_ = nullptr;     // 640 samples per channel
  int16_t* encoders_ = nullptr;  // 640 samples of history per channel
  int16_t* decoders_ = nullptr;  // 320 samples of history per channel
  int16_t* decoded_ = nullptr;   // 640 samples per channel
};

// A new coder from the core pool (null without memory), and its end.
zoscFrameCoder* zoscFrameCoderCreate();
void zoscFrameCoderDestroy(void* reserved, zoscFrameCoder* coder);
