// The ridden horse: its states for getting on, riding and being thrown off,
// the stirrup bone weights, its hit shapes by side, the attack contacts it
// lands for its rider, its attack boxes and its direct-damage events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "duelframe.h"
#include "horsefiles.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "motionparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using namespace testsupport;

constexpr int32_t kHorseId = 73;
constexpr int32_t kAnmRideOn = 537;

class TestRider : public kxPlayer_HorsebackStyle {
 public:
  using kxPlayer_HorsebackStyle::kxPlayer_HorsebackStyle;
  bool IsInHitStop() const override { return hitStop; }
  int32_t StandDamageFlag() const { return m_standDamageFlag; }
  bool hitStop = false;
};

kxCollisionGroupSet Bits(std::initializer_list<int32_t> bits) {
  kxCollisionGroupSet set;
  for (int32_t b : bits) set.Set(b);
  return set;
}

kxCollisionContact Contact(const kxCharacterBase* from, kxCollisionGroupSet groups) {
  kxCollisionContact c;
  c.otherOwnerKind = 1;
  c.otherOwnerId = from != nullptr ? static_cast<int32_t>(from->GetObjectId()) : -1;
  c.otherGroups = groups;
  return c;
}

kxMotionEventRecord Event(const char* command, std::initializer_list<int32_t> args = {}) {
  kxMotionEventRecord e;
  std::memset(&e, 0, sizeof e);
  e.kind = static_cast<uint16_t>(kxFindMotionEventCommand(command));
  int32_t* slots[] = {&e.a0, &e.a1, &e.a2, &e.a3, &e.a4};
  int32_t i = 0;
  for (int32_t a : args)
    if (i < 5) *slots[i++] = a;
  return e;
}

// A horse (character 73) and its rider on `side` in a duel at 60 frames a
// second. The horse's body has the stirrup bones of horse 73; its motions
// are the neutral stance (looping), mounting (1 s, with a direct-damage
// event at its first frame), the riding stance, getting off and being
// thrown (each 1 s). The rider is the duel's player of its side; two
// plain fighters stand on the other side.
class Horse : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(chars_.Add(HorseFiles::Character(kHorseId)).Install());
    anmIds_.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &anmIds_;
    previous_ = kxGame::Get().owned.characterManager;
    kxGame::Get().owned.characterManager = &manager_;

    HorseFiles horse;
    horse.extraParts = {"l stirrup10", "l stirrup20", "l stirrup21", "r stirrup10", "r stirrup20", "r stirrup21",
                        "reins1",      "reins2",      "c reins101",  "c reins102",  "ride_d"};
    horse.Motion("PL_ANM_NUT", "nut", true)
        .Motion("PL_ANM_STY_RIDE_ON", "on")
        .Motion("PL_ANM_BAS_R_NUT", "rnut", true)
        .Motion("PL_ANM_STY_RIDE_OFF", "off")
        .Motion("PL_ANM_STY_RIDE_THROWN", "thrown");
    // Mounting has a direct-damage event at its first frame.
    MotionEventSpec direct;
    direct.kind = 48;
    direct.damageName = "KICK";
    direct.coordName = "trall";
    horse.rows[1].events.push_back(direct);
    ASSERT_TRUE(horse.Install(sys_));
    files_.AddFile(kHorseId, HorseFiles::kMotionPath, 0);
    Build(0);
  }
  void TearDown() override {
    Release();
    kxGame::Get().owned.characterManager = previous_;
    kxGame::Get().owned.anmIdTable = nullptr;
  }

  // The rider on `side`, its horse and the two fighters.
  void Build(int32_t side) {
    side_ = side;
    rider_ = Make<TestRider>(side);
    for (kxPlayer*& t : targets_) t = Make<kxPlayer>(1 - side);
    rider_->enemy = targets_[0];
    // The rider takes the place of its side's stand-in fighter; on side 1
    // another rider stands for side 0, so that its words can be read.
    observer_ = side == 0 ? rider_ : Make<TestRider>(0);
    Swap(0, &frame_.Fighter(0), observer_);
    if (side == 1) Swap(1, &frame_.Fighter(1), rider_);

    horse_ = kxNew<kxCharacter_Horse>(manager_);
    rider_->SetHorse(horse_);
    horse_->Setup(kHorseId, 0, 0, &files_);
    horse_->SetupHitShapes(side);
  }

  void Release() {
    if (rider_ == nullptr) return;
    Swap(0, observer_, &frame_.Fighter(0));
    if (side_ == 1) Swap(1, rider_, &frame_.Fighter(1));
    manager_.RemoveAll();
    rider_ = nullptr;
  }

  template <class T>
  T* Make(int32_t side) {
    T* p = kxNew<T>(manager_);
    manager_.AddCharacter(p);
    p->SetupPlayer(3, side, 0, 0, nullptr, false);
    return p;
  }
  void Swap(int32_t side, kxPlayer* out, kxPlayer* in) {
    frame_.Duel().GetSideSlot(side).RemovePlayer(out);
    frame_.Duel().GetSideSlot(side).AddPlayer(in);
  }

  // One duel frame and the horse's control pass.
  void Step() {
    frame_.Step();
    horse_->Ctrl();
  }
  // Frames until the horse's state is `name`; false after `limit` frames.
  bool StepUntilState(const char* name, int32_t limit = 400) {
    for (int32_t i = 0; i < limit && !horse_->IsHorseState(name); ++i) Step();
    return horse_->IsHorseState(name);
  }
  // Frames until the next control step (an even duel frame) has run.
  void StepControl() {
    do {
      Step();
    } while (!kxGame::IsEvenDuelFrame());
  }
  int32_t Incoming(const kxPlayer* p) const { return p->GetDamage()->GetIncomingCount(); }
  float Weight(const char* bone) const { return horse_->GetModel()->GetBoneWeight(bone); }

  DuelFrame frame_;
  ScopedCollisionManager collision_;
  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  kxConstParamTable anmIds_;
  kxCharaFileSet files_;
  kxCharacterManager manager_{kxGameObjectRegistry::Get()};
  kxCharacterManager* previous_ = nullptr;
  int32_t side_ = 0;
  TestRider* rider_ = nullptr;
  TestRider* observer_ = nullptr;
  kxPlayer* targets_[2] = {nullptr, nullptr};
  kxCharacter_Horse* horse_ = nullptr;
};

