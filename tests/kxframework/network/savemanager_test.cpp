#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "network/kxsavemanager.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs::SetStorageFolder((dir_ / "save").c_str());
    ASSERT_TRUE(manager_.Startup());
  }
  void TearDown() override {
    manager_.Shutdown();
    gs::SetStorageFolder(nullptr);
    gs::SetStorageFault(gs::StorageFault::kNone);
    gs::SetStorageFreeSpaceOverride(UINT64_MAX);
  }
  testsupport::TestTempDir dir_;
  kxSaveManager manager_;
};

TEST(SaveScramble, UndoesItselfAndChangesTheBytes) {
  for (size_t n = 0; n <= 9; ++n) {
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 31 + 5);
    std::vector<uint8_t> copy = data;
    ScrambleSaveBuffer(copy.data(), copy.size());
    if (n >= 4) {
      EXPECT_NE(copy, data) << n;
    }
    ScrambleSaveBuffer(copy.data(), copy.size());
    EXPECT_EQ(copy, data) << n;
  }
}

TEST_F(SaveManagerTest, WriteThenReadWithScramblingReturnsTheImage) {
  std::vector<uint8_t> image(5000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i ^ (i >> 8));
  EXPECT_EQ(manager_.RequestWrite("MIRUQEL.S", image.data(), image.size(), true), 1);
  image[0] ^= 0xFF;  // the data were copied when queued
  image[0] ^= 0xFF;
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsWriteIdle());
  EXPECT_EQ(manager_.GetWriteResult("MIRUQEL.S"), 0);
  EXPECT_NE(dir_.ReadFile("save/MIRUQEL.S"), std::string(image.begin(), image.end())) << "stored scrambled";

  std::vector<uint8_t> back(image.size());
  EXPECT_EQ(manager_.RequestRead("MIRUQEL.S", back.data(), back.size(), true), 1);
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsReadIdle());
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 0);
  EXPECT_EQ(back, image);
}

TEST_F(SaveManagerTest, ResultsPerFile) {
  std::vector<uint8_t> buffer(64);
  manager_.RequestRead("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 2) << "missing";
  EXPECT_EQ(manager_.GetReadResult("OTHER.S"), 0) << "never read";

  ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", std::vector<uint8_t>(10, 1)));
  manager_.RequestRead("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 1392) << "short";

  gs::SetStorageFault(gs::StorageFault::kRename);
  testing::internal::CaptureStderr();
  manager_.RequestWrite("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(manager_.GetWriteResult("MIRUQEL.S"), 1920);
  gs::SetStorageFreeSpaceOverride(10);
  gs::SetStorageFault(gs::StorageFault::kFsync);
  testing::internal::CaptureStderr();
  manager_.RequestWrite("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(manager_.GetWriteResult("MIRUQEL.S"), 112);
  EXPECT_EQ(dir_.ReadFile("save/MIRUQEL.S"), std::string(10, '\1')) << "the old file stays";

  manager_.RequestDelete("MIRUQEL.S");
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsDeleteIdle());
  EXPECT_EQ(manager_.GetDeleteResult("MIRUQEL.S"), 0);
  EXPECT_FALSE(gs::StorageExists("MIRUQEL.S"));
}

// Holds the worker inside its next storage call of one kind until released
// (an event, not a sleep).
class StorageGate {
 public:
  explicit StorageGate(const char* call) : call_(call) { gs::SetStorageObserver(&Enter, this); }
  // Lets the worker go and waits until it has left the gate, which lives on
  // the test's stack.
  ~StorageGate() {
    Release();
    {
      std::unique_lock<std::mutex> guard(lock_);
      changed_.wait(guard, [this] { return inside_ == 0; });
    }
    gs::SetStorageObserver(nullptr, nullptr);
  }
  void WaitUntilEntered() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return entered_; });
  }
  void Release() {
    std::lock_guard<std::mutex> guard(lock_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  static void Enter(void* user, const char* call, const char*) {
    auto* self = static_cast<StorageGate*>(user);
    std::unique_lock<std::mutex> guard(self->lock_);
    if (std::strcmp(call, self->call_) != 0) return;
    ++self->inside_;
    self->entered_ = true;
    self->changed_.notify_all();
    self->changed_.wait(guard, [self] { return self->released_; });
    --self->inside_;
    self->changed_.notify_all();
  }
  const char* call_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool released_ = false;
  int32_t inside_ = 0;
};

// A write queued before a read of the same file is carried out first, and
// a write counts as queued until the worker has finished carrying it out.
TEST_F(SaveManagerTest, WritesAndReadsRunInQueueOrder) {
  const std::vector<uint8_t> image(300, 0x5C);
  std::vector<uint8_t> back(image.size(), 0);
  {
    StorageGate gate("StorageWrite");
    manager_.RequestWrite("MIRUQEL.S", image.data(), image.size(), true);
    manager_.RequestRead("MIRUQEL.S", back.data(), back.size(), true);
    gate.WaitUntilEntered();
    EXPECT_FALSE(manager_.IsWriteIdle()) << "being carried out";
    EXPECT_FALSE(manager_.IsReadIdle());
    EXPECT_TRUE(manager_.IsDeleteIdle());
  }
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsWriteIdle());
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 0);
  EXPECT_EQ(back, image);
}

