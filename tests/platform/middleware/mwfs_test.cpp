#include "middleware/mwfs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "packwriter.h"
#include "testtempdir.h"

using testsupport::Bytes;
using testsupport::PackFile;
using testsupport::TestTempDir;

namespace {

class MwfsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mwfs::Config config;
    work_.resize(static_cast<size_t>(mwfs::CalculateWorkSize(config)));
    ASSERT_EQ(mwfs::InitializeLibrary(config, work_.data(), static_cast<int64_t>(work_.size())), mwfs::kOk);
    ASSERT_EQ(mwfs::CreateBinder(&binder_), mwfs::kOk);
  }
  void TearDown() override { EXPECT_EQ(mwfs::FinalizeLibrary(), mwfs::kOk); }

  mwfs::BindId BindDir(const std::string& dir, int32_t priority) {
    int32_t size = 0;
    EXPECT_EQ(mwfs::GetDirectoryBindWorkSize(binder_, dir.c_str(), &size), mwfs::kOk);
    binds_work_.emplace_back(static_cast<size_t>(size));
    mwfs::BindId id = 0;
    EXPECT_EQ(mwfs::BindDirectory(binder_, dir.c_str(), binds_work_.back().data(), size, &id), mwfs::kOk);
    EXPECT_EQ(mwfs::SetPriority(id, priority), mwfs::kOk);
    return id;
  }
  mwfs::BindId BindPack(const std::string& path, int32_t priority) {
    int32_t size = 0;
    if (mwfs::GetArchiveBindWorkSize(binder_, path.c_str(), &size) != mwfs::kOk) return 0;
    binds_work_.emplace_back(static_cast<size_t>(size));
    mwfs::BindId id = 0;
    EXPECT_EQ(mwfs::BindArchive(binder_, path.c_str(), binds_work_.back().data(), size, &id), mwfs::kOk);
    EXPECT_EQ(mwfs::SetPriority(id, priority), mwfs::kOk);
    return id;
  }
  std::string ReadVia(mwfs::Binder* binder, const std::string& path) {
    mwfs::StdioFile* f = mwfs::StdioOpen(binder, path.c_str(), mwfs::StdioMode::Read);
    if (!f) return "<none>";
    std::string out(static_cast<size_t>(mwfs::StdioGetFileSize(f)), '\0');
    EXPECT_EQ(mwfs::StdioRead(f, static_cast<int64_t>(out.size()), out.data(), static_cast<int64_t>(out.size())),
              static_cast<int64_t>(out.size()));
    mwfs::StdioClose(f);
    return out;
  }

  TestTempDir tmp_;
  std::vector<uint8_t> work_;
  std::vector<std::vector<uint8_t>> binds_work_;
  mwfs::Binder* binder_ = nullptr;
};

TEST_F(MwfsTest, DirectoryAndArchiveBindsAreSearchedByPriority) {
  ASSERT_TRUE(tmp_.WriteFile("dir/data/both.txt", "from-dir"));
  ASSERT_TRUE(tmp_.WriteFile("dir/data/only_dir.txt", "d"));
  ASSERT_TRUE(testsupport::WritePack(tmp_ / "a.qpak",
                                     {{"data/both.txt", Bytes("from-pack!")}, {"data/only_pack.txt", Bytes("pp")}}));
  const mwfs::BindId dir = BindDir(tmp_ / "dir", 0);
  const mwfs::BindId pack = BindPack(tmp_ / "a.qpak", 5);
  ASSERT_NE(pack, 0u);
  EXPECT_EQ(mwfs::GetBindStatus(dir), mwfs::BindStatus::Complete);

  mwfs::FileInfo info;
  ASSERT_TRUE(mwfs::FindFile(binder_, "data/both.txt", &info));
  EXPECT_EQ(info.bind, pack);
  EXPECT_EQ(info.size, 10);
  EXPECT_EQ(ReadVia(binder_, "data/both.txt"), "from-pack!");
  EXPECT_EQ(ReadVia(binder_, "data\\only_dir.txt"), "d");
  EXPECT_EQ(mwfs::GetFileSize(binder_, "data/only_pack.txt"), 2);
  EXPECT_EQ(mwfs::GetFileSize(binder_, "data/none.txt"), -1);

  ASSERT_EQ(mwfs::SetPriority(dir, 9), mwfs::kOk);
  ASSERT_TRUE(mwfs::FindFile(binder_, "data/both.txt", &info));
  EXPECT_EQ(info.bind, dir);
  EXPECT_EQ(ReadVia(binder_, "data/both.txt"), "from-dir");

  // Equal priorities: the earlier bind is searched first.
  ASSERT_EQ(mwfs::SetPriority(pack, 9), mwfs::kOk);
  ASSERT_TRUE(mwfs::FindFile(binder_, "data/both.txt", &info));
  EXPECT_EQ(info.bind, dir);

  ASSERT_EQ(mwfs::Unbind(dir), mwfs::kOk);
  EXPECT_EQ(mwfs::GetBindStatus(dir), mwfs::BindStatus::Removed);
  EXPECT_EQ(ReadVia(binder_, "data/both.txt"), "from-pack!");
  EXPECT_EQ(ReadVia(binder_, "data/only_dir.txt"), "<none>");
}

