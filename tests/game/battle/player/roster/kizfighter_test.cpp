// The wind fighter of id 6 as the battle makes it: through its factory slot
// from its generated files (its own and its mode-2 body, motion rows with
// their motion commands, constants, special moves with its decorators, the
// finish skill's slot), facing the stand-in on the duel harness's floor.
// Its deflection in mode 2, the wind state, the body swaps, the gated and
// time-stop moves, the finish skill after a mode's end, its super attack
// double's faces, its great-attack damage level, and the duel replayed bit
// for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_executability_mode.h"
#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_timestopped.h"
#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"
#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/xml/cmnxml.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "modefighterbuilder.h"
#include "skilldefinitionbuilder.h"

namespace kizfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// Special move n is action 66 + n.
constexpr int32_t kMode1Move = 67, kGated = 70, kTimeStopped = 71, kWindCall = 72, kModeEnd = 75;
constexpr int32_t kLight = 5, kMedium = 6;
constexpr int32_t kEventTimeStopped = 22;

DuelFighterData KizData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWindFighterId};
  data.skills = true;
  data.standInId = kStandIn;
  return data;
}

using rosterduel::HealthConditions;

void StartKizDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartFacingDuel(h, kWindFighterId, kStandIn, seed, threaded);
}

kxMotionEventRecord Command(int32_t argument) {
  kxMotionEventRecord e{};
  e.a0 = argument;
  return e;
}

