#include "codec/zoscframecoder.h"

#include <cstring>
#include <new>

#include "codec/zosctransformcodec.h"
#include "codec/zosctransformformat.h"
#include "mixer/zosccore.h"

namespace {

constexpr uint32_t kFrameCoderModes[3] = {24000, 32000, 48000};

int16_t* FrameCoderBuffer(uint32_t samples) {
  auto* block = static_cast<int16_t*>(zoscPoolAlloc(size_t{samples} * 2));
  if (block != nullptr) std::memset(block, 0, size_t{samples} * 2);
  return block;
}

void FrameCoderFree(int16_t*& block) {
  if (block != nullptr) zoscPoolFree(block);
  block = nullptr;
}

}  // namespace

zoscFrameCoder::~zoscFrameCoder() { Release(); }

zoscResult zoscFrameCoder::Allocate(uint32_t channels, uint32_t value, uint32_t maximumSamples) {
  if (channels == 0 || channels > kZoscFrameCoderMaxChannels) return kZoscFrameCoderRefused;
  // Buffers sized for another channel count would be overrun.
  if (channels_ != 0 && channels_ != channels) Release();
  const uint32_t frame = kZoscTransformFrame * channels;
  if (frames_ == nullptr) frames_ = FrameCoderBuffer(frame);
  if (carry_ == nullptr) carry_ = FrameCoderBuffer(frame);
  if (encoders_ == nullptr) encoders_ = FrameCoderBuffer(frame);
  if (decoders_ == nullptr) decoders_ = FrameCoderBuffer(kZoscTransformHalf * channels);
  if (decoded_ == nullptr) decoded_ = FrameCoderBuffer(frame);
  if (frames_ == nullptr || carry_ == nullptr || encoders_ == nullptr || decoders_ == nullptr || decoded_ == nullptr) {
    Release();
    return kZoscOutOfMemory;
  }
  channels_ = channels;
  value_ = value;
  maximumSamples_ = maximumSamples;
  framesPerCall_ = (maximumSamples + kZoscTransformFrame - 1) / kZoscTransformFrame;
  zoscTransformSetNoiseState(kZoscTransformNoiseSeed);
  return kZoscOk;
}

zoscResult zoscFrameCoder::Release() {
  FrameCoderFree(frames_);
  FrameCoderFree(carry_);
  FrameCoderFree(encoders_);
  FrameCoderFree(decoders_);
  FrameCoderFree(decoded_);
  channels_ = 0;
  carried_ = 0;
  return kZoscOk;
}

zoscResult zoscFrameCoder::SetMode(uint32_t mode) {
  if (mode >= 3) return kZoscFrameCoderRefused;
  bitRate_ = kFrameCoderModes[mode];
  bytesPerFrame_ = zoscTransformFrameBytes(bitRate_);
  return kZoscOk;
}

zoscResult zoscFrameCoder::Encode(uint32_t channels, uint32_t samples, const int16_t* input, uint8_t* output,
                                  uint32_t* outBytes) {
  if (outBytes != nullptr) *outBytes = 0;
  if (samples > maximumSamples_ || channels > channels_ || channels == 0) return kZoscFrameCoderRefused;
  const uint32_t n = kZoscTransformFrame;
  if (carried_ + samples < n) {
    for (uint32_t c = 0; c < channels; ++c) {
      for (uint32_t i = 0; i < samples; ++i) carry_[c * n + carried_ + i] = input[size_t{i} * channels + c];
    }
    carried_ += samples;
    return 1;
  }
  uint32_t written = 0;
  uint32_t frame = 0;
  auto encode = [&](uint32_t c) {
    uint32_t bytes = 0;
    uint8_t* to = output + (size_t{frame} * channels + c) * bytesPerFrame_;
    if (zoscTransformEncodeFrame(bitRate_, frames_ + c * n, encoders_ + c * n, to, &bytes) == kZoscTransformOk) {
      written += bytes;
    }
  };
  // The first frame: the carried samples, then the first new ones.
  const uint32_t first = n - carried_;
  for (uint32_t c = 0; c < channels; ++c) {
    std::memcpy(frames_ + c * n, carry_ + c * n, size_t{carried_} * 2);
    for (uint32_t i = 0; i < first; ++i) frames_[c * n + carried_ + i] = input[size_t{i} * channels + c];
    encode(c);
  }
  ++frame;
  uint32_t used = first;
  for (; samples - used >= n; used += n, ++frame) {
    for (uint32_t c = 0; c < channels; ++c) {
      for (uint32_t i = 0; i < n; ++i) frames_[c * n + i] = input[size_t{used + i} * channels + c];
      encode(c);
    }
  }
  carried_ = samples - used;
  for (uint32_t c = 0; c < channels; ++c) {
    for (uint32_t i = 0; i < carried_; ++i) carry_[c * n + i] = input[size_t{used + i} * channels + c];
  }
  if (outBytes != nullptr) *outBytes = written;
  return kZoscOk;
}

zoscResult zoscFrameCoder::Decode(uint32_t channels, uint32_t samples, const uint8_t* input, int16_t* output,
                                  uint32_t* outSamples) {
  if (outSamples != nullptr) *outSamples = 0;
  if (samples > maximumSamples_ || channels > channels_ || channels == 0) return kZoscFrameCoderRefused;
  const uint32_t n = kZoscTransformFrame;
  uint32_t count = 0;
  const uint32_t frames = (samples + n - 1) / n;
  for (uint32_t k = 0; k < frames; ++k) {
    const uint32_t take = samples - k * n < n ? samples - k * n : n;
    for (uint32_t c = 0; c < channels; ++c) {
      int16_t* decoded = decoded_ + c * n;
      const bool ok = bytesPerFrame_ != 0 && bytesPerFrame_ >= zoscTransformFrameBytes(bitRate_) &&
                      zoscTransformDecodeFrame(bitRate_, input, bytesPerFrame_, decoders_ + c * kZoscTransformHalf,
                                               decoded) == kZoscTransformOk;
      input += bytesPerFrame_;
      if (!ok) continue;
      for (uint32_t j = 0; j < take; ++j) output[(size_t{k} * n + j) * channels + c] = decoded[j];
      count += take;
    }
  }
  if (outSamples != nullptr) *outSamples = count;
  return kZoscOk;
}

zoscFrameCoder* zoscFrameCoderCreate() {
  void* memory = zoscPoolAlloc(sizeof(zoscFrameCoder));
  if (memory == nullptr) return nullptr;
  std::memset(memory, 0, sizeof(zoscFrameCoder));
  return new (memory) zoscFrameCoder();
}

void zoscFrameCoderDestroy(void*, zoscFrameCoder* coder) {
  if (coder == nullptr) return;
  coder->Release();
  coder->~zoscFrameCoder();
  zoscPoolFree(coder);
}
