// The game's key-help bar over the generated common files: entry order by
// the decide and cancel buttons, the pairs AddKey makes, the one shrink and
// the frame's stretch, icons that follow the player's device, the pointer
// (hover, click, right click), hidden entries, and the system-dialog stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "input/input.h"
#include "kxkeyicon.h"
#include "kxpadinput.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "network/kxnetworkwrapper.h"
#include "scriptedinputdevices.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kConfirm = 29, kCancel = 30;

class KeyHelpApp : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    bar_ = std::make_unique<kxUiKeyHelpApp>();
    bar_->Setup();
  }
  void TearDown() override {
    bar_.reset();
    UiWindowFixture::TearDown();
  }
  kxUiKeyHelpApp& Bar() { return *bar_; }
  kxUiKeyHelpEntry& Entry(int32_t id) {
    kxUiKeyHelpEntry* e = bar_->FindEntry(id);
    EXPECT_NE(e, nullptr) << id;
    return *e;
  }
  // The bar's left end after the last layout: the leftmost entry less the
  // gap that follows every entry.
  float LeftEnd() {
    float x = 1e9f;
    for (const kxUiKeyHelpEntry* e : bar_->GetEntries())
      if ((e->flags & kxUiKeyHelpEntry::kVisible) != 0) x = std::min(x, e->x);
    return x - 30.0f;
  }
  float NodeMatrix(kxUiClump* element, const char* node, int row, int column) {
    zokxTransformNode* n = element->FindNode(zokxChunkKey::Make(node));
    EXPECT_NE(n, nullptr) << node;
    return n != nullptr ? n->local.m[row][column] : 0.0f;
  }

  std::unique_ptr<kxUiKeyHelpApp> bar_;
};

TEST_F(KeyHelpApp, DecideEntryStandsRightOfCancelWhateverTheInsertionOrder) {
  struct Case {
    const char* name;
    uint32_t confirmMask, cancelMask;
    bool confirmRightmost;
  };
  const Case cases[] = {
      {"decide on the right face", kDecide, kCancel, true},
      {"decide and cancel swapped", kCancel, kDecide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->confirmMask = c.confirmMask;
    system_->cancelMask = c.cancelMask;
    Bar().Clear();
    const int32_t back = Bar().AddPreset(6);
    const int32_t confirm = Bar().AddPreset(0);
    Bar().Ctrl();
    EXPECT_EQ(Entry(confirm).x > Entry(back).x, c.confirmRightmost);
    // Right to left from 60 left of the reference point.
    const int32_t right = c.confirmRightmost ? confirm : back;
    EXPECT_LT(Entry(right).x, 1240.0f - 60.0f);
    EXPECT_GT(Entry(right).x, 1240.0f - 60.0f - Entry(right).textWidth - 40.0f);
  }
}

// The generated key cap of each entry stands wholly left of its label and
// right of the label before it: a cap drawn over the first letters of its
// word reads as another letter.
TEST_F(KeyHelpApp, EachKeyCapStandsBetweenItsLabelAndTheLabelBefore) {
  Bar().AddPreset(0);
  Bar().AddPreset(6);
  Bar().Ctrl();
  std::vector<const kxUiKeyHelpEntry*> entries(Bar().GetEntries().begin(), Bar().GetEntries().end());
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->x > b->x; });
  ASSERT_EQ(entries.size(), 2u);
  float capOnTheRight = 1e9f;  // the left end of the cap of the entry right of this one
  for (const kxUiKeyHelpEntry* e : entries) {
    ASSERT_NE(e->icon, nullptr);
    ASSERT_NE(e->text, nullptr);
    const kxUiClump* cap = e->icon->iconElement;
    ASSERT_NE(cap, nullptr);
    ASSERT_NE(cap->GetClump(), nullptr);
    ASSERT_TRUE(cap->GetClump()->hasLocalBounds);
    const zokxMatrix44& m = cap->GetMatrix();
    const zokxClumpBounds& box = cap->GetClump()->localBounds;
    const float left = m.m[0][3] + m.m[0][0] * box.minimum.x, right = m.m[0][3] + m.m[0][0] * box.maximum.x;
    const float label = e->text->GetTextPositionX();
    SCOPED_TRACE(testing::Message() << "cap " << left << " to " << right << ", its label " << label << " to "
                                    << label + e->textWidth);
    EXPECT_GT(right - left, 20.0f) << "a cap of a readable size";
    EXPECT_LE(right, label);
    EXPECT_LE(label + e->textWidth, capOnTheRight);
    capOnTheRight = left;
  }
}