TEST_F(MwfsTest, PathsThatLeaveTheBindAreRefused) {
  ASSERT_TRUE(tmp_.WriteFile("secret.txt", "s"));
  ASSERT_TRUE(tmp_.WriteFile("dir/a.txt", "a"));
  BindDir(tmp_ / "dir", 0);
  EXPECT_TRUE(mwfs::FindFile(binder_, "a.txt", nullptr));
  for (const std::string& p :
       std::vector<std::string>{"../secret.txt", "..\\secret.txt", "x/../../secret.txt", tmp_ / "secret.txt", ""}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(mwfs::FindFile(binder_, p.c_str(), nullptr));
    EXPECT_EQ(mwfs::StdioOpen(binder_, p.c_str(), mwfs::StdioMode::Read), nullptr);
  }
  EXPECT_TRUE(mwfs::IsContainedRelativePath("a/..b/c.."));
}

TEST_F(MwfsTest, MalformedArchivesAreNotBound) {
  std::vector<uint8_t> good = testsupport::BuildPack({{"x.bin", Bytes("12345678")}});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"bad magic", good});
  cases.back().bytes[0] = 'X';
  cases.push_back({"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"table larger than file", good});
  cases.back().bytes[12] = 0xFF;
  cases.push_back({"entry past end of file", good});
  cases.back().bytes[16 + 8] = 9;  // size 9 of 8 bytes present
  cases.push_back({"more files than the table holds", good});
  cases.back().bytes[8] = 2;
  cases.push_back({"name leaving the archive", testsupport::BuildPack({{"../x.bin", Bytes("1")}})});
  cases.push_back({"absolute name", testsupport::BuildPack({{"/x.bin", Bytes("1")}})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tmp_.WriteFile("bad.qpak", c.bytes));
    int32_t size = 0;
    EXPECT_EQ(mwfs::GetArchiveBindWorkSize(binder_, (tmp_ / "bad.qpak").c_str(), &size), mwfs::kError);
    std::vector<uint8_t> work(4096);
    mwfs::BindId id = 0;
    EXPECT_EQ(mwfs::BindArchive(binder_, (tmp_ / "bad.qpak").c_str(), work.data(), 4096, &id), mwfs::kError);
  }
  ASSERT_TRUE(tmp_.WriteFile("good.qpak", good));
  EXPECT_NE(BindPack(tmp_ / "good.qpak", 0), 0u);
}

int32_t XorWithLength(void* user, void* data, int64_t size) {
  ++*static_cast<int*>(user);
  auto* p = static_cast<uint8_t*>(data);
  for (int64_t i = 0; i < size; ++i) p[i] ^= static_cast<uint8_t>(size);
  return 0;
}

TEST_F(MwfsTest, AsynchronousSectionLoads) {
  ASSERT_TRUE(tmp_.WriteFile("dir/plain.bin", "0123456789"));
  ASSERT_TRUE(testsupport::WritePack(tmp_ / "p.qpak", {{"pad.bin", Bytes("zz")}, {"packed.bin", Bytes("abcdefgh")}}));
  BindDir(tmp_ / "dir", 0);
  BindPack(tmp_ / "p.qpak", 0);
  mwfs::Loader* loader = nullptr;
  ASSERT_EQ(mwfs::CreateLoader(&loader), mwfs::kOk);
  EXPECT_EQ(mwfs::GetStatus(loader), mwfs::kLoaderStop);

  struct Case {
    const char* path;
    int64_t offset, size;
    mwfs::LoaderStatus status;
    std::string bytes;
  };
  const Case cases[] = {
      {"plain.bin", 2, 5, mwfs::kLoaderComplete, "23456"},
      {"packed.bin", 3, 4, mwfs::kLoaderComplete, "defg"},
      {"packed.bin", 6, 10, mwfs::kLoaderComplete, "gh"},  // runs past the file: what is there
      {"missing.bin", 0, 4, mwfs::kLoaderError, ""},
      {"packed.bin", 9, 1, mwfs::kLoaderError, ""},  // starts past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " @" + std::to_string(c.offset));
    char buffer[16] = {};
    ASSERT_EQ(mwfs::Load(loader, binder_, c.path, c.offset, c.size, buffer), mwfs::kOk);
    ASSERT_TRUE(mwfs::WaitLoader(loader, 10000));
    EXPECT_EQ(mwfs::GetStatus(loader), c.status);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(mwfs::GetLoadedSize(loader))), c.bytes);
  }

  int calls = 0;
  ASSERT_EQ(mwfs::SetDecryptCallback(loader, XorWithLength, &calls), mwfs::kOk);
  char buffer[8] = {};
  ASSERT_EQ(mwfs::Load(loader, binder_, "packed.bin", 0, 3, buffer), mwfs::kOk);
  ASSERT_TRUE(mwfs::WaitLoader(loader, 10000));
  EXPECT_EQ(mwfs::GetStatus(loader), mwfs::kLoaderComplete);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(buffer[0], 'a' ^ 3);
  EXPECT_EQ(buffer[2], 'c' ^ 3);
}