class KizFighter : public ::testing::Test {
 protected:
  KizFighter() : data_(KizData()), h_(60, &data_) {}
  kxPlayer_2_KIZ& Kiz() { return static_cast<kxPlayer_2_KIZ&>(h_.Fighter(0)); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Kiz().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Kiz().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  void PlayMove(uint32_t d1, uint32_t d2, uint32_t d3, int32_t button) {
    Play({{0, d1, {}}, {1, d2, {}}, {2, d3, {}}, {3, d3 | Button(button), {}}, {5, 0, {}}});
  }
  bool StepUntil(bool (*done)(kxPlayer_2_KIZ&), int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (done(Kiz())) return true;
    }
    return false;
  }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  bool StepUntilFree(int32_t frames = 200) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Kiz().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  void Go(int32_t id) {
    ASSERT_TRUE(Kiz().GetActionManager().RequestAction(id, 0));
    Kiz().GetActionManager().ApplyRequest();
    ASSERT_EQ(Current(), id);
  }
  // Skill objects of the skill `index` not seen before; adds them to `seen`.
  static int32_t NewSkills(int32_t index, std::set<uint32_t>* seen) {
    kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
    int32_t n = 0;
    for (kxGameObjectSkill* s = objects != nullptr ? objects->First() : nullptr; s != nullptr; s = objects->Next())
      if (s->skillIndex == index && seen->insert(s->GetId()).second) ++n;
    return n;
  }
  bool Wearing(const std::string& model) { return Kiz().IsModelPartVisible(WindFighterMantle(model).c_str(), nullptr); }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(KizFighter, ModeTwoDeflectsPlainHitsButNotTheListedOnes) {
  StartKizDuel(h_, 21, false);
  kxPlayer_2_KIZ& k = Kiz();
  kxCharacterManager& characters = k.GetCharacterManager();
  // A held-projectile fighter with one projectile of its own, and a Stand
  // of the class whose hits are never deflected.
  auto* qok = kxNew<kxPlayer_2_QOK>(characters);
  characters.AddCharacter(qok);
  qok->AddProjectile(4242);
  auto* xov = kxNew<kxStand_3_XOV>(characters);
  characters.AddCharacter(xov);
  const int32_t standIn = static_cast<int32_t>(h_.Fighter(1).GetObjectId());
  enum Attacker { kStandInHit, kQokOwnProjectile, kQokOtherObject, kXovHit };
  struct Case {
    const char* what;
    int32_t mode;
    std::vector<int32_t> bits;
    Attacker attacker;
    bool deflected;
  };
  const Case cases[] = {
      {"bit 0 in mode 2", 2, {0}, kStandInHit, true},
      {"bit 0 in mode 1", 1, {0}, kStandInHit, false},
      {"bit 0 outside a mode", 0, {0}, kStandInHit, false},
      {"bits 0 and 16 in mode 2", 2, {0, 16}, kStandInHit, false},
      {"bits 0 and 17 in mode 2", 2, {0, 17}, kStandInHit, false},
      {"without bit 0 in mode 2", 2, {5}, kStandInHit, false},
      {"the listed projectile", 2, {0}, kQokOwnProjectile, false},
      {"another object of that fighter", 2, {0}, kQokOtherObject, true},
      {"the Stand's hit", 2, {0}, kXovHit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    k.SetModeState(c.mode);
    kxDamageInfo hit;
    for (int32_t bit : c.bits) hit.attributes.Set(bit);
    switch (c.attacker) {
      case kStandInHit: hit.attackerObjectId = standIn; break;
      case kQokOwnProjectile:
        hit.attackerObjectId = static_cast<int32_t>(qok->GetObjectId());
        hit.senderObjectId = 4242;
        break;
      case kQokOtherObject:
        hit.attackerObjectId = static_cast<int32_t>(qok->GetObjectId());
        hit.senderObjectId = 4243;
        break;
      case kXovHit: hit.attackerObjectId = static_cast<int32_t>(xov->GetObjectId()); break;
    }
    EXPECT_EQ(k.IsResult10Hit(hit), c.deflected);
  }
  k.SetModeState(0);
  characters.Remove(xov->GetObjectId());
  characters.Remove(qok->GetObjectId());
}

TEST_F(KizFighter, TheWindStateComesOnlyWithArgumentOneAndRefusesTheSnail) {
  StartKizDuel(h_, 22, false);
  kxPlayer_2_KIZ& k = Kiz();
  kxHealthRequest snail;
  snail.Fill(kxPlayer_2_KIZ::kSnailCondition, {300.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  // Outside the wind state the snail takes and the faces stay.
  EXPECT_TRUE(k.AcceptsHealthCondition(52));
  EXPECT_EQ(k.SelectFaceAnm(6, 1), 6);
  // Arguments 2 and 0: no wind; 0 lights the six mode effects.
  const kxMotionEventRecord two = Command(2), zero = Command(0);
  k.ExecMotionCommand(&two, nullptr);
  EXPECT_EQ(k.windFeelActive, 0);
  EXPECT_FALSE(k.GetEffects()->IsPlaying("MSEA_NECK"));
  k.ExecMotionCommand(&zero, nullptr);
  EXPECT_EQ(k.windFeelActive, 0);
  EXPECT_TRUE(k.GetEffects()->IsPlaying("MSEA_NECK"));
  // The generated wind call (back, down, down-back and light) sends
  // argument 1.
  PlayMove(kPadLeft, kPadDown, kPadDown | kPadLeft, kLight);
  ASSERT_TRUE(StepUntilAction(kWindCall));
  ASSERT_TRUE(StepUntil([](kxPlayer_2_KIZ& p) { return p.windFeelActive != 0; }, 60));
  const kxMotionEventRecord one = Command(1);
  k.ExecMotionCommand(&one, nullptr);
  EXPECT_TRUE(k.GetEffects()->IsPlaying("MSEW_HEAD"));
  uint32_t flags = 0;
  k.GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x100u, 0u);
  EXPECT_FALSE(k.AcceptsHealthCondition(52));
  k.GetHealthManager()->Add(snail);
  h_.Step();
  EXPECT_EQ(k.GetHealthManager()->GetCount(52), 0) << "the wind state refuses the snail";
  struct Face {
    int32_t face, wind;
  };
  for (const Face& f : {Face{2, 15}, Face{6, 19}, Face{10, 23}, Face{11, 11}}) {
    SCOPED_TRACE(f.face);
    EXPECT_EQ(k.SelectFaceAnm(f.face, 1), f.wind);
  }
  // The wind state lasts through mode changes and goes at the round's reset.
  k.StartMode1();
  k.EndMode();
  EXPECT_EQ(k.windFeelActive, 1);
  k.ResetStatusForRound();
  EXPECT_EQ(k.windFeelActive, 0);
  EXPECT_TRUE(k.AcceptsHealthCondition(52));
}

TEST_F(KizFighter, ModeTwoWearsItsOwnBodyAndLeavingItRestoresTheCostumes) {
  struct Case {
    int32_t costume;
    const char* own;
  };
  uint32_t seed = 23;
  for (const Case& c : {Case{0, "2kiz01"}, Case{1, kWindFighterCostumeBody}}) {
    SCOPED_TRACE(c.costume);
    h_.SetCostumes(c.costume, 0);
    StartKizDuel(h_, seed++, false);
    kxPlayer_2_KIZ& k = Kiz();
    k.UpdateBookPages(0);
    EXPECT_TRUE(Wearing(c.own));
    k.StartMode1();
    EXPECT_TRUE(Wearing(c.own)) << "mode 1 keeps the body";
    k.EndMode();
    EXPECT_TRUE(Wearing(c.own));
    k.StartMode2();
    EXPECT_TRUE(Wearing(kWindFighterMode2Body));
    k.EndMode();
    EXPECT_TRUE(Wearing(c.own));
    EXPECT_FALSE(Wearing(kWindFighterMode2Body));
  }
}

TEST_F(KizFighter, TheGatedMoveNeedsModeTwoOrTheWind) {
  StartKizDuel(h_, 24, false);
  kxPlayer_2_KIZ& k = Kiz();
  auto* gate = IsKindOf<kxPlAct_2_KIZ_SPMD_Executability_Mode>(k.GetActionManager().GetAction(kGated));
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->chkType, 6);
  EXPECT_EQ(gate->execType, 1);
  struct Case {
    const char* what;
    int32_t execType, mode, wind;
    bool executable;
  };
  const Case cases[] = {
      {"needs: mode 2", 1, 2, 0, true},        {"needs: the wind", 1, 0, 1, true},
      {"needs: mode 1 alone", 1, 1, 0, false}, {"needs: nothing on", 1, 0, 0, false},
      {"barred: mode 2", 2, 2, 0, false},      {"barred: mode 1 alone", 2, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gate->execType = c.execType;
    k.SetModeState(c.mode);
    k.windFeelActive = c.wind;
    EXPECT_EQ(gate->IsExecutable(kLight), c.executable && gate->GetInner()->IsExecutable(kLight));
  }
  // Through the pad: the move starts in mode 2 only.
  gate->execType = 1;
  k.windFeelActive = 0;
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    k.SetModeState(mode);
    PlayMove(kPadRight, kPadDown, kPadDown | kPadRight, 7);
    EXPECT_EQ(StepUntilAction(kGated, 20), mode == 2);
    ASSERT_TRUE(StepUntilFree());
  }
  k.SetModeState(0);
}

TEST_F(KizFighter, ATimeStopDropsTheWrappedMoveOnlyInModeTwo) {
  StartKizDuel(h_, 25, false);
  kxPlayer_2_KIZ& k = Kiz();
  ASSERT_NE(IsKindOf<kxPlAct_2_KIZ_SPMD_TimeStopped>(k.GetActionManager().GetAction(kTimeStopped)), nullptr);
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    k.SetModeState(mode);
    Go(kTimeStopped);
    k.GetActionManager().NotifyMotionEvent(kEventTimeStopped, 0);
    k.GetActionManager().ApplyRequest();
    EXPECT_EQ(Current(), mode == 2 ? kPlActNut : kTimeStopped);
  }
  k.SetModeState(0);
}

TEST_F(KizFighter, TheFinishSkillFollowsARequestedModeEndOnce) {
  StartKizDuel(h_, 26, false);
  kxPlayer_2_KIZ& k = Kiz();
  EXPECT_EQ(k.GetModeEndAction(), kModeEnd);
  k.SetGauge(100.0f);
  PlayMove(kPadDown, kPadDown | kPadRight, kPadRight, kLight);
  ASSERT_TRUE(StepUntilAction(kMode1Move));
  ASSERT_TRUE(StepUntilFree());
  ASSERT_EQ(k.GetModeState(), 1);
  // Mode 1 drains the gauge; its end sends the fighter to the mode end.
  ASSERT_TRUE(StepUntil([](kxPlayer_2_KIZ& p) { return p.GetModeState() == 0; }, 1200));
  EXPECT_TRUE(StepUntilAction(kModeEnd, 4));
  ASSERT_TRUE(StepUntilFree());
  // A requested end carried out from neutral: the finish is pending at once
  // and goes on the next odd duel frame, once.
  k.StartMode1();
  ASSERT_EQ(Current(), kPlActNut);
  k.OnTimeModeExpired();
  EXPECT_EQ(k.modeFinishedPending, 1);
  const int32_t finish = kxPlayer::LookupNamedId(k.GetSkillTable(), kxPlayer_2_KIZ::kModeFinishSlot);
  ASSERT_GE(finish, 0) << "the generated slot names the finish skill";
  std::set<uint32_t> seen;
  NewSkills(finish, &seen);
  EXPECT_TRUE(StepUntil([](kxPlayer_2_KIZ& p) { return p.modeFinishedPending == 0; }, 8));
  EXPECT_EQ(NewSkills(finish, &seen), 1);
  for (int32_t i = 0; i < 10; ++i) {
    h_.Step();
    ASSERT_EQ(k.modeFinishedPending, 0) << "once";
    ASSERT_EQ(NewSkills(finish, &seen), 0) << "once";
  }
  // A mode ended without a request sets nothing out.
  k.StartMode2();
  k.EndMode();
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  EXPECT_EQ(k.modeFinishedPending, 0);
  EXPECT_EQ(NewSkills(finish, &seen), 0);
}

TEST_F(KizFighter, TheModeEffectsStopWithTheModeEvenBeforeTheyStart) {
  StartKizDuel(h_, 28, false);
  kxPlayer_2_KIZ& k = Kiz();
  const char* names[] = {"MSEA_NECK", "MSEA_FOREARM_L", "MSEA_FOREARM_R", "MSEA_CALF_L", "MSEA_CALF_R", "MSEA_T0"};
  struct Case {
    const char* what;
    int32_t mode, framesInMode;
  };
  const Case cases[] = {
      {"mode 2 ended in the frame it began", 2, 0},
      {"mode 2 ended later", 2, 4},
      {"mode 1 ended in the frame it began", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.mode == 2 ? k.StartMode2() : k.StartMode1();
    for (const char* n : names) EXPECT_TRUE(k.GetEffects()->IsPlaying(n)) << n;
    for (int32_t i = 0; i < c.framesInMode; ++i) h_.Step();
    k.EndMode();
    for (const char* n : names) EXPECT_FALSE(k.GetEffects()->IsPlaying(n)) << n;
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    for (const char* n : names) EXPECT_FALSE(k.GetEffects()->IsPlaying(n)) << n << " after the update";
  }
}

TEST_F(KizFighter, ModeTwoLetsThroughASkillThatRefusesToBeTurnedBackWhileItLasts) {
  StartKizDuel(h_, 31, false);
  kxPlayer_2_KIZ& k = Kiz();
  kxSkillManager* skills = kxGame::Get().owned.skillManager;
  ASSERT_NE(skills, nullptr);
  auto registerSkill = [skills](const char* id, bool notReflect) {
    XmlElement action = SkillActionXml(0);
    if (notReflect) action.Add(SkillValueXml("NotReflect", "true"));
    XmlElement skill = SkillXml(id);
    skill.Child("Actions").Set("num", "1").Add(action);
    cmnXmlElement* root = nullptr;
    cmnXml::InitRoot(&root);
    cmnXml::Parse(&root, skill.Text().c_str());
    const int32_t index = skills->Register(root);
    cmnXml::Free(&root);
    return index;
  };
  const int32_t keeps = registerSkill("KIZTEST_KEEPS_COURSE", true);
  const int32_t plain = registerSkill("KIZTEST_PLAIN_SHOT", false);
  ASSERT_GE(keeps, 0);
  ASSERT_GE(plain, 0);
  kxPlayer& standIn = h_.Fighter(1);
  auto spawn = [&standIn](int32_t index) {
    kxSkillSpawnRequest request(index, 1, standIn.GetPositionRef(), zokxVector3(-1.0f, 0.0f, 0.0f),
                                zokxVector3(0.0f, 0.0f, 1.0f));
    request.ownerCharacterId = static_cast<int32_t>(standIn.GetObjectId());
    return kxGame::Get().owned.skillObjectManager->FindSkill(static_cast<uint32_t>(request.Spawn()));
  };
  kxGameObjectSkill* keeping = spawn(keeps);
  kxGameObjectSkill* shot = spawn(plain);
  ASSERT_NE(keeping, nullptr);
  ASSERT_NE(shot, nullptr);
  struct Case {
    const char* what;
    kxGameObjectSkill* object;
    int32_t ending;
    bool deflected;
  };
  const Case cases[] = {
      {"a skill that refuses to be turned back", keeping, 0, false},
      {"the same skill once it is ending", keeping, 1, true},
      {"a skill without the refusal", shot, 0, true},
  };
  k.SetModeState(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.object->endRequested = c.ending;
    kxDamageInfo hit;
    hit.attributes.Set(0);
    hit.attackerObjectId = static_cast<int32_t>(standIn.GetObjectId());
    hit.senderObjectId = static_cast<int32_t>(c.object->GetId());
    EXPECT_EQ(k.IsResult10Hit(hit), c.deflected);
  }
  k.SetModeState(0);
  keeping->endRequested = 0;
  kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
}

TEST_F(KizFighter, TheSuperAttackDoubleWearsTheWindsFaces) {
  StartKizDuel(h_, 32, false);
  kxPlayer_2_KIZ& k = Kiz();
  kxGameObjDraw* model = k.GetModel();
  ASSERT_NE(model, nullptr);
  const int32_t playing = model->anmId;
  constexpr int32_t kDividedDamage = 524;
  struct Case {
    const char* what;
    int32_t wind, face, bodyAnm, action;
    int32_t expectedFace, follow;
  };
  const Case cases[] = {
      {"outside the wind the face stays and holds", 0, 6, 0, kPlActNut, 6, 0},
      {"the wind's own face, running on", 1, 6, 0, kPlActNut, 19, 1},
      {"a face the wind has none for", 1, 11, 0, kPlActNut, 11, 1},
      {"the divided-damage body in the wind", 1, 2, kDividedDamage, kPlActNut, 40, 1},
      {"the divided-damage body outside the wind", 0, 2, kDividedDamage, kPlActNut, 2, 0},
      {"the great attack's follower in the wind", 1, 4, 0, kPlActGhhaFollower, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    k.windFeelActive = c.wind;
    model->anmId = c.bodyAnm != 0 ? c.bodyAnm : playing;
    if (Current() != c.action) {
      k.GetActionManager().RequestAction(c.action, 0);
      k.GetActionManager().ApplyRequest();
    }
    ASSERT_EQ(Current(), c.action);
    kxGameObjAttachDraw double_;
    double_.faceRow = c.face;
    double_.faceFollow = 1 - c.follow;
    k.OnCloneAnm(&double_);
    EXPECT_EQ(double_.faceRow, c.expectedFace);
    EXPECT_EQ(double_.faceFollow, c.follow);
  }
  model->anmId = playing;
  k.windFeelActive = 0;
  k.OnCloneAnm(nullptr);
}

TEST_F(KizFighter, ItsGreatAttackHitsChooseItsDamageLevelFromTheGauge) {
  struct Case {
    const char* what;
    int32_t attacker;
    std::vector<int32_t> bits;
    float gauge;
    int32_t level;
    float spent;
  };
  const Case cases[] = {
      {"its great-attack hit with a full gauge", 0, {17}, 120.0f, 2, 100.0f},
      {"its great-attack hit with half a gauge", 0, {17}, 60.0f, 1, 50.0f},
      {"its great-attack hit with little gauge", 0, {17}, 30.0f, 0, 0.0f},
      {"a hit that also has bit 29, outside the great attack", 0, {17, 29}, 120.0f, -1, 0.0f},
      {"the plain fighter's great-attack hit", 1, {17}, 120.0f, -1, 0.0f},
  };
  uint32_t seed = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartKizDuel(h_, seed++, false);
    kxPlayer& attacker = h_.Fighter(c.attacker);
    kxPlayer& defender = h_.Fighter(1 - c.attacker);
    ASSERT_EQ(attacker.GetGhaDamageLevel(), -1);
    attacker.SetGauge(c.gauge);
    const float life = defender.GetLife();
    DuelHarness::ScriptedAttack blow;
    blow.attributes = c.bits;
    h_.ScriptAttack(c.attacker, blow);
    for (int32_t i = 0; i < 6 && defender.GetLife() == life; ++i) h_.Step();
    ASSERT_LT(defender.GetLife(), life) << "the hit landed";
    EXPECT_EQ(attacker.GetGhaDamageLevel(), c.level);
    EXPECT_NEAR(attacker.GetGauge(), c.gauge - c.spent, 1.0f);
  }
  // The next super attack's start forgets the level, so that its own first
  // hit chooses again.
  kxPlayer_2_KIZ& k = Kiz();
  ASSERT_EQ(k.SetGhaDamageLevel(2), 1);
  for (int32_t i = 0; i < 200 && !k.GetActionManager().IsInFreeState(); ++i) h_.Step();
  ASSERT_TRUE(k.GetActionManager().RequestAction(kPlActGhhaStart, 0));
  k.GetActionManager().ApplyRequest();
  ASSERT_EQ(Current(), kPlActGhhaStart);
  EXPECT_EQ(k.GetGhaDamageLevel(), -1);
  EXPECT_FLOAT_EQ(k.GetGhaDamageRate(), 1.0f);
}

TEST_F(KizFighter, ResettingTheStandAttachmentEndsTheMode) {
  StartKizDuel(h_, 33, false);
  kxPlayer_2_KIZ& k = Kiz();
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    mode == 2 ? k.StartMode2() : k.StartMode1();
    ASSERT_TRUE(k.GetEffects()->IsPlaying("MSEA_T0"));
    k.ResetStandAttachment();
    EXPECT_EQ(k.GetModeState(), 0);
    EXPECT_FALSE(k.GetEffects()->IsPlaying("MSEA_T0"));
    EXPECT_TRUE(Wearing("2kiz01"));
  }
}

TEST_F(KizFighter, ComputerKeysFollowModeAndWind) {
  StartKizDuel(h_, 27, false);
  struct Case {
    int32_t mode, wind;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {0, 0, {"KIZ_KAZEMODE_NOT", "KIZ_KAZEPRO_NOT", "KIZ_KAZEFEEL_NOT"}},
      {1, 1, {"KIZ_KAZEMODE", "KIZ_KAZEPRO_NOT", "KIZ_KAZEFEEL"}},
      {2, 0, {"KIZ_KAZEMODE", "KIZ_KAZEPRO", "KIZ_KAZEFEEL_NOT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Kiz().SetModeState(c.mode);
    Kiz().windFeelActive = c.wind;
    zokxVector<uint32_t> keys;
    Kiz().EvalCpuCondition(&keys);
    std::vector<uint32_t> expected;
    for (const char* key : c.keys) expected.push_back(kxHashedName(key).hash);
    EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), expected);
  }
  Kiz().SetModeState(0);
}

// ---- Lockstep

// Mode 1 by its move, the wind call, mode 2 and the gated blow, then the
// mode's end.
std::vector<uint32_t> RunKizDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartKizDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(200.0f);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = p.GetInput().GetButtonMask(7);
  const std::vector<PadRow> rows = {
      {0, kPadDown, {}},
      {1, kPadDown | kPadRight, {}},
      {2, kPadRight, {}},
      {3, kPadRight | light, {}},
      {5, 0, {}},
      {40, kPadLeft, {}},
      {41, kPadDown, {}},
      {42, kPadDown | kPadLeft, {}},
      {43, kPadDown | kPadLeft | light, {}},
      {45, 0, {}},
      {80, kPadDown, {}},
      {81, kPadDown | kPadLeft, {}},
      {82, kPadLeft, {}},
      {83, kPadLeft | medium, {}},
      {85, 0, {}},
      {120, kPadRight, {}},
      {121, kPadDown, {}},
      {122, kPadDown | kPadRight, {}},
      {123, kPadDown | kPadRight | heavy, {}},
      {125, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(KizLockstep, WindAndModesReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = KizData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunKizDuel(h, 51, false);
  EXPECT_EQ(static_cast<kxPlayer_2_KIZ&>(h.Fighter(0)).windFeelActive, 1) << "the script reached the wind";
  const std::vector<uint32_t> threaded = RunKizDuel(h, 51, true);
  const std::vector<uint32_t> again = RunKizDuel(h, 51, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace kizfighter
