// Players: position and velocity, the per-period 3D results with freezing,
// switches, the play history, the per-sound limit, release with attached
// voices, and a posted key-off reaching every voice within one period.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "object/zoscengine.h"
#include "object/zoscgroup.h"
#include "object/zosclistener.h"
#include "object/zoscplayer.h"
#include "zoscenginefixture.h"
#include "zoscfakevoice.h"

namespace {

// A running engine (10 ms periods) with its listener at the origin looking
// along -z.
class ZoscPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Client coordinates as they are, whatever an earlier test left.
    saved_ = zoscEngine().common;
    zoscEngine().common.coordinateMode = 0;
    zoscEngine().common.useMatrix = 0;
    zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
    // The engine's own listener, which the players place their sources by.
    listener_ = dynamic_cast<zoscListener*>(zoscFindByName(kZoscListListener, "MasterListener"));
    ASSERT_NE(listener_, nullptr);
  }
  void TearDown() override { zoscEngine().common = saved_; }
  // The listener's update, then the player's, as the engine tick orders them.
  void Tick(zoscPlayer& player) {
    listener_->Update();
    player.Update();
  }

  ZoscEngineScope engine_;
  zoscCommonSettings saved_;
  zoscListener* listener_ = nullptr;
};

TEST_F(ZoscPlayerTest, VelocityFollowsPositionsUntilSetExplicitly) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  player.SetPosition(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(player.GetVelocity()->x, 0.0f);
  EXPECT_EQ(player.GetVelocity()->z, 0.0f);
  player.SetPosition(4.0f, 2.0f, 1.0f);
  EXPECT_EQ(player.GetVelocity()->x, 3.0f);
  EXPECT_EQ(player.GetVelocity()->y, 0.0f);
  EXPECT_EQ(player.GetVelocity()->z, -2.0f);
  player.SetVelocity(0.5f, 0.0f, 0.0f);
  player.SetPosition(10.0f, 10.0f, 10.0f);
  EXPECT_EQ(player.GetVelocity()->x, 0.5f);
  EXPECT_EQ(player.GetVelocity()->y, 0.0f);
  EXPECT_EQ(player.GetPosition()->x, 10.0f);
}

TEST_F(ZoscPlayerTest, FrozenPlayerKeepsItsResults) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  player.SetPosition(0.0f, 0.0f, -5.0f);
  Tick(player);
  ASSERT_TRUE(player.Is3DValid());
  EXPECT_NEAR(player.GetDistance(), 5.0f, 1e-5f);
  EXPECT_NEAR(player.GetAzimuth(), 0.0f, 1e-3f);
  Tick(player);
  EXPECT_FALSE(player.Is3DValid()) << "nothing moved: no new results this period";
  EXPECT_NEAR(player.GetDistance(), 5.0f, 1e-5f);

  player.SetFreeze(true);
  player.SetPosition(5.0f, 0.0f, 0.0f);
  listener_->SetPosition(0.0f, 0.0f, 3.0f);
  Tick(player);
  Tick(player);
  EXPECT_NEAR(player.GetDistance(), 5.0f, 1e-5f) << "frozen";
  EXPECT_NEAR(player.GetAzimuth(), 0.0f, 1e-3f);
  player.SetFreeze(false);
  Tick(player);
  EXPECT_TRUE(player.Is3DValid());
  EXPECT_NEAR(player.GetDistance(), std::sqrt(34.0f), 1e-4f);
  EXPECT_GT(player.GetAzimuth(), 0.0f);
}

TEST_F(ZoscPlayerTest, InvalidSourceKeepsThePreviousResults) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  player.SetPosition(3.0f, 0.0f, -4.0f);
  Tick(player);
  ASSERT_TRUE(player.Is3DValid());
  const float azimuth = player.GetAzimuth();
  // An up vector along the view: the listener cannot build its matrix.
  ASSERT_EQ(listener_->SetUp(0.0f, 0.0f, -1.0f), kZoscOk);
  player.SetPosition(0.0f, 0.0f, -9.0f);
  Tick(player);
  EXPECT_FALSE(player.Is3DValid());
  float distance = 0.0f;
  float kept = 0.0f;
  player.GetPolar(&distance, &kept, nullptr);
  EXPECT_NEAR(distance, 5.0f, 1e-5f);
  EXPECT_EQ(kept, azimuth);
}

TEST_F(ZoscPlayerTest, RelativeOrientationOfAPlayerFacingTheListener) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  player.SetPosition(0.0f, 0.0f, -5.0f);
  player.SetDirection(0.0f, 0.0f, 1.0f);
  Tick(player);
  const zoscMat44& r = *player.GetRelativeOrientation();
  // Turned half way round about the vertical axis.
  EXPECT_NEAR(r.At(0, 0), -1.0f, 1e-5f);
  EXPECT_NEAR(r.At(1, 1), 1.0f, 1e-5f);
  EXPECT_NEAR(r.At(2, 2), -1.0f, 1e-5f);
  EXPECT_NEAR(r.At(0, 3), 0.0f, 1e-6f);
  EXPECT_TRUE(player.IsDirectionSet());
  EXPECT_NEAR(player.GetConeAngle(), 0.0f, 1e-3f) << "pointing at the listener";
}

