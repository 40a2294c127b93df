// Seven roster fighters drawn on the OpenGL device (llvmpipe) the way the
// battle draws them, each from its generated files on the duel harness:
// the revolver fighter's companions glowing beside it and its meter's
// chamber lamps going dark as they are called; the replay Stand showing
// its replay body only while it repeats a saved move; the style fighter's
// body swap, the ice pieces of its ice mode and the body of its win pose;
// the flying Stand's downwash blowing under it while it hovers low; the
// cloud fighter's "Dravomi" and its Stand's "QifCloud"; and the
// invisible-style fighter's body fading out in its style.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/effect/kxeffectparam.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"
#include "battle/player/kxpart5_player/yux/kxstand_5_quz.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxpart6_player/voq/kxstand_x_ttt.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battleeffectbuilder.h"
#include "battleeffects.h"
#include "battlehudbuilder.h"
#include "battlemeterbuilder.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxlayer.h"
#include "fighterdrawgpufixture.h"
#include "fightertablebuilder.h"
#include "jjjfighterbuilder.h"
#include "joqfighterbuilder.h"
#include "quyfighterbuilder.h"
#include "kxgameobject.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "fightermetergpufixture.h"
#include "voqfighterbuilder.h"
#include "vozfighterbuilder.h"
#include "yuxfighterbuilder.h"
#include "rosterduel.h"

namespace {

using namespace testsupport;

constexpr int32_t kStandIn = 2;

class RosterDrawGpu : public FighterDrawGpuFixture {
 protected:
  // Starts a duel of `fighter` against the stand-in, both turned to each
  // other in their neutral action; the round's start (the movement reset)
  // when asked.
  static void StartDuel(DuelHarness& h, int32_t fighter, uint32_t seed, bool roundStart) {
    rosterduel::StartNumberedDuel(h, fighter, kStandIn, seed, false);
    if (roundStart) h.Fighter(0).ResetMoveState();
    rosterduel::FaceEachOther(h);
  }
  // One duel frame with the effects' own step, as the frame tasks run them.
  static void Step(DuelHarness& h, int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      h.Step();
      zokxEffectManager::GetInstance()->Ctrl();
    }
  }
  // What `queue` puts into the layers, the translucent layers drawn after
  // the opaque one.
  GpuImage DrawScene(const std::function<void()>& queue) {
    return DrawOpaque(queue, -1, [&] {
      for (const char* name : {"TRANSPARENT", "TRANS_EFF", "TRANS_EFF_NEAR"})
        if (zokxLayer* layer = set_->GetList().FindLayer(name)) layer->Draw();
    });
  }
  // Side 0's fighter and the effects playing.
  GpuImage DrawWithEffects(DuelHarness& h) {
    return DrawScene([&] {
      h.Fighter(0).Draw();
      zokxEffectManager::GetInstance()->Draw();
    });
  }
  // The camera `distance` in front of side 0's fighter (from -y), level
  // with `height`.
  void LookAtFighter(DuelHarness& h, float distance, float height) {
    const zokxVector3& p = h.Fighter(0).GetPositionRef();
    Look(zokxVector3(p.x, p.y - distance, height), zokxVector3(p.x, p.y, height));
  }
  // Texels of the companions' warm glow in columns [fromX, toX).
  static int CountGlow(const GpuImage& image, uint32_t fromX, uint32_t toX) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = fromX; x < toX; ++x) {
        const std::array<uint8_t, 4> p = image.At(x, y);
        if (p[0] > 120 && p[1] > 90 && p[0] > p[2] + 60 && p[1] > p[2] + 40) ++n;
      }
    return n;
  }
};

// ---- The revolver fighter

DuelFighterData JoqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJoqFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

