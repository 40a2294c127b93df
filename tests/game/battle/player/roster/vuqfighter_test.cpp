// The boss fighter of id 35 as the battle makes it: through its factory slot
// from its generated files (constants of its phases, its power and
// projectile moves, its aura and projectile skills, its companion bodies and
// texts), facing the stand-in, the burn fighter or itself on the duel
// harness's floor. Its phases and their regeneration, its power with the
// aura and the armour commands, its rule of powered opponents, its
// projectile steering, its companion's files and poses, its faces and the
// super attack's release, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_battleend.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_ghha_l.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_spm03.h"
#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"
#include "battle/player/kxpart2_player/qaj/kxplayer_2_qaj.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "bossstandfighterbuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxanmmirror.h"
#include "constparambuilder.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "rosterduel.h"

namespace vuqfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kVuq = kBossFighterId;
constexpr int32_t kQaj = 18;
// Special move n is action 66 + n.
constexpr int32_t kShotMove = 67, kPowerMove = 68;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7;

DuelFighterData VuqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kVuq, kQaj};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

// The command notices the fighter sends its side's HUD.
std::vector<std::pair<int32_t, int32_t>>& Notices() {
  static std::vector<std::pair<int32_t, int32_t>> notices;
  return notices;
}
void RecordNotice(kxPlayer*, int32_t side, int32_t command) { Notices().push_back({side, command}); }

void StartVuqDuel(DuelHarness& h, int32_t opponent, uint32_t seed, bool threaded) {
  // The skill objects of an earlier duel go with it.
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartNumberedDuel(h, kVuq, opponent, seed, threaded);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  rosterduel::FaceEachOther(h);
  Notices().clear();
}

