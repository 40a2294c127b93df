#include "zokxfilestream.h"

#include <gtest/gtest.h>

#include "file/rxfilesystem.h"
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <vector>

#include "file/zokxfilelayer.h"
#include "file/zokxfilemountmanager.h"
#include "testtempdir.h"
#include "zokxmemorystream.h"
#include "zokxutf8.h"

namespace {

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + (i * 7 + i / 26) % 26);
  return s;
}

// Each fixture mounts its temp folder under a device name of its own, so
// tests in one process never see each other's files.
class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();  // the platform file system, as the platform start-up makes it
    static std::atomic<int> counter{0};
    device_ = "fst" + std::to_string(counter++) + ":";
    const std::wstring dev = zokxUtf8ToWideString(device_.c_str());
    const std::wstring dir = zokxUtf8ToWideString(tmp_.path().c_str());
    ASSERT_EQ(zokxFileLayerMount(dev.c_str(), dir.c_str()), 0);
  }
  std::string P(const std::string& name) const { return device_ + name; }
  int64_t DiskSize(const std::string& name) const {
    struct stat st {};
    return ::stat((tmp_ / name).c_str(), &st) == 0 ? st.st_size : -1;
  }

  testsupport::TestTempDir tmp_;
  std::string device_;
};

TEST_F(FileStreamTest, ReadingExactlyToTheBufferedCountRefills) {
  const std::string data = Pattern(5000);
  ASSERT_TRUE(tmp_.WriteFile("r.bin", data));
  zokxFileStream s(P("r.bin").c_str(), zokxFileStream::kRead);
  ASSERT_TRUE(s.IsOpen());
  std::string out(10, '\0');
  ASSERT_EQ(s.Read(out.data(), 10), 10);  // empty buffer: direct read, then refill
  EXPECT_EQ(out, data.substr(0, 10));
  out.assign(2048, '\0');
  ASSERT_EQ(s.Read(out.data(), 2048), 2048);  // cursor + n == buffered count
  EXPECT_EQ(out, data.substr(10, 2048));
  EXPECT_EQ(s.Tell(), 2058);
  out.assign(100, '\0');
  ASSERT_EQ(s.Read(out.data(), 100), 100);  // served from the refilled buffer
  EXPECT_EQ(out, data.substr(2058, 100));
  out.assign(5000, '\0');
  EXPECT_EQ(s.Read(out.data(), 5000), 5000 - 2158);  // end of file
  EXPECT_EQ(out.substr(0, 5000 - 2158), data.substr(2158));
}

TEST_F(FileStreamTest, WriteBufferEdges) {
  const std::string a = Pattern(2048), b = Pattern(2049);
  {
    zokxFileStream s(P("w2048.bin").c_str(), zokxFileStream::kWrite);
    ASSERT_TRUE(s.IsOpen());
    EXPECT_EQ(s.Write(a.data(), 2048), 2048);
    EXPECT_EQ(DiskSize("w2048.bin"), 0);  // all 2,048 bytes still buffered
    EXPECT_EQ(s.Tell(), 2048);
    EXPECT_EQ(s.Write("x", 1), 1);  // the next write flushes them first
    EXPECT_EQ(DiskSize("w2048.bin"), 2048);
  }
  EXPECT_EQ(tmp_.ReadFile("w2048.bin"), a + "x");
  {
    zokxFileStream s(P("w2049.bin").c_str(), zokxFileStream::kWrite);
    EXPECT_EQ(s.Write("head", 4), 4);
    EXPECT_EQ(s.Write(b.data(), 2049), 2049);  // flush, then straight to the file
    EXPECT_EQ(DiskSize("w2049.bin"), 4 + 2049);
  }
  EXPECT_EQ(tmp_.ReadFile("w2049.bin"), "head" + b);
}

