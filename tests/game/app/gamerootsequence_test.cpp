#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfilemountmanager.h"
#include "gamedatafolder.h"
#include "gameroot_fixture.h"
#include "packwriter.h"
#include "std/zokxreplacepathmanager.h"
#include "app/scene/kxscenegameroot.h"
#include "tgbinloadsystem.h"

namespace {

// ---- archive mounting, recorded

struct BindCall {
  std::string kind;  // "cpk", "cpkId", "dir"
  std::string path;
  int32_t priority;  // -1: none set
};
std::vector<BindCall> g_binds;
std::string g_failingPath;
uint32_t g_nextId = 0;

bool RecordBind(const char* kind, const char* path, uint32_t* id) {
  if (path == g_failingPath) return false;
  *id = ++g_nextId;
  g_binds.push_back({kind, path, -1});
  return true;
}
bool RecordCpk(const char* path, uint32_t* id) { return RecordBind("cpk", path, id); }
bool RecordCpkWithId(const char* path, uint32_t* id) { return RecordBind("cpkId", path, id); }
bool RecordDirectory(const char* path, int32_t priority) {
  g_binds.push_back({"dir", path, priority});
  return true;
}
bool RecordPriority(uint32_t id, int32_t priority) {
  g_binds.at(id - 1).priority = priority;
  return true;
}
bool AllComplete() { return true; }
constexpr kxArchiveMountOps kRecordingOps = {&RecordCpk, &RecordCpkWithId, &RecordDirectory, &RecordPriority,
                                             &AllComplete};

class MountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_binds.clear();
    g_failingPath.clear();
    g_nextId = 0;
    zokxReplacePathManager::Create();
    kxGame::RegisterPathTokens(1, kxGame::kEnglish);
  }
  void TearDown() override { zokxReplacePathManager::Destroy(); }
};

std::vector<BindCall> ArchiveModeCalls(const char* byIdKind) {
  std::vector<BindCall> calls = {
      {byIdKind, "sim:data/launch/data.cpk", 0},     {byIdKind, "sim:data/launch/stage.cpk", 0},
      {byIdKind, "sim:data/launch/platform.cpk", 0}, {"cpk", "sim:data/launch/sound.cpk", 0},
      {"cpk", "sim:data/launch/adx2.cpk", 0},        {"cpk", "sim:data/launch/movie.cpk", 0},
      {byIdKind, "sim:data/launch/eng/data.cpk", 0}, {byIdKind, "sim:data/launch/eng/platform.cpk", 0},
  };
  for (int v : {110, 120, 130, 140, 150, 160, 170, 200, 210, 220, 230})
    calls.push_back({byIdKind, "disc:data/patch/patch" + std::to_string(v) + ".cpk", v});
  calls.push_back({"cpk", "disc:data/patch/bgm.cpk", 9999});
  return calls;
}

void ExpectCalls(const std::vector<BindCall>& expected) {
  ASSERT_EQ(g_binds.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_binds[i].kind, expected[i].kind);
    EXPECT_EQ(g_binds[i].path, expected[i].path);
    EXPECT_EQ(g_binds[i].priority, expected[i].priority);
  }
}

TEST_F(MountTest, ArchiveModeBindsLaunchLanguagePatchAndMusicArchivesInOrder) {
  kxGameRootSequence::MountArchives(1, 1, kRecordingOps);
  ExpectCalls(ArchiveModeCalls("cpkId"));
}

TEST_F(MountTest, WithoutTheApplicationsIdSwitchEveryArchiveBindsPlainly) {
  kxGameRootSequence::MountArchives(1, 0, kRecordingOps);
  ExpectCalls(ArchiveModeCalls("cpk"));
}

TEST_F(MountTest, AFailedBindIsSkippedAndTheRestStillMount) {
  g_failingPath = "disc:data/patch/patch150.cpk";
  kxGameRootSequence::MountArchives(1, 1, kRecordingOps);
  std::vector<BindCall> expected = ArchiveModeCalls("cpkId");
  std::erase_if(expected, [](const BindCall& c) { return c.path == g_failingPath; });
  ExpectCalls(expected);
}

TEST_F(MountTest, FolderModeBindsTheCurrentFolderAndItsPatchFoldersOnly) {
  kxGameRootSequence::MountArchives(0, 1, kRecordingOps);
  std::vector<BindCall> expected = {{"dir", ".\\", 0}};
  const char* suffixes[] = {"1.10", "1.20", "1.30", "1.40", "1.50", "1.60", "1.70", "2.00", "2.10", "2.20", "2.30"};
  const int versions[] = {110, 120, 130, 140, 150, 160, 170, 200, 210, 220, 230};
  for (int i = 0; i < 11; ++i) expected.push_back({"dir", std::string(".\\/data/_patch/") + suffixes[i], versions[i]});
  ExpectCalls(expected);
}

TEST(GameRootMessageTable, ByContentVersion) {
  struct Case {
    int32_t version;
    const char* path;
    const char* name;
  } const cases[] = {
      {100, "data/message/PLAT/LANG/messageInfo.bin.tgbin", "messageInfo"},
      {110, "data/message/PLAT/LANG/message_DLC110.bin.tgbin", "message_DLC110"},
      {170, "data/message/PLAT/LANG/message_DLC170.bin.tgbin", "message_DLC170"},
      {200, "data/message/PLAT/LANG/messageInfo.bin.tgbin", "messageInfo"},
      {230, "data/message/PLAT/LANG/messageInfo.bin.tgbin", "messageInfo"},
  };
  for (const Case& c : cases) {
    char path[256], name[64];
    kxGameRootSequence::GetMessageTable(c.version, path, sizeof path, name, sizeof name);
    EXPECT_STREQ(path, c.path) << c.version;
    EXPECT_STREQ(name, c.name) << c.version;
  }
}

// ---- archive priorities through the middleware file system

TEST(GameRootArchives, LaterPatchesWinAndTheMusicArchiveWinsOverAll) {
  testsupport::TgbinLoadSystem load;
  zokxFileMountManager::Mount("disc:", load.Dir().path().c_str());
  zokxReplacePathManager::Create();
  kxGame::RegisterPathTokens(1, kxGame::kEnglish);
  // The launch archive and the patches hold both files, the music archive
  // only its own; the size tells which archive a file came from.
  auto pack = [&](const std::string& relative, size_t size, bool both) {
    std::vector<testsupport::PackFile> files = {{"data/bgm.bin", std::vector<uint8_t>(size, 2)}};
    if (both) files.push_back({"data/x.bin", std::vector<uint8_t>(size, 1)});
    ASSERT_TRUE(load.Write(relative, testsupport::BuildPack(files)));
  };
  pack("data/launch/data.cpk", 10, true);
  pack("data/patch/patch110.cpk", 110, true);
  pack("data/patch/patch230.cpk", 230, true);
  pack("data/patch/patch150.cpk", 150, true);
  pack("data/patch/bgm.cpk", 9999, false);
  kxGameRootSequence::MountArchives(1, 1, kxGameRootSequence::GetDefaultMountOps());
  EXPECT_TRUE(zokxCriFsManager::AreBindsComplete());
  EXPECT_EQ(zokxCriFsManager::GetFileSize("sim:data/x.bin"), 230);
  EXPECT_EQ(zokxCriFsManager::GetFileSize("sim:data/bgm.bin"), 9999);
  zokxCriFsManager::UnbindAll();
  zokxReplacePathManager::Destroy();
}

}  // namespace
