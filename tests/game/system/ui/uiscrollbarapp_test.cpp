// The game's scroll bar over the generated common UI file: the track
// stretched between its caps, the knob's length and place from the range
// and position (with its shortest length), hiding when everything shows,
// following an owner's two nodes, and parts whose cap nodes are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cmnuibuilder.h"
#include "kxframework.h"
#include "model/zokxtransformnode.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "tgbinloadsystem.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"

namespace {

using testsupport::kScrollKnobUnit;
using testsupport::kScrollTrackCap;

constexpr const char* kOwnerFile = "data/ui/test/owner.tgbin";

class UiScrollBarAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles()) {
      if (file.path == testsupport::kCmnUiFile) {
        ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      }
    }
    // An owner whose two nodes mark where its bar goes.
    testsupport::UiFileBuilder owner(kOwnerFile);
    owner.AddClump("owner", {{"root"}, {"bar_top", 0, {50, 100, -30}}, {"bar_bottom", 0, {50, 400, -30}}});
    ASSERT_TRUE(sys_.Write(kOwnerFile, owner.Write()));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    for (const char* path : {testsupport::kCmnUiFile, kOwnerFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    bar_.Release();
    owner_.Clear();
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }
  static zokxTransformNode* Node(kxUiClump* part, const char* name) {
    return part != nullptr ? part->FindNode(zokxChunkKey::Make(name)) : nullptr;
  }
  static void ExpectAt(const kxUiClump* part, float x, float y, float z) {
    const zokxVector3 at = part->GetMatrix().GetTranslation();
    EXPECT_FLOAT_EQ(at.x, x);
    EXPECT_FLOAT_EQ(at.y, y);
    EXPECT_FLOAT_EQ(at.z, z);
  }
  float KnobY() const { return bar_.knob->GetMatrix().GetTranslation().y; }
  float KnobCentreScale() const { return Node(bar_.knob, "cmn_menu_window_02_center")->local.m[1][1]; }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  kxUiScrollBarApp bar_;
  kxUiObjectList owner_;
};

TEST_F(UiScrollBarAppTest, SetupMeasuresAndLengthStretchesTheTrack) {
  bar_.SetupDefault();
  ASSERT_NE(bar_.track, nullptr);
  ASSERT_NE(bar_.knob, nullptr);
  EXPECT_FLOAT_EQ(bar_.trackCap, kScrollTrackCap);
  EXPECT_FLOAT_EQ(bar_.trackUnit, testsupport::kScrollTrackUnit);
  EXPECT_FLOAT_EQ(bar_.knobCap, testsupport::kScrollKnobCap);
  EXPECT_FLOAT_EQ(bar_.knobUnit, kScrollKnobUnit);
  EXPECT_FLOAT_EQ(bar_.depth, -120.0f);

  bar_.SetRect(100, 50, 300);
  ExpectAt(bar_.track, 100, 200, -120);
  // The centre piece spans (300 - 2 x 8) / 2 = 142 either side; the caps
  // hang beyond it.
  EXPECT_FLOAT_EQ(bar_.trackHalf, 142.0f);
  EXPECT_FLOAT_EQ(Node(bar_.track, "cmn_scrollbar_01_center")->local.m[1][1], 142.0f / 8.0f);
  EXPECT_FLOAT_EQ(Node(bar_.track, "cmn_scrollbar_01_up")->local.m[1][3], 2 - 142.0f - 8.0f);
  EXPECT_FLOAT_EQ(Node(bar_.track, "cmn_scrollbar_01_down")->local.m[1][3], 142.0f);
}

TEST_F(UiScrollBarAppTest, KnobLengthAndPlaceFollowRangeAndPosition) {
  struct Case {
    const char* name;
    float total, visible, position;
    int32_t knobShown;
    float knobLength, knobTop;  // the knob's top below the top of the centre piece
  };
  // Track 300 long with caps of 8: 284 to travel over. The knob is at least
  // 12 long.
  const Case cases[] = {
      {"share of 4 in 10 at the top", 10, 4, 0, 1, 113.6f, 0.0f},
      {"position 6 of 10", 10, 4, 6, 1, 113.6f, 170.4f},
      {"negative position is the top", 10, 4, -5, 1, 113.6f, 0.0f},
      {"everything shows: full length", 4, 10, 0, 0, 284.0f, 0.0f},
      {"short knob clamped, halfway", 100, 4, 48, 1, 12.0f, 136.0f},
      {"short knob clamped, at the end", 100, 4, 96, 1, 12.0f, 272.0f},
  };
  bar_.SetupDefault();
  bar_.SetRect(100, 50, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar_.SetRange(c.total, c.visible, 0);
    bar_.SetPosition(c.position);
    bar_.Ctrl();
    EXPECT_EQ(bar_.knob->visible, c.knobShown);
    EXPECT_EQ(bar_.track->visible, 1);
    EXPECT_NEAR(KnobCentreScale() * 2 * kScrollKnobUnit, c.knobLength, 1e-3);
    EXPECT_NEAR(KnobY() - c.knobLength / 2, 200 - 142 + c.knobTop, 1e-3);
    EXPECT_FLOAT_EQ(bar_.knob->GetMatrix().GetTranslation().z, -121.0f);
  }
  EXPECT_FLOAT_EQ(bar_.position, 96.0f);
  bar_.SetPosition(-5);
  EXPECT_FLOAT_EQ(bar_.position, 0.0f);
  // Everything showing with hideTrack hides the track too.
  bar_.SetRange(3, 3, 1);
  EXPECT_EQ(bar_.track->visible, 0);
  bar_.SetRange(30, 3, 1);
  EXPECT_EQ(bar_.track->visible, 1);
  EXPECT_EQ(bar_.knob->visible, 1);
}

