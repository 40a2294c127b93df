#include "file/zokxcrifsmanager.h"

#include <gtest/gtest.h>

#include "file/rxfilesystem.h"

#include <string>
#include <vector>

#include "file/zokxfileaccess.h"
#include "file/zokxfilemountmanager.h"
#include "memory/zokxmemory.h"
#include "packwriter.h"
#include "std/zokxreplacepathmanager.h"
#include "testtempdir.h"
#include "zokxstdiofile.h"

using testsupport::Bytes;

namespace {

class CriFsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();  // the platform file system, as the platform start-up makes it
    zokxFileMountManager::Create();
    ASSERT_EQ(zokxFileMountManager::Mount("sim:", tmp_.path().c_str()), 0);
    zokxCriFsManager::Initialize();
    ASSERT_TRUE(zokxCriFsManager::Exists());
  }
  void TearDown() override {
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
  }

  // Loads a whole file through loader 0 and returns its bytes.
  std::string LoadAll(const char* path) {
    const int64_t size = zokxCriFsManager::GetFileSize(path);
    if (size < 0) return "<none>";
    std::string out(static_cast<size_t>(size), '\0');
    if (!zokxCriFsManager::LoadSection(path, 0, size, out.data(), 0)) return "<not started>";
    if (!zokxCriFsManager::WaitLoader(0, 10000)) return "<timeout>";
    return zokxCriFsManager::IsLoaderComplete(0) ? out : "<error>";
  }

  testsupport::TestTempDir tmp_;
};

TEST_F(CriFsTest, DirectoryAndArchiveBindsByPriority) {
  ASSERT_TRUE(tmp_.WriteFile("loose/data/x.txt", "loose"));
  ASSERT_TRUE(
      testsupport::WritePack(tmp_ / "data.qpak", {{"data/x.txt", Bytes("packed")}, {"data/y.txt", Bytes("y")}}));
  // Without binds the plain file system answers.
  ASSERT_TRUE(tmp_.WriteFile("data/plain.txt", "p"));
  EXPECT_TRUE(zokxCriFsManager::FileExists("sim:data/plain.txt"));

  uint32_t id = 0;
  ASSERT_TRUE(zokxCriFsManager::BindCpk("sim:data.qpak", &id));
  EXPECT_NE(id, 0u);
  ASSERT_TRUE(zokxCriFsManager::BindDirectory("sim:loose", 1));
  EXPECT_TRUE(zokxCriFsManager::AreBindsComplete());
  EXPECT_FALSE(zokxCriFsManager::IsScrambledBind(id));

  EXPECT_EQ(LoadAll("sim:data/x.txt"), "loose");  // priority 1 beats the archive's 0
  EXPECT_EQ(LoadAll("sim:data/y.txt"), "y");
  EXPECT_FALSE(zokxCriFsManager::FileExists("sim:data/plain.txt"));  // binds in use: only they answer
  EXPECT_EQ(zokxCriFsManager::GetFileSize("sim:data/none.txt"), -1);

  zokxCriFsManager::UnbindAll();
  ASSERT_TRUE(zokxCriFsManager::BindDirectory("sim:loose", -1));
  ASSERT_TRUE(zokxCriFsManager::BindCpk("sim:data.qpak", &id));
  EXPECT_EQ(LoadAll("sim:data/x.txt"), "packed");

  EXPECT_FALSE(zokxCriFsManager::BindCpk("sim:missing.qpak", &id));
  EXPECT_FALSE(zokxCriFsManager::BindCpk("sim:../escape.qpak", &id));
}

TEST_F(CriFsTest, AsynchronousSectionLoads) {
  ASSERT_TRUE(tmp_.WriteFile("dir/data/s.bin", "0123456789"));
  ASSERT_TRUE(zokxCriFsManager::BindDirectory("sim:dir"));
  EXPECT_EQ(zokxCriFsManager::GetLoaderStatus(3), zokxCriFsManager::kStopped);

  char buffer[8] = {};
  ASSERT_TRUE(zokxCriFsManager::LoadSection("sim:data/s.bin", 4, 5, buffer, 3));
  ASSERT_TRUE(zokxCriFsManager::WaitLoader(3, 10000));
  EXPECT_EQ(zokxCriFsManager::GetLoaderStatus(3), zokxCriFsManager::kComplete);
  EXPECT_TRUE(zokxCriFsManager::IsLoaderComplete(3));
  EXPECT_EQ(zokxCriFsManager::GetLoadedSize(3), 5);
  EXPECT_EQ(std::string(buffer, 5), "45678");

  ASSERT_TRUE(zokxCriFsManager::LoadSection("sim:data/gone.bin", 0, 4, buffer, 3));
  ASSERT_TRUE(zokxCriFsManager::WaitLoader(3, 10000));
  EXPECT_EQ(zokxCriFsManager::GetLoaderStatus(3), zokxCriFsManager::kError);
  EXPECT_FALSE(zokxCriFsManager::IsLoaderComplete(3));

  EXPECT_FALSE(zokxCriFsManager::LoadSection("sim:data/s.bin", 0, 1, buffer, 8));
  EXPECT_EQ(zokxCriFsManager::GetLoaderStatus(8), zokxCriFsManager::kOther);
}

