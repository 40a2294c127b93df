// Button icons over generated button files (every still and animated part
// name) and the stretch frame over a three-piece frame model.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "kxframework.h"
#include "model/zokxtransformnode.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuibutton.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuistretchframe.h"
#include "uifilebuilder.h"
#include "zokxsystem.h"

namespace {

using testsupport::UiFileBuilder;

constexpr const char* kFrameFile = "data/ui/frame.tgbin";

class UiButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every part name of both tables, each a small box.
    const UiFileBuilder::Box box{{-24, -24, 0}, {24, 24, 0}};
    UiFileBuilder still(kxUiButton::kStillFile);
    UiFileBuilder animated(kxUiButton::kAnimatedFile);
    std::set<std::string> stillNames;
    for (int32_t kind = 0; kind < kxUiButton::kKindCount; ++kind) {
      if (stillNames.insert(kxUiButton::GetStillName(kind)).second)
        still.AddClump(kxUiButton::GetStillName(kind), {{"root"}}, &box);
      if (const char* name = kxUiButton::GetAnimatedName(kind))
        animated.AddAnm(name, {animated.AddClump(std::string(name) + "_clump", {{"root"}}, &box)}, 3000, true);
    }
    ASSERT_TRUE(sys_.Write(kxUiButton::kStillFile, still.Write()));
    ASSERT_TRUE(sys_.Write(kxUiButton::kAnimatedFile, animated.Write()));

    // A frame of three pieces: head and tail 20 x 10 placed 60 either side
    // of a 100 x 40 centre.
    UiFileBuilder frame(kFrameFile);
    frame.AddClumpWithModels("bar",
                             {{"root"}, {"bar_head", 0, {-60, 0, 0}}, {"bar_center", 0}, {"bar_tail", 0, {60, 0, 0}}},
                             {{"bar_head", 1, {{-10, -5, 0}, {10, 5, 0}}},
                              {"bar_center", 2, {{-50, -20, 0}, {50, 20, 0}}},
                              {"bar_tail", 3, {{-10, -5, 0}, {10, 5, 0}}}});
    ASSERT_TRUE(sys_.Write(kFrameFile, frame.Write()));

