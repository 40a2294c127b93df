// Fighters of the army and time-stop kinds drawn on the OpenGL device
// (llvmpipe) the way the battle draws them: a duel harness with roster sides
// on the generated data, the fighters and their skill objects drawn by
// their own draw steps under a camera beside them, texels of a part's
// colour counted before and after what the case plays; and the team
// fighter's aging meter drawn as the HUD draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_ghha_l.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd_unitcontroller.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "duelharness.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "effectfixture.h"
#include "fighterdrawgpufixture.h"
#include "fightermetergpufixture.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelmaterial.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "state/rxrenderstatedesc.h"
#include "rosterduel.h"
#include "syntheticfighterbuilder.h"
#include "wajfighterbuilder.h"
#include "wojfighterbuilder.h"
#include "xuvfighterbuilder.h"
#include "yekfighterbuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kArmyStandIn = kCloneFighterId;

DuelFighterData RosterData(int32_t id, bool skills) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {id};
  data.standInId = kArmyStandIn;
  data.skills = skills;
  return data;
}

class ArmyAndTimeStopDrawGpu : public FighterDrawGpuFixture {
 protected:
  // The fighters and every skill object of the duel.
  GpuImage DrawAll(DuelHarness& h) {
    kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
    return DrawOpaque(
        [&] {
          for (int32_t side = 0; side < 2; ++side) h.Fighter(side).Draw();
          if (objects != nullptr)
            for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next()) o->Draw();
        },
        -1);
  }
  static void Steps(DuelHarness& h, int32_t n) {
    for (int32_t i = 0; i < n; ++i) h.Step();
  }
};

// The soldiers' sand (200, 170, 100) and the tanks' dark green (40, 70, 40),
// which neither fighter wears (the army fighter wears olive, its opponent
// slate blue, both with brown hands).
bool Sand(const std::array<uint8_t, 4>& p) {
  return p[0] > 150 && p[1] > 125 && p[0] > p[1] && p[0] < p[1] + 50 && p[1] > p[2] + 35;
}
bool TankGreen(const std::array<uint8_t, 4>& p) {
  return p[1] > 50 && p[1] < 95 && p[1] > p[0] + 18 && p[1] > p[2] + 18;
}
// Columns holding at least one texel of the colour.
std::vector<bool> ColumnsOf(const GpuImage& image, bool (*pick)(const std::array<uint8_t, 4>&)) {
  std::vector<bool> columns(image.width, false);
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x)
      if (pick(image.At(x, y))) columns[x] = true;
  return columns;
}