TEST_F(UiScrollBarAppTest, OnlyChangesLayTheKnobOutAgain) {
  bar_.SetupDefault();
  bar_.SetRect(100, 50, 300);
  bar_.SetRange(10, 4, 0);
  bar_.Ctrl();
  const float laidOut = KnobY();
  // Moved by hand: the same length, range and position leave it there.
  bar_.knob->SetPosition(0, 0, -121);
  bar_.SetLength(300);
  bar_.SetRange(10, 4, 0);
  bar_.SetPosition(0);
  bar_.Ctrl();
  EXPECT_FLOAT_EQ(KnobY(), 0.0f);
  bar_.SetLength(301);
  bar_.Ctrl();
  EXPECT_NEAR(KnobY(), laidOut, 1.0f);
}

TEST_F(UiScrollBarAppTest, AttachFollowsTheOwnersNodes) {
  kxUiClump* owner = owner_.CreateClump(kOwnerFile, "owner", 5);
  ASSERT_NE(owner, nullptr);
  owner->ResetTransform();
  // The top node's parent is half transparent.
  owner->FindNode(zokxChunkKey::Make("root"))->value = 0.5f;
  bar_.SetupDefault();
  bar_.Attach(owner, "bar_top", "bar_bottom", 0, 1);
  // Followed once with place, length and opacity, the depth from the top.
  ExpectAt(bar_.track, 50, 250, -30);
  EXPECT_FLOAT_EQ(bar_.length, 300.0f);
  EXPECT_FLOAT_EQ(bar_.depth, -30.0f);
  EXPECT_FLOAT_EQ(bar_.knob->GetMatrix().GetTranslation().z, -31.0f);
  EXPECT_FLOAT_EQ(bar_.knob->GetAlpha(), 0.5f);
  // Flags 0: later moves of the owner are not followed.
  owner->SetPosition(100, 0, 0);
  owner->ResetTransform();
  bar_.Ctrl();
  EXPECT_FLOAT_EQ(bar_.track->GetMatrix().GetTranslation().x, 50.0f);
  bar_.followFlags = kxUiScrollBarApp::kFollowPosition;
  bar_.Ctrl();
  EXPECT_FLOAT_EQ(bar_.track->GetMatrix().GetTranslation().x, 150.0f);
  EXPECT_FLOAT_EQ(bar_.knob->GetMatrix().GetTranslation().x, 150.0f);
  // Without an element nothing changes.
  bar_.Attach(nullptr, "bar_top", "bar_bottom", 0, 0);
  EXPECT_EQ(bar_.followFlags, kxUiScrollBarApp::kFollowPosition);
}

TEST_F(UiScrollBarAppTest, MissingCapNodesLeaveFiniteMatrices) {
  // The centre pieces exist but the caps do not: both units measure 0.
  const char* const trackNames[3] = {"no_up", "cmn_scrollbar_01_center", "no_down"};
  const char* const knobNames[3] = {"no_up", "cmn_menu_window_02_center", "no_down"};
  bar_.SetTrackParts(kxUiScrollBarApp::kFile, kxUiScrollBarApp::kTrackPart, trackNames);
  bar_.SetKnobParts(kxUiScrollBarApp::kFile, kxUiScrollBarApp::kKnobPart, knobNames);
  bar_.SetupDefault();
  EXPECT_EQ(bar_.trackUnit, 0.0f);
  EXPECT_EQ(bar_.knobUnit, 0.0f);
  bar_.SetRect(100, 50, 300);
  bar_.SetRange(10, 4, 0);
  bar_.SetPosition(3);
  bar_.Ctrl();
  auto finite = [](const zokxMatrix44& m) {
    for (const auto& row : m.m)
      for (float v : row)
        if (!std::isfinite(v)) return false;
    return true;
  };
  EXPECT_TRUE(finite(Node(bar_.track, "cmn_scrollbar_01_center")->local));
  EXPECT_TRUE(finite(Node(bar_.knob, "cmn_menu_window_02_center")->local));
  EXPECT_TRUE(finite(bar_.knob->GetMatrix()));
  EXPECT_TRUE(finite(bar_.track->GetMatrix()));
  // Parts without any of the nodes: nothing measured, nothing stretched.
  kxUiScrollBarApp bare;
  const char* const none[3] = {"a", "b", "c"};
  bare.SetTrackParts(kxUiScrollBarApp::kFile, "cmn_help_window", none);
  bare.SetKnobParts(kxUiScrollBarApp::kFile, "cmn_help_window", none);
  bare.Setup(5);
  bare.SetRect(0, 0, 200);
  bare.SetRange(5, 1, 0);
  bare.Ctrl();
  EXPECT_TRUE(finite(bare.knob->GetMatrix()));
}

}  // namespace
