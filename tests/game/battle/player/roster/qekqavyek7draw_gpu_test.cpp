// The three horseback fighters drawn on the OpenGL device (llvmpipe) the
// way the battle draws them: each rider by its own draw step and its horse
// by the horse's, from the generated data, under a camera beside them. The
// ball rider sits on its horse with its balls in the holsters (the blued
// balls on its thighs, leather once both balls are out) and shows its gold
// sparks in golden mode; the gunman rides
// his horse; the horseback fighter sits on its horse and, after its HHA,
// shows the pale VIQ body in place of its own; its horse's riding walk
// raises the step dust under its hooves. The gunman's bullet meter drawn by
// the battle's HUD reads out his magazine.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battleeffects.h"
#include "battlehudsidebuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxlayer.h"
#include "fighterdrawgpufixture.h"
#include "fightermetergpufixture.h"
#include "qavfighterbuilder.h"
#include "qekfighterbuilder.h"
#include "rosterduel.h"
#include "syntheticfighterbuilder.h"
#include "yek7fighterbuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kHorsebackStandIn = 2;

using Pick = std::function<bool(const std::array<uint8_t, 4>&)>;

class HorsebackDrawGpu : public FighterDrawGpuFixture {
 protected:
  static DuelFighterData Data(int32_t id, bool skills) {
    DuelFighterData data = SyntheticDuelFighterData();
    data.roster = {id};
    data.standInId = kHorsebackStandIn;
    data.skills = skills;
    return data;
  }
  // The rider and its horse, each by its own draw step.
  GpuImage DrawRiderAndHorse(kxPlayer_HorsebackStyle& rider, bool withHorse = true) {
    return DrawOpaque(
        [&] {
          rider.Draw();
          if (withHorse && rider.GetHorse() != nullptr) rider.GetHorse()->Draw();
        },
        -1);
  }
  // From beside the pair, far enough back to see the rider's head and the
  // horse's hooves.
  void LookAtPair(kxPlayer_HorsebackStyle& rider) {
    const zokxVector3 at = rider.GetHorse()->GetPositionRef();
    Look(zokxVector3(at.x + 450.0f, at.y - 600.0f, at.z + 210.0f), zokxVector3(at.x, at.y, at.z + 210.0f));
  }
  // The mean row of the texels `pick` chooses (-1 with none).
  static float MeanRow(const GpuImage& image, const Pick& pick) {
    double sum = 0.0;
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x)
        if (pick(image.At(x, y))) {
          sum += y;
          ++n;
        }
    return n > 0 ? static_cast<float>(sum / n) : -1.0f;
  }
  static Pick Drawn() {
    return [](const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2] > 60; };
  }
  // Checks the frame of the rider on its horse: the horse shows by itself,
  // the rider's body sits higher on the screen than the horse's, and the
  // two together cover more than either.
  void ExpectRiderOnHorse(kxPlayer_HorsebackStyle& rider, const Pick& riderColour) {
    ASSERT_NE(rider.IsRiding(), 0);
    ASSERT_NE(rider.GetHorse(), nullptr);
    const GpuImage both = DrawRiderAndHorse(rider);
    ASSERT_EQ(both.width, 64u);
    const GpuImage alone = DrawRiderAndHorse(rider, false);
    const GpuImage horse = DrawOpaque([&] { rider.GetHorse()->Draw(); }, -1);
    const int horseTexels = CountDrawn(horse, 0, 64);
    EXPECT_GT(horseTexels, 80) << "the horse is drawn";
    EXPECT_GT(CountWhere(alone, riderColour), 20) << "the rider in its colour";
    EXPECT_GT(CountDrawn(both, 0, 64), horseTexels + 20) << "the rider over the horse";
    const float riderRow = MeanRow(alone, riderColour);
    const float horseRow = MeanRow(horse, Drawn());
    // The image's rows run from the top of the screen down.
    EXPECT_LT(riderRow, horseRow - 3.0f) << "the rider sits above the horse's body";
  }
};