// Before the round starts no companion is out; from its start the six glow
// around the fighter, on both sides of its body; the style button calls one
// companion into the cylinder, where its glow goes out.
TEST_F(RosterDrawGpu, TheRevolverFightersCompanionsGlowBesideItAndGoOutInTheCylinder) {
  const DuelFighterData data = JoqData();
  DuelHarness h(60, &data);
  BattleEffects effects(h);
  StartDuel(h, kJoqFighterId, 81, false);
  auto& joq = static_cast<kxPlayer_5_JOQ&>(h.Fighter(0));
  zokxVector3 breast;
  ASSERT_TRUE(joq.GetCoordPosition(&breast, kxPlayer_5_JOQ::kBreastCoord));
  const zokxVector3 at(joq.GetPositionRef().x, joq.GetPositionRef().y, breast.z);
  Look(zokxVector3(at.x, at.y - 260.0f, at.z), at);
  Step(h, 4);
  const GpuImage before = DrawWithEffects(h);
  ASSERT_EQ(before.width, 64u);
  EXPECT_GT(CountDrawn(before, 24, 40), 40) << "the fighter in view";
  EXPECT_EQ(CountGlow(before, 0, 64), 0) << "no companion before the round";

  joq.ResetMoveState();
  Step(h, 6);
  ASSERT_EQ(joq.CountIdleYovs(), 6);
  const GpuImage out = DrawWithEffects(h);
  const int left = CountGlow(out, 0, 32), right = CountGlow(out, 32, 64);
  EXPECT_GT(left, 2) << "companions on the left of the body";
  EXPECT_GT(right, 2) << "companions on the right of the body";

  // One press calls the first idle companion; it flies to the gun and loads.
  h.Pads().SetFrames(
      0,
      MakePadFrames({{h.GetFrame() / 2 + 1, joq.GetInput().GetButtonMask(9), {}}, {h.GetFrame() / 2 + 3, 0u, {}}}, 30));
  for (int32_t i = 0; i < 90 && joq.GetLoadedCount() == 0; ++i) Step(h);
  ASSERT_EQ(joq.GetLoadedCount(), 1);
  EXPECT_EQ(joq.CountIdleYovs(), 5);
  Step(h, 2);
  const GpuImage loaded = DrawWithEffects(h);
  EXPECT_LT(CountGlow(loaded, 0, 64), left + right) << "the loaded companion's glow is out";
  EXPECT_GT(CountGlow(loaded, 0, 64), 0) << "the other five still glow";
}

// The meter of the revolver fighter drawn as the HUD draws it: its six
// chamber lamps lit while their companions are idle, each dark once its
// companion is called away.
class JoqMeterGpu : public FighterMeterGpuFixture {
 protected:
  static constexpr const char* kCode = "5joq01";
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FighterMeterGpuFixture::SetUp());
    for (kxPlayer_5_JOQ& joq : joqs_)
      for (kxPlayer_5_JOQ::YovSlot& s : joq.yovSlots) s.state = kxPlayer_5_JOQ::kYovIdle;
    ASSERT_NO_FATAL_FAILURE(InstallSides({&joqs_[0], kJoqFighterId, kCode}, {&joqs_[1], kJoqFighterId, kCode}));
  }
  // Texels near the lamp colour in side 0's half of the screen.
  static int CountNear(const std::vector<uint32_t>& px, uint32_t rgba) {
    return FighterMeterGpuFixture::CountNear(px, rgba, 12, 0, kWidth / 2);
  }
  std::vector<uint32_t> Frame() {
    HudFrames(3);
    return DrawHud();
  }

  kxPlayer_5_JOQ joqs_[2];
};

TEST_F(JoqMeterGpu, EachChamberLampGoesDarkAsItsCompanionIsCalled) {
  StartHud();
  const std::vector<uint32_t> idle = Frame();
  const int lamp = CountNear(idle, kBattleMeterLampLit) / 6;
  ASSERT_GT(lamp, 60) << "six lit lamps of about 12 x 12";
  EXPECT_LT(CountNear(idle, kBattleMeterLampDark), lamp / 2) << "no dark lamp while all six are idle";

  // Two companions called to the cylinder, then one of them loaded: two
  // lamps dark, the other four lit.
  joqs_[0].yovSlots[0].state = kxPlayer_5_JOQ::kYovToGun;
  joqs_[0].yovSlots[3].state = kxPlayer_5_JOQ::kYovToGun;
  const std::vector<uint32_t> called = Frame();
  EXPECT_NEAR(CountNear(called, kBattleMeterLampLit), 4 * lamp, lamp / 2);
  EXPECT_NEAR(CountNear(called, kBattleMeterLampDark), 2 * lamp, lamp / 2);
  joqs_[0].yovSlots[0].state = kxPlayer_5_JOQ::kYovLoaded;
  const std::vector<uint32_t> loaded = Frame();
  EXPECT_NEAR(CountNear(loaded, kBattleMeterLampDark), 2 * lamp, lamp / 2);
  // Back to idle (a round's reset): all lit again.
  for (kxPlayer_5_JOQ::YovSlot& s : joqs_[0].yovSlots) s.state = kxPlayer_5_JOQ::kYovIdle;
  const std::vector<uint32_t> reset = Frame();
  EXPECT_NEAR(CountNear(reset, kBattleMeterLampLit), 6 * lamp, lamp / 2);
}

