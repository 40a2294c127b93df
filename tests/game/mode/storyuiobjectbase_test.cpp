// The story screens' part container over the generated common files: one
// creation per object, parents of later rows, the finished test over rows
// that failed to load, playing only animation rows, and the mirror rows.
#include <gtest/gtest.h>

#include <cstdint>

#include "math/zokxmatrix.h"
#include "mode/story/kxuiobjectbaseforstory.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "uiwindowfixture.h"

namespace {

constexpr const char* kCmn = "data/ui/cmn/cmn.tgbin";
using Desc = kxUiPartDesc;

class StoryObjectBase : public testsupport::UiWindowFixture {};

TEST_F(StoryObjectBase, ASecondCreationChangesNothing) {
  static const Desc first[] = {{kCmn, "cmn_reward_gold_window_lank_s", nullptr, Desc::kAnm, -2, 0, 0, 1, -1}};
  static const Desc second[] = {{kCmn, "cmn_reward_gold_window_lank_a", nullptr, Desc::kAnm, -2, 0, 0, 1, -1},
                                {kCmn, "cmn_xooint_window00", nullptr, Desc::kClump, -2, 0, 0, 1, -1}};
  kxUiObjectBaseForStory parts;
  parts.CreateParts(first, 1, nullptr, 0, nullptr);
  kxUiObject* made = parts.GetPart(0);
  ASSERT_NE(made, nullptr);
  parts.CreateParts(second, 2, nullptr, 0, nullptr);
  EXPECT_EQ(parts.GetPartCount(), 1);
  EXPECT_EQ(parts.GetPart(0), made);
  EXPECT_EQ(parts.GetElements().GetCount(), 1u);
  EXPECT_EQ(parts.GetTable(), first);
  // Released, the next creation builds again.
  parts.ReleaseAll();
  EXPECT_EQ(parts.GetElements().GetCount(), 0u);
  parts.CreateParts(second, 2, nullptr, 0, nullptr);
  EXPECT_EQ(parts.GetElements().GetCount(), 2u);
}

TEST_F(StoryObjectBase, ARowNamingALaterRowAsParentGetsNone) {
  static const Desc rows[] = {
      {kCmn, "cmn_reward_gold_window_lank_s", "dmy_title", Desc::kAnm, 1, 0, 0, 1, -1},
      {kCmn, "cmn_reward_gold_window_in", nullptr, Desc::kAnm, -2, 0, 0, 1, -1},
      {kCmn, "cmn_reward_gold_window_lank_a", "dmy_title", Desc::kAnm, 1, 0, 0, 1, -1},
  };
  kxUiObjectBaseForStory parts;
  parts.CreateParts(rows, 3, nullptr, 0, nullptr);
  ASSERT_NE(parts.GetPart(0), nullptr);
  ASSERT_NE(parts.GetPart(2), nullptr);
  EXPECT_EQ(static_cast<kxUiAnm*>(parts.GetPart(0))->GetFollowNode(), nullptr);
  EXPECT_NE(static_cast<kxUiAnm*>(parts.GetPart(2))->GetFollowNode(), nullptr);
}

TEST_F(StoryObjectBase, FinishedTestAndPlayingOnlyAnimationRows) {
  static const Desc failed[] = {{kCmn, "no_such_animation", nullptr, Desc::kAnm, -2, 0, 0, 1, -1},
                                {kCmn, "cmn_xooint_window00", nullptr, Desc::kClump, -2, 0, 0, 1, -1}};
  kxUiObjectBaseForStory broken;
  broken.CreateParts(failed, 2, nullptr, 0, nullptr);
  EXPECT_TRUE(broken.AreAllPartsFinished());

  static const Desc rows[] = {{kCmn, "cmn_reward_gold_window_in", nullptr, Desc::kAnm, -2, 0, 0, 0, -1},
                              {kCmn, "cmn_xooint_window00", nullptr, Desc::kClump, -2, 0, 0, 0, -1},
                              {kCmn, nullptr, nullptr, Desc::kSprite, -2, 0, 0, 0, -1}};
  kxUiObjectBaseForStory parts;
  parts.CreateParts(rows, 3, nullptr, 0, nullptr);
  EXPECT_EQ(parts.GetPart(2), nullptr);  // no node: skipped
  auto* anm = static_cast<kxUiAnm*>(parts.GetPart(0));
  ASSERT_NE(anm, nullptr);
  ASSERT_NE(parts.GetPart(1), nullptr);
  parts.PlayPart(1, 0);
  parts.PlayPart(2, 0);
  EXPECT_EQ(parts.GetPart(1)->visible, 0);
  parts.PlayAllParts(0);
  EXPECT_EQ(anm->visible, 1);
  EXPECT_EQ(anm->GetTime(), 0);
  EXPECT_FLOAT_EQ(anm->GetSpeed(), 1.0f);
  EXPECT_EQ(parts.GetPart(1)->visible, 0);
  parts.CtrlAll();
  EXPECT_FALSE(parts.AreAllPartsFinished());
  parts.PlayPart(0, 1);
  EXPECT_EQ(anm->GetTime(), anm->GetEndTime());
  EXPECT_FLOAT_EQ(anm->GetSpeed(), -1.0f);
  // Shown only: the part keeps running.
  parts.SetAllPartsShown(0);
  EXPECT_EQ(anm->visible, 0);
  EXPECT_EQ(anm->active, 1);
  parts.SetAllPartsVisible(0);
  EXPECT_EQ(anm->active, 0);
}

TEST_F(StoryObjectBase, MirrorRowsFlipAboutTheScreen) {
  static const Desc rows[] = {{kCmn, "cmn_reward_gold_window_lank_s", nullptr, Desc::kAnm, -2, 1, 0, 1, -1},
                              {kCmn, "cmn_reward_gold_window_lank_a", nullptr, Desc::kAnm, -2, 0, 0, 1, -1}};
  struct Case {
    const char* name;
    bool mirrored;
    float row0, row1;
  };
  for (const Case& c : {Case{"mirrored", true, 1180.0f, 100.0f}, Case{"plain", false, 100.0f, 100.0f}}) {
    SCOPED_TRACE(c.name);
    kxUiObjectBaseForStory parts;
    if (c.mirrored)
      parts.CreateMirroredParts(rows, 2, nullptr, nullptr);
    else
      parts.CreateParts(rows, 2, nullptr, 0, nullptr);
    const float expected[2] = {c.row0, c.row1};
    for (int32_t row = 0; row < 2; ++row) {
      zokxVector3 out;
      zokxMatrix44::TransformPoint(static_cast<kxUiAnm*>(parts.GetPart(row))->GetMatrix(), out,
                                   zokxVector3(100.0f, 20.0f, 0.0f));
      EXPECT_FLOAT_EQ(out.x, expected[row]) << row;
      EXPECT_FLOAT_EQ(out.y, 20.0f) << row;
    }
  }
  zokxMatrix44 m;
  MakeMirrorMatrix(&m);
  zokxVector3 out;
  zokxMatrix44::TransformPoint(m, out, zokxVector3(100.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(out.x, 1180.0f);
}

}  // namespace