TEST_F(ZoscPlayerTest, Switches) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  for (uint32_t id = 1; id <= 8; ++id) EXPECT_EQ(player.SetSwitch(id * 10, static_cast<int32_t>(id)), kZoscOk);
  EXPECT_EQ(player.SetSwitch(90, 9), 0x80000024u);
  EXPECT_EQ(player.SetSwitch(30, -3), kZoscOk) << "a stored id takes a new value";
  const uint32_t command[2] = {80, 88};
  EXPECT_EQ(player.OnCommand(zoscFourCC("sswt"), reinterpret_cast<const uint8_t*>(command), 8), kZoscOk);
  int32_t value = 0;
  EXPECT_EQ(player.GetSwitch(&value, 30), kZoscOk);
  EXPECT_EQ(value, -3);
  EXPECT_EQ(player.GetSwitch(&value, 80), kZoscOk);
  EXPECT_EQ(value, 88);
  EXPECT_EQ(player.GetSwitch(&value, 90), 0x80000006u);

  zoscPlayer unbound;
  EXPECT_EQ(unbound.SetSwitch(1, 1), 0x80000019u);
  EXPECT_EQ(unbound.GetSwitch(&value, 1), 0x80000021u);
}

TEST_F(ZoscPlayerTest, HistoryReplacesSlotsInTurn) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  EXPECT_TRUE(player.IsInHistory(1, 1, 0)) << "no record";
  EXPECT_EQ(player.SetHistory(1, 1, 0, false), 0x80000011u);
  for (uint32_t tone = 0; tone < 16; ++tone) player.PrepareHistory(7, tone);
  player.PrepareHistory(7, 3);  // present: nothing happens
  EXPECT_EQ(player.HistoryCount(), 16u);
  ASSERT_EQ(player.SetHistory(7, 0, 2, false), kZoscOk);
  EXPECT_TRUE(player.IsInHistory(7, 0, 2));
  EXPECT_FALSE(player.IsInHistory(7, 0, 3));
  player.PrepareHistory(8, 100);
  EXPECT_EQ(player.History()[0].toneIndex, 100u) << "the seventeenth record replaces slot 0";
  EXPECT_EQ(player.History()[0].bankId, 8u);
  EXPECT_FALSE(player.IsInHistory(8, 100, 2)) << "with its flags cleared";
  EXPECT_TRUE(player.IsInHistory(7, 0, 2)) << "the replaced pair has no record any more";
  player.PrepareHistory(8, 101);
  EXPECT_EQ(player.History()[1].toneIndex, 101u);
  EXPECT_EQ(player.History()[2].toneIndex, 2u);
  ASSERT_EQ(player.SetHistory(8, 101, 5, false), kZoscOk);
  ASSERT_EQ(player.SetHistory(8, 101, 0, true), kZoscOk);
  EXPECT_FALSE(player.IsInHistory(8, 101, 5)) << "reset clears every flag";
}

class PlayerTestOwner : public ZoscFakeVoiceLists::Owner {
 public:
  explicit PlayerTestOwner(zoscPlayer* player) : player_(player) {}
  void UpdateOwner() override { player_->Update(); }
  bool CanStart(const zoscVoice* voice) override { return player_->CanStart(voice, 0); }
  bool ShouldKill(const zoscVoice* voice) override { return player_->ShouldKill(voice, 0); }
  void Started(const zoscVoice* voice) override { player_->OnVoiceStarted(const_cast<zoscVoice*>(voice)); }
  void Stopped(const zoscVoice* voice) override { player_->OnVoiceStopped(voice); }

 private:
  zoscPlayer* player_;
};