class VuqFighter : public ::testing::Test {
 protected:
  VuqFighter() : data_(VuqData()), h_(60, &data_) { kxPlayerActionManager::SetHudNotify(&RecordNotice); }
  ~VuqFighter() override { kxPlayerActionManager::SetHudNotify(nullptr); }
  kxPlayer_0_VUQ& Vuq() { return static_cast<kxPlayer_0_VUQ&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Vuq().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Vuq().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  void PlayMove(uint32_t d1, uint32_t d2, uint32_t d3, int32_t button) {
    Play({{0, d1, {}}, {1, d2, {}}, {2, d3, {}}, {3, d3 | Button(button), {}}, {5, 0, {}}});
  }
  bool StepUntil(const std::function<bool()>& done, int32_t frames = 120) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (done()) return true;
    }
    return false;
  }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    return StepUntil([&] { return Current() == id; }, frames);
  }
  // One duel frame: the step on which the duel logic runs and the next.
  void DuelFrame() {
    h_.Step();
    h_.Step();
  }
  // Steps until the next even duel frame has run.
  void UntilEvenFrameRan() {
    h_.Step();
    if (!kxGame::IsEvenDuelFrame()) h_.Step();
  }
  void Constants(const ConstParamBuilder& b) {
    const std::string text = b.Text();
    Vuq().GetConstParam().MergeText(text.data(), text.size());
  }
  void SetLife(int32_t side, float life) { h_.Duel().GetSideSlot(side).SetLife(life); }
  // The power by its move (down, down-back, back and medium).
  void PowerUpByPad() {
    PlayMove(kPadDown, kPadDown | kPadLeft, kPadLeft, kMedium);
    ASSERT_TRUE(StepUntilAction(kPowerMove));
    ASSERT_EQ(Vuq().powerOn, 1);
  }
  kxGameObjectSkill* Aura() { return FindSkillObject(Vuq().auraObjectId); }
  std::vector<int32_t> NoticeCommands() {
    std::vector<int32_t> out;
    for (const auto& n : Notices()) out.push_back(n.second);
    return out;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

// ---- Phases

TEST_F(VuqFighter, APhaseEndsOnTheNextEvenDuelFrameUnderItsThreshold) {
  StartVuqDuel(h_, kStandIn, 21, false);
  EXPECT_STREQ(Vuq().GetTypeInfo()->name, "kxPlayer_0_VUQ");
  EXPECT_EQ(Vuq().GetCrisisKind(), 0) << "its own life-bar kind";
  Constants(ConstParamBuilder("0vuq_constParam")
                .Add("PhThrLifePer_0", "0.5")
                .Add("PhThrLifePer_1", "0.45")
                .Add("PhThrLifePer_2", "0.1")
                .Add("PhRcvVal_0", "0")
                .Add("PhRcvVal_1", "0")
                .Add("PhRcvVal_2", "0"));
  SetLife(0, 400.0f);
  UntilEvenFrameRan();
  EXPECT_EQ(Vuq().phase, 1);
  EXPECT_EQ(Vuq().GetCrisisKind(), 3);
  EXPECT_EQ(NoticeCommands(), std::vector<int32_t>{kxPlayer_0_VUQ::kPhaseNotice});
  EXPECT_EQ(Notices().front().first, 0) << "its own side's HUD";
  DuelFrame();
  EXPECT_EQ(Vuq().phase, 2) << "0.4 is under the second threshold too";
  EXPECT_EQ(Vuq().GetCrisisKind(), 4) << "the layout btl_life_b1";
  DuelFrame();
  EXPECT_EQ(Vuq().phase, 2) << "not under the third";
  EXPECT_EQ(NoticeCommands().size(), 1u) << "only the first phase is reported";
  // Leaving the crisis starts the phases again.
  Vuq().ClearCrisis();
  EXPECT_EQ(Vuq().phase, 0);
  EXPECT_EQ(Vuq().GetCrisisKind(), 0);
  EXPECT_FALSE(Vuq().IsCrisis());
}

TEST_F(VuqFighter, TheLastPhaseRepeatsItsEffectsAndStays) {
  StartVuqDuel(h_, kStandIn, 22, false);
  Constants(ConstParamBuilder("0vuq_constParam").Add("PhThrLifePer_3", "0.5").Add("PhRcvVal_3", "0"));
  for (int32_t i = 0; i < 3; ++i) Vuq().AdvancePhase();
  ASSERT_EQ(Vuq().phase, 3);
  EXPECT_EQ(Vuq().GetCrisisKind(), 5);
  EXPECT_EQ(Vuq().GetMotionEventState().lipSyncBlocked, 0) << "lip sync from the last phase on";
  Notices().clear();
  SetLife(0, 400.0f);
  for (int32_t frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Vuq().GetMotionEventState().lipSyncBlocked = 1;
    DuelFrame();
    EXPECT_EQ(Vuq().phase, 3);
    EXPECT_EQ(Vuq().GetCrisisKind(), 5);
    EXPECT_EQ(Vuq().GetMotionEventState().lipSyncBlocked, 0) << "the advance ran again";
  }
  EXPECT_TRUE(Notices().empty());
  uint32_t flags = 0;
  Vuq().GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x100u, 0u) << "the last phase's condition bit";
  // A round's reset starts it again, lip sync off.
  Vuq().ResetMoveState();
  EXPECT_EQ(Vuq().phase, 0);
  EXPECT_EQ(Vuq().GetMotionEventState().lipSyncBlocked, 1);
}