// The army fighter's style switch: before it the soldiers stand in formation
// and no tank shows; a frame after it the tanks stand where the soldiers
// stood and the soldiers are gone.
TEST_F(ArmyAndTimeStopDrawGpu, TheArmysStyleSwitchPutsTheTanksWhereTheSoldiersStood) {
  RosterDamageTable damage;
  ScopedEffectManager effects{StillEffectFactories()};
  const DuelFighterData data = RosterData(kXuvFighterId, true);
  DuelHarness h(60, &data);
  rosterduel::StartFacingDuel(h, kXuvFighterId, kArmyStandIn, 7, false);
  auto& xuv = static_cast<kxPlayer_D_DDD&>(h.Fighter(0));
  Steps(h, 60);
  // From beside the army, a little above: the fighter and its formation.
  const zokxVector3 at = xuv.GetPositionRef();
  Look(zokxVector3(at.x, at.y - 700.0f, 150.0f), zokxVector3(at.x, at.y, 20.0f));
  const GpuImage army = DrawAll(h);
  ASSERT_EQ(army.width, 64u);
  EXPECT_GT(CountDrawn(army, 0, 64), 60) << "the fighter is in view";
  const int soldiers = CountWhere(army, Sand);
  EXPECT_GT(soldiers, 20) << "the soldiers in formation";
  EXPECT_LT(CountWhere(army, TankGreen), 3) << "no tank before the switch";

  kxPlayerActionManager& m = xuv.GetActionManager();
  m.RequestAction(112, 0);
  m.ApplyRequest();
  ASSERT_EQ(xuv.unitMode, 1);
  int32_t frames = 0;
  for (; frames < 120 &&
         xuv.Units().groupState[kxPlayer_D_DDD_UnitController::kTanks] != kxPlayer_D_DDD_UnitController::kFollow;
       ++frames)
    h.Step();
  ASSERT_LT(frames, 120) << "the tanks came out";
  Steps(h, 4);
  const GpuImage tanks = DrawAll(h);
  const int tankTexels = CountWhere(tanks, TankGreen);
  EXPECT_GT(tankTexels, 20) << "the tanks out";
  EXPECT_LT(CountWhere(tanks, Sand), soldiers / 4) << "the soldiers gone";
  // The tanks cover the columns the soldiers stood in.
  const std::vector<bool> soldierColumns = ColumnsOf(army, Sand);
  const std::vector<bool> tankColumns = ColumnsOf(tanks, TankGreen);
  int stood = 0, covered = 0;
  for (uint32_t x = 0; x < 64; ++x)
    if (soldierColumns[x]) {
      ++stood;
      if (tankColumns[x]) ++covered;
    }
  ASSERT_GT(stood, 4);
  EXPECT_GE(covered, stood / 2) << "of " << stood << " columns the soldiers stood in";
}

// The cull codes the render bridge holds for the fighter's body models (not
// the face's), one a model: 0 none, 1 front faces, 2 back faces.
std::vector<uint32_t> BodyCullCodes(kxPlayer& fighter) {
  std::vector<uint32_t> codes;
  kxGameObjDraw* draw = fighter.GetModel();
  if (draw == nullptr) return codes;
  zokxVector<zokxClump*> clumps;
  draw->GetMainPlayer().FindClumps(nullptr, &clumps, true);
  std::vector<const zokxModel*> seen;
  for (zokxClump* clump : clumps) {
    if (clump == nullptr) continue;
    clump->ForEachModel([&](zokxModel* m) {
      if (std::find(seen.begin(), seen.end(), m) != seen.end()) return;
      seen.push_back(m);
      if (m->GetChunk() == nullptr || std::strstr(kxObjectNames::ChunkName(m), "_f") != nullptr) return;
      const zorxModelPolygon* polygon = zorxFindModelPolygon(m->GetChunk()->modelKey, 0, 0);
      if (polygon == nullptr || polygon->materials.empty() || polygon->materials[0] == nullptr) return;
      codes.push_back(static_cast<uint32_t>((polygon->materials[0]->renderState.state->rasterizer >> 1) & 3));
    });
  }
  return codes;
}