// The ball rider on its horse with both balls in the holsters: the blued
// balls show over its thighs; with both balls out the holsters show their
// empty leather.
TEST_F(HorsebackDrawGpu, TheBallRiderSitsOnItsHorseWithItsBallsInTheHolsters) {
  RosterDamageTable damage;
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = Data(kQekFighterId, true);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kQekFighterId, kHorsebackStandIn, 41, false);
  auto& qek = static_cast<kxPlayer_7_QEK&>(h.Fighter(0));
  if (qek.IsRiding() == 0) qek.MountAtOnce();
  for (int32_t i = 0; i < 6; ++i) h.Step();
  LookAtPair(qek);
  // Teal: the rider's clothes (0x00E8B0), green over red and blue.
  ASSERT_NO_FATAL_FAILURE(
      ExpectRiderOnHorse(qek, [](const std::array<uint8_t, 4>& p) { return p[1] > p[0] + 60 && p[1] > p[2] + 15; }));
  // Blue: the balls (0x3050E8), blue well over red and green.
  const auto balls = [this](kxPlayer_7_QEK& rider) { return CountHue(DrawRiderAndHorse(rider), 2, 60); };
  ASSERT_EQ(qek.GetReadyBallCount(), 2);
  const int two = balls(qek);
  // The throw sends one ball out: one holster shows empty.
  kxPlayerActionManager& m = qek.GetActionManager();
  m.RequestAction(kQekThrowAction, 0);
  m.ApplyRequest();
  int32_t frames = 0;
  for (; frames < 60 && qek.flyingBalls.empty(); ++frames) h.Step();
  ASSERT_LT(frames, 60) << "the throw's event made the ball";
  ASSERT_EQ(qek.GetReadyBallCount(), 1);
  const int one = balls(qek);
  // Both out: no ball in either holster.
  qek.flyingBalls.clear();
  qek.SetBallsInUse(2);
  ASSERT_EQ(qek.GetReadyBallCount(), 0);
  const int none = balls(qek);
  EXPECT_GT(two, one + 4) << "both balls in the holsters, against " << one << " with one";
  EXPECT_GT(one, none + 4) << "one ball holstered, against " << none << " with none";
}

// Golden mode shows the gold "GOLD" sparks on the ball rider; none before,
// and none once golden mode has ended.
TEST_F(HorsebackDrawGpu, TheBallRiderShowsItsGoldSparksInGoldenMode) {
  const DuelFighterData data = Data(kQekFighterId, true);
  DuelHarness h(60, &data);
  BattleEffects effects(h);
  rosterduel::StartFacingDuel(h, kQekFighterId, kHorsebackStandIn, 42, false);
  auto& qek = static_cast<kxPlayer_7_QEK&>(h.Fighter(0));
  if (qek.IsRiding() == 0) qek.MountAtOnce();
  for (int32_t i = 0; i < 4; ++i) h.Step();
  LookAtPair(qek);
  // Gold (0xFFD040): red over green well over blue.
  const auto gold = [this] {
    const GpuImage image = DrawOpaque([] { zokxEffectManager::GetInstance()->Draw(); }, -1,
                                      [&] {
                                        for (const char* name : {"TRANSPARENT", "TRANS_EFF", "TRANS_EFF_NEAR"})
                                          if (zokxLayer* layer = set_->GetList().FindLayer(name)) layer->Draw();
                                      });
    return CountWhere(image,
                      [](const std::array<uint8_t, 4>& c) { return c[0] > 0x80 && c[1] > 0x50 && c[0] > c[2] + 0x60; });
  };
  EXPECT_LT(gold(), 4) << "no sparks before golden mode";
  qek.BeginGolden();
  ASSERT_EQ(qek.IsGolden(), 1);
  for (int32_t i = 0; i < 24; ++i) h.Step();
  EXPECT_GT(gold(), 10) << "the gold sparks in golden mode";
  qek.EndGolden(0);
  for (int32_t i = 0; i < 14; ++i) h.Step();
  EXPECT_LT(gold(), 4) << "gone with golden mode";
}

