// The QJ form of fighter 6_WEK (id 82, its Stand QEZ-QJ 83) as the battle
// makes it: through its factory slot from its generated files, facing the
// stand-in on the duel harness's floor. Its fixed QEZ mode, the three disc
// kinds and the hand-over to another fighter, the illusion's placement in
// front of a camera and its commands, the leader's release, its disc move
// from the pad, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "actionduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_qj_ghha_l.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez_base.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez_qj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/roster/rosterduel.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "duelframe.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelobjectmanager.h"
#include "effects/zokxlayer.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"
#include "kxcmncameraoperator.h"
#include "kxgameobject.h"
#include "model/zokxcamera.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "wekqjfighterbuilder.h"

namespace wekqjfighter {

using namespace testsupport;
using rosterduel::HasKey;
using rosterduel::HealthConditions;

constexpr int32_t kOtherStandIn = 2;
constexpr int32_t kLight = 5;
constexpr int32_t kActDiscSpm = 67;
constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125;

DuelFighterData FighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWekQjFighterId};
  data.standInId = kOtherStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kWekQjFighterId, kOtherStandIn, seed, threaded);
}

kxMotionEventRecord Command(const char* name, int32_t a0 = 0, float value = 0.0f) {
  kxMotionEventRecord record{};
  std::snprintf(record.text, sizeof record.text, "%s", name);
  record.a0 = a0;
  record.value = value;
  return record;
}

using rosterduel::SetDiscs;

class WekQjFighter : public ::testing::Test {
 protected:
  WekQjFighter() : data_(FighterData()), h_(60, &data_) {}
  void SetUp() override { StartDuel(h_, 7, false); }
  kxPlayer_6_WEK_QJ& Qj() { return static_cast<kxPlayer_6_WEK_QJ&>(h_.Fighter(0)); }
  void Exec(const kxMotionEventRecord& record) { Qj().ExecMotionCommand(&record, nullptr); }
  HealthConditions conditions_;
  // The duel's items show through it (a disc lies in the pool as its
  // effect).
  ScopedEffectManager effects_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(WekQjFighter, TheSlotMakesTheQjFormWithItsOneStandInTheQezMode) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  EXPECT_STREQ(qj.GetTypeInfo()->name, "kxPlayer_6_WEK_QJ");
  kxStand_6_QEZ_QJ* stand = qj.GetQezStand();
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(stand->GetId()), stand);
  EXPECT_EQ(stand->GetCharaId(), kWekQjStandId);
  EXPECT_EQ(qj.standCharaId, kWekQjStandId);
  // The Stand exists only as its fighter makes it: its own id's slot makes
  // a plain fighter.
  kxCharacterBase* plain = kxCharacterFactory::Create(kWekQjStandId);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetTypeInfo(), &kxPlayer::s_typeInfo);
  kxCharacterFactory::Destroy(plain);
  // Registered under the Stand base, not under its code base.
  EXPECT_EQ(stand->GetTypeInfo()->parent, &kxCharacter_Stand::s_typeInfo);
  EXPECT_EQ(IsKindOf<kxStand_6_QEZ_Base>(static_cast<kxPlayer*>(stand)), nullptr);
  EXPECT_EQ(stand->standOffsetDefault.target.x, 20.0f);
  EXPECT_EQ(stand->standOffsetDefault.target.y, 50.0f);
  EXPECT_EQ(stand->standOffsetDefault.target.z, 0.0f);
  EXPECT_FLOAT_EQ(stand->standOffsetDefault.targetScale, 1.1f);
  // The style's super-attack start, open (no mode gate), and the QJ leader.
  kxPlayerActionManager& m = qj.GetActionManager();
  const auto* cost = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(kActGhhaStart));
  ASSERT_NE(cost, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_GHHA_S_Stand>(cost->GetInner()), nullptr);
  EXPECT_EQ(m.IsEnabled(kActGhhaStart), 1);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_QJ_GHHA_L>(m.GetAction(kActGhhaLeader)), nullptr);
  // The QEZ mode's flag, key and routes, always.
  uint32_t flags = 0;
  qj.GetConditionFlags(&flags);
  EXPECT_EQ(flags & 0x700u, 0x100u);
  zokxVector<uint32_t> keys;
  qj.EvalCpuCondition(&keys);
  EXPECT_TRUE(HasKey(keys, "STAND_QEZ"));
  EXPECT_FALSE(HasKey(keys, "STAND_WUK"));
  const int32_t standOn[4] = {50, 51, 54, 114};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(qj.standOnSpmEntries[i].actionId, standOn[i]) << i;
  // The QEZ look whatever the animation: its parts shown, the other look's
  // hidden.
  for (int32_t anm : {1, 501}) {
    SCOPED_TRACE(anm);
    qj.GetModel()->anmId = anm;
    qj.OnPartVisibility(0);
    for (const char* part : {"6wek01t0 face obj 02", "6wek01t0 body"})
      EXPECT_TRUE(qj.IsModelPartVisible(part, nullptr)) << part;
    for (const char* part : {"6wek01t0 face", "6wek01t0 obj 01", "6wek01t0 body obj 01"})
      EXPECT_FALSE(qj.IsModelPartVisible(part, nullptr)) << part;
  }
  // The illusion came from its generated file.
  EXPECT_NE(qj.ghaEffect.GetPlayer(), nullptr);
}

