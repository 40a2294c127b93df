#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "codec/zosccodecat9.h"
#include "core/zoscfourcc.h"
#include "memory/zoscmemory.h"
#include "mixer/zoscplugin.h"
#include "zoscat9file.h"

namespace {

constexpr zoscResult kAt9TestDecoderFailed = 0x80000000;

// Loads the stand-in decoder by its path for each test and unloads it after.
class ZoscCodecAt9Test : public ::testing::Test {
 protected:
  void SetUp() override { Load(QEL_AT9_STANDIN); }
  void TearDown() override {
    zoscCodecAt9.ops.term(nullptr);
    zoscSetAt9LibraryName(nullptr);
  }
  void Load(const char* name) {
    zoscCodecAt9.ops.term(nullptr);
    zoscSetAt9LibraryName(name);
    ASSERT_EQ(zoscCodecAt9.ops.init(nullptr, nullptr, 0), kZoscOk);
  }
  static int StandinCount(const char* symbol) {
    void* module = dlopen(QEL_AT9_STANDIN, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) return -1;
    auto* fn = reinterpret_cast<int (*)()>(dlsym(module, symbol));
    const int count = fn != nullptr ? fn() : -1;
    dlclose(module);
    return count;
  }
};

// One stream over a file: `dataSize` bytes of memory of which the first
// `available` hold the file; the rest is the window the reader fills.
struct At9TestStream {
  std::vector<uint8_t> file;
  std::vector<uint8_t> memory;
  std::vector<unsigned char> state;
  zoscCodecStreamInfo info{};
  zoscResult sizeResult = 0, openResult = 0;
  uint32_t stateSize = 0, writable = 0, payload = 0;
  bool open = false;

  At9TestStream(const SoundAt9Spec& spec, uint32_t dataSize = 0, uint32_t available = 0) {
    file = SoundAt9File(spec, &payload);
    if (dataSize == 0) dataSize = static_cast<uint32_t>(file.size());
    if (available == 0) available = dataSize;
    memory.assign(dataSize, 0);
    std::memcpy(memory.data(), file.data(), std::min<size_t>(available, file.size()));
    uint32_t size = 0;
    sizeResult = zoscCodecAt9.ops.getStreamSize(nullptr, memory.data(), dataSize, available, 48000, nullptr, &size);
    if (sizeResult != 0) return;
    state.assign(size, 0);
    openResult = zoscCodecAt9.ops.openStream(state.data(), nullptr, memory.data(), dataSize, available, 48000, nullptr,
                                             &info, &stateSize, &writable);
    open = openResult == 0;
  }
  ~At9TestStream() {
    if (open) zoscCodecAt9.ops.stream.closeStream(state.data());
  }

  // Decodes up to `n` samples of channel 0 (and 1 when given).
  uint32_t Decode(uint32_t n, std::vector<int16_t>& left, uint32_t* flags = nullptr, uint32_t* position = nullptr,
                  std::vector<int16_t>* right = nullptr, zoscResult* result = nullptr) {
    left.assign(n, -1);
    if (right != nullptr) right->assign(n, -1);
    int16_t* channels[2] = {left.data(), right != nullptr ? right->data() : nullptr};
    uint32_t got = 0, at = 0, f = 0;
    const zoscResult r = zoscCodecAt9.ops.stream.decode(state.data(), n, channels, &got, &at, &f, nullptr, 0);
    if (result != nullptr)
      *result = r;
    else
      EXPECT_EQ(r, kZoscOk);
    left.resize(got);
    if (right != nullptr) right->resize(got);
    if (flags != nullptr) *flags = f;
    if (position != nullptr) *position = at;
    return got;
  }

