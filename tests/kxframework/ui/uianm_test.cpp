// The animation and clump elements over a UI file of the file builder:
// playback (play-to, backwards, loop ranges, hold, hide at end), the
// transform adjustments, node following, the element list's makers and an
// element whose node has no animation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "animation/zokxanmsimple.h"
#include "anmchunkwriter.h"
#include "effects/zokxdrawenv.h"
#include "memory/zokxmemory.h"
#include "kxframework.h"
#include "kxtgbinaccess.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "uilayoutbuilder.h"
#include "ui/kxuilayout.h"

namespace {

using testsupport::UiFileBuilder;

constexpr const char* kFile = "data/ui/elements";
constexpr const char* kOtherFile = "data/ui/other";
constexpr int32_t kEnd = 3000;  // one second; 50 units a frame at 60 a second

// "frame": a clump of "root" and "dummy" (10 to the right of it) with a
// 40 x 20 model box; its animations "frame_anm" (one second) and
// "frame_loop" (looping), and the clump "plain" without animation. The
// other file plays "frame_anm" for two seconds.
class UiElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiFileBuilder b("data/ui/elements.tgbin");
    const UiFileBuilder::Box box{{-20, -10, 0}, {20, 10, 0}};
    const uint32_t frame = b.AddClump("frame", {{"root"}, {"dummy", 0, {10, 0, 0}}}, &box, 1);
    b.AddAnm("frame_anm", {frame}, kEnd, false);
    b.AddAnm("frame_loop", {frame}, kEnd, true);
    b.AddClump("plain", {{"top"}});
    ASSERT_TRUE(sys_.Write("data/ui/elements.tgbin", b.Write()));
    UiFileBuilder other("data/ui/other.tgbin");
    other.AddAnm("frame_anm", {other.AddClump("frame", {{"root"}, {"dummy", 0, {0, 5, 0}}})}, 2 * kEnd, false);
    ASSERT_TRUE(sys_.Write("data/ui/other.tgbin", other.Write()));

    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    for (const char* path : {kFile, kOtherFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }
  int32_t References(const char* path) {
    const kxUiResourceEntry* e = resources_.FindEntry(path);
    return e != nullptr ? e->references : -1;
  }
  // Ctrl `frames` times; the element's times after each.
  static std::vector<int32_t> Run(kxUiAnm& anm, int frames) {
    std::vector<int32_t> times;
    for (int i = 0; i < frames; ++i) {
      anm.CtrlIfActive();
      times.push_back(anm.GetTime());
    }
    return times;
  }
  static zokxVector3 NodePosition(kxUiObject& element, const char* node) {
    zokxTransformNode* n = element.GetNode(zokxChunkKey::Make(node));
    return n != nullptr ? n->GetWorldMatrix().GetTranslation() : zokxVector3(-1, -1, -1);
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
};

TEST_F(UiElementTest, LoadHoldsTheFileAndBothPlayerKindsPlay) {
  for (int32_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    {
      kxUiAnm anm(1);
      EXPECT_EQ(anm.playState, kxUiAnm::kNotLoaded);
      ASSERT_EQ(anm.Load(kFile, "frame_anm", kind), 1);
      EXPECT_EQ(References(kFile), 1);
      EXPECT_EQ(kind == 0, dynamic_cast<zokxAnmLite*>(anm.GetPlayer()) != nullptr);
      EXPECT_EQ(kind != 0, dynamic_cast<zokxAnm*>(anm.GetPlayer()) != nullptr);
      EXPECT_EQ(anm.playState, kxUiAnm::kRunning);
      EXPECT_EQ(anm.GetEndTime(), kEnd);
      EXPECT_EQ(anm.Load(kFile, "frame_anm", kind), 1);  // a second load keeps the player
      EXPECT_EQ(References(kFile), 1);
      // The node of the animated clump, placed by the element.
      anm.SetPosition(100, 50, 0);
      anm.CtrlIfActive();
      const zokxVector3 dummy = NodePosition(anm, "dummy");
      EXPECT_FLOAT_EQ(dummy.x, 110.0f);
      EXPECT_FLOAT_EQ(dummy.y, 50.0f);
      EXPECT_EQ(anm.GetTime(), 50);
      EXPECT_EQ(anm.GetNode(zokxChunkKey::Make("missing")), nullptr);
    }
    EXPECT_EQ(References(kFile), 0);  // dropped with the element
  }
}

TEST_F(UiElementTest, NodeWithoutAnimationLeavesNoPlayer) {
  kxUiAnm anm(1);
  EXPECT_EQ(anm.Load(kFile, "plain", 0), 0);
  EXPECT_EQ(anm.GetPlayer(), nullptr);
  EXPECT_EQ(anm.playState, kxUiAnm::kRunning);
  EXPECT_EQ(References(kFile), 0);
  EXPECT_EQ(anm.IsAtEnd(), 1);
  EXPECT_EQ(anm.GetTime(), 0);
  EXPECT_EQ(anm.GetEndTime(), 0);
  EXPECT_EQ(anm.GetSpeed(), 1.0f);
  anm.PlayTo(500);
  EXPECT_EQ(anm.playToTarget, 0);
  anm.CtrlIfActive();
  anm.RequestDraw();
  anm.DrawIfRequested();  // nothing to draw, nothing to crash
  EXPECT_EQ(anm.GetWidth(), 0.0f);
  kxUiAnm missingFile(1);
  EXPECT_EQ(missingFile.Load("data/ui/none", "frame_anm", 0), 0);
}

// Each element looked up by name and not found is handed to the lookup
// hook with its file, chunk type, name and whether the file was loaded; a
// found one is not, and an empty name (an element that carries only its
// parts) looks nothing up at all.
TEST_F(UiElementTest, MissedLookupsAreReportedAndAnEmptyNameLooksNothingUp) {
  static std::vector<std::string> misses;
  misses.clear();
  kxUiObject::SetLookupMissHook([](const char* path, const char* type, const char* name, int32_t loaded) {
    misses.push_back(std::string(path) + " " + type + " " + name + " " + std::to_string(loaded));
  });
  const struct {
    const char* what;
    bool clump;
    const char* file;
    const char* name;
    const char* miss;  // null: nothing reported
  } cases[] = {
      {"a found animation", false, kFile, "frame_anm", nullptr},
      {"a clump without animation", false, kFile, "plain", "data/ui/elements zokxChunkAnm plain 1"},
      {"a name the file lacks", true, kFile, "missing", "data/ui/elements zokxChunkClump missing 1"},
      {"a file not loaded", false, "data/ui/none", "frame_anm", "data/ui/none zokxChunkAnm frame_anm 0"},
      {"an empty animation name", false, kFile, "", nullptr},
      {"an empty model name", true, kFile, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    misses.clear();
    if (c.clump) {
      kxUiClump clump(1);
      clump.Load(c.file, c.name);
    } else {
      kxUiAnm anm(1);
      anm.Load(c.file, c.name, 0);
    }
    EXPECT_EQ(misses, c.miss != nullptr ? std::vector<std::string>{c.miss} : std::vector<std::string>{});
    EXPECT_EQ(References(kFile), 0) << "no reference kept after the element";
  }
  kxUiObject::SetLookupMissHook(nullptr);
}

TEST_F(UiElementTest, PlayToClampsAndStopsBothWays) {
  kxUiAnm forward(1);
  ASSERT_EQ(forward.Load(kFile, "frame_anm", 0), 1);
  forward.PlayTo(kEnd + 1000);
  EXPECT_EQ(forward.playToTarget, kEnd);  // clamped to the end
  forward.PlayTo(120);
  EXPECT_EQ(Run(forward, 3), (std::vector<int32_t>{50, 100, 120}));  // the passed target is the time
  EXPECT_EQ(forward.playState, kxUiAnm::kStopped);
  EXPECT_EQ(forward.playToActive, 0);
  EXPECT_EQ(Run(forward, 1), std::vector<int32_t>{120});

  // Backwards from the end to 0.
  kxUiAnm backward(1);
  ASSERT_EQ(backward.Load(kFile, "frame_anm", 0), 1);
  backward.SetTime(kEnd);
  backward.Play();
  backward.SetSpeed(-1.0f);
  EXPECT_TRUE(backward.IsReversed());
  backward.PlayTo(0);
  std::vector<int32_t> times = Run(backward, 61);
  EXPECT_EQ(times.front(), kEnd - 50);
  EXPECT_EQ(times.back(), 0);
  EXPECT_EQ(backward.playState, kxUiAnm::kStopped);
  EXPECT_EQ(backward.IsAtEnd(), 1);
  EXPECT_EQ(backward.IsFinished(), 1);
}

TEST_F(UiElementTest, LoopRanges) {
  struct Case {
    const char* name;
    int32_t start, end;
    std::vector<int32_t> times;
  };
  const Case cases[] = {
      {"jumps back when the end is reached", 10, 100, {50, 10, 60, 10, 60}},
      {"start equal to the end never jumps", 100, 100, {50, 100, 150, 200, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiAnm anm(1);
    ASSERT_EQ(anm.Load(kFile, "frame_anm", 0), 1);
    anm.SetLoopRange(c.start, c.end);
    EXPECT_EQ(anm.IsLooping(), 1);
    EXPECT_EQ(Run(anm, 5), c.times);
  }
  // A whole-animation loop runs past the end; play-to overrides the loop.
  kxUiAnm all(1);
  ASSERT_EQ(all.Load(kFile, "frame_anm", 0), 1);
  all.SetLoopAll(1);
  EXPECT_EQ(all.loopEnd, kEnd);
  Run(all, 61);
  EXPECT_EQ(all.GetTime(), 50);
  EXPECT_EQ(all.playState, kxUiAnm::kRunning);
  all.PlayTo(200);
  EXPECT_EQ(all.IsLooping(), 0);
  // The chunk's own loop bit.
  kxUiAnm looping(1);
  ASSERT_EQ(looping.Load(kFile, "frame_loop", 0), 1);
  EXPECT_EQ(looping.IsLooping(), 1);
  EXPECT_EQ(looping.IsAtEnd(), 0);
}

TEST_F(UiElementTest, HoldStopAndPlayFromFrame) {
  kxUiAnm anm(1);
  ASSERT_EQ(anm.Load(kFile, "frame_anm", 0), 1);
  Run(anm, 2);
  anm.SetTime(500);
  EXPECT_EQ(anm.playState, kxUiAnm::kHeld);
  EXPECT_EQ(Run(anm, 2), (std::vector<int32_t>{500, 500}));
  anm.PlayFromFrame(30);  // frame 30 at 60 a second: 1500 units
  EXPECT_EQ(anm.playState, kxUiAnm::kRunning);
  EXPECT_EQ(Run(anm, 1), std::vector<int32_t>{1550});
  anm.SetFrame(6);  // held again
  EXPECT_EQ(anm.GetTime(), 300);
  EXPECT_EQ(anm.playState, kxUiAnm::kHeld);
  anm.Stop();
  EXPECT_EQ(anm.GetTime(), 0);
  EXPECT_EQ(anm.IsFinished(), 1);
}

TEST_F(UiElementTest, HideAtEndHidesOnTheNextFrame) {
  kxUiAnm anm(1);
  ASSERT_EQ(anm.Load(kFile, "frame_anm", 0), 1);
  anm.hideAtEnd = 1;
  anm.SetTime(kEnd - 50);
  anm.Play();
  anm.CtrlIfActive();  // reaches the end and stops
  EXPECT_EQ(anm.GetTime(), kEnd);
  EXPECT_EQ(anm.playState, kxUiAnm::kStopped);
  EXPECT_EQ(anm.visible, 1);
  anm.CtrlIfActive();
  EXPECT_EQ(anm.visible, 0);
  EXPECT_EQ(anm.active, 0);
}

TEST_F(UiElementTest, OffsetPostScaleAndMirror) {
  kxUiAnm anm(1);
  ASSERT_EQ(anm.Load(kFile, "frame_anm", 0), 1);
  anm.Hold();
  anm.SetPosition(100, 0, 0);
  const zokxVector3 offset(0, 30, 0);
  anm.SetOffset(&offset);
  anm.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(anm, "dummy").y, 30.0f);
  // A post scale doubles the node's distance from the origin of the
  // element; the offset stays (both adjustments on).
  anm.SetPostScale(zokxVector3(2, 2, 2));
  anm.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(anm, "dummy").x, 120.0f);
  EXPECT_FLOAT_EQ(NodePosition(anm, "dummy").y, 30.0f);

  // Without a non-zero offset ever given, an offset set back to zero turns
  // the adjustment (and so the post scale) off.
  kxUiAnm other(1);
  ASSERT_EQ(other.Load(kFile, "frame_anm", 0), 1);
  other.Hold();
  const zokxVector3 tiny(1e-4f, 0, 0), zero(0, 0, 0);
  other.SetOffset(&tiny);
  other.SetPostScale(zokxVector3(2, 2, 2));
  other.CtrlIfActive();
  EXPECT_NEAR(NodePosition(other, "dummy").x, 20.0f, 1e-3f);
  other.SetOffset(&zero);
  EXPECT_EQ(other.adjustSwitch, 0);
  other.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(other, "dummy").x, 10.0f);

  // Mirroring about y, twice: back to normal and off.
  kxUiAnm mirrored(1);
  ASSERT_EQ(mirrored.Load(kFile, "frame_anm", 0), 1);
  mirrored.Hold();
  mirrored.MirrorX();
  EXPECT_EQ(mirrored.mirrorActive, 1);
  mirrored.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(mirrored, "dummy").x, -10.0f);
  mirrored.MirrorX();
  EXPECT_EQ(mirrored.mirrorActive, 0);
  mirrored.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(mirrored, "dummy").x, 10.0f);
}