// The disc commands of the fighter and of its Stand, with no disc lying in
// the pool: the opponent's (at most two) go over however many are held;
// an opponent left without discs gets the command's condition; holding one
// ends all three conditions here.
TEST_F(WekQjFighter, EachDiscKindGivesItsConditionAndAHeldDiscEndsAllThree) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  kxPlayer& enemy = h_.Fighter(1);
  kxStand_6_QEZ_QJ* stand = qj.GetQezStand();
  ASSERT_NE(stand, nullptr);
  const struct {
    const char* command;
    bool byStand;
    int32_t own, enemyHas;
    int32_t ownAfter, enemyAfter, condition;
  } cases[] = {
      {"DISC_GET_SPM", false, 0, 1, 1, 0, 48}, {"DISC_GET_HHA", true, 0, 2, 2, 0, 55},
      {"DISC_GET_GHA", true, 1, 1, 2, 0, 56},  {"DISC_GET_HHA", false, 2, 1, 3, 0, 55},
      {"DISC_GET_GHA", false, 3, 3, 5, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.command << (c.byStand ? " by the Stand" : "") << " holding " << c.own);
    kxHealthManager* own = qj.GetHealthManager();
    kxHealthManager* theirs = enemy.GetHealthManager();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(theirs, nullptr);
    for (int32_t id : {48, 55, 56}) theirs->Remove(id);
    // This form starts marked by all three.
    for (int32_t id : {48, 55, 56}) {
      kxHealthRequest request;
      request.conditionId = id;
      qj.AddHealthRequest(request);
    }
    for (int32_t i = 0;
         i < 10 && !(own->IsConditionActive(48) && own->IsConditionActive(55) && own->IsConditionActive(56)); ++i)
      h_.Step();
    for (int32_t id : {48, 55, 56}) ASSERT_TRUE(own->IsConditionActive(id)) << "own " << id << " before";
    SetDiscs(&qj.itemStock, c.own);
    SetDiscs(&enemy.itemStock, c.enemyHas);
    const kxMotionEventRecord record = Command(c.command);
    if (c.byStand)
      stand->ExecMotionCommand(&record, nullptr);
    else
      Exec(record);
    for (int32_t i = 0; i < 2; ++i) h_.Step();
    EXPECT_EQ(qj.itemStock.GetCount(1), c.ownAfter);
    EXPECT_EQ(enemy.itemStock.GetCount(1), c.enemyAfter);
    EXPECT_EQ(qj.GetItemFlag(), 1);
    for (int32_t id : {48, 55, 56}) {
      EXPECT_FALSE(own->IsConditionActive(id)) << "own " << id;
      EXPECT_EQ(theirs->IsConditionActive(id), id == c.condition) << "opponent's " << id;
    }
  }
}

