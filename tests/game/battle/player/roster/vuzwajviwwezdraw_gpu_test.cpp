// Fighters of the generated data drawn on the OpenGL device (llvmpipe) the
// way the battle draws them, each by its own draw step under a camera beside
// it: the flyer's body lifted off the floor in flight, the clone fighter's
// two clones beside its Stand during Bunshin, the Fury fighter's hair in the
// mode, the ripple fighter's glowing part once its toggle switches the
// ability on, and the hair fighter's raised hair in its stand-hair mode.
// Their meters drawn as the HUD draws them from layouts
// generated from the meters' part tables: the flyer's bar falling with its
// flight gauge, the magnet, electric and stand-power bars following their
// gauges, and the projectile fighter's frame lit only against a listed
// opponent.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "charactermodelbuilder.h"
#include "actionduel.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart4_player/zuk/kxstand_4_kez.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "database/kxplayerparam.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battlehudbuilder.h"
#include "battlehudsidebuilder.h"
#include "battlemeterbuilder.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fighterdrawgpufixture.h"
#include "fightertablebuilder.h"
#include "quvfighterbuilder.h"
#include "kxeventmanager.h"
#include "kxgameobject.h"
#include "ripplewezfighterbuilder.h"
#include "syntheticfighterbuilder.h"
#include "uiscreengpufixture.h"
#include "viwfighterbuilder.h"
#include "vuzfighterbuilder.h"
#include "wajfighterbuilder.h"
#include "rosterduel.h"

namespace {

using namespace testsupport;

constexpr int32_t kFlyerStandIn = 2;

DuelFighterData RosterData(int32_t id, int32_t standIn = kFlyerStandIn) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {id};
  data.standInId = standIn;
  data.skills = true;
  return data;
}

// Both sides facing each other in their neutral action, the round begun.
void StartDuel(DuelHarness& h, int32_t id, uint32_t seed) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, id, h.StandInId(), seed, false);
}

// The pad rows from the harness's next logic frame on.
void Play(DuelHarness& h, std::vector<PadRow> rows) {
  const int32_t from = h.GetFrame() / 2 + 1;
  for (PadRow& r : rows) r.frame += from;
  h.Pads().SetFrames(0, MakePadFrames(rows, 30));
}

template <class Pred>
bool StepUntil(DuelHarness& h, Pred done, int32_t steps) {
  for (int32_t i = 0; i < steps; ++i) {
    h.Step();
    if (done()) return true;
  }
  return false;
}

// Texels within `tolerance` of a colour (0xRRGGBBAA) in each channel.
int CountNear(const GpuImage& image, uint32_t rgba, int tolerance) {
  int n = 0;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const std::array<uint8_t, 4> p = image.At(x, y);
      bool near = true;
      for (int c = 0; c < 3; ++c) {
        const int want = static_cast<int>((rgba >> (24 - 8 * c)) & 0xFF);
        if (p[c] > want + tolerance || p[c] + tolerance < want) near = false;
      }
      if (near) ++n;
    }
  return n;
}

// The rows [first, last] holding drawn texels (-1, -1 for none).
std::array<int, 2> DrawnRows(const GpuImage& image) {
  std::array<int, 2> rows = {-1, -1};
  for (uint32_t y = 0; y < image.height; ++y) {
    bool any = false;
    for (uint32_t x = 0; x < image.width && !any; ++x) {
      const std::array<uint8_t, 4> p = image.At(x, y);
      any = p[0] + p[1] + p[2] > 60;
    }
    if (!any) continue;
    if (rows[0] < 0) rows[0] = static_cast<int>(y);
    rows[1] = static_cast<int>(y);
  }
  return rows;
}

class FlyerCloneFuryRippleDrawGpu : public FighterDrawGpuFixture {};