// ---- States ----

TEST_F(Horse, ANewHorseIsHiddenAfterItsFirstStateUpdate) {
  ASSERT_NE(horse_->GetModel(), nullptr);
  ASSERT_NE(horse_->GetModel()->clump, nullptr) << "the body file was loaded";
  StepControl();
  EXPECT_TRUE(horse_->IsHorseState("NoDisp"));
  EXPECT_EQ(horse_->IsModelVisible(), 0) << "nothing is drawn";
}

TEST_F(Horse, MountingShowsTheHorseAtTheRiderAndEndsInRiding) {
  StepControl();
  rider_->SetPosition(zokxVector3(40.0f, -25.0f, 0.0f));
  horse_->RequestAnm(kAnmRideOn, 1.0f, -1, 0, 0, 0);
  horse_->RequestHorseState("In");
  StepControl();
  ASSERT_TRUE(horse_->IsHorseState("In"));
  EXPECT_NE(horse_->IsModelVisible(), 0);
  EXPECT_EQ(horse_->GetPositionRef().x, 40.0f);
  EXPECT_EQ(horse_->GetPositionRef().y, -25.0f);
  EXPECT_EQ(horse_->GetCurrentAnm(), kAnmRideOn);
  ASSERT_TRUE(StepUntilState("Riding")) << "the mounting animation ends";
  EXPECT_TRUE(horse_->IsAnmEnd());
  rider_->riding = 1;
  EXPECT_NE(rider_->IsRiding(), 0);
}