// The army fighter's body is drawn from the outside only (its back faces
// culled). When its super attack's cinematic shows it mirrored, the
// leader's demo mirrors the body's culling with it (front faces culled, as
// the mirror turns the faces round), so the mirrored body still shows;
// releasing the opponent puts the culling back.
TEST_F(ArmyAndTimeStopDrawGpu, TheArmysMirroredCinematicMirrorsItsBodysCulling) {
  RosterDamageTable damage;
  ScopedEffectManager effects{StillEffectFactories()};
  const DuelFighterData data = RosterData(kXuvFighterId, false);
  DuelHarness h(60, &data);
  // On side 1, whose cinematic is the mirrored one.
  rosterduel::StartFacingDuel(h, kArmyStandIn, kXuvFighterId, 7, false);
  auto& xuv = static_cast<kxPlayer_D_DDD&>(h.Fighter(1));
  Steps(h, 60);
  const zokxVector3 at = xuv.GetPositionRef();
  const auto draw = [&] {
    Look(zokxVector3(at.x, at.y - 260.0f, 90.0f), zokxVector3(at.x, at.y, 80.0f));
    return CountDrawn(DrawFighter(h, 1), 0, 64);
  };
  const int plain = draw();
  ASSERT_GT(plain, 60) << "the fighter is in view";
  const std::vector<uint32_t> built = BodyCullCodes(xuv);
  // The boxes of the body from the outside only; its small props (the
  // helicopters' coordinates) from both sides.
  EXPECT_GT(std::count(built.begin(), built.end(), 2u), 10) << "the body's boxes in the bridge";
  std::vector<uint32_t> swapped = built;
  for (uint32_t& code : swapped) code = code == 2u ? 1u : code == 1u ? 2u : code;

  // The super attack's leader, as the attack starts it, up to its demo.
  xuv.StartGhhaLeader();
  xuv.GetActionManager().ApplyRequest();
  for (int32_t i = 0; i < 60 && xuv.modelsMirrored == 0; ++i) h.Step();
  ASSERT_NE(xuv.GetModelFlip(), 0) << "the cinematic shows the fighter mirrored";
  EXPECT_EQ(xuv.modelsMirrored, 1);
  const int mirrored = draw();
  EXPECT_EQ(BodyCullCodes(xuv), swapped) << "the culling mirrored";
  EXPECT_GT(mirrored, plain * 3 / 4) << "the mirrored body shows";

  auto* leader = IsKindOf<kxPlAct_D_DDD_GHHA_L>(xuv.GetActionManager().GetAction(125));
  ASSERT_NE(leader, nullptr);
  leader->ReleaseOpponent();
  EXPECT_EQ(xuv.modelsMirrored, 0);
  EXPECT_EQ(BodyCullCodes(xuv), built) << "the release puts the culling back";
}

// YEK's time stop on the battle's screen: the scene (the opponent drawn by
// its draw step into the scene target) goes through the post filter stack
// with the colour conversion the game's draw environment holds for the
// battle screen, as the post-effect pass hands it over. The opponent,
// frozen by the stop, shows its own slate blue before; as the move stops
// time the screen takes the tint's warm cast (red over blue); once the end
// move has ended the stop and the tint has faded, the slate blue is back.
zokxSceneTargets g_tintTargets;
zokxSceneTargets TintTargets() { return g_tintTargets; }

