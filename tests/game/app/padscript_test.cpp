#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/rxclock.h"
#include "input/input.h"
#include "input/rxpadmanager.h"
#include "app/kxpadscript.h"
#include "os/os.h"
#include "testtempdir.h"

namespace pin = platform::input;

namespace {

TEST(PadScript, LinesHoldUntilTheirPadsNextLine) {
  const std::string text =
      "# two pads\n"
      "0 0 -\n"
      "10 0 a+b   # both\n"
      "\n"
      "12 1 start\n"
      "20 0 up+leftshoulder+rightthumb\n"
      "20 1 -\n"
      "   30 0 -\n";
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, "pads.txt", &error)) << error;
  EXPECT_EQ(script.Changes().size(), 6u);
  struct Query {
    int32_t pad;
    int64_t frame;
    uint16_t buttons;
  } const queries[] = {
      {0, 0, 0},
      {0, 9, 0},
      {0, 10, pin::kControllerA | pin::kControllerB},
      {0, 19, pin::kControllerA | pin::kControllerB},
      {0, 20, pin::kControllerUp | pin::kControllerLeftShoulder | pin::kControllerRightThumb},
      {0, 1000, 0},
      {1, 11, 0},
      {1, 12, pin::kControllerStart},
      {1, 19, pin::kControllerStart},
      {1, 20, 0},
  };
  for (const Query& q : queries)
    EXPECT_EQ(script.ButtonsAt(q.pad, q.frame), q.buttons) << "pad " << q.pad << " frame " << q.frame;
  EXPECT_TRUE(script.UsesPad(0));
  EXPECT_TRUE(script.UsesPad(1));
}

TEST(PadScript, EveryControllerBitHasItsName) {
  const struct {
    const char* name;
    uint16_t bit;
  } names[] = {
      {"up", pin::kControllerUp},
      {"right", pin::kControllerRight},
      {"down", pin::kControllerDown},
      {"left", pin::kControllerLeft},
      {"a", pin::kControllerA},
      {"b", pin::kControllerB},
      {"x", pin::kControllerX},
      {"y", pin::kControllerY},
      {"leftshoulder", pin::kControllerLeftShoulder},
      {"rightshoulder", pin::kControllerRightShoulder},
      {"back", pin::kControllerBack},
      {"start", pin::kControllerStart},
      {"leftthumb", pin::kControllerLeftThumb},
      {"rightthumb", pin::kControllerRightThumb},
      {"lefttrigger", kxPadScript::kLeftTrigger},
      {"righttrigger", kxPadScript::kRightTrigger},
  };
  for (const auto& n : names) {
    kxPadScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(std::string("1 0 ") + n.name + "\n", "s", &error)) << n.name << ": " << error;
    EXPECT_EQ(script.ButtonsAt(0, 1), n.bit) << n.name;
  }
}

// A refused script keeps nothing of its good lines.
TEST(PadScript, AMalformedLineLeavesTheScriptEmpty) {
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 0 a\n", "s", &error));
  EXPECT_FALSE(script.Parse("1 0 a\n2 0 A\n", "s", &error));
  EXPECT_EQ(error, "s:2: unknown button \"A\"");
  EXPECT_TRUE(script.Changes().empty());
  EXPECT_FALSE(script.UsesPad(0));
}