// In the duel, with a disc lying in its pool: a steal draws that disc
// first, however many are held, and then takes the opponent's.
TEST_F(WekQjFighter, AStealDrawsTheDiscLyingInThePoolFirstHoweverManyAreHeld) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  kxPlayer& enemy = h_.Fighter(1);
  // Discs are drawn only while the round is in play.
  h_.Duel().GetJudge().BeginRound();
  h_.Duel().GetJudge().SetActive();
  for (int32_t held : {0, 2, 3}) {
    SCOPED_TRACE(held);
    SetDiscs(&qj.itemStock, held);
    SetDiscs(&enemy.itemStock, 1);
    ASSERT_NO_FATAL_FAILURE(rosterduel::LayDisc(h_.Duel()));
    Exec(Command("DISC_GET_SPM"));
    h_.Step();
    EXPECT_EQ(qj.itemStock.GetCount(1), held + 2);
    EXPECT_EQ(enemy.itemStock.GetCount(1), 0);
    EXPECT_EQ(rosterduel::LyingDiscs(h_.Duel()), 0);
  }
}

// The duel's discs without a harness fighter: each side's one taken at the
// round's start; a stock of its own lays one on the floor when asked.
class WekQjDiscPool : public ::testing::Test {
 protected:
  WekQjDiscPool() {
    f_.Duel().SetupJudge();
    f_.Duel().GetJudge().BeginRound();
    f_.Duel().GetJudge().SetActive();
    qj_.itemStock.Mark(1);
    qj_.itemStock.Reset();
  }
  int32_t Lying() {
    int32_t n = 0;
    for (const kxDuelItem& item : f_.Duel().GetObjectManager().GetKind(1).items)
      n += item.state == kxDuelItem::kLying ? 1 : 0;
    return n;
  }
  void LayDisc() {
    kxPlayerItemStock thrower;
    thrower.ResetCounts();
    ASSERT_EQ(thrower.Drop(1, zokxVector3(0.0f, 0.0f, 0.0f)), 1);
    ASSERT_EQ(Lying(), 1);
  }
  DuelFrame f_;
  kxPlayer_6_WEK_QJ qj_;
};

// Another fighter asks for a disc: it draws one from the pool first, then
// takes one of this form's only while this form holds more than one.
TEST_F(WekQjDiscPool, HandingOverGivesADiscOnlyFromTwoHeld) {
  const struct {
    int32_t held;
    bool lying;
    int32_t heldAfter, received;
  } cases[] = {{0, true, 0, 1}, {1, true, 1, 1}, {2, true, 1, 2}, {3, true, 2, 2}, {2, false, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << (c.lying ? " with one lying" : " none lying"));
    SetDiscs(&qj_.itemStock, c.held);
    kxPlayerItemStock receiver;
    receiver.ResetCounts();
    SetDiscs(&receiver, 0);
    if (c.lying) LayDisc();
    qj_.HandOverDisc(&receiver);
    EXPECT_EQ(qj_.itemStock.GetCount(1), c.heldAfter);
    EXPECT_EQ(receiver.GetCount(1), c.received);
    EXPECT_EQ(Lying(), 0);
  }
  qj_.HandOverDisc(nullptr);
}

// Without an opponent a steal only draws from the pool, with no upper
// limit on the discs held.
TEST_F(WekQjDiscPool, WithoutAnOpponentAStealDrawsFromThePoolHoweverManyAreHeld) {
  for (int32_t held : {0, 2, 3}) {
    SCOPED_TRACE(held);
    SetDiscs(&qj_.itemStock, held);
    LayDisc();
    qj_.StealDisc(56);
    EXPECT_EQ(qj_.itemStock.GetCount(1), held + 1);
    EXPECT_EQ(qj_.GetItemFlag(), 1);
    EXPECT_EQ(Lying(), 0);
  }
  // Nothing lying: nothing changes.
  qj_.StealDisc(48);
  EXPECT_EQ(qj_.itemStock.GetCount(1), 4);
}