TEST_F(VuqFighter, RegenerationStopsInHitStopDamageDirectionsAndAfterAKnockOut) {
  struct Case {
    const char* what;
    int32_t kind;
    bool regenerates;
  };
  const Case cases[] = {
      {"free to act", 0, true},         {"in hit stop", 1, false}, {"in a damage reaction", 2, false},
      {"during a direction", 3, false}, {"knocked out", 4, false},
  };
  uint32_t seed = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuqDuel(h_, kStandIn, seed++, false);
    // No phase ends; phase 0 regenerates 2 a duel frame.
    Constants(ConstParamBuilder("0vuq_constParam").Add("PhThrLifePer_0", "0.1").Add("PhRcvVal_0", "2"));
    SetLife(0, 500.0f);
    if (c.kind == 1) {
      h_.Duel().GetTimerManager().RequestStopA(30, true);
      for (int32_t i = 0; i < 4 && !Vuq().IsInHitStop(); ++i) h_.Step();
      ASSERT_TRUE(Vuq().IsInHitStop());
    } else if (c.kind == 2) {
      Vuq().GetActionManager().RequestAction(kPlActDmgNormal, 0);
      Vuq().GetActionManager().ApplyRequest();
      ASSERT_EQ(Current(), kPlActDmgNormal);
    } else if (c.kind == 3) {
      kxBattleDirectionManager::Create();
      kxBattleDirectionManager::BeginDirection(1, 4);
      ASSERT_TRUE(kxBattleDirectionManager::IsDirecting(-1));
    } else if (c.kind == 4) {
      Vuq().koFlag = 1;
    }
    const float before = Vuq().GetLife();
    UntilEvenFrameRan();
    if (c.regenerates)
      EXPECT_FLOAT_EQ(Vuq().GetLife(), before + 2.0f);
    else
      EXPECT_FLOAT_EQ(Vuq().GetLife(), before);
    if (c.kind == 3) {
      kxBattleDirectionManager::EndDirection(4);
      kxBattleDirectionManager::Destroy();
    }
    Vuq().koFlag = 0;
  }
}

TEST_F(VuqFighter, TheCrisisStartsUnderTheFirstPhasesThreshold) {
  StartVuqDuel(h_, kStandIn, 23, false);
  // The generated first threshold.
  EXPECT_FLOAT_EQ(Vuq().GetCrisisLifeRatio(), 0.6f);
  Constants(ConstParamBuilder("0vuq_constParam").Add("PhThrLifePer_0", "0.25"));
  EXPECT_FLOAT_EQ(Vuq().GetCrisisLifeRatio(), 0.25f);
}

// ---- Power and aura

TEST_F(VuqFighter, ThePowerMoveSpawnsTheAuraOnTheHeadAndItsHeavyBlowsTakeArmour) {
  StartVuqDuel(h_, kStandIn, 40, false);
  // Without the power the armour command changes nothing.
  Play({{0, Button(kHeavy), {}}, {2, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kPlActAtkH));
  h_.Step();
  EXPECT_FALSE(Vuq().IsSuperArmor()) << "STYLE_ARMOR_START with the power off";
  ASSERT_TRUE(StepUntil([&] { return Vuq().GetActionManager().IsInFreeState(); }, 200));
  PowerUpByPad();
  kxGameObjectSkill* aura = Aura();
  ASSERT_NE(aura, nullptr) << "the skill of slot 51";
  EXPECT_EQ(aura->GetSkillIdHash(), NameCrc32String(kBossAuraSkill));
  // The draw step puts the aura on the head.
  h_.Step();
  const zokxTransformNode* head = Vuq().FindCoord("head");
  ASSERT_NE(head, nullptr);
  const zokxVector3 at = head->GetWorldMatrix().GetTranslation();
  EXPECT_NEAR(aura->GetPositionRef().x, at.x, 0.01f);
  EXPECT_NEAR(aura->GetPositionRef().z, at.z, 0.01f);
  EXPECT_GT(aura->GetPositionRef().z, 100.0f) << "head height";
  ASSERT_TRUE(StepUntil([&] { return Vuq().GetActionManager().IsInFreeState(); }, 200));
  Play({{0, Button(kHeavy), {}}, {2, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kPlActAtkH));
  h_.Step();
  EXPECT_TRUE(Vuq().IsSuperArmor()) << "STYLE_ARMOR_START with the power on";
  // The CPU keys follow the power.
  zokxVector<uint32_t> keys;
  Vuq().EvalCpuCondition(&keys);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], kxHashedName("POWER_ON").hash);
}

