// The cutscene's UI element tracks (clump, UI animation, sprite and text),
// stepped the way the demo state steps them (current frame, then a run),
// over the generated "adv_test" UI file, the common font of the widget
// fixture and a sound system that records its music calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "advscriptbuilder.h"
#include "cmn/kxgame.h"
#include "demo/clump/kxdemoclumpstate.h"
#include "demo/message/kxdemotextstate.h"
#include "demo/sprite/kxdemospritestate.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxlodemodemostate.h"
#include "demo/uianm/kxdemouianmstate.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "model/zokxclump.h"
#include "slotsound.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"
#include "uiwidgetfixture.h"
#include "zokxhash.h"

namespace {

using testsupport::kAdvTestUiPath;

// The slot sound with the voice stops recorded as well.
class DemoUiSound : public testsupport::SlotSound {
 public:
  void StopBgm(int32_t player) override { calls.push_back("StopBgm " + std::to_string(player)); }
};

class DemoUiTracksTest : public testsupport::UiWidgetFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWidgetFixture::SetUp());
    ASSERT_TRUE(sys_.Write(kAdvTestUiPath, testsupport::BuildAdvTestUiFile()));
    resources_.RequestLoad(kAdvTestUiPath, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kAdvTestUiPath), 2u);
    kxSndSys::SetInstance(&sound_);
    savedInfo_ = kxGame::Get().owned.demoInfo;
    kxGame::Get().owned.demoInfo = &info_;
    ctrl_ = ZOKX_NEW kxDemoCtrl();
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    ASSERT_EQ(kxLoDemoDemoState::GetCurrent(), demo_);
    std::vector<testsupport::MessageRecordSpec> records(2);
    records[0].id = "ADV_UI_CAPTION";
    records[0].text = "Caption";
    records[0].bgmId = 7;
    records[0].bgmCue = 3;
    records[1].id = "ADV_UI_OTHER";
    records[1].text = "Other";
    demoPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageDemoUi"), "messageDemoUi", -1, demoPayload_.data(),
                              static_cast<uint32_t>(demoPayload_.size()));
  }
  void TearDown() override {
    ctrl_->demoState = nullptr;
    zokxDestroy(demo_);
    zokxDestroy(ctrl_);
    kxGame::Get().owned.demoInfo = savedInfo_;
    kxSndSys::SetInstance(nullptr);
    UiWidgetFixture::TearDown();
  }

  static void RunAt(kxDemoTrackBase& track, int32_t frame) {
    track.currentFrame = frame;
    track.RunStates();
  }
  static kxDemoClumpKey ClumpKey(int32_t frame, int32_t row) {
    kxDemoClumpKey k;
    k.startFrame = frame;
    k.row = row;
    return k;
  }
  static kxDemoClumpKey CreateKey(int32_t frame, const char* name, const char* node, const char* parentName = "",
                                  const char* parentNode = "") {
    kxDemoClumpKey k = ClumpKey(frame, kxDemoClumpState::kCreate);
    k.name.assign(name);
    k.file.assign(kAdvTestUiPath);
    k.node.assign(node);
    k.parentName.assign(parentName);
    k.parentNode.assign(parentNode);
    return k;
  }
  // A clump track of the demo state's list, made at once at `offset`.
  kxDemoClumpState* AddFrameTrack(int32_t list, const char* name, const zokxVector3& offset) {
    auto* track = ZOKX_NEW kxDemoClumpState();
    track->nameKey = NameCrc32String(name);
    demo_->AddListTrack(list, track);
    track->Create(name, kAdvTestUiPath, "adv_test_ui_frame", "", "");
    track->SetPosition(offset);
    return track;
  }
  static zokxVector3 Translation(const zokxMatrix44& m) { return zokxVector3(m.m[0][3], m.m[1][3], m.m[2][3]); }

  DemoUiSound sound_;
  kxDemoInfo info_;
  kxDemoInfo* savedInfo_ = nullptr;
  kxDemoCtrl* ctrl_ = nullptr;
  kxLoDemoDemoState* demo_ = nullptr;
  std::vector<uint8_t> demoPayload_;
};

