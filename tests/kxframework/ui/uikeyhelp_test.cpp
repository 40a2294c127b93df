// The key-help bar over the generated common widget files and the common
// font: right-to-left layout, ordering by button, the fit to the margin,
// hidden entries, the fade and the bar's switches.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/zokxtransformnode.h"
#include "ui/kxuibutton.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuikeyhelp.h"
#include "ui/kxuisprite.h"
#include "uiwidgetfixture.h"

namespace {

constexpr float kIconWidth = 23.2f;  // a still icon at the default scale 0.65

class UiKeyHelpTest : public testsupport::UiWidgetFixture {
 protected:
  // The bar goes before the fixture's font services.
  void TearDown() override {
    bar_.reset();
    UiWidgetFixture::TearDown();
  }

  kxUiKeyHelp& Bar() {
    if (!bar_) {
      bar_ = std::make_unique<kxUiKeyHelp>();
      bar_->Setup();
    }
    return *bar_;
  }
  // Left and right edge of an entry's label and icon centre.
  static float LabelLeft(const kxUiKeyHelpItem* e) { return e->label->GetX(); }
  static float LabelRight(const kxUiKeyHelpItem* e) { return e->label->GetX() + e->label->MeasureAll(); }
  static float IconCentre(const kxUiKeyHelpItem* e) { return e->button->stillIcon->GetMatrix().m[0][3]; }
  kxUiKeyHelpItem* Entry(int32_t id) {
    for (kxUiKeyHelpItem* e : Bar().entries)
      if (e->id == id) return e;
    return nullptr;
  }
  // The bar's left end, from the frame that spans it to the screen's right
  // edge.
  float LeftEnd() { return 2.0f * Bar().frame->GetOffset().x - 1280.0f; }

  std::unique_ptr<kxUiKeyHelp> bar_;
};

TEST_F(UiKeyHelpTest, PresetEntrySitsAtTheRightEndOfTheBar) {
  const int32_t id = Bar().AddPreset(6);
  Bar().Ctrl();
  kxUiKeyHelpItem* e = Entry(id);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->label, nullptr);
  ASSERT_NE(e->button, nullptr);
  EXPECT_STREQ(e->label->GetText().c_str(), "OK");
  EXPECT_GT(e->label->MeasureAll(), 10.0f);
  EXPECT_NEAR(LabelRight(e), 1420.0f, 1e-3f);
  EXPECT_NEAR(IconCentre(e) + kIconWidth / 2, LabelLeft(e) - 4.0f, 1e-3f);
  EXPECT_FLOAT_EQ(e->button->GetWidth(), kIconWidth);
  // Black labels in front of the frame, which reaches from the spacing
  // after the icon to the screen's right edge.
  EXPECT_EQ(e->label->GetColor() >> 8, 0u);
  EXPECT_FLOAT_EQ(e->label->GetZ(), -110.2f);
  EXPECT_NEAR(LeftEnd(), LabelLeft(e) - 4.0f - kIconWidth - 40.0f, 1e-3f);
  const float length = 1280.0f - LeftEnd();
  EXPECT_NEAR(Bar().frame->FindNode(zokxChunkKey::Make("xcmn_keyhelp00_center"))->local.m[0][0],
              length / testsupport::kKeyHelpFrameCentre, 1e-4f);
  EXPECT_FLOAT_EQ(Bar().frame->GetOffset().y, 650.0f);
  EXPECT_FLOAT_EQ(Bar().frame->GetOffset().z, -110.0f);
}