// A part waits for the n-th entry of its scene after the previous part
// began; until then the previous part plays on, from then on its frames
// count from the entry and each pad is released until its first line.
TEST(PadScript, PartsCountTheirFramesFromTheSceneEntryTheyWaitFor) {
  const std::string text =
      "0 0 a\n"
      "0 1 b\n"
      "@scene 7 2   # the second entry of 7\n"
      "5 0 x\n"
      "@scene 9\n"
      "0 1 y\n";
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, "parts.pad", &error)) << error;
  ASSERT_EQ(script.Anchors().size(), 2u);
  const uint16_t a = pin::kControllerA, b = pin::kControllerB, x = pin::kControllerX, y = pin::kControllerY;
  // {scene entered at frame (0: none), frame asked, part, pad 0, pad 1}
  struct Step {
    int32_t scene;
    int64_t frame;
    int32_t part;
    uint16_t pad0, pad1;
  } const steps[] = {
      {0, 50, 0, a, b},  {9, 60, 0, a, b},                      // not the scene part 1 waits for
      {7, 100, 0, a, b},                                        // its first entry
      {7, 200, 1, 0, 0},                                        // the second: part 0 is over, pad 0 waits for frame 5
      {0, 204, 1, 0, 0}, {0, 205, 1, x, 0}, {7, 300, 1, x, 0},  // part 2 waits for 9 only
      {9, 400, 2, 0, y}, {9, 500, 2, 0, y},                     // no part after the last
  };
  for (const Step& step : steps) {
    if (step.scene != 0) script.NoteSceneEntered(step.scene, step.frame);
    EXPECT_EQ(script.Part(), step.part) << "frame " << step.frame;
    EXPECT_EQ(script.ButtonsAt(0, step.frame), step.pad0) << "frame " << step.frame;
    EXPECT_EQ(script.ButtonsAt(1, step.frame), step.pad1) << "frame " << step.frame;
  }
  EXPECT_EQ(script.PartStart(), 400);
}

// Screen and cursor parts wait for the event of their own kind: an online
// menu screen of that code, side 0's or side 1's character select cursor
// resting on that character; a scene entry of the same number starts
// neither, nor does one kind (or one side's cursor, or a rankings row) start a
// part of another.
TEST(PadScript, ScreenAndCursorPartsWaitForTheirOwnKindOfEvent) {
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(
      "0 0 a\n@screen 4 2\n0 0 b\n@scene 4\n0 0 x\n@cursor 4\n0 0 y\n@cursor2 4\n0 0 up\n@row 4\n0 0 down\n"
      "@window 2\n0 0 left\n",
      "s", &error))
      << error;
  ASSERT_EQ(script.Anchors().size(), 6u);
  EXPECT_EQ(script.Anchors()[0].kind, kxPadScript::Anchor::kScreen);
  EXPECT_EQ(script.Anchors()[1].kind, kxPadScript::Anchor::kScene);
  EXPECT_EQ(script.Anchors()[2].kind, kxPadScript::Anchor::kCursor);
  EXPECT_EQ(script.Anchors()[3].kind, kxPadScript::Anchor::kCursor2);
  EXPECT_EQ(script.Anchors()[4].kind, kxPadScript::Anchor::kRow);
  EXPECT_EQ(script.Anchors()[5].kind, kxPadScript::Anchor::kWindow);
  enum Event { kScene, kScreen, kCursor, kCursor2, kRow, kWindow };
  // {event of id 4 at frame, part after it, pad 0 then}
  struct Step {
    const char* name;
    Event event;
    int64_t frame;
    int32_t part;
    uint16_t pad0;
  } const steps[] = {
      {"scene 4 is not screen 4", kScene, 10, 0, pin::kControllerA},
      {"a cursor on 4 is not screen 4", kCursor, 15, 0, pin::kControllerA},
      {"the first entry of screen 4", kScreen, 20, 0, pin::kControllerA},
      {"the second", kScreen, 30, 1, pin::kControllerB},
      {"screen 4 is not scene 4", kScreen, 40, 1, pin::kControllerB},
      {"a cursor on 4 is not scene 4", kCursor, 45, 1, pin::kControllerB},
      {"scene 4", kScene, 50, 2, pin::kControllerX},
      {"scene 4 is no cursor", kScene, 55, 2, pin::kControllerX},
      {"side 1's cursor on 4 is not side 0's", kCursor2, 58, 2, pin::kControllerX},
      {"the cursor on 4", kCursor, 60, 3, pin::kControllerY},
      {"side 0's cursor on 4 is not side 1's", kCursor, 65, 3, pin::kControllerY},
      {"side 1's cursor on 4", kCursor2, 70, 4, pin::kControllerUp},
      {"screen 4 is not row 4", kScreen, 75, 4, pin::kControllerUp},
      {"a window before the part that waits for windows", kWindow, 78, 4, pin::kControllerUp},
      {"the rankings' row 4", kRow, 80, 5, pin::kControllerDown},
      {"scene 4 is no window", kScene, 85, 5, pin::kControllerDown},
      {"the first window opened", kWindow, 90, 5, pin::kControllerDown},
      {"the second", kWindow, 95, 6, pin::kControllerLeft},
  };
  for (const Step& step : steps) {
    switch (step.event) {
      case kScene: script.NoteSceneEntered(4, step.frame); break;
      case kScreen: script.NoteScreenEntered(4, step.frame); break;
      case kCursor: script.NoteCursorOn(4, step.frame); break;
      case kCursor2: script.NoteCursorOn(4, step.frame, 1); break;
      case kRow: script.NoteRowShown(4, step.frame); break;
      case kWindow: script.NoteWindowOpened(step.frame); break;
    }
    EXPECT_EQ(script.Part(), step.part) << step.name;
    EXPECT_EQ(script.ButtonsAt(0, step.frame), step.pad0) << step.name;
  }
  EXPECT_FALSE(script.Parse("@cursor x\n", "s", &error));
  EXPECT_EQ(error, "s:1: bad character \"x\"");
  EXPECT_FALSE(script.Parse("@window 0\n", "s", &error));
  EXPECT_EQ(error, "s:1: bad window count \"0\" (1 or more)");
}