TEST_F(VuqFighter, TheAuraLeavesForItsOwnSidesTimeStopAndComesBack) {
  struct Case {
    const char* what;
    const char* end;  // the event that ends the stop; null: a super attack's end
    int32_t stoppedSide;
    bool leaves;
  };
  const Case cases[] = {
      {"its own stop, ended", "EndTimeStopped", 0, true},
      {"its own stop, cancelled", "CancelTimeStopped", 0, true},
      {"its own stop, then its super attack's end", nullptr, 0, true},
      {"the other side's stop", "EndTimeStopped", 1, false},
  };
  uint32_t seed = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuqDuel(h_, kStandIn, seed++, false);
    PowerUpByPad();
    const int32_t first = Vuq().auraObjectId;
    ASSERT_NE(first, -1);
    kxPostEventTo("BeginTimeStopped", 0, c.stoppedSide);
    DuelFrame();
    EXPECT_EQ(Vuq().auraObjectId == -1, c.leaves);
    if (c.end != nullptr) {
      kxPostEventTo(c.end, 0, c.stoppedSide);
      DuelFrame();
    } else {
      Vuq().OnGhaLeaderEnd();
    }
    ASSERT_NE(Vuq().auraObjectId, -1);
    EXPECT_NE(Aura(), nullptr);
    EXPECT_EQ(Vuq().auraObjectId != first, c.leaves) << "a new aura when it left";
    EXPECT_EQ(Vuq().powerOn, 1);
  }
  // After the opponent's super attack released it, the aura is spawned
  // again when it has gone.
  Vuq().RemoveAura();
  Vuq().OnGhaReleased();
  EXPECT_NE(Aura(), nullptr);
}

TEST_F(VuqFighter, TheArmourEndAndTheRoundResetEndThePower) {
  struct Case {
    const char* what;
    int32_t kind;
  };
  const Case cases[] = {{"the armour end command", 0}, {"the style cancel", 1}, {"the round's status reset", 2}};
  uint32_t seed = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuqDuel(h_, kStandIn, seed++, false);
    PowerUpByPad();
    ASSERT_NE(Aura(), nullptr);
    Vuq().SetSuperArmor(1);
    if (c.kind == 0) {
      kxMotionEventRecord e{};
      std::snprintf(e.text, sizeof e.text, "%s", "STYLE_ARMOR_END");
      Vuq().ExecMotionCommand(&e, nullptr);
    } else if (c.kind == 1) {
      Vuq().CancelStyleMode();
    } else {
      Vuq().ResetStatusForRound();
    }
    EXPECT_EQ(Vuq().powerOn, 0);
    EXPECT_FALSE(Vuq().IsSuperArmor());
    EXPECT_EQ(Vuq().auraObjectId, -1);
    // The object goes at the skill objects' next update.
    DuelFrame();
    zokxVector<uint32_t> keys;
    Vuq().EvalCpuCondition(&keys);
    EXPECT_EQ(keys[0], kxHashedName("POWER_OFF").hash);
  }
}

// ---- Powered opponents

TEST_F(VuqFighter, AMirrorMatchRaisesEachFightersFlagOnceAndTheJustGuardWindowDoubles) {
  StartVuqDuel(h_, kVuq, 70, false);
  auto& other = static_cast<kxPlayer_0_VUQ&>(Enemy());
  const int32_t window = Vuq().GetJustGuardFrames();
  Vuq().SpawnAura();
  other.SpawnAura();
  UntilEvenFrameRan();
  EXPECT_EQ(Vuq().enemyPowered, 1);
  EXPECT_EQ(other.enemyPowered, 1);
  EXPECT_EQ(Vuq().GetJustGuardFrames(), 2 * window);
  int32_t poweredNotices = 0;
  for (const auto& n : Notices()) poweredNotices += n.second == kxPlayer_0_VUQ::kEnemyPoweredNotice ? 1 : 0;
  EXPECT_EQ(poweredNotices, 2) << "one for each side";
  DuelFrame();
  int32_t again = 0;
  for (const auto& n : Notices()) again += n.second == kxPlayer_0_VUQ::kEnemyPoweredNotice ? 1 : 0;
  EXPECT_EQ(again, 2) << "a raised flag is reported once";
  other.EndPower();
  DuelFrame();
  EXPECT_EQ(Vuq().enemyPowered, 0);
  EXPECT_EQ(Vuq().GetJustGuardFrames(), window);
}