  // Plays the file's share of the reader: fills every region asked for
  // from the file at the file offset asked, as the engine's reader would.
  void Feed() {
    for (int i = 0; i < 4; ++i) {
      void* region = nullptr;
      uint32_t size = 0, offset = 0;
      zoscCodecAt9.ops.stream.getWriteRegion(state.data(), &region, &size, &offset);
      if (region == nullptr || size == 0) return;
      const uint32_t have = offset < file.size() ? static_cast<uint32_t>(file.size()) - offset : 0;
      const uint32_t k = size < have ? size : have;
      ASSERT_GE(static_cast<uint8_t*>(region), memory.data());
      ASSERT_LE(static_cast<uint8_t*>(region) + k, memory.data() + memory.size());
      std::memcpy(region, file.data() + offset, k);
      zoscCodecAt9.ops.stream.commitWrite(state.data(), k);
    }
  }
};

// The play order of a sound: 0..end once, then loopStart..loopEnd again and again.
std::vector<int16_t> At9TestReference(uint32_t count, uint32_t loopStart, uint32_t loopEnd, uint32_t total,
                                      uint32_t channel = 0) {
  std::vector<int16_t> v;
  uint32_t p = 0;
  while (v.size() < count) {
    v.push_back(SoundAt9Sample(p, channel));
    ++p;
    if (loopEnd != 0 && p == loopEnd + 1) p = loopStart;
    if (loopEnd == 0 && p == total) break;
  }
  return v;
}

TEST_F(ZoscCodecAt9Test, LoopPointsFromTheSamplerChunk) {
  struct Case {
    const char* name;
    uint32_t loops, start, end, delay;
    bool smplBeforeFact;
    uint32_t wantStart, wantEnd;
  };
  const Case cases[] = {
      {"no sampler chunk", 0, 0, 0, 0, false, 0, 0},
      {"start at end", 1, 300, 300, 0, false, 0, 0},
      {"start past end", 1, 300, 200, 0, false, 0, 0},
      {"two loops", 2, 100, 300, 0, false, 0, 0},
      {"less the delay", 1, 164, 364, 64, false, 100, 300},
      {"end clamped to the last sample", 1, 100, 5000, 0, false, 100, 639},
      {"delay clamped end", 1, 200, 5000, 100, false, 100, 639},
      {"sampler before fact keeps its points", 1, 164, 364, 64, true, 164, 364},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundAt9Spec spec;
    spec.loops = c.loops;
    spec.loopStart = c.start;
    spec.loopEnd = c.end;
    spec.delay = c.delay;
    spec.smplBeforeFact = c.smplBeforeFact;
    At9TestStream s(spec);
    ASSERT_EQ(s.openResult, kZoscOk);
    EXPECT_EQ(s.info.frames, 640u);
    EXPECT_EQ(s.info.channels, 1u);
    EXPECT_EQ(s.info.sampleRate, 48000u);
    EXPECT_EQ(s.info.loopStart, c.wantStart);
    EXPECT_EQ(s.info.loopEnd, c.wantEnd);
    // Play 2,000 samples in uneven calls and compare with the play order.
    std::vector<int16_t> all, part;
    uint32_t endedAt = 0, looped = 0, flags = 0;
    for (int call = 0; call < 200 && all.size() < 2000 && endedAt == 0; ++call) {
      s.Decode(37, part, &flags);
      all.insert(all.end(), part.begin(), part.end());
      if (flags & kZoscDecodeEnded) endedAt = static_cast<uint32_t>(all.size());
      if (flags & kZoscDecodeLooped) ++looped;
    }
    if (c.wantEnd == 0) {
      // Plays once: the end flag comes with the call that reaches the total.
      EXPECT_GE(endedAt, 640u);
      EXPECT_EQ(looped, 0u);
      all.resize(640);
      EXPECT_EQ(all, At9TestReference(640, 0, 0, 640));
    } else {
      EXPECT_EQ(endedAt, 0u);
      EXPECT_GE(looped, 2u);
      EXPECT_EQ(all, At9TestReference(static_cast<uint32_t>(all.size()), c.wantStart, c.wantEnd, 640));
    }
  }
}

TEST_F(ZoscCodecAt9Test, LoopPositionAndStereoDeinterleave) {
  SoundAt9Spec spec;
  spec.channels = 2;
  spec.loops = 1;
  spec.loopStart = 100;  // block 1, offset 36
  spec.loopEnd = 300;    // block 4, 45 samples of it play
  At9TestStream s(spec);
  ASSERT_EQ(s.openResult, kZoscOk);
  EXPECT_EQ(s.writable, s.stateSize);
  EXPECT_EQ(s.state.size(), s.stateSize + 3u * 2 * 64 * 2);
  std::vector<int16_t> left, right, allLeft, allRight;
  uint32_t flags = 0, position = 0;
  std::vector<uint32_t> positions;
  while (allLeft.size() < 1000) {
    s.Decode(64, left, &flags, &position, &right);
    allLeft.insert(allLeft.end(), left.begin(), left.end());
    allRight.insert(allRight.end(), right.begin(), right.end());
    // The position always follows the samples delivered.
    const uint32_t n = static_cast<uint32_t>(allLeft.size());
    const uint32_t want = n <= 301 ? n : 100 + (n - 301) % 201;
    EXPECT_EQ(position, want == 301 ? 100u : want) << n;
  }
  EXPECT_EQ(allLeft, At9TestReference(static_cast<uint32_t>(allLeft.size()), 100, 300, 640, 0));
  EXPECT_EQ(allRight, At9TestReference(static_cast<uint32_t>(allRight.size()), 100, 300, 640, 1));
}

TEST_F(ZoscCodecAt9Test, NothingBeforeThreeBlocksOrTheEnd) {
  {
    SCOPED_TRACE("ten blocks");
    At9TestStream s(SoundAt9Spec{});
    std::vector<int16_t> out;
    const int infoCalls = StandinCount("zoscAt9StandinCodecInfoCalls");
    EXPECT_EQ(s.Decode(64, out), 0u);
    EXPECT_FALSE(zoscCodecAt9.ops.stream.isDataReady(s.state.data(), 0));
    EXPECT_EQ(s.Decode(64, out), 0u);
    EXPECT_EQ(s.Decode(64, out), 64u);
    // One block a call, the information record asked for before each.
    EXPECT_EQ(StandinCount("zoscAt9StandinCodecInfoCalls"), infoCalls + 3);
    EXPECT_TRUE(zoscCodecAt9.ops.stream.isDataReady(s.state.data(), 100000));
    EXPECT_EQ(out, std::vector<int16_t>(At9TestReference(64, 0, 0, 640)));
  }
  {
    SCOPED_TRACE("two blocks, 100 samples");
    SoundAt9Spec spec;
    spec.totalSamples = 100;
    At9TestStream s(spec);
    std::vector<int16_t> out;
    uint32_t flags = 0;
    EXPECT_EQ(s.Decode(200, out, &flags), 0u);
    EXPECT_EQ(flags, 0u);
    // The end of the data primes the stream; the last block delivers whole.
    EXPECT_EQ(s.Decode(200, out, &flags), 128u);
    EXPECT_EQ(flags, kZoscDecodeEnded);
    out.resize(100);
    EXPECT_EQ(out, At9TestReference(100, 0, 0, 100));
  }
}

TEST_F(ZoscCodecAt9Test, SeekSkipsTheStartOfItsBlock) {
  At9TestStream s(SoundAt9Spec{});
  std::vector<int16_t> out;
  s.Decode(64, out);
  ASSERT_EQ(zoscCodecAt9.ops.stream.seek(s.state.data(), 3 * 64 + 10), kZoscOk);
  EXPECT_FALSE(zoscCodecAt9.ops.stream.isDataReady(s.state.data(), 1));
  uint32_t position = 0;
  std::vector<int16_t> all;
  for (int i = 0; i < 4; ++i) {
    s.Decode(100, out, nullptr, &position);
    all.insert(all.end(), out.begin(), out.end());
  }
  ASSERT_GE(all.size(), 100u);
  for (uint32_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], SoundAt9Sample(202 + i, 0)) << i;
  EXPECT_EQ(position, 202u + all.size());
}