// An idle part begins at the frame that ends its run of frames without a
// load: a load in between starts the count again, and the part's frames
// count from there however long the loads took.
TEST(PadScript, AnIdlePartWaitsForFramesInARowWithoutLoads) {
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("0 0 a\n@scene 7\n@idle 3\n2 0 b\n4 capture\n", "s", &error)) << error;
  ASSERT_EQ(script.Anchors().size(), 2u);
  EXPECT_EQ(script.Anchors()[1].kind, kxPadScript::Anchor::kIdle);
  script.NoteLoads(false, 5);
  script.NoteLoads(false, 6);
  script.NoteLoads(false, 7);
  EXPECT_EQ(script.Part(), 0) << "idle frames before the scene count for nothing";
  script.NoteSceneEntered(7, 10);
  // {loading at frame, part after it}
  const std::pair<bool, int32_t> frames[] = {{true, 1},  {false, 1}, {false, 1}, {true, 1},
                                             {false, 1}, {false, 1}, {false, 2}};
  int64_t frame = 10;
  for (const auto& [loading, part] : frames) {
    script.NoteLoads(loading, ++frame);
    EXPECT_EQ(script.Part(), part) << "frame " << frame;
  }
  EXPECT_EQ(script.PartStart(), 17);
  EXPECT_EQ(script.ButtonsAt(0, 18), 0);
  EXPECT_EQ(script.ButtonsAt(0, 19), pin::kControllerB);
  EXPECT_EQ(script.TakeActions(20), 0u);
  EXPECT_EQ(script.TakeActions(21), static_cast<uint32_t>(kxPadScript::kActionCapture));
  script.NoteLoads(false, 22);
  EXPECT_EQ(script.Part(), 2) << "the last part stays";
  // After a part's lines the count starts at its last line: the frames
  // before the press count for nothing, the load the press asks for
  // (a frame after it) is waited for.
  ASSERT_TRUE(script.Parse("@scene 7\n5 0 b\n8 0 -\n@idle 3\n0 capture\n", "s", &error)) << error;
  script.NoteSceneEntered(7, 100);
  // {loading at frame, part after it}
  const std::pair<bool, int32_t> pressed[] = {{false, 1}, {false, 1}, {false, 1}, {false, 1}, {false, 1},
                                              {false, 1}, {false, 1}, {false, 1}, {false, 1}, {true, 1},
                                              {true, 1},  {false, 1}, {false, 1}, {false, 2}};
  frame = 100;
  for (const auto& [loading, part] : pressed) {
    script.NoteLoads(loading, ++frame);
    EXPECT_EQ(script.Part(), part) << "frame " << frame;
  }
  EXPECT_EQ(script.PartStart(), 114);
  for (const char* bad : {"@idle\n", "@idle 0\n", "@idle 3 2\n", "@idle x\n"})
    EXPECT_FALSE(script.Parse(bad, "s", &error)) << bad;
  EXPECT_EQ(error, "s:1: bad frame count \"x\" (1 or more)");
}

