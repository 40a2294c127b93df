#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "charactermodelbuilder.h"
#include "effectfixture.h"
#include "memory/zokxmemory.h"
#include "cmn/kxgame.h"
#include "motionparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "fightertablebuilder.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "kxkernelmemory.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "standfixture.h"

namespace {

using testsupport::CharacterModelBuilder;
using testsupport::MotionParamBuilder;
using testsupport::MotionRowSpec;
using testsupport::StandFixture;
using testsupport::TestStandOwner;

std::string StateOf(const testsupport::TestStand& s) { return s.GetStandState().c_str(); }

// The owner's body with a motion set of the given animations (a model
// loaded from the test body builder's files).
// The duel's damage table with one plain hit row, the game's while it
// lives.
class OneHitRowTable {
 public:
  OneHitRowTable() : previous_(kxGame::Get().owned.damageParam) {
    testsupport::DamageRowSpec row;
    row.name = "HIT";
    row.reactionKind = 1;
    const testsupport::Bytes payload = testsupport::DamageParamPayload({testsupport::DamageGroupSpec{{row}, -1}});
    table_.BuildFromPayload(payload.data(), payload.size());
    kxGame::Get().owned.damageParam = &table_;
  }
  ~OneHitRowTable() { kxGame::Get().owned.damageParam = previous_; }
  OneHitRowTable(const OneHitRowTable&) = delete;
  OneHitRowTable& operator=(const OneHitRowTable&) = delete;
  int32_t FindIndex(const char* name) const { return table_.FindIndex(name); }
  // A hit of the one row for 10 from the attacker on side 1.
  kxDamageInfo HitFrom(const kxPlayer& attacker) const {
    kxDamageInfo hit;
    hit.damageId = FindIndex("HIT");
    hit.damage = 10.0f;
    hit.attackerObjectId = static_cast<int32_t>(attacker.GetId());
    hit.senderObjectId = hit.attackerObjectId;
    hit.attackerSide = 1;
    return hit;
  }

 private:
  kxDamageParam table_;
  kxDamageParam* previous_;
};

class OwnerBody {
 public:
  OwnerBody(kxPlayer& owner, const std::vector<MotionRowSpec>& rows) : owner_(owner) {
    kxGame::Get().owned.anmIdTable = &ids_;
    ids_.AddAnimationNames();
    EXPECT_TRUE(sys_.Write(body_.BodyPath(), body_.BodyFile()));
    doc_ = zokxTgbinDocManager::Get().LoadAndWait(body_.BodyPath().c_str(), false);
    EXPECT_TRUE(sys_.Write("data/spc/1tst01mot.tgbin", body_.MotionFile({{"m_a", 3000}, {"m_snail", 3000}})));
    EXPECT_NE(zokxTgbinDocManager::Get().LoadAndWait("data/spc/1tst01mot.tgbin", false), nullptr);
    files_.groupCount[0] = 1;
    files_.paths[0][0] = "data/spc/1tst01mot.tgbin";
    MotionParamBuilder b("t_mot");
    for (const MotionRowSpec& row : rows) b.AddRow(row);
    EXPECT_TRUE(sys_.Write("data/spc/t_prm.tgbin", b.Build()));
    const zokxTgbinDocument* motions = zokxTgbinDocManager::Get().LoadAndWait("data/spc/t_prm.tgbin", false);
    if (doc_ == nullptr || motions == nullptr) return;
    owner.LoadMotionSet(motions, "t_mot", 0);
    EXPECT_TRUE(
        model_.Load(body_.BodyName().c_str(), doc_, owner.GetMotionSet(0).rows, 672, &files_, 7, 0, 0, nullptr));
    previous_ = owner.GetModel();
    owner.SetModel(&model_);
    zokxTgbinDocManager::Get().Release("data/spc/t_prm.tgbin");
  }
  ~OwnerBody() {
    if (owner_.GetModel() == &model_) owner_.SetModel(previous_);
    kxGame::Get().owned.anmIdTable = nullptr;
  }