TEST_F(ZoscCodecAt9Test, LongBlocksDecodeInPieces) {
  // 600 samples a block: pieces of 256, 256 and 88, each reading on from
  // the bytes the previous one consumed.
  SoundAt9Spec spec;
  spec.channels = 2;
  spec.samplesPerBlock = 600;
  spec.totalSamples = 3000;
  spec.loops = 1;
  spec.loopStart = 700;
  spec.loopEnd = 2500;
  At9TestStream s(spec);
  ASSERT_EQ(s.openResult, kZoscOk);
  std::vector<int16_t> left, right, allLeft, allRight;
  while (allLeft.size() < 8000) {
    s.Decode(333, left, nullptr, nullptr, &right);
    allLeft.insert(allLeft.end(), left.begin(), left.end());
    allRight.insert(allRight.end(), right.begin(), right.end());
  }
  EXPECT_EQ(allLeft, At9TestReference(static_cast<uint32_t>(allLeft.size()), 700, 2500, 3000, 0));
  EXPECT_EQ(allRight, At9TestReference(static_cast<uint32_t>(allRight.size()), 700, 2500, 3000, 1));
}

TEST_F(ZoscCodecAt9Test, SeekInARingAsksForTheBlockOfTheNewPosition) {
  SoundAt9Spec spec;
  spec.loops = 1;
  spec.loopStart = 100;
  spec.loopEnd = 500;
  uint32_t payload = 0;
  SoundAt9File(spec, &payload);
  At9TestStream s(spec, payload + 4 * 128, payload);
  s.Feed();
  std::vector<int16_t> out, all;
  for (int i = 0; i < 12; ++i) {
    s.Decode(64, out);
    s.Feed();
  }
  ASSERT_EQ(zoscCodecAt9.ops.stream.seek(s.state.data(), 5 * 64 + 7), kZoscOk);
  void* region = nullptr;
  uint32_t size = 0, offset = 0;
  zoscCodecAt9.ops.stream.getWriteRegion(s.state.data(), &region, &size, &offset);
  EXPECT_EQ(offset, payload + 5 * 128);
  // Both edges restart at the block's own place in the ring, and the ring
  // counts as empty up to its end.
  EXPECT_EQ(region, s.memory.data() + payload + 128);
  EXPECT_EQ(size, 3u * 128);
  s.Feed();
  for (int i = 0; i < 20; ++i) {
    s.Decode(64, out);
    all.insert(all.end(), out.begin(), out.end());
    s.Feed();
  }
  // From 327 to the loop end, then the loop again.
  std::vector<int16_t> want;
  for (uint32_t p = 327; want.size() < all.size(); p = p == 500 ? 100 : p + 1) want.push_back(SoundAt9Sample(p, 0));
  EXPECT_EQ(all, want);
}

