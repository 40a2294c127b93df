#include "app/rxplatform.h"
#include "file/rxfile.h"
#include "file/rxfilesystem.h"
#include "file/rxfilesystemposix.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {
// The platform runs with "T:" naming a fresh temporary folder.
class RxFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dir.Path().empty());
    rxPlatformStart(rxPlatformParams());
    ASSERT_TRUE(rxAddPathAlias("T:", m_dir.Path().c_str()));
    m_fs = rxGetFileSystem();
    ASSERT_NE(m_fs, nullptr);
  }
  void TearDown() override { rxPlatformStop(); }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(m_dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir m_dir;
  rxFileSystem* m_fs = nullptr;
};

TEST(RxFileErrors, PosixErrorsMapPerOperation) {
  using Op = rxFileOperation;
  struct Case {
    int error;
    Op operation;
    rxResult result;
  };
  const Case cases[] = {
      {ENOENT, Op::Open, kRxErrorNotFound},
      {ENOTDIR, Op::Open, kRxErrorNotFound},
      {ENOTDIR, Op::RemoveDirectory, kRxErrorGeneric},
      {EBUSY, Op::RemoveDirectory, kRxErrorSharing},
      {EWOULDBLOCK, Op::Open, kRxErrorSharing},
      {ETXTBSY, Op::Open, kRxErrorSharing},
      {EEXIST, Op::CreateDirectory, kRxErrorExists},
      {EEXIST, Op::Move, kRxErrorExists},
      {EEXIST, Op::Open, kRxErrorGeneric},  // create-new on an existing file
      {EEXIST, Op::Copy, kRxErrorGeneric},
      {EACCES, Op::Open, kRxErrorGeneric},
      {ENOSPC, Op::Write, kRxErrorGeneric},
      {ENOTEMPTY, Op::RemoveDirectory, kRxErrorGeneric},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rxMapPosixError(c.error, c.operation), c.result)
        << "errno " << c.error << " operation " << static_cast<int>(c.operation);
}

TEST_F(RxFileSystemTest, OpenReportsTheResultCodes) {
  rxFileHandle missing;
  EXPECT_FALSE(missing.Open("T:/missing.bin", kRxFileRead));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.GetLastResult(), kRxErrorNotFound);
  EXPECT_FALSE(missing.Open("T:/no/such/dir/x.bin", kRxFileWrite | kRxFileOpenAlways));
  EXPECT_EQ(missing.GetLastResult(), kRxErrorNotFound);

  WriteFile("exists.bin", "abcd");
  rxFileHandle createNew;
  EXPECT_FALSE(createNew.Open("T:/exists.bin", kRxFileWrite | kRxFileCreateNew));
  EXPECT_EQ(createNew.GetLastResult(), kRxErrorGeneric);
  EXPECT_EQ(ReadFile("exists.bin"), "abcd");

  // A directory is not a file.
  ASSERT_EQ(m_fs->CreateDirectory("T:/sub"), kRxOk);
  rxFileHandle dir;
  EXPECT_FALSE(dir.Open("T:/sub", kRxFileRead));
  EXPECT_EQ(dir.GetLastResult(), kRxErrorGeneric);

  // Paths that climb out of their device are refused before any system call.
  rxFileHandle escape;
  EXPECT_FALSE(escape.Open("T:/../exists.bin", kRxFileRead));
  EXPECT_EQ(escape.GetLastResult(), kRxErrorGeneric);

  // Operations on an object without an open file.
  rxFileHandle closed;
  char byte;
  EXPECT_FALSE(closed.Read(&byte, 1));
  EXPECT_EQ(closed.GetLastResult(), kRxErrorNotOpen);
  EXPECT_FALSE(closed.Write(&byte, 1));
  EXPECT_FALSE(closed.Close());
  EXPECT_EQ(closed.GetLastResult(), kRxErrorNotOpen);
  EXPECT_EQ(closed.GetSize(), 0u);
}