TEST_F(UiKeyHelpTest, EntriesShowRightToLeftByButton) {
  const int32_t cancel = Bar().AddEntry(kxUiButton::kCancel, "Back");
  const int32_t decide = Bar().AddEntry(kxUiButton::kDecide, "Go");
  const int32_t textOnly = Bar().AddEntry(-1, "Note");
  const int32_t iconOnly = Bar().AddEntry(kxUiButton::kDecide, nullptr);
  Bar().Ctrl();
  EXPECT_EQ(Entry(textOnly)->button, nullptr);
  EXPECT_EQ(Entry(iconOnly)->label, nullptr);
  EXPECT_NEAR(LabelRight(Entry(textOnly)), 1420.0f, 1e-3f);
  EXPECT_NEAR(LabelRight(Entry(decide)), LabelLeft(Entry(textOnly)) - 4.0f - 40.0f, 1e-3f);
  // Equal kinds keep the order they were added in: the icon-only decide
  // entry follows the decide entry; without a label it moves 16 right,
  // then 4 back, so its icon ends 12 right of the previous spacing.
  const float afterDecide = IconCentre(Entry(decide)) - kIconWidth / 2 - 40.0f;
  EXPECT_NEAR(IconCentre(Entry(iconOnly)) + kIconWidth / 2, afterDecide + 12.0f, 1e-3f);
  const float afterIconOnly = IconCentre(Entry(iconOnly)) - kIconWidth / 2 - 40.0f;
  EXPECT_NEAR(LabelRight(Entry(cancel)), afterIconOnly, 1e-3f);
  EXPECT_STREQ(Entry(cancel)->button->current->nodeName.c_str(), "cmn_button_02");
  EXPECT_EQ(Bar().entries.back()->id, cancel);
}

TEST_F(UiKeyHelpTest, ManyEntriesSqueezeTheLabelsToTheMargin) {
  // The margin follows the configured screen width, not the shown one.
  kxUiSprite::SetScreenSizeSource([](int32_t* w, int32_t* h) {
    *w = 1600;
    *h = 900;
  });
  const float margin = 0.05f * 1600.0f;
  std::vector<int32_t> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(Bar().AddEntry(kxUiButton::kDecide, "Confirm the choice"));
  Bar().Ctrl();
  EXPECT_GT(LeftEnd(), margin);
  EXPECT_LT(LeftEnd(), margin + 1.0f);
  for (int32_t id : ids) {
    EXPECT_LT(Entry(id)->label->GetStyle().scale.x, 0.8f);
    EXPECT_FLOAT_EQ(Entry(id)->label->GetStyle().scale.y, 0.8f);
    EXPECT_FLOAT_EQ(Entry(id)->button->GetWidth(), kIconWidth);
  }
  EXPECT_NEAR(LabelRight(Entry(ids[0])), 1420.0f, 1e-3f);

  // Icons alone wider than the room: the labels stop at a tenth of their
  // scale and the bar runs past the margin instead of vanishing.
  Bar().Clear();
  for (int i = 0; i < 70; ++i) ids.push_back(Bar().AddEntry(kxUiButton::kCancel, "Back"));
  Bar().Relayout();
  EXPECT_LT(LeftEnd(), margin);
  EXPECT_FLOAT_EQ(Bar().entries.front()->label->GetStyle().scale.x, 0.08f);
}

TEST_F(UiKeyHelpTest, HiddenEntryGapClosesNextFrame) {
  const int32_t a = Bar().AddEntry(-1, "First");
  const int32_t b = Bar().AddEntry(-1, "Second");
  const int32_t c = Bar().AddEntry(-1, "Third");
  Bar().Ctrl();
  const float secondWidth = Entry(b)->label->MeasureAll();
  const float thirdBefore = LabelLeft(Entry(c));
  ASSERT_EQ(Bar().SetEntryVisible(0, b), 1);
  EXPECT_EQ(Bar().IsEntryVisible(b), 0);
  EXPECT_EQ(Entry(b)->label->visible, 0);
  EXPECT_NEAR(LabelLeft(Entry(c)), thirdBefore, 1e-3f);  // not before the next frame
  Bar().Ctrl();
  // A text-only entry takes its label, 4 and the spacing of 40.
  EXPECT_NEAR(LabelLeft(Entry(c)), thirdBefore + secondWidth + 44.0f, 1e-3f);
  EXPECT_NEAR(LabelRight(Entry(c)), LabelLeft(Entry(a)) - 44.0f, 1e-3f);
  // Only placed, visible entries are drawn.
  Bar().Draw();
  EXPECT_EQ(Entry(b)->label->drawRequested, 0);
  EXPECT_EQ(Entry(c)->label->drawRequested, 1);
  EXPECT_EQ(Bar().frame->drawRequested, 1);

  uint32_t mask = 0;
  ASSERT_EQ(Bar().GetVisibleMask(&mask, 0), 1);
  EXPECT_EQ(mask, 0b101u);
  EXPECT_EQ(Bar().SetVisibleMask(0b01, 1), 1);
  ASSERT_EQ(Bar().GetVisibleMask(&mask, 0), 1);
  EXPECT_EQ(mask, 0b011u);  // position 1 shown, position 2 hidden
  EXPECT_EQ(Bar().SetVisibleMask(1, 3), 0);
}