// The gunman on his horse.
TEST_F(HorsebackDrawGpu, TheGunmanRidesHisHorse) {
  RosterDamageTable damage;
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = Data(kQavFighterId, true);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kQavFighterId, kHorsebackStandIn, 42, false);
  auto& qav = static_cast<kxPlayer_7_QAV&>(h.Fighter(0));
  if (qav.IsRiding() == 0) qav.MountAtOnce();
  for (int32_t i = 0; i < 6; ++i) h.Step();
  LookAtPair(qav);
  // Rose: the gunman's clothes (0xFF5070), red well over green and blue.
  ASSERT_NO_FATAL_FAILURE(
      ExpectRiderOnHorse(qav, [](const std::array<uint8_t, 4>& p) { return p[0] > p[1] + 90 && p[0] > p[2] + 70; }));
}

// The horseback fighter on its horse; its HHA taken on foot leaves it in
// the VIQ form, whose pale body shows where none did.
TEST_F(HorsebackDrawGpu, TheHorsebackFighterRidesThenShowsTheVIQBodyAfterItsHHA) {
  RosterDamageTable damage;
  rosterduel::HealthConditions conditions;
  DuelFighterData data = Data(kYek7FighterId, false);
  data.stageWorld = true;
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kYek7FighterId, kHorsebackStandIn, 43, false);
  h.Duel().GetJudge().SetActive();
  auto& yek = static_cast<kxPlayer_7_YEK&>(h.Fighter(0));
  yek.MountAtOnce();
  for (int32_t i = 0; i < 6; ++i) h.Step();
  LookAtPair(yek);
  // Olive: the fighter's clothes (0x98A020), red and green well over blue.
  ASSERT_NO_FATAL_FAILURE(
      ExpectRiderOnHorse(yek, [](const std::array<uint8_t, 4>& p) { return p[0] > p[2] + 50 && p[1] > p[2] + 50; }));

  // Pale: the VIQ body (0xD8E0E8), an even grey brighter than the boots.
  const Pick pale = [](const std::array<uint8_t, 4>& p) {
    return p[0] > 70 && p[2] >= p[0] && p[2] < p[0] + 20 && p[1] >= p[0];
  };
  yek.PutAwayHorse();
  ASSERT_EQ(yek.IsRiding(), 0);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const zokxVector3 at = yek.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 500.0f, at.z + 110.0f), zokxVector3(at.x, at.y, at.z + 110.0f));
  const GpuImage before = DrawFighter(h, 0);
  ASSERT_EQ(before.width, 64u);
  EXPECT_GT(CountDrawn(before, 0, 64), 60) << "the fighter is in view";
  const int paleBefore = CountWhere(before, pale);
  EXPECT_LT(paleBefore, 4) << "no VIQ body before the HHA";
  kxPlayerActionManager& m = yek.GetActionManager();
  m.RequestAction(kYek7Hha, 0);
  m.ApplyRequest();
  int32_t frames = 0;
  for (; frames < 400 && yek.GetModeWord() != 1; ++frames) h.Step();
  ASSERT_LT(frames, 400) << "the HHA ended in the VIQ form";
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const zokxVector3 now = yek.GetPositionRef();
  Look(zokxVector3(now.x, now.y - 500.0f, now.z + 110.0f), zokxVector3(now.x, now.y, now.z + 110.0f));
  EXPECT_GT(CountWhere(DrawFighter(h, 0), pale), paleBefore + 40) << "the VIQ body";
}