 private:
  kxPlayer& owner_;
  testsupport::TgbinLoadSystem sys_;
  kxConstParamTable ids_;
  CharacterModelBuilder body_{"1tst01"};
  zokxTgbinDocument* doc_ = nullptr;
  kxCharaFileTable files_;
  kxGameObjDraw model_;
  kxGameObjDraw* previous_ = nullptr;
};

TEST(StandStyleOverrides, TurningIntoASnailPutsTheStandAwayAtOnce) {
  struct Case {
    const char* name;
    bool snailAnm;
    int32_t expectedOut;
  } cases[] = {
      {"without the snail's animation the Stand stays out", false, 1},
      {"with it the Stand goes away at once", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    TestStandOwner& o = f.Owner();
    std::vector<MotionRowSpec> rows = {MotionRowSpec("PL_ANM_BAS_NUT", "m_a")};
    if (c.snailAnm) rows.emplace_back("PL_ANM_SNAILS_NUT", "m_snail");
    OwnerBody body(o, rows);
    o.standOut = 1;
    o.BeginSnail();
    EXPECT_EQ(o.IsSnail(), c.snailAnm);
    EXPECT_EQ(o.standOut, c.expectedOut);
  }
}

TEST(StandStyleOverrides, TheSupportMarkAndThePartnerObjectReachTheStand) {
  StandFixture f;
  kxPlayer_StandStyle& o = f.Owner();
  testsupport::TestStand& s = f.Stand();
  o.MarkAsSupport();
  EXPECT_EQ(s.IsSupportBody(), 1);
  EXPECT_EQ(o.IsSupportBody(), 1);
  // The partner id names an object the character manager holds.
  const uint32_t id = o.GetId();
  o.SetPartnerObjectId(static_cast<int32_t>(id));
  EXPECT_EQ(s.GetPartnerObjectId(), id);
  EXPECT_EQ(o.GetPartnerObjectId(), id);
  o.ClearPartnerObjectId();
  EXPECT_EQ(s.GetPartnerObjectId(), static_cast<uint32_t>(-1));
  EXPECT_EQ(o.GetPartnerObjectId(), static_cast<uint32_t>(-1));
  EXPECT_EQ(o.GetCompanion(), &s);
}

TEST(StandStyleOverrides, CollisionOffReachesTheSetUpStand) {
  StandFixture f;
  testsupport::TestStand& s = f.Stand();
  s.GetGuardPointShapes().EnableAll();
  ASSERT_TRUE(s.GetGuardPointShapes().IsAnyEnabled());
  EXPECT_TRUE(f.Owner().DisableCollision()) << "the answer is the Stand's";
  EXPECT_FALSE(s.GetGuardPointShapes().IsAnyEnabled());
  EXPECT_FALSE(f.Owner().DisableCollision()) << "nothing was on any more";
}

TEST(StandStyleOverrides, NoGuardAtAllDuringStandRush) {
  struct Case {
    const char* name;
    int32_t rush;
    int32_t forced;
    bool canGuard, autoGuard;
  };
  const Case cases[] = {
      {"plain", 0, 0, true, false},
      {"a forced guard", 0, 1, true, true},
      {"stand rush", 1, 0, false, false},
      {"a forced guard in stand rush", 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer_StandStyle& o = f.Owner();
    o.standOut = 1;
    if (c.rush != 0) o.BeginStandRush();
    o.forcedGuard = c.forced;
    kxDamageInfo hit;
    EXPECT_EQ(o.CanGuard(hit), c.canGuard);
    EXPECT_EQ(o.TryAutoGuard(), c.autoGuard);
    // The guard decision's forced guard is the auto guard.
    EXPECT_EQ(o.kxPlayer::TryStylishGuard(hit, nullptr), c.autoGuard);
  }
}

TEST(StandStyleOverrides, TheEnableTableKeepsTheStyleActionAndRefusesRushToASupport) {
  struct Case {
    const char* name;
    bool support;
    int32_t all;
    int32_t style, rush;
  };
  const Case cases[] = {
      {"every id", false, 1, 1, 1},
      {"the restricted set keeps the style action", false, 0, 1, 0},
      {"a support character, every id", true, 1, 1, 0},
      {"a support character, restricted", true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f(0, c.support);
    f.Owner().SetActionsEnabled(c.all);
    const kxPlayerActionManager& m = f.Owner().GetActionManager();
    EXPECT_EQ(m.IsEnabled(112), c.style);
    EXPECT_EQ(m.IsEnabled(139), c.rush);
    EXPECT_EQ(m.IsEnabled(1), 1) << "the neutral stays";
  }
}

TEST(StandStyleOverrides, TheStandOnSpecialMoveEntries) {
  struct Case {
    const char* name;
    int32_t standOut;
    int32_t index;
    int32_t expectedId;
  };
  const Case cases[] = {
      {"Stand out, index 3", 1, 3, 203},
      {"Stand out, index 9", 1, 9, 209},
      {"Stand out, index 10 is the fighter's own", 1, 10, 0},
      {"Stand in", 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    testsupport::TestStandOwner& o = f.Owner();
    for (int32_t i = 0; i < kxPlayer_StandStyle::kStandOnSpmCount; ++i)
      o.standOnSpmEntries[i] = kxPlayer_StandStyle::SpmEntry{200 + i, 1, 2};
    o.standOut = c.standOut;
    o.SetEasyBeatIndex(c.index);
    int32_t id = -1, kind = -1, argument = -1;
    o.GetEasyBeatStep(&id, &kind, &argument);
    EXPECT_EQ(id, c.expectedId);
    EXPECT_EQ(kind, c.expectedId != 0 ? 1 : 0);
    EXPECT_EQ(argument, c.expectedId != 0 ? 2 : 0);
  }
}

TEST(StandStyleOverrides, TheIdlePoseSettlesTheStandToo) {
  StandFixture f;
  testsupport::TestStand& s = f.Stand();
  s.anmSet = true;
  s.anms = {1};
  f.Owner().anms = {41, 51};
  f.Owner().standOut = 1;
  f.Owner().StartBaseNeutralAnimation();
  EXPECT_NE(std::find(s.played.begin(), s.played.end(), 1), s.played.end());
  EXPECT_GT(s.facingUpdates, 0);
  EXPECT_EQ(s.neutralAnmFlags[0], 1);
  EXPECT_EQ(f.Owner().neutralAnmFlags[1], 1);
  ASSERT_FALSE(f.Owner().played.empty());
  EXPECT_EQ(f.Owner().GetPendingAnimation().anmId, 51) << "the Stand-on stance while the Stand is out";
}

TEST(StandStyleOverrides, LocksThrowsAndResetsPutTheStandAway) {
  enum Op { kLock, kThrownBegin, kThrownEnd, kMotionReset, kCaught };
  struct Case {
    const char* name;
    Op op;
    int32_t standOut;
    int32_t expectedOut, expectedWithdrawn;
  };
  const Case cases[] = {
      {"a lock", kLock, 1, 0, 0},
      {"thrown", kThrownBegin, 1, 0, 0},
      {"the throw's end", kThrownEnd, 1, 0, 0},
      {"a motion reset withdraws an out Stand", kMotionReset, 1, 1, 1},
      {"a motion reset puts an in Stand away", kMotionReset, 0, 0, 0},
      {"caught by a super attack", kCaught, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer_StandStyle& o = f.Owner();
    o.standOut = c.standOut;
    switch (c.op) {
      case kLock: o.OnLockBegin(); break;
      case kThrownBegin: o.OnThrownBegin(); break;
      case kThrownEnd: o.OnThrownEnd(); break;
      case kMotionReset: o.ResetMotionState(); break;
      case kCaught: o.StartGhhaFollow(); break;
    }
    EXPECT_EQ(o.standOut, c.expectedOut);
    EXPECT_EQ(o.IsStandWithdrawn() ? 1 : 0, c.expectedWithdrawn);
  }
}

TEST(StandStyleOverrides, TheNextCatchReturnsAHitStand) {
  struct Case {
    const char* name;
    const char* state;
    const char* expectedRequest;
  };
  const Case cases[] = {
      {"a hit Stand returns", "Dmg", "Nut"},
      {"an attacking Stand stays", "Atk", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = 1;
    f.Stand().ChangeStandState(c.state);
    f.Owner().OnCatchNext();
    EXPECT_EQ(std::string(f.Stand().GetRequestedStandState().c_str()), c.expectedRequest);
    EXPECT_EQ(StateOf(f.Stand()), c.state);
  }
}

// The fighter at the origin facing +x, its Stand `ahead` along x, out when
// `standOut` is set, and the stand rush begun when `rush` is.
void PlaceStandAhead(StandFixture& f, float ahead, int32_t standOut, int32_t rush) {
  kxPlayer_StandStyle& o = f.Owner();
  testsupport::TestStand& s = f.Stand();
  o.SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  o.SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  s.SetPosition(zokxVector3(ahead, 0.0f, 0.0f));
  s.standOffset = kxStandOffset::Make(zokxVector3(ahead, 0.0f, 0.0f), 1.0f);
  o.standOut = standOut;
  if (rush != 0) o.BeginStandRush();
}

TEST(StandStyleOverrides, TheReachAndTheHitEffectPointWithTheStandAhead) {
  struct Case {
    const char* name;
    int32_t standOut, rush;
    float standAhead;
    bool reachWithStand;
    float expectedPointX;
  };
  // The fighter at the origin faces +x; the hit's point lies at x = 5.
  const Case cases[] = {
      {"Stand in: the fighter's own rule", 0, 0, 40.0f, false, 20.0f},
      {"Stand out 40 ahead", 1, 0, 40.0f, true, 60.0f},
      {"Stand out behind", 1, 0, -30.0f, true, 20.0f},
      {"stand rush: the fighter's own point", 1, 1, 40.0f, true, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer_StandStyle& o = f.Owner();
    testsupport::TestStand& s = f.Stand();
    PlaceStandAhead(f, c.standAhead, c.standOut, c.rush);
    const zokxVector3 none(0.0f, 0.0f, 0.0f);
    const float own = o.GetParamWidth();
    const float expectedReach = c.reachWithStand ? std::max(own, c.standAhead + s.GetParamWidth()) : own;
    EXPECT_NEAR(o.GetBodyReach(none, none), expectedReach, 1e-3f);
    zokxVector3 point;
    o.KeepPointInFront(&point, zokxVector3(5.0f, 0.0f, 40.0f));
    EXPECT_NEAR(point.x, c.expectedPointX, 1e-3f);
  }
}

// The spark of a hit the fighter takes, as the hit's reaction plays it:
// with its Stand out ahead, a hit behind the Stand's front sparks in front
// of the Stand (its offset + 20 along the facing), else where the
// fighter's own rule puts it.
testsupport::StillEffect* g_spark = nullptr;
zokxEffect* MakeSpark() {
  g_spark = ZOKX_NEW testsupport::StillEffect();
  return g_spark;
}

TEST(StandStyleOverrides, TheHitSparkOfATakenHitLiesBeforeTheStandsFront) {
  constexpr int32_t kSpark = 37;
  struct Case {
    const char* name;
    int32_t standOut, rush;
    float standAhead;
    float expectedSparkX;
  };
  // The fighter at the origin faces +x; the hit lands at x = 5.
  const Case cases[] = {
      {"Stand in: 20 ahead of the fighter", 0, 0, 40.0f, 20.0f},
      {"Stand out 40 ahead: before its front", 1, 0, 40.0f, 60.0f},
      {"Stand out behind: the fighter's own rule", 1, 0, -30.0f, 20.0f},
      {"stand rush: the fighter's own rule", 1, 1, 40.0f, 20.0f},
  };
  const OneHitRowTable table;
  std::vector<zokxEffectManager::Factory> factories(testsupport::StillEffectFactories(),
                                                    testsupport::StillEffectFactories() + testsupport::kStillEffectIds);
  factories[kSpark] = &MakeSpark;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    // The duel frame's effect manager, with the spark recorded.
    zokxEffectManager::GetInstance()->SetFactoryTable(factories.data(), testsupport::kStillEffectIds);
    kxPlayer_StandStyle& o = f.Owner();
    kxPlayer* enemy = kxNew<kxPlayer>(f.Characters());
    f.Characters().AddCharacter(enemy);
    enemy->SetupPlayer(7, 1, 0, 0, nullptr, false);
    o.SetEnemy(enemy);
    PlaceStandAhead(f, c.standAhead, c.standOut, c.rush);
    // The hit taken this frame.
    kxDamageInfo hit = table.HitFrom(*enemy);
    hit.hitPosition = zokxVector3(5.0f, 0.0f, 40.0f);
    kxPlayerDamage& damage = *o.GetDamage();
    damage.QueueDamage(hit);
    damage.JudgeIncoming();
    damage.ResolveDamage();
    ASSERT_EQ(damage.GetCurrentHit().hitPosition.x, 5.0f);
    g_spark = nullptr;
    o.PlayHitSpark();
    o.GetEffects()->Update();
    ASSERT_NE(g_spark, nullptr) << "the spark played";
    zokxVector3 at;
    g_spark->GetPosition(&at);
    EXPECT_NEAR(at.x, c.expectedSparkX, 1e-3f);
    o.GetEffects()->StopAll(0);
    o.SetEnemy(nullptr);
    f.Characters().Remove(enemy->GetId());
  }
}

TEST(StandStyleOverrides, TheStandsCounterShapeTakesAHitUnlessTheAttackIsMadeAgainstStands) {
  constexpr int32_t kPlaceMiddle = 3, kNoStandStyleCounter = 26, kAttrGha = 17;
  struct Case {
    const char* name;
    int32_t ownerArmed, standArmed;
    std::vector<int32_t> bits;
    bool fighterAlone;  // the plain fighter's answer
    bool taken;
  };
  const Case cases[] = {
      {"neither counter armed", 0, 0, {kPlaceMiddle}, false, false},
      {"the Stand's counter alone takes it", 0, 1, {kPlaceMiddle}, false, true},
      {"the fighter's own counter", 1, 0, {kPlaceMiddle}, true, true},
      {"made against Stands: the Stand's counter refuses", 0, 1, {kPlaceMiddle, kNoStandStyleCounter}, false, false},
      {"made against Stands: the fighter's own refuses too", 1, 1, {kNoStandStyleCounter}, true, false},
      {"a great heart attack gets through both", 1, 1, {kAttrGha}, false, false},
  };
  const OneHitRowTable table;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer* enemy = kxNew<kxPlayer>(f.Characters());
    f.Characters().AddCharacter(enemy);
    enemy->SetupPlayer(7, 1, 0, 0, nullptr, false);
    f.Owner().SetEnemy(enemy);
    f.Owner().stylishGuardArmed = c.ownerArmed;
    f.Stand().stylishGuardArmed = c.standArmed;
    kxDamageInfo hit = table.HitFrom(*enemy);
    for (int32_t b : c.bits) hit.attributes.Set(b);
    EXPECT_EQ(f.Owner().kxPlayer::MatchesDefenceShape(hit), c.fighterAlone);
    EXPECT_EQ(f.Owner().MatchesDefenceShape(hit), c.taken);
    // The attack pass's judgement of the queued hit: countered, or not.
    kxPlayerDamage& damage = *f.Owner().GetDamage();
    damage.QueueDamage(hit);
    damage.JudgeIncoming();
    ASSERT_EQ(damage.GetJudgedCount(), 1);
    EXPECT_EQ(damage.GetJudgedHit(0)->hitResult == kxPlayerDamage::kCountered, c.taken);
    f.Owner().SetEnemy(nullptr);
    f.Characters().Remove(enemy->GetId());
  }
}

TEST(StandStyleOverrides, TheStandGoesAlongWithTheHaltAndTheFallReset) {
  StandFixture f;
  testsupport::TestStand& s = f.Stand();
  s.GetGuardPointShapes().EnableAll();
  f.Owner().Halt();
  EXPECT_FALSE(s.GetGuardPointShapes().IsAnyEnabled());
}

TEST(StandStyleOverrides, ACounterOfTheHitGroupTellsTheJudgeWaitingOnSideZerosAttack) {
  struct Case {
    const char* name;
    int32_t ownerSide;
    bool goal;
    bool met;
  };
  const Case cases[] = {
      {"the enemy plays side 0", 1, true, true},
      {"the enemy plays side 1", 0, true, false},
      {"the judge waits for nothing", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f(c.ownerSide);
    kxPlayer* enemy = kxNew<kxPlayer>(f.Characters());
    f.Characters().AddCharacter(enemy);
    enemy->SetupPlayer(7, 1 - c.ownerSide, 0, 0, nullptr, false);
    f.Owner().SetEnemy(enemy);
    kxDuelJudge& judge = f.Frame().Duel().GetJudge();
    kxDuelJudge::ScmWait wait;
    wait.id = 1;
    wait.name = "SCM_ATK_STAND_DMG";
    if (c.goal) judge.AddGoal(wait);
    judge.SetActive();
    kxDamageInfo hit;
    f.Owner().ApplyCounteredResult(hit);
    EXPECT_EQ(judge.HasGoals() && !judge.IsGoalPending(0), c.met);
    f.Owner().SetEnemy(nullptr);
    f.Characters().Remove(enemy->GetId());
  }
}

}  // namespace