TEST_F(UiElementTest, ReplaceFileKeepsThePlayerAndMovesTheReference) {
  kxUiAnm anm(1);
  ASSERT_EQ(anm.Load(kFile, "frame_anm", 0), 1);
  zokxAnmCore* player = anm.GetPlayer();
  anm.SetLoopRange(10, 100);
  anm.PlayTo(500);
  Run(anm, 2);
  EXPECT_FLOAT_EQ(anm.GetWidth(), 40.0f);
  anm.ReplaceFile(kOtherFile, "frame_anm");
  EXPECT_EQ(anm.GetPlayer(), player);
  EXPECT_EQ(anm.GetEndTime(), 2 * kEnd);
  EXPECT_EQ(anm.GetTime(), 0);
  EXPECT_EQ(anm.loopActive, 0);
  EXPECT_EQ(anm.playToActive, 0);
  EXPECT_EQ(anm.width, -1.0f);
  EXPECT_EQ(References(kFile), 0);
  EXPECT_EQ(References(kOtherFile), 1);
  EXPECT_FLOAT_EQ(NodePosition(anm, "dummy").y, 5.0f);
  // A node the file does not have changes only the node name.
  anm.ReplaceFile(kFile, "plain");
  EXPECT_EQ(anm.nodeName, zokxString("plain"));
  EXPECT_EQ(References(kOtherFile), 1);
  EXPECT_EQ(References(kFile), 0);
}

