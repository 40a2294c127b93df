#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/stand/kxplact_spmd_connect_stand.h"
#include "battle/player/stand/kxplact_spmd_counterattack_stand.h"
#include "battle/player/stand/kxplact_spmd_hitderived_stand.h"
#include "battle/player/stand/kxplact_spmd_performer_stand.h"
#include "cmn/xml/cmnxmlelement.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "standfixture.h"

namespace {

using testsupport::StandFixture;

constexpr int32_t kStandRushStart = 139;

// A decorator element with its attributes, released with the test.
class Element {
 public:
  explicit Element(const std::vector<std::pair<const char*, const char*>>& attributes)
      : element_(cmnXmlElement::Create("Decorator")) {
    for (const auto& [name, value] : attributes) element_->AddAttribute(name, value);
  }
  ~Element() { cmnXmlElement::ReleaseChain(element_); }
  const cmnXmlElement* Get() const { return element_; }

 private:
  cmnXmlElement* element_;
};

// A Stand special move wrapped in decorator T, with its data read. The
// Stand's action table holds it under 80; the owner's and
// the Stand's tables have plain actions under the follow-up ids (60 is
// normal move "9_nmm"; 70, 71 and 75 are special moves "4", "5" and "9").
class DecoratorTest : public ::testing::Test {
 protected:
  void SetUp() override { AddFollowUps(f_); }

 public:
  // Special moves under the follow-up ids on both, and the owner's
  // stand-rush start.
  static void AddFollowUps(StandFixture& f) {
    for (kxPlayer* p : {static_cast<kxPlayer*>(&f.Owner()), static_cast<kxPlayer*>(&f.Stand())})
      for (int32_t id : {60, 70, 71, 75}) p->AddAction<kxPlAct_SpecialMove>(id, "follow-up", 6);
    f.Owner().AddAction<kxPlAct_None>(kStandRushStart, "StandRushStart", 6);
  }

 protected:
  template <class T>
  T* Make(const std::vector<std::pair<const char*, const char*>>& attributes, int32_t button = 7) {
    kxCharacter_Stand& s = f_.Stand();
    auto* inner = kxNew<kxPlAct_SpecialMove>(&s, &s.GetActionManager(), "inner", 6);
    T* d = kxNew<T>(inner, &s, &s.GetActionManager(), "spm", 6);
    Element e(attributes);
    d->LoadParameters(e.Get(), nullptr);
    d->SetButton(button);
    s.GetActionManager().RegisterAction(80, d);
    return d;
  }
  static std::pair<int32_t, int32_t> Pending(kxPlayer& p) {
    const kxPlayerActionManager& m = p.GetActionManager();
    return m.IsPendingValid() != 0 ? std::make_pair(m.GetPending().id, m.GetPending().kind) : std::make_pair(0, -1);
  }
  static bool FallPending(kxPlayer& p) {
    const int32_t id = Pending(p).first;
    return id == 1 || id == 11;
  }

  StandFixture f_;
};

TEST_F(DecoratorTest, TheStandsFactoryMakesTheSevenKeysExactly) {
  kxCharacter_Stand& s = f_.Stand();
  const std::pair<const char*, const char*> keys[] = {
      {"standSpmMark", "kxPlAct_SPMD_Performer_Stand"},
      {"connectStand", "kxPlAct_SPMD_Connect_Stand"},
      {"hitDerivedStand", "kxPlAct_SPMD_HitDerived_Stand"},
      {"touchDerivedStand", "kxPlAct_SPMD_TouchDerived_Stand"},
      {"skillHitDerivedStand", "kxPlAct_SPMD_SkillHitDerived_Stand"},
      {"holdDelayStand", "kxPlAct_SPMD_HoldDelay_Stand"},
      {"counterDerivedStand", "kxPlAct_SPMD_CounterAttack_Stand"},
      {"connect", "kxPlAct_SPMD_Connect"},
  };
  for (const auto& [key, className] : keys) {
    SCOPED_TRACE(key);
    kxPlAct_SpecialMove* made = s.CreateSpmDecorator(zokxString(key), nullptr, "d", 6);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeInfo()->name, className);
    kxDelete(made);
  }
  EXPECT_EQ(s.CreateSpmDecorator(zokxString("connectStandX"), nullptr, "d", 6), nullptr);
  EXPECT_EQ(s.CreateSpmDecorator(zokxString("connectstand"), nullptr, "d", 6), nullptr);
}

