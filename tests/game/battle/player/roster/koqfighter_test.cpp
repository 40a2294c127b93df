// The team fighter of id 84 as the battle makes it: through its character-
// factory slot from its generated files, with its two members made by its
// constructor and set up from the files its load list brings (bodies,
// motions, motion rows, constants), facing the stand-in on the duel
// harness's floor with the game's skill system. The member toggle pressed
// on the style button, the move of one member style, the super-attack start
// that puts the partner away, the thrown projectile coming back into the
// catch, the throw's catch rule, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spm7.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_hhastart.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_quf.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_throw.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_quf01.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_quf02.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "rosterduel.h"

namespace {

using namespace testsupport;

constexpr int32_t kKoqId = 84;
constexpr int32_t kKoqStandIn = 2;
// Special moves 3 and 7 are actions 69 and 73; the super attack is 114.
constexpr int32_t kKoqStyledMove = 69, kKoqHatThrow = 73, kKoqSuper = 114;
constexpr int32_t kKoqCatch = 13;
constexpr int32_t kKoqStyleButton = 9;

DuelFighterData KoqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kKoqId};
  data.standInId = kKoqStandIn;
  data.skills = true;
  return data;
}

using rosterduel::HealthConditions;

void StartKoqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  h.SetSides(kKoqId, kKoqStandIn);
  h.Start(seed, threaded);
  // The battle's start hides both members and the round start's revival
  // brings the partner in, as the battle scene does.
  if (auto* koq = IsKindOf<kxPlayer_1_KOQ>(&h.Fighter(0))) {
    koq->ResetMoveState();
    koq->Revive();
  }
  rosterduel::FaceEachOther(h);
}

std::string KoqState(const kxCharacter_Stand* s) { return s != nullptr ? s->GetStandState().c_str() : "(none)"; }
// The state a member is in or is about to enter.
std::string KoqHeading(const kxCharacter_Stand* s) {
  if (s == nullptr) return "(none)";
  const std::string requested = s->GetRequestedStandState().c_str();
  return requested.empty() ? KoqState(s) : requested;
}

bool KoqHasKey(const kxPlayer& p, const char* name) {
  zokxVector<uint32_t> keys;
  p.EvalCpuCondition(&keys);
  const uint32_t hash = kxHashedName(name).hash;
  for (uint32_t k : keys)
    if (k == hash) return true;
  return false;
}

// The command of a special move from logic frame `from`: forward, down,
// down-forward and the button.
std::vector<PadRow> KoqForwardMoveRows(int32_t from, uint32_t button) {
  return {{from, kPadRight, {}},
          {from + 1, kPadDown, {}},
          {from + 2, kPadDown | kPadRight, {}},
          {from + 3, kPadDown | kPadRight | button, {}},
          {from + 5, 0, {}}};
}

