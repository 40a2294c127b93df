// The seal fighter of id 23 (6_VUJ, Stand ZUQ of id 54) as the battle
// makes it: through its factory slot from its generated files, facing the
// stand-in on the duel harness's floor. Its class, Stand and records; the
// seal hits its move queues on its own arms and legs and the order, delay
// and damage id they land with; the battle direction's hold on them; the
// seal bits, computer keys and seal parts; the quicker damage landing and
// its crisis threshold; the command normal refused while its Stand is out;
// the resets; the opponent head requests; and its duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxextraparttable.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/vuj/actioncommand/kxplact_6_vuj_spmd_keepstandnut.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/vuj/kxstand_6_zuq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxplact_spmd_performer_stand.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/letteringscreen.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxgameobject.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "vujfighterbuilder.h"

namespace vujfighter {

using namespace testsupport;
using Vuj = kxPlayer_6_VUJ;

constexpr int32_t kOtherStandIn = 2;
constexpr int32_t kSealMove = 67;
constexpr int32_t kLight = 5;

DuelFighterData FighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVujFighterId};
  data.standInId = kOtherStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kVujFighterId, kOtherStandIn, seed, threaded);
}

using rosterduel::HasKey;

kxMotionEventRecord Command(const char* text) {
  kxMotionEventRecord r{};
  std::snprintf(r.text, sizeof r.text, "%s", text);
  r.kind = 193;
  return r;
}

class SealFighter : public ::testing::Test {
 protected:
  SealFighter() : data_(FighterData()), h_(60, &data_) {}
  void SetUp() override {
    kxBattleDirectionManager::Reset();
    StartDuel(h_, 11, false);
  }
  void TearDown() override {
    kxBattleDirectionManager::Reset();
    // The head objects the fighter's set-up installed as its extra parts.
    kxExtraPartTable::Get().Clear();
  }
  Vuj& Fighter() { return static_cast<Vuj&>(h_.Fighter(0)); }
  void Exec(const char* text, const kxMotionEventRecord* next = nullptr) {
    const kxMotionEventRecord r = Command(text);
    Fighter().ExecMotionCommand(&r, next);
  }
  // The damage record after "SEAL_DAMAGE_TIMING": kind 51 with a spec.
  kxMotionEventRecord DamageRecord(uint16_t kind = 51) {
    kxMotionEventRecord r{};
    r.kind = kind;
    spec_.damageId = 1;
    spec_.damage = 20.0f;
    r.damage = &spec_;
    return r;
  }
  // The newest hit the fighter has queued on itself.
  const kxDamageInfo* LastIncoming() {
    kxPlayerDamage* d = Fighter().GetDamage();
    const int32_t n = d != nullptr ? d->GetIncomingCount() : 0;
    return n > 0 ? d->GetIncomingHit(n - 1) : nullptr;
  }
  bool PartShown(const std::string& suffix) {
    return Fighter().IsModelPartVisible((std::string(kVujModel) + suffix).c_str(), nullptr);
  }
  void SetAction(int32_t id) {
    kxPlayerActionManager& a = Fighter().GetActionManager();
    a.CancelPending();
    a.RequestAction(id, 0);
    a.ApplyRequest();
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
  kxDamageSpec spec_;
};

TEST_F(SealFighter, TheSlotMakesTheFighterWithItsStandRecordsAndRoutes) {
  Vuj& vuj = Fighter();
  ASSERT_STREQ(vuj.GetTypeInfo()->name, "kxPlayer_6_VUJ");
  kxCharacter_Stand* s = vuj.GetStandCharacter();
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->GetTypeInfo()->name, "kxStand_6_ZUQ");
  EXPECT_EQ(s->GetCharaId(), kVujStandId);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(s->GetId()), s);
  EXPECT_EQ(vuj.standRushBlockTable[49], 0);
  EXPECT_EQ(vuj.standRushBlockTable[50], 0);
  EXPECT_EQ(vuj.standRushBlockTable[51], 1) << "the heavy attack stays refused";
  EXPECT_EQ(vuj.GetCrisisKind(), 2);
  EXPECT_FLOAT_EQ(vuj.GetCrisisLifeRatio(), 0.2f) << "a fifth of the life, not 0.3";
  const int32_t route[3] = {50, 51, 77};
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(vuj.standOnSpmEntries[i].actionId, route[i]);
  for (const kxStandOffset* o : {&s->standOffset, &s->standOffsetDefault}) {
    for (const zokxVector3* v : {&o->current, &o->target, &o->start}) {
      EXPECT_EQ(v->x, 40.0f);
      EXPECT_EQ(v->y, 50.0f);
      EXPECT_EQ(v->z, 10.0f);
    }
    EXPECT_FLOAT_EQ(o->targetScale, 1.1f);
    EXPECT_EQ(o->total, -1);
    EXPECT_EQ(o->remaining, -1);
  }
  // The Stand performs the super attack's start; the fighter's second move
  // keeps the neutral.
  auto* hha = IsKindOf<kxPlAct_SPMD_Performer_Stand>(s->GetActionManager().GetAction(114));
  ASSERT_NE(hha, nullptr);
  EXPECT_EQ(hha->GetStartAnimationId(), 477);
  auto* keep = dynamic_cast<kxPlAct_6_VUJ_SPMD_KeepStandNut*>(vuj.GetActionManager().GetAction(68));
  ASSERT_NE(keep, nullptr);
  EXPECT_STREQ(keep->GetTypeInfo()->name, "kxPlAct_SpecialMove_Decorator") << "no entry of its own";
  EXPECT_EQ(vuj.CreateSpmDecorator("6vujKeepStandNutX", nullptr, "spm_2", 6), nullptr);
}

