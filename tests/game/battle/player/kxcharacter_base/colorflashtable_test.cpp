// The body colour flashes: which entries blend, how each kind moves its
// value, and the life timer under slow motion.
#include <gtest/gtest.h>

#include "battle/player/kxcharacter_base/kxcolorflashtable.h"

namespace {

kxColorFlash Flash(int32_t kind, float r, float g, float b, float value, float step = 0.0f, float timer = 0.0f,
                   float min = 0.0f, float max = 0.0f) {
  kxColorFlash f;
  f.kind = kind;
  f.color[0] = r;
  f.color[1] = g;
  f.color[2] = b;
  f.value = value;
  f.step = step;
  f.timer = timer;
  f.min = min;
  f.max = max;
  return f;
}

struct BlendCase {
  const char* name;
  kxColorFlash entries[kxColorFlashTable::kEntryCount];
  float rgb[3];
  float intensity;
};

TEST(ColorFlashTable, EntryZeroAndTheFirstActiveEntryAboveItBlend) {
  const kxColorFlash none{};
  const BlendCase cases[] = {
      {"nothing active", {none, none, none, none, none}, {0, 0, 0}, 0.0f},
      {"entries 0 and 2 blend, entry 3 is ignored",
       {Flash(1, 0.5f, 0, 0, 0.5f), none, Flash(1, 0, 1, 0, 0.5f), Flash(1, 0, 0, 1, 1.0f), none},
       {0.25f, 0.5f, 0.0f},
       0.5f},
      {"entry 3 alone gives its colour and intensity",
       {none, none, none, Flash(1, 0.5f, 1.0f, 0.25f, 0.8f), none},
       {0.4f, 0.8f, 0.2f},
       0.8f},
      {"channels clamp at 1 and the intensity too",
       {Flash(1, 1, 1, 0, 0.9f), Flash(1, 1, 0, 0, 1.2f), none, none, none},
       {1.0f, 0.9f, 0.0f},
       0.9f},
      {"a value over 1 alone", {none, none, none, none, Flash(1, 1, 0.5f, 0, 1.5f)}, {1.0f, 0.75f, 0.0f}, 1.0f},
  };
  for (const BlendCase& c : cases) {
    kxColorFlashTable table;
    for (int32_t i = 0; i < kxColorFlashTable::kEntryCount; ++i) table.SetEntry(i, c.entries[i]);
    float out[4] = {-1, -1, -1, -1};
    table.GetBlendColor(out);
    for (int32_t ch = 0; ch < 3; ++ch) EXPECT_FLOAT_EQ(out[ch], c.rgb[ch]) << c.name << " channel " << ch;
    EXPECT_EQ(out[3], 1.0f) << c.name;
    EXPECT_FLOAT_EQ(table.GetIntensity(), c.intensity) << c.name;
  }
}

TEST(ColorFlashTable, KindsMoveTheirValues) {
  kxColorFlashTable table;
  // Fade: 1.0 by 0.25 per 30-Hz frame, ends (zeroed) when it passes 0.
  table.SetEntry(0, Flash(1, 1, 1, 1, 1.0f, 0.25f));
  // Oscillate between 0.125 and 0.75 by 0.25.
  table.SetEntry(1, Flash(2, 1, 1, 1, 0.5f, 0.25f, 0.0f, 0.125f, 0.75f));
  // Rise to 0.5 and hold there.
  table.SetEntry(2, Flash(3, 1, 1, 1, 0.1f, 0.3f, 0.0f, 0.0f, 0.5f));
  const float fade[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
  const float bounce[] = {0.25f, 0.125f, 0.375f, 0.625f, 0.75f};
  const float rise[] = {0.4f, 0.5f, 0.5f, 0.5f, 0.5f};
  for (int32_t frame = 0; frame < 5; ++frame) {
    table.Update(1.0f, 1.0f);
    EXPECT_NEAR(table.GetEntry(0).value, fade[frame], 1e-6f) << "fade, frame " << frame;
    EXPECT_NEAR(table.GetEntry(1).value, bounce[frame], 1e-6f) << "bounce, frame " << frame;
    EXPECT_NEAR(table.GetEntry(2).value, rise[frame], 1e-6f) << "rise, frame " << frame;
  }
  // The fade ended one step after reaching 0 (the value went below it).
  EXPECT_EQ(table.GetEntry(0).kind, 0);
  EXPECT_FALSE(table.IsActive(0));
  // A fade started on the rising entry takes it to 0 in that many frames.
  table.StartFade(2, 4.0f);
  for (int32_t frame = 0; frame < 4; ++frame) table.Update(1.0f, 1.0f);
  EXPECT_NEAR(table.GetEntry(2).value, 0.0f, 1e-6f);
  // Out-of-range indices are ignored.
  table.SetEntry(5, Flash(1, 1, 1, 1, 1.0f));
  table.SetEntry(-1, Flash(1, 1, 1, 1, 1.0f));
  EXPECT_FALSE(table.IsActive(5));
  EXPECT_EQ(table.GetEntry(-1).value, 0.0f);
}

TEST(ColorFlashTable, SlowMotionSlowsTheTimerButNotTheValueSteps) {
  kxColorFlashTable table;
  table.SetEntry(0, Flash(3, 1, 1, 1, 0.0f, 0.1f, 4.0f, 0.0f, 1.0f));
  // At half speed four frames use two of the timer's four; the value moves
  // its full step each frame.
  for (int32_t frame = 0; frame < 4; ++frame) table.Update(1.0f, 0.5f);
  EXPECT_FLOAT_EQ(table.GetEntry(0).timer, 2.0f);
  EXPECT_NEAR(table.GetEntry(0).value, 0.4f, 1e-6f);
  // At 60 frames per second a frame is half a step and half a timer count.
  table.Update(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(table.GetEntry(0).timer, 1.5f);
  EXPECT_NEAR(table.GetEntry(0).value, 0.45f, 1e-6f);
  // The timer running out ends the entry whatever its value.
  for (int32_t frame = 0; frame < 3; ++frame) table.Update(0.5f, 1.0f);
  EXPECT_FALSE(table.IsActive(0));
  EXPECT_EQ(table.GetEntry(0).timer, 0.0f);
}

TEST(ColorFlashTable, KindFourHoldsThenFlashesThenFades) {
  kxColorFlashTable table;
  // The template's timer is replaced by 60.
  table.SetEntry(1, Flash(4, 1, 1, 1, 0.3f, 0.25f, 5.0f, 0.0f, 0.9f));
  EXPECT_FLOAT_EQ(table.GetEntry(1).timer, 60.0f);
  struct Step {
    float timerAfter;
    float value;
  };
  // One 30-Hz frame each: above 59 the template's value, above 55 max, then
  // the fade by step.
  const Step steps[] = {{59.5f, 0.3f}, {59.0f, 0.9f}, {58.0f, 0.9f}, {55.5f, 0.9f}, {55.0f, 0.775f}, {54.0f, 0.525f}};
  const float dts[] = {0.5f, 0.5f, 1.0f, 2.5f, 0.5f, 1.0f};
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
    table.Update(dts[i], 1.0f);
    EXPECT_FLOAT_EQ(table.GetEntry(1).timer, steps[i].timerAfter) << "step " << i;
    EXPECT_NEAR(table.GetEntry(1).value, steps[i].value, 1e-6f) << "step " << i;
  }
  // A fade over no time ends the entry instead of dividing by zero.
  table.StartFade(1, 0.0f);
  EXPECT_FALSE(table.IsActive(1));
  EXPECT_EQ(table.GetEntry(1).kind, 0);
}

}  // namespace