class KoqFighter : public ::testing::Test {
 protected:
  KoqFighter() : data_(KoqData()), h_(60, &data_) {}
  kxPlayer_1_KOQ& Koq() { return static_cast<kxPlayer_1_KOQ&>(h_.Fighter(0)); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  uint32_t Button(int32_t index) { return Koq().GetInput().GetButtonMask(index); }
  // Steps until `done` answers true; false when it never does.
  template <class Done>
  bool StepUntil(Done done, int32_t frames = 240) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (done()) return true;
    }
    return false;
  }
  void Steps(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) h_.Step();
  }
  // The pad of side 0 plays `rows` (logic frames of the whole duel).
  void Play(const std::vector<PadRow>& rows) { h_.Pads().SetFrames(0, MakePadFrames(rows, 60)); }
  // Presses the style button once from the next logic frame and waits for
  // the toggle.
  bool ToggleByPad() {
    const int32_t from = LogicFrame() + 1;
    const int32_t style = Koq().GetStyleIndex();
    Play({{from, Button(kKoqStyleButton), {}}, {from + 2, 0, {}}});
    return StepUntil([&] { return Koq().GetStyleIndex() != style; }, 60);
  }
  // Waits until the partner idles at its spot (the toggle needs it).
  bool SettlePartner() {
    return StepUntil([&] { return KoqState(Koq().GetStandCharacter()) == "Nut"; }, 240);
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(KoqFighter, MembersAreMadeWithTheFighterAndSwapOnTheStyleButton) {
  StartKoqDuel(h_, 51, false);
  kxPlayer_1_KOQ& k = Koq();
  EXPECT_STREQ(k.GetTypeInfo()->name, "kxPlayer_1_KOQ");
  kxPlayer_1_QUF01* first = k.GetFirstMember();
  kxPlayer_1_QUF02* second = k.GetSecondMember();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const kxCharacterManager* chars = kxGame::Get().owned.characterManager;
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(chars->Find(first->GetId()), first) << "the first member is in the character manager";
  EXPECT_EQ(chars->Find(second->GetId()), second);
  EXPECT_EQ(first->GetCharaId(), 85);
  EXPECT_EQ(second->GetCharaId(), 86);
  EXPECT_NE(first->GetModel(), nullptr) << "set up from its own files";
  EXPECT_TRUE(first->HasAnm(kxGetAnimationIdOfName("PL_ANM_STY_S_IN")));
  // Style 0: the second member is the partner.
  EXPECT_EQ(k.GetStyleIndex(), 0);
  EXPECT_EQ(k.GetStandCharacter(), second);
  EXPECT_EQ(k.GetMemberCharacter(), first);
  EXPECT_EQ(k.GetMember(0), second);
  EXPECT_EQ(k.GetMember(1), first);
  EXPECT_EQ(k.GetMember(2), nullptr);
  EXPECT_EQ(k.GetMember(-1), nullptr);
  EXPECT_NE(second->IsSwitchingOut(), 0) << "the partner is the one a swap sends out";
  EXPECT_EQ(first->IsSwitchingOut(), 0);
  EXPECT_TRUE(KoqHasKey(k, "STYLE_TATTOO"));
  EXPECT_FALSE(KoqHasKey(k, "STYLE_ORIENTAL"));

  // The style button: a forced toggle from style 0.
  ASSERT_TRUE(SettlePartner()) << KoqState(k.GetStandCharacter());
  ASSERT_TRUE(ToggleByPad());
  EXPECT_EQ(k.GetStyleIndex(), 1);
  EXPECT_EQ(k.GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_BAS_SPECIAL_01"));
  EXPECT_EQ(second->GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_STY_S_OUT"));
  EXPECT_EQ(KoqHeading(second), "Out");
  EXPECT_EQ(first->GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_STY_S_IN"));
  EXPECT_EQ(KoqHeading(first), "In");
  EXPECT_EQ(k.GetStandCharacter(), first);
  EXPECT_EQ(k.GetMemberCharacter(), second);
  EXPECT_EQ(k.GetMember(0), second) << "the member indices do not follow the swap";
  EXPECT_TRUE(KoqHasKey(k, "STYLE_ORIENTAL"));
  EXPECT_NE(first->IsSwitchingOut(), 0);
  EXPECT_EQ(second->IsSwitchingOut(), 0);

  // A forced switch to the partner does nothing; an unforced one brings it
  // in again.
  ASSERT_TRUE(SettlePartner()) << KoqState(first);
  const int32_t firstAnm = first->GetCurrentAnmId();
  k.SwitchToFirstMember(1);
  EXPECT_EQ(KoqHeading(first), "Nut");
  EXPECT_EQ(first->GetCurrentAnmId(), firstAnm);
  EXPECT_EQ(k.GetStandCharacter(), first);
  k.SwitchToFirstMember(0);
  EXPECT_EQ(KoqHeading(first), "In");
  EXPECT_EQ(k.GetStyleIndex(), 1);

  // A round start, a damage reset and the end of the snails state make the
  // second member the partner again.
  struct Reset {
    const char* what;
    void (*run)(kxPlayer_1_KOQ& k);
    int32_t secondAnm;  // what the returning member plays (0: not checked)
  };
  const Reset resets[] = {
      {"round start", [](kxPlayer_1_KOQ& f) { f.Revive(); }, 0},
      {"damage reset", [](kxPlayer_1_KOQ& f) { f.ResetDamageState(); }, 0},
      {"snails end", [](kxPlayer_1_KOQ& f) { f.ReturnSecondMember(1); }, kxGetAnimationIdOfName("PL_ANM_STY_S_IN")},
  };
  for (const Reset& r : resets) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(SettlePartner());
    if (k.GetStyleIndex() == 0) k.SwitchToFirstMember(1);
    ASSERT_EQ(k.GetStandCharacter(), first);
    r.run(k);
    EXPECT_EQ(k.GetStyleIndex(), 0);
    EXPECT_EQ(k.GetStandCharacter(), second);
    EXPECT_EQ(k.GetMemberCharacter(), first);
    EXPECT_EQ(KoqHeading(second), "In");
    if (r.secondAnm != 0) {
      EXPECT_EQ(second->GetCurrentAnmId(), r.secondAnm);
    }
    Steps(2);
  }
  // The snails state's start sends the partner out; without the snail's
  // animations the fighter does not turn, and its end brings nobody back.
  ASSERT_TRUE(SettlePartner());
  EXPECT_FALSE(k.HasSnailsAnm());
  EXPECT_EQ(KoqHeading(second), "Out");
  EXPECT_EQ(second->GetCurrentAnmId(), kxGetAnimationIdOfName("PL_ANM_STY_S_OUT"));
  EXPECT_FALSE(k.EndSnails());
  // The fighter's own condition bit, never the Stand style's.
  uint32_t flags = 0;
  k.GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x4000000u, 0u);
  EXPECT_EQ(flags & kxPlayer_StandStyle::kStandOnCondition, 0u);
}

// Lying down after a knock-down, a partner still in its second special
// pose moves on to its third; any other pose stays.
TEST_F(KoqFighter, AKnockDownMovesThePartnersSecondPoseOn) {
  struct Case {
    const char* what;
    const char* partnerPose;
    const char* partnerAfter;
  };
  const Case cases[] = {
      {"second pose", "PL_ANM_BAS_SPECIAL_02", "PL_ANM_BAS_SPECIAL_03"},
      {"first pose", "PL_ANM_BAS_SPECIAL_01", "PL_ANM_BAS_SPECIAL_01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartKoqDuel(h_, 59, false);
    kxPlayer_1_KOQ& k = Koq();
    ASSERT_TRUE(SettlePartner());
    kxCharacter_Stand* partner = k.GetStandCharacter();
    ASSERT_TRUE(partner->StartAnm(kxGetAnimationIdOfName(c.partnerPose)));
    k.ChangeAction(20, 0);
    k.GetActionManager().ApplyRequest();
    ASSERT_EQ(k.GetActionManager().GetCurrentId(), 20) << "lying down";
    EXPECT_EQ(k.GetDownKind(), 3);
    EXPECT_EQ(partner->GetCurrentAnmId(), kxGetAnimationIdOfName(c.partnerAfter));
  }
}

TEST_F(KoqFighter, CostumesOtherThanZeroWearTheHat) {
  struct Case {
    const char* what;
    int32_t costume;
    bool hat;
  };
  for (const Case& c : {Case{"costume 0", 0, false}, Case{"costume 1", 1, true}}) {
    SCOPED_TRACE(c.what);
    h_.SetCostumes(c.costume, 0);
    StartKoqDuel(h_, 52, false);
    const kxGameObjDraw* model = Koq().GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->clump, nullptr) << "the costume's body is drawn";
    const kxAnmMirror& mirror = const_cast<kxGameObjDraw*>(model)->GetMainPlayer();
    bool found = false;
    for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
      const std::string name = mirror.GetAttachment(a)->name.c_str();
      found = found || name.find(kxPlayer_1_KOQ::kExtraModel) != std::string::npos;
    }
    EXPECT_EQ(found, c.hat);
  }
  h_.SetCostumes(0, 0);
}

// The members' leap commands keep their airborne word, which picks the air
// reaction of a hit; the member's own commands still apply.
TEST_F(KoqFighter, MembersLeapCommandsSetTheirAirborneWord) {
  StartKoqDuel(h_, 58, false);
  for (kxCharacter_Member* m : {static_cast<kxCharacter_Member*>(Koq().GetFirstMember()),
                                static_cast<kxCharacter_Member*>(Koq().GetSecondMember())}) {
    SCOPED_TRACE(m->GetTypeInfo()->name);
    struct Case {
      const char* command;
      int32_t airborne;
      int32_t projectionIgnore;
    };
    const Case cases[] = {{"SPM_JUMP_ON", 1, 0},
                          {"OTHER_COMMAND", 1, 0},
                          {"PROJECTION_IGNORE", 1, 1},
                          {"SPM_JUMP_OFF", 0, 1},
                          {"PROJECTION_DEFAULT", 0, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.command);
      kxMotionEventRecord event{};
      std::snprintf(event.text, sizeof event.text, "%s", c.command);
      m->ExecMotionCommand(&event, nullptr);
      EXPECT_EQ(m->airDamage, c.airborne);
      EXPECT_EQ(m->projectionIgnore, c.projectionIgnore);
    }
  }
}

// The generated move of the first member's style ("execType" 2) is refused
// with the second member as partner and starts after a toggle; the rule
// itself for every restriction in both styles.
TEST_F(KoqFighter, StyleRestrictedMovesFollowTheStyleIndex) {
  StartKoqDuel(h_, 53, false);
  kxPlayer_1_KOQ& k = Koq();
  auto* styled = IsKindOf<kxPlAct_1_KOQ_SPMD_Quf>(k.GetActionManager().GetAction(kKoqStyledMove));
  ASSERT_NE(styled, nullptr);
  EXPECT_EQ(styled->styleRestriction, 2);
  const uint32_t heavy = Button(7);
  auto tryMove = [&] {
    Play(KoqForwardMoveRows(LogicFrame() + 1, heavy));
    return StepUntil([&] { return k.GetActionManager().GetCurrentId() == kKoqStyledMove; }, 40);
  };
  ASSERT_TRUE(SettlePartner());
  EXPECT_FALSE(tryMove()) << "refused with the second member as partner";
  Steps(30);
  ASSERT_TRUE(SettlePartner());
  ASSERT_TRUE(ToggleByPad());
  ASSERT_TRUE(StepUntil([&] { return k.GetActionManager().GetCurrentId() == kPlActNut; }, 120));
  EXPECT_TRUE(tryMove()) << "accepted with the first member";

  // The rule; a decorator read without the attribute keeps 1.
  EXPECT_EQ(kxPlAct_1_KOQ_SPMD_Quf(nullptr, &k, &k.GetActionManager(), "probe", 6).styleRestriction, 1);
  struct Case {
    int32_t restriction;
    int32_t style;
    bool allowed;
  };
  const Case cases[] = {{1, 0, true}, {1, 1, false}, {2, 0, false}, {2, 1, true},
                        {0, 0, true}, {0, 1, true},  {3, 0, true},  {3, 1, true}};
  const int32_t saved = styled->styleRestriction;
  k.SetGauge(k.GetGaugeMax());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "execType " << c.restriction << ", style " << c.style);
    k.styleIndex = c.style;
    styled->styleRestriction = c.restriction;
    EXPECT_EQ(styled->IsExecutable(heavy), c.allowed);
  }
  styled->styleRestriction = saved;
}