// The follower's local matrix under each mode, when the followed node
// moves by 0.0005 (no change) and by 5.
TEST_F(UiElementTest, FollowModes) {
  struct Case {
    const char* mode;
    bool keepsOwnScale;  // the follower's own scale survives the follow
    bool takesScale;     // the node's scale (2) is taken
  };
  const Case cases[] = {
      {"pos", false, false}, {"matrix", false, true}, {"pos_only", true, false}, {"pos_scale", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    kxUiAnm target(1);
    ASSERT_EQ(target.Load(kFile, "frame_anm", 0), 1);
    target.Hold();
    target.SetScale(2, 2, 2);
    target.SetPosition(100, 0, 0);
    target.CtrlIfActive();
    kxUiAnm follower(1);
    ASSERT_EQ(follower.Load(kFile, "frame_anm", 0), 1);
    follower.Hold();
    follower.SetScale(3, 3, 3);
    follower.AttachTo(&target, "dummy", c.mode, 0);
    ASSERT_NE(follower.GetFollowNode(), nullptr);
    follower.CtrlIfActive();
    const zokxMatrix44& L = follower.GetMatrix();
    EXPECT_FLOAT_EQ(L.GetTranslation().x, 120.0f);
    const float scale = c.keepsOwnScale ? 3.0f : (c.takesScale ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(L.GetAxisX().Length(), scale);

    auto* rule = c.mode == std::string("pos")        ? &kxUiFollowPos
                 : c.mode == std::string("matrix")   ? &kxUiFollowWholeMatrix
                 : c.mode == std::string("pos_only") ? &kxUiFollowPosOnly
                                                     : &kxUiFollowPosScale;
    zokxMatrix44 local = L, world = target.GetNode(zokxChunkKey::Make("dummy"))->GetWorldMatrix();
    world.m[0][3] += 0.0005f;
    EXPECT_EQ(rule(local, world), 0);
    world.m[0][3] += 5.0f;
    EXPECT_EQ(rule(local, world), 1);
    EXPECT_NEAR(local.GetTranslation().x, 125.0005f, 1e-3f);
  }
  // An unknown mode leaves the link without a follow function.
  kxUiAnm target(1), follower(1);
  ASSERT_EQ(target.Load(kFile, "frame_anm", 0), 1);
  ASSERT_EQ(follower.Load(kFile, "frame_anm", 0), 1);
  target.SetPosition(50, 0, 0);
  target.CtrlIfActive();
  follower.AttachTo(&target, "dummy", "fit", 0);
  follower.CtrlIfActive();
  EXPECT_FLOAT_EQ(follower.GetMatrix().GetTranslation().x, 0.0f);
}

TEST_F(UiElementTest, FollowedNodeMovesTheFollowerAndItsOpacity) {
  kxUiAnm target(1);
  ASSERT_EQ(target.Load(kFile, "frame_anm", 0), 1);
  target.Hold();
  target.CtrlIfActive();
  kxUiClump follower(1);
  ASSERT_EQ(follower.Load(kFile, "plain"), 1);
  follower.AttachTo(&target, "dummy", "pos", 1);
  target.SetAlpha(0.5f);
  follower.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(follower, "top").x, 10.0f);
  EXPECT_FLOAT_EQ(follower.GetAlpha(), 0.5f);
  target.SetPosition(0, 40, 0);
  target.CtrlIfActive();
  follower.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(follower, "top").y, 40.0f);
  follower.ReleaseChild();
  target.SetPosition(0, 80, 0);
  target.CtrlIfActive();
  follower.CtrlIfActive();
  EXPECT_FLOAT_EQ(NodePosition(follower, "top").y, 40.0f);
}