TEST_F(WekQjFighter, TheStandsLandingCommandPutsTheOpponentOnTheGround) {
  kxStand_6_QEZ_QJ* stand = Qj().GetQezStand();
  ASSERT_NE(stand, nullptr);
  kxPlayer& enemy = h_.Fighter(1);
  enemy.SetGroundState(0);
  const kxMotionEventRecord land = Command("EN_FORCE_LAND");
  stand->ExecMotionCommand(&land, nullptr);
  EXPECT_EQ(enemy.GetGroundState(), 2);
}

// The commands switch the illusion and set its speed and time (frames at
// 30 a second into 3000 units a second); a move reset switches it off.
TEST_F(WekQjFighter, TheIllusionCommandsSwitchAndTimeTheEffect) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  ASSERT_NE(qj.ghaEffect.GetPlayer(), nullptr);
  const struct {
    kxMotionEventRecord record;
    int32_t on;
    int32_t frame;  // -1: not checked
    float speed;    // < 0: not checked
  } cases[] = {
      {Command("GHA_EFF_OFF"), 0, -1, -1.0f},
      {Command("GHA_EFF_SET_ANM_TIME", kWekQjIllusionFrame), 1, 1500, -1.0f},
      {Command("GHA_EFF_SET_ANM_TIME", 1), 1, 100, -1.0f},
      {Command("GHA_EFF_SET_ANM_SPD", 0, 0.5f), 1, -1, 0.5f},
      {Command("GHA_EFF_OFF"), 0, -1, -1.0f},
      {Command("GHA_EFF_ON"), 1, 0, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.text);
    Exec(c.record);
    EXPECT_EQ(qj.ghaEffectOn, c.on);
    if (c.frame >= 0) {
      EXPECT_EQ(qj.ghaEffect.GetFrame(), c.frame);
    }
    if (c.speed >= 0.0f) {
      EXPECT_FLOAT_EQ(qj.ghaEffect.GetPlayer()->speed, c.speed);
    }
  }
  qj.ResetMoveState();
  EXPECT_EQ(qj.ghaEffectOn, 0);
}