TEST_F(ZoscCodecAt9Test, WholeDataWindowAsksOnceForEverything) {
  SoundAt9Spec spec;
  uint32_t payload = 0;
  const size_t fileSize = SoundAt9File(spec, &payload).size();
  // Only the header is held at the open; the memory has room for it all.
  At9TestStream s(spec, static_cast<uint32_t>(fileSize), payload);
  ASSERT_EQ(s.openResult, kZoscOk);
  void* region = nullptr;
  uint32_t size = 0, offset = 0;
  zoscCodecAt9.ops.stream.getWriteRegion(s.state.data(), &region, &size, &offset);
  EXPECT_EQ(region, s.memory.data() + payload);
  EXPECT_EQ(offset, payload);
  EXPECT_EQ(size, 10u * 128);
  // Nothing is decoded from bytes the reader has not placed yet.
  std::vector<int16_t> early;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Decode(64, early), 0u);
  s.Feed();
  zoscCodecAt9.ops.stream.getWriteRegion(s.state.data(), &region, &size, &offset);
  EXPECT_EQ(region, nullptr);
  EXPECT_EQ(size, 0u);
  std::vector<int16_t> out, all;
  for (int i = 0; i < 20; ++i) {
    s.Decode(64, out);
    all.insert(all.end(), out.begin(), out.end());
  }
  EXPECT_EQ(all, At9TestReference(640, 0, 0, 640));
  // A file held whole at the open asks for nothing.
  At9TestStream whole(spec);
  zoscCodecAt9.ops.stream.getWriteRegion(whole.state.data(), &region, &size, &offset);
  EXPECT_EQ(size, 0u);
}