// The super-attack start with "eCtrlOff" puts the partner away for its
// direction and shows it again when the direction ends; the partner
// follows from the next step on. Without it the partner stays as it is.
// While the super attack runs, the partner's motion events do not reach
// the fighter's action.
TEST_F(KoqFighter, SuperAttackStartPutsThePartnerAwayForItsDirection) {
  struct Case {
    const char* what;
    bool ctrlOff;
    int32_t cutIn;  // the direction's frames; -1: until the move ends
  };
  uint32_t seed = 54;
  for (const Case& c : {Case{"eCtrlOff", true, 6}, Case{"eCtrlOff, direction as long as the move", true, -1},
                        Case{"without eCtrlOff", false, 6}}) {
    SCOPED_TRACE(c.what);
    StartKoqDuel(h_, seed++, false);
    kxPlayer_1_KOQ& k = Koq();
    auto* start = IsKindOf<kxPlAct_1_KOQ_SPMD_HHAStart>(k.GetActionManager().GetAction(kKoqSuper));
    ASSERT_NE(start, nullptr);
    start->enemyCtrlOff = c.ctrlOff ? 1 : 0;
    // A short direction, so that the move outlives it, or one that the
    // move's own end ends.
    start->endCutInCnt = c.cutIn;
    ASSERT_TRUE(SettlePartner());
    auto* partner = IsKindOf<kxCharacter_Member>(k.GetStandCharacter());
    ASSERT_NE(partner, nullptr);
    k.SetGauge(k.GetGaugeMax());
    const int32_t from = LogicFrame() + 1;
    const uint32_t heavy = Button(7);
    Play({{from, kPadDown, {}},
          {from + 1, kPadDown | kPadRight, {}},
          {from + 2, kPadRight, {}},
          {from + 3, kPadDown, {}},
          {from + 4, kPadDown | kPadRight, {}},
          {from + 5, kPadRight | heavy, {}},
          {from + 7, 0, {}}});
    ASSERT_TRUE(StepUntil([&] { return k.GetActionManager().GetCurrentId() == kKoqSuper && start->begun != 0; }, 60));
    EXPECT_EQ(partner->moveHold, c.ctrlOff ? 1 : 0);
    EXPECT_EQ(partner->IsModelVisible() == 0, c.ctrlOff) << "hidden for the direction";
    EXPECT_FALSE(k.OnPartnerMotionEvent(3, 0)) << "the partner's events stay away from the super attack";
    ASSERT_TRUE(StepUntil([&] { return start->ended != 0; }, 400));
    EXPECT_NE(partner->IsModelVisible(), 0) << "shown when the direction ends";
    h_.Step();
    h_.Step();
    EXPECT_EQ(partner->moveHold, 0) << "following again";
    EXPECT_EQ(start->partnerShown, 0);
    StepUntil([&] { return k.GetActionManager().GetCurrentId() != kKoqSuper; }, 400);
    EXPECT_EQ(partner->moveHold, 0);
  }
}