TEST_F(FileStreamTest, ModesCreateTruncateAndAppend) {
  ASSERT_TRUE(tmp_.WriteFile("log.txt", "abc"));
  {
    zokxFileStream s(P("log.txt").c_str(), zokxFileStream::kAppend);
    ASSERT_TRUE(s.IsOpen());
    EXPECT_EQ(s.Tell(), 3);
    s.Write("def", 3);
  }
  {
    zokxFileStream s;
    ASSERT_EQ(s.Open(P("log.txt").c_str(), zokxFileStream::kAppend), 1);
    s.Write("gh", 2);
    EXPECT_EQ(s.Close(), 0);
  }
  EXPECT_EQ(tmp_.ReadFile("log.txt"), "abcdefgh");
  {
    zokxFileStream s(P("new.txt").c_str(), zokxFileStream::kAppend);  // open always: creates
    s.Write("n", 1);
  }
  EXPECT_EQ(tmp_.ReadFile("new.txt"), "n");
  {
    zokxFileStream s(P("log.txt").c_str(), zokxFileStream::kWrite);
    EXPECT_EQ(s.Tell(), 0);
    s.Write("Z", 1);
  }
  EXPECT_EQ(tmp_.ReadFile("log.txt"), "Z");
}

TEST_F(FileStreamTest, SeekFromEachOrigin) {
  ASSERT_TRUE(tmp_.WriteFile("d.txt", "0123456789"));
  zokxFileStream s(P("d.txt").c_str(), zokxFileStream::kRead);
  struct Case {
    int32_t offset, origin, position;
    char next;
  };
  // Each read advances the position by one before the next seek.
  const Case cases[] = {{3, 0, 3, '3'}, {2, 1, 6, '6'}, {-2, 2, 8, '8'}, {-9, 1, 0, '0'}, {0, 2, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.origin));
    EXPECT_EQ(s.Seek(c.offset, c.origin), c.position);
    EXPECT_EQ(s.Tell(), c.position);
    char ch = 0;
    EXPECT_EQ(s.Read(&ch, 1), c.next ? 1 : 0);
    EXPECT_EQ(ch, c.next);
  }
  EXPECT_EQ(s.GetLength(), 10);
  s.Close();  // the platform refuses a writer while a reader holds the file

  // In write mode the waiting bytes land before the seek.
  zokxFileStream w(P("d.txt").c_str(), zokxFileStream::kAppend);
  ASSERT_TRUE(w.IsOpen());
  w.Write("ab", 2);
  EXPECT_EQ(w.Seek(-3, 2), 9);
  w.Write("X", 1);
  w.Close();
  EXPECT_EQ(tmp_.ReadFile("d.txt"), "012345678Xab");
}

TEST_F(FileStreamTest, StreamToStreamCopies) {
  const std::string data = Pattern(9000);
  ASSERT_TRUE(tmp_.WriteFile("src.bin", data));
  std::vector<char> block(12000);
  zokxMemoryStream memory(block.data(), static_cast<int32_t>(block.size()));
  zokxFileStream in(P("src.bin").c_str(), zokxFileStream::kRead);
  char first[5];
  ASSERT_EQ(in.Read(first, 5), 5);
  // Buffered bytes come first: the copy continues at byte 5.
  EXPECT_EQ(in.ReadTo(&memory, 8995), 8995);
  EXPECT_EQ(std::string(block.data(), 8995), data.substr(5));
  EXPECT_EQ(in.Tell(), 9000);

  memory.Seek(0, 0);
  zokxFileStream out(P("copy.bin").c_str(), zokxFileStream::kWrite);
  out.Write("<", 1);
  EXPECT_EQ(out.WriteFrom(&memory, 8995), 8995);
  out.Close();
  EXPECT_EQ(tmp_.ReadFile("copy.bin"), "<" + data.substr(5));
}

