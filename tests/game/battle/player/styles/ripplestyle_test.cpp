// The Ripple style: the style action's variant pick, its start, loop and
// end with the gauge charge, the lettering and the staged event; the
// charged special move's cost, flags, tint, sound and the Ripple attribute
// on the attack records it covers; the vampire style's recovery rate.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_ripple/kxplact_spmd_ripple.h"
#include "battle/player/kxplayer_ripple/kxplact_style_ripple.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"
#include "battle/player/kxplayer_vampire/kxplayer_vampirestyle.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "cmn/kxgame.h"
#include "constparambuilder.h"
#include "duelframe.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "slotsound.h"
#include "sound/kxsndsys.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"
#include "zokxrandom.h"

namespace {

using namespace testsupport;

// A Ripple fighter whose animations are played by the test: the current
// one is the last started, and it has ended when the test says so.
class RippleFighter : public kxPlayer_RippleStyle {
 public:
  bool HasAnm(int32_t id) const override { return allVariants || (id >= 134 && id <= 136); }
  bool SetAnm(int32_t anmId, float, int32_t, int32_t, int32_t, uint32_t, int32_t) override {
    anm = anmId;
    ended = false;
    played.push_back(anmId);
    return true;
  }
  int32_t GetCurrentAnmId() const override { return anm; }
  bool IsAnmEnd() const override { return ended; }
  void SetScaleRateA(float rate) override { scaleRates.push_back(rate); }
  void Constants(const ConstParamBuilder& b) {
    const std::string text = b.Text();
    GetConstParam().MergeText(text.data(), text.size());
  }

  bool allVariants = true;
  int32_t anm = 1;
  bool ended = false;
  std::vector<int32_t> played;
  std::vector<float> scaleRates;
};

// The recording sound system, with the fighter's moving sounds as well.
class StyleSound : public SlotSound {
 public:
  void PlayAtMoving(int32_t soundId, const zokxVector3&, const zokxVector3&) override {
    calls.push_back("PlayAtMoving " + std::to_string(soundId));
  }
};

// An action that stays current until another replaces it.
class HoldAction : public kxPlayerActionCommand {
 public:
  using kxPlayerActionCommand::kxPlayerActionCommand;
  bool Ctrl() override { return true; }
};

constexpr int32_t kStyleId = 112, kChargedId = 67, kHoldId = 83;
constexpr int32_t kStyleButton = 9;

class RippleStyle : public ::testing::Test {
 protected:
  static constexpr const char* kFile = "data/ui/duel/ripple/ripple.tgbin";
  void SetUp() override {
    f.Duel().GetSideSlot(0).RemovePlayer(&f.Fighter(0));
    p.SetupPlayer(0, 0, 0, 0, nullptr, false);
    f.Duel().GetSideSlot(0).AddPlayer(&p);
    p.RegisterActions(nullptr);
    p.GetActionManager().RegisterAction(kHoldId, kxNew<HoldAction>(&p, &p.GetActionManager(), "hold", 6));
    p.GetInput().SetupButtons(0);
    p.SetRandomState(7);
    zokxRandomSeed(7);
    previousSound_ = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    kxSndSys::SetInstance(previousSound_);
    letterings_.RemoveAllInstances();
    list_.Clear();
    kxGame::Get().owned.uiSoundEffect = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    TgbinLoadSystem::WaitIdle();
  }
  // The lettering "RIPPLE_CHARGE" with a layout, so that it shows.
  void InstallLettering() {
    UiFileBuilder b(kFile);
    const UiFileBuilder::Box box{{-50, -20, 0}, {50, 20, 0}, 0xF0F0F0FFu};
    const uint32_t clump = b.AddClump("ripple_test", {{"root"}}, &box, 0);
    b.AddAnm("ripple_test", {clump}, 12000, false);
    ASSERT_TRUE(sys_.Write(kFile, b.Write()));
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.uiSoundEffect = &letterings_;
    kxFramework::Get().uiResources->RequestLoad(kFile, nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kFile), 2u);
    std::vector<LetteringRowSpec> rows(1);
    rows[0].name = "RIPPLE_CHARGE";
    rows[0].node = "ripple_test";
    rows[0].file = kFile;
    const std::vector<uint8_t> payload = BuildLetteringPayload(rows, 40);
    letterings_.ReadCatalogue(payload.data(), payload.size());
  }
  void Go(int32_t id) {
    ASSERT_TRUE(p.GetActionManager().RequestAction(id, 0));
    p.GetActionManager().ApplyRequest();
    ASSERT_EQ(p.GetActionManager().GetCurrentId(), id);
  }
  // One control step of the current action, its frame count moved on.
  void Step() {
    p.GetActionManager().CtrlCountdowns();
    p.GetActionManager().Update();
  }
  // The style button held (or not) on the newest input frame: a press
  // frame, then a held one.
  void Hold(bool held) {
    const uint32_t word = held ? p.GetInput().GetButtonMask(kStyleButton) : 0u;
    p.GetInput().PushFrame(word);
    p.GetInput().PushFrame(word);
  }
  kxPlAct_Style_Ripple& Style() {
    return *static_cast<kxPlAct_Style_Ripple*>(p.GetActionManager().GetAction(kStyleId));
  }
  // A special move behind the "ripple" decorator under id 67.
  kxPlAct_SPMD_Ripple* AddCharged(float consumption) {
    kxPlAct_SpecialMove* inner = kxNew<kxPlAct_SpecialMove>(&p, &p.GetActionManager(), "spm_1", 6);
    auto* charged = IsKindOf<kxPlAct_SPMD_Ripple>(p.CreateSpmDecorator("ripple", inner, "spm_1", 6));
    EXPECT_NE(charged, nullptr);
    charged->consumption = consumption;
    EXPECT_TRUE(p.GetActionManager().RegisterAction(kChargedId, charged));
    return charged;
  }