// The thrown projectile comes back into the catch at once on the ground
// while the throw runs; in the air it starts no catch.
TEST_F(KoqFighter, TheReturningProjectileIsCaughtOnlyOnTheGround) {
  StartKoqDuel(h_, 56, false);
  kxPlayer_1_KOQ& k = Koq();
  ASSERT_NE(IsKindOf<kxPlAct_1_KOQ_SPM7>(k.GetActionManager().GetAction(kKoqHatThrow)), nullptr);
  Play(KoqForwardMoveRows(LogicFrame() + 1, Button(5)));
  ASSERT_TRUE(StepUntil([&] { return k.GetActionManager().GetCurrentId() == kKoqHatThrow; }, 40));
  EXPECT_EQ(k.projectileMoveRunning, 1);
  uint32_t hat = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (kxGameObjectSkill* o = kxGame::Get().owned.skillObjectManager->First(); o != nullptr;
             o = kxGame::Get().owned.skillObjectManager->Next())
          if (std::string(o->GetSkillName()) == kTeamProjectileSkill) hat = o->GetId();
        return hat != 0;
      },
      20))
      << "the throw's motion launched the projectile";
  bool caught = false;
  int32_t throwFrames = 0;
  for (int32_t i = 0; i < 120 && !caught; ++i) {
    h_.Step();
    caught = k.GetActionManager().GetCurrentId() == kKoqCatch;
    throwFrames += k.GetActionManager().GetCurrentId() == kKoqHatThrow ? 1 : 0;
  }
  EXPECT_TRUE(caught) << "the catch replaces the throw at once";
  EXPECT_EQ(k.projectileMoveRunning, 0);
  EXPECT_LE(throwFrames, 2 * kTeamProjectileFrames + 4);
  EXPECT_EQ(kxGame::Get().owned.skillObjectManager->FindSkill(hat) == nullptr ||
                kxGame::Get().owned.skillObjectManager->FindSkill(hat)->removalRequested != 0,
            true);

  // In the air: no catch, neither at once nor requested.
  StartKoqDuel(h_, 57, false);
  kxPlayer_1_KOQ& air = Koq();
  Play({{LogicFrame() + 1, kPadUp, {}}, {LogicFrame() + 3, 0, {}}});
  ASSERT_TRUE(StepUntil([&] { return air.IsOnGround() == 0; }, 40));
  air.OnSkillEvent(0, nullptr);
  EXPECT_FALSE(air.GetActionManager().IsPendingValid() && air.GetActionManager().GetPending().id == kKoqCatch);
  h_.Step();
  EXPECT_NE(air.GetActionManager().GetCurrentId(), kKoqCatch);
}