// The flyer's take-off (down, down-back, back and light) lifts it: seen
// from beside it at the floor's height, the body drawn in flight has left
// the floor's row its feet stood on, and it stays in view above it.
TEST_F(FlyerCloneFuryRippleDrawGpu, TheFlyersBodyIsDrawnAboveTheFloorInFlight) {
  RosterDamageTable damage;
  const DuelFighterData data = RosterData(kVuzFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kVuzFighterId, 41);
  auto& vuz = static_cast<kxPlayer_3_VUZ&>(h.Fighter(0));
  const zokxVector3 at = vuz.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 600.0f, 120.0f), zokxVector3(at.x, at.y, 120.0f));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  const GpuImage onFoot = DrawFighter(h, 0);
  ASSERT_EQ(onFoot.width, 64u);
  const std::array<int, 2> footRows = DrawnRows(onFoot);
  ASSERT_GE(footRows[0], 0) << "the fighter is in view";
  const uint32_t light = vuz.GetInput().GetButtonMask(5);
  Play(h, {{0, kPadDown, {}}, {1, kPadDown | kPadLeft, {}}, {2, kPadLeft | light, {}}, {4, 0u, {}}});
  ASSERT_TRUE(StepUntil(
      h, [&] { return vuz.flying != 0; }, 120))
      << "the take-off starts the flight";
  ASSERT_TRUE(StepUntil(
      h, [&] { return vuz.GetPositionRef().z > at.z + 40.0f; }, 240))
      << "it rises";
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const GpuImage flying = DrawFighter(h, 0);
  const std::array<int, 2> flightRows = DrawnRows(flying);
  ASSERT_GE(flightRows[0], 0) << "the flying fighter is in view";
  // The image's first row is the top of the screen: the feet's row is the
  // last drawn one.
  EXPECT_LT(flightRows[1], footRows[1] - 2) << "no longer down to the floor: " << footRows[1] << " on foot";
  EXPECT_LT(flightRows[0], footRows[0]) << "the whole body lifted";
}

// Bunshin: the Stand's two clones, in the Stand's own look, replay its poses
// of a tenth and a fifth of a second ago while the fighter moves, so that
// they are drawn beside it; while its side is time-stopped they are not
// drawn.
TEST_F(FlyerCloneFuryRippleDrawGpu, DuringBunshinTwoClonesAreDrawnBesideTheStand) {
  RosterDamageTable damage;
  // The clone fighter has the stand-in's usual id.
  DuelFighterData data = RosterData(kCloneFighterId, 7);
  data.stageWorld = true;
  if (const SyntheticFighterSpec* stand = FindSyntheticCompanion(kCloneStandId)) {
    CharacterSpec clone;
    clone.id = kCloneCharaId;
    clone.code = stand->code;
    clone.row = SyntheticFighterRow(*stand);
    data.companions.push_back(clone);
  }
  DuelHarness h(60, &data);
  StartDuel(h, kCloneFighterId, 43);
  auto& waj = static_cast<kxPlayer_3_WAJ&>(h.Fighter(0));
  kxStand_3_KOJ* koj = waj.GetKoj();
  ASSERT_NE(koj, nullptr);
  const zokxVector3 at = waj.GetPositionRef();
  Look(zokxVector3(at.x + 100.0f, at.y - 500.0f, 110.0f), zokxVector3(at.x + 100.0f, at.y, 110.0f));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  const GpuImage before = DrawFighter(h, 0);
  ASSERT_EQ(before.width, 64u);
  waj.StandOnAtOnce(1);
  for (int32_t i = 0; i < 20; ++i) h.Step();
  ASSERT_TRUE(waj.IsStandOut());
  koj->StartBunshin();
  ASSERT_TRUE(waj.IsBunshinOn());
  // The fighter glides forward, its Stand with it: the clones, a tenth and
  // a fifth of a second behind, trail the Stand.
  for (int32_t i = 0; i < 24; ++i) {
    zokxVector3 p = waj.GetPositionRef();
    p.x += 5.0f;
    waj.SetPosition(p);
    h.Step();
  }
  ASSERT_TRUE(koj->AreClonesShown());
  const GpuImage during = DrawFighter(h, 0);
  // The Stand's violet look, which the fighter's blue clothes do not show.
  auto violet = [](const std::array<uint8_t, 4>& p) { return p[2] > p[1] + 40 && p[0] > p[1] + 20; };
  // The first and last columns holding at least two violet texels.
  auto span = [&](const GpuImage& image) {
    std::array<int, 2> cols = {-1, -1};
    for (uint32_t x = 0; x < image.width; ++x) {
      int n = 0;
      for (uint32_t y = 0; y < image.height; ++y) n += violet(image.At(x, y)) ? 1 : 0;
      if (n < 2) continue;
      if (cols[0] < 0) cols[0] = static_cast<int>(x);
      cols[1] = static_cast<int>(x);
    }
    return cols;
  };
  EXPECT_LT(CountWhere(before, violet), 4) << "nothing of the Stand's look before";
  // The side's time stop hides the clones and leaves the Stand.
  waj.ownSideTimeStopped = 1;
  ASSERT_FALSE(koj->AreClonesShown());
  const GpuImage standAlone = DrawFighter(h, 0);
  waj.ownSideTimeStopped = 0;
  const int withClones = CountWhere(during, violet), alone = CountWhere(standAlone, violet);
  EXPECT_GT(withClones, alone + 20) << "the clones in the Stand's look";
  const std::array<int, 2> clonesSpan = span(during), standSpan = span(standAlone);
  ASSERT_GE(standSpan[0], 0) << "the Stand is drawn";
  EXPECT_GT(clonesSpan[1] - clonesSpan[0], standSpan[1] - standSpan[0] + 2) << "beside it, not over it";
}

