#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "api/zoscapi.h"
#include "mixer/zoscfile.h"
#include "os/os.h"
#include "zoscenginefixture.h"

namespace {

// A file in the temporary folder holding bytes 0, 1, 2, ... (mod 251).
class FileTestTempFile {
 public:
  explicit FileTestTempFile(uint32_t size) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zoscfile_XXXXXX";
    const int fd = ::mkstemp(path_.data());
    EXPECT_GE(fd, 0);
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  ~FileTestTempFile() { ::unlink(path_.c_str()); }
  const char* Path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// Counts completions and wakes the test once the expected number arrived.
struct FileTestCompletions {
  std::atomic<int> count{0};
  std::atomic<int> expected{1};
  std::vector<zoscResult> results = std::vector<zoscResult>(64, 0xdeadbeef);
  os::Event done;

  static zoscResult Callback(zoscResult result, void* user) {
    auto* self = static_cast<FileTestCompletions*>(user);
    const int index = self->count.fetch_add(1);
    if (index < 64) self->results[index] = result;
    if (index + 1 == self->expected.load()) self->done.Set();
    return kZoscOk;
  }
  void Expect(int n) { expected.store(count.load() + n); }
};

// Client file operations whose read waits on a gate, so that the worker can
// be held inside a request.
struct FileTestFakeOps {
  static inline os::Event* gate = nullptr;
  static inline os::Event* entered = nullptr;
  static inline std::atomic<int> reads{0};
  static inline std::vector<uint64_t> seeks;

  static void* Open(const char* path) { return std::strcmp(path, "missing") == 0 ? nullptr : (void*)0x55; }
  static bool Close(void* handle) { return handle == (void*)0x55; }
  static bool Seek(void* handle, uint64_t offset) {
    seeks.push_back(offset);
    return handle == (void*)0x55;
  }
  static uint64_t Read(void* buffer, uint64_t size, void*) {
    if (reads.fetch_add(1) == 0 && gate != nullptr) {
      if (entered != nullptr) entered->Set();
      gate->Wait();
    }
    std::memset(buffer, 0x7e, size);
    return size;
  }
  static zoscFileOps Table() {
    zoscFileOps ops;
    ops.open = Open;
    ops.close = Close;
    ops.seek = Seek;
    ops.read = Read;
    return ops;
  }
};

// The file table and the worker without the rest of the engine.
class ZoscFileRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    FileTestFakeOps::gate = nullptr;
    FileTestFakeOps::entered = nullptr;
    FileTestFakeOps::reads = 0;
    FileTestFakeOps::seeks.clear();
    ASSERT_EQ(zoscFileTableInit(), kZoscOk);
  }
  void Start(const zoscFileOps* ops) {
    zoscSetFileOps(ops);
    ASSERT_EQ(zoscFileRequestStart(), kZoscOk);
  }
  void TearDown() override {
    if (zoscFileRequestRunning()) {
      EXPECT_EQ(zoscFileRequestStop(), kZoscOk);
    }
    EXPECT_EQ(zoscFileTableTerm(), kZoscOk);
    zoscSetFileOps(nullptr);
  }
};

TEST_F(ZoscFileRequests, TheFortyEighthOutstandingRequestIsRefusedAndItsCallbackToldAtOnce) {
  const zoscFileOps ops = FileTestFakeOps::Table();
  os::Event gate;
  FileTestFakeOps::gate = &gate;
  Start(&ops);
  FileTestCompletions done;
  done.Expect(48);  // the 47 reads and the refusal
  uint8_t buffer[4];
  for (int i = 0; i < 47; ++i) {
    ASSERT_EQ(zoscFileRequestRead(0x55, buffer, 4, nullptr, FileTestCompletions::Callback, &done), kZoscOk) << i;
  }
  // The worker holds the first record until the gate opens: 47 wait at most.
  EXPECT_EQ(zoscFileRequestRead(0x55, buffer, 4, nullptr, FileTestCompletions::Callback, &done), kZoscFileRingFull);
  EXPECT_EQ(done.count.load(), 1);
  EXPECT_EQ(done.results[0], kZoscFileRingFull);
  EXPECT_EQ(zoscFileCountPending(0x55), 47u);
  EXPECT_EQ(zoscFileCountPending(0x56), 0u);
  gate.Set();
  done.done.Wait();
  EXPECT_EQ(done.count.load(), 48);
  // The worker frees a record after its callback returns and serves the
  // records in order: once a later request's callback has run, none of the
  // 47 is pending.
  FileTestCompletions later;
  later.Expect(1);
  ASSERT_EQ(zoscFileRequestRead(0x56, buffer, 4, nullptr, FileTestCompletions::Callback, &later), kZoscOk);
  later.done.Wait();
  EXPECT_EQ(zoscFileCountPending(0x55), 0u);
}