// The fighter's animation plays the Stand's body too: the Stand model's
// clump is one of the attachments of the fighter's animation, once.
TEST_F(SealFighter, TheFightersAnimationDrivesItsStandsBody) {
  Vuj& vuj = Fighter();
  kxCharacter_Stand* s = vuj.GetStandCharacter();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->GetModel(), nullptr);
  ASSERT_NE(s->GetModel()->clump, nullptr);
  const kxAnmMirror& anm = vuj.GetModel()->GetMainPlayer();
  int32_t bound = 0;
  for (uint32_t i = 0; i < anm.GetAttachmentCount(); ++i)
    if (anm.GetAttachment(i)->clump == s->GetModel()->clump) ++bound;
  EXPECT_EQ(bound, 1);
}

// The seal move from the pad's command: it seals both limbs, and at its
// timing queues the arm hit (delay 1) before the leg hit (delay 3), then
// lands them on the fighter, the leg's count starting after the arm hit.
TEST_F(SealFighter, TheSealMoveQueuesTheArmHitThenTheLegHitAndLandsThemInTurn) {
  Vuj& vuj = Fighter();
  ASSERT_TRUE(vuj.GetActionManager().RequestActionEx(kSealMove, kLight, true, false, 0, -1));
  vuj.GetActionManager().ApplyRequest();
  bool sawBoth = false;
  for (int32_t i = 0; i < 90 && vuj.sealQueue.empty(); ++i) {
    h_.Step();
    sawBoth = sawBoth || vuj.sealMask == (Vuj::kSealArmsBit | Vuj::kSealLegsBit);
    if (vuj.sealMask != 0) {
      EXPECT_TRUE(PartShown("t0 l arm seal01")) << "the seal parts follow the seals";
    }
  }
  EXPECT_TRUE(sawBoth) << "the animation sealed arms and legs";
  ASSERT_EQ(vuj.sealQueue.size(), 2u);
  EXPECT_EQ(vuj.sealMask, 0) << "both seals go at the timing";
  EXPECT_EQ(vuj.sealQueue[0].delay, 1);
  EXPECT_STREQ(vuj.sealQueue[0].bones.front().c_str(), "l forearm");
  EXPECT_EQ(vuj.sealQueue[1].delay, 3);
  EXPECT_STREQ(vuj.sealQueue[1].bones.front().c_str(), "r leg bone01");
  EXPECT_FLOAT_EQ(vuj.sealQueue[0].spec.damage, kVujSealDamage) << "the damage record after the timing";
  // One step of the queue per even duel frame: the arm hit counts 1 down
  // and lands; the leg hit then counts 3 down and lands.
  std::vector<std::pair<size_t, int32_t>> seen;
  const float life = vuj.GetLife();
  std::vector<float> lifeAtLanding;
  for (int32_t i = 0; i < 60 && !vuj.sealQueue.empty(); ++i) {
    const size_t before = vuj.sealQueue.size();
    h_.Step();
    if (vuj.sealQueue.size() != before) lifeAtLanding.push_back(vuj.GetLife());
    if (!vuj.sealQueue.empty()) {
      const std::pair<size_t, int32_t> now{vuj.sealQueue.size(), vuj.sealQueue.front().delay};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
  }
  const std::vector<std::pair<size_t, int32_t>> expected = {{2, 0}, {1, 3}, {1, 2}, {1, 1}, {1, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(vuj.sealQueue.empty());
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  EXPECT_LT(vuj.GetLife(), life) << "the hits landed through the damage path";
}

// The seal move with the game's lettering catalogue and layout loaded: at
// the timing each queued seal hit spawns its lettering at once, the arm's at
// the forearm and the leg's at the leg bone.
class SealFighterLettering : public SealFighter {
 protected:
  void SetUp() override {
    SealFighter::SetUp();
    screen_.Install(h_);
  }
  void TearDown() override {
    screen_.Remove();
    TgbinLoadSystem::WaitIdle();
    SealFighter::TearDown();
  }

  rosterduel::LetteringScreen screen_;
  kxUiSoundEffectManager& letterings_ = screen_.letterings;
};

TEST_F(SealFighterLettering, EachQueuedSealHitSpawnsItsLetteringAtItsLimb) {
  Vuj& vuj = Fighter();
  ASSERT_TRUE(vuj.GetActionManager().RequestActionEx(kSealMove, kLight, true, false, 0, -1));
  vuj.GetActionManager().ApplyRequest();
  for (int32_t i = 0; i < 90 && vuj.sealQueue.empty(); ++i) {
    EXPECT_EQ(letterings_.GetInstanceCount(), 0u) << "nothing before the timing";
    h_.Step();
  }
  ASSERT_EQ(vuj.sealQueue.size(), 2u);
  ASSERT_EQ(letterings_.GetInstanceCount(), 2u) << "one lettering per queued hit, at once";
  zokxVector3 arm, leg;
  ASSERT_TRUE(vuj.GetCoordPosition(&arm, "l forearm"));
  ASSERT_TRUE(vuj.GetCoordPosition(&leg, "r leg bone01"));
  auto distance = [](const zokxVector3& a, const zokxVector3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
  };
  const zokxVector3* limbs[] = {&arm, &leg};
  for (uint32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const kxUiSoundEffect* lettering = letterings_.GetInstance(i);
    ASSERT_NE(lettering, nullptr);
    EXPECT_STREQ(lettering->GetEntry().name, Vuj::kSealLettering);
    const zokxVector3& at = lettering->GetWorldPosition();
    EXPECT_LT(distance(at, *limbs[i]), distance(at, *limbs[1 - i])) << "at its own limb";
  }
}

TEST_F(SealFighter, DataOfAnotherKindOrUnmatchedMasksQueueNothingAndStillClearTheSeals) {
  struct Case {
    const char* name;
    uint16_t kind;
    uint32_t required, excluded;
    bool excludeStartFlags;  // every flag the animation started with
    bool withData;
    size_t queued;
  } const cases[] = {
      {"kind 51, empty masks", 51, 0, 0, false, true, 2},
      {"kind 51, an excluded bit the animation lacks", 51, 0, 0x40000000u, false, true, 2},
      {"another kind", 50, 0, 0, false, true, 0},
      {"a required bit the animation lacks", 51, 0x40000000u, 0, false, true, 0},
      {"every excluded bit set", 51, 0, 0, true, true, 0},
      {"no event data", 51, 0, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vuj& vuj = Fighter();
    vuj.sealQueue.clear();
    Exec("ADD_SEAL_ARMS");
    Exec("ADD_SEAL_LEGS");
    kxMotionEventRecord data = DamageRecord(c.kind);
    data.requiredFlags = c.required;
    data.excludedFlags = c.excluded;
    if (c.excludeStartFlags) {
      ASSERT_NE(vuj.GetEventCondition(), 0u) << "at least the seal bit of no seal";
      data.excludedFlags = vuj.GetEventCondition();
    }
    Exec("SEAL_DAMAGE_TIMING", c.withData ? &data : nullptr);
    EXPECT_EQ(vuj.sealQueue.size(), c.queued);
    EXPECT_EQ(vuj.sealMask, 0);
  }
}

// The damage id a seal hit lands with: no reaction outside actions 19 and
// 21, the event's own in them, no reaction in both while the stage's
// creature holds the lock.
TEST_F(SealFighter, TheSealHitsDamageIdFollowsTheActionAndTheGimmickLock) {
  const int16_t noReaction = GetDamageParamIndex(Vuj::kNoReactionDamage);
  ASSERT_GE(noReaction, 0);
  struct Case {
    int32_t action;
    bool locked;
    int16_t id;
  } const cases[] = {
      {kPlActNut, false, noReaction}, {19, false, 1},         {21, false, 1},         {20, false, noReaction},
      {kPlActNut, true, noReaction},  {19, true, noReaction}, {21, true, noReaction},
  };
  kxEventRecord lock{};
  lock.nameHash = kxEventNameHash("LockGimmickQZ");
  kxEventRecord unlock{};
  unlock.nameHash = kxEventNameHash("UnLockGimmickQZ");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.action << (c.locked ? " locked" : ""));
    Vuj& vuj = Fighter();
    vuj.OnEvent(c.locked ? &lock : &unlock);
    EXPECT_EQ(vuj.gimmickLock, c.locked ? 1 : 0);
    Exec("ADD_SEAL_ARMS");
    const kxMotionEventRecord data = DamageRecord();
    Exec("SEAL_DAMAGE_TIMING", &data);
    ASSERT_EQ(vuj.sealQueue.size(), 1u);
    SetAction(c.action);
    vuj.ProcessSealDamage();  // the arm's delay of 1
    ASSERT_EQ(vuj.sealQueue.size(), 1u);
    const int32_t before = vuj.GetDamage()->GetIncomingCount();
    vuj.ProcessSealDamage();
    EXPECT_TRUE(vuj.sealQueue.empty());
    ASSERT_EQ(vuj.GetDamage()->GetIncomingCount(), before + 1);
    EXPECT_EQ(LastIncoming()->damageId, c.id);
    vuj.GetDamage()->ClearIncoming();
  }
  Fighter().OnEvent(&unlock);
}

TEST_F(SealFighter, DuringABattleDirectionQueuedHitsWaitWithoutCountingDown) {
  Vuj& vuj = Fighter();
  Exec("ADD_SEAL_LEGS");
  const kxMotionEventRecord data = DamageRecord();
  Exec("SEAL_DAMAGE_TIMING", &data);
  ASSERT_EQ(vuj.sealQueue.size(), 1u);
  kxBattleDirectionManager::Create();
  kxBattleDirectionManager::BeginDirection(-1, 18);
  ASSERT_TRUE(kxBattleDirectionManager::IsDirecting(-1));
  for (int32_t i = 0; i < 6; ++i) vuj.ProcessSealDamage();
  ASSERT_EQ(vuj.sealQueue.size(), 1u);
  EXPECT_EQ(vuj.sealQueue.front().delay, 3);
  kxBattleDirectionManager::Reset();
  kxBattleDirectionManager::Destroy();
  vuj.ProcessSealDamage();
  ASSERT_EQ(vuj.sealQueue.size(), 1u);
  EXPECT_EQ(vuj.sealQueue.front().delay, 2) << "the count goes on after it";
}

TEST_F(SealFighter, TheSealsGiveTheirConditionBitsKeysAndParts) {
  struct Case {
    const char* name;
    bool arms, legs;
    uint32_t bits;
    std::vector<const char*> keys;
  } const cases[] = {
      {"none", false, false, 0x20000u, {"NO_SEAL_ARMS", "NO_SEAL_LEGS", "NO_SEAL_ARMS_LEGS"}},
      {"arms", true, false, 0x400u, {"SEAL_ARMS", "NO_SEAL_LEGS"}},
      {"legs", false, true, 0x800u, {"NO_SEAL_ARMS", "SEAL_LEGS"}},
      {"both", true, true, 0xC00u, {"SEAL_ARMS", "SEAL_LEGS", "SEAL_ARMS_LEGS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vuj& vuj = Fighter();
    Exec("REMOVE_SEAL_ARMS");
    Exec("REMOVE_SEAL_LEGS");
    if (c.arms) Exec("ADD_SEAL_ARMS");
    if (c.legs) Exec("ADD_SEAL_LEGS");
    EXPECT_EQ(vuj.GetSealConditionBits(), c.bits);
    uint32_t flags = 0;
    vuj.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x20C00u, c.bits);
    zokxVector<uint32_t> keys;
    vuj.EvalCpuCondition(&keys);
    ASSERT_GT(keys.size(), c.keys.size()) << "then the style's keys";
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(keys[i], kxHashedName(c.keys[i]).hash) << c.keys[i];
    EXPECT_TRUE(HasKey(keys, "STND_ON") || HasKey(keys, "STND_OFF"));
    // The seal parts and, with the full refresh of the commands, the extra
    // limbs follow.
    EXPECT_EQ(PartShown("t0 l arm seal01"), c.arms);
    EXPECT_EQ(PartShown("t0 r arm seal01"), c.arms);
    EXPECT_EQ(PartShown("t0 l add arm"), c.arms);
    EXPECT_EQ(PartShown("t0 l leg seal01"), c.legs);
    EXPECT_EQ(PartShown("t0 r add leg"), c.legs);
    // The Stand carries its owner's seal bits.
    uint32_t standFlags = 0;
    vuj.GetStandCharacter()->GetConditionFlags(&standFlags);
    EXPECT_EQ(standFlags & 0x20C00u, c.bits);
  }
  // Going down adds its own bit.
  SetAction(20);
  uint32_t flags = 0;
  Fighter().GetConditionFlags(&flags);
  EXPECT_NE(flags & Vuj::kConditionDown, 0u);
}

TEST_F(SealFighter, TheDamageLandingPlaysAtOneAndAHalfTimesTheSpeed) {
  Vuj& vuj = Fighter();
  ASSERT_NE(vuj.GetAnmData(Vuj::kAnmDamageLand, 0), nullptr);
  struct Step {
    int32_t anm;
    float rate;
  } const steps[] = {{Vuj::kAnmDamageLand, 1.5f}, {41, 1.0f}, {Vuj::kAnmDamageLand, 1.5f},
                     {Vuj::kAnmDamageLand, 1.5f}, {41, 1.0f}, {41, 1.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.anm);
    vuj.SetAnm(s.anm, 1.0f, -1, 0, 0, 0, 0);
    vuj.AttachTrailEffects(0);
    EXPECT_EQ(vuj.GetCurrentAnmId(), s.anm);
    EXPECT_FLOAT_EQ(vuj.GetAnmSpeedRate(), s.rate);
    EXPECT_FLOAT_EQ(vuj.GetAnmSecondSpeedRate(), s.rate);
  }
}

TEST_F(SealFighter, TheCommandNormalIsRefusedFromInputWhileTheStandIsOut) {
  Vuj& vuj = Fighter();
  const uint32_t medium = vuj.GetInput().GetButtonMask(6);
  struct Case {
    const char* name;
    bool standOut;
    bool refused;
  } const cases[] = {
      {"Stand in", false, false},
      {"Stand out", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.standOut)
      vuj.StandOnAtOnce(0);
    else
      vuj.StandOffAtOnce(0);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    ASSERT_EQ(vuj.IsStandOut(), c.standOut);
    // The first command normal: forward and medium.
    h_.Pads().SetFrames(0, MakePadFrames({{0, kPadRight, {}}, {1, kPadRight | medium, {}}, {3, 0, {}}}, 4));
    h_.Step();
    h_.Step();
    int32_t id = 0, button = 0;
    const bool found = vuj.FindSpecialMoveCommand(&id, &button);
    const int32_t at = vuj.FindSpecialMoveCommandWithin(&id, &button, 10);
    if (c.refused) {
      EXPECT_FALSE(found && id == 52);
      EXPECT_LT(at, 0);
    } else {
      EXPECT_GE(at, 0);
      EXPECT_EQ(id, 52);
    }
    for (int32_t i = 0; i < 20; ++i) h_.Step();
  }
}

TEST_F(SealFighter, TheResetsEmptyTheSealsQueueAndKeepNeutralFlag) {
  struct Case {
    const char* name;
    void (*reset)(Vuj&);
  } const cases[] = {
      {"round", [](Vuj& v) { v.ResetStatusForRound(); }},
      {"move state", [](Vuj& v) { v.ResetMoveState(); }},
      {"revive", [](Vuj& v) { v.Revive(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vuj& vuj = Fighter();
    Exec("ADD_SEAL_ARMS");
    const kxMotionEventRecord data = DamageRecord();
    Exec("SEAL_DAMAGE_TIMING", &data);
    Exec("ADD_SEAL_LEGS");
    vuj.keepNeutral = 1;
    ASSERT_FALSE(vuj.sealQueue.empty());
    c.reset(vuj);
    EXPECT_TRUE(vuj.sealQueue.empty());
    EXPECT_EQ(vuj.sealMask, 0);
    EXPECT_EQ(vuj.keepNeutral, 0);
  }
}

TEST_F(SealFighter, KeepNeutralTurnsTheStandOutStanceIntoTheStandingNeutral) {
  Vuj& vuj = Fighter();
  vuj.StandOnAtOnce(0);
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  ASSERT_TRUE(vuj.IsStandOut());
  int32_t out = 0;
  ASSERT_NE(vuj.MapStandAnimation(&out, 41), 0);
  const int32_t usual = out;
  vuj.keepNeutral = 1;
  ASSERT_NE(vuj.MapStandAnimation(&out, 41), 0);
  EXPECT_EQ(out, 51);
  vuj.keepNeutral = 0;
  ASSERT_NE(vuj.MapStandAnimation(&out, 41), 0);
  EXPECT_EQ(out, usual);
  // Out, the Stand hides its extra limbs while its owner's are not sealed.
  kxCharacter_Stand* zuq = vuj.GetStandCharacter();
  Exec("REMOVE_SEAL_ARMS");
  EXPECT_FALSE(zuq->IsModelPartVisible("6zuq01t0 l add arm", nullptr));
  EXPECT_FALSE(zuq->IsModelPartVisible("6zuq01t0 r add leg", nullptr));
}

// The head requests wait for an odd duel frame and act on the opponent's
// attached parts 0 (the head clone) and 1 (the divided body).
TEST_F(SealFighter, TheOpponentHeadRequestsActOnTheOpponentsPartsOnAnOddFrame) {
  kxGameObjDraw* model = h_.Fighter(1).GetModel();
  ASSERT_NE(model, nullptr);
  // The duel manager's pairing of the sides, as a battle's start runs it:
  // the generated body's plain pose (animation 1) makes the head clone, its
  // divided-head reaction (525) the divided body; both start hidden.
  Fighter().GetModel()->SetupSubObjects(kVujFighterId, kOtherStandIn);
  model->SetupSubObjects(kOtherStandIn, kVujFighterId);
  for (int32_t slot : {0, 1}) {
    ASSERT_NE(model->GetAttach(slot), nullptr) << slot;
    EXPECT_EQ(model->GetAttach(slot)->visible, 0) << slot;
  }
  struct Case {
    const char* command;
    int32_t slot;
    bool shown;
  } const cases[] = {
      {"SPA_ENEMY_HEAD_ADD", 0, true},
      {"SPA_ENEMY_HEAD_DELETE", 0, false},
      {"GHA_ENEMY_HEAD_ADD", 1, true},
      {"GHA_ENEMY_HEAD_DELETE", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Exec(c.command);
    EXPECT_NE(Fighter().enemyHeadRequest, 0);
    int32_t steps = 0;
    for (; steps < 3 && Fighter().enemyHeadRequest != 0; ++steps) h_.Step();
    EXPECT_EQ(Fighter().enemyHeadRequest, 0);
    EXPECT_LE(steps, 2) << "taken on the next odd duel frame";
    EXPECT_EQ(model->GetAttach(c.slot)->visible != 0, c.shown);
  }
  // The fighter's own head objects of its super attack (parts 10 and 11).
  kxGameObjDraw* own = Fighter().GetModel();
  for (int32_t slot : {Vuj::kOwnHeadStart, Vuj::kOwnHeadHit}) {
    SCOPED_TRACE(slot);
    ASSERT_NE(own->GetAttach(slot), nullptr);
    Exec(slot == Vuj::kOwnHeadStart ? "HHA_STR_HEAD_ADD" : "HHA_HIT_HEAD_ADD");
    EXPECT_NE(own->GetAttach(slot)->visible, 0);
    Exec(slot == Vuj::kOwnHeadStart ? "HHA_STR_HEAD_DELETE" : "HHA_HIT_HEAD_DELETE");
    EXPECT_EQ(own->GetAttach(slot)->visible, 0);
  }
}

TEST_F(SealFighter, DestroyingTheFighterTakesItsStandOutOfTheManager) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  kxCharacterBase* made = kxCharacterFactory::Create(kVujFighterId);
  auto* vuj = IsKindOf<Vuj>(made);
  ASSERT_NE(vuj, nullptr);
  ASSERT_NE(vuj->GetStandCharacter(), nullptr);
  const uint32_t standId = vuj->GetStandCharacter()->GetId();
  EXPECT_EQ(manager->Find(standId), vuj->GetStandCharacter());
  kxCharacterFactory::Destroy(made);
  EXPECT_EQ(manager->Find(standId), nullptr);
}

// The duel with the seal move from the pad and its hits landing, twice
// inline and once threaded.
struct SealRun {
  std::vector<uint32_t> sums;
  bool queued = false;
  bool landed = false;
};

SealRun RunSealDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartDuel(h, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {90, kPadDown, {}},
                                       {91, kPadDown | kPadRight, {}},
                                       {92, kPadRight, {}},
                                       {93, kPadRight | light, {}},
                                       {97, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {140, heavy1, {}}, {142, 0, {}}}, 40));
  SealRun run;
  const auto& vuj = static_cast<const Vuj&>(h.Fighter(0));
  size_t queued = 0;
  for (int32_t i = 0; i < 240; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    if (!vuj.sealQueue.empty()) run.queued = true;
    if (vuj.sealQueue.size() < queued) run.landed = true;
    queued = vuj.sealQueue.size();
  }
  return run;
}

TEST(SealFighterLockstep, TheSealDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = FighterData();
  DuelHarness h(60, &data);
  const SealRun inlined = RunSealDuel(h, 95, false);
  const SealRun threaded = RunSealDuel(h, 95, true);
  const SealRun again = RunSealDuel(h, 95, false);
  EXPECT_TRUE(inlined.queued) << "the pad's seal move queued its hits";
  EXPECT_TRUE(inlined.landed);
  ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
  for (size_t i = 0; i < inlined.sums.size(); ++i) {
    ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace vujfighter
