#include "tgbin/zokxbinarystream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "os/os.h"
#include "std/zokxthread.h"
#include "tgbin/zokxloadrequest.h"

namespace {

TEST(BinaryStream, SeekAndAlign) {
  std::vector<uint8_t> bytes(100);
  zokxBinStreamMemory source(bytes.data(), 100);
  zokxBinaryStream s;
  s.Attach(&source);
  struct Case {
    uint32_t from;
    int32_t offset, origin;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFFFFFEu, 5, 1, 0xFFFFFFFFu},
      {4, -10, 1, 0},
      {7, static_cast<int32_t>(0x80000000u), 0, 0},
      {7, 30, 0, 30},
      {0, 10, 2, 90},
      {0, 200, 2, 0},
  };
  for (const Case& c : cases) {
    s.Seek(static_cast<int32_t>(c.from), 0);
    if (c.from > 0x7FFFFFFF) s.Seek(static_cast<int32_t>(c.from - 0x7FFFFFFF), 1), s.Seek(0x7FFFFFFF, 1);
    ASSERT_EQ(s.Tell(), c.from);
    EXPECT_EQ(s.Seek(c.offset, c.origin), c.expected);
  }
  s.Seek(6, 0);
  s.Align(4);
  EXPECT_EQ(s.Tell(), 8u);
  s.Align(4);
  EXPECT_EQ(s.Tell(), 8u);
}

TEST(BinaryStream, ReadsBytesAsStoredAndStopsAtTheEnd) {
  const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 1, 2, 3, 4, 5, 6};
  zokxBinStreamMemory source(bytes, sizeof bytes);
  zokxBinaryStream s;
  s.Attach(&source);
  const uint16_t u16 = s.ReadU16();
  EXPECT_EQ(std::memcmp(&u16, bytes, 2), 0);
  const uint32_t u32 = s.ReadU32();
  EXPECT_EQ(std::memcmp(&u32, bytes + 2, 4), 0);
  uint8_t out[12] = {};
  EXPECT_EQ(s.Read(out, 12), 6u);  // only 6 more exist
  EXPECT_EQ(out[5], 6);
  EXPECT_TRUE(s.IsEnd());
  s.Close();
  EXPECT_EQ(s.Tell(), 0u);
}

// A streaming source whose blocks arrive as the reader asks: every ReadBlock
// call advances a script (publish more bytes, complete, or cancel), so the
// reader's waiting loop runs without a second thread.
class ScriptedSource : public zokxBinStreamSource {
 public:
  struct Step {
    uint32_t publish;  // bytes visible after this call
    bool complete;
  };
  ScriptedSource(std::vector<uint8_t> data, std::vector<Step> steps)
      : data_(std::move(data)), steps_(std::move(steps)) {}

  bool ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) override {
    ++calls;
    if (next_ < steps_.size()) {
      published_ = steps_[next_].publish;
      complete_ = steps_[next_].complete;
      ++next_;
      if (onCall) onCall(calls);
    }
    if (position >= published_) return false;
    *data = data_.data() + position;
    *length = published_ - position;
    // Blocks of `block` bytes: a block ends at the next multiple.
    if (block > 0 && *length > block - position % block) *length = block - position % block;
    return true;
  }
  uint32_t GetSize() override { return published_; }
  bool IsComplete() override { return complete_; }

  int calls = 0;
  uint32_t block = 0;  // 0: one block of everything published
  std::function<void(int)> onCall;

 private:
  std::vector<uint8_t> data_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  uint32_t published_ = 0;
  bool complete_ = false;
};

class StreamingRead : public ::testing::Test {
 protected:
  void SetUp() override { lock_.Enable(); }
  void TearDown() override { lock_.Disable(); }
  zokxCriticalSection lock_;
};