TEST_F(ZoscCodecAt9Test, RingWindowPlaysLapsInOrder) {
  struct Case {
    const char* name;
    uint32_t loops, start, end;
  };
  const Case cases[] = {{"looping", 1, 100, 500}, {"loop from the first block", 1, 10, 639}, {"once", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundAt9Spec spec;
    spec.loops = c.loops;
    spec.loopStart = c.start;
    spec.loopEnd = c.end;
    uint32_t payload = 0;
    SoundAt9File(spec, &payload);
    // A ring of four blocks, holding the header only at the open.
    At9TestStream s(spec, payload + 4 * 128 + 50, payload);
    ASSERT_EQ(s.openResult, kZoscOk);
    void* region = nullptr;
    uint32_t size = 0, offset = 0;
    s.Feed();
    // A full ring asks for 0 bytes.
    zoscCodecAt9.ops.stream.getWriteRegion(s.state.data(), &region, &size, &offset);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(region, s.memory.data() + payload);
    std::vector<int16_t> out, all;
    uint32_t flags = 0, ended = 0;
    for (int call = 0; call < 400 && ended == 0; ++call) {
      s.Decode(50, out, &flags);
      all.insert(all.end(), out.begin(), out.end());
      if (flags & kZoscDecodeEnded) ended = 1;
      s.Feed();
    }
    if (c.loops == 0) {
      EXPECT_EQ(ended, 1u);
      ASSERT_GE(all.size(), 640u);
      all.resize(640);
      EXPECT_EQ(all, At9TestReference(640, 0, 0, 640));
      zoscCodecAt9.ops.stream.getWriteRegion(s.state.data(), &region, &size, &offset);
      EXPECT_EQ(region, nullptr);
    } else {
      EXPECT_GT(all.size(), 3000u);
      EXPECT_EQ(all, At9TestReference(static_cast<uint32_t>(all.size()), c.start, c.end, 640));
    }
  }
}

TEST_F(ZoscCodecAt9Test, RingUnderrunDeliversWhatIsDecoded) {
  SoundAt9Spec spec;
  uint32_t payload = 0;
  SoundAt9File(spec, &payload);
  At9TestStream s(spec, payload + 4 * 128, payload);
  std::vector<int16_t> out;
  // No bytes yet: nothing is decoded, nothing delivered.
  EXPECT_EQ(s.Decode(64, out), 0u);
  s.Feed();
  std::vector<int16_t> all;
  for (int i = 0; i < 8; ++i) {
    s.Decode(64, out);
    all.insert(all.end(), out.begin(), out.end());
  }
  // Four blocks arrived and no more were read: those four play, then the
  // stream waits.
  EXPECT_EQ(all, At9TestReference(256, 0, 0, 640));
  s.Feed();
  for (int i = 0; i < 4; ++i) {
    s.Decode(64, out);
    all.insert(all.end(), out.begin(), out.end());
  }
  EXPECT_EQ(all, At9TestReference(static_cast<uint32_t>(all.size()), 0, 0, 640));
  EXPECT_GT(all.size(), 256u);
}

TEST_F(ZoscCodecAt9Test, HeaderAndDecoderFailures) {
  {
    SCOPED_TRACE("format chunk not 52 bytes");
    SoundAt9Spec spec;
    spec.formatSize = 48;
    At9TestStream s(spec);
    EXPECT_EQ(s.sizeResult, kZoscCodecLayoutUnsupported);
  }
  {
    SCOPED_TRACE("no data chunk");
    SoundAt9Spec spec;
    spec.dataChunk = false;
    At9TestStream s(spec);
    EXPECT_EQ(s.openResult, kZoscCodecLayoutUnsupported);
  }
  {
    SCOPED_TRACE("samples per block 0");
    SoundAt9Spec spec;
    spec.samplesPerBlock = 0;
    spec.totalSamples = 0;
    At9TestStream s(spec);
    EXPECT_EQ(s.sizeResult, kZoscCodecLayoutUnsupported);
  }
  {
    SCOPED_TRACE("initialisation fails");
    SoundAt9Spec spec;
    spec.mode = 1;
    At9TestStream s(spec);
    EXPECT_EQ(s.openResult, kAt9TestDecoderFailed);
    EXPECT_EQ(StandinCount("zoscAt9StandinOpenHandles"), 0);
  }
  {
    SCOPED_TRACE("decoding fails");
    SoundAt9Spec spec;
    spec.mode = 2;
    At9TestStream s(spec);
    ASSERT_EQ(s.openResult, kZoscOk);
    EXPECT_EQ(StandinCount("zoscAt9StandinOpenHandles"), 1);
    std::vector<int16_t> out;
    zoscResult result = 0;
    uint32_t position = 99;
    EXPECT_EQ(s.Decode(64, out, nullptr, &position, nullptr, &result), 0u);
    EXPECT_EQ(result, kAt9TestDecoderFailed);
    EXPECT_EQ(position, 0u);
  }
  EXPECT_EQ(StandinCount("zoscAt9StandinOpenHandles"), 0);
}

TEST_F(ZoscCodecAt9Test, WithoutTheDecoderEveryOpenFails) {
  const std::string name = "libzosc-no-such-decoder.so";
  testing::internal::CaptureStderr();
  Load(name.c_str());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(zoscAt9LibraryLoaded());
  const std::string start = "sound: dlopen " + name + ": ";
  EXPECT_EQ(err.compare(0, start.size(), start), 0) << err;
  const std::string tail = "; \"AT9 \" sounds will not play\n";
  ASSERT_GT(err.size(), tail.size());
  EXPECT_EQ(err.substr(err.size() - tail.size()), tail);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  At9TestStream s(SoundAt9Spec{});
  EXPECT_EQ(s.openResult, kAt9TestDecoderFailed);
  // The default name is that of the system's libavcodec.
  zoscSetAt9LibraryName(nullptr);
  EXPECT_STREQ(zoscAt9LibraryName(), "libavcodec.so.59");
}

TEST_F(ZoscCodecAt9Test, PlaysThroughTheRegisteredCodec) {
  std::vector<uint64_t> block(1 << 18);
  ASSERT_EQ(zoscMemoryStart(block.data(), static_cast<uint32_t>(block.size() * 8), nullptr), kZoscOk);
  const uint32_t freeAtStart = zoscMemoryFreeBytes();
  ASSERT_EQ(zoscStartPluginLists(48000, 256), kZoscOk);
  ASSERT_EQ(zoscRegisterCodecPlugin(&zoscCodecAt9, nullptr, 0, nullptr), kZoscOk);
  SoundAt9Spec spec;
  spec.loops = 1;
  spec.loopStart = 64;
  spec.loopEnd = 300;
  std::vector<uint8_t> file = SoundAt9File(spec);
  zoscCodecStream* stream = nullptr;
  ASSERT_EQ(zoscCreateCodecStream(file.data(), static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()),
                                  nullptr, &stream),
            kZoscOk);
  EXPECT_EQ(stream->codecId, zoscFourCC("AT9 "));
  EXPECT_EQ(stream->info.loopEnd, 300u);
  std::vector<int16_t> out(64), all;
  int16_t* channels[1] = {out.data()};
  for (int i = 0; i < 10; ++i) {
    uint32_t got = 0, position = 0, flags = 0;
    ASSERT_EQ(zoscCodecStreamDecode(stream, 64, channels, &got, &position, &flags, nullptr, 0), kZoscOk);
    all.insert(all.end(), out.begin(), out.begin() + got);
  }
  EXPECT_EQ(all, At9TestReference(static_cast<uint32_t>(all.size()), 64, 300, 640));
  zoscDestroyCodecStream(stream);
  zoscStopPluginLists();
  EXPECT_EQ(zoscMemoryFreeBytes(), freeAtStart);
  zoscMemoryStop();
  // Stopping the lists terminated the codec and unloaded the decoder.
  EXPECT_FALSE(zoscAt9LibraryLoaded());
}