// The Fury fighter's hair models: absent before the mode, drawn in red on
// its head once the provocation (down, down-forward, forward and light) has
// started the mode.
TEST_F(FlyerCloneFuryRippleDrawGpu, InFuryTheFuryFightersHairIsDrawn) {
  RosterDamageTable damage;
  const DuelFighterData data = RosterData(kFuryFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kFuryFighterId, 45);
  auto& viw = static_cast<kxPlayer_4_VIW&>(h.Fighter(0));
  const zokxVector3 at = viw.GetPositionRef();
  // Beside the fighter at its head.
  Look(zokxVector3(at.x, at.y - 300.0f, 170.0f), zokxVector3(at.x, at.y, 170.0f));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  const GpuImage before = DrawFighter(h, 0);
  ASSERT_EQ(before.width, 64u);
  EXPECT_GT(CountDrawn(before, 0, 64), 60) << "the fighter is in view";
  const int red = CountHue(before, 0, 70);
  EXPECT_LT(red, 4) << "no hair outside the mode";
  const uint32_t light = viw.GetInput().GetButtonMask(5);
  Play(h,
       {{0, kPadDown, {}}, {1, kPadDown | kPadRight, {}}, {2, kPadRight, {}}, {3, kPadRight | light, {}}, {5, 0u, {}}});
  ASSERT_TRUE(StepUntil(
      h, [&] { return viw.fury != 0; }, 400))
      << "the provocation starts the mode";
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const zokxVector3 now = viw.GetPositionRef();
  Look(zokxVector3(now.x, now.y - 300.0f, 170.0f), zokxVector3(now.x, now.y, 170.0f));
  EXPECT_GT(CountHue(DrawFighter(h, 0), 0, 70), red + 6) << "the hair on its head";
}

// The ripple fighter's toggle (its special move 112) switches the ability
// on: the glowing part its "STCD" text names is drawn on its chest, where
// nothing of its colour showed before; switched off it goes again.
TEST_F(FlyerCloneFuryRippleDrawGpu, TheRippleFightersToggleShowsItsAbilityPart) {
  RosterDamageTable damage;
  const DuelFighterData data = RosterData(kRippleWezFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kRippleWezFighterId, 47);
  auto& wez = static_cast<kxPlayer_3_WEZ&>(h.Fighter(0));
  ASSERT_STREQ(wez.partName.c_str(), kRippleWezAbilityPart);
  const zokxVector3 at = wez.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 350.0f, 130.0f), zokxVector3(at.x, at.y, 130.0f));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  // The part's gold (as the body stores it, under the glare, lit up to a
  // third brighter): green under red, hardly any blue, unlike the skin's.
  const uint32_t stored = GlareSafeColour(0xF0C040FFu);
  const int red = static_cast<int>(stored >> 24);
  const auto gold = [red](const GpuImage& image) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) {
        const std::array<uint8_t, 4> p = image.At(x, y);
        if (p[0] >= red - 20 && p[1] * 10 >= p[0] * 6 && p[1] * 10 <= p[0] * 9 && p[2] * 10 <= p[0] * 4) ++n;
      }
    return n;
  };
  const GpuImage off = DrawFighter(h, 0);
  ASSERT_EQ(off.width, 64u);
  EXPECT_GT(CountDrawn(off, 0, 64), 60) << "the fighter is in view";
  const int before = gold(off);
  EXPECT_LT(before, 3) << "no ability part while it is off";
  kxPlayerActionManager& actions = wez.GetActionManager();
  actions.RequestAction(112, 15);
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), 112);
  ASSERT_TRUE(StepUntil(
      h, [&] { return wez.IsAbilityOn(); }, 120))
      << "the toggle switches it on";
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const int on = gold(DrawFighter(h, 0));
  EXPECT_GT(on, before + 4) << "the part on its chest";
  wez.AbilityOff(false);
  h.Step();
  EXPECT_LT(gold(DrawFighter(h, 0)), 3) << "gone with the ability";
}

