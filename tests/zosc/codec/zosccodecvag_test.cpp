#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "mixer/zoscplugin.h"
#include "soundfilebuilder.h"

namespace {

// The PS-ADPCM decoding of one channel's blocks, from the format's formulas.
std::vector<int16_t> VagTestReference(const uint8_t* blocks, size_t count, float previous = 0, float second = 0) {
  static const float kPairs[5][2] = {
      {0, 0}, {60 / 64.0f, 0}, {115 / 64.0f, -52 / 64.0f}, {98 / 64.0f, -55 / 64.0f}, {122 / 64.0f, -60 / 64.0f}};
  std::vector<int16_t> out;
  for (size_t b = 0; b < count; ++b) {
    const uint8_t* block = blocks + 16 * b;
    const int filter = (block[0] >> 4) > 4 ? 0 : block[0] >> 4;
    const int shift = block[0] & 15;
    for (int i = 0; i < 28; ++i) {
      const int nibble = (block[2 + i / 2] >> (4 * (i & 1))) & 15;
      const int s = static_cast<int16_t>(nibble << 12) >> shift;
      const float y = s + kPairs[filter][0] * previous + kPairs[filter][1] * second;
      second = previous;
      previous = y;
      out.push_back(y >= 32767 ? 32767 : y > -32768 ? static_cast<int16_t>(y) : -32768);
    }
  }
  return out;
}

std::vector<int16_t> VagTestSine(size_t count, double frequency, double level) {
  std::vector<int16_t> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = static_cast<int16_t>(level * std::sin(2 * M_PI * frequency * i / 48000));
  return v;
}

struct VagTestStream {
  std::vector<uint8_t> file;
  const zoscCodecDescriptor* codec;
  alignas(16) unsigned char state[632] = {};
  zoscCodecStreamInfo info{};
  zoscResult openResult = 0;

  VagTestStream(const zoscCodecDescriptor& descriptor, std::vector<uint8_t> data, uint32_t available = ~0u,
                const zoscCodecStreamInfo* loop = nullptr)
      : file(std::move(data)), codec(&descriptor) {
    const uint32_t size = static_cast<uint32_t>(file.size());
    uint32_t stateSize = 0, writable = 0;
    codec->ops.getStreamSize(nullptr, file.data(), size, size, 48000, loop, &stateSize);
    EXPECT_LE(stateSize, sizeof(state));
    openResult = codec->ops.openStream(state, nullptr, file.data(), size, available < size ? available : size, 48000,
                                       loop, &info, &stateSize, &writable);
  }