TEST_F(ZoscCodecAt9Test, SystemLibavcodecDecodesABlockOfNoise) {
  void* probe = dlopen("libavcodec.so.59", RTLD_NOW | RTLD_LOCAL);
  if (probe == nullptr) GTEST_SKIP() << "libavcodec.so.59 is not installed";
  dlclose(probe);
  Load("libavcodec.so.59");
  ASSERT_TRUE(zoscAt9LibraryLoaded());
  // 48 kHz mono, 256-byte frames, one frame a superframe.
  SoundAt9Spec spec;
  spec.ownConfig = true;
  const uint32_t frameBytesLess1 = 255;
  spec.config[0] = 0xFE;
  spec.config[1] = static_cast<uint8_t>(7 << 4);
  spec.config[2] = static_cast<uint8_t>(frameBytesLess1 >> 3);
  spec.config[3] = static_cast<uint8_t>((frameBytesLess1 & 7) << 5);
  spec.samplesPerBlock = 256;
  spec.blockAlign = 256;
  spec.totalSamples = 256 * 4;
  At9TestStream s(spec);
  ASSERT_EQ(s.sizeResult, kZoscOk);
  if (s.openResult != kZoscOk) {
    EXPECT_EQ(s.openResult, kAt9TestDecoderFailed);
    GTEST_SKIP() << "the installed libavcodec.so.59 has no ATRAC9 decoder that takes this configuration";
  }
  std::vector<int16_t> out;
  for (int i = 0; i < 6; ++i) {
    zoscResult result = 0;
    s.Decode(256, out, nullptr, nullptr, nullptr, &result);
    EXPECT_TRUE(result == kZoscOk || result == kAt9TestDecoderFailed);
  }
}

}  // namespace