TEST_F(UiKeyHelpTest, FadesInOverFiveStepsAndStopsWhenClosed) {
  const int32_t id = Bar().AddPreset(6);
  kxUiKeyHelpItem* e = Entry(id);
  std::vector<float> frames;
  for (int i = 0; i < 6; ++i) {
    Bar().Ctrl();
    frames.push_back(Bar().frame->GetAlpha());
    EXPECT_FLOAT_EQ(e->label->GetAlpha(), std::round(frames.back() * 255.0f) / 255.0f) << i;
    EXPECT_FLOAT_EQ(e->button->GetAlpha(), frames.back()) << i;
  }
  // A fifth more each frame from the first one on.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(frames[i], 0.2f * float(i + 1), 1e-5f) << i;
  EXPECT_FLOAT_EQ(frames[4], 1.0f);
  EXPECT_EQ(Bar().GetPhase(), kxUiTransition::kOpened);

  Bar().Close();
  for (int i = 0; i < 8; ++i) Bar().Ctrl();
  EXPECT_EQ(Bar().GetPhase(), kxUiTransition::kClosed);
  EXPECT_FLOAT_EQ(Bar().frame->GetAlpha(), 0.0f);
  Bar().Draw();
  EXPECT_EQ(Bar().frame->drawRequested, 0);
  EXPECT_EQ(e->label->drawRequested, 0);
}

TEST_F(UiKeyHelpTest, SwitchesAndUnknownIds) {
  Bar().AddPreset(6);
  // Disabled or suspended: no step, no layout, no drawing.
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "disabled" : "suspended");
    which == 0 ? Bar().SetEnabled(0) : Bar().SetSuspended(1);
    Bar().Ctrl();
    Bar().Draw();
    EXPECT_EQ(Bar().dirty, 1);
    EXPECT_EQ(Bar().frame->drawRequested, 0);
    which == 0 ? Bar().SetEnabled(1) : Bar().SetSuspended(0);
  }
  Bar().Ctrl();
  EXPECT_EQ(Bar().dirty, 0);

  EXPECT_EQ(Bar().RemoveEntry(7), 0);
  EXPECT_EQ(Bar().SetEntryVisible(0, 7), 0);
  EXPECT_EQ(Bar().dirty, 1);
  EXPECT_EQ(Bar().IsEntryVisible(7), 0);
  EXPECT_EQ(Bar().GetEntryLabel(7), nullptr);
  EXPECT_EQ(Bar().AddPreset(10), -1);
  EXPECT_EQ(Bar().GetEntryCount(), 1);

  // A bigger icon scale widens the icons at the next layout; bad values
  // change nothing.
  Bar().SetIconScale(-1.0f);
  Bar().SetIconScale(1.0f);
  Bar().Ctrl();
  EXPECT_FLOAT_EQ(Bar().entries.front()->button->GetWidth(), 40.0f);
  Bar().SetLayer(12);
  EXPECT_EQ(Bar().frame->GetLayerIndex(), 6);
  Bar().SetLayer(3);
  EXPECT_EQ(Bar().frame->GetLayerIndex(), 3);

  Bar().Clear();
  EXPECT_EQ(Bar().AddEntry(-1, "x"), 0);
  Bar().Release();
  EXPECT_EQ(Bar().frame, nullptr);
  EXPECT_EQ(Bar().GetEntryCount(), 0);
  EXPECT_EQ(manager_.GetList(3).size(), 0u);
}

}  // namespace