TEST_F(RxFileSystemTest, SharingFollowsTheAccessMode) {
  WriteFile("shared.bin", "data");
  rxFileHandle reader1, reader2, writer;
  ASSERT_TRUE(reader1.Open("T:/shared.bin", kRxFileRead));
  EXPECT_TRUE(reader2.Open("T:/shared.bin", kRxFileRead)) << "readers share";
  EXPECT_FALSE(writer.Open("T:/shared.bin", kRxFileWrite));
  EXPECT_EQ(writer.GetLastResult(), kRxErrorSharing);
  EXPECT_EQ(m_fs->DeleteFile("T:/shared.bin"), kRxErrorSharing);
  EXPECT_EQ(m_fs->Move("T:/shared.bin", "T:/moved.bin"), kRxErrorSharing);
  reader1.Close();
  reader2.Close();

  ASSERT_TRUE(writer.Open("T:/shared.bin", kRxFileReadWrite));
  rxFileHandle another;
  EXPECT_FALSE(another.Open("T:/shared.bin", kRxFileRead));
  EXPECT_EQ(another.GetLastResult(), kRxErrorSharing);
  // Truncating happens only once the file is ours: a refused create-always
  // leaves the other opener's data alone.
  EXPECT_FALSE(another.Open("T:/shared.bin", kRxFileWrite | kRxFileCreateAlways));
  EXPECT_EQ(writer.GetSize(), 4u);
  writer.Close();
  EXPECT_EQ(m_fs->DeleteFile("T:/shared.bin"), kRxOk);
}

TEST_F(RxFileSystemTest, ReadWriteSeekAndSize) {
  rxFileHandle f;
  ASSERT_TRUE(f.Open("T:/rw.bin", kRxFileReadWrite | kRxFileCreateAlways));
  std::uint64_t written = 0;
  ASSERT_TRUE(f.Write("0123456789", 10, &written));
  EXPECT_EQ(written, 10u);
  EXPECT_EQ(f.GetSize(), 10u);

  struct Case {
    std::int64_t offset;
    std::int32_t origin;
    std::uint64_t position;
    char byte;
  };
  const Case cases[] = {
      {3, kRxSeekBegin, 3, '3'},
      {-2, kRxSeekEnd, 8, '8'},
      {-4, kRxSeekCurrent, 5, '5'},  // after reading '8' the position is 9
      {1, 77, 1, '1'},               // an unknown origin counts from the beginning
  };
  for (const Case& c : cases) {
    std::uint64_t position = 0;
    ASSERT_TRUE(f.Seek(c.offset, c.origin, &position)) << c.origin;
    EXPECT_EQ(position, c.position) << c.origin;
    char byte = 0;
    ASSERT_TRUE(f.Read(&byte, 1));
    EXPECT_EQ(byte, c.byte) << c.origin;
  }
  EXPECT_FALSE(f.Seek(-100, kRxSeekBegin));
  EXPECT_EQ(f.GetLastResult(), kRxErrorGeneric);
  EXPECT_TRUE(f.Close());

  // Reading past the end returns what is there and still succeeds.
  WriteFile("four.bin", "abcd");
  rxFileHandle r;
  ASSERT_TRUE(r.Open("T:/four.bin", kRxFileRead));
  char buffer[10] = {};
  std::uint64_t got = 99;
  EXPECT_TRUE(r.Read(buffer, 10, &got));
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_FALSE(r.Write("x", 1)) << "opened for reading only";
  r.Close();

  // Create-always truncates, open-always keeps.
  rxFileHandle w;
  ASSERT_TRUE(w.Open("T:/four.bin", kRxFileWrite | kRxFileOpenAlways));
  w.Close();
  EXPECT_EQ(ReadFile("four.bin"), "abcd");
  ASSERT_TRUE(w.Open("T:/four.bin", kRxFileWrite | kRxFileCreateAlways));
  w.Close();
  EXPECT_EQ(ReadFile("four.bin"), "");
}

TEST_F(RxFileSystemTest, DirectoryOperationsReportTheResultCodes) {
  EXPECT_EQ(m_fs->CreateDirectory("T:/d"), kRxOk);
  EXPECT_EQ(m_fs->CreateDirectory("T:/d"), kRxErrorExists);
  EXPECT_EQ(m_fs->CreateDirectory("T:/x/y"), kRxErrorNotFound) << "one level only";
  EXPECT_TRUE(rxFileExists("T:/d"));
  WriteFile("d/f.txt", "hello");
  EXPECT_TRUE(rxFileExists("T:/d/f.txt"));
  EXPECT_FALSE(rxFileExists("T:/d/g.txt"));

  EXPECT_EQ(m_fs->RemoveDirectory("T:/d"), kRxErrorGeneric) << "not empty";
  EXPECT_EQ(m_fs->RemoveDirectory("T:/d/f.txt"), kRxErrorGeneric) << "not a directory";
  EXPECT_EQ(m_fs->RemoveDirectory("T:/nothing"), kRxErrorNotFound);
  EXPECT_EQ(m_fs->DeleteFile("T:/d"), kRxErrorGeneric);
  EXPECT_EQ(m_fs->DeleteFile("T:/d/nothing"), kRxErrorNotFound);

  EXPECT_EQ(m_fs->Copy("T:/d/f.txt", "T:/d/copy.txt"), kRxOk);
  EXPECT_EQ(ReadFile("d/copy.txt"), "hello");
  EXPECT_EQ(m_fs->Copy("T:/d/f.txt", "T:/d/copy.txt"), kRxErrorGeneric) << "destination exists";
  EXPECT_EQ(m_fs->Copy("T:/d/none", "T:/d/c2.txt"), kRxErrorNotFound);
  EXPECT_EQ(m_fs->Move("T:/d/copy.txt", "T:/d/f.txt"), kRxErrorExists);
  EXPECT_EQ(ReadFile("d/f.txt"), "hello");
  EXPECT_EQ(m_fs->Rename("T:/d/copy.txt", "T:/d/renamed.txt"), kRxOk);
  EXPECT_EQ(m_fs->Move("T:/d/copy.txt", "T:/d/again.txt"), kRxErrorNotFound);
  EXPECT_EQ(m_fs->DeleteFile("T:/d/renamed.txt"), kRxOk);
  EXPECT_EQ(m_fs->DeleteFile("T:/d/f.txt"), kRxOk);
  EXPECT_EQ(m_fs->RemoveDirectory("T:/d"), kRxOk);
  EXPECT_FALSE(rxFileExists("T:/d"));
}