// The hair fighter's style move (down, down-forward, forward and light)
// raises its hair: the raised hair's colour is drawn over its head, where
// it showed nothing before; laid down again it goes.
TEST_F(FlyerCloneFuryRippleDrawGpu, TheHairFightersStyleMoveRaisesItsHair) {
  RosterDamageTable damage;
  const DuelFighterData data = RosterData(kQuvFighterId);
  DuelHarness h(60, &data);
  StartDuel(h, kQuvFighterId, 49);
  auto& quv = static_cast<kxPlayer_4_QUV&>(h.Fighter(0));
  const zokxVector3 at = quv.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 300.0f, 170.0f), zokxVector3(at.x, at.y, 170.0f));
  for (int32_t i = 0; i < 6; ++i) h.Step();
  // The hair as the body stores it, under the glare.
  const uint32_t kRaisedHair = GlareSafeColour(0xC040E0FFu);
  const GpuImage down = DrawFighter(h, 0);
  ASSERT_EQ(down.width, 64u);
  EXPECT_GT(CountDrawn(down, 0, 64), 60) << "the fighter is in view";
  const int before = CountNear(down, kRaisedHair, 40);
  EXPECT_LT(before, 3) << "its hair lies down outside the mode";
  quv.SetGauge(300.0f);
  const uint32_t light = quv.GetInput().GetButtonMask(5);
  Play(h,
       {{0, kPadDown, {}}, {1, kPadDown | kPadRight, {}}, {2, kPadRight, {}}, {3, kPadRight | light, {}}, {5, 0u, {}}});
  ASSERT_TRUE(StepUntil(
      h, [&] { return quv.standHairMode != 0; }, 200))
      << "the style move raises it";
  for (int32_t i = 0; i < 4; ++i) h.Step();
  const zokxVector3 now = quv.GetPositionRef();
  Look(zokxVector3(now.x, now.y - 300.0f, 170.0f), zokxVector3(now.x, now.y, 170.0f));
  EXPECT_GT(CountNear(DrawFighter(h, 0), kRaisedHair, 40), before + 6) << "the raised hair over its head";
  quv.LeaveStandHair(false, true);
  h.Step();
  EXPECT_LT(CountNear(DrawFighter(h, 0), kRaisedHair, 40), 3) << "laid down again";
}

// ---- The meters

// The HUD of a duel between two fighters of the test's classes, each side's
// meter built from the generated layout of its fighter's part table.
class RosterMeterGpu : public FighterMeterGpuFixture {
 protected:
  void Install(const Side& side0, const Side& side1) {
    ASSERT_NO_FATAL_FAILURE(InstallSides(side0, side1));
    StartHud(3);
  }
  void Frames(int32_t n) { HudFrames(n); }
  std::vector<uint32_t> Draw() { return DrawHud(); }
  static int32_t BarLength(const std::vector<uint32_t>& px) { return MeterBarLength(px); }
  // How many pixels of side 0's meter node area, from its plate under the
  // bar to above it, are of the colour.
  static int32_t CountInMeter(const std::vector<uint32_t>& px, uint32_t rgba, int32_t tolerance) {
    const auto x = static_cast<uint32_t>(MeterNodeX()), y = static_cast<uint32_t>(MeterNodeY());
    return CountNear(px, rgba, tolerance, x - 10, x + static_cast<uint32_t>(kBattleMeterBarWidth) + 10, y - 20,
                     y + static_cast<uint32_t>(kBattleMeterBarHeight) + 10);
  }
};

constexpr int32_t kFullBar = static_cast<int32_t>(kBattleMeterBarWidth);

// While the flyer flies its own gauge step drains the flight gauge, and the
// bar falls with it: full at the take-off, half after half the gauge's
// frames, empty at the end; on foot it holds.
TEST_F(RosterMeterGpu, TheFlyersBarFallsWithItsFlightGaugeWhileItFlies) {
  kxPlayer_3_VUZ vuz;
  kxPlayer_A_AAA other;
  ASSERT_NO_FATAL_FAILURE(Install({&vuz, kVuzFighterId, "3vuz01"}, {&other, 99, "2quj01"}));
  vuz.flyingGaugeDecStep = -0.25f;
  EXPECT_NEAR(BarLength(Draw()), kFullBar, 3) << "a full gauge before the flight";
  vuz.flying = 1;
  struct Step {
    int32_t frames;
    int32_t bar;
  } const steps[] = {{200, kFullBar / 2}, {100, kFullBar / 4}, {100, 0}};
  for (const Step& s : steps) {
    for (int32_t i = 0; i < s.frames; ++i) {
      vuz.StepFlightGauge();
      Frames(1);
    }
    SCOPED_TRACE(vuz.flightGauge.GetValue());
    EXPECT_NEAR(BarLength(Draw()), s.bar, 3);
  }
  // Landed (not crouching): the gauge and its bar hold.
  vuz.flying = 0;
  vuz.flightGauge.SetClamped(50.0f);
  for (int32_t i = 0; i < 20; ++i) {
    vuz.StepFlightGauge();
    Frames(1);
  }
  EXPECT_NEAR(BarLength(Draw()), kFullBar / 2, 3);
}