TEST_F(FileStreamTest, FailuresGiveFileLayerCodes) {
  zokxFileLayerClearLastError();
  zokxFileStream missing(P("missing.txt").c_str(), zokxFileStream::kRead);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(zokxFileLayerGetLastError(), kZokxFileLastErrorOpenFailed);
  char c;
  EXPECT_EQ(missing.Read(&c, 1), kZokxFileErrBadHandle);
  EXPECT_EQ(missing.Write(&c, 1), kZokxFileErrBadHandle);
  EXPECT_EQ(missing.GetLength(), kZokxFileErrBadHandle);
  EXPECT_EQ(missing.Seek(0, 0), kZokxFileErrBadHandle);
  EXPECT_EQ(missing.Close(), kZokxFileErrBadHandle);

  ASSERT_TRUE(tmp_.WriteFile("inside/a.txt", "a"));
  ASSERT_TRUE(tmp_.WriteFile("outside.txt", "o"));
  for (const std::string& bad : {P("inside/../outside.txt"), P("../x"), tmp_ / "outside.txt"}) {
    SCOPED_TRACE(bad);
    zokxFileStream s(bad.c_str(), zokxFileStream::kRead);
    EXPECT_FALSE(s.IsOpen());
  }
}

TEST_F(FileStreamTest, HandleLayerHasSixteenSlots) {
  ASSERT_TRUE(tmp_.WriteFile("f.txt", "f"));
  const std::wstring path = zokxUtf8ToWideString(P("f.txt").c_str());
  std::vector<int32_t> handles;
  for (int i = 0; i < kZokxFileSlotCount; ++i) {
    const int32_t h = zokxFileLayerOpen(path.c_str(), kZokxFileAccessRead, kZokxFileOpenExisting);
    ASSERT_GT(h, 0);
    for (int32_t other : handles) EXPECT_NE(h, other);
    handles.push_back(h);
  }
  EXPECT_EQ(zokxFileLayerOpen(path.c_str(), kZokxFileAccessRead, kZokxFileOpenExisting), kZokxFileErrNoSlot);
  EXPECT_EQ(zokxFileLayerClose(handles[3]), 0);
  EXPECT_EQ(zokxFileLayerClose(handles[3]), kZokxFileErrBadHandle);
  EXPECT_EQ(zokxFileLayerRead(0, nullptr, 0), kZokxFileErrBadHandle);
  const int32_t again = zokxFileLayerOpen(path.c_str(), kZokxFileAccessRead, kZokxFileOpenExisting);
  EXPECT_GT(again, handles.back());
  handles[3] = again;
  for (int32_t h : handles) EXPECT_EQ(zokxFileLayerClose(h), 0);
}

TEST_F(FileStreamTest, FileInformation) {
  ASSERT_TRUE(tmp_.WriteFile("info.bin", std::string(1234, 'i')));
  // 2024-02-29 13:14:15 UTC
  struct timespec times[2] = {{1709212455, 0}, {1709212455, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (tmp_ / "info.bin").c_str(), times, 0), 0);
  zokxFileInfoRecord info{};
  const std::wstring path = zokxUtf8ToWideString(P("info.bin").c_str());
  ASSERT_EQ(zokxFileLayerGetInfo(path.c_str(), &info), 0);
  EXPECT_EQ(zokxWideToUtf8String(info.name), "info.bin");
  EXPECT_EQ(info.size, 1234);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    const zokxFileTime& t = info.times[i];
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 14);
    EXPECT_EQ(t.second, 15);
  }
  const std::wstring none = zokxUtf8ToWideString(P("none.bin").c_str());
  EXPECT_EQ(zokxFileLayerGetInfo(none.c_str(), &info), kZokxFileErrNotFound);
}

TEST(FileTime, PlatformTimesConvertToCalendarDates) {
  struct Case {
    uint64_t seconds1601;
    uint16_t year;
    uint8_t month, day, hour, minute, second;
  };
  const Case cases[] = {
      {0, 1601, 1, 1, 0, 0, 0},
      {11644473600ull, 1970, 1, 1, 0, 0, 0},
      {11644473600ull + 951782399ull, 2000, 2, 28, 23, 59, 59},
      {11644473600ull + 951782400ull + 86400, 2000, 3, 1, 0, 0, 0},  // 2000 is a leap year
  };
  for (const Case& c : cases) {
    const zokxFileTime t = zokxFileTimeFromPlatform(c.seconds1601 * 10000000ull);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
  }
}

}  // namespace
