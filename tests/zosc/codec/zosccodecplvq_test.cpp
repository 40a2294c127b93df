// The "IS14" and "IS22" codecs over files of the content builders: the
// container checks, priming and the encoder delay, the end and the loop,
// seeking, the streamed ring, and the enciphered frame heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "codec/zosctransformcodec.h"
#include "codec/zosctransformformat.h"
#include "effect/zoscg719.h"
#include "mixer/zoscplugin.h"
#include "soundg719writer.h"
#include "soundplvqwriter.h"

namespace {

constexpr const char* kPlvqTestKey = "qel-test-stream-key";

// A codec's shared work as the engine makes it: cleared, then Init with the
// address of a key pointer (null: no key).
struct PlvqTestWork {
  std::vector<uint64_t> words = std::vector<uint64_t>(5136 / 8, 0);
  PlvqTestWork(const zoscCodecDescriptor& codec, const char* key) {
    uint32_t size = 0;
    codec.ops.getWorkSize(nullptr, 0, &size);
    EXPECT_EQ(size, 5136u);
    const auto* pointer = reinterpret_cast<const uint8_t*>(key);
    codec.ops.init(words.data(), &pointer, 8);
  }
  void* Get() { return words.data(); }
};

struct PlvqTestStream {
  const zoscCodecDescriptor& codec;
  std::vector<uint8_t> buffer;
  std::vector<uint64_t> state;
  std::vector<uint8_t> scratch = std::vector<uint8_t>(kZoscG719WorkBytes);
  zoscCodecStreamInfo info{};
  zoscResult openResult = 0;
  uint32_t position = 0;

  // Over a buffer of `dataSize` bytes holding the file's first `available`.
  PlvqTestStream(const zoscCodecDescriptor& c, const std::vector<uint8_t>& file, void* work, uint32_t dataSize = 0,
                 uint32_t available = 0)
      : codec(c) {
    if (dataSize == 0) dataSize = static_cast<uint32_t>(file.size());
    if (available == 0) available = dataSize;
    buffer.assign(dataSize, 0);
    std::memcpy(buffer.data(), file.data(), std::min<size_t>(available, file.size()));
    uint32_t size = 0;
    openResult = codec.ops.getStreamSize(work, buffer.data(), dataSize, available, 48000, nullptr, &size);
    if (openResult != 0) return;
    state.assign(size / 8 + 1, 0);
    uint32_t writable = 0;
    openResult = codec.ops.openStream(state.data(), work, buffer.data(), dataSize, available, 48000, nullptr, &info,
                                      &size, &writable);
    if (openResult == 0) {
      EXPECT_EQ(size, 128u);
      EXPECT_EQ(writable, 128u);
    }
  }

  // Decodes up to n samples of every channel, appended to `out`.
  uint32_t Decode(uint32_t n, std::vector<std::vector<int16_t>>& out, uint32_t* flags = nullptr) {
    out.resize(info.channels);
    std::vector<std::vector<int16_t>> block(info.channels, std::vector<int16_t>(n, 0x7777));
    std::vector<int16_t*> pointers;
    for (auto& b : block) pointers.push_back(b.data());
    uint32_t got = 0, f = 0;
    EXPECT_EQ(codec.ops.stream.decode(state.data(), n, pointers.data(), &got, &position, &f, scratch.data(),
                                      static_cast<uint32_t>(scratch.size())),
              0u);
    for (uint32_t c = 0; c < info.channels; ++c) out[c].insert(out[c].end(), block[c].begin(), block[c].begin() + got);
    if (flags != nullptr) *flags = f;
    return got;
  }
  // Decodes until the end flag (or `limit` calls); answers the samples.
  std::vector<std::vector<int16_t>> DecodeAll(uint32_t step = 700, int limit = 1000) {
    std::vector<std::vector<int16_t>> out;
    uint32_t flags = 0;
    for (int i = 0; i < limit && (flags & kZoscDecodeEnded) == 0; ++i) Decode(step, out, &flags);
    EXPECT_NE(flags & kZoscDecodeEnded, 0u);
    return out;
  }
};

std::vector<int16_t> PlvqTestTone(double hz, uint32_t count, double amplitude = 9000.0) {
  std::vector<int16_t> v(count);
  for (uint32_t i = 0; i < count; ++i) {
    v[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * i / 32000.0)));
  }
  return v;
}