// The rule by the opponent's class and its word; a class other than the
// row's, and an id without a row, give no verdict.
TEST(VuqOpponentRule, EachOpponentCountsAsPoweredByItsOwnWord) {
  kxPlayer_3_WAJ waj;
  kxPlayer_7_QEK qek;
  kxPlayer_1_QEV qev;
  kxPlayer_6_VUJ vuj;
  kxPlayer_5_XEJ xej;
  kxStand_5_KIQ kiq;
  kxPlayer_4_ZUK zuk;
  kxStand_4_KEZ kez;
  kxPlayer_6_WEK wek;
  kxPlayer_3_VEJ vej;
  kxPlayer_7_YEK yek;
  kxPlayer plain;
  struct Case {
    const char* what;
    int32_t id;
    std::function<kxPlayer*()> make;
    int32_t expected;
  };
  const Case cases[] = {
      {"clones out", 2,
       [&]() -> kxPlayer* {
         waj.bunshinActive = 1;
         return &waj;
       },
       1},
      {"no clones", 2,
       [&]() -> kxPlayer* {
         waj.bunshinActive = 0;
         return &waj;
       },
       0},
      {"no item of kind 0", 4, [&]() -> kxPlayer* { return &qek; }, 0},
      {"Last Ripple", 17,
       [&]() -> kxPlayer* {
         qev.lastRippleActive = 1;
         return &qev;
       },
       1},
      {"seal bit 2", 23,
       [&]() -> kxPlayer* {
         vuj.sealMask = 4;
         return &vuj;
       },
       1},
      {"seal bit 0 only", 23,
       [&]() -> kxPlayer* {
         vuj.sealMask = 1;
         return &vuj;
       },
       0},
      {"no Stand", 27, [&]() -> kxPlayer* { return &xej; }, 0},
      {"distorted Stand", 27,
       [&]() -> kxPlayer* {
         kiq.distortion = 1;
         xej.stand = &kiq;
         return &xej;
       },
       1},
      {"electric level 4", 30,
       [&]() -> kxPlayer* {
         kez.electricLevel = 4;
         zuk.SetStand(&kez);
         return &zuk;
       },
       1},
      {"electric level 3", 30,
       [&]() -> kxPlayer* {
         kez.electricLevel = 3;
         return &zuk;
       },
       0},
      {"state 1", 43,
       [&]() -> kxPlayer* {
         wek.standMode = 1;
         return &wek;
       },
       1},
      {"state 2", 43,
       [&]() -> kxPlayer* {
         wek.standMode = 2;
         return &wek;
       },
       1},
      {"state 0", 43,
       [&]() -> kxPlayer* {
         wek.standMode = 0;
         return &wek;
       },
       0},
      {"state 3 leaves the flag", 43,
       [&]() -> kxPlayer* {
         wek.standMode = 3;
         return &wek;
       },
       -1},
      {"magnet level 2", 87,
       [&]() -> kxPlayer* {
         vej.magnetLevel = 2;
         return &vej;
       },
       1},
      {"magnet level 1", 87,
       [&]() -> kxPlayer* {
         vej.magnetLevel = 1;
         return &vej;
       },
       0},
      {"its second mode", 91,
       [&]() -> kxPlayer* {
         yek.modeWord = 1;
         return &yek;
       },
       1},
      {"the row's class missing", 43, [&]() -> kxPlayer* { return &plain; }, -1},
      {"an id without a row", 14, [&]() -> kxPlayer* { return &plain; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlayer* opponent = c.make();
    opponent->SetCharaId(c.id);
    EXPECT_EQ(kxPlayer_0_VUQ::IsOpponentPowered(*opponent), c.expected);
  }
  xej.stand = nullptr;
  zuk.SetStand(nullptr);
}

TEST_F(VuqFighter, AnOpponentWithoutAVerdictLeavesTheFlagAsItIs) {
  // The stand-in is a plain fighter under id 2, whose row asks for the clone
  // fighter's class.
  StartVuqDuel(h_, kStandIn, 72, false);
  for (int32_t flag : {1, 0}) {
    Vuq().enemyPowered = flag;
    UntilEvenFrameRan();
    DuelFrame();
    EXPECT_EQ(Vuq().enemyPowered, flag);
  }
}

TEST_F(VuqFighter, TheBurnFightersModeRaisesTheFlagInADuel) {
  StartVuqDuel(h_, kQaj, 71, false);
  auto& qaj = static_cast<kxPlayer_2_QAJ&>(Enemy());
  UntilEvenFrameRan();
  EXPECT_EQ(Vuq().enemyPowered, 0);
  qaj.StartMode1();
  UntilEvenFrameRan();
  EXPECT_EQ(Vuq().enemyPowered, 1);
  qaj.EndMode();
  UntilEvenFrameRan();
  EXPECT_EQ(Vuq().enemyPowered, 0);
}

// ---- The steered projectile

TEST_F(VuqFighter, TheShotMoveSteersItsProjectileByTheButtonOnce) {
  struct Case {
    const char* what;
    int32_t button;
    bool turned;
  };
  const Case cases[] = {
      {"light: marked steered, flies on", kLight, false},
      {"medium: turned toward its point", kMedium, true},
      {"heavy: turned toward its point", kHeavy, true},
  };
  uint32_t seed = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuqDuel(h_, kStandIn, seed++, false);
    PlayMove(kPadDown, kPadDown | kPadRight, kPadRight, kLight);
    ASSERT_TRUE(StepUntilAction(kShotMove));
    auto* move = IsKindOf<kxPlAct_0_VUQ_SPM03>(Vuq().GetActionManager().GetCurrentAction());
    ASSERT_NE(move, nullptr) << "the kind key Pppp01";
    move->SetButton(c.button);
    kxGameObjectSkill* shot = nullptr;
    ASSERT_TRUE(StepUntil([&] {
      shot = FindSkillObject(Vuq().GetLastSkillObjectId());
      return shot != nullptr;
    }));
    ASSERT_EQ(shot->GetCurrentActorType(), kxPlAct_0_VUQ_SPM03::kAfterHomingActor);
    auto* arrow = dynamic_cast<kxSkillActorArrowAfterHoming*>(shot->GetActor());
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(StepUntil([&] { return arrow->mode != kxSkillActorArrowAfterHoming::kModeUndecided; }, 10));
    EXPECT_EQ(arrow->following != 0, c.turned);
    if (c.turned) {
      EXPECT_GT(arrow->followingDirection.z, 0.0f) << "the point lies above the flight";
      EXPECT_GT(arrow->followingPoint.z, shot->GetPositionRef().z);
    } else {
      const zokxVector3 velocity = shot->velocity;
      h_.Step();
      EXPECT_FLOAT_EQ(shot->velocity.x, velocity.x);
      EXPECT_FLOAT_EQ(shot->velocity.z, velocity.z);
    }
    // Steered once: the move leaves a steered arrow alone.
    arrow->following = 0;
    h_.Step();
    EXPECT_EQ(arrow->following, 0);
  }
}

// ---- Companion and faces

TEST(VuqCompanionFiles, TheCostumeNamesTheCompanionFilesAndAnyOtherCostumeNone) {
  DuelFighterData data = VuqData();
  DuelHarness h(60, &data);
  struct Case {
    const char* what;
    int32_t costume;
    std::vector<std::string> bodies;
    std::vector<std::string> colours;
  };
  const Case cases[] = {
      {"costume 0",
       0,
       {"data/spc/0nbq01bod1.tgbin", "data/spc/0nbq01bod1_f.tgbin"},
       {"data/spc/0vuq01col1.tgbin", "data/spc/0nbq01col1.tgbin"}},
      {"costume 1",
       1,
       {"data/spc/0nbq02bod1.tgbin", "data/spc/0nbq02bod1_f.tgbin"},
       {"data/spc/0vuq02col1.tgbin", "data/spc/0nbq02col1.tgbin"}},
      {"costume 4 (the companion colour of every costume)",
       4,
       {"data/spc/0nbq01bod1.tgbin", "data/spc/0nbq01bod1_f.tgbin"},
       {"data/spc/0vuq01col1.tgbin", "data/spc/0nbq01col1.tgbin"}},
      {"costume 7", 7, {}, {"data/spc/0vuq01col1.tgbin"}},
      {"costume -1", -1, {}, {"data/spc/0vuq01col1.tgbin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxCharaFileSet set;
    kxPlayer_0_VUQ::RequestCompanionBodyFiles(&set, 1, c.costume, 0, 0, 0);
    std::vector<std::string> bodies;
    for (int32_t i = 0; i < set.GetGroupCount(9); ++i) bodies.push_back(set.GetPath(9, i));
    EXPECT_EQ(bodies, c.bodies);
    kxCharaFileSet colours;
    kxPlayer_0_VUQ::RequestCompanionColourFiles(&colours, 1, c.costume, 0, 1, 0, 0);
    std::vector<std::string> paths;
    for (int32_t i = 0; i < colours.GetGroupCount(15); ++i) paths.push_back(colours.GetPath(15, i));
    EXPECT_EQ(paths, c.colours);
  }
}

bool HasAttachment(const kxPlayer& p, const char* name) {
  if (p.GetModel() == nullptr) return false;
  const kxAnmMirror& mirror = p.GetModel()->GetMainPlayer();
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (std::string(record->name.c_str()) == name) return record->clump != nullptr;
  }
  return false;
}

const zokxClump* AttachedClump(const kxPlayer& p, const char* name) {
  if (p.GetModel() == nullptr) return nullptr;
  const kxAnmMirror& mirror = p.GetModel()->GetMainPlayer();
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (std::string(record->name.c_str()) == name) return record->clump;
  }
  return nullptr;
}

TEST_F(VuqFighter, TheBattlePosesWearTheCompanionUntilTheyEnd) {
  struct Case {
    const char* what;
    int32_t action;
  };
  const Case cases[] = {{"the round's start", kPlActBattleBegin}, {"the round's end", kPlActBattleEnd}};
  uint32_t seed = 90;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartVuqDuel(h_, kStandIn, seed++, false);
    kxPlayerActionCommand* pose = Vuq().GetActionManager().GetAction(c.action);
    ASSERT_NE(pose, nullptr);
    if (c.action == kPlActBattleBegin)
      EXPECT_NE(IsKindOf<kxPlAct_BattleBegin>(pose), nullptr) << "the round waits for a start pose of that kind";
    else
      EXPECT_NE(dynamic_cast<kxPlAct_0_VUQ_BattleEnd*>(pose), nullptr);
    Vuq().GetActionManager().RequestAction(c.action, 0);
    Vuq().GetActionManager().ApplyRequest();
    EXPECT_TRUE(HasAttachment(Vuq(), "0nbq01bod1")) << "the companion body of costume 0";
    // The pose's animation plays the companion beside the fighter.
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    const zokxClump* companion = AttachedClump(Vuq(), "0nbq01bod1");
    ASSERT_NE(companion, nullptr);
    const zokxTransformNode* root = companion->GetCoordNode(0);
    ASSERT_NE(root, nullptr);
    const zokxVector3 at = root->GetWorldMatrix().GetTranslation();
    const zokxVector3& own = Vuq().GetPositionRef();
    const float apart = std::sqrt((at.x - own.x) * (at.x - own.x) + (at.y - own.y) * (at.y - own.y));
    EXPECT_GT(apart, 50.0f);
    EXPECT_LT(apart, 150.0f) << "beside the fighter, not at the stage's origin";
    Vuq().GetActionManager().RequestAction(kPlActNut, 0);
    Vuq().GetActionManager().ApplyRequest();
    EXPECT_FALSE(HasAttachment(Vuq(), "0nbq01bod1"));
  }
}