// A bound pack stays open: its files read after the pack's name is gone
// from the folder, and a stdio file opened inside it outlives the unbind.
TEST_F(MwfsTest, ABoundPackIsReadThroughOneOpenFile) {
  const std::string pack = tmp_ / "held.qpak";
  ASSERT_TRUE(testsupport::WritePack(pack, {{"a.bin", Bytes("first")}, {"b.bin", Bytes("second")}}));
  const mwfs::BindId id = BindPack(pack, 0);
  ASSERT_NE(id, 0u);
  mwfs::StdioFile* open = mwfs::StdioOpen(binder_, "b.bin", mwfs::StdioMode::Read);
  ASSERT_NE(open, nullptr);
  ASSERT_EQ(::unlink(pack.c_str()), 0);
  EXPECT_EQ(ReadVia(binder_, "a.bin"), "first");
  mwfs::Loader* loader = nullptr;
  ASSERT_EQ(mwfs::CreateLoader(&loader), mwfs::kOk);
  char buffer[8] = {};
  ASSERT_EQ(mwfs::Load(loader, binder_, "b.bin", 1, 5, buffer), mwfs::kOk);
  ASSERT_TRUE(mwfs::WaitLoader(loader, 10000));
  EXPECT_EQ(mwfs::GetStatus(loader), mwfs::kLoaderComplete);
  EXPECT_EQ(std::string(buffer, 5), "econd");
  ASSERT_EQ(mwfs::Unbind(id), mwfs::kOk);
  char bytes[6] = {};
  EXPECT_EQ(mwfs::StdioRead(open, 6, bytes, 6), 6);
  EXPECT_EQ(std::string(bytes, 6), "second");
  EXPECT_EQ(mwfs::StdioClose(open), mwfs::kOk);
  EXPECT_EQ(ReadVia(binder_, "a.bin"), "<none>");
}

TEST_F(MwfsTest, StdioWritesAndReadsHostFiles) {
  const std::string path = tmp_ / "out.txt";
  mwfs::StdioFile* w = mwfs::StdioOpen(nullptr, path.c_str(), mwfs::StdioMode::Write);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(mwfs::StdioWrite(w, 5, "hello", 5), 5);
  EXPECT_EQ(mwfs::StdioWrite(w, 9, "!!", 2), 2);  // never past the data given
  EXPECT_EQ(mwfs::StdioRead(w, 1, nullptr, 0), -1);
  ASSERT_EQ(mwfs::StdioClose(w), mwfs::kOk);
  EXPECT_EQ(mwfs::GetFileSize(nullptr, path.c_str()), 7);
  EXPECT_EQ(ReadVia(nullptr, path), "hello!!");
  EXPECT_EQ(mwfs::StdioOpen(binder_, "out.txt", mwfs::StdioMode::Write), nullptr);  // binds are read-only
}

TEST(MwfsLibrary, CallsBeforeInitializationFail) {
  ASSERT_FALSE(mwfs::IsInitialized());
  mwfs::Binder* binder = nullptr;
  EXPECT_EQ(mwfs::CreateBinder(&binder), mwfs::kNotInitialized);
  EXPECT_EQ(mwfs::StdioOpen(nullptr, "/dev/null", mwfs::StdioMode::Read), nullptr);
  mwfs::Config config;
  std::vector<uint8_t> small(16);
  EXPECT_EQ(mwfs::InitializeLibrary(config, small.data(), 16), mwfs::kInvalidArgument);
}

}  // namespace