    system_ = zokxSystem::Create();
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    for (const char* path : {kxUiButton::kStillFile, kxUiButton::kAnimatedFile, kFrameFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
    zokxSystem::Destroy();
  }

  testsupport::TgbinLoadSystem sys_;
  zokxSystem* system_ = nullptr;
  kxUiResourceManager resources_;
  kxUiManager manager_;
};

struct IconCase {
  const char* name;
  uint32_t decide;
  int32_t kind, variant;
  bool still;
  const char* part;  // null: no element
};

class ButtonIcons : public UiButtonTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ButtonIcons, ShowTheResolvedPart) {
  const IconCase& c = GetParam();
  system_->confirmMask = c.decide;
  kxUiButton button;
  button.Setup(c.kind, c.variant, c.still, 3);
  EXPECT_EQ(button.state, 1);
  if (c.part == nullptr) {
    EXPECT_EQ(button.current, nullptr);
    EXPECT_EQ(button.GetWidth(), 0.0f);
    return;
  }
  ASSERT_NE(button.current, nullptr);
  EXPECT_STREQ(button.current->nodeName.c_str(), c.part);
  if (c.still) {
    EXPECT_EQ(button.current, button.stillIcon);
    EXPECT_NE(button.stillIcon->GetClump(), nullptr);
    EXPECT_EQ(button.current->GetLayerIndex(), kxUiButton::kStillLayer);
  } else {
    EXPECT_EQ(button.current, button.animIcon);
    EXPECT_NE(button.animIcon->GetPlayer(), nullptr);
    EXPECT_EQ(button.current->GetLayerIndex(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonIcons,
    ::testing::Values(IconCase{"RightFaceDecides", 8192, kxUiButton::kDecide, 0, true, "cmn_button_01"},
                      IconCase{"RightFaceDecidesCancel", 8192, kxUiButton::kCancel, 0, true, "cmn_button_02"},
                      IconCase{"BottomFaceDecides", 0x4000, kxUiButton::kDecide, 0, true, "cmn_button_02"},
                      IconCase{"BottomFaceDecidesCancel", 0x4000, kxUiButton::kCancel, 0, true, "cmn_button_01"},
                      IconCase{"PressedFace", 0, 1, 1, false, "xcmn_push_b"},
                      IconCase{"PressedDecide", 8192, kxUiButton::kDecide, 1, false, "xcmn_push_a"},
                      IconCase{"ShoulderHasNoPressedForm", 0, 4, 1, false, "xcmn_button_r1"},
                      IconCase{"ReleasedFormDirectly", 0, 27, 0, false, "xcmn_release_d"},
                      IconCase{"EmptyAnimatedEntry", 0, 8, 0, false, nullptr},
                      IconCase{"KindAboveTable", 0, 28, 0, true, nullptr},
                      IconCase{"NegativeKind", 0, -1, 0, true, nullptr}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST_F(UiButtonTest, WidthsFollowTheScale) {
  kxUiButton still, animated;
  still.Setup(0, 0, true, 5);
  animated.Setup(0, 0, false, 5);
  still.SetScale(0.65f);
  animated.SetScale(0.65f);
  EXPECT_NEAR(still.GetWidth(), 23.2f, 1e-4f);
  EXPECT_NEAR(animated.GetWidth(), 31.2f, 1e-4f);
  EXPECT_FLOAT_EQ(animated.animIcon->GetMatrix().m[1][1], 0.65f);
  EXPECT_TRUE(still.IsIcon());
}

TEST_F(UiButtonTest, SecondSetupKeepsStillIconAndSwitchesAnimatedOne) {
  kxUiButton button;
  button.Setup(0, 0, true, 5);
  kxUiClump* first = button.stillIcon;
  button.Setup(3, 0, true);
  EXPECT_EQ(button.stillIcon, first);
  EXPECT_STREQ(first->nodeName.c_str(), "cmn_button_01");
  EXPECT_EQ(button.kind, 3);

  button.Setup(0, 0, false);
  kxUiAnm* anm = button.animIcon;
  button.Setup(2, 0, false);
  EXPECT_EQ(button.animIcon, anm);
  EXPECT_STREQ(anm->nodeName.c_str(), "xcmn_button_c00");
  // The animated icon wins the width and alpha once it exists.
  button.SetAlpha(2.0f);
  EXPECT_FLOAT_EQ(button.GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(button.GetWidth(), 48.0f);

  // Only the current element is drawn, and only while active.
  button.Draw();
  EXPECT_EQ(anm->drawRequested, 1);
  EXPECT_EQ(first->drawRequested, 0);
  anm->drawRequested = 0;
  button.active = 0;
  button.Draw();
  EXPECT_EQ(anm->drawRequested, 0);

  button.Release();
  EXPECT_EQ(button.current, nullptr);
  EXPECT_EQ(button.state, 2);
  EXPECT_EQ(manager_.GetList(5).size(), 0u);  // the elements left the manager
}

TEST_F(UiButtonTest, LabelsShowOnlyForStartAndSelect) {
  kxUiButton button;
  button.SetTextLabel(5);
  ASSERT_NE(button.label, nullptr);
  EXPECT_EQ(button.current, nullptr);
  button.SetTextLabel(kxUiButton::kStart);
  EXPECT_EQ(button.current, button.label);
  button.kind = kxUiButton::kStart;
  EXPECT_FALSE(button.IsIcon());
}

struct StretchCase {
  const char* name;
  int32_t axis, mode;
  float length;
  float headX, headY, tailX, tailY, centerScale;
};

class StretchFrame : public UiButtonTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchFrame, MovesEndsAndScalesCentre) {
  const StretchCase& c = GetParam();
  kxUiClump element(1);
  ASSERT_EQ(element.Load(kFrameFile, "bar"), 1);
  kxUiStretchFrame frame(kFrameFile, "bar", c.axis, c.mode);
  EXPECT_FLOAT_EQ(frame.centerSize, c.axis == 0 ? 100.0f : 40.0f);
  EXPECT_FLOAT_EQ(frame.headSize, c.axis == 0 ? 20.0f : 10.0f);
  // Laid out twice: the file's placement is the start both times.
  for (int pass = 0; pass < 2; ++pass) {
    frame.Layout(&element, c.length, false);
    const zokxMatrix44& head = element.FindNode(zokxChunkKey::Make("bar_head"))->local;
    const zokxMatrix44& tail = element.FindNode(zokxChunkKey::Make("bar_tail"))->local;
    const zokxMatrix44& centre = element.FindNode(zokxChunkKey::Make("bar_center"))->local;
    EXPECT_FLOAT_EQ(head.m[0][3], c.headX);
    EXPECT_FLOAT_EQ(head.m[1][3], c.headY);
    EXPECT_FLOAT_EQ(tail.m[0][3], c.tailX);
    EXPECT_FLOAT_EQ(tail.m[1][3], c.tailY);
    EXPECT_FLOAT_EQ(centre.m[c.axis][c.axis], c.centerScale);
    EXPECT_FLOAT_EQ(centre.m[1 - c.axis][1 - c.axis], 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchFrame,
                         ::testing::Values(
                             // Centre 100 stretched to 300: ends move by 100, centre x 3.
                             StretchCase{"ThreePiecesAlongX", 0, 1, 300, -160, 0, 160, 0, 3},
                             StretchCase{"NoHeadTailTakesAll", 0, 0, 300, -60, 0, 260, 0, 3},
                             StretchCase{"NoTailHeadTakesAll", 0, 2, 300, -260, 0, 60, 0, 3},
                             // Along y the head goes up the screen's positive y.
                             StretchCase{"ThreePiecesAlongY", 1, 1, 120, -60, 40, 60, -40, 3}),
                         [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST_F(UiButtonTest, StretchIgnoresOtherElementsAndMissingPieces) {
  kxUiStretchFrame frame(kFrameFile, "nothing", 0, 1);
  EXPECT_EQ(frame.centerSize, 0.0f);
  kxUiClump element(1);
  ASSERT_EQ(element.Load(kFrameFile, "bar"), 1);
  frame.Layout(&element, 300, false);  // no pieces of that stem: nothing moves
  EXPECT_FLOAT_EQ(element.FindNode(zokxChunkKey::Make("bar_head"))->local.m[0][3], -60.0f);
  kxUiFont text(1);
  kxUiStretchFrame bar(kFrameFile, "bar", 0, 1);
  bar.Layout(&text, 300, false);  // not a frame element
  bar.Layout(nullptr, 300, false);
  bar.Layout(&element, 300, true);  // without the file's placement
  EXPECT_FLOAT_EQ(element.FindNode(zokxChunkKey::Make("bar_head"))->local.m[0][3], -100.0f);
}

// A clump holds one model per coord: a builder that hangs two on one coord
// is refused at build time instead of losing the first.
TEST(UiFileBuilderClump, TwoModelsOnOneCoordAreRefused) {
  testsupport::UiFileBuilder file("data/ui/test/shared.tgbin");
  EXPECT_THROW(
      file.AddClumpWithModels("frame", {{"root"}, {"side", 0}},
                              {{"left", 1, {{-10, -5, 0}, {10, 5, 0}}}, {"right", 1, {{-10, -5, 0}, {10, 5, 0}}}}),
      std::logic_error);
}

}  // namespace