// The throw catches on its first kind-0 event whatever the parameter when
// the held opponent's latest hit was its own; not when another attacker
// hit last, and not when it holds nobody.
TEST_F(KoqFighter, TheThrowCatchesOnlyWhatItsOwnGrabHit) {
  struct Case {
    const char* what;
    int32_t attacker;  // 0 the fighter, 1 its partner member, -1 nobody
    bool linked;
    int32_t parameter;
    bool caught;
  };
  const Case cases[] = {{"own grab, parameter 0", 0, true, 0, true},
                        {"own grab, parameter 3", 0, true, 3, true},
                        {"another attacker hit last", 1, true, 0, false},
                        {"nobody held", 0, false, 0, false}};
  uint32_t seed = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartKoqDuel(h_, seed++, false);
    kxPlayer_1_KOQ& k = Koq();
    kxPlayer& enemy = h_.Fighter(1);
    auto* grab = IsKindOf<kxPlAct_1_KOQ_Throw>(k.GetActionManager().GetAction(kPlActThrow));
    ASSERT_NE(grab, nullptr) << "the fighter's own throw replaces the common one";
    // The grab's hit lands through the damage steps.
    kxPlayer* attacker = c.attacker == 0 ? static_cast<kxPlayer*>(&k) : k.GetStandCharacter();
    kxDamageSpec spec;
    std::snprintf(spec.name, sizeof spec.name, "KOQ_GRAB");
    spec.damageId = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
    spec.damage = 10.0f;
    spec.guardDamage = 10;
    spec.hitStopFrames = 6;
    spec.guardStopFrames = 4;
    spec.attributes.Set(3);
    spec.attributes.Set(7);
    attacker->AttackWithSpec(&enemy, &spec, nullptr, 0, "KOQ_GRAB", -1.0f);
    const int32_t attackerId = static_cast<int32_t>(attacker->GetId());
    ASSERT_TRUE(
        StepUntil([&] { return enemy.GetDamage()->GetLatestReactionHit().attackerObjectId == attackerId; }, 20));
    if (c.linked)
      k.SetPartnerObjectId(static_cast<int32_t>(enemy.GetId()));
    else
      k.ClearPartnerObjectId();
    grab->phase = kxPlAct_Throw::kGrabbing;
    EXPECT_TRUE(grab->OnMotionEvent(0, c.parameter));
    EXPECT_EQ(grab->phase == kxPlAct_Throw::kCaught, c.caught);
    EXPECT_TRUE(grab->OnMotionEvent(5, 0)) << "other events are answered";
    if (kxBattleDirectionManager::IsDirectionKind(kxPlAct_Throw::kDirectionKind, -1))
      kxBattleDirectionManager::EndDirection(kxPlAct_Throw::kDirectionKind);
    k.SetInvincibleWord(0);
  }
}