// ---- The replay-Stand fighter

// Out of sight until its owner's second move makes it replay the first; in
// its replay body while it repeats the move; out of sight again after.
TEST_F(RosterDrawGpu, TheReplayStandShowsItsReplayBodyOnlyWhileItRepeatsASavedMove) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJjjFighterId};
  data.standInId = kStandIn;
  DuelHarness h(60, &data);
  rosterduel::StartDuelInRound(h, kJjjFighterId, kStandIn, 7, false);
  auto& jjj = static_cast<kxPlayer_J_JJJ&>(h.Fighter(0));
  kxStand_K_KKK* stand = kxReplayStandOf(&jjj);
  ASSERT_NE(stand, nullptr);
  LookAtFighter(h, 520.0f, 100.0f);
  auto drawStand = [&] { return CountDrawn(DrawScene([&] { stand->Draw(); }), 0, 64); };
  constexpr int32_t kNoSyncMove = 67, kPlainMove = 68, kLight = 5;
  auto settle = [&] {
    for (int32_t i = 0; i < 300 && (stand->replaying != 0 || jjj.GetActionManager().GetCurrentId() != kPlActNut); ++i)
      h.Step();
  };
  for (int32_t i = 0; i < 4; ++i) h.Step();
  EXPECT_EQ(drawStand(), 0) << "out of sight before any replay";
  // The first move saves itself and replays it (the only one saved).
  jjj.GetActionManager().RequestAction(kNoSyncMove, kLight);
  for (int32_t i = 0; i < 120 && stand->replaying == 0; ++i) h.Step();
  ASSERT_NE(stand->replaying, 0);
  settle();
  EXPECT_EQ(drawStand(), 0) << "out of sight after the replay";
  // The second move makes it repeat the first.
  jjj.GetActionManager().RequestAction(kPlainMove, kLight);
  for (int32_t i = 0; i < 120 && stand->replaying == 0; ++i) h.Step();
  ASSERT_NE(stand->replaying, 0);
  EXPECT_EQ(stand->replayTarget.actionId, kNoSyncMove);
  for (int32_t i = 0; i < 4; ++i) h.Step();
  ASSERT_NE(stand->replaying, 0);
  EXPECT_GT(drawStand(), 40) << "the replay body while it repeats the move";
  settle();
  EXPECT_EQ(drawStand(), 0) << "out of sight once the replay is over";
}

// ---- The flying-Stand fighter

// Called out, the flying Stand hovers low over its fighter's spot and its
// downwash (a pale mint gust) blows on the floor under it; raised above
// its height the gust fades out. The Stand and the effects are drawn.
TEST_F(RosterDrawGpu, TheFlyingStandHoversWithItsDownwashWhenLow) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kYuxFighterId};
  data.standInId = kStandIn;
  DuelHarness h(60, &data);
  BattleEffects effects(h);
  StartDuel(h, kYuxFighterId, 13, false);
  for (int32_t side = 0; side < 2; ++side) h.Fighter(side).EnterReadyState();
  auto& yux = static_cast<kxPlayer_5_YUX&>(h.Fighter(0));
  kxStand_5_QUZ* quz = yux.GetQuz();
  ASSERT_NE(quz, nullptr);
  const auto mint = [](const GpuImage& image) {
    return CountWhere(image, [](const std::array<uint8_t, 4>& p) {
      return p[1] > 90 && p[1] > p[0] + 30 && p[1] > p[2] + 12 && p[2] > p[0];
    });
  };
  // The camera beside the fighter's spot, where the Stand hovers.
  const zokxVector3 spot = yux.GetPositionRef();
  const auto draw = [&] {
    Look(zokxVector3(spot.x, spot.y - 640.0f, 90.0f), zokxVector3(spot.x, spot.y, 70.0f));
    return DrawScene([&] {
      quz->Draw();
      zokxEffectManager::GetInstance()->Draw();
    });
  };
  Step(h, 2);
  const GpuImage before = draw();
  ASSERT_EQ(before.width, 64u);
  EXPECT_EQ(mint(before), 0) << "no gust before the Stand is out";

  yux.StandOnAtOnce(0);
  Step(h, 6);
  ASSERT_TRUE(quz->IsModelVisible());
  ASSERT_LE(quz->GetBodyBonePosition().z, kxStand_5_QUZ::kDownwashHeight);
  ASSERT_TRUE(quz->GetEffects()->IsPlaying(kxStand_5_QUZ::kDownwash));
  const GpuImage low = draw();
  EXPECT_GT(CountDrawn(low, 0, 64), 30) << "the Stand in view";
  const int gust = mint(low);
  EXPECT_GT(gust, 20) << "the gust under the hovering Stand";

  // Lifted, the Stand stops blowing: its gust fades out within its fade.
  zokxVector3 high = quz->GetPositionRef();
  high.z += 300.0f;
  quz->SetPosition(high);
  quz->SyncModelTransform();
  ASSERT_GT(quz->GetBodyBonePosition().z, kxStand_5_QUZ::kDownwashHeight);
  quz->UpdateDownwash();
  for (int32_t i = 0; i < kxStand_5_QUZ::kDownwashFade + 4; ++i) zokxEffectManager::GetInstance()->Ctrl();
  EXPECT_LT(mint(draw()), gust / 4) << "the gust has faded";
}