TEST_F(VuqFighter, BeforeTheLastPhaseItWearsItsSpecialFace) {
  StartVuqDuel(h_, kStandIn, 95, false);
  struct Case {
    const char* what;
    int32_t phase;
    int32_t action;
    int32_t bodyAnm;
    int32_t face;
  };
  constexpr int32_t kFace = 5;
  const Case cases[] = {
      {"phase 0", 0, kPlActNut, 1, kxPlayer_0_VUQ::kSpecialFace},
      {"phase 2", 2, kPlActNut, 1, kxPlayer_0_VUQ::kSpecialFace},
      {"the super attack's start", 0, kPlActGhhaStart, 1, kFace},
      {"the super attack's leader", 0, kPlActGhhaLeader, 1, kFace},
      {"the cross damage body", 0, kPlActNut, 246, kFace},
      {"the last phase", 3, kPlActNut, 1, kFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vuq().phase = c.phase;
    Vuq().GetActionManager().RequestAction(c.action, 0);
    Vuq().GetActionManager().ApplyRequest();
    EXPECT_EQ(Vuq().SelectFaceAnm(kFace, c.bodyAnm), c.face);
  }
}

TEST_F(VuqFighter, ReleasingTheOpponentSwapsTheEndsOfTheDuelAxis) {
  StartVuqDuel(h_, kStandIn, 96, false);
  auto* leader = IsKindOf<kxPlAct_0_VUQ_GHHA_L>(Vuq().GetActionManager().GetAction(kPlActGhhaLeader));
  ASSERT_NE(leader, nullptr);
  const int32_t own = Vuq().GetFacing();
  const int32_t other = Enemy().GetFacing();
  ASSERT_NE(own, other);
  leader->ReleaseOpponent();
  EXPECT_EQ(Vuq().GetFacing(), own != 0 ? 0 : 1);
  EXPECT_EQ(Enemy().GetFacing(), own);
  // The axis is laid again: its points 500 either side of the middle, the
  // facing computed from it agreeing with the swapped words.
  const kxDuelManager::Vec3 a = h_.Duel().GetPoint(0), b = h_.Duel().GetPoint(1);
  const float dx = b.x - a.x, dy = b.y - a.y;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1000.0f, 0.1f);
  Vuq().UpdateFacingSide(1);
  EXPECT_EQ(Vuq().GetFacing(), own != 0 ? 0 : 1) << "the positions stand on the axis's new ends";
}