#define EXPECT_VEC3(v, X, Y, Z) \
  do {                          \
    EXPECT_FLOAT_EQ((v).x, X);  \
    EXPECT_FLOAT_EQ((v).y, Y);  \
    EXPECT_FLOAT_EQ((v).z, Z);  \
  } while (0)

// ---- clump

TEST_F(DemoUiTracksTest, ClumpKeysOfOneFrameAllActBeforeTheFirstDraw) {
  kxDemoClumpState track;
  const kxDemoClumpKey create = CreateKey(5, "frame", "adv_test_ui_frame");
  kxDemoClumpKey pos = ClumpKey(5, kxDemoClumpState::kSetPos);
  pos.position = zokxVector3(10.0f, 20.0f, 0.0f);
  kxDemoClumpKey scale = ClumpKey(5, kxDemoClumpState::kSetScale);
  scale.scale = zokxVector3(2.0f, 3.0f, 1.0f);
  for (const kxDemoClumpKey* k : std::initializer_list<const kxDemoClumpKey*>{&create, &pos, &scale})
    track.AddClumpKey(k);
  track.NextKey();
  RunAt(track, 4);
  EXPECT_EQ(track.element, nullptr) << "nothing before the keys' frame";
  RunAt(track, 5);
  auto* clump = IsKindOf<kxUiClump>(track.element);
  ASSERT_NE(clump, nullptr);
  ASSERT_NE(clump->GetClump(), nullptr) << "the clump of the UI file";
  EXPECT_EQ(track.nameKey, NameCrc32String("frame"));
  EXPECT_VEC3(clump->offset, 10.0f, 20.0f, 0.0f);
  EXPECT_VEC3(clump->postScale, 2.0f, 3.0f, 1.0f);
  EXPECT_EQ(clump->dirty, 0) << "the placement is rebuilt before any draw";
  EXPECT_EQ(track.nextKeyIndex, 3);
}