// A walk presses one direction (or diagonal) for the first frames of each
// period, the same sequence in every run, and visits all eight.
TEST(PadScript, AWalkPressesEveryDirectionInAFixedSequence) {
  kxPadScript script, again;
  std::string error;
  ASSERT_TRUE(script.Parse("10 0 walk every 6\n", "s", &error)) << error;
  ASSERT_TRUE(again.Parse("10 0 walk every 6\n", "s", &error)) << error;
  constexpr uint16_t kDirections =
      pin::kControllerUp | pin::kControllerDown | pin::kControllerLeft | pin::kControllerRight;
  std::vector<uint16_t> seen;
  for (int64_t frame = 10; frame < 10 + 6 * 64; ++frame) {
    const uint16_t buttons = script.ButtonsAt(0, frame);
    EXPECT_EQ(buttons, again.ButtonsAt(0, frame)) << "frame " << frame;
    if ((frame - 10) % 6 >= kxPadScript::kRepeatHold) {
      EXPECT_EQ(buttons, 0) << "frame " << frame << " is between presses";
      continue;
    }
    EXPECT_NE(buttons, 0) << "frame " << frame;
    EXPECT_EQ(buttons & ~kDirections, 0) << "frame " << frame;
    if (std::find(seen.begin(), seen.end(), buttons) == seen.end()) seen.push_back(buttons);
  }
  EXPECT_EQ(seen.size(), 8u) << "the walk presses each direction and diagonal";
  EXPECT_EQ(script.ButtonsAt(0, 9), 0);
  EXPECT_FALSE(script.Parse("10 0 walk\n", "s", &error));
  EXPECT_EQ(error, "s:1: \"walk\" goes with \"every <n>\"");
}