// ---- Lockstep

// The power, a phase change under the burn fighter's mode, the projectile
// and the heavy blows.
std::vector<uint32_t> RunVuqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartVuqDuel(h, kQaj, seed, threaded);
  auto& vuq = static_cast<kxPlayer_0_VUQ&>(h.Fighter(0));
  auto& qaj = static_cast<kxPlayer_2_QAJ&>(h.Fighter(1));
  const uint32_t light = vuq.GetInput().GetButtonMask(kLight);
  const uint32_t medium = vuq.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = vuq.GetInput().GetButtonMask(kHeavy);
  const std::vector<PadRow> rows = {
      {0, kPadDown, {}},
      {1, kPadDown | kPadLeft, {}},
      {2, kPadLeft, {}},
      {3, kPadLeft | medium, {}},
      {5, 0, {}},
      {60, kPadDown, {}},
      {61, kPadDown | kPadRight, {}},
      {62, kPadRight, {}},
      {63, kPadRight | light, {}},
      {65, 0, {}},
      {120, kPadRight, {}},
      {150, heavy, {}},
      {152, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 420; ++i) {
    if (i == 100) {
      qaj.StartMode1();
      h.Duel().GetSideSlot(0).SetLife(550.0f);
    }
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(VuqLockstep, PowerPhasesAndTheOpponentRuleReplayBitForBitInlineAndThreaded) {
  const DuelFighterData data = VuqData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunVuqDuel(h, 43, false);
  const auto& vuq = static_cast<kxPlayer_0_VUQ&>(h.Fighter(0));
  EXPECT_EQ(vuq.powerOn, 1) << "the script powered up";
  EXPECT_GE(vuq.phase, 1) << "a phase ended";
  EXPECT_EQ(vuq.enemyPowered, 1) << "the burn fighter's mode";
  const std::vector<uint32_t> threaded = RunVuqDuel(h, 43, true);
  const std::vector<uint32_t> again = RunVuqDuel(h, 43, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace vuqfighter
