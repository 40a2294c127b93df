// The mode style: the mode action's start rules and its begin and end, the
// timed modes and the pending end carried out on firm ground, the gauge
// block, the mode animations, condition bits and parameter blocks, the
// immediate ends and the Ripple-hit effects, on mode fighters in a duel.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_mode/kxplact_spmd_executability_mode.h"
#include "battle/player/kxplayer_mode/kxplact_style_mode.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "characterdatabuilder.h"
#include "constparambuilder.h"
#include "database/kxplayerparam.h"
#include "duelframe.h"
#include "kxkernelmemory.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::ConstParamBuilder;
using testsupport::DuelFrame;

// A mode fighter whose parameter row, model animations, constants and
// stops the test sets.
class ModeFighter : public kxPlayer_ModeStyle {
 public:
  const kxPlayerParamRow* GetCharaParam() const override { return hasRow ? &row : nullptr; }
  bool HasAnm(int32_t id) const override { return anims.count(id) != 0; }
  bool IsInHitStop() const override { return hitStop; }
  bool IsHitStopRequested() const override { return hitStopRequested; }
  bool IsTimeStopped() const override { return timeStopped; }
  void Constants(const ConstParamBuilder& b) {
    const std::string text = b.Text();
    GetConstParam().MergeText(text.data(), text.size());
  }
  void SetThrowEscape(int32_t on) { m_throwEscape = on; }

  kxPlayerParamRow row{};
  bool hasRow = false;
  std::set<int32_t> anims;
  bool hitStop = false, hitStopRequested = false, timeStopped = false;
};

// An action that stays current until another replaces it (an attack).
class HoldAction : public kxPlayerActionCommand {
 public:
  using kxPlayerActionCommand::kxPlayerActionCommand;
  bool Ctrl() override { return true; }
};

constexpr int32_t kModeEndId = 80;  // the rank-0 action's slot
constexpr int32_t kRank1Id = 81, kRank2Id = 82, kHoldId = 83;

class ModeStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Duel().GetSideSlot(0).RemovePlayer(&f.Fighter(0));
    p.SetupPlayer(0, 0, 0, 0, nullptr, false);
    f.Duel().GetSideSlot(0).AddPlayer(&p);
    p.GetActionManager().RegisterAction(kHoldId, kxNew<HoldAction>(&p, &p.GetActionManager(), "hold", 6));
  }
  // A mode action of the rank registered under `id`.
  kxPlAct_Style_Mode* AddModeAction(int32_t id, int32_t rank, int32_t interrupt = 0, float consumption = 0.0f) {
    auto* action = static_cast<kxPlAct_Style_Mode*>(p.CreateSpecialMove("modeStyle", "spm", 6));
    EXPECT_NE(action, nullptr);
    action->modeRank = rank;
    action->interruptMotionID = interrupt;
    action->checkConsumption = consumption;
    EXPECT_TRUE(p.GetActionManager().RegisterAction(id, action));
    return action;
  }
  // The action becomes current through a forced request, ending the one
  // before it.
  void Go(int32_t id) {
    ASSERT_TRUE(p.GetActionManager().RequestAction(id, 0));
    p.GetActionManager().ApplyRequest();
    ASSERT_EQ(p.GetActionManager().GetCurrentId(), id);
  }
  // Steps the timed mode until it has run out (at most `limit` steps).
  void RunTimedModeOut(int32_t limit = 2000) {
    for (int32_t i = 0; i < limit && p.IsInTimeMode(); ++i) p.CtrlGauge();
  }

  DuelFrame f;
  ModeFighter p;
};