// A random line holds a drawn direction (or none) for each whole period
// and presses drawn face buttons in its first frames: one seed presses
// alike in every run, another seed otherwise; over many periods it holds
// all eight directions and none and presses each face button.
TEST(PadScript, ARandomLineDrawsItsPressesFromTheSeed) {
  constexpr uint16_t kFace = pin::kControllerA | pin::kControllerB | pin::kControllerX | pin::kControllerY;
  constexpr uint16_t kDirections =
      pin::kControllerUp | pin::kControllerDown | pin::kControllerLeft | pin::kControllerRight;
  struct Case {
    uint32_t seed, other;
  } const cases[] = {{9, 10}, {0, 1}, {4294967295u, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    kxPadScript script, again, other;
    std::string error;
    for (kxPadScript* s : {&script, &again, &other}) ASSERT_TRUE(s->Parse("10 1 random every 12\n", "s", &error));
    script.SetRandomSeed(c.seed);
    again.SetRandomSeed(c.seed);
    other.SetRandomSeed(c.other);
    std::vector<uint16_t> directions;
    uint16_t faces = 0;
    int32_t differ = 0;
    for (int64_t frame = 10; frame < 10 + 12 * 200; ++frame) {
      const uint16_t buttons = script.ButtonsAt(1, frame);
      ASSERT_EQ(buttons, again.ButtonsAt(1, frame)) << "frame " << frame;
      if (buttons != other.ButtonsAt(1, frame)) ++differ;
      const int64_t into = (frame - 10) % 12;
      // The direction holds the whole period; the face buttons only its
      // first frames.
      EXPECT_EQ(buttons & kDirections, script.ButtonsAt(1, frame - into) & kDirections) << "frame " << frame;
      if (into >= kxPadScript::kRepeatHold) EXPECT_EQ(buttons & kFace, 0) << "frame " << frame;
      EXPECT_EQ(buttons & ~(kFace | kDirections), 0) << "frame " << frame;
      if (into == 0) {
        if (std::find(directions.begin(), directions.end(), buttons & kDirections) == directions.end())
          directions.push_back(buttons & kDirections);
        faces = static_cast<uint16_t>(faces | (buttons & kFace));
      }
    }
    EXPECT_EQ(directions.size(), 9u) << "the eight directions and none";
    EXPECT_EQ(faces, kFace) << "each face button";
    EXPECT_GT(differ, 1000) << "another seed presses otherwise";
    EXPECT_EQ(script.ButtonsAt(1, 9), 0);
    EXPECT_EQ(script.ButtonsAt(0, 20), 0) << "only its own pad";
  }
  kxPadScript script;
  std::string error;
  EXPECT_FALSE(script.Parse("10 0 random\n", "s", &error));
  EXPECT_EQ(error, "s:1: \"random\" goes with \"every <n>\"");
}

// A seek presses toward the face its part waits for, from the face the
// cursor last rested on: rows first (wrapping over the three), then along
// the row the short way round; each press keeps the direction it began
// with; before any rest it walks.
TEST(PadScript, ASeekPressesTowardTheFaceItsPartWaitsFor) {
  struct Case {
    const char* name;
    int32_t from, to;
    uint16_t buttons;
  };
  const Case cases[] = {
      {"the next face of the row", 17, 3, pin::kControllerRight},
      {"the row's last face, the short way round", 17, 105, pin::kControllerLeft},
      {"the bottom row from the top, over the wrap", 17, 18, pin::kControllerUp},
      {"the bottom row from the middle", 7, 18, pin::kControllerDown},
      {"already there", 18, 18, 0},
      {"a character without a face", 17, 200, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kxPadScript::SeekDirection(c.from, c.to), c.buttons) << c.name;

  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("@scene 21\n10 0 seek every 6\n@cursor 3\n", "s", &error)) << error;
  script.NoteSceneEntered(21, 100);
  EXPECT_EQ(script.ButtonsAt(0, 110), kxPadScript::WalkDirection(0)) << "no rest seen yet";
  script.NoteCursorOn(17, 110);
  EXPECT_EQ(script.ButtonsAt(0, 111), kxPadScript::WalkDirection(0)) << "a press keeps its direction";
  EXPECT_EQ(script.ButtonsAt(0, 113), 0) << "between presses";
  EXPECT_EQ(script.ButtonsAt(0, 116), pin::kControllerRight);
  script.NoteCursorOn(3, 116);
  EXPECT_EQ(script.Part(), 2) << "the face is reached";
  EXPECT_FALSE(script.Parse("10 0 seek\n", "s", &error));
  EXPECT_EQ(error, "s:1: \"seek\" goes with \"every <n>\"");

  // "@cursor2" seeks from side 1's cursor, whichever pad presses; side 0's
  // rests do not steer it.
  kxPadScript second;
  ASSERT_TRUE(second.Parse("@scene 21\n10 0 seek every 6\n@cursor2 3\n", "s", &error)) << error;
  second.NoteSceneEntered(21, 100);
  second.NoteCursorOn(18, 105, 0);
  EXPECT_EQ(second.ButtonsAt(0, 110), kxPadScript::WalkDirection(0)) << "side 1's cursor has not rested yet";
  second.NoteCursorOn(17, 110, 1);
  EXPECT_EQ(second.ButtonsAt(0, 116), pin::kControllerRight);
  second.NoteCursorOn(3, 116, 1);
  EXPECT_EQ(second.Part(), 2) << "side 1's cursor reached the face";
}

// A part whose anchor never comes is named once when the run's frame limit
// ends the run: its number, its anchor as written and the frame it began.
TEST(PadScript, APartStillWaitingAtTheEndSaysWhatFor) {
  struct Case {
    const char* name;
    const char* text;
    const char* report;
  };
  const Case cases[] = {
      {"a scene's second entry", "@scene 21\n5 0 b\n@scene 18 2\n",
       "pad: part 1 waits for @scene 18 2 since frame 100"},
      {"side 1's cursor", "@scene 21\n@cursor2 7\n", "pad: part 1 waits for @cursor2 7 since frame 100"},
      {"the loads", "@scene 21\n@idle 30\n", "pad: part 1 waits for @idle 30 since frame 100"},
      {"a window", "@scene 21\n@window\n", "pad: part 1 waits for @window since frame 100"},
      {"the second window", "@scene 21\n@window 2\n", "pad: part 1 waits for @window 2 since frame 100"},
      {"every anchor reached", "@scene 21\n1 quit\n", ""},
  };
  for (const Case& c : cases) {
    kxPadScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(c.text, "s", &error)) << c.name << ": " << error;
    script.NoteSceneEntered(21, 100);
    script.NoteSceneEntered(18, 150);
    EXPECT_EQ(script.TakeWaitReport(), c.report) << c.name;
    EXPECT_EQ(script.TakeWaitReport(), "") << c.name << ": said once";
  }
}