TEST_F(KeyHelpApp, PairButtonsMakeTwoEntriesAndReturnTheSecond) {
  struct Case {
    int32_t button;
    int32_t first, second;
  };
  for (const Case& c : {Case{12, 10, 12}, Case{14, 10, 12}, Case{15, 11, 13}}) {
    SCOPED_TRACE(c.button);
    Bar().Clear();
    const int32_t id = Bar().AddKey(c.button, "Move");
    ASSERT_EQ(Bar().GetEntries().size(), 2u);
    const kxUiKeyHelpEntry* a = Bar().GetEntries().front();
    const kxUiKeyHelpEntry* b = Bar().GetEntries().back();
    EXPECT_EQ(id, b->id);
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(a->icon->button, c.first);
    EXPECT_EQ(b->icon->button, c.second);
    EXPECT_NE(a->text, nullptr);
    EXPECT_EQ(b->text, nullptr);
  }
  Bar().Clear();
  EXPECT_EQ(Bar().AddKey(kCancel, "Back"), 0);
}

TEST_F(KeyHelpApp, LongTextsShrinkOnceToTheMarginAndTheFrameStretches) {
  Bar().AddKey(kConfirm, "Confirm");
  Bar().Ctrl();
  EXPECT_FLOAT_EQ(Bar().layoutScale, 1.0f);
  float covered = 1240.0f - LeftEnd();
  ASSERT_GT(covered - 70.0f, 8.0f);
  float s = (covered - 70.0f) / 8.0f;
  EXPECT_NEAR(NodeMatrix(Bar().frame, "cmn_button_window_center", 0, 0), s, 1e-3f);
  EXPECT_NEAR(NodeMatrix(Bar().frame, "cmn_button_window_left", 0, 3), -40.0f - 8.0f * s, 1e-3f);
  EXPECT_NEAR(NodeMatrix(Bar().frameEffect, "cmn_button_window_eff_center", 0, 0), s, 1e-3f);

  // Texts far wider than the screen: one shrink brings the left end to the
  // margin.
  const std::string wide(150, 'W');
  Bar().AddKey(kCancel, wide.c_str());
  Bar().AddKey(2, wide.c_str());
  Bar().Refresh();
  EXPECT_LT(Bar().layoutScale, 1.0f);
  EXPECT_GT(Bar().layoutScale, 0.0f);
  EXPECT_NEAR(LeftEnd(), 64.0f, 0.01f);
  covered = 1240.0f - LeftEnd();
  s = (covered - 70.0f) / 8.0f;
  EXPECT_NEAR(NodeMatrix(Bar().frame, "cmn_button_window_center", 0, 0), s, 1e-2f);
  // Every text takes the shrink as its size factor.
  for (const kxUiKeyHelpEntry* e : Bar().GetEntries())
    if (e->text != nullptr) {
      EXPECT_FLOAT_EQ(e->text->GetParam().sizeFactor.x, Bar().layoutScale);
    }
}

TEST_F(KeyHelpApp, IconsAloneNeverShrink) {
  // No text to shrink: a bar of icons past the margin keeps its scale.
  for (int i = 0; i < 40; ++i) Bar().AddKey(2, nullptr);
  Bar().Refresh();
  EXPECT_LT(LeftEnd(), 64.0f);
  EXPECT_FLOAT_EQ(Bar().layoutScale, 1.0f);
  for (const kxUiKeyHelpEntry* e : Bar().GetEntries()) EXPECT_TRUE(std::isfinite(e->x));
}

TEST_F(KeyHelpApp, IconsFollowTheSwitchFromPadToKeyboard) {
  testsupport::ScriptedInputDevices devices;
  devices.keyboardConnected = false;
  devices.pads[0].capability = 1u << 24;
  devices.connected[0] = true;
  system_->SetupInput(8, 7);
  system_->SetPlayerDevice(0, 0);
  system_->SetInputOwner(kxPadInput::kInputOwner);
  system_->MarkInputChanged();
  system_->UpdateInput();
  static int32_t bindings[24] = {};
  for (int32_t button : {0, 1, 10, 12}) bindings[kxButtonBindingIndex(button)] = 4 + button;  // keys A and on
  kxKeyIconHooks hooks;
  hooks.keyBindings = [](int32_t, int32_t) -> const int32_t* { return bindings; };
  kxSetKeyIconHooks(hooks);

  Bar().AddPreset(0);
  Bar().AddPreset(6);
  Bar().AddKey(14, "Move");
  Bar().Ctrl();
  kxPadInput& reader = *manager_.padInput;
  auto patterns = [&] {
    std::vector<int32_t> out;
    for (const kxUiKeyHelpEntry* e : Bar().GetEntries()) out.push_back(e->icon->GetPattern());
    return out;
  };
  auto expected = [&](int32_t device) {
    std::vector<int32_t> out;
    for (const kxUiKeyHelpEntry* e : Bar().GetEntries())
      out.push_back(reader.GetKeyIconNumber(e->icon->button, 0, 1, 0, -1, 1, device, nullptr));
    return out;
  };
  const std::vector<int32_t> pad = patterns();
  EXPECT_EQ(pad, expected(1));

  devices.keyboardConnected = true;
  system_->UpdateInput();
  ASSERT_TRUE(reader.IsKeyboardPlayer(0));
  // A layout is due: a text moved away comes back.
  kxUiFontApp* text = Bar().GetEntries().front()->text;
  ASSERT_NE(text, nullptr);
  const float x = text->GetTextPositionX();
  text->SetPosition(-500.0f, 0.0f, 0.0f);
  Bar().Ctrl();
  const std::vector<int32_t> keyboard = patterns();
  EXPECT_EQ(keyboard, expected(2));
  for (size_t i = 0; i < pad.size(); ++i) EXPECT_NE(pad[i], keyboard[i]) << i;
  EXPECT_FLOAT_EQ(text->GetTextPositionX(), x);
  kxSetKeyIconHooks(kxKeyIconHooks());
}