  DuelFrame f;
  RippleFighter p;
  TgbinLoadSystem sys_;
  kxUiManager ui_;
  kxUiObjectList list_;
  kxUiSoundEffectManager letterings_;
  StyleSound sound_;
  kxSndSys* previousSound_ = nullptr;
};

TEST_F(RippleStyle, TheStyleActionIsRegisteredWithItsHudCommand) {
  kxPlayerActionCommand* action = p.GetActionManager().GetAction(kStyleId);
  ASSERT_NE(IsKindOf<kxPlAct_Style_Ripple>(action), nullptr);
  EXPECT_STREQ(action->GetName(), "Ripple");
  EXPECT_EQ(p.GetActionManager().GetHudCommandId(kStyleId), 1005);
  // Only a Ripple fighter on the ground may start it.
  EXPECT_TRUE(action->CanStart(1));
  p.SetGroundState(kxCharacterBase::kInAir);
  EXPECT_FALSE(action->CanStart(1));
  p.SetGroundState(kxCharacterBase::kLanded);
  EXPECT_TRUE(action->CanStart(1));
  kxPlayer plain;
  kxPlAct_Style_Ripple foreign(&plain, &plain.GetActionManager(), "Ripple", 6);
  EXPECT_EQ(foreign.player, nullptr);
  EXPECT_FALSE(foreign.CanStart(1));
}

TEST_F(RippleStyle, TwoStyleActionsInARowNeverPickTheSameVariant) {
  struct Case {
    const char* what;
    bool allVariants;
  };
  const Case cases[] = {{"every variant in the model", true}, {"only the first", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.allVariants = c.allVariants;
    Style().lastPick = 99;
    std::vector<int32_t> picks;
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 60; ++i) {
      Go(kStyleId);
      picks.push_back(Style().lastPick / 3);
      seen.insert(Style().lastPick / 3);
      const int32_t start = c.allVariants ? 134 + Style().lastPick : 134;
      EXPECT_EQ(p.anm, start);
      EXPECT_EQ(Style().startAnm, start);
      EXPECT_EQ(Style().loopAnm, start + 1);
      EXPECT_EQ(Style().endAnm, start + 2);
      Go(kHoldId);
    }
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << i;
    EXPECT_EQ(seen.size(), 5u);
  }
}