TEST_F(StreamingRead, WaitsUntilTheSourceGrowsOrCompletes) {
  std::vector<uint8_t> data(20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  struct Case {
    const char* name;
    std::vector<ScriptedSource::Step> steps;
    uint32_t expected;
  };
  const Case cases[] = {
      {"grows to the full size", {{4, false}, {4, false}, {10, false}, {16, false}}, 12},
      {"completes short", {{4, false}, {8, false}, {8, true}}, 8},
      {"complete from the start", {{8, true}}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource source(data, c.steps);
    zokxBinaryStream s;
    s.Attach(&source);
    s.SetLock(&lock_);
    uint8_t out[12] = {};
    EXPECT_EQ(s.Read(out, 12), c.expected);
    for (uint32_t i = 0; i < c.expected; ++i) EXPECT_EQ(out[i], i);
  }
}

// Bytes read in place come back where the source holds them once they are
// all there in one block; otherwise nothing comes back, the position stays,
// and a copying read gets what there is.
TEST_F(StreamingRead, InPlaceReadsWaitForBytesInOnePiece) {
  std::vector<uint8_t> data(20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  struct Case {
    const char* name;
    std::vector<ScriptedSource::Step> steps;
    uint32_t block;
    uint32_t skip;  // read by copying first
    bool inPlace;
    uint32_t copied;  // what a copying read of 12 gets after a refusal
  };
  const Case cases[] = {
      {"grows until the bytes are there", {{4, false}, {4, false}, {10, false}, {16, false}}, 0, 0, true, 0},
      {"completes short", {{4, false}, {8, false}, {8, true}}, 0, 0, false, 8},
      {"crosses a block", {{20, true}}, 8, 2, false, 12},
      {"within a block", {{20, true}}, 16, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource source(data, c.steps);
    source.block = c.block;
    zokxBinaryStream s;
    s.Attach(&source);
    s.SetLock(&lock_);
    uint8_t out[12] = {};
    ASSERT_EQ(s.Read(out, c.skip), c.skip);
    const uint8_t* at = s.ReadInPlace(12);
    if (c.inPlace) {
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(at[0], c.skip);
      EXPECT_EQ(at[11], c.skip + 11);
      EXPECT_EQ(s.Tell(), c.skip + 12);
    } else {
      EXPECT_EQ(at, nullptr);
      EXPECT_EQ(s.Tell(), c.skip);
      EXPECT_EQ(s.Read(out, 12), c.copied);
      EXPECT_EQ(out[0], c.skip);
    }
  }
}

TEST_F(StreamingRead, PositionPastTheEndOfACompleteSourceEndsTheRead) {
  std::vector<uint8_t> data(8);
  ScriptedSource source(data, {{8, true}});
  zokxBinaryStream s;
  s.Attach(&source);
  s.SetLock(&lock_);
  s.Seek(20, 0);  // past the size
  uint8_t out[4];
  EXPECT_EQ(s.Read(out, 4), 0u);
  EXPECT_EQ(source.calls, 1);  // no retry loop
}

TEST_F(StreamingRead, CancelledReadReturnsNothing) {
  std::vector<uint8_t> data(8);
  ScriptedSource source(data, {{2, false}, {2, false}, {2, false}});
  zokxBinaryStream s;
  s.Attach(&source);
  s.SetLock(&lock_);
  source.onCall = [&](int call) {
    if (call == 2) s.Cancel();
  };
  uint8_t out[8];
  EXPECT_EQ(s.Read(out, 8), 0u);
  EXPECT_TRUE(s.IsCancelled());
}

// The writer of a load grows the source and marks it complete under the
// stream's lock, on its own thread. Here it does so right after the reader's
// first look has found nothing: the read must still deliver every byte,
// never end short because completion was seen apart from the failed look.
class LockedWriterSource : public zokxBinStreamSource {
 public:
  explicit LockedWriterSource(std::vector<uint8_t> data) : data_(std::move(data)) {}

  bool ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) override {
    const uint32_t size = size_.load();
    if (position >= size) {
      if (!looked_) {
        looked_ = true;
        looked.Set();
      }
      return false;
    }
    *data = data_.data() + position;
    *length = size - position;
    return true;
  }
  uint32_t GetSize() override { return size_.load(); }
  bool IsComplete() override { return complete_.load(); }
  // The reader's wait after a failed look lasts until the writer is done.
  void WaitForData() override {
    ++waits;
    written.Wait();
  }

  // The writer's last pass: the whole file and the completion in one hold.
  void Finish(zokxCriticalSection* lock) {
    lock->Lock();
    size_.store(static_cast<uint32_t>(data_.size()));
    complete_.store(true);
    lock->Unlock();
  }

  os::Event looked{true, false};
  os::Event written{true, false};
  int waits = 0;

 private:
  std::vector<uint8_t> data_;
  std::atomic<uint32_t> size_{0};
  std::atomic<bool> complete_{false};
  bool looked_ = false;
};

TEST_F(StreamingRead, DataThatArrivesWithTheCompletionAfterAFailedLookIsRead) {
  std::vector<uint8_t> data(16);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x40 + i);
  LockedWriterSource source(data);
  std::thread writer([&] {
    source.looked.Wait();
    source.Finish(&lock_);
    source.written.Set();
  });
  zokxBinaryStream s;
  s.Attach(&source);
  s.SetLock(&lock_);
  uint8_t out[16] = {};
  const uint32_t got = s.Read(out, 16);
  writer.join();
  EXPECT_EQ(got, 16u);
  EXPECT_LE(source.waits, 1);  // waited on the source, not in a polling loop
  EXPECT_EQ(std::memcmp(out, data.data(), 16), 0);
}

// A load's ring port between a writer thread and the stream: the reader
// waits on the port's event until the bytes or the completion arrive, and a
// failed writer wakes it with the stream cancelled.
TEST_F(StreamingRead, RingPortWakesTheReaderOnDataAndOnFailure) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "writer fails" : "writer delivers in two passes");
    zokxBuffRingBuffer ring(1, 64);
    ASSERT_TRUE(ring.IsValid());
    zokxBinStreamBuffRing port(&ring);
    port.Reset(0);
    zokxBinaryStream s;
    s.Attach(&port);
    s.SetLock(&lock_);
    std::thread writer([&] {
      if (fail) {
        s.Cancel();
        port.Wake();
        return;
      }
      for (uint32_t half = 0; half < 2; ++half) {
        lock_.Lock();
        uint8_t* p = nullptr;
        uint32_t room = 0;
        ASSERT_TRUE(port.WriteBlock(half * 32, &p, &room));
        for (uint32_t i = 0; i < 32; ++i) p[i] = static_cast<uint8_t>(half * 32 + i);
        port.ExtendSize((half + 1) * 32);
        if (half == 1) port.MarkComplete();
        lock_.Unlock();
      }
    });
    uint8_t out[64] = {};
    const uint32_t got = s.Read(out, 64);
    writer.join();
    if (fail) {
      EXPECT_EQ(got, 0u);
      continue;
    }
    ASSERT_EQ(got, 64u);
    for (uint32_t i = 0; i < 64; ++i) EXPECT_EQ(out[i], i);
  }
}

}  // namespace