// The placement: ten camera lengths ahead, the scale from the quantised
// half angle and the view's aspect, mirrored for facing 0; without a
// camera the origin and scale 1, without a view scale 1.
TEST(WekQjIllusion, ThePlacementSitsTenCameraLengthsAheadScaledToTheView) {
  zokxCamera camera;
  camera.eye = zokxVector3(100.0f, -300.0f, 150.0f);
  camera.target = zokxVector3(100.0f, 0.0f, 110.0f);
  camera.up = zokxVector3(0.0f, 0.0f, 1.0f);
  camera.fieldOfView = 60.0f;
  zokxView view;
  view.viewportWidth = 1280.0f;
  view.viewportHeight = 720.0f;
  // h = 60 x 65536 / 720 = 5461.33 -> 5461.
  const float t = std::tan(5461.0f * 6.28318530717958647692f / 65536.0f);
  const float sx = 20.0f * t / 100.0f, sz = 0.5625f * sx;
  EXPECT_NEAR(sx, 0.115462f, 1e-5f);
  EXPECT_NEAR(sz, 0.064947f, 1e-5f);
  const float dLength = std::sqrt(300.0f * 300.0f + 40.0f * 40.0f);
  const zokxVector3 forward(0.0f, 300.0f / dLength, -40.0f / dLength);
  // The first axis: forward x up, normalised: (1, 0, 0) here.
  const struct {
    const char* what;
    const zokxCamera* camera;
    const zokxView* view;
    int32_t facing;
    float position[3];
    float axis0[3];  // first column (scaled first axis)
    float axis1[3];
    float axis2[3];
  } cases[] = {
      {"camera and view",
       &camera,
       &view,
       1,
       {100.0f, 2700.0f, -250.0f},
       {sx, 0.0f, 0.0f},
       {0.0f, forward.y, forward.z},
       {0.0f, 0.0f, sz}},
      {"facing 0",
       &camera,
       &view,
       0,
       {100.0f, 2700.0f, -250.0f},
       {-sx, 0.0f, 0.0f},
       {0.0f, forward.y, forward.z},
       {0.0f, 0.0f, sz}},
      {"no view",
       &camera,
       nullptr,
       1,
       {100.0f, 2700.0f, -250.0f},
       {1.0f, 0.0f, 0.0f},
       {0.0f, forward.y, forward.z},
       {0.0f, 0.0f, 1.0f}},
      {"no camera", nullptr, &view, 1, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
      {"no camera, facing 0", nullptr, nullptr, 0, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const zokxMatrix44 m = kxPlayer_6_WEK_QJ::ComputeGhaEffectMatrix(c.camera, c.view, c.facing);
    for (int32_t r = 0; r < 3; ++r) {
      EXPECT_NEAR(m.m[r][3], c.position[r], 1e-2f) << "position " << r;
      EXPECT_NEAR(m.m[r][0], c.axis0[r], 1e-5f) << "first " << r;
      EXPECT_NEAR(m.m[r][1], c.axis1[r], 1e-5f) << "second " << r;
      EXPECT_NEAR(m.m[r][2], c.axis2[r], 1e-5f) << "third " << r;
    }
  }
}

// A camera that stays where it is put.
struct StillCamera : kxCmnCameraOperator {
  void UpdateCamera() override {}
  void OnChangeEnd() override {}
  void OnLeave() override {}
};

// Screen 0 with a camera in slot 0 and one in slot 7: while slot 7 is
// current the illusion keeps the placement it had and still advances; back
// on slot 0 it follows the camera again.
TEST_F(WekQjFighter, WhileTheHeldCameraIsCurrentTheIllusionKeepsItsPlaceAndAdvances) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  ASSERT_NE(qj.ghaEffect.GetPlayer(), nullptr);
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  kxCmnScreenManager screens;
  screens.Create(1);
  screens.GetScreen(0)->SetViewport(0, 0, 1280, 720, 1, 1000);
  kxCmnCameraTable* table = screens.GetCameraTable(0);
  ASSERT_NE(table, nullptr);
  auto* duel = kxNew<StillCamera>();
  auto* held = kxNew<StillCamera>();
  duel->GetCamera().eye = zokxVector3(0.0f, -400.0f, 120.0f);
  duel->GetCamera().target = zokxVector3(0.0f, 0.0f, 100.0f);
  duel->GetCamera().fieldOfView = 60.0f;
  held->GetCamera().eye = zokxVector3(500.0f, 0.0f, 50.0f);
  held->GetCamera().target = zokxVector3(0.0f, 0.0f, 50.0f);
  table->Set(0, duel);
  table->Set(kxPlayer_6_WEK_QJ::kHeldCameraSlot, held);
  table->current = 0;
  SetGameScreenManager(&screens);
  const kxMotionEventRecord on = Command("GHA_EFF_ON");
  Exec(on);
  qj.PostCtrlCameraAfter();
  const zokxMatrix44 placed =
      kxPlayer_6_WEK_QJ::ComputeGhaEffectMatrix(&duel->GetCamera(), screens.GetCurrentView(), qj.GetFacing());
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(qj.ghaEffect.matrix, placed));
  EXPECT_EQ(qj.ghaEffect.useMatrix, 1);
  EXPECT_NEAR(placed.m[1][3], 3600.0f, 1e-2f) << "ten camera lengths ahead";
  table->current = kxPlayer_6_WEK_QJ::kHeldCameraSlot;
  const int32_t before = qj.ghaEffect.GetFrame();
  for (int32_t i = 0; i < 4; ++i) qj.PostCtrlCameraAfter();
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(qj.ghaEffect.matrix, placed)) << "the last placement kept";
  EXPECT_GT(qj.ghaEffect.GetFrame(), before) << "still advanced";
  table->current = 0;
  duel->GetCamera().eye = zokxVector3(0.0f, -200.0f, 120.0f);
  qj.PostCtrlCameraAfter();
  EXPECT_FALSE(zokxMatrix44::NearlyEquals(qj.ghaEffect.matrix, placed)) << "following the camera again";
  SetGameScreenManager(nullptr);
  table->DeleteAll();
  screens.Destroy();
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
}