// ---- The invisible-style fighter

// In its style the body fades out over the cycle's second half-second and
// stays nearly invisible until it fades back in: at frame 58 of the cycle
// (opacity 0.001) far fewer of its texels show than at frame 30 (fully
// shown), and what shows at 30 is the body drawn at full strength.
TEST_F(RosterDrawGpu, TheStyleBodyFadesOutDuringTheOpacityCycle) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQuyFighterId};
  data.standInId = kStandIn;
  DuelHarness h(60, &data);
  StartDuel(h, kQuyFighterId, 11, false);
  auto& quy = static_cast<kxPlayer_H_HHH&>(h.Fighter(0));
  LookAtFighter(h, 420.0f, 100.0f);
  Step(h, 2);
  const int plain = CountDrawn(DrawScene([&] { quy.Draw(); }), 0, 64);
  ASSERT_GT(plain, 60) << "its body outside the style";
  quy.StyleOn();
  ASSERT_NE(quy.styleOn, 0);
  auto drawnAt = [&](int32_t frame) {
    for (int32_t i = 0; i < 240 && quy.opacityFrame != frame + 1; ++i) Step(h);
    EXPECT_EQ(quy.opacityFrame, frame + 1);
    return CountDrawn(DrawScene([&] { quy.Draw(); }), 0, 64);
  };
  const int shown = drawnAt(30);
  EXPECT_FLOAT_EQ(quy.GetModelOpacity(), 1.0f);
  EXPECT_GT(shown, 60) << "the style body at full strength";
  const int faded = drawnAt(58);
  EXPECT_LT(quy.GetModelOpacity(), 0.01f);
  EXPECT_LT(faded, shown / 4) << "the faded body: " << faded << " texels against " << shown;
}

// ---- The style fighter

DuelFighterData VozData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVozFighterId};
  data.standInId = kStandIn;
  return data;
}