TEST_F(UiElementTest, ClumpElement) {
  kxUiClump clump(1);
  EXPECT_EQ(clump.GetWidth(), 0.0f);
  ASSERT_EQ(clump.Load(kFile, "frame"), 1);
  EXPECT_EQ(References(kFile), 1);
  ASSERT_NE(clump.GetClump(), nullptr);
  EXPECT_FLOAT_EQ(clump.GetWidth(), 40.0f);
  EXPECT_FLOAT_EQ(clump.GetHeight(), 20.0f);

  // SetMatrixNow with a post scale: the scaled matrix at once, without Ctrl.
  clump.SetPostScale(zokxVector3(2, 2, 1));
  zokxMatrix44 m;
  m.SetTranslation(300, 100, 0);
  clump.SetMatrixNow(m);
  EXPECT_FLOAT_EQ(NodePosition(clump, "dummy").x, 320.0f);
  EXPECT_FLOAT_EQ(clump.GetClump()->GetWorldMatrix().GetAxisX().Length(), 2.0f);

  // Following with "pos": no rotation or scale of its own is kept.
  kxUiAnm target(1);
  ASSERT_EQ(target.Load(kFile, "frame_anm", 0), 1);
  target.SetPosition(50, 60, 0);
  target.CtrlIfActive();
  kxUiClump follower(1);
  ASSERT_EQ(follower.Load(kFile, "plain"), 1);
  zokxMatrix44 turned;
  zokxMatrix44::RotationZ(turned, 0.5f);
  zokxMatrix44::ScaleInPlace(turned, zokxVector3(3, 3, 3));
  follower.SetMatrix(turned);
  follower.AttachTo(&target, "dummy", "pos", 0);
  follower.CtrlIfActive();
  const zokxMatrix44& world = follower.GetClump()->GetWorldMatrix();
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(world, zokxMatrix44(1, 0, 0, 60, 0, 1, 0, 60, 0, 0, 1, 0, 0, 0, 0, 1)));
  // "pos_scale" is not a clump mode.
  follower.AttachTo(&target, "dummy", "pos_scale", 0);
  EXPECT_EQ(follower.attachment->follow, nullptr);

  // A second load keeps the clump but resets the matrix; a missing node
  // leaves an empty element.
  zokxClump* made = clump.GetClump();
  EXPECT_EQ(clump.Load(kFile, "frame"), 1);
  EXPECT_EQ(clump.GetClump(), made);
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(clump.GetMatrix(), zokxMatrix44()));
  kxUiClump empty(1);
  EXPECT_EQ(empty.Load(kFile, "frame_anm"), 0);
  empty.CtrlIfActive();
  EXPECT_EQ(empty.GetHeight(), 0.0f);
  EXPECT_EQ(empty.GetAlpha(), 0.0f);
}