// Recorded results stay until a new request of the kind for the name is
// queued, which clears them before it is carried out.
TEST_F(SaveManagerTest, AResultStaysUntilTheNextRequestOfTheName) {
  struct Case {
    const char* name;
    gs::StorageFault fault;
    uint64_t freeSpace;
    int32_t result;
  };
  const Case cases[] = {
      {"refused, free space below the size", gs::StorageFault::kWrite, 10, 112},
      {"refused with room", gs::StorageFault::kOpen, UINT64_MAX, 1920},
  };
  const std::vector<uint8_t> data(64, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::SetStorageFreeSpaceOverride(c.freeSpace);
    gs::SetStorageFault(c.fault);
    testing::internal::CaptureStderr();
    manager_.RequestWrite("A.S", data.data(), data.size(), false);
    manager_.WaitUntilIdle();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager_.GetWriteResult("A.S"), c.result);
    gs::SetStorageFreeSpaceOverride(UINT64_MAX);
    StorageGate gate("StorageWrite");
    manager_.RequestWrite("A.S", data.data(), data.size(), false);
    gate.WaitUntilEntered();
    EXPECT_EQ(manager_.GetWriteResult("A.S"), 0) << "cleared when queued, before it runs";
    gate.Release();
    manager_.WaitUntilIdle();
    EXPECT_EQ(manager_.GetWriteResult("A.S"), 0);
  }

  // A missing file reads 2 until the next read of that name is queued.
  std::vector<uint8_t> buffer(8);
  manager_.RequestRead("MISSING.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  manager_.RequestWrite("MISSING.S", data.data(), data.size(), false);
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("MISSING.S"), 2) << "a write of the name leaves the read result";
  StorageGate gate("StorageRead");
  manager_.RequestRead("MISSING.S", buffer.data(), buffer.size(), false);
  EXPECT_EQ(manager_.GetReadResult("MISSING.S"), 0);
  gate.Release();
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("MISSING.S"), 0) << "the file is there now";
}

// A read that recorded a failure hands nothing back; the next good read of
// another file is unscrambled all the same.
TEST_F(SaveManagerTest, AFailedReadLeavesLaterReadsUnscrambled) {
  std::vector<uint8_t> image(40);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  manager_.RequestWrite("B.S", image.data(), image.size(), true);
  std::vector<uint8_t> a(16, 0xEE), b(image.size(), 0);
  manager_.RequestRead("A.S", a.data(), a.size(), true);
  manager_.RequestRead("B.S", b.data(), b.size(), true);
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("A.S"), 2);
  EXPECT_EQ(a, std::vector<uint8_t>(16, 0xEE)) << "a failed read leaves the buffer";
  EXPECT_EQ(manager_.GetReadResult("B.S"), 0);
  EXPECT_EQ(b, image);
}

TEST_F(SaveManagerTest, ARefusedDeleteRecordsTheSystemError) {
  ASSERT_TRUE(dir_.WriteFile("save/C.S", std::string("keep")));
  gs::SetStorageFault(gs::StorageFault::kDelete);
  testing::internal::CaptureStderr();
  manager_.RequestDelete("C.S");
  manager_.WaitUntilIdle();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(manager_.IsDeleteIdle());
  EXPECT_EQ(manager_.GetDeleteError("C.S"), EACCES);
  EXPECT_EQ(manager_.GetDeleteResult("C.S"), 0) << "callers are told nothing";
  EXPECT_TRUE(gs::StorageExists("C.S"));
  manager_.RequestDelete("C.S");
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetDeleteError("C.S"), 0);
  EXPECT_FALSE(gs::StorageExists("C.S"));
}

}  // namespace
