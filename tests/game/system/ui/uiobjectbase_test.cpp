// The game's screen base over a UI file of the file builder: the open/close
// state word, parts built from a table (times, mirroring, parents, a table
// built only once), the element creators, child screens, and the gauge and
// pulse helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "system/ui/drawobject/kxuitexture.h"
#include "system/ui/kxuiobjectbase.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "zokxsystem.h"

namespace {

using testsupport::UiFileBuilder;

constexpr const char* kFile = "data/ui/screen.tgbin";
constexpr int32_t kEnd = 3000;  // one second

// A screen whose state word the test can set.
class Screen : public kxUiObjectBase {
 public:
  using kxUiObjectBase::kxUiObjectBase;
  using kxUiObjectBase::state;
};

// A child screen that counts its steps and its deletion.
class CountingChild : public kxUiObjectBase {
 public:
  explicit CountingChild(int* deleted) : deleted_(deleted) {}
  ~CountingChild() override { ++*deleted_; }
  void Ctrl() override { ++ctrls; }
  void Draw() override { ++draws; }
  int ctrls = 0;
  int draws = 0;

 private:
  int* deleted_;
};

// "frame": a clump of "root" and "dummy" (10 to the right); its animation
// "frame_anm" (one second); the clump "plain"; the 4 x 2 texture "tex".
class UiObjectBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiFileBuilder b(kFile);
    const uint32_t frame = b.AddClump("frame", {{"root"}, {"dummy", 0, {10, 0, 0}}});
    b.AddAnm("frame_anm", {frame}, kEnd, false);
    b.AddClump("plain", {{"top"}});
    b.AddTexture("tex", 4, 2, std::vector<uint32_t>(8, 0xFFFFFFFFu));
    ASSERT_TRUE(sys_.Write(kFile, b.Write()));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &defaultList_;
    resources_.RequestLoad(kFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFile), 2u);
  }
  void TearDown() override {
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  kxUiObjectList defaultList_;
};

TEST_F(UiObjectBaseTest, StateWordOpenAndClose) {
  const struct {
    int32_t state;
    bool opened, closed;
  } states[] = {{0, false, false}, {2, false, false}, {3, true, false}, {4, true, false}, {5, true, true}};
  Screen screen;
  for (const auto& s : states) {
    screen.state = s.state;
    EXPECT_EQ(screen.IsOpened(), s.opened) << s.state;
    EXPECT_EQ(screen.IsClosed(), s.closed) << s.state;
  }
  const struct {
    int32_t kind;
    int32_t after;
  } requests[] = {{0, 2}, {1, 4}, {7, 5}, {-1, 5}};
  for (const auto& r : requests) {
    screen.state = 5;
    screen.RequestOpenClose(r.kind);
    EXPECT_EQ(screen.GetState(), r.after) << r.kind;
  }
  screen.ResetState();
  EXPECT_EQ(screen.GetState(), 0);
}

// Rows 0-3 exercise times and matrices, 4-6 parents, 7-8 skipped rows.
const kxUiPartDesc kTable[] = {
    {kFile, "frame_anm", nullptr, kxUiPartDesc::kAnm, -2, 1, 0, 1, 15},
    {kFile, "frame_anm", nullptr, kxUiPartDesc::kAnm, -2, 0, 1, 1, kxUiPartDesc::kEndTime},
    {kFile, "plain", nullptr, kxUiPartDesc::kClump, -2, 1, 0, 0, 0},
    {kFile, "tex", nullptr, kxUiPartDesc::kSprite, -2, 1, 0, 1, 0},
    {kFile, "frame_anm", "dummy", kxUiPartDesc::kAnm, 5, 0, 0, 1, kxUiPartDesc::kKeepTime},  // later row: none
    {kFile, "frame_anm", "dummy", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},  // row 0
    {kFile, "frame_anm", "dummy", kxUiPartDesc::kAnm, 9, 0, 0, 1, kxUiPartDesc::kKeepTime},  // extra parent 0
    {nullptr, "frame_anm", nullptr, kxUiPartDesc::kAnm, -2, 0, 0, 1, 0},
    {kFile, "frame_anm", nullptr, 3, -2, 0, 0, 1, 0},
};
constexpr int32_t kRows = sizeof kTable / sizeof kTable[0];