TEST_F(DecoratorTest, ConnectChangesOwnerByStrengthAfterReturningTheStand) {
  auto* d = Make<kxPlAct_SPMD_Connect_Stand>(
      {{"changeOwner", "true"}, {"connectOwnerActID", "9_nmm"}, {"cActID_O_Atk_H", "4"}}, 7);
  kxCharacter_Stand& s = f_.Stand();
  s.follow = 0;
  s.SetPosition(zokxVector3(999.0f, 0.0f, 0.0f));
  d->OnMotionEvent(20, 0);
  EXPECT_TRUE(d->Ctrl());
  EXPECT_EQ(Pending(f_.Owner()), std::make_pair(70, 1)) << "strength 7 picks the H id on the owner";
  EXPECT_EQ(s.follow, 1) << "the Stand was returned to its owner";
  zokxVector3 spot;
  s.GetFollowPosition(&spot);
  EXPECT_EQ(s.GetPositionRef().x, spot.x);
  EXPECT_TRUE(d->IsConnectTarget(60));
  EXPECT_FALSE(d->IsConnectTarget(70));
}

TEST_F(DecoratorTest, ConnectInStandRushWithoutRushIdsFallsOnTheStandOnly) {
  auto* d = Make<kxPlAct_SPMD_Connect_Stand>({{"changeOwner", "true"}, {"cActID_O_Atk_H", "4"}}, 7);
  f_.Owner().BeginStandRush();
  d->OnMotionEvent(20, 0);
  d->Ctrl();
  EXPECT_TRUE(FallPending(f_.Stand()));
  EXPECT_EQ(Pending(f_.Owner()).first, 0) << "the owner is untouched";
}

TEST_F(DecoratorTest, ConnectWithoutAnyOwnerIdFallsOnBoth) {
  auto* d = Make<kxPlAct_SPMD_Connect_Stand>({{"changeOwner", "true"}}, 7);
  d->OnMotionEvent(20, 0);
  d->Ctrl();
  EXPECT_TRUE(FallPending(f_.Owner()));
  EXPECT_TRUE(FallPending(f_.Stand()));
}

TEST_F(DecoratorTest, ConnectWaitsForItsWindow) {
  auto* d = Make<kxPlAct_SPMD_Connect_Stand>({{"connectActID", "9"}}, 7);
  d->Ctrl();
  EXPECT_EQ(Pending(f_.Stand()).first, 0) << "the window is closed and the animation runs";
  d->OnMotionEvent(20, 0);
  d->Ctrl();
  EXPECT_EQ(Pending(f_.Stand()), std::make_pair(75, 1)) << "without changeOwner on the Stand";
}

// The newest history entries of the owner's input, with a press of the
// style button in entry `pressAt` and the given frame counts.
void SetHistory(kxPlayerInput& input, const std::vector<int32_t>& frames, int32_t pressAt, bool used) {
  input.ClearHistory();
  for (size_t i = 0; i < frames.size(); ++i) {
    kxInputHistoryEntry e{};
    e.frames = frames[i];
    if (static_cast<int32_t>(i) == pressAt) {
      e.pressed = input.GetButtonMask(9);
      e.used = used ? 1 : 0;
    }
    input.m_history[i] = e;
  }
}