TEST_F(ArmyAndTimeStopDrawGpu, YeksTimeStopTintsTheScreen) {
  ASSERT_NO_FATAL_FAILURE(MakeSceneTargets(g_tintTargets, &TintTargets));
  {
    zokxPostFilterStack stack;
    stack.SetSize(64, 64);
    stack.SetViewport(0, 0, 64, 64, 0, 1);
    stack.SetDepthRange(1, 10000);
    zokxPostFilterStack::SetGlareAreas(64, 64);
    RosterDamageTable damage;
    rosterduel::HealthConditions conditions;
    DuelFighterData data = RosterData(kYekFighterId, true);
    DuelHarness h(60, &data);
    rosterduel::StartFacingDuel(h, kYekFighterId, kArmyStandIn, 12, false);
    auto& yek = static_cast<kxPlayer_3_YEK&>(h.Fighter(0));
    kxDuelTimeStopManager& stops = h.Duel().GetTimeStopManager();
    Steps(h, 4);
    kxPlayer& enemy = h.Fighter(1);
    const zokxVector3 at = enemy.GetPositionRef();
    Look(zokxVector3(at.x, at.y - 400.0f, 110.0f), zokxVector3(at.x, at.y, 110.0f));
    const int32_t scene = g_tintTargets.scene->GetTargetId(0);
    // A frame: the scene cleared, the fighter drawn into it, the battle
    // screen's colour conversion run over it, the scene on the back buffer.
    auto frame = [&] {
      const kxColorConvertParams& c = kxGame::GetDrawEnv().GetColorConvert(0);
      stack.SetColorConvertEnabled(c.enabled);
      stack.SetColorConvertMode(static_cast<int32_t>(c.mode));
      stack.SetColorConvertStrength(c.value1);
      const float values[3] = {c.value1, c.value2, c.value3};
      stack.SetColorConvertValues(values);
      return DrawOpaque(
          [&] {
            ClearSceneTarget(scene);
            enemy.Draw();
          },
          -1,
          [&] {
            zorxSetOrthoProjection(0, 64, 0, 64, 1, 524288);
            zorxLoadIdentity();
            stack.Run(g_tintTargets.velocity->GetTargetId(0), scene, g_tintTargets.scene->GetTargetId(1));
            zorxNextSequence();
            zorxSetDefaultRenderTarget();
            zorxSetViewport(0, 0, 64, 64, 0, 1);
            zorxBeginSequence();
            zokxFilterBlit(scene, 0, 0, 64, 64, 1, 1, 0, 0, 0);
          });
    };
    // The opponent's texels (well above the background), the mean of how
    // far their blue stands over their red, and the background's brightness
    // in the frame's corners.
    struct Look {
      int texels = 0;
      float blueOverRed = 0.0f;
      int background = 0;
    };
    auto lookOf = [](const GpuImage& image) {
      Look l;
      int sum = 0;
      for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          if (p[0] + p[1] + p[2] < 240) continue;
          ++l.texels;
          sum += int(p[2]) - int(p[0]);
        }
      l.blueOverRed = l.texels > 0 ? float(sum) / float(l.texels) : 0.0f;
      for (uint32_t y : {1u, 62u})
        for (uint32_t x : {1u, 62u}) {
          const std::array<uint8_t, 4> p = image.At(x, y);
          l.background = std::max(l.background, int(p[0]) + int(p[1]) + int(p[2]));
        }
      return l;
    };
    const Look before = lookOf(frame());
    ASSERT_GT(before.texels, 60) << "the opponent is in view";
    EXPECT_GT(before.blueOverRed, 60.0f) << "its own slate blue";
    EXPECT_LT(before.background, 20) << "the cleared background";

    yek.SetGauge(yek.GetGaugeMax());
    yek.GetActionManager().RequestAction(66 + kYekTimeStopSpm, 0);
    for (int32_t i = 0; i < 240 && !stops.IsStopping(0); ++i) h.Step();
    ASSERT_TRUE(stops.IsStopping(0)) << "the move stopped time";
    ASSERT_TRUE(enemy.IsTimeStopped());
    Steps(h, 2);
    const Look stopped = lookOf(frame());
    ASSERT_GT(stopped.texels, 60);
    EXPECT_GT(stopped.background, 60) << "the tint over the whole screen";
    EXPECT_LT(stopped.blueOverRed, before.blueOverRed * 0.85f) << "the opponent's blue drawn warmer";

    // The gauge runs out while the fighter stands: the end move ends the
    // stop with its tint, which fades.
    yek.OnTimeModeExpired();
    for (int32_t i = 0; i < 240 && (stops.IsStopping(0) || stops.running != 0); ++i) h.Step();
    ASSERT_FALSE(stops.IsStopping(0)) << "the end move ended the stop";
    ASSERT_EQ(stops.running, 0) << "the tint faded";
    const Look after = lookOf(frame());
    EXPECT_LT(after.background, 20) << "no tint after the stop";
    EXPECT_GT(after.blueOverRed, before.blueOverRed * 0.9f) << "the slate blue back";
  }
  zokxSetSceneTargetSource(nullptr);
  zokxRenderTextureManager::Shutdown();
}

// The team fighter's aging meter as the HUD draws it from the generated
// layout of its part table: the bar stands at the opponent's aging gauge,
// so it falls step by step as the gauge drains (the drain itself, 1, 2 or
// 4 a frame as the opponent idles, runs or attacks, is the duel's), and
// an ended aging leaves it empty.
class TeamAgingMeterGpu : public FighterMeterGpuFixture {};

