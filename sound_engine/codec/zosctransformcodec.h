// The wideband transform codec's frame operations: one mono frame of 640
// samples (20 ms at 32 kHz) in 60, 80 or 120 bytes for 24,000, 32,000 and
// 48,000 bits per second. A frame holds 28 region powers, 5 categorisation
// control bits and the prefix-coded vectors of every region's quantised
// transform coefficients (zosctransformformat.h). Decoding is integer
// arithmetic: unpacking into 640 coefficients and a scale shift, a
// fixed-point type-IV transform, and the overlap with the channel's
// 320-sample history under the synthesis window. The encoder windows the
// new samples with its 640-sample history and transforms in double
// precision.
//
// A frame is read as 16-bit words stored low byte first, each word's bits
// taken from its most significant bit. The noise that fills the coarse
// regions comes from one generator shared by every decoder of the process
// (an atomic word: decoders on several threads interleave its sequence).
// Every operation answers a status byte: 0 success, 1 too few bytes.
#pragma once

#include <cstdint>

constexpr uint8_t kZoscTransformOk = 0;
constexpr uint8_t kZoscTransformShort = 1;

// Frame bytes of a bit rate (bit rate / 400).
constexpr uint32_t zoscTransformFrameBytes(uint32_t bitRate) { return bitRate / 400; }

// Decodes the frame into 640 samples and refreshes the 320-sample history;
// status 1 (nothing written) when availableBytes, taken as 16 bits, is below
// the frame's bytes.
uint8_t zoscTransformDecodeFrame(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes, int16_t* history,
                                 int16_t* output);
// Clears the 320-sample history and resets the shared noise generator.
void zoscTransformResetDecoder(int16_t* history);
// Encodes 640 samples into bitRate / 400 bytes and refreshes the encoder's
// 640-sample history (the previous input).
uint8_t zoscTransformEncodeFrame(uint32_t bitRate, const int16_t* input, int16_t* history, uint8_t* output,
                                 uint32_t* bytes);

// The decoding steps on their own.
uint8_t zoscTransformUnpack(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes, int16_t* coefficients,
                            int32_t* shift);
uint8_t zoscTransformInverse(const int16_t* coefficients, int32_t shift, int16_t* samples);
uint8_t zoscTransformOverlap(const int16_t* samples, int16_t* history, int16_t* output);

// The shared noise generator's state (65537 after a reset).
uint32_t zoscTransformNoiseState();
void zoscTransformSetNoiseState(uint32_t state);

// What an unpack read of a frame, for inspection: the region powers, the
// control value, the categories it gave and the region where the codes ran
// past the frame (28 when they did not).
struct zoscTransformFrameInfo {
  int32_t powers[28];
  uint32_t control;
  uint8_t categories[28];
  uint32_t ranOutRegion;
};
uint8_t zoscTransformInspect(uint32_t bitRate, const uint8_t* frame, uint32_t availableBytes,
                             zoscTransformFrameInfo* info);