TEST_F(ModeStyle, TheModeActionGoesUpWithTheGaugeItAsksFor) {
  struct Case {
    const char* what;
    int32_t mode, rank, interrupt;
    float consumption, gauge;
    bool executable;
  };
  const Case cases[] = {
      {"0 -> 2 checks no gauge", 0, 2, 0, 100.0f, 0.0f, true},
      {"0 -> 1 with the gauge", 0, 1, 0, 100.0f, 100.0f, true},
      {"0 -> 1 without it", 0, 1, 0, 100.0f, 99.0f, false},
      {"1 -> 2 with the gauge", 1, 2, 0, 50.0f, 50.0f, true},
      {"1 -> 2 without it", 1, 2, 0, 50.0f, 49.0f, false},
      {"2 -> 1 goes down", 2, 1, 7, 0.0f, 0.0f, false},
      {"2 again with an interrupt animation", 2, 2, 7, 0.0f, 80.0f, true},
      {"2 again without one, gauge held", 2, 2, 0, 0.0f, 80.0f, false},
      {"2 again without one, gauge empty", 2, 2, 0, 0.0f, 0.0f, true},
      {"rank 0 in mode 0 with gauge", 0, 0, 0, 0.0f, 10.0f, false},
      {"rank 0 in mode 0, gauge empty", 0, 0, 0, 0.0f, 0.0f, true},
      {"rank 0 in mode 1", 1, 0, 7, 0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlAct_Style_Mode* action = AddModeAction(kRank1Id, c.rank, c.interrupt, c.consumption);
    p.SetModeState(c.mode);
    p.SetGauge(c.gauge);
    EXPECT_EQ(action->IsExecutable(5), c.executable);
  }
}

TEST_F(ModeStyle, TheModeStartsWhenTheActionEndsEvenInterrupted) {
  p.Constants(ConstParamBuilder("c").Add("Mode1TimeRate", "2").Add("Mode2TimeRate", "0.5"));
  AddModeAction(kRank1Id, 1);
  AddModeAction(kRank2Id, 2);
  p.SetGauge(300.0f);
  // Rank 1 begins (the start animation is the mode's) and is cut off by
  // another action before its end.
  Go(kRank1Id);
  EXPECT_EQ(p.GetModeState(), 0);
  Go(kHoldId);
  EXPECT_EQ(p.GetModeState(), 1);
  EXPECT_TRUE(p.IsTimeModeKind2());  // the gauge drains
  p.CtrlGauge();
  EXPECT_EQ(p.GetGauge(), 298.0f);
  // Rank 2 from mode 1: the running timed mode ends at its begin, mode 2's
  // fixed timer starts at its end and leaves the gauge alone.
  Go(kRank2Id);
  EXPECT_FALSE(p.IsInTimeMode());
  Go(kHoldId);
  EXPECT_EQ(p.GetModeState(), 2);
  ASSERT_TRUE(p.IsInTimeMode());
  EXPECT_FALSE(p.IsTimeModeKind2());
  const float remain = p.GetGaugeTimeRemain();
  p.CtrlGauge();
  EXPECT_FLOAT_EQ(p.GetGaugeTimeRemain(), remain - 0.5f);
  EXPECT_EQ(p.GetGauge(), 298.0f);
}

TEST_F(ModeStyle, UsedAgainInItsModeTheInterruptEndsTheMode) {
  kxPlAct_Style_Mode* action = AddModeAction(kRank2Id, 2, 401);
  p.SetModeState(2);
  p.SetGauge(50.0f);
  Go(kRank2Id);
  EXPECT_EQ(action->GetStartAnimationId(), 401);
  EXPECT_EQ(p.GetModeState(), 0);
  Go(kHoldId);
  EXPECT_EQ(p.GetModeState(), 0);  // the start animation was not the mode's
}

TEST_F(ModeStyle, InAModeOnlyLossesAndKind4ChangeTheGauge) {
  struct Case {
    const char* what;
    int32_t mode;
    bool timed;
    float amount;
    int32_t kind;
    float after;
  };
  const Case cases[] = {
      {"normal: a gain", 0, false, 10.0f, 1, 110.0f},
      {"mode 1: a gain", 1, false, 10.0f, 1, 100.0f},
      {"mode 1: kind 4", 1, false, 10.0f, 4, 110.0f},
      {"mode 1: a loss", 1, false, -10.0f, 6, 90.0f},
      {"mode 2: a gain", 2, false, 10.0f, 0, 100.0f},
      {"normal in a timed mode: a gain", 0, true, 10.0f, 1, 100.0f},
      {"normal in a timed mode: a loss", 0, true, -10.0f, 1, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.EndMode();
    p.SetGauge(100.0f);
    p.SetModeState(c.mode);
    if (c.timed) p.SetTimeMode(1, 1.0f, "Other");
    p.ChangeGauge(c.amount, c.kind);
    EXPECT_EQ(p.GetGauge(), c.after);
  }
}

TEST_F(ModeStyle, ThePendingEndWaitsForFirmGroundAndNoStop) {
  AddModeAction(kModeEndId, 0);
  p.SetModeEndAction(kModeEndId);
  struct Case {
    const char* what;
    int32_t ground;
    bool hitStop, requested, timeStop;
    bool ends;
  };
  const Case cases[] = {
      {"standing", kxCharacterBase::kStanding, false, false, false, true},
      {"airborne", kxCharacterBase::kInAir, false, false, false, false},
      {"landing frame", kxCharacterBase::kLanded, false, false, false, false},
      {"hit stop", kxCharacterBase::kStanding, true, false, false, false},
      {"hit stop requested", kxCharacterBase::kStanding, false, true, false, false},
      {"time stop", kxCharacterBase::kStanding, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Go(kHoldId);
    p.SetGauge(30.0f);
    p.StartMode1();
    // Expires while an attack runs: pending, not carried out yet.
    RunTimedModeOut();
    EXPECT_EQ(p.IsModeEndPending(), 1);
    EXPECT_EQ(p.GetModeState(), 1);
    p.SetGroundState(c.ground);
    p.hitStop = c.hitStop;
    p.hitStopRequested = c.requested;
    p.timeStopped = c.timeStop;
    p.CtrlComboWeightStep();
    p.GetActionManager().ApplyRequest();
    EXPECT_EQ(p.IsModeEndPending(), c.ends ? 0 : 1);
    EXPECT_EQ(p.GetActionManager().GetCurrentId() == kModeEndId, c.ends);
    EXPECT_EQ(p.GetModeState(), c.ends ? 0 : 1);
    p.hitStop = p.hitStopRequested = p.timeStopped = false;
    p.SetGroundState(kxCharacterBase::kStanding);
    p.EndMode();
    p.CtrlComboWeightStep();
    EXPECT_EQ(p.IsModeEndPending(), 0);  // dropped once the mode is 0
  }
}

TEST_F(ModeStyle, ExpiryInNeutralEndsAtOnceAndMode2EndsByItsName) {
  AddModeAction(kModeEndId, 0);
  p.SetModeEndAction(kModeEndId);
  Go(1);
  p.SetGauge(5.0f);
  p.StartMode1();
  RunTimedModeOut();
  p.GetActionManager().ApplyRequest();
  EXPECT_EQ(p.GetActionManager().GetCurrentId(), kModeEndId);
  EXPECT_EQ(p.GetModeState(), 0);
  // Mode 2 becomes pending at the end named "Mode2", not at its expiry.
  Go(kHoldId);
  p.StartMode2();
  RunTimedModeOut();
  EXPECT_EQ(p.IsModeEndPending(), 1);
  // Another timed mode's end sets nothing.
  p.EndMode();
  p.CtrlComboWeightStep();
  p.SetModeState(2);
  p.SetTimeMode(1, 1000.0f, "Other");
  RunTimedModeOut();
  EXPECT_EQ(p.IsModeEndPending(), 0);
}

TEST_F(ModeStyle, WithoutEndActionOrWithRateZeroTheModeStays) {
  // No registered mode-end action: the pending end is dropped.
  Go(kHoldId);
  p.SetGauge(5.0f);
  p.StartMode1();
  RunTimedModeOut();
  p.CtrlComboWeightStep();
  EXPECT_EQ(p.IsModeEndPending(), 0);
  EXPECT_EQ(p.GetModeState(), 1);
  // "Mode1TimeRate" 0 starts no timed mode: nothing ever runs out.
  p.EndMode();
  p.Constants(ConstParamBuilder("c").Add("Mode1TimeRate", "0"));
  p.SetGauge(5.0f);
  p.StartMode1();
  EXPECT_FALSE(p.IsInTimeMode());
  for (int32_t i = 0; i < 100; ++i) {
    p.CtrlGauge();
    p.CtrlComboWeightStep();
  }
  EXPECT_EQ(p.GetModeState(), 1);
  EXPECT_EQ(p.IsModeEndPending(), 0);
  EXPECT_EQ(p.GetGauge(), 5.0f);
}

TEST_F(ModeStyle, ModeAnimationsPlayOnlyWhenTheModelHasThem) {
  p.anims = {387, 397, 383, 403};  // PL_ANM_SPA_M_05, _M_15, _M_01 and 323 + 80
  struct Case {
    const char* what;
    int32_t mode, requested, played;
  };
  const Case cases[] = {
      {"normal: as asked", 0, 307, 307},
      {"mode 1: PL_ANM_SPA_05 -> PL_ANM_SPA_M_05", 1, 307, 387},
      {"mode 2 likewise", 2, 307, 387},
      {"mode 1: PL_ANM_SPA_01 -> PL_ANM_SPA_M_01", 1, 303, 383},
      {"mode 1: a variant the model lacks", 1, 310, 310},
      {"mode 1: past PL_ANM_SPA_20", 1, 323, 323},
      {"mode 1: the super attack", 1, 477, 397},
      {"mode 1: its second part, lacking", 1, 478, 478},
      {"mode 1: another animation", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.SetModeState(c.mode);
    p.SetAnmInternal(c.requested, 1.0f, 0, 0, 0, 0);
    EXPECT_EQ(p.GetPendingAnimation().anmId, c.played);
  }
}

TEST_F(ModeStyle, ConditionBitsAndParameterBlocksFollowTheMode) {
  // Words 388 ... 423 of the three blocks: block b holds 100 b + word.
  for (int32_t b = 0; b < 3; ++b)
    for (int32_t w = 0; w < 9; ++w) {
      const int32_t v = 100 * b + w;
      std::memcpy(reinterpret_cast<uint8_t*>(&p.row) + 388 + 36 * b + 4 * w, &v, sizeof v);
    }
  const float word404[3] = {1.5f, 2.5f, 3.5f};
  for (int32_t b = 0; b < 3; ++b) std::memcpy(reinterpret_cast<uint8_t*>(&p.row) + 404 + 36 * b, &word404[b], 4);
  p.hasRow = true;
  struct Case {
    int32_t mode;
    uint32_t bits;
    int32_t block;
  };
  // A negative mode sets no bit and reads the third block.
  const Case cases[] = {{0, 0x800, 0}, {1, 0x200, 1}, {2, 0x600, 2}, {3, 0x600, 2}, {-1, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    p.SetModeState(c.mode);
    uint32_t flags = 0xE00;
    p.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0xE00u, c.bits);
    const float base = 100.0f * static_cast<float>(c.block);
    EXPECT_EQ(p.GetParamF388(), base);
    EXPECT_EQ(p.GetParamF392(), base + 1);
    EXPECT_EQ(p.GetParamFlag(), base + 2);
    EXPECT_EQ(p.GetParamF400(), base + 3);
    EXPECT_EQ(p.GetParamWord404(), word404[c.block]);
    int32_t a = -1, b = -1;
    EXPECT_TRUE(p.GetParamPair408(&a, &b));
    EXPECT_EQ(a, 100 * c.block + 5);
    EXPECT_EQ(b, 100 * c.block + 6);
    EXPECT_TRUE(p.GetParamPair416(&a, &b));
    EXPECT_EQ(a, 100 * c.block + 7);
    EXPECT_EQ(b, 100 * c.block + 8);
  }
  p.hasRow = false;
  int32_t a = -1, b = -1;
  EXPECT_FALSE(p.GetParamPair408(&a, &b));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(p.GetParamF388(), 0.0f);
}

TEST_F(ModeStyle, RevivalLocksThrowsAndRoundResetEndTheModeAtOnce) {
  struct Case {
    const char* what;
    void (*hook)(ModeFighter&);
    bool ends;
  };
  const Case cases[] = {
      {"revive", [](ModeFighter& m) { m.OnRevive(); }, true},
      {"cancelled by the opponent", [](ModeFighter& m) { m.CancelStyleMode(); }, true},
      {"item hook", [](ModeFighter& m) { m.GetItemCountV(); }, true},
      {"lock", [](ModeFighter& m) { m.OnLockBegin(); }, true},
      {"throw", [](ModeFighter& m) { m.OnThrownBegin(); }, true},
      {"throw that can be escaped",
       [](ModeFighter& m) {
         m.SetThrowEscape(1);
         m.OnThrownBegin();
         m.SetThrowEscape(0);
       },
       false},
      {"throw end", [](ModeFighter& m) { m.OnThrownEnd(); }, true},
      {"round reset", [](ModeFighter& m) { m.ResetStatusForRound(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.SetGauge(100.0f);
    p.StartMode1();
    ASSERT_TRUE(p.IsInMode());
    c.hook(p);
    EXPECT_EQ(p.IsInMode(), !c.ends);
    EXPECT_EQ(p.IsInTimeMode(), !c.ends);
    p.EndMode();
  }
}

TEST_F(ModeStyle, RippleHitsRestartTheFourEffects) {
  const char* names[] = {"RDMG_CL_L", "RDMG_CL_R", "RDMG_KN_L", "RDMG_KN_R"};
  struct Case {
    const char* what;
    int32_t bit;  // -1: none
    bool plays;
  };
  const Case cases[] = {
      {"a plain hit", -1, false}, {"another bit", 22, false}, {"the Ripple bit", 23, true}, {"bit 69", 69, true}};
  p.GetEffects()->Bind(&p, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxDamageInfo hit;
    if (c.bit >= 0) hit.attributes.Set(c.bit);
    p.OnAfterHitEffects(hit);
    for (const char* name : names) EXPECT_EQ(p.GetEffects()->IsPlaying(name), c.plays) << name;
  }
  // A second Ripple hit restarts them while they still play: each gets a
  // new effect.
  kxDamageInfo hit;
  hit.attributes.Set(23);
  p.GetEffects()->Update();
  int32_t before[4];
  for (int32_t i = 0; i < 4; ++i) before[i] = p.GetEffects()->FindHandle(names[i]);
  p.OnAfterHitEffects(hit);
  p.GetEffects()->Update();
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(p.GetEffects()->IsPlaying(names[i]));
    EXPECT_NE(p.GetEffects()->FindHandle(names[i]), before[i]) << names[i];
  }
}

TEST_F(ModeStyle, FactoriesTheExecutabilityDecoratorAndTheHealthQuery) {
  // The decorator by its type; other keys go to the player's factories.
  kxPlAct_SpecialMove* inner = kxNew<kxPlAct_SpecialMove>(&p, &p.GetActionManager(), "spm", 6);
  auto* decorator =
      IsKindOf<kxPlAct_SPMD_Executability_Mode>(p.CreateSpmDecorator("modeExecutability", inner, "spm", 6));
  ASSERT_NE(decorator, nullptr);
  EXPECT_EQ(p.CreateSpecialMove("modestyle", "spm", 6), nullptr);
  struct Case {
    int32_t execType, mode;
    bool executable;
  };
  const Case cases[] = {{1, 0, false}, {1, 1, true}, {1, 2, true}, {2, 0, true},
                        {2, 1, false}, {3, 0, true}, {3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.execType << " in mode " << c.mode);
    decorator->execType = c.execType;
    p.SetModeState(c.mode);
    EXPECT_EQ(decorator->IsExecutable(5), c.executable);
  }
  kxDelete(decorator);
  // The health code sees the mode.
  int32_t mode = -1;
  p.SetModeState(2);
  EXPECT_TRUE(kxHealthGetStyleMode(&p, &mode));
  EXPECT_EQ(mode, 2);
  EXPECT_FALSE(kxHealthGetStyleMode(&f.Fighter(1), &mode));
}

// The mode actions and the decorator from the fighter's special-move data.
TEST(ModeStyleData, TheMoveDataSetsRanksAnimationsCostAndTheEndAction) {
  testsupport::TgbinLoadSystem sys;
  testsupport::CharacterDataBuilder chars{sys};
  testsupport::CharacterSpec blow;
  blow.id = 1;
  blow.code = "1aaa";
  ASSERT_TRUE(chars.Add(blow).Install());
  testsupport::SpmIdSpec up("spm", "1", "modeStyle");
  up.extra = {{"modeRank", "1"}, {"startMotionID", "SP_3"}, {"checkConsumption", "40"}};
  testsupport::SpmIdSpec end("spm", "3", "modeStyle");
  end.extra = {{"modeRank", "0"}, {"interruptMotionID", "SP_4"}};
  testsupport::SpmIdSpec only("spm", "2", "modeExecutability");
  only.extra = {{"execType", "2"}};
  testsupport::SpmDataBuilder b("1aaa");
  b.Move(up).Move({"spm", "2", "normal"}).Decorator(only).Move(end);
  ASSERT_TRUE(sys.Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
  kxPlayer_ModeStyle fighter;
  fighter.SetupPlayer(1, 0, 0, 0, nullptr, false);
  fighter.LoadSpecialMoves();
  kxPlayerActionManager& m = fighter.GetActionManager();
  auto* rank1 = IsKindOf<kxPlAct_Style_Mode>(m.GetAction(67));
  ASSERT_NE(rank1, nullptr);
  EXPECT_EQ(rank1->modeRank, 1);
  EXPECT_EQ(rank1->startMotionID, kxSpmData::ParseSpmAnimationId("SP_3"));
  EXPECT_EQ(rank1->interruptMotionID, 0);
  EXPECT_EQ(rank1->checkConsumption, 40.0f);
  auto* rank0 = IsKindOf<kxPlAct_Style_Mode>(m.GetAction(69));
  ASSERT_NE(rank0, nullptr);
  EXPECT_EQ(rank0->modeRank, 0);
  EXPECT_EQ(rank0->startMotionID, 463);
  EXPECT_EQ(rank0->interruptMotionID, kxSpmData::ParseSpmAnimationId("SP_4"));
  // Only the rank-0 move hands its own id over as the mode-end action.
  EXPECT_EQ(fighter.GetModeEndAction(), 69);
  auto* only2 = IsKindOf<kxPlAct_SPMD_Executability_Mode>(m.GetAction(68));
  ASSERT_NE(only2, nullptr);
  EXPECT_EQ(only2->execType, 2);
}

}  // namespace