TEST_F(UiElementTest, ListMakersAppendWhatTheyMake) {
  kxUiObjectList list;
  kxUiAnm* anm = list.CreateAnm(kFile, "frame_anm", 2);
  kxUiClump* clump = list.CreateClump(kFile, "frame", 3);
  kxUiSprite* plain = list.CreateSprite(nullptr, nullptr, 4);
  kxUiAnm* missing = list.CreateAnm(kFile, "plain", 2);
  ASSERT_NE(anm, nullptr);
  ASSERT_NE(clump, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(missing, nullptr);  // made and listed even without its chunk
  EXPECT_EQ(list.GetCount(), 4u);
  EXPECT_NE(anm->GetPlayer(), nullptr);
  EXPECT_EQ(missing->GetPlayer(), nullptr);
  EXPECT_NE(clump->GetClump(), nullptr);
  EXPECT_EQ(clump->GetLayerIndex(), 3);
  EXPECT_EQ(plain->sourceKind, 0);
  EXPECT_EQ(plain->textureId, 0x10000001u);
  EXPECT_EQ(References(kFile), 2);

  kxUiClump* attached = list.CreateClumpAttached(kFile, "plain", "dummy", anm, "pos");
  kxUiAnm* loose = list.CreateAnmAttached(kFile, "frame_anm", nullptr, anm, "pos");
  ASSERT_NE(attached, nullptr);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(attached->GetLayerIndex(), 5);
  ASSERT_NE(attached->attachment, nullptr);
  EXPECT_EQ(attached->attachment->node, anm->GetNode(zokxChunkKey::Make("dummy")));
  EXPECT_EQ(loose->GetFollowNode(), nullptr);
  list.Clear();
  EXPECT_EQ(References(kFile), 0);

  // The helper's sprite is in no list.
  kxUiSprite* helper = kxUiObjectHelper::CreateSprite(nullptr, nullptr, 5);
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(list.GetCount(), 0u);
  delete helper;
}

TEST_F(UiElementTest, ModelSizeFromTheChunksBox) {
  zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(kFile);
  ASSERT_NE(document, nullptr);
  auto* model = static_cast<zokxChunkModel*>(document->FindChunk(&zokxChunkTypeModel, "frame_model"));
  ASSERT_NE(model, nullptr);
  zokxVector2 size(-1, -1);
  kxUiGetModelSize(&size, model);
  EXPECT_FLOAT_EQ(size.x, 40.0f);
  EXPECT_FLOAT_EQ(size.y, 20.0f);
  kxUiGetModelSize(&size, nullptr);
  EXPECT_EQ(size.x, 0.0f);
}

// A layout's animation and clump items make their elements from the file
// and bind the clump to the animation's node.
std::vector<uint8_t> g_layout;
bool FindLayout(const char*, const char* name, const uint8_t** data, int32_t* size) {
  if (std::string(name) != "screen") return false;
  *data = g_layout.data();
  *size = static_cast<int32_t>(g_layout.size());
  return true;
}

TEST_F(UiElementTest, LayoutItemsMakeAnimationAndClumpElements) {
  testsupport::UiLayoutEntry anm, clump;
  anm.name = "anm";
  anm.createAtLoad = 1;
  anm.type = "ANM";
  anm.nodeName = "frame_anm";
  anm.file = "elements";
  anm.layer = 2;
  clump.name = "clump";
  clump.createAtLoad = 1;
  clump.type = "CLUMP";
  clump.nodeName = "plain";
  clump.layer = 3;
  clump.bindMode = "POS";
  clump.parentName = "anm";
  clump.parentNodeName = "dummy";
  g_layout = testsupport::UiLayoutBuilder().Add(anm).Add(clump).Build();
  kxTgbinAccess access;
  access.findBinaryChunk = &FindLayout;
  kxSetTgbinAccess(&access);
  manager_.Init();  // the keyword tables
  {
    kxUiLayout layout;
    ASSERT_TRUE(layout.Load("data/ui/screen", "screen"));
    auto* madeAnm = dynamic_cast<kxUiAnm*>(layout.FindItem("anm")->element);
    auto* madeClump = dynamic_cast<kxUiClump*>(layout.FindItem("clump")->element);
    ASSERT_NE(madeAnm, nullptr);
    ASSERT_NE(madeClump, nullptr);
    EXPECT_NE(madeAnm->GetPlayer(), nullptr);
    EXPECT_EQ(madeAnm->GetLayerIndex(), 2);
    EXPECT_NE(madeClump->GetClump(), nullptr);
    EXPECT_EQ(References(kFile), 2);
    madeAnm->SetPosition(0, 30, 0);
    madeAnm->CtrlIfActive();
    madeClump->CtrlIfActive();
    EXPECT_FLOAT_EQ(NodePosition(*madeClump, "top").x, 10.0f);
    EXPECT_FLOAT_EQ(NodePosition(*madeClump, "top").y, 30.0f);
  }
  EXPECT_EQ(References(kFile), 0);
  kxSetTgbinAccess(nullptr);
}

// The tint of the matrix elements: the models draw under a draw parameter
// of the tint's colour and alpha; the caller's parameter comes back after.
TEST(UiTint, DrawsUnderTheTintsParameterAndRestoresTheCallers) {
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
  zokxDrawEnvParam callers;
  env->PushScope();
  env->PushDrawParam(&callers);
  struct Case {
    const char* name;
    float alpha;  // as given to the tint
    bool pushed;
  };
  for (const Case& c : {Case{"opaque tint", 1.5f, true}, Case{"half tint", 0.5f, true}, Case{"no alpha", 0, false}}) {
    SCOPED_TRACE(c.name);
    kxUiTint tint;
    tint.Set(0.25f, 0.5f, 0.75f, c.alpha);
    const zokxDrawEnvParam* seen = nullptr;
    kxUiDrawTinted(&tint, [&] { seen = static_cast<const zokxDrawEnvParam*>(env->GetParam(0)); });
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen == &callers, !c.pushed);
    if (c.pushed) {
      EXPECT_EQ(seen->colour[1], 0.5f);
      EXPECT_EQ(seen->start, 0.0f);
      EXPECT_EQ(seen->end, 1.0f);
      EXPECT_EQ(seen->third, c.alpha > 1 ? 1.0f : c.alpha);  // clamped to 0-1
    }
    EXPECT_EQ(env->GetParam(0), &callers);
  }
  const zokxDrawEnvParam* seen = nullptr;
  kxUiDrawTinted(nullptr, [&] { seen = static_cast<const zokxDrawEnvParam*>(env->GetParam(0)); });
  EXPECT_EQ(seen, &callers);
  env->PopScope();
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

}  // namespace