// A repeating line presses for three frames of each period (half of a
// shorter one) until its pad's next line.
TEST(PadScript, RepeatingLinesPressOnceInEveryPeriod) {
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("10 0 b every 10\n40 0 -\n0 1 a every 2\n1 1 a every 5\n", "s", &error)) << error;
  std::string pad0, pad1;
  for (int64_t frame = 0; frame < 45; ++frame) {
    pad0 += script.ButtonsAt(0, frame) != 0 ? 'b' : '.';
    if (frame < 12) pad1 += script.ButtonsAt(1, frame) != 0 ? 'a' : '.';
  }
  EXPECT_EQ(pad0, "..........bbb.......bbb.......bbb............");
  EXPECT_EQ(pad1, "aaa...aa...a");
}

// Capture and quit lines come once each, in their own part, once their
// frame has come; a part left before its frame drops them.
TEST(PadScript, ActionsComeOnceInTheirPart) {
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("50 quit\n@scene 3\n10 capture\n20 quit\n", "s", &error)) << error;
  EXPECT_TRUE(script.HasAction(kxPadScript::kActionCapture));
  EXPECT_EQ(script.CountAction(kxPadScript::kActionCapture), 1);
  EXPECT_EQ(script.TakeActions(49), 0u);
  script.NoteSceneEntered(3, 49);  // before part 0's quit
  EXPECT_EQ(script.TakeActions(58), 0u);
  EXPECT_EQ(script.TakeActions(60), static_cast<uint32_t>(kxPadScript::kActionCapture));
  EXPECT_EQ(script.TakeActions(61), 0u);
  EXPECT_EQ(script.TakeActions(80), static_cast<uint32_t>(kxPadScript::kActionQuit));
  EXPECT_EQ(script.TakeActions(90), 0u);
  kxPadScript none;
  ASSERT_TRUE(none.Parse("1 0 a\n", "s", &error));
  EXPECT_FALSE(none.HasAction(kxPadScript::kActionCapture));
  // A run with two captures ends after the second: both are counted.
  kxPadScript two;
  ASSERT_TRUE(two.Parse("5 capture\n@scene 14\n60 capture\n70 0 b every 10\n", "s", &error)) << error;
  EXPECT_EQ(two.CountAction(kxPadScript::kActionCapture), 2);
  EXPECT_EQ(two.CountAction(kxPadScript::kActionQuit), 0);
  // Drawing stops and starts at its lines' frames, in their parts; a
  // capture's count is not changed by them.
  kxPadScript fill;
  ASSERT_TRUE(fill.Parse("5 nodraw\n@scene 19\n0 draw\n10 capture\n", "s", &error)) << error;
  EXPECT_EQ(fill.CountAction(kxPadScript::kActionCapture), 1);
  EXPECT_EQ(fill.TakeActions(4), 0u);
  EXPECT_EQ(fill.TakeActions(5), static_cast<uint32_t>(kxPadScript::kActionNoDraw));
  fill.NoteSceneEntered(19, 100);
  EXPECT_EQ(fill.TakeActions(100), static_cast<uint32_t>(kxPadScript::kActionDraw));
  EXPECT_EQ(fill.TakeActions(110), static_cast<uint32_t>(kxPadScript::kActionCapture));
  EXPECT_FALSE(fill.Parse("5 nodraw 1\n", "s", &error));
}

// The executable's script: read from QEL_PAD_SCRIPT and installed as the pad
// back end, which serves the state of the frame after the frame source's.
int64_t g_padScriptFrame = 0;
int64_t PadScriptTestFrame() { return g_padScriptFrame; }

TEST(PadScript, TheInstalledScriptFeedsPadZeroFrameByFrame) {
  testsupport::TestTempDir dir;
  const std::string path = dir / "route.pad";
  std::ofstream(path) << "2 0 b\n3 0 -\n";
  setenv("QEL_PAD_SCRIPT", path.c_str(), 1);
  ASSERT_TRUE(kxLoadPadScriptFromEnvironment());
  unsetenv("QEL_PAD_SCRIPT");
  ASSERT_TRUE(kxHasPadScript());
  g_padScriptFrame = 0;
  kxInstallPadScript(&PadScriptTestFrame);
  pin::PadBackend& pads = pin::GetPadBackend();
  pin::ControllerState state;
  std::vector<uint16_t> seen;
  for (int frame = 0; frame < 4; ++frame) {
    g_padScriptFrame = frame;
    pads.Update();
    ASSERT_TRUE(pads.GetControllerState(0, &state));
    seen.push_back(state.buttons);
  }
  EXPECT_EQ(seen, (std::vector<uint16_t>{0, pin::kControllerB, 0, 0}));
  EXPECT_FALSE(pads.GetControllerState(1, &state)) << "a pad the script never names is not connected";
  kxResetPadScript();
  EXPECT_FALSE(kxHasPadScript());
}

// A trigger's name pulls that trigger's axis all the way, beside the
// buttons held with it; the buttons never carry the trigger's bit.
TEST(PadScript, TheInstalledScriptPullsTheTriggersItNames) {
  testsupport::TestTempDir dir;
  const std::string path = dir / "triggers.pad";
  std::ofstream(path) << "1 0 lefttrigger+b\n2 0 righttrigger\n3 0 -\n";
  setenv("QEL_PAD_SCRIPT", path.c_str(), 1);
  ASSERT_TRUE(kxLoadPadScriptFromEnvironment());
  unsetenv("QEL_PAD_SCRIPT");
  kxInstallPadScript(&PadScriptTestFrame);
  pin::PadBackend& pads = pin::GetPadBackend();
  const struct {
    uint16_t buttons;
    uint8_t left, right;
  } expected[] = {{pin::kControllerB, 255, 0}, {0, 0, 255}, {0, 0, 0}};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    g_padScriptFrame = frame;
    pads.Update();
    pin::ControllerState state;
    ASSERT_TRUE(pads.GetControllerState(0, &state));
    EXPECT_EQ(state.buttons, expected[frame].buttons);
    EXPECT_EQ(state.leftTrigger, expected[frame].left);
    EXPECT_EQ(state.rightTrigger, expected[frame].right);
  }
  kxResetPadScript();
}

// The scripted pads' key repeat counts frames: a held direction repeats on
// the same frames whether each frame takes a millisecond of the clock or
// half a second (a loaded machine), so a scripted cursor takes one path.
TEST(PadScript, AHeldScriptedButtonRepeatsOnTheSameFramesHoweverLongTheFramesTake) {
  testsupport::TestTempDir dir;
  const std::string path = dir / "held.pad";
  std::ofstream(path) << "1 0 right\n40 0 -\n";
  setenv("QEL_PAD_SCRIPT", path.c_str(), 1);
  ASSERT_TRUE(kxLoadPadScriptFromEnvironment());
  unsetenv("QEL_PAD_SCRIPT");
  os::FakeClock clock{1'000'000};
  rxInitClock();
  rxPadStateBase::SetRepeat(200, 30);
  std::vector<std::vector<int>> runs;
  for (const uint32_t frameMilliseconds : {1u, 16u, 500u}) {
    SCOPED_TRACE(frameMilliseconds);
    g_padScriptFrame = 0;
    kxInstallPadScript(&PadScriptTestFrame);
    rxPadManager pads;
    pads.Initialize();
    std::vector<int> repeats;
    for (int frame = 0; frame < 45; ++frame) {
      g_padScriptFrame = frame;
      pads.Update();
      if (pads.GetState(0)->repeat != 0) repeats.push_back(frame);
      clock.AdvanceMilliseconds(frameMilliseconds);
    }
    kxRemovePadScript();
    runs.push_back(repeats);
  }
  rxPadStateBase::SetRepeat(0, 0);
  rxTermClock();
  kxResetPadScript();
  // Frames of 1/60 s (no game paces them): the press, the delay of 200 ms
  // (12 frames), then one repeat in every 30 ms up to the release.
  const std::vector<int> expected = {0, 12, 14, 16, 18, 20, 21, 23, 25, 27, 29, 30, 32, 34, 36, 38};
  for (const std::vector<int>& repeats : runs) EXPECT_EQ(repeats, expected);
}