TEST(StandDecorators, PerformerFindsAStyleButtonPressWithinTheReserveFrames) {
  struct Case {
    const char* name;
    std::vector<int32_t> frames;
    bool used;
    bool starts;
  };
  const Case cases[] = {
      {"newer entries last 3 frames", {1, 2, 1}, false, true},
      {"newer entries last 4 frames", {2, 2, 1}, false, false},
      {"the press was used", {1, 1, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    DecoratorTest::AddFollowUps(f);
    auto* inner = kxNew<kxPlAct_SpecialMove>(&f.Stand(), &f.Stand().GetActionManager(), "inner", 6);
    auto* d = kxNew<kxPlAct_SPMD_Performer_Stand>(inner, &f.Stand(), &f.Stand().GetActionManager(), "spm", 6);
    f.Stand().GetActionManager().RegisterAction(80, d);
    EXPECT_EQ(d->reserveFrames, 3);
    kxPlayerInput& input = f.Owner().GetInput();
    SetHistory(input, c.frames, 2, c.used);
    ASSERT_NE(input.GetEntry(2).pressed, 0u);
    ASSERT_EQ(input.TestButtonAt(9, 2, false), true) << "the style button";
    d->Ctrl();
    const kxPlayerActionManager& m = f.Owner().GetActionManager();
    const bool requested = m.IsPendingValid() != 0 && m.GetPending().id == kStandRushStart;
    EXPECT_EQ(requested, c.starts);
    if (c.starts) {
      EXPECT_EQ(input.GetEntry(2).used, 1) << "the press is used once";
    }
  }
}

TEST_F(DecoratorTest, DisabledStandRushStopsCtrlButNotCtrlInput) {
  auto* d = Make<kxPlAct_SPMD_Performer_Stand>({{"disbaleStandRush", "true"}});
  kxPlayerInput& input = f_.Owner().GetInput();
  SetHistory(input, {1}, 0, false);
  d->Ctrl();
  EXPECT_NE(Pending(f_.Owner()).first, kStandRushStart);
  d->CtrlInput();
  EXPECT_EQ(Pending(f_.Owner()).first, kStandRushStart);
}

TEST_F(DecoratorTest, PerformerKeepsAChainOfSpecialMovesInSpecialMove) {
  kxCharacter_Stand& s = f_.Stand();
  f_.StepToEvenFrame();
  f_.Owner().StandOnAtOnce(0);
  auto* first = Make<kxPlAct_SPMD_Performer_Stand>({});
  first->Begin(1, s.GetActionManager().GetAction(1));
  EXPECT_EQ(std::string(s.GetRequestedStandState().c_str()), "SpecialMove");
  f_.StepToEvenFrame();
  ASSERT_EQ(std::string(s.GetStandState().c_str()), "SpecialMove");
  first->End(80, first);
  EXPECT_TRUE(s.GetRequestedStandState().empty()) << "special move to special move";
  first->End(1, s.GetActionManager().GetAction(1));
  EXPECT_EQ(std::string(s.GetRequestedStandState().c_str()), "Nut");
}

TEST(StandDecorators, HitDerivedWaitsForTheOwnersCancelBit) {
  struct Case {
    const char* name;
    bool ownerBitOpen;
    int32_t waiting;
    std::pair<int32_t, int32_t> ownerRequest;
  };
  const Case cases[] = {
      {"the owner's bit 4096 is closed", false, 1, {0, -1}},
      {"the owner's bit is open", true, 0, {71, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    DecoratorTest::AddFollowUps(f);
    kxCharacter_Stand& s = f.Stand();
    auto* inner = kxNew<kxPlAct_SpecialMove>(&s, &s.GetActionManager(), "inner", 6);
    auto* d = kxNew<kxPlAct_SPMD_HitDerived_Stand>(inner, &s, &s.GetActionManager(), "spm", 6);
    s.GetActionManager().RegisterAction(80, d);
    Element e({{"changeOwner", "true"}, {"hitDrvID", "9"}, {"hitOwnerActID", "5"}, {"waitCancelFlag", "true"}});
    d->LoadParameters(e.Get(), nullptr);
    if (!c.ownerBitOpen) {
      kxCancelMaskEvent closed;
      closed.op = kxCancelMaskEvent::kSet;
      closed.bits = 0;
      f.Owner().GetActionManager().AddInputCommand(&closed);
    }
    d->OnMotionEvent(0, 0);
    EXPECT_EQ(d->waiting, c.waiting);
    const kxPlayerActionManager& m = f.Owner().GetActionManager();
    const std::pair<int32_t, int32_t> pending =
        m.IsPendingValid() != 0 ? std::make_pair(m.GetPending().id, m.GetPending().kind) : std::make_pair(0, -1);
    EXPECT_EQ(pending, c.ownerRequest);
    EXPECT_EQ(s.GetActionManager().IsPendingValid(), 0) << "never on the Stand with changeOwner";
  }
}

TEST_F(DecoratorTest, ACounterAlwaysDerivesOnTheOwnerWithKindTen) {
  auto* d = Make<kxPlAct_SPMD_CounterAttack_Stand>({});
  d->counterActID = 71;
  f_.Stand().motionFollow = 0;
  EXPECT_TRUE(d->OnMotionEvent(4, 0));
  EXPECT_EQ(Pending(f_.Owner()), std::make_pair(71, 10));
  EXPECT_EQ(Pending(f_.Stand()).first, 0);
  EXPECT_EQ(f_.Stand().motionFollow, 1);
  EXPECT_EQ(d->derived, 1);
}

}  // namespace