// The magnet fighter's bar follows its magnet gauge, 200 the full bar; the
// stand-power fighter's follows the stand power its "ADD_STAND_GAUGE"
// command changes, kept within 0 to 100.
TEST_F(RosterMeterGpu, TheMagnetBarFollowsItsGauge) {
  {
    kxPlayer_3_VEJ vej;
    kxPlayer_A_AAA other;
    ASSERT_NO_FATAL_FAILURE(Install({&vej, 87, "3vej01"}, {&other, 99, "2quj01"}));
    for (const float value : {0.0f, 100.0f, 200.0f}) {
      SCOPED_TRACE(value);
      vej.magnetGauge.SetClamped(value);
      Frames(2);
      EXPECT_NEAR(BarLength(Draw()), static_cast<int32_t>(value / 200.0f * kBattleMeterBarWidth), 3);
    }
  }
}

// The electric fighter's bar, its Stand's electricity of 0 to 200 in two
// halves on one row: the first half fills up to 100, the second beyond it.
TEST_F(RosterMeterGpu, TheElectricBarFollowsTheStandsElectricity) {
  kxPlayer_4_ZUK zuk;
  kxStand_4_KEZ kez;
  zuk.stand = &kez;
  kxPlayer_A_AAA other;
  ASSERT_NO_FATAL_FAILURE(Install({&zuk, 30, "4zuk01"}, {&other, 99, "2quj01"}));
  kez.drainStep = kez.standStep = kez.recoverStep = 0.0f;
  struct Step {
    float electricity;
    int32_t bar;
  } const steps[] = {{20.0f, kFullBar / 5}, {50.0f, kFullBar / 2}, {100.0f, kFullBar}, {0.0f, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.electricity);
    kez.electricity.SetClamped(s.electricity);
    kez.charged = 1;
    Frames(2);
    EXPECT_NEAR(BarLength(Draw()), s.bar, 3);
  }
  zuk.stand = nullptr;
}

TEST_F(RosterMeterGpu, TheStandPowerBarFollowsItsGaugeCommand) {
  kxPlayer_3_QAZ qaz;
  kxPlayer_A_AAA other;
  ASSERT_NO_FATAL_FAILURE(Install({&qaz, 28, "3qaz01"}, {&other, 99, "2quj01"}));
  qaz.recoveryStep = qaz.drainStep = 0.0f;
  struct Step {
    float add;
    int32_t bar;
  } const steps[] = {{-30.0f, kFullBar / 5}, {150.0f, kFullBar}, {-75.0f, kFullBar / 4}};
  qaz.standPower.SetClamped(50.0f);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.add);
    kxMotionEventRecord command{};
    std::snprintf(command.text, sizeof command.text, "%s", "ADD_STAND_GAUGE");
    command.value = s.add;
    if (s.add > 100.0f) qaz.standPower.SetClamped(50.0f);
    qaz.ExecMotionCommand(&command, nullptr);
    Frames(2);
    EXPECT_NEAR(BarLength(Draw()), s.bar, 3);
  }
}

// The projectile fighter's frame shows only against the listed opponents
// (the magnet fighter 87 among them), and not against another.
TEST_F(RosterMeterGpu, TheProjectileFightersFrameLightsOnlyAgainstAListedOpponent) {
  // The frame is the meter's plate under its row.
  constexpr uint32_t kPlate = 0x202030FFu;
  struct Case {
    int32_t opponent;
    const char* code;
    bool lit;
  } const cases[] = {{87, "3vej01", true}, {99, "2quj01", false}};
  int32_t litCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponent);
    kxPlayer_3_JUQ juq;
    kxPlayer_3_VEJ vej;
    kxPlayer_A_AAA plain;
    kxPlayer* opponent = c.opponent == 87 ? static_cast<kxPlayer*>(&vej) : &plain;
    ASSERT_NO_FATAL_FAILURE(Install({&juq, 24, "3juq01"}, {opponent, c.opponent, c.code}));
    EXPECT_EQ(juq.bonusFlag != 0, c.lit);
    const int32_t plate = CountInMeter(Draw(), kPlate, 6);
    if (c.lit) {
      EXPECT_GT(plate, 100) << "the frame";
      litCount = plate;
    } else {
      EXPECT_LT(plate, litCount / 4 + 1) << "no frame";
    }
    ReleaseWidgets();
  }
}

}  // namespace