TEST_F(ZoscFileRequests, ClientOperationsAnswerThroughTheCallbacks) {
  const zoscFileOps ops = FileTestFakeOps::Table();
  Start(&ops);
  FileTestCompletions done;
  uint64_t file = 0;
  uint64_t missing = 1;
  uint64_t got = 0;
  uint8_t buffer[8] = {};
  done.Expect(5);
  ASSERT_EQ(zoscFileRequestOpen("sound.bin", 0, &file, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestOpen("missing", 0, &missing, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestSeek(0x55, 1234, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestRead(0x55, buffer, 8, &got, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestClose(0x56, FileTestCompletions::Callback, &done), kZoscOk);
  done.done.Wait();
  EXPECT_EQ(file, 0x55u);
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(got, 8u);
  EXPECT_EQ(buffer[7], 0x7e);
  ASSERT_EQ(FileTestFakeOps::seeks.size(), 1u);
  EXPECT_EQ(FileTestFakeOps::seeks[0], 1234u);
  const std::vector<zoscResult> expected = {kZoscOk, kZoscFileClientFailed, kZoscOk, kZoscOk, kZoscFileClientFailed};
  EXPECT_EQ(std::vector<zoscResult>(done.results.begin(), done.results.begin() + 5), expected);
}

TEST_F(ZoscFileRequests, PosixFilesReadSeekFromTheStartAndCloseOnce) {
  FileTestTempFile temp(1000);
  Start(nullptr);
  FileTestCompletions done;
  uint64_t file = 0;
  uint8_t first[4] = {};
  uint8_t second[4] = {};
  uint64_t got = 0;
  done.Expect(1);
  ASSERT_EQ(zoscFileRequestOpen(temp.Path(), 0, &file, FileTestCompletions::Callback, &done), kZoscOk);
  done.done.Wait();
  ASSERT_EQ(file, 1u);
  EXPECT_EQ(zoscFileSize(0), 1000u);
  // A read without a count pointer still reads; each seek counts from the start.
  done.Expect(5);
  ASSERT_EQ(zoscFileRequestSeek(file, 10, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestRead(file, first, 4, nullptr, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestSeek(file, 2, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestRead(file, second, 4, &got, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestClose(file, FileTestCompletions::Callback, &done), kZoscOk);
  done.done.Wait();
  EXPECT_EQ(std::vector<uint8_t>(first, first + 4), (std::vector<uint8_t>{10, 11, 12, 13}));
  EXPECT_EQ(std::vector<uint8_t>(second, second + 4), (std::vector<uint8_t>{2, 3, 4, 5}));
  EXPECT_EQ(got, 4u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(done.results[i], kZoscOk) << i;
  // File 0 and the file just closed are not open.
  done.Expect(2);
  ASSERT_EQ(zoscFileRequestClose(0, FileTestCompletions::Callback, &done), kZoscOk);
  ASSERT_EQ(zoscFileRequestClose(file, FileTestCompletions::Callback, &done), kZoscOk);
  done.done.Wait();
  EXPECT_EQ(done.results[6], kZoscFileNotOpen);
  EXPECT_EQ(done.results[7], kZoscFileNotOpen);
}

TEST_F(ZoscFileRequests, ASeventeenthFileFindsNoSlotAndStoresFileZero) {
  FileTestTempFile temp(16);
  Start(nullptr);
  std::vector<uint32_t> indexes;
  for (uint32_t i = 0; i < kZoscFileSlots; ++i) {
    uint32_t index = 99;
    ASSERT_EQ(zoscFileOpen(temp.Path(), &index), kZoscOk);
    indexes.push_back(index);
  }
  EXPECT_EQ(indexes.front(), 0u);
  EXPECT_EQ(indexes.back(), 15u);
  FileTestCompletions done;
  uint64_t file = 77;
  ASSERT_EQ(zoscFileRequestOpen(temp.Path(), 0, &file, FileTestCompletions::Callback, &done), kZoscOk);
  done.done.Wait();
  EXPECT_EQ(done.results[0], kZoscFileNoSlot);
  EXPECT_EQ(file, 0u);
  // A path that does not open gives its slot back.
  ASSERT_EQ(zoscFileClose(3), kZoscOk);
  uint32_t index = 99;
  EXPECT_EQ(zoscFileOpen("/nonexistent/zosc.bin", &index), kZoscFileCannotOpen);
  EXPECT_EQ(zoscFileAllocSlot(), 3);
  zoscFileFreeSlot(3);
  for (uint32_t i : indexes) {
    if (i != 3) {
      EXPECT_EQ(zoscFileClose(i), kZoscOk);
    }
  }
  EXPECT_EQ(zoscFileClose(3), kZoscFileNotOpen);
  EXPECT_EQ(zoscFileClose(kZoscFileSlots), kZoscFileNotOpen);
  uint64_t got = 5;
  uint8_t buffer[2];
  EXPECT_EQ(zoscFileRead(0, buffer, 0x100000000ull, &got), kZoscFileTooLarge);
  EXPECT_EQ(got, 0u);
}

TEST_F(ZoscFileRequests, StoppingWithRequestsQueuedEndsTheWorkerWithoutServingThem) {
  const zoscFileOps ops = FileTestFakeOps::Table();
  os::Event gate;
  os::Event entered;
  FileTestFakeOps::gate = &gate;
  FileTestFakeOps::entered = &entered;
  Start(&ops);
  FileTestCompletions done;
  done.Expect(100);
  uint8_t buffer[4];
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(zoscFileRequestRead(0x55, buffer, 4, nullptr, FileTestCompletions::Callback, &done), kZoscOk);
  }
  entered.Wait();
  std::thread stopper([] { EXPECT_EQ(zoscFileRequestStop(), kZoscOk); });
  // The stop refuses new posts before it waits for the worker.
  while (zoscFileRequestRunning()) std::this_thread::yield();
  EXPECT_EQ(zoscFileRequestRead(0x55, buffer, 4, nullptr, nullptr, nullptr), kZoscNotInitialized);
  gate.Set();
  stopper.join();
  EXPECT_EQ(done.count.load(), 1);
  EXPECT_EQ(FileTestFakeOps::reads.load(), 1);
  EXPECT_EQ(zoscFileRequestStop(), kZoscFileNotCurrent);
}

TEST_F(ZoscFileRequests, SizesPrioritiesAndTheEngineStartOfTheWorker) {
  uint32_t size = 0;
  EXPECT_EQ(zoscFileTableSize(&size), kZoscOk);
  EXPECT_EQ(size, kZoscFileTableBytes);
  EXPECT_EQ(zoscFileRequestQueueSize(&size), kZoscOk);
  EXPECT_EQ(size, kZoscFileRequestQueueBytes);
  struct Row {
    int32_t given;
    int expected;
  };
  for (const Row& row : {Row{-5, os::kPriorityAboveNormal}, Row{0, os::kPriorityNormal},
                         Row{1, os::kPriorityAboveNormal}, Row{2, os::kPriorityHighest}}) {
    EXPECT_EQ(zoscSetFileThreadPriority(row.given), kZoscOk);
    EXPECT_EQ(zoscFileThreadPriorityIndex(), row.expected) << row.given;
  }
  zoscSetFileThreadPriority(-1);
  EXPECT_EQ(zoscFileTableTerm(), kZoscOk);
  EXPECT_EQ(zoscFileTableTerm(), kZoscFileNotCurrent);
  {
    // The engine start makes the table and the worker; the shutdown ends them.
    ZoscEngineScope engine;
    EXPECT_TRUE(zoscFileRequestRunning());
  }
  EXPECT_FALSE(zoscFileRequestRunning());
  ASSERT_EQ(zoscFileTableInit(), kZoscOk);
}

}  // namespace
