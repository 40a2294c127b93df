// The select screens' online plates and selection countdown on the
// generated layouts, and the frame-count timeout of the waits for a peer.
#include <gtest/gtest.h>

#include "battle/ui/kxuinetbattleinfo.h"
#include "battle/ui/kxuinetbattletimer.h"
#include "battleselectfixture.h"
#include "model/zokxtransformnode.h"
#include "network/kxnetsession.h"
#include "os/os.h"
#include "system/ui/draw/kxuifontapp.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxfileloadlistforui.h"

namespace {

// Records the volumes of the countdown's tick.
class TickSound : public battletest::BattleSound {
 public:
  int32_t PlayVolume(int32_t id, float volume, int32_t) override {
    if (id == kxUiNetBattleTimer::kTickSound) volumes.push_back(volume);
    return 0;
  }
  std::vector<float> volumes;
};

class OnlinePlates : public battleselecttest::BattleSelectChainTest {
 protected:
  void SetUp() override {
    BattleSelectChainTest::SetUp();
    for (const char* path :
         {"data/ui/online/online_cmn.tgbin", "data/ui/btlsel/vs/vs.tgbin", "data/ui/btlsel/btlsel_cmn.tgbin"})
      files_.AddFile(path);
    for (int i = 0; i < 50 && files_.IsLoaded() == 0; ++i) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
    ASSERT_EQ(files_.IsLoaded(), 1);
    vs_ = elements_.CreateAnm("data/ui/btlsel/vs/vs.tgbin", "vs_all", 5);
    ASSERT_NE(vs_, nullptr);
  }
  void TearDown() override {
    elements_.Clear();
    files_.ReleaseAll();
    kxSndSys::SetInstance(&sound_);
    kxNetManager::SetInstance(nullptr);
    BattleSelectChainTest::TearDown();
  }
  kxFileLoadListForUi files_;
  kxUiObjectList elements_;
  kxUiAnm* vs_ = nullptr;
};

TEST_F(OnlinePlates, OnlyTheLocalPlateHasAConnectionIconAndNamesComeFromValidIds) {
  net_.session = nullptr;
  kxNetManager::SetInstance(&net_);  // this machine plays side 0
  Duel().GetDuelParam().SetMode(6);
  Duel().GetDuelParam().GetPlayerParam(1)->SetPlatformUserId(0x1234);  // not a user the platform knows
  kxUiNetBattleInfo* plates[2] = {};
  kxUiObject* const parents[2] = {vs_, vs_};
  const char* const nodes[2] = {"dmy_onlineplate_1p", "dmy_onlineplate_2p"};
  kxUiNetBattleInfo::CreateForBothSides(plates, parents, nodes);
  ASSERT_NE(plates[0], nullptr);
  ASSERT_NE(plates[1], nullptr);
  EXPECT_NE(plates[0]->GetIcon(), nullptr);
  EXPECT_EQ(plates[1]->GetIcon(), nullptr) << "the remote side shows no connection";
  EXPECT_EQ(plates[1]->GetVoiceIcon(), nullptr);
  for (kxUiNetBattleInfo* plate : plates) plate->Ctrl();
  const zokxTransformNode* base = plates[1]->GetPlate()->FindNode(zokxChunkKey::Make(kxUiNetBattleInfo::kIconBase));
  ASSERT_NE(base, nullptr);
  EXPECT_FLOAT_EQ(base->value, 0.0f) << "its icon base is hidden";
  // Without the game's font the plate has no name text; the name comes
  // from the platform, which knows no user 0x1234.
  if (kxUiFontApp* name = plates[1]->GetNameText()) {
    EXPECT_STREQ(name->GetText().c_str(), "");
  }
  plates[1]->SetPlayerName(Duel().GetDuelParam().GetPlayerParam(1));
  kxUiNetBattleInfo::DeleteBothSides(plates);
  EXPECT_EQ(plates[0], nullptr);
  EXPECT_EQ(plates[1], nullptr);
}

// The connection icon shows the level of the latency the session's probe
// wrote into the member table, refreshed every three seconds: full for a
// near peer, fewer bars further away, none before a reading.
TEST_F(OnlinePlates, TheConnectionIconFollowsTheMeasuredLatency) {
  kxNetSession session;
  session.GetImpl().SetHostForTests(true);  // the peer is member 1
  session.GetMemberTable().memberCount = 2;
  net_.session = &session;
  kxNetManager::SetInstance(&net_);
  Duel().GetDuelParam().SetMode(6);
  kxUiNetBattleInfo* plates[2] = {};
  kxUiObject* const parents[2] = {vs_, vs_};
  const char* const nodes[2] = {"dmy_onlineplate_1p", "dmy_onlineplate_2p"};
  kxUiNetBattleInfo::CreateForBothSides(plates, parents, nodes);
  ASSERT_NE(plates[0], nullptr);
  kxUiAnm* icon = plates[0]->GetIcon();
  ASSERT_NE(icon, nullptr);
  const int64_t refreshFrames = kxUiNetBattleInfo::kRefreshMicroseconds * 60 / 1000000;
  struct Row {
    const char* name;
    int32_t latency;
    int32_t frame;
  };
  const Row rows[] = {{"no reading", 0, 0}, {"40 ms", 40, 300},   {"70 ms", 70, 300},  {"71 ms", 71, 200},
                      {"150 ms", 150, 200}, {"218 ms", 218, 200}, {"300 ms", 300, 100}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    session.GetMemberTable().members[1].latency = row.latency;
    // Two refreshes: the average of the last two readings is the latency.
    for (int64_t i = 0; i < 2 * refreshFrames; ++i) plates[0]->Ctrl();
    EXPECT_EQ(net_.averageLatency, row.latency);
    EXPECT_EQ(icon->GetTime(), row.frame);
  }
  kxUiNetBattleInfo::DeleteBothSides(plates);
  net_.session = nullptr;
}

TEST_F(OnlinePlates, TheCountdownShowsAtMost99AndTicksLouderAsTimeRunsOut) {
  os::FakeClock clock(1000);
  TickSound tick;
  kxSndSys::SetInstance(&tick);
  kxUiNetBattleTimer timer("kxUiNetBattleTimer::Ctrl", 28, 0xFFFDFFF4u, "kxUiNetBattleTimer::Draw", 115, 0xFFFDFFF4u);
  timer.Build();
  timer.SetSeconds(120);
  timer.Start();
  timer.Ctrl();
  EXPECT_EQ(timer.GetShownSeconds(), 99);
  ASSERT_NE(timer.GetDigit(0), nullptr);
  EXPECT_EQ(timer.GetDigit(0)->GetTime(), 900);
  EXPECT_EQ(timer.GetDigit(1)->GetTime(), 900);

  timer.Build();
  timer.SetSeconds(30);
  timer.Start();
  tick.volumes.clear();
  timer.Ctrl();
  ASSERT_EQ(tick.volumes.size(), 1u);
  EXPECT_NEAR(tick.volumes.front(), 0.2f, 1e-5f) << "the first tick is the quietest";
  for (int s = 0; s < 30; ++s) {
    clock.AdvanceMicroseconds(1000000);
    timer.Ctrl();
  }
  EXPECT_FALSE(timer.IsFinished()) << "a fresh countdown holds one microsecond more than its seconds";
  clock.AdvanceMicroseconds(1);
  timer.Ctrl();
  EXPECT_TRUE(timer.IsFinished());
  EXPECT_EQ(timer.GetShownSeconds(), 0);
  EXPECT_FLOAT_EQ(tick.volumes.back(), 1.0f);
}

TEST(NetWaitTimeout, FortySecondsOfDisplayFrames) {
  int32_t counter = 0;
  for (int call = 1; call <= 2396; ++call) ASSERT_FALSE(kxNetWaitTimeout(&counter)) << call;
  EXPECT_TRUE(kxNetWaitTimeout(&counter)) << "the 2,397th call";
  EXPECT_TRUE(kxNetWaitTimeout(&counter));
  EXPECT_EQ(counter, 2397) << "the counter stays at the limit";
}

}  // namespace