// The frames of a mono "IS14" file decoded one after another from a reset
// decoder, starting at group `first`.
std::vector<int16_t> PlvqTestReference(const std::vector<uint8_t>& file, uint32_t payload, uint32_t bitRate,
                                       uint32_t first, uint32_t groups) {
  const uint32_t bytes = zoscTransformFrameBytes(bitRate);
  int16_t history[320];
  zoscTransformResetDecoder(history);
  std::vector<int16_t> out;
  for (uint32_t g = first; g < first + groups; ++g) {
    int16_t decoded[640];
    EXPECT_EQ(zoscTransformDecodeFrame(bitRate, file.data() + payload + size_t{g} * bytes, bytes, history, decoded),
              kZoscTransformOk);
    out.insert(out.end(), decoded, decoded + 640);
  }
  return out;
}

TEST(CodecIs14, HeaderChecksOfTheSizeQueryAndTheOpen) {
  SoundIs14Spec plain;
  const std::vector<uint8_t> file = SoundIs14File(plain, {PlvqTestTone(500.0, 2000)});
  SoundPlvqSpec base;
  base.channels = 1;
  base.totalSamples = 2000;
  base.blockSize = 120;
  base.payload.assign(4 * 120, 0);
  auto with = [&](auto change) {
    SoundPlvqSpec s = base;
    change(s);
    return SoundPlvqFile(s);
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    zoscResult size;
    zoscResult open;
  };
  std::vector<uint8_t> noData = SoundPlvqFile(base);
  noData.resize(SoundPlvqPayloadOffset(base) - 8);
  noData.resize(64, 0);
  // The size query counts the channels of the format chunk right behind
  // the container header; another format chunk after it (the walk keeps
  // the last) names four channels in a block of the same share.
  std::vector<uint8_t> secondFormat = SoundPlvqFile(base);
  {
    SoundPlvqSpec four = base;
    four.channels = 4;
    four.blockSize = 480;
    const std::vector<uint8_t> other = SoundPlvqFile(four);
    const uint32_t size = other[16] << 24 | other[17] << 16 | other[18] << 8 | other[19];
    secondFormat.insert(secondFormat.begin() + 20 + size, other.begin() + 12, other.begin() + 20 + size);
    const uint32_t container = static_cast<uint32_t>(secondFormat.size() - 8);
    for (int i = 0; i < 4; ++i) secondFormat[4 + i] = static_cast<uint8_t>(container >> (24 - 8 * i));
  }
  const Case cases[] = {
      {"a builder file", file, kZoscOk, kZoscOk},
      {"39 bytes", std::vector<uint8_t>(file.begin(), file.begin() + 39), kZoscCodecHeaderShort, 0},
      {"another form", with([](SoundPlvqSpec& s) { s.form = "IS22"; }), kZoscCodecNotMyFormat, 0},
      {"no channel", with([](SoundPlvqSpec& s) { s.channels = 0; }), kZoscCodecLayoutUnsupported, 0},
      {"no samples", with([](SoundPlvqSpec& s) { s.totalSamples = 0; }), kZoscOk, kZoscCodecLayoutUnsupported},
      {"no sdat chunk", noData, kZoscOk, kZoscCodecHeaderShort},
      {"a share of 70 bytes", with([](SoundPlvqSpec& s) { s.blockSize = 70; }), kZoscOk, kZoscCodecLayoutUnsupported},
      {"a share below a channel", with([](SoundPlvqSpec& s) {
         s.blockSize = 1;
         s.channels = 2;
       }),
       kZoscOk, kZoscCodecLayoutUnsupported},
      {"a delay of a frame", with([](SoundPlvqSpec& s) { s.delay = 640; }), kZoscOk, kZoscCodecLayoutUnsupported},
      {"enciphered without a key", with([](SoundPlvqSpec& s) { s.flags = kSoundPlvqEnciphered; }), kZoscOk,
       kZoscCodecLayoutUnsupported},
      {"a second format chunk of more channels than the size counts", secondFormat, kZoscOk,
       kZoscCodecLayoutUnsupported},
  };
  PlvqTestWork unkeyed(zoscCodecIs14, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t size = 1;
    EXPECT_EQ(zoscCodecIs14.ops.getStreamSize(unkeyed.Get(), c.file.data(), static_cast<uint32_t>(c.file.size()),
                                              static_cast<uint32_t>(c.file.size()), 48000, nullptr, &size),
              c.size);
    if (c.size != kZoscOk) {
      EXPECT_EQ(size, 0u);
      continue;
    }
    EXPECT_EQ(size, 128u + 1920u * (c.file[22] << 8 | c.file[23]));
    PlvqTestStream stream(zoscCodecIs14, c.file, unkeyed.Get());
    EXPECT_EQ(stream.openResult, c.open);
  }
}