TEST_F(TeamAgingMeterGpu, TheAgingBarFallsWithTheGauge) {
  kxPlayer_5_WOJ woj;
  kxPlayer_A_AAA other;
  ASSERT_NO_FATAL_FAILURE(InstallSides({&woj, 93, "5woj01"}, {&other, 99, "2quj01"}));
  woj.agingLevel = 2;
  woj.agingGauge.SetClamped(100.0f);
  StartHud(3);
  int32_t previous = static_cast<int32_t>(kBattleMeterBarWidth) + 10;
  for (const float value : {100.0f, 72.0f, 40.0f, 8.0f}) {
    SCOPED_TRACE(value);
    woj.agingGauge.SetClamped(value);
    HudFrames(2);
    const int32_t bar = MeterBarLength(DrawHud());
    EXPECT_NEAR(bar, static_cast<int32_t>(value / 100.0f * kBattleMeterBarWidth), 3);
    EXPECT_LT(bar, previous);
    previous = bar;
  }
  woj.agingGauge.SetClamped(0.0f);
  woj.CheckAgingGaugeEmpty();
  EXPECT_EQ(woj.agingLevel, 0) << "an empty gauge ends the aging";
  HudFrames(2);
  EXPECT_LE(MeterBarLength(DrawHud()), 2) << "and its bar is empty";
}

// An action that only holds: the opponent stands or runs in it.
struct HeldAction : kxPlayerActionCommand {
  using kxPlayerActionCommand::kxPlayerActionCommand;
  bool Ctrl() override { return true; }
};

// The fighter's gauge step drains the bar at the generated rates: slowly
// while the opponent stands, twice as fast once it runs.
TEST_F(TeamAgingMeterGpu, TheAgingBarFallsFasterWhileTheOpponentRuns) {
  kxPlayer_5_WOJ woj;
  kxPlayer_A_AAA other;
  ASSERT_NO_FATAL_FAILURE(InstallSides({&woj, 93, "5woj01"}, {&other, 99, "2quj01"}));
  woj.agingDecStepNormal = -kWojAgingSteps[0];
  woj.agingDecStepActMild = -kWojAgingSteps[1];
  woj.agingDecStepActMassive = -kWojAgingSteps[2];
  kxPlayerActionManager& actions = other.GetActionManager();
  // A fighter not set up has no actions of its own yet.
  actions.SetOwner(&other);
  for (const int32_t id : {kPlActNut, kPlActRun}) {
    if (actions.GetAction(id) != nullptr) continue;
    auto* held = kxNew<HeldAction>(&other, &actions, id == kPlActNut ? "Nut" : "Run", 1);
    if (!actions.RegisterAction(id, held)) kxDelete(held);
    ASSERT_NE(actions.GetAction(id), nullptr) << id;
  }
  woj.agingLevel = 2;
  woj.agingGauge.SetClamped(100.0f);
  StartHud(3);
  constexpr int32_t kFrames = 50;
  // The bar's fall over kFrames of the fighter's gauge step.
  auto fall = [&](int32_t action) {
    actions.RequestAction(action, 0);
    actions.ApplyRequest();
    EXPECT_EQ(actions.GetCurrentId(), action);
    HudFrames(2);
    const int32_t before = MeterBarLength(DrawHud());
    for (int32_t i = 0; i < kFrames; ++i) {
      woj.CtrlGauge();
      HudFrames(1);
    }
    HudFrames(2);
    return before - MeterBarLength(DrawHud());
  };
  const int32_t standing = fall(kPlActNut);
  const int32_t running = fall(kPlActRun);
  const float perUnit = kBattleMeterBarWidth / 100.0f;
  EXPECT_NEAR(standing, kFrames * kWojAgingSteps[0] * perUnit, 3.0f) << "the idle drain";
  EXPECT_NEAR(running, kFrames * kWojAgingSteps[1] * perUnit, 3.0f) << "the running drain";
  EXPECT_GT(running, standing + 3);
  EXPECT_EQ(woj.agingLevel, 2) << "the gauge is not empty yet";
}

}  // namespace