TEST_F(RippleStyle, ThePickReplaysFromTheSeeds) {
  auto run = [this]() {
    p.SetRandomState(42);
    zokxRandomSeed(42);
    Style().lastPick = 99;
    std::vector<int32_t> picks;
    for (int32_t i = 0; i < 40; ++i) {
      Go(kStyleId);
      picks.push_back(Style().lastPick);
      Go(kHoldId);
    }
    return picks;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(RippleStyle, TheLoopChargesWhileHeldThenTheEndGivesWayToFall) {
  p.Constants(ConstParamBuilder("c").Add("rippleAddGauge", "2").Add("rippleEndMotRate", "1.5"));
  struct Case {
    const char* what;
    int32_t heldLoopSteps;  // loop steps with the button down
  };
  const Case cases[] = {{"released during the start", 0}, {"held for three loop steps", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.SetGauge(10.0f);
    p.scaleRates.clear();
    Go(kStyleId);
    const int32_t start = p.anm;
    Hold(false);
    Step();
    EXPECT_EQ(p.anm, start);  // the start runs until it ends
    p.ended = true;
    Step();
    EXPECT_EQ(p.anm, start + 1);
    for (int32_t i = 0; i < c.heldLoopSteps; ++i) {
      Hold(true);
      Step();
      EXPECT_EQ(p.anm, start + 1);
    }
    EXPECT_EQ(p.GetGauge(), 10.0f + 2.0f * static_cast<float>(c.heldLoopSteps));
    // The hold is tested only in the loop: one loop step, then the end.
    Hold(false);
    Step();
    EXPECT_EQ(p.anm, start + 2);
    EXPECT_EQ(p.scaleRates, std::vector<float>{1.5f});
    Step();
    EXPECT_EQ(p.GetActionManager().GetCurrentId(), kStyleId);
    p.ended = true;
    Step();
    p.GetActionManager().ApplyRequest();
    EXPECT_NE(p.GetActionManager().GetCurrentId(), kStyleId);
    EXPECT_EQ(p.scaleRates.back(), 1.0f);
    Go(kHoldId);
  }
}

TEST_F(RippleStyle, TheStyleActionTintsSoundsAndFadesOut) {
  Go(kStyleId);
  // The charge sound (4147) plays; the voice slot stops at the end and the
  // charge sound fades out over 30 frames.
  ASSERT_FALSE(sound_.calls.empty());
  EXPECT_EQ(sound_.calls.back().rfind("PlayAt 0x1033 ", 0), 0u) << sound_.calls.back();
  const int32_t slot = Style().soundHandle;
  EXPECT_GE(slot, 0);
  const kxColorFlash* tint = &p.GetColorFlashes().GetEntry(1);
  EXPECT_EQ(tint->kind, kxColorFlash::kOscillate);
  EXPECT_FLOAT_EQ(tint->color[0], 0.03f);
  EXPECT_FLOAT_EQ(tint->value, 0.4f);
  EXPECT_FLOAT_EQ(tint->step, 0.04f);
  EXPECT_FLOAT_EQ(tint->max, 0.4f);
  sound_.calls.clear();
  Go(kHoldId);
  // The pulse turns into a fade of 5 30-Hz frames from where it stood.
  EXPECT_EQ(tint->kind, kxColorFlash::kFadeOut);
  EXPECT_FLOAT_EQ(tint->step, tint->value / 5.0f);
  const std::vector<std::string> stops = {"StopSlot " + std::to_string(Style().voiceHandle),
                                          "FadeOutSlot " + std::to_string(slot) + " 30"};
  EXPECT_EQ(sound_.calls, stops);
}

TEST_F(RippleStyle, TheChargeLetteringShowsOnceOnTheThirdFrame) {
  InstallLettering();
  Go(kStyleId);
  for (int32_t i = 0; i < 8; ++i) {
    // The frame count the step sees, whichever animation plays then.
    const int32_t frame = p.GetActionManager().GetFrameCounter().wholeFrames;
    Hold(true);
    Step();
    if (i == 1) p.ended = true;  // the loop from the third step on
    EXPECT_EQ(letterings_.GetInstanceCount(), frame >= 3 ? 1u : 0u) << "frame " << frame;
  }
}

TEST_F(RippleStyle, TheStagedEventGoesOutOnlyForSide0WhileTheJudgeWaits) {
  struct Case {
    const char* what;
    int32_t side;
    bool goal;
  };
  const Case cases[] = {
      {"side 0, a goal waits", 0, true}, {"side 1, a goal waits", 1, true}, {"side 0, another goal waits", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxDuelJudge& judge = f.Duel().GetJudge();
    f.Duel().SetupJudge();
    judge.goalCount = 0;
    kxDuelJudge::ScmWait wait;
    wait.id = 219;
    wait.name = c.goal ? "SCM_RIPPLE" : "SCM_OTHER";
    judge.AddGoal(wait);
    judge.BeginRound();
    judge.SetActive();
    ASSERT_TRUE(judge.IsGoalPending(0));
    p.SetSide(c.side);
    Go(kStyleId);
    EXPECT_EQ(judge.IsGoalPending(0), !(c.goal && c.side == 0));
    Go(kHoldId);
  }
  p.SetSide(0);
}

TEST_F(RippleStyle, TheStyleButtonChargesTheMoveAtItsCost) {
  struct Case {
    const char* what;
    int32_t button;
    float gauge;
    bool executable;
    bool charged;
  };
  const Case cases[] = {
      {"style button with the gauge", kStyleButton, 50.0f, true, true},
      {"style button without it", kStyleButton, 49.0f, false, false},
      {"another button, no gauge", 5, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlAct_SPMD_Ripple* move = AddCharged(50.0f);
    p.SetGauge(c.gauge);
    EXPECT_EQ(move->IsExecutable(c.button), c.executable);
    if (!c.executable) continue;
    sound_.calls.clear();
    move->SetAttackFlags(kxPlAct_SPMD_Ripple::kChargedAttackFlag | 0x4u);
    move->SetButton(c.button);
    Go(kChargedId);
    EXPECT_EQ(p.rippleCharged, c.charged ? 1 : 0);
    EXPECT_EQ(move->GetAttackFlags(), c.charged ? kxPlAct_SPMD_Ripple::kChargedAttackFlag : 0x4u);
    EXPECT_EQ(p.GetGauge(), c.charged ? c.gauge - 50.0f : c.gauge);
    EXPECT_EQ(sound_.calls == std::vector<std::string>{"PlayAtMoving 4131"}, c.charged);
    const kxColorFlash& tint = p.GetColorFlashes().GetEntry(1);
    EXPECT_EQ(tint.kind == kxColorFlash::kFadeOut && tint.value == 0.6f && tint.step == 0.018f, c.charged);
    // Cut off by another action: the charge ends with the move.
    Go(kHoldId);
    EXPECT_EQ(p.rippleCharged, 0);
    p.GetColorFlashes().ClearEntry(1);
  }
}

TEST_F(RippleStyle, HitsCarryTheRippleBitOnlyDuringTheChargedMove) {
  kxPlAct_SPMD_Ripple* move = AddCharged(0.0f);
  move->SetButton(kStyleButton);
  kxDamageSpec blow;
  auto ripple = [&]() {
    kxDamageInfo record;
    p.BuildAttackRecord(&record, blow, 0, "hit", nullptr);
    return record.attributes.Has(23);
  };
  EXPECT_FALSE(ripple());
  Go(kChargedId);
  EXPECT_TRUE(ripple());
  EXPECT_TRUE(ripple());
  Go(kHoldId);
  EXPECT_FALSE(ripple());
}

TEST_F(RippleStyle, TheGaugeVariantFollowsTheStyleButton) {
  kxPlAct_SPMD_Ripple* move = AddCharged(10.0f);
  struct Case {
    int32_t button, moveButton;
    bool variant;
  };
  const Case cases[] = {{9, 5, true}, {0, 9, true}, {0, 5, false}, {5, 9, false}, {6, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " / " << c.moveButton);
    move->SetButton(c.moveButton);
    EXPECT_EQ(move->ConsumesGauge(c.button), c.variant);
  }
  // The player's decorators keep their keys; unknown keys make nothing.
  kxPlAct_SpecialMove* inner = kxNew<kxPlAct_SpecialMove>(&p, &p.GetActionManager(), "spm_2", 6);
  EXPECT_EQ(p.CreateSpmDecorator("Ripple", inner, "spm_2", 6), nullptr);
  kxPlAct_SpecialMove* connect = p.CreateSpmDecorator("connect", inner, "spm_2", 6);
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_SPMD_Ripple>(connect), nullptr);
  kxDelete(connect);
}

// The vampire and mode styles hand damage to the delayed recovery at their
// own rate: with the life lowered from 1000 to 900 after a hit of 100, the
// recoverable level keeps rate x 100 above the life.
TEST(StyleRecoveryRate, DamageGoesToTheRecoveryAtTheStylesRate) {
  struct Case {
    const char* what;
    int32_t style;  // 0 plain, 1 vampire, 2 mode
    const char* key;
    const char* rate;  // null: no such constant
    float damage;
    float level;  // recoverable life after the call
  };
  const Case cases[] = {
      {"a plain fighter: rate 0", 0, nullptr, nullptr, 100.0f, 900.0f},
      {"vampire without the constant: 1.0", 1, nullptr, nullptr, 100.0f, 1000.0f},
      {"vampire at 0.5", 1, "cureLifeRecoverRateVampire", "0.5", 100.0f, 950.0f},
      {"vampire ignores the mode's key", 1, "cureLifeRecoverRateMode", "0.5", 100.0f, 1000.0f},
      {"vampire: no damage hands nothing on", 1, "cureLifeRecoverRateVampire", "0", 0.0f, 1000.0f},
      {"vampire: negative damage hands nothing on", 1, "cureLifeRecoverRateVampire", "0", -20.0f, 1000.0f},
      {"mode without the constant: 1.0", 2, nullptr, nullptr, 100.0f, 1000.0f},
      {"mode at 0.25", 2, "cureLifeRecoverRateMode", "0.25", 100.0f, 925.0f},
      {"mode: no damage hands nothing on", 2, "cureLifeRecoverRateMode", "0", 0.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelFrame frame;
    kxPlayer plain;
    kxPlayer_VampireStyle vampire;
    kxPlayer_ModeStyle mode;
    kxPlayer* fighters[] = {&plain, &vampire, &mode};
    kxPlayer& v = *fighters[c.style];
    frame.Duel().GetSideSlot(0).RemovePlayer(&frame.Fighter(0));
    v.SetupPlayer(0, 0, 0, 0, nullptr, false);
    frame.Duel().GetSideSlot(0).AddPlayer(&v);
    if (c.rate != nullptr) {
      const std::string text = ConstParamBuilder("c").Add(c.key, c.rate).Text();
      v.GetConstParam().MergeText(text.data(), text.size());
    }
    ASSERT_NE(v.GetRecoveryLife(), nullptr);
    v.SetLife(1000.0f, 1);
    v.SetLife(900.0f, 0);
    ASSERT_EQ(v.GetRecoveryLife()->GetRecoverableLife(), 1000.0f);
    v.RecoverLifeDelayed(c.damage, -1.0f);
    EXPECT_FLOAT_EQ(v.GetRecoveryLife()->GetRecoverableLife(), c.level);
    frame.Duel().GetSideSlot(0).RemovePlayer(&v);
  }
}

}  // namespace