// A script that cannot be read stops the start with a message naming it,
// whatever the reason: no file, a directory, a file that refuses reading, a
// path through a file, a NUL byte inside a line.
TEST(PadScript, AScriptThatCannotBeReadIsNamedInTheMessage) {
  testsupport::TestTempDir dir;
  const std::string plain = dir / "plain.pad";
  std::ofstream(plain) << "1 0 a\n";
  const std::string locked = dir / "locked.pad";
  std::ofstream(locked) << "1 0 a\n";
  chmod(locked.c_str(), 0);
  const bool lockHolds = !std::ifstream(locked);  // root reads it anyway
  const std::string nul = dir / "nul.pad";
  std::ofstream(nul, std::ios::binary) << std::string("1 0 a\n2 0 b\0+x # held\n", 22);
  const struct {
    const char* name;
    std::string path;
    std::string message;
  } cases[] = {
      {"no file", dir / "missing.pad", dir / "missing.pad" + ": cannot be read: No such file or directory"},
      {"a directory", dir.path(), dir.path() + ": cannot be read: is a directory"},
      {"no read permission", locked, locked + ": cannot be read: Permission denied"},
      {"a path through a file", plain + "/x.pad", plain + "/x.pad: cannot be read: Not a directory"},
      {"a NUL byte", nul, nul + ":2: a NUL byte at column 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == locked && !lockHolds) continue;
    setenv("QEL_PAD_SCRIPT", c.path.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(kxLoadPadScriptFromEnvironment());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "QEL_PAD_SCRIPT: " + c.message + "\n");
    EXPECT_FALSE(kxHasPadScript());
  }
  unsetenv("QEL_PAD_SCRIPT");
}

TEST(PadScript, NoVariableNoScript) {
  unsetenv("QEL_PAD_SCRIPT");
  EXPECT_TRUE(kxLoadPadScriptFromEnvironment());
  EXPECT_FALSE(kxHasPadScript());
  kxInstallPadScript(&PadScriptTestFrame);  // nothing to install
  kxRemovePadScript();
}

}  // namespace

// A capture carries its line's number among the script's capture lines: one
// whose part ended before its frame leaves its own number out, and the
// captures after it keep theirs.
TEST(PadScript, ACaptureKeepsItsLinesNumberWhenAnEarlierOneIsLeftOut) {
  kxPadScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("@scene 13\n60 capture\n90 capture\n@scene 9\n10 capture\n", "s", &error)) << error;
  script.NoteSceneEntered(13, 100);
  int32_t capture = 0;
  EXPECT_EQ(script.TakeActions(160, &capture), static_cast<uint32_t>(kxPadScript::kActionCapture));
  EXPECT_EQ(capture, 1);
  script.NoteSceneEntered(9, 181);  // the loading screen ended before its second capture
  capture = 0;
  EXPECT_EQ(script.TakeActions(190, &capture), 0u);
  EXPECT_EQ(capture, 0);
  EXPECT_EQ(script.TakeActions(191, &capture), static_cast<uint32_t>(kxPadScript::kActionCapture));
  EXPECT_EQ(capture, 3);
  EXPECT_EQ(script.CountAction(kxPadScript::kActionCapture), 3);
}