TEST_F(KeyHelpApp, PointerHoverClickAndRightClick) {
  struct Case {
    const char* name;
    bool withCancelEntry;
    bool onConfirm;  // pointer on the confirm entry, else far away
    uint32_t buttons;
    uint32_t expected;
    float confirmIconScale;
  };
  const Case cases[] = {
      {"left click on an entry", true, true, 1, kDecide, 1.0f},
      {"hover", true, true, 0, 0, 1.15f},
      {"left click elsewhere", true, false, 1, 0, 1.0f},
      {"right click anywhere with a cancel entry", true, false, 2, kCancel, 1.0f},
      {"right click without a cancel entry", false, false, 2, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar().Clear();
    const int32_t confirm = Bar().AddPreset(0);
    if (c.withCancelEntry) Bar().AddPreset(1);
    Bar().Ctrl();
    const kxUiKeyHelpEntry& e = Entry(confirm);
    const float x = c.onConfirm ? e.x + 4.0f : 300.0f;
    PointerFrame(x, c.onConfirm ? 650.0f : 100.0f, c.buttons);
    EXPECT_EQ(Bar().HitTest(), c.expected);
    EXPECT_FLOAT_EQ(e.icon->iconElement->postScale.x, c.confirmIconScale);
    if (c.confirmIconScale != 1.0f) {
      EXPECT_FLOAT_EQ(e.text->GetParam().sizeFactor.y, c.confirmIconScale);
    }
  }
}

TEST_F(KeyHelpApp, HiddenEntryKeepsItsTextRunningAndTheGapCloses) {
  const int32_t confirm = Bar().AddPreset(0);
  const int32_t back = Bar().AddPreset(6);
  Bar().Ctrl();
  const float before = Entry(confirm).x;
  ASSERT_LT(Entry(back).x, before);
  // Hiding confirm: back moves into its place.
  EXPECT_EQ(Bar().SetEntryVisible(0, confirm), 1);
  Bar().Ctrl();
  EXPECT_EQ(Entry(confirm).text->visible, 0);
  EXPECT_EQ(Entry(confirm).text->active, 1);
  EXPECT_EQ(Entry(confirm).icon->enabled, 0u);
  EXPECT_GT(Entry(back).x, before - 10.0f);
  EXPECT_EQ(Bar().IsEmpty(), 0);
  EXPECT_EQ(Bar().SetEntryVisible(0, 99), 0);
  EXPECT_EQ(Bar().RemoveEntry(99), 0);
  const kxUiObject* backText = Entry(back).text;
  ASSERT_TRUE(defaultList_.Contains(backText));
  EXPECT_EQ(Bar().RemoveEntry(back), 1);
  EXPECT_EQ(Bar().IsEmpty(), 1);
  // A removed entry's text leaves the default element list.
  EXPECT_FALSE(defaultList_.Contains(backText));
}

TEST_F(KeyHelpApp, SystemDialogStopsTheBarUnlessItIgnoresIt) {
  const int32_t confirm = Bar().AddPreset(0);
  kxNetworkWrapper::SetSystemDialogShowing(1);
  Bar().Ctrl();
  EXPECT_EQ(Entry(confirm).flags & kxUiKeyHelpEntry::kLaidOut, 0u);
  Bar().ignoreSystemDialog = 1;
  Bar().Ctrl();
  EXPECT_NE(Entry(confirm).flags & kxUiKeyHelpEntry::kLaidOut, 0u);
  kxNetworkWrapper::SetSystemDialogShowing(0);
}

}  // namespace