TEST(CodecIs14, PrimingDelayAndTheEnd) {
  struct Case {
    const char* name;
    uint32_t delay;
    uint32_t samples;
  };
  const Case cases[] = {{"no delay", 0, 3000},
                        {"delay 100", 100, 3000},
                        {"delay 600, a whole last frame", 600, 2600},
                        {"shorter than a frame", 200, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundIs14Spec spec;
    spec.delay = c.delay;
    const std::vector<uint8_t> file = SoundIs14File(spec, {PlvqTestTone(700.0, c.samples)});
    const uint32_t total = c.delay + c.samples;
    const uint32_t groups = (total + 639) / 640;
    const uint32_t last = total % 640 == 0 ? 640 : total % 640;
    // The first delivered sample is the delay's sample of the second group
    // (decoded here before the open resets the shared noise).
    SoundPlvqSpec layout;
    const std::vector<int16_t> reference =
        PlvqTestReference(file, SoundPlvqPayloadOffset(layout), 48000, 0, std::min(groups, 2u));
    PlvqTestStream stream(zoscCodecIs14, file, nullptr);
    ASSERT_EQ(stream.openResult, 0u);
    EXPECT_EQ(stream.info.frames, total);
    EXPECT_EQ(stream.info.sampleRate, 32000u);
    std::vector<std::vector<int16_t>> out;
    uint32_t flags = 0;
    const uint32_t first = groups >= 2 ? 640 - c.delay : c.samples;
    ASSERT_EQ(stream.Decode(first, out, &flags), first);
    if (groups >= 2) {
      EXPECT_EQ(std::memcmp(out[0].data(), reference.data() + 640 + c.delay, size_t{first} * 2), 0);
      // Then whole frames up to the last group, whose repeat gives the last
      // frame count.
      const uint32_t middle = 640 * (groups - 2);
      if (middle > 0) {
        EXPECT_EQ(stream.Decode(middle, out, &flags), middle);
      }
      EXPECT_EQ(flags, 0u);
      EXPECT_EQ(stream.Decode(2000, out, &flags), last);
    }
    EXPECT_EQ(flags, kZoscDecodeEnded);
    EXPECT_EQ(stream.position, c.samples) << "total less the delay";
    EXPECT_EQ(out[0].size(), c.samples);
    // Once ended, nothing more.
    EXPECT_EQ(stream.Decode(100, out, &flags), 0u);
  }
}

TEST(CodecIs14, LoopPointsLessTheDelayAndTheWrap) {
  SoundIs14Spec spec;
  spec.delay = 64;
  spec.hasLoop = true;
  spec.loopStart = 1280 - 64;  // the file's loop starts on frame 2
  spec.loopEnd = 3200 - 64 - 1;
  const std::vector<uint8_t> file = SoundIs14File(spec, {PlvqTestTone(400.0, 4000)});
  PlvqTestStream stream(zoscCodecIs14, file, nullptr);
  ASSERT_EQ(stream.openResult, 0u);
  EXPECT_EQ(stream.info.loopStart, spec.loopStart);
  EXPECT_EQ(stream.info.loopEnd, spec.loopEnd);
  std::vector<std::vector<int16_t>> out;
  uint32_t flags = 0;
  // Up to the loop end, then the wrap to the loop start.
  ASSERT_EQ(stream.Decode(spec.loopEnd, out, &flags), spec.loopEnd);
  EXPECT_EQ(flags, 0u);
  ASSERT_EQ(stream.Decode(1, out, &flags), 1u);
  EXPECT_EQ(flags, kZoscDecodeLooped);
  EXPECT_EQ(stream.position, spec.loopStart);
  // The loop goes on: twice more round, never ending.
  const uint32_t length = spec.loopEnd + 1 - spec.loopStart;
  uint32_t loops = 0;
  for (int i = 0; i < 2 * static_cast<int>(length) / 500 + 2; ++i) {
    stream.Decode(500, out, &flags);
    EXPECT_EQ(flags & kZoscDecodeEnded, 0u);
    if ((flags & kZoscDecodeLooped) != 0) ++loops;
  }
  EXPECT_EQ(loops, 2u);
}

TEST(CodecIs14, SeekPrimesAgainFromTheFrameOfTheTarget) {
  SoundIs14Spec spec;
  spec.delay = 40;
  const std::vector<uint8_t> file = SoundIs14File(spec, {PlvqTestTone(900.0, 6400)});
  PlvqTestStream stream(zoscCodecIs14, file, nullptr);
  ASSERT_EQ(stream.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  stream.Decode(1500, out);
  for (uint32_t target : {2000u, 700u, 0u, 5000u}) {
    SCOPED_TRACE(target);
    // The frame that holds the target primes, the next one delivers from the
    // delay on (a seek keeps the shared noise where it is: both decode from
    // the seed).
    SoundPlvqSpec layout;
    const std::vector<int16_t> reference =
        PlvqTestReference(file, SoundPlvqPayloadOffset(layout), 48000, target / 640, 2);
    zoscTransformSetNoiseState(kZoscTransformNoiseSeed);
    ASSERT_EQ(zoscCodecIs14.ops.stream.seek(stream.state.data(), target), 0u);
    EXPECT_EQ(zoscCodecIs14.ops.stream.isDataReady(stream.state.data(), 1), 1u);
    out.clear();
    ASSERT_EQ(stream.Decode(300, out), 300u);
    EXPECT_EQ(stream.position, target + 300);
    EXPECT_EQ(std::memcmp(out[0].data(), reference.data() + 640 + spec.delay, 300 * 2), 0);
  }
}

TEST(CodecIs14, EncipheredFramesDecodeLikeTheirPlainTwinAndStayAsLoaded) {
  const std::vector<std::vector<int16_t>> sound = {PlvqTestTone(600.0, 4000), PlvqTestTone(1300.0, 4000, 5000.0)};
  SoundIs14Spec plain;
  plain.bitRate = 32000;
  SoundIs14Spec enciphered = plain;
  enciphered.key = kPlvqTestKey;
  const std::vector<uint8_t> plainFile = SoundIs14File(plain, sound);
  const std::vector<uint8_t> cipherFile = SoundIs14File(enciphered, sound);
  ASSERT_EQ(plainFile.size(), cipherFile.size());
  ASSERT_NE(plainFile, cipherFile);
  PlvqTestWork keyed(zoscCodecIs14, kPlvqTestKey);
  PlvqTestWork wrong(zoscCodecIs14, "another key");
  // A plain file never reads the cipher state: no work at all decodes it.
  PlvqTestStream plainStream(zoscCodecIs14, plainFile, nullptr);
  ASSERT_EQ(plainStream.openResult, 0u);
  const auto plainOut = plainStream.DecodeAll();
  PlvqTestStream cipherStream(zoscCodecIs14, cipherFile, keyed.Get());
  ASSERT_EQ(cipherStream.openResult, 0u);
  const auto cipherOut = cipherStream.DecodeAll();
  EXPECT_EQ(plainOut, cipherOut);
  EXPECT_EQ(cipherStream.buffer, cipherFile) << "the frame heads are put back";
  // Again after a seek to the start: the same sound.
  zoscCodecIs14.ops.stream.seek(cipherStream.state.data(), 0);
  zoscTransformSetNoiseState(kZoscTransformNoiseSeed);
  EXPECT_EQ(cipherStream.DecodeAll(), cipherOut);
  EXPECT_EQ(cipherStream.buffer, cipherFile);
  // Under another key the heads decipher to other bytes: another sound, the
  // loaded data still untouched.
  PlvqTestStream wrongStream(zoscCodecIs14, cipherFile, wrong.Get());
  ASSERT_EQ(wrongStream.openResult, 0u);
  EXPECT_NE(wrongStream.DecodeAll(), cipherOut);
  EXPECT_EQ(wrongStream.buffer, cipherFile);
}

TEST(CodecIs14, RingUnderrunDeliversLessAndResumes) {
  SoundIs14Spec spec;
  spec.delay = 32;
  const std::vector<uint8_t> file = SoundIs14File(spec, {PlvqTestTone(800.0, 640 * 9)});
  PlvqTestStream whole(zoscCodecIs14, file, nullptr);
  const auto expected = whole.DecodeAll();
  // A window of three groups behind the header, filled by the reader.
  SoundPlvqSpec layout;
  const uint32_t payload = SoundPlvqPayloadOffset(layout);
  const uint32_t window = payload + 3 * 120;
  PlvqTestStream ring(zoscCodecIs14, file, nullptr, window, window);
  ASSERT_EQ(ring.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  uint32_t flags = 0;
  // Three groups: the priming one and two that deliver.
  EXPECT_EQ(ring.Decode(4000, out, &flags), 640u * 2 - spec.delay);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(zoscCodecIs14.ops.stream.isDataReady(ring.state.data(), 1), 0u);
  int refills = 0;
  for (int i = 0; i < 100 && (flags & kZoscDecodeEnded) == 0; ++i) {
    void* pointer = nullptr;
    uint32_t size = 0, offset = 0;
    zoscCodecIs14.ops.stream.getWriteRegion(ring.state.data(), &pointer, &size, &offset);
    if (size != 0) {
      ASSERT_GE(static_cast<uint8_t*>(pointer), ring.buffer.data() + payload);
      ASSERT_LE(static_cast<uint8_t*>(pointer) + size, ring.buffer.data() + ring.buffer.size());
      ASSERT_LE(offset + size, file.size());
      std::memcpy(pointer, file.data() + offset, size);
      zoscCodecIs14.ops.stream.commitWrite(ring.state.data(), size);
      ++refills;
    }
    ring.Decode(500, out, &flags);
  }
  EXPECT_GT(refills, 1);
  EXPECT_EQ(out, expected);
}

TEST(CodecIs22, BlockShareFrameSizeAndTheLastFrame) {
  // Stereo, block 240: 120-byte frames of 960 bits each.
  std::vector<std::vector<std::vector<uint8_t>>> groups;
  for (uint32_t g = 0; g < 2; ++g) {
    std::vector<std::vector<uint8_t>> group;
    for (uint32_t c = 0; c < 2; ++c) {
      SoundG719FrameSpec frame;
      frame.frameBytes = 120;
      frame.seed = 1 + g * 2 + c;
      group.push_back(SoundG719Frame(frame));
    }
    groups.push_back(group);
  }
  const std::vector<uint8_t> file = SoundIs22File(48000, 1000, 0, 120, groups);
  uint32_t size = 0;
  ASSERT_EQ(zoscCodecIs22.ops.getStreamSize(nullptr, file.data(), static_cast<uint32_t>(file.size()),
                                            static_cast<uint32_t>(file.size()), 48000, nullptr, &size),
            0u);
  EXPECT_EQ(size, 128u + 9608u * 2);
  PlvqTestStream stream(zoscCodecIs22, file, nullptr);
  ASSERT_EQ(stream.openResult, 0u);
  std::vector<std::vector<int16_t>> out;
  uint32_t flags = 0;
  ASSERT_EQ(stream.Decode(960, out, &flags), 960u);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(stream.Decode(960, out, &flags), 40u) << "1,000 samples: the last frame gives 40";
  EXPECT_EQ(flags, kZoscDecodeEnded);
  // Group 1 after group 0, each channel by its own 960-bit decoder.
  for (uint32_t c = 0; c < 2; ++c) {
    auto state = std::make_unique<zoscG719State>();
    std::memset(static_cast<void*>(state.get()), 0, sizeof(zoscG719State));
    zoscG719InitState(state.get(), 960);
    std::vector<uint8_t> work(kZoscG719WorkBytes);
    std::vector<int16_t> decoded(960);
    for (uint32_t g = 0; g < 2; ++g) {
      zoscG719DecodeFrame(groups[g][c].data(), decoded.data(), state.get(), work.data(),
                          static_cast<uint32_t>(work.size()));
    }
    EXPECT_EQ(std::vector<int16_t>(out[c].begin(), out[c].begin() + 960), decoded) << c;
  }
  // The stream size of other channel counts.
  for (uint16_t channels : {1, 6}) {
    std::vector<uint8_t> header = file;
    header[22] = static_cast<uint8_t>(channels >> 8);
    header[23] = static_cast<uint8_t>(channels);
    zoscCodecIs22.ops.getStreamSize(nullptr, header.data(), 40, 40, 48000, nullptr, &size);
    EXPECT_EQ(size, 128u + 9608u * channels);
  }
}

TEST(CodecIs22, EncipheredStreamDecodesLikeItsPlainTwin) {
  std::vector<std::vector<std::vector<uint8_t>>> groups;
  for (uint32_t g = 0; g < 4; ++g) {
    SoundG719FrameSpec frame;
    frame.frameBytes = 80;
    frame.seed = 10 + g;
    groups.push_back({SoundG719Frame(frame)});
  }
  const std::vector<uint8_t> plainFile = SoundIs22File(48000, 3000, 100, 80, groups);
  const std::vector<uint8_t> cipherFile = SoundIs22File(48000, 3000, 100, 80, groups, kPlvqTestKey);
  PlvqTestWork keyed(zoscCodecIs22, kPlvqTestKey);
  PlvqTestWork unkeyed(zoscCodecIs22, nullptr);
  PlvqTestStream plainStream(zoscCodecIs22, plainFile, nullptr);
  ASSERT_EQ(plainStream.openResult, 0u);
  const auto plainOut = plainStream.DecodeAll();
  EXPECT_EQ(plainOut[0].size(), 2900u);
  PlvqTestStream cipherStream(zoscCodecIs22, cipherFile, keyed.Get());
  ASSERT_EQ(cipherStream.openResult, 0u);
  EXPECT_EQ(cipherStream.DecodeAll(), plainOut);
  EXPECT_EQ(cipherStream.buffer, cipherFile);
  PlvqTestStream noKey(zoscCodecIs22, cipherFile, unkeyed.Get());
  EXPECT_EQ(noKey.openResult, kZoscCodecLayoutUnsupported);
}

}  // namespace