TEST_F(UiObjectBaseTest, PartsFromATable) {
  // Whether rows 0 and 2 (which ask for the matrix) and row 1 (which does
  // not) come out mirrored.
  const struct {
    const char* name;
    bool mirroredBuild;  // CreatePartsMirrored instead of CreateParts
    int32_t mirror;
    bool applyRowsMirrored;
  } cases[] = {
      {"identity", false, 0, false},
      {"mirror flag", false, 1, true},
      {"mirrored build", true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    kxUiAnm extra(0);
    extra.Load(kFile, "frame_anm");
    kxUiObject* extras[] = {&extra};
    if (c.mirroredBuild) {
      screen.CreatePartsMirrored(kTable, kRows, nullptr, extras);
    } else {
      screen.CreateParts(kTable, kRows, nullptr, c.mirror, extras);
    }
    ASSERT_EQ(screen.GetPartCount(), kRows);

    auto* first = dynamic_cast<kxUiAnm*>(screen.GetPart(0));
    auto* atEnd = dynamic_cast<kxUiAnm*>(screen.GetPart(1));
    auto* clump = dynamic_cast<kxUiClump*>(screen.GetPart(2));
    auto* sprite = dynamic_cast<kxUiSprite*>(screen.GetPart(3));
    ASSERT_TRUE(first && atEnd && clump && sprite);
    EXPECT_EQ(first->GetTime(), 1500);  // frame 15 of 30 a second
    EXPECT_EQ(first->unscaledTime, 1);
    EXPECT_EQ(atEnd->GetTime(), atEnd->GetEndTime());
    EXPECT_EQ(atEnd->playState, kxUiAnm::kHeld);
    EXPECT_EQ(first->GetLayerIndex(), kxUiObjectBase::kElementLayer);
    EXPECT_EQ(clump->visible, 0);
    EXPECT_EQ(clump->active, 0);
    EXPECT_EQ(sprite->visible, 1);

    const float mirroredX = c.applyRowsMirrored ? -1.0f : 1.0f;
    const float mirroredT = c.applyRowsMirrored ? 1280.0f : 0.0f;
    EXPECT_EQ(first->GetMatrix().m[0][0], mirroredX);
    EXPECT_EQ(first->GetMatrix().m[0][3], mirroredT);
    EXPECT_EQ(clump->GetMatrix().m[0][0], mirroredX);
    EXPECT_EQ(clump->GetMatrix().m[0][3], mirroredT);
    EXPECT_EQ(atEnd->GetMatrix().m[0][0], 1.0f);  // no matrix asked
    EXPECT_EQ(atEnd->GetMatrix().m[1][1], 1.0f);  // y never flips

    // Parents: a later row gives none, an earlier row and an extra parent
    // are followed at their "dummy".
    auto* orphan = dynamic_cast<kxUiAnm*>(screen.GetPart(4));
    auto* child = dynamic_cast<kxUiAnm*>(screen.GetPart(5));
    auto* extraChild = dynamic_cast<kxUiAnm*>(screen.GetPart(6));
    ASSERT_TRUE(orphan && child && extraChild);
    EXPECT_EQ(orphan->GetFollowNode(), nullptr);
    EXPECT_EQ(child->GetFollowNode(), first->GetNode(zokxChunkKey::Make("dummy")));
    EXPECT_EQ(extraChild->GetFollowNode(), extra.GetNode(zokxChunkKey::Make("dummy")));
    // No file, an unknown kind: empty slots.
    EXPECT_EQ(screen.GetPart(7), nullptr);
    EXPECT_EQ(screen.GetPart(8), nullptr);
    EXPECT_EQ(screen.GetElements().GetCount(), 7u);
    EXPECT_EQ(defaultList_.GetCount(), 0u);

    // Built once: a second build changes nothing.
    kxUiObject* before = screen.GetPart(0);
    screen.CreateParts(kTable, kRows, nullptr, 0, extras);
    screen.CreatePartsMirrored(kTable, 2, nullptr, extras);
    EXPECT_EQ(screen.GetPart(0), before);
    EXPECT_EQ(screen.GetPartCount(), kRows);
    EXPECT_EQ(screen.GetElements().GetCount(), 7u);

    // ReleaseAll drops the parts; a later build makes new ones.
    screen.ReleaseAll();
    EXPECT_EQ(screen.GetPart(0), nullptr);
    EXPECT_EQ(screen.GetElements().GetCount(), 0u);
    screen.CreateParts(kTable, 2, nullptr, 0, nullptr);
    EXPECT_EQ(screen.GetPartCount(), 2);
    EXPECT_EQ(screen.GetElements().GetCount(), 2u);
  }
}

// A part that follows a node of an earlier part standing still (a window's
// key or caption on its window) takes the node's place on the first step
// of the screen's elements, whether it is an animation or a clump.
TEST_F(UiObjectBaseTest, APartFollowingAStillPartsNodeStandsAtItFromTheFirstStep) {
  const struct {
    const char* name;
    int32_t kind;
    const char* node;
  } followers[] = {{"animation", kxUiPartDesc::kAnm, "frame_anm"}, {"clump", kxUiPartDesc::kClump, "plain"}};
  for (const auto& f : followers) {
    SCOPED_TRACE(f.name);
    const kxUiPartDesc table[] = {
        {kFile, "frame", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1, 0},
        {kFile, f.node, "dummy", f.kind, 0, 1, 0, 1, kxUiPartDesc::kKeepTime},
    };
    Screen screen;
    screen.CreateParts(table, 2, nullptr, 0, nullptr);
    auto x = [&] {
      kxUiObject* part = screen.GetPart(1);
      if (auto* anm = dynamic_cast<kxUiAnm*>(part)) return anm->GetMatrix().m[0][3];
      if (auto* clump = dynamic_cast<kxUiClump*>(part)) return clump->GetMatrix().m[0][3];
      return -1.0f;
    };
    ASSERT_NE(screen.GetPart(1), nullptr);
    screen.GetElements().CtrlAll();
    EXPECT_EQ(x(), 10.0f);
    // Still there a step later.
    screen.GetElements().CtrlAll();
    EXPECT_EQ(x(), 10.0f);
  }
}

TEST_F(UiObjectBaseTest, CreatorsNeedFileAndNodeAndDefaultToTheGamesList) {
  Screen screen;
  kxUiSprite marker(0);
  kxUiObject* const sentinel = &marker;
  kxUiObject* out = sentinel;
  EXPECT_EQ(screen.CreateAnmPart(&out, nullptr, nullptr, "frame_anm", nullptr, nullptr, "pos"), nullptr);
  EXPECT_EQ(screen.CreateClumpPart(&out, nullptr, kFile, nullptr, nullptr, nullptr, "pos"), nullptr);
  EXPECT_EQ(screen.CreateSpritePart(&out, nullptr, nullptr, nullptr, nullptr, nullptr, "pos"), nullptr);
  EXPECT_EQ(screen.CreateTexturePart(&out, nullptr, kFile, nullptr, nullptr, nullptr, "pos"), nullptr);
  EXPECT_EQ(out, sentinel);
  EXPECT_EQ(defaultList_.GetCount(), 0u);

  // Without a list the element goes to the game's default list.
  kxUiAnm* anm = screen.CreateAnmPart(&out, nullptr, kFile, "frame_anm", nullptr, nullptr, "pos");
  ASSERT_NE(anm, nullptr);
  EXPECT_EQ(out, anm);
  EXPECT_TRUE(defaultList_.Contains(anm));
  EXPECT_EQ(screen.GetElements().GetCount(), 0u);

  // A texture part in the screen's list, on layer 5, attached to the
  // animation's "dummy" and following its opacity.
  kxUiTexture* texture = screen.CreateTexturePart(&out, &screen.GetElements(), kFile, "tex", "dummy", anm, "matrix");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(out, texture);
  EXPECT_TRUE(screen.GetElements().Contains(texture));
  EXPECT_EQ(texture->GetLayerIndex(), kxUiObjectBase::kElementLayer);
  EXPECT_EQ(texture->size.x, 4.0f);
  EXPECT_EQ(texture->size.y, 2.0f);
  ASSERT_NE(texture->attachment, nullptr);
  EXPECT_EQ(texture->attachment->node, anm->GetNode(zokxChunkKey::Make("dummy")));
  EXPECT_EQ(texture->attachment->opacityEnabled, 1);
  anm->SetPosition(100, 50, 0);
  anm->CtrlIfActive();
  screen.Ctrl();  // the texture follows the node, 10 to the right
  EXPECT_FLOAT_EQ(texture->position.x, 110.0f);
  EXPECT_FLOAT_EQ(texture->position.y, 50.0f);
}

TEST_F(UiObjectBaseTest, ChildScreensRunWithTheParentAndGoWithIt) {
  int deleted = 0;
  {
    Screen parent("Parent::Ctrl", 28, 0, "Parent::Draw", 115, 0);
    // A default-constructed screen has no tasks of its own.
    // Children are made in the parent's heap.
    parent.PushHeap();
    auto* child = kxNew<CountingChild>(&deleted);
    parent.PopHeap();
    EXPECT_EQ(child->GetCtrlTask(), nullptr);
    EXPECT_EQ(child->GetDrawTask(), nullptr);
    parent.AddChild(child);
    parent.PushHeap();
    parent.AddChild(kxNew<CountingChild>(&deleted));
    parent.PopHeap();
    kxUiAnm* anm = parent.CreateAnmPart(nullptr, &parent.GetElements(), kFile, "frame_anm", nullptr, nullptr, "pos");
    ASSERT_NE(anm, nullptr);
    anm->Play();
    parent.Ctrl();
    parent.Draw();
    EXPECT_EQ(child->ctrls, 1);
    EXPECT_EQ(child->draws, 1);
    EXPECT_GT(anm->GetTime(), 0);
    EXPECT_EQ(anm->drawRequested, 1);
    parent.ReleaseAll();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_EQ(parent.GetElements().GetCount(), 0u);
    parent.PushHeap();
    parent.AddChild(kxNew<CountingChild>(&deleted));
    parent.PopHeap();
  }
  EXPECT_EQ(deleted, 3);  // the destructor deletes the rest
}

TEST_F(UiObjectBaseTest, GaugeTimeAndSpeed) {
  zokxSystem::Create()->SetFrameRate(60);
  kxUiAnm anm(0);
  anm.Load(kFile, "frame_anm");
  const kxUiGaugeAnmParam gauge{50, 100, 2.0f, -3.0f};
  const struct {
    const char* name;
    int32_t current;
    kxUiGaugeAnmParam gauge;
    float scale;
    int32_t time;
    float speed;
  } cases[] = {
      {"half, from the start", 0, gauge, 1.0f, 1500, 2.0f},    {"half, from past it", 2000, gauge, 1.0f, 1500, -3.0f},
      {"half, at it", 1500, gauge, 1.0f, 1500, -3.0f},         {"scaled", 0, gauge, 0.5f, 750, 2.0f},
      {"no maximum", 0, {50, 0, 2.0f, -3.0f}, 1.0f, 0, -3.0f},
  };
  for (const auto& c : cases) {
    anm.SetTime(c.current);
    int32_t time = -1;
    float speed = 0;
    kxUiObjectBase::CalcGaugeTime(&anm, &c.gauge, &time, &speed, c.scale);
    EXPECT_EQ(time, c.time) << c.name;
    EXPECT_EQ(speed, c.speed) << c.name;
  }
  anm.SetTime(0);
  kxUiObjectBase::SetGaugeAnm(&anm, &gauge, 1);
  EXPECT_EQ(anm.GetTime(), 1500);
  kxUiObjectBase::SetGaugeAnm(nullptr, &gauge, 1);  // nothing
  zokxSystem::Destroy();
}

TEST_F(UiObjectBaseTest, PulseColorSwingsWithThePhase) {
  kxUiPulseColorParam pulse{0.2f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0f, 0, 90};
  kxUiObjectBase::UpdatePulseColor(nullptr, &pulse, 0, 1);
  EXPECT_NEAR(pulse.alpha, 1.0f, 1e-6f);
  EXPECT_EQ(pulse.phase, 90u);
  kxUiObjectBase::UpdatePulseColor(nullptr, &pulse, 0, 1);
  EXPECT_NEAR(pulse.alpha, 0.2f, 1e-6f);
  EXPECT_EQ(pulse.phase, 180u);

  // Applied without advancing: the animation takes the time and the colour
  // of the next angle (30 degrees), the record stays.
  kxUiPulseColorParam slow{0.2f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0f, 0, 30};
  kxUiAnm anm(0);
  anm.Load(kFile, "frame_anm");
  kxUiObjectBase::UpdatePulseColor(&anm, &slow, 700, 0);
  EXPECT_EQ(anm.GetTime(), 700);
  ASSERT_NE(anm.GetColor(), nullptr);
  EXPECT_FLOAT_EQ(anm.GetColor()->r, 0.5f);
  EXPECT_FLOAT_EQ(anm.GetColor()->b, 0.125f);
  EXPECT_NEAR(anm.GetColor()->a, 0.6f, 1e-5f);  // 0.2 + 0.8 sin 30
  EXPECT_EQ(slow.phase, 0u);
  EXPECT_EQ(slow.alpha, 0.0f);
}

}  // namespace