namespace {

// A chain of followers, each hanging by "matrix" from a node of the one
// before: a slide whose root comes in from (1920, 330) to (640, 330), a
// board with its anchor at (-390, -110), a panel with its label node at
// (0, 30), and a label.
class NestedFollowTest : public UiElementTest {
 protected:
  static constexpr const char* kNested = "data/ui/nested";
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiElementTest::SetUp());
    UiFileBuilder b("data/ui/nested.tgbin");
    const uint32_t slide = b.AddClump("slide", {{"root"}, {"dmy_board", 0, {0, 0, 0}}});
    b.AddAnm("slide", {slide}, 300, false,
             {{0,
               0,
               {testsupport::AnmFrameCurve(
                   0, 6, {{0, {1920, 330, 0}}, {300, {640, 330, 0}}, {0xFFFFFFFFu, {640, 330, 0}}})}}});
    b.AddAnm("board", {b.AddClump("board", {{"root"}, {"dmy_panel", 0, {-390, -110, 0}}})}, 100, false);
    b.AddAnm("panel", {b.AddClump("panel", {{"root"}, {"dmy_label", 0, {0, 30, 0}}})}, 100, false);
    b.AddAnm("label", {b.AddClump("label", {{"root"}})}, 100, false);
    ASSERT_TRUE(sys_.Write("data/ui/nested.tgbin", b.Write()));
    resources_.RequestLoad(kNested, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kNested), 2u);
  }
};

}  // namespace