// The positioned events of the fighter's slots keep their angle on a
// mirrored model (the placement would mirror it); other events do not.
TEST_F(KoqFighter, MirroredSlotEventsFlipTheirOffset) {
  StartKoqDuel(h_, 65, false);
  kxPlayer_1_KOQ& k = Koq();
  kxSkillObjectManager& objects = *kxGame::Get().owned.skillObjectManager;
  // The direction of the projectile a positioned event of `slot` launches,
  // 40 degrees off the facing.
  auto launch = [&](bool mirrored, const char* slot) {
    objects.DeleteAllSkills();
    k.SetMirrorMode(mirrored ? 1 : 0);
    kxMotionEventRecord event{};
    std::snprintf(event.text, sizeof event.text, "%s", slot);
    event.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_ENTRY_SKILL_ANY"));
    kxMotionEventRecord place{};
    std::snprintf(place.text, sizeof place.text, "trall");
    place.kind = 56;
    place.a0 = 40;
    const int32_t made = k.ExecPositionedMotionEvent(&event, &place);
    kxGameObjectSkill* o = objects.First();
    return std::make_pair(made, o != nullptr ? o->velocity : zokxVector3(0.0f, 0.0f, 0.0f));
  };
  const auto plain = launch(false, kTeamProjectileSlot);
  ASSERT_NE(plain.first, 0);
  const auto mirrored = launch(true, kTeamProjectileSlot);
  ASSERT_NE(mirrored.first, 0);
  EXPECT_NEAR(mirrored.second.x, plain.second.x, 1e-3f);
  EXPECT_NEAR(mirrored.second.y, plain.second.y, 1e-3f) << "the mirrored slot keeps its side";
  EXPECT_GT(std::fabs(plain.second.y), 0.1f) << "the angle turns the projectile off the axis";
  k.SetMirrorMode(0);
  objects.DeleteAllSkills();
}