// The style action swaps the drawn body (its own teal) for the style body's
// grey-blue; the ice mode's move then puts its ice pieces out.
TEST_F(RosterDrawGpu, TheStyleSwapsTheDrawnBodyAndTheIceModeShowsItsIcePieces) {
  const DuelFighterData data = VozData();
  DuelHarness h(60, &data);
  BattleEffects effects(h);
  StartDuel(h, kVozFighterId, 9, false);
  auto& voz = static_cast<kxPlayer_5_VOZ&>(h.Fighter(0));
  auto own = [](const GpuImage& image) {
    return CountWhere(image, [](const std::array<uint8_t, 4>& p) {
      return p[0] < 0x30 && p[1] > 0x60 && p[2] > 0x80 && p[2] > p[1];
    });
  };
  auto style = [](const GpuImage& image) {
    return CountWhere(
        image, [](const std::array<uint8_t, 4>& p) { return p[0] > 0x48 && p[2] > p[0] + 16 && p[1] > p[0] + 8; });
  };
  auto ice = [](const GpuImage& image) {
    return CountWhere(image, [](const std::array<uint8_t, 4>& p) { return p[1] > 200 && p[2] > 200; });
  };
  auto drawIce = [&] {
    LookAtFighter(h, 600.0f, 150.0f);
    const int n = ice(DrawScene([] { zokxEffectManager::GetInstance()->Draw(); }));
    LookAtFighter(h, 420.0f, 100.0f);
    return n;
  };
  LookAtFighter(h, 420.0f, 100.0f);
  Step(h, 4);
  const GpuImage before = DrawScene([&] { voz.Draw(); });
  EXPECT_GT(own(before), 60) << "its own body";
  EXPECT_LT(style(before), 10);
  EXPECT_EQ(drawIce(), 0) << "no ice yet";

  voz.GetActionManager().RequestAction(kxPlayer_5_VOZ::kActStyle, 0);
  voz.GetActionManager().ApplyRequest();
  ASSERT_TRUE(voz.IsStyleOn());
  Step(h, 2);
  const GpuImage styled = DrawScene([&] { voz.Draw(); });
  EXPECT_GT(style(styled), 60) << "the style body";
  EXPECT_LT(own(styled), own(before) / 10) << "its own body no longer drawn";

  // The ice mode's move (its gauge paid), on to the mode.
  h.Duel().GetJudge().SetActive();
  voz.SetGauge(300.0f);
  for (int32_t i = 0; i < 60 && !voz.GetActionManager().IsInFreeState(); ++i) Step(h);
  voz.GetActionManager().RequestAction(kVozHhaAction, 0);
  voz.GetActionManager().ApplyRequest();
  for (int32_t i = 0; i < 400 && !voz.IsHhaMode(); ++i) Step(h);
  ASSERT_TRUE(voz.IsHhaMode());
  Step(h, 2);
  EXPECT_GT(drawIce(), 4) << "the ice pieces and the fog";
  // The fog around the hips shows from the front and from the side, and
  // veils what stands behind it: nowhere is it drawn at its full colour.
  {
    const zokxVector3& p = voz.GetPositionRef();
    const zokxVector3 hips(p.x, p.y, p.z + 98.0f);
    for (const zokxVector3& eye : {zokxVector3(p.x, p.y - 500.0f, hips.z), zokxVector3(p.x - 500.0f, p.y, hips.z)}) {
      SCOPED_TRACE(eye.x == p.x ? "from the front" : "from the side");
      Look(eye, hips);
      const GpuImage alone = DrawScene([&] { voz.Draw(); });
      const GpuImage veiled = DrawScene([&] {
        voz.Draw();
        zokxEffectManager::GetInstance()->Draw();
      });
      int changed = 0;
      for (uint32_t y = 0; y < veiled.height; ++y)
        for (uint32_t x = 0; x < veiled.width; ++x) {
          const std::array<uint8_t, 4> a = alone.At(x, y), b = veiled.At(x, y);
          if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 12) ++changed;
        }
      EXPECT_GT(changed, 100) << "the fog in view";
      EXPECT_EQ(
          CountWhere(veiled, [](const std::array<uint8_t, 4>& q) { return q[0] > 0xD8 && q[1] > 0xE4 && q[2] > 0xF0; }),
          0)
          << "the fog see-through";
    }
    LookAtFighter(h, 420.0f, 100.0f);
  }
  // Each piece's effect stands where the piece's record says it is, also
  // after the fighter moved on.
  auto placedAtRecords = [&] {
    int placed = 0;
    for (int32_t i = 0; i < kxPlayer_5_VOZ::kIceCount; ++i) {
      const int32_t handle = voz.GetEffects()->FindHandle(kxPlayer_5_VOZ::kIceRows[i].name);
      const zokxMatrix44* m = handle >= 0 ? zokxEffectManager::GetInstance()->GetEffectMatrix(handle) : nullptr;
      if (m == nullptr) continue;
      const zokxVector3& want = voz.m_icePieces[i].position;
      EXPECT_NEAR(m->m[0][3], want.x, 0.5f) << kxPlayer_5_VOZ::kIceRows[i].name;
      EXPECT_NEAR(m->m[1][3], want.y, 0.5f) << kxPlayer_5_VOZ::kIceRows[i].name;
      EXPECT_NEAR(m->m[2][3], want.z, 0.5f) << kxPlayer_5_VOZ::kIceRows[i].name;
      ++placed;
    }
    return placed;
  };
  EXPECT_EQ(placedAtRecords(), kxPlayer_5_VOZ::kIceCount);
  const zokxVector3 at = voz.GetPositionRef();
  voz.SetPosition(zokxVector3(at.x + 120.0f, at.y, at.z));
  Step(h, 3);
  EXPECT_EQ(placedAtRecords(), kxPlayer_5_VOZ::kIceCount) << "after the fighter moved";
}

// The win after a round: pose 1 (an even draw of its generator) is held in
// its own body even from the style, pose 2 (an odd draw) in the style body
// even from outside it.
TEST_F(RosterDrawGpu, TheWinPoseIsDrawnInThePosesOwnBody) {
  const DuelFighterData data = VozData();
  DuelHarness h(60, &data);
  auto own = [](const GpuImage& image) {
    return CountWhere(image, [](const std::array<uint8_t, 4>& p) {
      return p[0] < 0x30 && p[1] > 0x60 && p[2] > 0x80 && p[2] > p[1];
    });
  };
  auto style = [](const GpuImage& image) {
    return CountWhere(
        image, [](const std::array<uint8_t, 4>& p) { return p[0] > 0x48 && p[2] > p[0] + 16 && p[1] > p[0] + 8; });
  };
  struct Case {
    const char* name;
    bool styleBefore;
    bool oddDraw;
    bool styleBody;
  } const cases[] = {{"pose 1 from the style", true, false, false}, {"pose 2 from outside it", false, true, true}};
  uint32_t seed = 61;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h, kVozFighterId, seed++, false);
    auto& voz = static_cast<kxPlayer_5_VOZ&>(h.Fighter(0));
    LookAtFighter(h, 420.0f, 100.0f);
    if (c.styleBefore) voz.StyleOn(false);
    Step(h, 2);
    const GpuImage before = DrawScene([&] { voz.Draw(); });
    EXPECT_GT(c.styleBefore ? style(before) : own(before), 60) << "the body it wins in";
    // A generator state whose next draw has the wanted parity.
    uint64_t state = 1;
    for (;; ++state) {
      voz.SetRandomState(state);
      if (((voz.Rand() & 1u) != 0) == c.oddDraw) break;
    }
    voz.SetRandomState(state);
    voz.GetActionManager().RequestAction(145, 0);
    voz.GetActionManager().ApplyRequest();
    Step(h, 4);
    const GpuImage pose = DrawScene([&] { voz.Draw(); });
    EXPECT_GT(c.styleBody ? style(pose) : own(pose), 60) << "the pose's body";
    EXPECT_LT(c.styleBody ? own(pose) : style(pose), 10) << "and not the other";
  }
}

// ---- The cloud fighter

// The Stand strike of a fighter of the first variation, its Stand out:
// the violet "Dravomi" on the fighter's "t0" and "QifCloud" on the
// Stand's; the Stand's cloud gone, the fighter's still shows; none before
// the move nor after its end.
TEST_F(RosterDrawGpu, TheStandStrikeShowsDravomiOnTheFighterAndQifCloudOnTheStand) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVoqFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  DuelHarness h(60, &data);
  BattleEffects effects(h);
  StartDuel(h, kVoqFighterId, 17, false);
  auto& voq = static_cast<kxPlayer_X_WWW&>(h.Fighter(0));
  kxStand_X_TTT* ttt = voq.GetTtt();
  ASSERT_NE(ttt, nullptr);
  voq.SetVariationBits(1);
  voq.StandOnAtOnce(0);
  Step(h, 4);
  // From the front of the duel line, level with "t0" at the feet.
  const zokxVector3& p = voq.GetPositionRef();
  Look(zokxVector3(p.x, p.y - 520.0f, 30.0f), zokxVector3(p.x, p.y, 20.0f));
  auto violet = [](const GpuImage& image) {
    return CountWhere(
        image, [](const std::array<uint8_t, 4>& c) { return c[2] > 0x80 && c[2] > c[1] + 0x50 && c[0] > c[1] + 0x20; });
  };
  auto clouds = [&] { return violet(DrawScene([] { zokxEffectManager::GetInstance()->Draw(); })); };
  EXPECT_LT(clouds(), 4) << "no cloud before the move";
  kxPlayerActionManager& actions = voq.GetActionManager();
  ASSERT_TRUE(actions.RequestActionEx(70, 5, true, false, 0, -1));
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), 70);
  ASSERT_EQ(voq.dravomiActive, 1);
  ASSERT_EQ(ttt->qifCloudActive, 1);
  // Grown to their full size.
  Step(h, 24);
  const int both = clouds();
  EXPECT_GT(both, 20) << "both clouds";
  ttt->EndQifCloud(false);
  Step(h, 2);
  const int fighters = clouds();
  EXPECT_GT(fighters, 10) << "the fighter's own";
  EXPECT_LT(fighters, both - 10) << "the Stand's cloud was part of it";
  actions.RequestAction(kPlActNut, 0);
  actions.ApplyRequest();
  Step(h, 14);
  EXPECT_LT(clouds(), 4) << "gone with the move's end";
}

}  // namespace