// The leader's release tells the opponent once.
struct ReleasedProbe : kxPlayer {
  void OnEnemyCinematicReleased() override { ++released; }
  int32_t released = 0;
};

TEST_F(WekQjFighter, TheLeaderTellsTheOpponentOnceWhenItReleasesIt) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  ReleasedProbe probe;
  kxPlayer* enemy = qj.GetEnemy();
  // A new opponent registers the actions again: the leader is asked after.
  qj.kxPlayer::SetEnemy(&probe);
  auto* leader = IsKindOf<kxPlAct_6_WEK_QJ_GHHA_L>(qj.GetActionManager().GetAction(kActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  leader->ReleaseOpponent();
  EXPECT_EQ(probe.released, 1);
  qj.kxPlayer::SetEnemy(enemy);
}

// The disc move from the pad (down, down-forward, forward and light): its
// blow takes the opponent's disc, which leaves it marked by condition 48.
TEST_F(WekQjFighter, TheDiscMoveFromThePadTakesTheOpponentsDisc) {
  kxPlayer_6_WEK_QJ& qj = Qj();
  kxPlayer& enemy = h_.Fighter(1);
  SetDiscs(&qj.itemStock, 0);
  SetDiscs(&enemy.itemStock, 1);
  const uint32_t light = qj.GetInput().GetButtonMask(kLight);
  h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                        {3, kPadDown | kPadRight, {}},
                                        {4, kPadRight, {}},
                                        {5, kPadRight | light, {}},
                                        {8, 0, {}}},
                                       300));
  bool moved = false;
  for (int32_t i = 0; i < 240 && enemy.itemStock.GetCount(1) > 0; ++i) {
    h_.Step();
    moved = moved || qj.GetActionManager().GetCurrentId() == kActDiscSpm;
  }
  EXPECT_TRUE(moved) << "the disc move ran";
  EXPECT_EQ(enemy.itemStock.GetCount(1), 0);
  EXPECT_EQ(qj.itemStock.GetCount(1), 1);
  for (int32_t i = 0; i < 2; ++i) h_.Step();
  EXPECT_TRUE(enemy.GetHealthManager()->IsConditionActive(48));
}

// Disc steals by the pad and by the Stand, and the super attack with its
// illusion, twice inline and once on the fighters' threads: the same
// checksum every frame.
std::vector<uint32_t> RunDiscDuel(DuelHarness& h, bool threaded, int32_t* illusionFrames) {
  StartDuel(h, 95, threaded);
  auto& qj = static_cast<kxPlayer_6_WEK_QJ&>(h.Fighter(0));
  const uint32_t light = qj.GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {120, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {200, heavy1, {}}, {202, 0, {}}}, 40));
  std::vector<uint32_t> sums;
  const kxMotionEventRecord standDisc = Command("DISC_GET_GHA");
  for (int32_t i = 0; i < 420; ++i) {
    if (i == 150 && qj.GetQezStand() != nullptr) qj.GetQezStand()->ExecMotionCommand(&standDisc, nullptr);
    if (i == 160) {
      qj.SetGauge(1000.0f);
      qj.GetActionManager().RequestAction(kActGhhaStart, 0);
    }
    h.Step();
    *illusionFrames += qj.ghaEffectOn;
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(WekQjLockstep, DiscStealsAndTheSuperAttackReplayBitForBit) {
  const HealthConditions conditions;
  const DuelFighterData data = FighterData();
  DuelHarness h(60, &data);
  int32_t illusion[3] = {0, 0, 0};
  const std::vector<uint32_t> inlined = RunDiscDuel(h, false, &illusion[0]);
  const std::vector<uint32_t> threaded = RunDiscDuel(h, true, &illusion[1]);
  const std::vector<uint32_t> again = RunDiscDuel(h, false, &illusion[2]);
  EXPECT_GT(illusion[0], 0) << "the super attack's strike showed the illusion";
  EXPECT_EQ(illusion[1], illusion[0]);
  EXPECT_EQ(illusion[2], illusion[0]);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wekqjfighter