// Riding forward, the horseback fighter's horse steps in its walk: each
// step plays the common step dust on the horse, on the floor under it. The
// frames drawn with the effects show sand-coloured dust low on the screen
// where the same frames without them show none.
TEST_F(HorsebackDrawGpu, TheHorsesRidingWalkRaisesStepDustUnderItsHooves) {
  RosterDamageTable damage;
  rosterduel::HealthConditions conditions;
  DuelFighterData data = Data(kYek7FighterId, false);
  data.stageWorld = true;
  DuelHarness h(60, &data);
  BattleEffects effects(h);
  rosterduel::StartFacingDuel(h, kYek7FighterId, kHorsebackStandIn, 47, false);
  h.Duel().GetJudge().SetActive();
  auto& yek = static_cast<kxPlayer_7_YEK&>(h.Fighter(0));
  yek.MountAtOnce();
  ASSERT_EQ(yek.IsRiding(), 1);
  const auto step = [&] {
    h.Step();
    zokxEffectManager::GetInstance()->Ctrl();
  };
  for (int32_t i = 0; i < 4; ++i) step();
  // The dust's sand (0xC8B494): red over green over blue, bright.
  const Pick sand = [](const std::array<uint8_t, 4>& p) {
    return p[0] > 110 && p[0] > p[1] + 5 && p[1] > p[2] + 10 && p[0] < p[2] + 90;
  };
  const auto lowSand = [&](const GpuImage& image) {
    int n = 0;
    for (uint32_t y = image.height / 2; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x)
        if (sand(image.At(x, y))) ++n;
    return n;
  };
  const auto drawn = [&](bool withEffects) {
    return DrawOpaque(
        [&] {
          yek.Draw();
          yek.GetHorse()->Draw();
          if (withEffects) zokxEffectManager::GetInstance()->Draw();
        },
        -1,
        [&] {
          for (const char* name : {"TRANSPARENT", "TRANS_EFF", "TRANS_EFF_NEAR"})
            if (zokxLayer* layer = set_->GetList().FindLayer(name)) layer->Draw();
        });
  };
  const float startX = yek.GetHorse()->GetPositionRef().x;
  h.Pads().SetFrames(0, MakePadFrames({{0, 0, {}}, {h.GetFrame(), kPadRight, {}}, {h.GetFrame() + 90, 0, {}}}));
  int best = 0, bestWithout = 0;
  for (int32_t i = 0; i < 60; ++i) {
    step();
    // From beside the horse, level with its knees, its hooves low on the
    // screen.
    const zokxVector3 at = yek.GetHorse()->GetPositionRef();
    Look(zokxVector3(at.x, at.y - 420.0f, at.z + 90.0f), zokxVector3(at.x, at.y, at.z + 60.0f));
    const int with = lowSand(drawn(true));
    if (with > best) {
      best = with;
      bestWithout = lowSand(drawn(false));
    }
  }
  EXPECT_GT(yek.GetHorse()->GetPositionRef().x, startX + 20.0f) << "the horse walked forward";
  EXPECT_GT(best, bestWithout + 6) << "dust under the hooves";
}

// The gunman's bullet meter drawn as the battle's HUD draws it: its level
// read-out shows the magazine's count (frame n in colour n), set by his own
// motion commands; in act 1 it is hidden.
class GunmanMeterGpu : public FighterMeterGpuFixture {
 protected:
  static constexpr int32_t kId = 39;
  static constexpr const char* kCode = "7qav01";
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FighterMeterGpuFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(InstallSides({&qavs_[0], kId, kCode}, {&qavs_[1], kId, kCode}, kKeepRoundCount));
  }
  void Command(const char* text) {
    kxMotionEventRecord record{};
    std::strncpy(record.text, text, sizeof record.text - 1);
    qavs_[0].ExecMotionCommand(&record, nullptr);
  }
  std::vector<uint32_t> HudImage() {
    HudFrames(3);
    return DrawHud();
  }
  static int32_t Level(const std::vector<uint32_t>& px, int32_t bullets) {
    return CountNear(px, BattleHudDigitColour(bullets), 10);
  }

  kxPlayer_7_QAV qavs_[2];
};

TEST_F(GunmanMeterGpu, TheMeterShowsTheMagazineAsHeShoots) {
  Command("SET_ACT2");
  ASSERT_EQ(qavs_[0].act, 2);
  ASSERT_EQ(qavs_[0].bullets, 10);
  StartHud();
  const std::vector<uint32_t> full = HudImage();
  for (int32_t shot = 0; shot < 7; ++shot) Command("DEC_BULLET");
  ASSERT_EQ(qavs_[0].bullets, 3);
  const std::vector<uint32_t> three = HudImage();
  EXPECT_GT(Level(full, 10), Level(three, 10) + 30) << "ten bullets read out";
  EXPECT_GT(Level(three, 3), Level(full, 3) + 30) << "then three";
  Command("SET_ACT1");
  ASSERT_EQ(qavs_[0].act, 1);
  EXPECT_LT(Level(HudImage(), 3), Level(three, 3) - 30) << "hidden in act 1";
}

}  // namespace