TEST_F(ZoscPlayerTest, LimitRecordStealsTheOldestOfTheLowestPriority) {
  const zoscPlayerDesc::Item items[] = {{2, 0}, {0, 0}};
  zoscPlayerDesc desc;
  desc.itemCount = 2;
  desc.items = items;
  zoscPlayer player;
  ASSERT_EQ(player.Bind(&desc), kZoscOk);
  ASSERT_EQ(player.LimitRecordCount(), 2u);
  PlayerTestOwner owner(&player);
  ZoscFakeVoiceLists lists(&owner);
  ZoscFakeVoice* first = lists.Request(2);
  lists.Tick();
  ZoscFakeVoice* second = lists.Request(2);
  ZoscFakeVoice* unlimited = lists.Request(2, 1);
  ZoscFakeVoice* outside = lists.Request(2, 5);
  lists.Tick();
  ZoscFakeVoice* third = lists.Request(2);
  lists.Tick();
  EXPECT_TRUE(third->sounding) << "steal mode 0 lets an equal priority start";
  EXPECT_TRUE(first->sounding);
  lists.Tick();
  EXPECT_FALSE(first->sounding) << "the oldest stops in the next period";
  EXPECT_TRUE(second->sounding);
  EXPECT_TRUE(third->sounding);
  EXPECT_TRUE(unlimited->sounding);
  EXPECT_TRUE(outside->sounding) << "a limit index outside the records is not limited";
  EXPECT_EQ(player.LimitRecord(0)[kZoscLimitSounding], 2u);
  EXPECT_EQ(player.LimitRecord(0)[kZoscLimitPriority0 + 2], 2u);
  EXPECT_EQ(player.LimitRecord(1)[kZoscLimitSounding], 1u);
}

void PlayerTestCallback(void* user, uint32_t first, uint32_t second, uint32_t third) {
  static_cast<std::vector<uint32_t>*>(user)->insert(static_cast<std::vector<uint32_t>*>(user)->end(),
                                                    {first, second, third});
}

TEST_F(ZoscPlayerTest, StartingVoicesGetTheStartValuesAndTheRelay) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  std::vector<uint32_t> calls;
  player.SetActr(4);
  player.SetSgps(6);
  player.SetCallback(&PlayerTestCallback, &calls);
  ZoscFakeVoice voice(1);
  player.OnVoiceStarted(&voice);
  EXPECT_EQ(voice.actr, 4);
  EXPECT_EQ(voice.sgps, 6);
  ASSERT_NE(voice.relay, nullptr);
  voice.relay(voice.owner, 1, 2, 3);
  EXPECT_EQ(calls, (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(ZoscPlayerTest, ReleaseKeysOffAndWaitsForTheLastVoice) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  ZoscFakeVoice a(1);
  ZoscFakeVoice b(2);
  player.AttachVoice(&a, 0);
  player.AttachVoice(&b, 0);
  ASSERT_EQ(player.OnCommand(zoscFourCC("rele"), nullptr, 0), kZoscOk);
  EXPECT_FALSE(player.IsFinished());
  Tick(player);
  player.ApplyPending(&a, 0);
  player.ApplyPending(&b, 0);
  ASSERT_EQ(a.endings.size(), 1u);
  ASSERT_EQ(b.endings.size(), 1u);
  EXPECT_FALSE(a.endings[0].stop);
  EXPECT_EQ(a.endings[0].fadeMs, 0);
  player.DetachVoice(&a, 0);
  EXPECT_FALSE(player.IsFinished());
  player.DetachVoice(&b, 0);
  EXPECT_TRUE(player.IsFinished());
}

TEST_F(ZoscPlayerTest, PostedKeyOffReachesEveryVoiceWithinOnePeriod) {
  zoscPlayer* player = nullptr;
  ASSERT_EQ(zoscMakePlayer(nullptr, &player), kZoscOk);
  EXPECT_GT(player->Id(), 0);
  std::vector<ZoscFakeVoice> voices(3);
  for (ZoscFakeVoice& v : voices) player->AttachVoice(&v, 0);
  ASSERT_EQ(zoscPostInt(player, zoscFourCC("kyof"), 40), kZoscOk);
  ASSERT_EQ(zoscPostFence(), kZoscOk);
  zoscEngineTick();  // links the player, runs the key-off, updates the players
  for (ZoscFakeVoice& v : voices) {
    player->ApplyPending(&v, 0);
    ASSERT_EQ(v.endings.size(), 1u);
    EXPECT_FALSE(v.endings[0].stop);
    EXPECT_EQ(v.endings[0].fadeMs, 40);
    EXPECT_EQ(v.endings[0].curve, 0u);
  }
  zoscEngineTick();
  for (ZoscFakeVoice& v : voices) {
    player->ApplyPending(&v, 0);
    EXPECT_EQ(v.endings.size(), 1u) << "one period only";
    player->DetachVoice(&v, 0);
  }
}

TEST_F(ZoscPlayerTest, ParameterChangesShowInTheNextPeriod) {
  zoscPlayer player;
  ASSERT_EQ(player.Bind(nullptr), kZoscOk);
  player.SetVolume(-6.0f);
  player.SetLowPass(1.0f);  // unchanged
  player.SetMute(true);
  EXPECT_EQ(player.GetChangedBits(), 0u);
  Tick(player);
  EXPECT_EQ(player.GetChangedBits(), 0x20001u);
  EXPECT_EQ(player.GetParam(0), -6.0f);
  EXPECT_TRUE(player.GetFlag(17));
  Tick(player);
  EXPECT_EQ(player.GetChangedBits(), 0u);
}

}  // namespace