TEST_F(Horse, AForcedDismountWaitsForTheGroundAndTheAnimationThenPlaysGettingOff) {
  struct Case {
    const char* what;
    int32_t anm;  // playing when the dismount starts
    bool inAir;
    bool startsAtOnce;
  } cases[] = {
      {"the riding stance on the ground", kxCharacter_Horse::kAnmRideNeutral, false, true},
      {"the riding stance in the air", kxCharacter_Horse::kAnmRideNeutral, true, false},
      {"a looping stance on the ground", kxCharacter_Horse::kAnmNeutral, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Release();
    Build(0);
    horse_->ChangeHorseState("Riding");
    horse_->SetAnm(c.anm, 1.0f, -1, 0, 0, 0, 0);
    horse_->SetGroundState(c.inAir ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    rider_->riding = 1;
    rider_->throwOffLock = 1;
    horse_->ChangeHorseState("ForcedOut");
    EXPECT_EQ(rider_->riding, 0) << "the rider no longer rides";
    for (int32_t i = 0; i < 8; ++i) StepControl();
    // The rider's requests are ignored throughout.
    horse_->RequestAnm(kAnmRideOn, 1.0f, -1, 0, 0, 0);
    StepControl();
    if (!c.startsAtOnce) {
      EXPECT_EQ(horse_->GetCurrentAnm(), c.anm) << "still waiting";
      continue;
    }
    EXPECT_EQ(horse_->GetCurrentAnm(), kxCharacter_Horse::kAnmRideOff);
    ASSERT_TRUE(StepUntilState("NoDisp"));
    EXPECT_EQ(rider_->throwOffLock, 0) << "leaving clears the throw-off lock";
    EXPECT_EQ(horse_->GetFollowAnimations(), 1);
  }
}

TEST_F(Horse, AForcedDismountStartsOnceTheCurrentAnimationEnds) {
  horse_->ChangeHorseState("Riding");
  horse_->SetAnm(kAnmRideOn, 1.0f, -1, 0, 0, 0, 0);
  horse_->ChangeHorseState("ForcedOut");
  int32_t frames = 0;
  while (horse_->GetCurrentAnm() == kAnmRideOn && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 50) << "the one-second animation runs out first";
  EXPECT_EQ(horse_->GetCurrentAnm(), kxCharacter_Horse::kAnmRideOff);
  EXPECT_TRUE(StepUntilState("NoDisp"));
}

TEST_F(Horse, StirrupBonesWeighTheFootInOrOut) {
  struct Bone {
    const char* name;
    float withLeftFoot;
    float without;
  } bones[] = {
      {"l stirrup20", 1.0f, 0.0f}, {"l stirrup21", 1.0f, 0.0f}, {"l stirrup10", 0.0f, 1.0f},
      {"r stirrup20", 0.0f, 0.0f}, {"r stirrup10", 1.0f, 1.0f},  // the right foot stays out
  };
  horse_->SetLeftFoot();
  horse_->UpdateRiderLimbs();
  for (const Bone& b : bones) EXPECT_EQ(Weight(b.name), b.withLeftFoot) << b.name;
  horse_->ClearLeftFoot();
  horse_->UpdateRiderLimbs();
  for (const Bone& b : bones) EXPECT_EQ(Weight(b.name), b.without) << b.name;
}

TEST_F(Horse, BoneTablesFollowTheCharacterAndANullRiderIsIgnored) {
  EXPECT_EQ(horse_->GetStirrupBones(1, 0).size(), 2u);
  EXPECT_EQ(horse_->GetStirrupBones(1, 0)[0], "r stirrup20");
  EXPECT_EQ(horse_->GetReinBones(0)[0], "reins1");
  EXPECT_EQ(horse_->GetRideCoord(), "9hrst0 ride_d");
  zokxMatrix44 ride;
  EXPECT_TRUE(horse_->GetRideMatrix(&ride));
  horse_->SetRider(nullptr);
  EXPECT_EQ(horse_->GetRider(), rider_);
}

// ---- Hit shapes ----

TEST_F(Horse, HitShapeGroupsAndMasksFollowTheSide) {
  struct Expect {
    kxCollisionGroupSet groups, mask;
  };
  struct Case {
    int32_t side;
    Expect body, attack, guardPoint, guardResponse;
  } cases[] = {
      {0,
       {kxGroupWords(0x10, 0, 0, 0), kxGroupWords(0x400, 0, 2, 0)},
       {kxGroupWords(0x200, 0, 0, 0), kxGroupWords(0x420, 0, 0x62, 0)},
       {kxGroupWords(0, 0, 0x10, 0), kxGroupWords(0x400, 0, 2, 0)},
       {kxGroupWords(0, 0, 0x80, 0), kxGroupWords(0x20, 0, 0, 0)}},
      {1,
       {kxGroupWords(0x20, 0, 0, 0), kxGroupWords(0x200, 0, 1, 0)},
       {kxGroupWords(0x400, 0, 0, 0), kxGroupWords(0x210, 0, 0x51, 0)},
       {kxGroupWords(0, 0, 0x20, 0), kxGroupWords(0x200, 0, 1, 0)},
       {kxGroupWords(0, 0, 0x100, 0), kxGroupWords(0x10, 0, 0, 0)}},
      {2, {}, {{}, kxGroupWords(0, 0, 0x40, 0)}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    horse_->SetupHitShapes(c.side);
    const std::pair<kxGameObjAttachSet*, const Expect*> sets[] = {
        {&horse_->GetBodyShapes(), &c.body},
        {&horse_->GetAttackShapes(), &c.attack},
        {&horse_->GetGuardPointShapes(), &c.guardPoint},
        {&horse_->GetGuardResponseShapes(), &c.guardResponse},
    };
    for (const auto& [set, expect] : sets) {
      ASSERT_EQ(set->GetCount(), 5);
      for (int32_t w = 0; w < 4; ++w) {
        EXPECT_EQ(set->Get(4)->GetGroup().words[w], expect->groups.words[w]) << w;
        EXPECT_EQ(set->Get(4)->GetMask().words[w], expect->mask.words[w]) << w;
      }
    }
  }
}

// ---- Attack contacts ----

class HorseAttack : public Horse {
 protected:
  void Open(const char* command = "ME_ATKHIT_ON") {
    kxMotionEventRecord e = Event(command, {30, 20, 10});
    e.damage = &damage_;
    horse_->CallEventHandler(&e, nullptr);
  }
  kxDamageSpec damage_;
};

TEST_F(HorseAttack, ATouchedCharacterIsIgnoredUntilABoxOpensAndItsMainUntilTheNextControlStep) {
  kxPlayer* a = targets_[0];
  Open();
  const kxCollisionGroupSet damageGroup = Bits({5});
  kxCollisionContact hit = Contact(a, damageGroup);
  horse_->OnCollision(&hit);
  EXPECT_EQ(Incoming(a), 1) << "the rider's hit on the target";
  EXPECT_EQ(horse_->GetLastTouchedMain(), a);
  StepControl();
  EXPECT_EQ(horse_->GetLastTouchedMain(), nullptr) << "forgotten by the control step";

  // A guard-point contact makes the target the last touched character.
  kxCollisionContact guardPoint = Contact(a, Bits({69}));
  horse_->OnCollision(&guardPoint);
  ASSERT_EQ(horse_->GetLastTouched(), a);
  const int32_t before = Incoming(a);
  StepControl();
  horse_->OnCollision(&hit);
  EXPECT_EQ(Incoming(a), before) << "ignored while it is the last touched character";
  Open();
  EXPECT_EQ(horse_->GetLastTouched(), nullptr);
  horse_->OnCollision(&hit);
  EXPECT_EQ(horse_->GetLastTouchedMain(), a) << "taken again once a box opened";
}

TEST_F(HorseAttack, InHitStopContactsAreIgnoredButTheStagedContactRuleRuns) {
  frame_.Duel().GetJudge().goalCount = 1;
  Open();
  rider_->hitStop = true;
  kxCollisionContact c = Contact(targets_[0], Bits({5, 20}));  // a Stand's damage box
  horse_->OnCollision(&c);
  EXPECT_EQ(Incoming(targets_[0]), 0);
  EXPECT_EQ(rider_->StandDamageFlag(), 1);
}

class HorseStagedContact : public HorseAttack {};

TEST_P(HorseStagedContact, TheWordIsSetOnlyForARiderOnSideZero) {
  const int32_t side = GetParam();
  Release();
  Build(side);
  frame_.Duel().GetJudge().goalCount = 1;
  // A fighter whose linked Stand is out and following; the contact's groups
  // miss the Stand damage groups.
  kxPlayer_StandStyle* owner = kxNew<kxPlayer_StandStyle>(manager_);
  manager_.AddCharacter(owner);
  owner->SetupPlayer(3, 1 - side, 0, 0, nullptr, false);
  // A Stand counts as out once its set-up has run.
  struct SetUpStand : kxCharacter_Stand {
    explicit SetUpStand(kxCharacterManager& manager) : kxCharacter_Stand(manager) { m_isSetUp = 2; }
  };
  kxCharacter_Stand* stand = kxNew<SetUpStand>(manager_);
  manager_.AddCharacter(stand);
  stand->SetOwner(owner);
  owner->stand = stand;
  owner->standOut = 1;
  Open();
  kxCollisionContact c = Contact(owner, Bits({side == 0 ? 5 : 4}));
  horse_->OnCollision(&c);
  EXPECT_EQ(observer_->StandDamageFlag(), side == 0 ? 1 : 0);
  owner->stand = nullptr;
  stand->owner = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Sides, HorseStagedContact, ::testing::Values(0, 1));

TEST_F(HorseAttack, NumberedEventsOpenTheirBoxAndClosingResetsOneControlStepLater) {
  StepControl();
  Open("ME_ATKHIT2_ON");
  kxGameObjAttachSet& boxes = horse_->GetAttackShapes();
  EXPECT_FALSE(boxes.IsEnabled(0));
  ASSERT_TRUE(boxes.IsEnabled(1));
  float x = 0.0f, y = 0.0f, z = 0.0f;
  boxes.GetShapeSize(1, x, y, z);
  EXPECT_EQ(x, 30.0f);
  EXPECT_EQ(y, 10.0f) << "the third parameter";
  EXPECT_EQ(z, 20.0f) << "the second parameter";
  kxMotionEventRecord off = Event("ME_ATKHIT2_OFF");
  horse_->CallEventHandler(&off, nullptr);
  EXPECT_TRUE(boxes.IsEnabled(1)) << "still open until the next control step";
  EXPECT_EQ(horse_->GetAttackOffCountdown(), 1);
  StepControl();
  EXPECT_FALSE(boxes.IsEnabled(1));
  EXPECT_EQ(horse_->GetAttackOffCountdown(), 0);
}

TEST_F(HorseAttack, ADirectDamageEventFiresOncePerMotion) {
  kxPlayer* enemy = rider_->GetEnemy();
  ASSERT_NE(enemy, nullptr);
  horse_->SetAnm(kAnmRideOn, 1.0f, -1, 0, 0, 0, 0);
  horse_->DispatchMotionEvents(-1, -1);
  EXPECT_EQ(Incoming(enemy), 0) << "the main dispatch leaves it to the direct-damage step";
  horse_->ProcessDirectDamage();
  EXPECT_EQ(Incoming(enemy), 1);
  horse_->ProcessDirectDamage();
  StepControl();
  horse_->ProcessDirectDamage();
  EXPECT_EQ(Incoming(enemy), 1) << "fired once for this motion";
}

// ---- Lockstep ----

TEST_F(Horse, OneScriptTwiceGivesTheSameHorseFrameByFrame) {
  auto run = [&] {
    Release();
    Build(0);
    std::vector<uint64_t> sums;
    horse_->RequestAnm(kAnmRideOn, 1.0f, -1, 0, 0, 0);
    horse_->RequestHorseState("In");
    for (int32_t f = 0; f < 180; ++f) {
      if (f == 90) horse_->ChangeHorseState("ForcedOut");
      Step();
      horse_->AfterCollision();
      horse_->UpdateRiderLimbs();
      const zokxVector3& p = horse_->GetPositionRef();
      uint64_t h = 1469598103934665603ull;
      auto mix = [&h](const void* data, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
      };
      mix(&p, sizeof p);
      const int32_t anm = horse_->GetCurrentAnm();
      mix(&anm, sizeof anm);
      const float t = static_cast<float>(horse_->GetModel()->GetTime());
      mix(&t, sizeof t);
      mix(horse_->GetHorseState().c_str(), horse_->GetHorseState().size());
      sums.push_back(h);
    }
    return sums;
  };
  const std::vector<uint64_t> first = run();
  const std::vector<uint64_t> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t f = 0; f < first.size(); ++f) ASSERT_EQ(first[f], second[f]) << "frame " << f;
}

}  // namespace