TEST_F(RxFileSystemTest, EnumerateMatchesWildcardsAndSkipsByKind) {
  ASSERT_EQ(m_fs->CreateDirectory("T:/empty"), kRxOk);
  rxDirectoryList list;
  EXPECT_EQ(list.Enumerate("T:/empty/*", 0), kRxOk) << "\".\" and \"..\" match";
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.Enumerate("T:/empty/*.fx", 0), kRxErrorNotFound);
  EXPECT_EQ(list.Enumerate("T:/missing/*", 0), kRxErrorNotFound);

  ASSERT_EQ(m_fs->CreateDirectory("T:/fx"), kRxOk);
  ASSERT_EQ(m_fs->CreateDirectory("T:/fx/sub.fx"), kRxOk);
  WriteFile("fx/b.fx", "12345");
  WriteFile("fx/a.fx", "1");
  WriteFile("fx/a.fxo", "12");
  WriteFile("fx/ab.fx", "123");

  struct Case {
    const char* pattern;
    std::uint32_t flags;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"T:/fx/*.fx", 0, {"a.fx", "ab.fx", "b.fx", "sub.fx"}},
      {"T:/fx/*.fx", kRxEnumerateSkipDirectories, {"a.fx", "ab.fx", "b.fx"}},
      {"T:/fx/*.fx", kRxEnumerateSkipFiles, {"sub.fx"}},
      {"T:/fx/?.fx", 0, {"a.fx", "b.fx"}},
      {"T:/fx/a*", 0, {"a.fx", "a.fxo", "ab.fx"}},
      {"T:/fx/*.*", kRxEnumerateSkipDirectories, {"a.fx", "a.fxo", "ab.fx", "b.fx"}},
      {"T:/fx/b.fx", 0, {"b.fx"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(list.Enumerate(c.pattern, c.flags), kRxOk) << c.pattern;
    std::vector<std::string> names;
    for (const rxDirectoryEntry& e : list) names.emplace_back(e.name.c_str());
    EXPECT_EQ(names, c.names) << c.pattern << " flags " << c.flags;
  }

  // Entries carry size, kind and times; flag 1 appends.
  ASSERT_EQ(list.Enumerate("T:/fx/b.fx", 0), kRxOk);
  ASSERT_EQ(list.Enumerate("T:/fx/sub.fx", kRxEnumerateAppend), kRxOk);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].size, 5u);
  EXPECT_FALSE(list[0].isDirectory);
  EXPECT_TRUE(list[1].isDirectory);
  struct stat st;
  ASSERT_EQ(::stat((m_dir / "fx/b.fx").c_str(), &st), 0);
  const std::uint64_t expected =
      (static_cast<std::uint64_t>(st.st_mtim.tv_sec) + 11644473600ull) * 10000000ull + st.st_mtim.tv_nsec / 100;
  EXPECT_EQ(list[0].lastWriteTime, expected);
  EXPECT_GT(list[0].creationTime, 0u);
}

TEST(RxFileSystemRoot, RootIsTheCurrentDirectoryAtStart) {
  rxPlatformStart(rxPlatformParams());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  rxString resolved;
  ASSERT_TRUE(rxResolvePath(&resolved, "line.fx", 0));
  EXPECT_EQ(resolved, std::string(cwd) + "/line.fx");
  rxPlatformStop();
  EXPECT_EQ(rxGetFileSystem(), nullptr);
  EXPECT_FALSE(rxResolvePath(&resolved, "line.fx", 0));
}
}  // namespace