  uint32_t Decode(uint32_t frames, std::vector<std::vector<int16_t>>& out, uint32_t* position = nullptr) {
    out.assign(info.channels, std::vector<int16_t>(frames, -1));
    std::vector<int16_t*> channels;
    for (auto& c : out) channels.push_back(c.data());
    uint32_t got = 0, at = 0, flags = 0;
    EXPECT_EQ(codec->ops.stream.decode(state, frames, channels.data(), &got, &at, &flags, nullptr, 0), 0u);
    for (auto& c : out) c.resize(got);
    if (position != nullptr) *position = at;
    return flags;
  }
};

TEST(ZoscCodecVagTest, HeaderFiguresAndLoopScan) {
  VagTestStream plain(zoscCodecVag, SoundVagFile(44100, 1, std::vector<uint8_t>(100, 0)));
  ASSERT_EQ(plain.openResult, 0u);
  EXPECT_EQ(plain.info.frames, 2800u);
  EXPECT_EQ(plain.info.channels, 1u);
  EXPECT_EQ(plain.info.sampleRate, 44100u);
  EXPECT_EQ(plain.info.loopEnd, 0u);
  std::vector<uint8_t> flags(12, 0);
  flags[2] = 6;
  flags[10] = 3;
  VagTestStream looped(zoscCodecVag, SoundVagFile(48000, 1, flags));
  EXPECT_EQ(looped.info.loopStart, 56u);
  EXPECT_EQ(looped.info.loopEnd, 279u);
  // An engine range replaces the scan.
  const zoscCodecStreamInfo range{0, 0, 0, 28, 100};
  VagTestStream overridden(zoscCodecVag, SoundVagFile(48000, 1, flags), ~0u, &range);
  EXPECT_EQ(overridden.info.loopStart, 28u);
  EXPECT_EQ(overridden.info.loopEnd, 100u);

  std::vector<uint8_t> notVag = SoundVagFile(48000, 1, flags);
  notVag[0] = 'X';
  EXPECT_EQ(VagTestStream(zoscCodecVag, notVag).openResult, kZoscCodecNotMyFormat);
  EXPECT_EQ(VagTestStream(zoscCodecVag, SoundVagFile(48000, 1, flags), 40).openResult, kZoscCodecHeaderShort);
}

TEST(ZoscCodecVagTest, BlocksDecodeByTheirFilter) {
  // Filter 2, shift 12: two zero nibbles, then 7.
  std::vector<uint8_t> block(16, 0);
  block[0] = 0x2C;
  block[3] = 0x07;
  VagTestStream stream(zoscCodecVag, SoundVagFileOf(48000, block));
  ASSERT_EQ(stream.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  stream.Decode(3, out);
  EXPECT_EQ(out[0], (std::vector<int16_t>{0, 0, 7}));

  // Encoder output decodes as the reference does, close to the signal.
  const std::vector<int16_t> sine = VagTestSine(28 * 40, 440, 12000);
  const std::vector<uint8_t> blocks = SoundVagEncode(sine);
  VagTestStream encoded(zoscCodecVag, SoundVagFileOf(48000, blocks));
  ASSERT_EQ(encoded.openResult, 0u);
  EXPECT_EQ(encoded.Decode(2000, out), kZoscDecodeEnded);
  const std::vector<int16_t> expected = VagTestReference(blocks.data(), 40);
  EXPECT_EQ(out[0], expected);
  double error = 0;
  for (size_t i = 0; i < sine.size(); ++i)
    error = std::max(error, std::abs(static_cast<double>(expected[i]) - sine[i]));
  EXPECT_LT(error, 600.0);
}

TEST(ZoscCodecVagTest, SeekEndAndLoop) {
  const std::vector<uint8_t> blocks = SoundVagEncode(VagTestSine(28 * 12, 1000, 8000));
  {
    VagTestStream stream(zoscCodecVag, SoundVagFileOf(48000, blocks));
    zoscCodecVag.ops.stream.seek(stream.state, 30);
    std::vector<std::vector<int16_t>> out;
    uint32_t position = 0;
    stream.Decode(5, out, &position);
    const std::vector<int16_t> block1 = VagTestReference(blocks.data() + 16, 1);
    EXPECT_EQ(out[0], std::vector<int16_t>(block1.begin() + 2, block1.begin() + 7));
    EXPECT_EQ(position, 35u);
  }
  {
    // An end-of-data block ends the sound where it lies.
    std::vector<uint8_t> ended = blocks;
    ended[16 * 3 + 1] = 7;
    VagTestStream stream(zoscCodecVag, SoundVagFileOf(48000, ended));
    std::vector<std::vector<int16_t>> out;
    uint32_t position = 9;
    EXPECT_EQ(stream.Decode(200, out, &position), kZoscDecodeEnded);
    EXPECT_EQ(out[0].size(), 84u);
    EXPECT_EQ(position, 0u);
  }
  {
    // Loop 56..279: the blocks run on to block 10, then resume at block 2.
    std::vector<uint8_t> looped = blocks;
    looped[16 * 2 + 1] = 6;
    looped[16 * 10 + 1] = 3;
    VagTestStream stream(zoscCodecVag, SoundVagFileOf(48000, looped));
    ASSERT_EQ(stream.info.loopEnd, 279u);
    std::vector<std::vector<int16_t>> out;
    uint32_t position = 0;
    EXPECT_EQ(stream.Decode(280 + 28, out, &position), kZoscDecodeLooped);
    ASSERT_EQ(out[0].size(), 308u);
    const std::vector<int16_t> all = VagTestReference(looped.data(), 12);
    EXPECT_EQ(std::vector<int16_t>(out[0].begin(), out[0].begin() + 280),
              std::vector<int16_t>(all.begin(), all.begin() + 280));
    EXPECT_EQ(position, 56u + 28u);
  }
}

TEST(ZoscCodecVagTest, InterleavedChannelsReadChunkByChunk) {
  constexpr uint32_t kBlocks = 300;  // more than two chunks of 0x800 bytes
  const std::vector<uint8_t> left = SoundVagEncode(VagTestSine(28 * kBlocks, 500, 9000));
  const std::vector<uint8_t> right = SoundVagEncode(VagTestSine(28 * kBlocks, 1500, 5000));
  VagTestStream stream(zoscCodecIvag, SoundIvagFile(48000, 28 * kBlocks, 0, 0, 0x800, {left, right}));
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.channels, 2u);
  std::vector<std::vector<int16_t>> out;
  EXPECT_EQ(stream.Decode(28 * kBlocks, out), kZoscDecodeEnded);
  EXPECT_EQ(out[0], VagTestReference(left.data(), kBlocks));
  EXPECT_EQ(out[1], VagTestReference(right.data(), kBlocks));

  // Stored one channel after another, with the whole file present.
  VagTestStream whole(zoscCodecIvag, SoundIvagFile(48000, 28 * kBlocks, 0, 0, 0, {left, right}));
  ASSERT_EQ(whole.openResult, 0u);
  whole.Decode(28 * kBlocks, out);
  EXPECT_EQ(out[1], VagTestReference(right.data(), kBlocks));

  const std::vector<uint8_t> good = SoundIvagFile(48000, 28 * kBlocks, 0, 0, 0x800, {left, right});
  std::vector<uint8_t> nine = good;
  nine[11] = 9;
  EXPECT_EQ(VagTestStream(zoscCodecIvag, nine).openResult, kZoscCodecLayoutUnsupported);
  std::vector<uint8_t> odd = good;
  odd[30] = 0x08;
  odd[31] = 0x08;
  EXPECT_EQ(VagTestStream(zoscCodecIvag, odd).openResult, kZoscCodecLayoutUnsupported);
  EXPECT_EQ(VagTestStream(zoscCodecIvag, SoundIvagFile(48000, 28, 0, 0, 0, {left, right}), 1000).openResult,
            kZoscCodecNeedsWholeData);
  EXPECT_EQ(VagTestStream(zoscCodecIvag, good, 60).openResult, kZoscCodecHeaderShort);
  std::vector<uint8_t> other = good;
  other[0] = 'J';
  EXPECT_EQ(VagTestStream(zoscCodecIvag, other).openResult, kZoscCodecNotMyFormat);
}

TEST(ZoscCodecVagTest, RingWindowRefillsBehindTheReadEdge) {
  const std::vector<uint8_t> blocks = SoundVagEncode(VagTestSine(28 * 20, 800, 7000));
  const std::vector<uint8_t> file = SoundVagFileOf(48000, blocks);
  // A window of 8 blocks behind the header, holding the first 8.
  VagTestStream stream(zoscCodecVag, std::vector<uint8_t>(file.begin(), file.begin() + 48 + 128));
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.frames, 560u);
  std::vector<std::vector<int16_t>> out;
  std::vector<int16_t> played;
  stream.Decode(28 * 6, out);
  played.insert(played.end(), out[0].begin(), out[0].end());
  // Blocks 6 and 7 are there, block 8 not yet.
  stream.Decode(28 * 4, out);
  EXPECT_EQ(out[0].size(), 56u);
  played.insert(played.end(), out[0].begin(), out[0].end());
  EXPECT_FALSE(zoscCodecVag.ops.stream.isDataReady(stream.state, 1));
  void* region = nullptr;
  uint32_t size = 0, offset = 0;
  zoscCodecVag.ops.stream.getWriteRegion(stream.state, &region, &size, &offset);
  EXPECT_EQ(region, stream.file.data() + 48);
  EXPECT_EQ(size, 128u);
  EXPECT_EQ(offset, 48u + 128);
  std::memcpy(region, file.data() + offset, size);
  zoscCodecVag.ops.stream.commitWrite(stream.state, size);
  EXPECT_TRUE(zoscCodecVag.ops.stream.isDataReady(stream.state, 1));
  stream.Decode(28 * 8, out);
  played.insert(played.end(), out[0].begin(), out[0].end());
  const std::vector<int16_t> expected = VagTestReference(blocks.data(), 16);
  EXPECT_EQ(played, expected);
}

}  // namespace
