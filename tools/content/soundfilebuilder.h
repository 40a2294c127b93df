// Builds the headers of the sound data containers the sound engine
// identifies (RIFF chunk files, ADTS frames, VAG, DSP ADPCM, the engine's
// own "PLVQ" wrapper and the big-endian headers), and writes the engine's
// scrambled chunk files with the engine's own mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundRiffChunk {
  std::string id;  // four characters
  std::vector<uint8_t> payload;
  // The size word written for the chunk; by default the payload's size.
  int64_t statedSize = -1;
};

struct SoundRiffBuilder {
  std::string form = "WAVE";
  std::vector<SoundRiffChunk> chunks;
  // A pad byte after an odd payload, as RIFF files have them.
  bool padOdd = true;

  std::vector<uint8_t> Build() const;
};

// A plain "fmt " payload of 16 bytes (tag, channels, rate, byte rate, block
// align, bits), or the extensible form of 40 bytes with its sub-format word.
std::vector<uint8_t> SoundFmtPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits);
std::vector<uint8_t> SoundFmtExtensiblePayload(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t subFormat);
// "fact": the sample count, then the encoder delay word at payload offset 8.
std::vector<uint8_t> SoundFactPayload(uint32_t samples, uint32_t delay);
struct SoundLoop {
  uint32_t start = 0;
  uint32_t end = 0;
};
// "smpl": the 36-byte sampler header with its loop count, then 24 bytes a loop.
std::vector<uint8_t> SoundSmplPayload(const std::vector<SoundLoop>& loops);

// A RIFF/WAVE PCM file: "fmt " (plain, or the extensible form whose
// sub-format is 3 for float and 1 for integer), a "smpl" chunk when loops are
// given, then "data" holding `payload` as it stands.
struct SoundPcmSpec {
  uint16_t channels = 1;
  uint32_t rate = 48000;
  uint16_t bits = 16;
  bool isFloat = false;
  bool extensible = false;
  std::vector<SoundLoop> loops;
};
std::vector<uint8_t> SoundPcmFile(const SoundPcmSpec& spec, const std::vector<uint8_t>& payload);
// Little-endian bytes of 16-bit samples, and of 32-bit floats.
std::vector<uint8_t> SoundPcm16Bytes(const std::vector<int16_t>& samples);
std::vector<uint8_t> SoundFloatBytes(const std::vector<float>& samples);

// ADTS frames of `frameBytes` bytes each (header included); the frame of
// index `corrupt` (when below the count) gets a broken sync word.
std::vector<uint8_t> SoundAdtsStream(uint32_t frames, uint32_t frameBytes, uint32_t channels, uint32_t rateIndex,
                                     int corrupt = -1);

// A "VAGp" header (48 bytes, big-endian) followed by 16-byte blocks whose
// second bytes carry the given flags, `channels` blocks a step.
std::vector<uint8_t> SoundVagFile(uint32_t rate, uint8_t channels, const std::vector<uint8_t>& stepFlags);

// PS-ADPCM blocks for the samples (padded with silence to whole blocks of
// 28), each block's filter and shift chosen by the least squared error over
// the decoder's own arithmetic; every block's flags byte is 0.
std::vector<uint8_t> SoundVagEncode(const std::vector<int16_t>& samples);
// A "VAGp" file around encoded blocks.
std::vector<uint8_t> SoundVagFileOf(uint32_t rate, const std::vector<uint8_t>& blocks);
// An "IVAG" file (64-byte header) whose channels' blocks are stored in
// chunks of `interleave` bytes, one of every channel a group; an interleave
// of 0 stores the channels one after another.
std::vector<uint8_t> SoundIvagFile(uint32_t rate, uint32_t frames, uint32_t loopStart, uint32_t loopEnd,
                                   uint32_t interleave, const std::vector<std::vector<uint8_t>>& channelBlocks);

// A headerless DSP ADPCM header (96 bytes, big-endian).
std::vector<uint8_t> SoundDspHeader(uint32_t samples, uint32_t nibbles, uint32_t rate, uint16_t looped,
                                    uint32_t loopStartNibble, uint32_t loopEndNibble);

// DSP ADPCM frames (8 bytes, 14 samples) for the samples, padded with
// silence to whole frames, each frame's coefficient pair and scale chosen by
// the least squared error; `coefficients` are the eight pairs (11-bit fixed
// point). The history starts at zero.
std::vector<uint8_t> SoundDspEncode(const std::vector<int16_t>& samples, const int16_t (&coefficients)[16]);
// Eight predictor pairs that suit smooth signals.
extern const int16_t kSoundDspCoefficients[16];
// A "DSP " file: the 96-byte header with the matching nibble count and the
// coefficients, then the frames.
std::vector<uint8_t> SoundDspFile(uint32_t rate, uint32_t samples, const int16_t (&coefficients)[16],
                                  const std::vector<uint8_t>& frames);

// An "IDSP" file: the 64-byte header, one 96-byte channel header per channel
// (the coefficients at 28), then the channels' frames in blocks of
// `interleave` bytes (0: each channel's data whole, one after another).
std::vector<uint8_t> SoundIdspFile(uint32_t rate, uint32_t samples, uint32_t loopStart, uint32_t loopEnd,
                                   uint32_t interleave, const int16_t (&coefficients)[16],
                                   const std::vector<std::vector<uint8_t>>& channelFrames);

// A "caff" IMA4 file: the file header, a "desc" chunk, a 24-byte "pakt"
// chunk with the valid-frame count and a "data" chunk of 34-byte channel
// parts, 64 samples a channel a packet, each packet's preamble carrying the
// encoder's state. `channelSamples` holds every channel's samples.
std::vector<uint8_t> SoundCafIma4File(uint32_t rate, const std::vector<std::vector<int16_t>>& channelSamples);

// A header of `size` bytes whose first four bytes are `magic`, the four at 8
// `inner`, and the big-endian words given at their offsets.
struct SoundBeWord {
  uint32_t offset;
  uint32_t value;
};
std::vector<uint8_t> SoundMagicHeader(const std::string& magic, const std::string& inner, uint32_t size,
                                      const std::vector<SoundBeWord>& words = {});

// Scrambles a plain chunk file ("RIFF" first word, chunks from offset 12)
// into the engine's scrambled form: little-endian sizes, or byte-swapped
// sizes ("RIFX") when bigEndian is set. The data chunk ("data" or "sdat")
// must be at least as long as every other chunk.
std::vector<uint8_t> SoundScrambleChunkFile(const std::vector<uint8_t>& plain, bool bigEndian = false);
// A plain chunk file with byte-swapped sizes ("RIFX") from the builder.
std::vector<uint8_t> SoundBuildBigEndianChunkFile(const SoundRiffBuilder& builder);
