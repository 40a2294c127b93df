#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "input/input.h"
#include "sys/kxpadscript.h"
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

TEST(PadScript, NoVariableNoScript) {
  unsetenv("QEL_PAD_SCRIPT");
  EXPECT_TRUE(kxLoadPadScriptFromEnvironment());
  EXPECT_FALSE(kxHasPadScript());
  kxInstallPadScript(&PadScriptTestFrame);  // nothing to install
  kxRemovePadScript();
}

}  // namespace