TEST_F(CriFsTest, ScrambledArchivesAreDescrambledWhileLoading) {
  const std::string plain = "The quick brown fox jumps over the lazy dog";
  std::vector<uint8_t> scrambled(plain.begin(), plain.end());
  zokxCriFsManager::Descramble(nullptr, scrambled.data(), static_cast<int64_t>(scrambled.size()));
  ASSERT_NE(std::string(scrambled.begin(), scrambled.end()), plain);
  ASSERT_TRUE(testsupport::WritePack(tmp_ / "s.qpak", {{"s.txt", scrambled}}));
  ASSERT_TRUE(testsupport::WritePack(tmp_ / "p.qpak", {{"p.txt", Bytes(plain)}}));
  uint32_t sid = 0, pid = 0;
  ASSERT_TRUE(zokxCriFsManager::BindCpkScrambled("sim:s.qpak", &sid));
  ASSERT_TRUE(zokxCriFsManager::BindCpk("sim:p.qpak", &pid));
  EXPECT_TRUE(zokxCriFsManager::IsScrambledBind(sid));
  EXPECT_FALSE(zokxCriFsManager::IsScrambledBind(pid));
  EXPECT_EQ(LoadAll("sim:s.txt"), plain);
  EXPECT_EQ(LoadAll("sim:p.txt"), plain);  // the callback is cleared for plain binds
}

TEST_F(CriFsTest, ExistenceThroughPathReplacementDefaultsToSim) {
  ASSERT_TRUE(tmp_.WriteFile("data/eng/x.txt", "x"));
  zokxReplacePathManager::Create();
  zokxReplacePathManager::Get()->AddReplacement("/LANG/", "/eng/");
  EXPECT_TRUE(zokxFileExists("data/LANG/x.txt"));  // no device: "sim:"
  EXPECT_TRUE(zokxFileExists("sim:data/LANG/x.txt"));
  EXPECT_FALSE(zokxFileExists("data/LANG/y.txt"));
  EXPECT_FALSE(zokxFileExists("LANG/x.txt"));
  EXPECT_FALSE(zokxFileExists("data/LANG/../eng/x.txt"));
  EXPECT_FALSE(zokxFileExists(""));
  EXPECT_FALSE(zokxFileExists(nullptr));
  zokxReplacePathManager::Destroy();
  EXPECT_FALSE(zokxFileExists("data/LANG/x.txt"));
  EXPECT_TRUE(zokxFileExists("data/eng/x.txt"));
  zokxCriFsManager::Finalize();
  EXPECT_TRUE(zokxFileExists("data/nothing.txt"));  // no file-system manager
}

TEST_F(CriFsTest, WholeFilesAndStdioFiles) {
  ASSERT_TRUE(zokxWriteWholeFile("sim:w.txt", "hello", 5));
  EXPECT_EQ(tmp_.ReadFile("w.txt"), "hello");
  void* data = nullptr;
  int64_t size = 0;
  ASSERT_TRUE(zokxReadWholeFile("sim:w.txt", &data, &size));
  EXPECT_EQ(size, 5);
  EXPECT_EQ(std::string(static_cast<char*>(data), 5), "hello");
  zokxDelete(data);
  EXPECT_FALSE(zokxReadWholeFile("sim:none.txt", &data, &size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0);

  zokxStdioFile f;
  EXPECT_EQ(f.GetSize(), -1);
  char c;
  EXPECT_EQ(f.Read(1, &c, 1), -1);
  EXPECT_EQ(f.Write(1, &c, 1), -1);
  EXPECT_FALSE(f.Open("sim:w.txt", 2));
  ASSERT_TRUE(f.Open("sim:w.txt", zokxStdioFile::kRead));
  EXPECT_FALSE(f.Open("sim:w.txt", zokxStdioFile::kRead));  // one file at a time
  EXPECT_EQ(f.GetSize(), 5);
  f.Close();
  EXPECT_TRUE(zokxStdioFile::Exists("sim:w.txt"));
  EXPECT_FALSE(zokxStdioFile::Exists("sim:none.txt"));
  EXPECT_FALSE(zokxStdioFile::Exists("sim:../w.txt"));
}

}  // namespace
