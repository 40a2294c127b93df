#include <gtest/gtest.h>

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "testfighter.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::TestFighter;

TEST(ActionCommand, HoldAttachBlendsByDistanceOrSnaps) {
  struct Case {
    const char* name;
    float distance;
    float rise;  // height of the owner above the bone
    int32_t mode;
    int32_t blendFrames;
    float afterFirstFrame;  // owner's x after the first attach step
  };
  // The bone sits at the holder (x = 0); the owner starts `distance` away.
  const Case cases[] = {
      {"below 200 snaps in blend mode", 150.0f, 0.0f, 1, 0, 0.0f},
      {"the height is not part of the distance", 150.0f, 5000.0f, 1, 0, 0.0f},
      {"exactly 200 blends over 2", 200.0f, 0.0f, 1, 2, 200.0f},
      {"999 blends over 8", 999.0f, 0.0f, 1, 8, 999.0f},
      {"1000 and more over 8", 1500.0f, 0.0f, 1, 8, 1500.0f},
      {"mode 0 snaps at once", 1500.0f, 0.0f, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    TestFighter holder, held;
    holder.bones["1cmn01t0 trall"] = zokxMatrix44();
    held.holder = &holder;
    held.SetPosition(zokxVector3(c.distance, 0.0f, c.rise));
    kxPlayerActionCommand* action = held.GetActionManager().GetAction(1);
    action->BeginHold(c.mode);
    action->CtrlHoldAttach();
    EXPECT_EQ(action->holdBlendFrames, c.blendFrames) << c.name;
    EXPECT_NEAR(held.GetPositionRef().x, c.afterFirstFrame, 1e-3f) << c.name;
    EXPECT_EQ(held.worldOverrideActive, 1) << c.name;
    for (int i = 0; i < 8; ++i) action->CtrlHoldAttach();
    EXPECT_NEAR(held.GetPositionRef().x, 0.0f, 1e-3f) << c.name;
    action->EndHold();
    EXPECT_EQ(held.worldOverrideActive, 0) << c.name;
  }
}

TEST(ActionCommand, HoldOffsetRowFollowsTheHolderAnimation) {
  struct Case {
    const char* name;
    bool viaSituationFinish;
    const char* holderAnm;
    int32_t holderFrame;
    int32_t flip;
    float expectedX;
  };
  // The bone sits at x = 100; the held fighter's table has rows for "Throw"
  // at key frames 0 (+10), 10 (+20) and a disabled one (-1, +99).
  const Case cases[] = {
      {"the row before the frame", false, "Throw", 5, 0, 110.0f},
      {"the row at its key frame", false, "Throw", 10, 0, 120.0f},
      {"a negative key frame is ignored", false, "Throw", 500, 0, 120.0f},
      {"a flipped fighter mirrors the offset", false, "Throw", 10, 1, 80.0f},
      {"no entry for the animation", false, "Other", 10, 0, 100.0f},
      {"a situation finish hands its own animation", true, "Throw", 10, 0, 120.0f},
  };
  zokxMatrix44 bone;
  bone.SetTranslation(100.0f, 0.0f, 0.0f);
  for (const Case& c : cases) {
    TestFighter holder, held;
    held.attachOffsets["Throw"] = {
        {0, {10.0f, 0.0f, 0.0f}, {}}, {10, {20.0f, 0.0f, 0.0f}, {}}, {-1, {99.0f, 0.0f, 0.0f}, {}}};
    held.flip = c.flip;
    kxPlayerActionCommand* action = held.GetActionManager().GetAction(1);
    action->BeginHold(0);
    if (c.viaSituationFinish) {
      kxHoldAttachSource source;
      source.animationName = c.holderAnm;
      source.animationFrame = c.holderFrame;
      source.bone = bone;
      action->AttachToSituationFinish(source);
    } else {
      holder.bones["1cmn01t0 trall"] = bone;
      holder.anmName = c.holderAnm;
      holder.anmFrame = c.holderFrame;
      held.holder = &holder;
      action->CtrlHoldAttach();
    }
    EXPECT_NEAR(held.GetPositionRef().x, c.expectedX, 1e-3f) << c.name;
    EXPECT_NEAR(action->attachPosition.x, c.expectedX, 1e-3f) << c.name;
    EXPECT_EQ(held.worldOverrideActive, 1) << c.name;
    EXPECT_NEAR(held.worldOverride.m[0][3], c.expectedX, 1e-3f) << c.name;
  }
}

TEST(ActionCommand, BonePairPlacementNeedsBothBones) {
  struct Case {
    const char* name;
    bool withControl;
    float controlScale;
    bool placed;
    int32_t shown;
  };
  const Case cases[] = {
      {"both bones place and show the fighter", true, 1.0f, true, 1},
      {"a control bone scaled to nothing hides it", true, 0.0f, true, 0},
      {"a missing bone leaves it where it is", false, 1.0f, false, -1},
  };
  for (const Case& c : cases) {
    TestFighter attacker, held;
    zokxMatrix44 search;
    search.SetTranslation(30.0f, 40.0f, 0.0f);
    attacker.bones["0cmn01t0 trall"] = search;
    if (c.withControl) {
      zokxMatrix44 control;
      for (int i = 0; i < 3; ++i) control.m[i][i] = c.controlScale;
      attacker.bones["0cmn01t0"] = control;
    }
    held.SetPosition(zokxVector3(5.0f, 0.0f, 0.0f));
    kxPlayerActionCommand* action = held.GetActionManager().GetAction(1);
    EXPECT_EQ(action->AttachToBonePair(&attacker, "0cmn01t0 trall", "0cmn01t0"), c.placed) << c.name;
    EXPECT_NEAR(held.GetPositionRef().x, c.placed ? 30.0f : 5.0f, 1e-3f) << c.name;
    EXPECT_NEAR(held.GetPositionRef().y, c.placed ? 40.0f : 0.0f, 1e-3f) << c.name;
    EXPECT_EQ(held.worldOverrideActive, c.placed ? 1 : 0) << c.name;
    EXPECT_EQ(held.shown, c.shown) << c.name;
  }
}

TEST(ActionCommand, DeferredDirectionStepAddsBothFramesAt60) {
  zokxSystem::Create();
  zokxSystem::Get()->SetFrameRate(60);
  TestFighter f;
  f.SetPosition(zokxVector3(5.0f, 6.0f, 7.0f));
  kxPlayerActionCommand* action = f.GetActionManager().GetAction(1);
  action->directionAnmPlaying = 1;
  action->directionAnm.endFrame = 1000000;
  action->CtrlDirectionAnm();
  EXPECT_FLOAT_EQ(action->directionAnm.frameValue, 50.0f);
  // The direction follows its fighter.
  const zokxVector3 root = action->directionAnm.GetRootTransform().GetTranslation();
  EXPECT_FLOAT_EQ(root.x, 5.0f);
  EXPECT_FLOAT_EQ(root.z, 7.0f);
  action->DeferDirectionAnmOneFrame();
  action->CtrlDirectionAnm();
  EXPECT_FLOAT_EQ(action->directionAnm.frameValue, 50.0f);
  action->CtrlDirectionAnm();
  EXPECT_FLOAT_EQ(action->directionAnm.frameValue, 150.0f);
  zokxSystem::Destroy();
}

TEST(ActionComboWeight, KindsByIdAndIndexBounds) {
  kxActionComboWeight weights;
  struct Case {
    const char* name;
    int32_t id;
    int32_t i, j, k;
    float expected;
  };
  const Case cases[] = {
      {"attack outside 0-2 answers 1", 49, 0, 3, 0, 1.0f},
      {"id 5 has no weights", 5, 0, 1, 0, 0.0f},
      {"reaction by k", 20, 2, 2, 1, 1.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(weights.GetEntry(c.id)->GetByTriple(c.i, c.j, c.k), c.expected) << c.name;
  EXPECT_EQ(weights.GetEntry(5)->GetDefault(), 0.0f);
  EXPECT_EQ(weights.GetEntry(161), nullptr);
  EXPECT_EQ(weights.GetEntry(-1), nullptr);

  weights.SetWeight(67, 1, 0.5f);
  kxComboWeightEntry* move = weights.GetEntry(67);
  for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(move->GetByPair(j, 1), 0.5f) << j;
  EXPECT_EQ(move->GetByLast(1), 0.5f);
  EXPECT_EQ(move->GetByPair(1, 0), 1.0f);
  EXPECT_EQ(move->GetDefault(), 1.0f);
  weights.SetWeight(161, 0, 0.0f);
  weights.SetWeight(-1, 0, 0.0f);

  weights.SetWeight(50, 2, 0.25f);
  EXPECT_EQ(weights.GetEntry(50)->GetByTriple(2, 0, 2), 0.25f);
  EXPECT_EQ(weights.GetEntry(50)->GetByTriple(2, 0, 1), 1.0f);
}

TEST(ActionIds, NamesClassesAndFamilies) {
  EXPECT_STREQ(kxGetActionIdName(0), "PL_ACT_NONE");
  EXPECT_STREQ(kxGetActionIdName(160), "PL_ACT_SUPPORT_LEAVE");
  EXPECT_EQ(kxGetActionIdName(161), nullptr);
  EXPECT_EQ(kxGetActionIdName(-1), nullptr);
  EXPECT_EQ(kxGetDefaultCancelClass(-1), 0u);
  EXPECT_EQ(kxGetDefaultCancelClass(80), 0x40u);
  // The CPU's name table reads the same names.
  kxCpuActionNameTable::Get().Build();
  EXPECT_EQ(kxCpuActionNameTable::Get().GetActionId(NameCrc32String("GAUGE_CANCEL")), 141);
  kxCpuActionNameTable::Get().Clear();

  // The family tests rely on the class tree.
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_Dmg_Blown>(m.GetAction(153)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SpecialMove>(m.GetAction(124)), nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_SpecialMove>(m.GetAction(125)), nullptr);
  EXPECT_STREQ(m.GetAction(141)->GetTypeInfo()->name, "kxPlAct_GaugeCancell");
}

TEST(PlayerActionHooks, EnableSwitchKeepsTheRoundAndMovementActions) {
  TestFighter f;
  f.SetActionsEnabled(0);
  int32_t enabled = 0;
  for (int32_t id = 0; id < kxActionIdCount; ++id) enabled += f.GetActionManager().IsEnabled(id);
  EXPECT_EQ(enabled, 20);
  for (int32_t id : {0, 13, 142, 144, 148, 151, 156, 160}) EXPECT_EQ(f.GetActionManager().IsEnabled(id), 0) << id;
  f.SetActionsEnabled(1);
  EXPECT_EQ(f.GetActionManager().IsEnabled(144), 1);
}

TEST(PlayerActionHooks, SealedSpecialMovesAndAirBookkeeping) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  kxPlAct_SpecialMove* move = ZOKX_NEW kxPlAct_SpecialMove(&f, &m, "Spm", 6);
  m.RegisterAction(70, move);
  f.Become(1);
  f.OpenCancel(0xFFFFFFFF);
  f.conditions[52] = 1;
  EXPECT_FALSE(m.RequestActionEx(70, 5, false, true, 0, -1));
  m.SetSubstitutionExempt(70, 1);
  EXPECT_TRUE(m.RequestActionEx(70, 5, false, true, 0, -1));
  EXPECT_EQ(move->button, 5);

  // Airborne: one special move per jump.
  f.conditions.clear();
  f.groundState = 0;
  m.ApplyRequest();
  EXPECT_EQ(f.airSpecialMoveUsed, 1);
  f.Become(1);
  f.OpenCancel(0xFFFFFFFF);
  EXPECT_FALSE(m.RequestActionEx(70, 5, false, true, 0, -1));
  EXPECT_TRUE(m.RequestActionEx(70, 5, true, true, 0, -1));
}

}  // namespace
