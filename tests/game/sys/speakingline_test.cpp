#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/kxsndsys.h"
#include "sys/kxobjectholder.h"
#include "sys/kxspeakingline.h"
#include "system/ui/kxspeakinglinemanager.h"

namespace {

struct PlayCall {
  std::string text;
  int32_t style, player, kind;
  float time, x, y;
  int32_t extra;
};

struct FakeManager : kxSpeakingLineManager {
  int32_t Play(const char* t, int32_t style, int32_t p, int32_t kind, float time, float x, float y,
               int32_t extra) override {
    calls.push_back({t, style, p, kind, time, x, y, extra});
    return 1;
  }
  void StopLine() override { ++stops; }
  bool IsIdle() const override { return idle; }
  std::vector<PlayCall> calls;
  int stops = 0;
  bool idle = true;
};

struct FakeSound : kxSndSys {
  bool IsBgmPlaying(int32_t p) const override { return playing[p]; }
  void StopBgm(int32_t p) override {
    playing[p] = false;
    stopped.push_back(p);
  }
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 1600; }
  bool playing[3] = {true, true, false};
  std::vector<int32_t> stopped;
};

std::vector<int32_t> g_lipSyncSides;

class SpeakingLine : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lipSyncSides.clear();
    kxSpeakingLineManager::SetInstance(&manager);
    kxSndSys::SetInstance(&sound);
    kxSpeakingLineHooks hooks;
    hooks.getFrameRate = [] { return int32_t{30}; };
    hooks.stopDuelLipSync = [](int32_t side) { g_lipSyncSides.push_back(side); };
    kxSetSpeakingLineHooks(hooks);
  }
  void TearDown() override {
    kxSpeakingLineManager::SetInstance(nullptr);
    kxSndSys::SetInstance(nullptr);
    kxSetSpeakingLineHooks(kxSpeakingLineHooks{});
  }
  FakeManager manager;
  FakeSound sound;
};

TEST_F(SpeakingLine, AutoWithTimeShowsOnlyTheSubtitle) {
  EXPECT_EQ(PlaySpeakingLineAuto("TXT_A", 1, 90.0f), 1);
  ASSERT_EQ(manager.calls.size(), 1u);
  const PlayCall& c = manager.calls[0];
  EXPECT_EQ(c.kind, 2);
  EXPECT_EQ(c.player, 2);
  EXPECT_FLOAT_EQ(c.time, 90.0f);
  EXPECT_FLOAT_EQ(c.x, -1.0f);
  EXPECT_EQ(c.extra, 3);
}

TEST_F(SpeakingLine, AutoWithoutTimeTimesTheVoice) {
  EXPECT_EQ(PlaySpeakingLineAuto("TXT_B", 0, 0.0f), 1);
  ASSERT_EQ(manager.calls.size(), 1u);
  EXPECT_EQ(manager.calls[0].kind, 0);
  EXPECT_NEAR(manager.calls[0].time, (1.6f + 0.4f) * 30.0f, 1e-4f);
  EXPECT_EQ(PlaySpeakingLineAuto("", 0, 0.0f), 0);
  EXPECT_EQ(PlaySpeakingLineAuto(nullptr, 0, 10.0f), 0);
  EXPECT_EQ(manager.calls.size(), 1u);
}

TEST_F(SpeakingLine, StopStopsLineMusicAndFighterLipSync) {
  StopSpeakingLines();
  EXPECT_EQ(manager.stops, 1);
  EXPECT_EQ(sound.stopped, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(g_lipSyncSides, (std::vector<int32_t>{0, 1}));  // players 1 and 2
  g_lipSyncSides.clear();
  StopSpeakingVoice(3);
  StopSpeakingVoice(0);
  EXPECT_TRUE(g_lipSyncSides.empty());
}

TEST_F(SpeakingLine, VoiceQueries) {
  EXPECT_EQ(IsSpeakingVoiceFree(3), 1);
  EXPECT_EQ(IsSpeakingVoiceFree(0), 0);
  EXPECT_EQ(IsSpeakingVoiceFree(2), 1);
  EXPECT_EQ(IsSpeakingVoicePlaying(1), 1);
  EXPECT_EQ(IsSpeakingVoicePlaying(3), 0);
  EXPECT_EQ(IsSpeakingVoicePlaying(-1), 0);
  EXPECT_EQ(IsSpeakingLineIdle(), 1);
}

TEST(SpeakingLineNoManager, EveryCallDoesNothing) {
  FakeSound sound;
  kxSndSys::SetInstance(&sound);
  EXPECT_EQ(PlaySpeakingLine("T", 0, 1, 0, 1.0f, 0, 0, 0), 0);
  EXPECT_EQ(PlaySpeakingLineAuto("T", 0, 1.0f), 0);
  StopSpeakingLines();
  StopSpeakingVoice(0);
  EXPECT_TRUE(sound.stopped.empty());
  EXPECT_EQ(IsSpeakingVoiceFree(3), 0);
  EXPECT_EQ(IsSpeakingLineIdle(), 0);
  kxSndSys::SetInstance(nullptr);
}

TEST(ObjectHolder, SetReleasesThePreviousObject) {
  static std::vector<std::string> log;
  struct Obj : kxHeldObject {
    explicit Obj(std::string n) : name(std::move(n)) {}
    ~Obj() override { log.push_back("delete " + name); }
    void Begin() override { log.push_back("begin " + name); }
    void End() override { log.push_back("end " + name); }
    void Update() override { log.push_back("update " + name); }
    std::string name;
  };
  log.clear();
  kxObjectHolder holder;
  holder.Update();
  holder.Set(new Obj("a"));
  holder.Update();
  holder.Set(new Obj("b"));
  holder.Set(nullptr);
  EXPECT_EQ(holder.Get(), nullptr);
  EXPECT_EQ(log,
            (std::vector<std::string>{"begin a", "update a", "end a", "delete a", "begin b", "end b", "delete b"}));
  Obj kept("c");
  holder.Set(&kept);
  holder.Clear();  // forgets without deleting
  EXPECT_EQ(holder.Get(), nullptr);
}

}  // namespace