// A duel against the stand-in: the member toggle, the projectile thrown
// and caught, and the toggle back.
struct KoqRun {
  std::vector<uint32_t> sums;
  int32_t styleOneFrames = 0;
  int32_t catchFrames = 0;
};

KoqRun RunKoqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  kxGameObjectRegistry::SetNextIdForTesting(0x200000u);
  StartKoqDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(5);
  const uint32_t style = p.GetInput().GetButtonMask(kKoqStyleButton);
  std::vector<PadRow> rows = {{60, style, {}}, {62, 0, {}}};
  for (const PadRow& r : KoqForwardMoveRows(110, light)) rows.push_back(r);
  rows.push_back({200, style, {}});
  rows.push_back({202, 0, {}});
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  KoqRun run;
  const auto& koq = static_cast<const kxPlayer_1_KOQ&>(p);
  for (int32_t i = 0; i < 520; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    run.styleOneFrames += koq.GetStyleIndex() == 1 ? 1 : 0;
    run.catchFrames += koq.GetActionManager().GetCurrentId() == kKoqCatch ? 1 : 0;
  }
  kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
  return run;
}

TEST(KoqLockstep, MemberToggleAndCaughtProjectileReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = KoqData();
  DuelHarness h(60, &data);
  const KoqRun inlined = RunKoqDuel(h, 93, false);
  EXPECT_GT(inlined.styleOneFrames, 0) << "the first member was the partner for a while";
  EXPECT_GT(inlined.catchFrames, 0) << "the projectile came back into the catch";
  EXPECT_EQ(static_cast<kxPlayer_1_KOQ&>(h.Fighter(0)).GetStyleIndex(), 0) << "toggled there and back";
  const KoqRun threaded = RunKoqDuel(h, 93, true);
  const KoqRun again = RunKoqDuel(h, 93, false);
  ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
  for (size_t i = 0; i < inlined.sums.size(); ++i) {
    ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace
