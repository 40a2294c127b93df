// The lettering placement screen's input step, without the customisation
// screen below it: the placement starts at the centre and nothing is
// written anywhere.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mode/customize/kxuicustomizesoundeffect.h"

namespace {

using Screen = kxUiCustomizeSoundEffect;
using Input = kxCustomizePlacementInput;

Input Pad(uint32_t bits) {
  Input in;
  in.repeat = bits;
  in.held = bits;
  return in;
}

Input Pointer(int32_t x, int32_t y, bool pressed, bool held) {
  Input in;
  in.pointerX = x;
  in.pointerY = y;
  in.leftPressed = pressed;
  in.leftHeld = held;
  return in;
}

class CustomizePlacementStep : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Open();
    screen_.BuildLettering();
  }
  void Run(const Input& in, int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) screen_.StepPlacement(in);
  }
  Screen screen_;
};

TEST_F(CustomizePlacementStep, WithoutTheCustomisationScreenThePlacementStartsAtTheCentre) {
  EXPECT_EQ(Screen::FindPreviewEdit(), nullptr);
  EXPECT_FLOAT_EQ(screen_.GetX(), 640.0f);
  EXPECT_FLOAT_EQ(screen_.GetY(), 360.0f);
  EXPECT_FLOAT_EQ(screen_.GetScale(), 1.0f);
  EXPECT_EQ(screen_.GetRotation(), 0);
  Run(Pad(Screen::kRightBit | Screen::kScaleUpBit | Screen::kRotateUpBit), 3);
  EXPECT_FLOAT_EQ(screen_.GetX(), 670.0f);
  Input reset;
  reset.pressed = Screen::kResetBit;
  Run(reset);
  EXPECT_FLOAT_EQ(screen_.GetX(), 640.0f) << "a reset returns to the centre";
  EXPECT_FLOAT_EQ(screen_.GetScale(), 1.0f);
  EXPECT_EQ(screen_.GetRotation(), 0);
}

TEST_F(CustomizePlacementStep, PadAndPointerMoveScaleAndTurnTheLettering) {
  struct Case {
    const char* name;
    std::vector<Input> frames;
    float x, y, scale;
    int32_t rotation;
  };
  Input crossUp = Pointer(0, 0, true, true);
  crossUp.crossHit = 0;
  Input scaleHit = Pointer(640, 360, true, true);
  scaleHit.scaleHit = 1;
  Input rotateHit = Pointer(640, 360, true, true);
  rotateHit.rotateHit = 0;
  const Case cases[] = {
      {"up and down held together", {Pad(Screen::kUpBit | Screen::kDownBit)}, 640, 360, 1.0f, 0},
      {"left and right held together", {Pad(Screen::kLeftBit | Screen::kRightBit)}, 640, 360, 1.0f, 0},
      {"both scale buttons", {Pad(Screen::kScaleUpBit | Screen::kScaleDownBit)}, 640, 360, 1.0f, 0},
      {"both rotate buttons", {Pad(Screen::kRotateUpBit | Screen::kRotateDownBit)}, 640, 360, 1.0f, 0},
      {"up and left", {Pad(Screen::kUpBit | Screen::kLeftBit)}, 630, 350, 1.0f, 0},
      {"scale up, turn up", {Pad(Screen::kScaleUpBit | Screen::kRotateUpBit)}, 640, 360, 1.025f, 100},
      {"scale down, turn down", {Pad(Screen::kScaleDownBit | Screen::kRotateDownBit)}, 640, 360, 0.975f, -100},
      {"the cross area's up", {crossUp}, 640, 350, 1.0f, 0},
      {"the scale area's index 1 grows, without a drag", {scaleHit}, 640, 360, 1.025f, 0},
      {"the rotate area's index 0 turns back", {rotateHit}, 640, 360, 1.0f, -100},
      {"a press 40 px away drags", {Pointer(680, 400, true, true), Pointer(700, 420, false, true)}, 660, 380, 1.0f, 0},
      {"a press 41 px away starts no drag",
       {Pointer(681, 360, true, true), Pointer(700, 420, false, true)},
       640,
       360,
       1.0f,
       0},
      {"a released button ends the drag",
       {Pointer(640, 360, true, true), Pointer(600, 300, false, false), Pointer(500, 200, false, true)},
       640,
       360,
       1.0f,
       0},
      {"the screen clamp", {Pointer(640, 360, true, true), Pointer(-400, 900, false, true)}, 10, 710, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.Open();
    screen.BuildLettering();
    for (const Input& in : c.frames) screen.StepPlacement(in);
    EXPECT_FLOAT_EQ(screen.GetX(), c.x);
    EXPECT_FLOAT_EQ(screen.GetY(), c.y);
    EXPECT_FLOAT_EQ(screen.GetScale(), c.scale);
    EXPECT_EQ(screen.GetRotation(), c.rotation);
  }
}

TEST_F(CustomizePlacementStep, TheScaleStaysWithinItsRange) {
  Run(Pad(Screen::kScaleUpBit), 500);
  EXPECT_FLOAT_EQ(screen_.GetScale(), 10.0f);
  Run(Pad(Screen::kScaleDownBit), 500);
  EXPECT_FLOAT_EQ(screen_.GetScale(), 0.1f);
}

TEST_F(CustomizePlacementStep, WhileEditingIsOffInputChangesNothing) {
  screen_.SetEditing(0);
  EXPECT_FALSE(screen_.IsEditing());
  Input guide = Pad(Screen::kRightBit | Screen::kScaleUpBit);
  guide.pressed = Screen::kGuideBit;
  Run(guide);
  Run(Pointer(640, 360, true, true));
  EXPECT_FLOAT_EQ(screen_.GetX(), 640.0f);
  EXPECT_FLOAT_EQ(screen_.GetScale(), 1.0f);
  EXPECT_TRUE(screen_.IsGuideShown());
  EXPECT_FALSE(screen_.IsDragging());
  screen_.SetEditing(1);
  Run(guide);
  EXPECT_FALSE(screen_.IsGuideShown()) << "the guide button toggles once editing is back";
  EXPECT_FLOAT_EQ(screen_.GetX(), 650.0f);
}

TEST(CustomizePlacementUnits, DegreesAndUnitsConvert) {
  struct Case {
    float degrees;
    int32_t units;
    float back;
  };
  for (const Case& c :
       {Case{1.0f, 182, 0.9997559f}, Case{-1.0f, -182, -0.9997559f}, Case{90.0f, 16384, 90.0f}, Case{0.0f, 0, 0.0f}}) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(Screen::DegreesToUnits(c.degrees), c.units);
    EXPECT_FLOAT_EQ(Screen::UnitsToDegrees(c.units), c.back);
  }
}

}  // namespace