// The slide's animated root carries one, two or three levels of followers
// with either player kind: each level adds its own node once, at the
// slide's start, half way and at its end.
TEST_F(NestedFollowTest, EachLevelAddsItsNodeToTheAnimatedRootOnce) {
  struct Level {
    const char* node;  // of the element before
    const char* anm;
    float x, y;  // the follower's place once the slide stands
  };
  const Level levels[] = {
      {"dmy_board", "board", 640, 330}, {"dmy_panel", "panel", 250, 220}, {"dmy_label", "label", 250, 250}};
  struct Case {
    const char* name;
    int32_t kind;
    int32_t depth;
  } const cases[] = {{"one level, plain player", 0, 1},
                     {"two levels, plain player", 0, 2},
                     {"three levels, plain player", 0, 3},
                     {"one level, full player", 1, 1},
                     {"three levels, full player", 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiAnm slide(1);
    ASSERT_EQ(slide.Load(kNested, "slide", c.kind), 1);
    std::vector<std::unique_ptr<kxUiAnm>> chain;
    kxUiAnm* parent = &slide;
    for (int32_t i = 0; i < c.depth; ++i) {
      chain.push_back(std::make_unique<kxUiAnm>(1));
      ASSERT_EQ(chain.back()->Load(kNested, levels[i].anm, c.kind), 1);
      chain.back()->Hold();
      chain.back()->AttachTo(parent, levels[i].node, "matrix", 0);
      parent = chain.back().get();
    }
    const auto run = [&] {
      slide.CtrlIfActive();
      for (auto& follower : chain) follower->CtrlIfActive();
    };
    struct Time {
      int32_t time;
      float dx;  // the slide's distance still to go
    } const times[] = {{0, 1280}, {150, 640}, {300, 0}};
    for (const Time& t : times) {
      SCOPED_TRACE(t.time);
      slide.SetTime(t.time);
      slide.Hold();
      run();
      for (int32_t i = 0; i < c.depth; ++i) {
        const zokxVector3 at = NodePosition(*chain[i], "root");
        EXPECT_NEAR(at.x, levels[i].x + t.dx, 0.01f) << levels[i].anm;
        EXPECT_NEAR(at.y, levels[i].y, 0.01f) << levels[i].anm;
        EXPECT_FLOAT_EQ(chain[i]->GetMatrix().GetAxisX().Length(), 1.0f) << levels[i].anm;
      }
    }
  }
}