// One FADE key of a track kind, then a marker key that shows when the next
// key is taken.
TEST_F(DemoUiTracksTest, FadesReachTheirLevelsAndTakeTheNextKeyAtTheirEndFrame) {
  enum Kind { kClump, kUiAnm, kSprite };
  struct Probe {
    int32_t frame;
    float level;
    bool nextTaken;
  };
  struct Case {
    const char* name;
    Kind kind;
    int32_t mode, start, end;
    std::vector<Probe> probes;
  } cases[] = {
      {"clump fade in 10-20", kClump, 0, 10, 20, {{10, 0.0f, false}, {15, 0.5f, false}, {20, 1.0f, true}}},
      {"clump fade with start = end, mode 0", kClump, 0, 10, 10, {{10, 0.0f, true}}},
      {"clump fade with start = end, mode 1", kClump, 1, 10, 10, {{10, 0.0f, true}}},
      {"clump fade of another mode stays 0", kClump, 4, 0, 10, {{5, 0.0f, false}, {10, 0.0f, true}}},
      {"UI animation fade in 40-60", kUiAnm, 0, 40, 60, {{45, 0.25f, false}, {60, 1.0f, true}}},
      {"UI animation fade with start = end", kUiAnm, 1, 30, 30, {{30, 0.0f, true}}},
      {"sprite fade out 100-120", kSprite, 1, 100, 120, {{100, 1.0f, false}, {110, 0.5f, false}, {120, 0.0f, true}}},
      {"sprite fade with start = end", kSprite, 0, 50, 50, {{50, 0.0f, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<float()> level;
    std::function<bool()> nextTaken;
    kxDemoClumpState clump;
    kxDemoUiAnmState anm;
    kxDemoSpriteState sprite;
    kxDemoTrackBase* track = nullptr;
    if (c.kind == kSprite) {
      sprite.Create("pic", kAdvTestUiPath, "adv_test_ui_pic");
      kxDemoSpriteKey fade;
      fade.time = c.start;
      fade.duration = c.end;
      fade.fadeKind = c.mode;
      fade.command = kxDemoSpriteState::kFade;
      kxDemoSpriteKey marker;
      marker.time = c.start;
      marker.position[0] = 77.0f;
      marker.command = kxDemoSpriteState::kSetPos;
      sprite.AddSpriteKey(fade);
      sprite.AddSpriteKey(marker);
      level = [&] { return sprite.element->colour.a; };
      nextTaken = [&] { return sprite.element->position.x == 77.0f; };
      track = &sprite;
      sprite.NextKey();
    } else {
      kxDemoClumpState& ui = c.kind == kClump ? clump : static_cast<kxDemoClumpState&>(anm);
      ui.Create("ui", kAdvTestUiPath, c.kind == kClump ? "adv_test_ui_frame" : "adv_test_ui_mark", "", "");
      kxDemoClumpKey fade = ClumpKey(c.start, kxDemoClumpState::kFade);
      fade.endFrame = c.end;
      fade.fadeMode = c.mode;
      kxDemoClumpKey marker = ClumpKey(c.start, kxDemoClumpState::kSetPos);
      marker.position = zokxVector3(77.0f, 0.0f, 0.0f);
      ui.AddClumpKey(&fade);
      ui.AddClumpKey(&marker);
      if (c.kind == kClump)
        level = [&] { return IsKindOf<kxUiClump>(clump.element)->clump->value; };
      else
        level = [&] { return anm.GetAnm()->GetAlpha(); };
      nextTaken = [&ui] { return ui.nextKeyIndex == 2; };
      track = &ui;
      ui.NextKey();
    }
    for (const Probe& p : c.probes) {
      RunAt(*track, p.frame);
      const float got = level();
      EXPECT_FALSE(std::isnan(got)) << "at " << p.frame;
      EXPECT_FLOAT_EQ(got, p.level) << "at " << p.frame;
      EXPECT_EQ(nextTaken(), p.nextTaken) << "at " << p.frame;
    }
  }
}

TEST_F(DemoUiTracksTest, TimedClumpKeysStartPastTheirFrameAndEndAtStartPlusLength) {
  struct Case {
    const char* name;
    int32_t row;
    int32_t start, endFrame;
    int32_t currentAtStart;  // the frame the key is taken at
    int32_t tweenStartsAt;   // -1: no tween
    int32_t nextKeyAt;       // the first frame whose run takes the next key
  } cases[] = {
      {"MOVE taken at its own frame starts one run later", kxDemoClumpState::kMove, 10, 5, 10, 11, 15},
      {"MOVE with start 100 and length 20 ends at 120", kxDemoClumpState::kMove, 100, 20, 101, 101, 120},
      {"SCALE waits the same way", kxDemoClumpState::kScale, 10, 5, 10, 11, 15},
      {"FADE with the same fields ends at once (20 is past)", kxDemoClumpState::kFade, 100, 20, 100, -1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoClumpState track;
    track.Create("frame", kAdvTestUiPath, "adv_test_ui_frame", "", "");
    kxDemoClumpKey timed = ClumpKey(c.start, c.row);
    timed.endFrame = c.endFrame;
    timed.position = zokxVector3(100.0f, 0.0f, 0.0f);
    timed.scale = zokxVector3(3.0f, 3.0f, 3.0f);
    // The next key hides the element: that shows when it is taken.
    kxDemoClumpKey marker = ClumpKey(0, kxDemoClumpState::kSetDraw);
    marker.draw = 0;
    track.AddClumpKey(&timed);
    track.AddClumpKey(&marker);
    int32_t started = -1, taken = -1;
    track.currentFrame = c.currentAtStart;
    track.NextKey();
    for (int32_t frame = c.currentAtStart; frame <= c.start + c.endFrame + 2 && taken < 0; ++frame) {
      if (frame > c.currentAtStart) RunAt(track, frame);
      const kxDemoTween& tween = c.row == kxDemoClumpState::kScale ? track.scaleTween : track.moveTween;
      if (started < 0 && tween.running != 0) started = frame;
      if (track.element->visible == 0) taken = frame;
    }
    EXPECT_EQ(started, c.tweenStartsAt);
    EXPECT_EQ(taken, c.nextKeyAt);
  }
}

TEST_F(DemoUiTracksTest, AMoveOfTenRunsIsHalfwayAfterFiveAndAtItsTargetAfterTen) {
  struct Case {
    const char* name;
    int32_t curve;
    float atFive;
  } cases[] = {{"linear", 0, 50.0f}, {"ease-out", 2, 100.0f * std::sin(0.5f * 1.5707964f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoClumpState track;
    const kxDemoClumpKey create = CreateKey(0, "frame", "adv_test_ui_frame");
    track.AddClumpKey(&create);
    kxDemoClumpKey move = ClumpKey(0, kxDemoClumpState::kMove);
    move.endFrame = 10;
    move.curve = c.curve;
    move.position = zokxVector3(100.0f, -40.0f, 0.0f);
    track.AddClumpKey(&move);
    track.NextKey();
    RunAt(track, 0);  // made; the move waits for frame 1
    auto* clump = IsKindOf<kxUiClump>(track.element);
    ASSERT_NE(clump, nullptr);
    for (int32_t frame = 1; frame <= 5; ++frame) RunAt(track, frame);
    EXPECT_NEAR(clump->offset.x, c.atFive, 1e-3f);
    for (int32_t frame = 6; frame <= 10; ++frame) RunAt(track, frame);
    EXPECT_VEC3(clump->offset, 100.0f, -40.0f, 0.0f);
    RunAt(track, 11);
    SCOPED_TRACE("the move holds at its target");
    EXPECT_VEC3(clump->offset, 100.0f, -40.0f, 0.0f);
    EXPECT_EQ(track.GetState(), kxDemoClumpState::kInit);
  }
}

TEST_F(DemoUiTracksTest, ClumpParentsAttachOnlyWithATrackAndANode) {
  kxDemoClumpState* parent = AddFrameTrack(kDemoListUi1, "frame", zokxVector3(100.0f, 50.0f, 0.0f));
  ASSERT_NE(parent->element, nullptr);
  struct Case {
    const char* name;
    const char* parentName;
    const char* parentNode;
    bool attached;
  } cases[] = {
      {"a parent track and its node", "frame", "dmy", true},
      {"a name no UI track has", "nobody", "dmy", false},
      {"an empty node", "frame", "", false},
      {"an empty name", "", "dmy", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoClumpState child;
    child.Create("child", kAdvTestUiPath, "adv_test_ui_frame", c.parentName, c.parentNode);
    auto* clump = IsKindOf<kxUiClump>(child.element);
    ASSERT_NE(clump, nullptr);
    EXPECT_EQ(clump->attachment != nullptr && clump->attachment->parent == parent->element, c.attached);
    RunAt(child, 0);
    // Attached, the element follows the node's whole matrix on its step;
    // else it stays where its own layout puts it.
    const zokxVector3 at = Translation(clump->GetMatrix());
    if (c.attached) {
      EXPECT_VEC3(at, 100.0f + testsupport::kAdvTestUiDmyOffset[0], 50.0f + testsupport::kAdvTestUiDmyOffset[1], 0.0f);
    } else {
      EXPECT_VEC3(at, 0.0f, 0.0f, 0.0f);
    }
  }
}

TEST_F(DemoUiTracksTest, UiAnimationsFollowListOneFirstAndStepAtOnceOnlyForIt) {
  const float dx = testsupport::kAdvTestUiDmyOffset[0], dy = testsupport::kAdvTestUiDmyOffset[1];
  struct Case {
    const char* name;
    bool inList1, inList2;
    bool attached;
    float stepX, stepY;  // where Create alone leaves the element
  } cases[] = {
      {"in both lists: list 1's track, stepped at once", true, true, true, 100.0f + dx, 50.0f + dy},
      {"only in list 2: attached, placed at its next step", false, true, true, 0.0f, 0.0f},
      {"in no list", false, false, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh demo state per case holds the parents.
    ctrl_->demoState = nullptr;
    zokxDestroy(demo_);
    demo_ = ZOKX_NEW kxLoDemoDemoState();
    ctrl_->demoState = demo_;
    kxDemoClumpState* first =
        c.inList1 ? AddFrameTrack(kDemoListUi1, "frame", zokxVector3(100.0f, 50.0f, 0.0f)) : nullptr;
    kxDemoClumpState* second =
        c.inList2 ? AddFrameTrack(kDemoListUi2, "frame", zokxVector3(-300.0f, 7.0f, 0.0f)) : nullptr;
    kxDemoUiAnmState mark;
    mark.Create("mark", kAdvTestUiPath, "adv_test_ui_mark", "frame", "dmy");
    kxUiAnm* anm = mark.GetAnm();
    ASSERT_NE(anm, nullptr);
    ASSERT_NE(anm->GetPlayer(), nullptr);
    kxUiObject* expected = first != nullptr ? first->element : second != nullptr ? second->element : nullptr;
    EXPECT_EQ(anm->attachment != nullptr ? anm->attachment->parent : nullptr, expected);
    EXPECT_EQ(anm->attachment != nullptr, c.attached);
    EXPECT_VEC3(Translation(anm->GetMatrix()), c.stepX, c.stepY, 0.0f);
    RunAt(mark, 0);
    if (second != nullptr && first == nullptr) {
      EXPECT_VEC3(Translation(anm->GetMatrix()), -300.0f + dx, 7.0f + dy, 0.0f);
    }
  }
}

TEST_F(DemoUiTracksTest, ClumpKeysWithoutElementOrKeyOnlyAdvanceOrStop) {
  struct Case {
    const char* name;
    std::vector<int32_t> rows;  // -1: a null key slot
    int32_t indexAfter;
    int32_t stateAfter;  // past the last key: "INIT"
  } cases[] = {
      {"DELETE without an element takes the next key",
       {kxDemoClumpState::kDelete, kxDemoClumpState::kSetPos},
       2,
       kxDemoClumpState::kInit},
      {"SET_POS and SET_DRAW without an element advance",
       {kxDemoClumpState::kSetPos, kxDemoClumpState::kSetDraw},
       2,
       kxDemoClumpState::kInit},
      {"a null key slot stops the chain",
       {kxDemoClumpState::kDelete, -1, kxDemoClumpState::kSetPos},
       1,
       kxDemoClumpState::kDelete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoClumpState track;
    for (int32_t row : c.rows) {
      const kxDemoClumpKey k = ClumpKey(0, row);
      track.AddClumpKey(row < 0 ? nullptr : &k);
    }
    track.NextKey();
    RunAt(track, 0);
    RunAt(track, 1);
    EXPECT_EQ(track.nextKeyIndex, c.indexAfter);
    EXPECT_EQ(track.GetState(), c.stateAfter) << track.GetStateName();
    EXPECT_EQ(track.element, nullptr);
  }
}

TEST_F(DemoUiTracksTest, SetDrawTakesTheKeysOwnValueAndADeletedParentLetsItsFollowersGo) {
  kxDemoClumpState* parent = AddFrameTrack(kDemoListUi1, "frame", zokxVector3(0.0f, 0.0f, 0.0f));
  auto* mark = ZOKX_NEW kxDemoUiAnmState();
  mark->nameKey = NameCrc32String("mark");
  demo_->AddListTrack(kDemoListUi2, mark);
  mark->Create("mark", kAdvTestUiPath, "adv_test_ui_mark", "frame", "dmy");
  ASSERT_NE(mark->GetAnm()->attachment, nullptr);
  kxDemoClumpKey hide = ClumpKey(0, kxDemoClumpState::kSetDraw);
  hide.draw = 0;
  kxDemoClumpKey show = ClumpKey(3, kxDemoClumpState::kSetDraw);
  show.draw = 1;
  mark->AddClumpKey(&hide);
  mark->AddClumpKey(&show);
  mark->NextKey();
  RunAt(*mark, 0);
  EXPECT_EQ(mark->element->visible, 0) << "a script can hide an element";
  RunAt(*mark, 3);
  EXPECT_EQ(mark->element->visible, 1);
  // The parent's element goes: the follower no longer holds its node.
  parent->DeleteElement();
  EXPECT_EQ(mark->GetAnm()->attachment, nullptr);
  RunAt(*mark, 4);  // its step touches nothing of the deleted element
}

// ---- sprite

TEST_F(DemoUiTracksTest, SpriteKeysPlaceTintShowAndTimeTheSprite) {
  auto key = [](int32_t time, int32_t command) {
    kxDemoSpriteKey k;
    k.time = time;
    k.command = command;
    return k;
  };
  kxDemoSpriteKey create = key(0, kxDemoSpriteState::kCreate);
  create.trackName.assign("pic");
  create.spriteFile.assign(kAdvTestUiPath);
  create.spriteNode.assign("adv_test_ui_pic");
  kxDemoSpriteKey pos = key(0, kxDemoSpriteState::kSetPos);
  pos.position[0] = 10.0f;
  pos.position[1] = 20.0f;
  kxDemoSpriteKey colour = key(0, kxDemoSpriteState::kSetColor);
  const float tint[4] = {2.0f, 0.5f, -3.0f, 1.0f};
  std::copy(tint, tint + 4, colour.colour);
  kxDemoSpriteKey move = key(2, kxDemoSpriteState::kMove);
  move.position[0] = 30.0f;
  move.position[1] = 20.0f;
  move.duration = 2;
  kxDemoSpriteKey hide = key(4, kxDemoSpriteState::kSetDraw);
  hide.draw = 0;
  kxDemoSpriteState track;
  for (const kxDemoSpriteKey& k : {create, pos, colour, move, hide}) track.AddSpriteKey(k);
  track.NextKey();
  struct Probe {
    int32_t frame;
    float x;
    bool moving;
    int32_t visible;
  } const probes[] = {{0, 10.0f, false, 1}, {2, 10.0f, false, 1}, {3, 20.0f, true, 1}, {4, 30.0f, false, 0}};
  for (const Probe& p : probes) {
    RunAt(track, p.frame);
    ASSERT_NE(track.element, nullptr);
    EXPECT_FLOAT_EQ(track.element->position.x, p.x) << "at " << p.frame;
    EXPECT_EQ(track.positionTween.running != 0, p.moving) << "at " << p.frame;
    EXPECT_EQ(track.element->visible, p.visible) << "at " << p.frame;
  }
  EXPECT_VEC3(track.element->position, 30.0f, 20.0f, 1.0f);
  const zokxColor& c = track.element->colour;
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.b, -1.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(track.nameKey, NameCrc32String("pic"));
}

TEST_F(DemoUiTracksTest, ASpriteOfAMissingPictureKeepsTheErrorColour) {
  struct Case {
    const char* name;
    const char* node;
    float r, g, b, a;
  } cases[] = {{"the picture of the file", "adv_test_ui_pic", 1, 1, 1, 1},
               {"a picture the file does not hold", "adv_test_ui_nothing", 1, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoSpriteState track;
    track.Create("pic", kAdvTestUiPath, c.node);
    ASSERT_NE(track.element, nullptr);
    const zokxColor& colour = track.element->colour;
    EXPECT_FLOAT_EQ(colour.r, c.r);
    EXPECT_FLOAT_EQ(colour.g, c.g);
    EXPECT_FLOAT_EQ(colour.b, c.b);
    EXPECT_FLOAT_EQ(colour.a, c.a);
    if (c.a > 0.0f) {
      EXPECT_FLOAT_EQ(track.element->size.x, 32.0f);
    }
  }
}

// ---- text

TEST_F(DemoUiTracksTest, TextKeysFireAFrameAfterTheirTimeAndPlaceTheShadow) {
  auto key = [](int32_t time, int32_t command) {
    kxDemoTextKey k;
    k.time = time;
    k.command = command;
    return k;
  };
  kxDemoTextKey create = key(10, kxDemoTextState::kCreate);
  create.trackName.assign("caption");
  kxDemoTextKey pos = key(10, kxDemoTextState::kSetPos);
  pos.position[0] = 100.0f;
  pos.position[1] = 50.0f;
  kxDemoTextState track;
  track.AddTextKey(create);
  track.AddTextKey(pos);
  track.NextKey();
  RunAt(track, 10);
  EXPECT_EQ(track.mainText.GetFont(), nullptr) << "a key at the current frame waits";
  RunAt(track, 11);
  EXPECT_NE(track.mainText.GetFont(), nullptr) << "the common game font";
  EXPECT_EQ(track.shadowText.GetFont(), track.mainText.GetFont());
  EXPECT_EQ(track.mainText.anchor, 1);
  EXPECT_FLOAT_EQ(track.mainText.position.x, 100.0f);
  EXPECT_FLOAT_EQ(track.mainText.position.y, 50.0f);
  EXPECT_FLOAT_EQ(track.shadowText.position.x, 102.0f);
  EXPECT_FLOAT_EQ(track.shadowText.position.y, 52.0f);
}

TEST_F(DemoUiTracksTest, TextDrawSetsTheShadowOnlyWhenBold) {
  struct Case {
    const char* name;
    int32_t bold;
    bool shadowSet;
  } cases[] = {{"bold 0: the main text alone", 0, false}, {"bold 1: the shadow too", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoTextState track;
    track.Create("caption");
    track.bold = c.bold;
    track.SetStringId("ADV_UI_CAPTION");
    track.Draw();
    EXPECT_EQ(track.mainText.GetRuns().size(), 7u) << "\"Caption\" laid out";
    EXPECT_GT(track.mainText.maxLineWidth, 0);
    EXPECT_EQ(!track.shadowText.GetRuns().empty(), c.shadowSet);
  }
}

TEST_F(DemoUiTracksTest, SetStringIdPlaysTheMessagesVoiceAndUnknownsChangeNothing) {
  struct Case {
    const char* name;
    const char* textId;
    bool fontLoaded;
    std::string displayed;
    std::vector<std::string> calls;
  } cases[] = {
      {"a message with its voice", "ADV_UI_CAPTION", true, "Caption", {"StopBgm 0", "PlayBgm 7 3 0 -> 100"}},
      {"an unknown text id", "ADV_UI_MISSING", true, "", {}},
      {"no font loaded: the string and voice still come",
       "ADV_UI_CAPTION",
       false,
       "Caption",
       {"StopBgm 0", "PlayBgm 7 3 0 -> 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_.calls.clear();
    sound_.nextHandle = 100;
    if (!c.fontLoaded) resources_.ReleaseLoadNow(kFontPath);
    kxDemoTextState track;
    track.Create("caption");
    EXPECT_EQ(track.mainText.GetFont() != nullptr, c.fontLoaded);
    EXPECT_EQ(track.mainText.anchor, c.fontLoaded ? 1 : 0) << "without the font the texts stay as they are";
    track.SetStringId(c.textId);
    EXPECT_EQ(std::string(track.displayed.c_str()), c.displayed);
    EXPECT_EQ(sound_.calls, c.calls);
    track.Draw();  // draws nothing without a font
  }
}

}  // namespace
