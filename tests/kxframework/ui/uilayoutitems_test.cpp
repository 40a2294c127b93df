// Layout items over the generated common widget file and font: animation
// modes, text colours and options, the ticker line of a text too wide for
// its box, making and releasing items, and reading a payload twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kxtgbinaccess.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuilayout.h"
#include "ui/kxuiscrollfont.h"
#include "uilayoutbuilder.h"
#include "uiwidgetfixture.h"

namespace {

using testsupport::UiLayoutBuilder;
using testsupport::UiLayoutEntry;

std::map<std::pair<std::string, std::string>, std::vector<uint8_t>> g_chunks;

bool FindChunk(const char* path, const char* name, const uint8_t** data, int32_t* size) {
  auto it = g_chunks.find({path, name});
  if (it == g_chunks.end()) return false;
  *data = it->second.data();
  *size = static_cast<int32_t>(it->second.size());
  return true;
}

constexpr const char* kArrow = "xcmn_scrollbar00_arrow00_loop";  // 3000 units, 30 frames

class UiLayoutItemsTest : public testsupport::UiWidgetFixture {
 protected:
  void SetUp() override {
    UiWidgetFixture::SetUp();
    g_chunks.clear();
    kxTgbinAccess access;
    access.findBinaryChunk = &FindChunk;
    kxSetTgbinAccess(&access);
  }
  void TearDown() override {
    layout_.reset();
    kxUiFontSetFitWidthFactor(1.0f);
    kxSetTgbinAccess(nullptr);
    UiWidgetFixture::TearDown();
  }
  static UiLayoutEntry Anm(const char* name, const char* mode, const char* params) {
    UiLayoutEntry e;
    e.name = name;
    e.createAtLoad = 1;
    e.type = "ANM";
    e.nodeName = kArrow;
    e.file = "cmn/xcmn00.tgbin";
    e.layer = 5;
    e.animMode = mode;
    e.params = params;
    return e;
  }
  kxUiLayout& Load(const UiLayoutBuilder& builder, bool bigEndian = true) {
    g_chunks[{"data/ui/screen.tgbin", "screen"}] = builder.Build(bigEndian);
    layout_.reset(kxUiLayout::Create("data/ui/screen.tgbin", "screen"));
    return *layout_;
  }
  std::unique_ptr<kxUiLayout> layout_;
};

TEST_F(UiLayoutItemsTest, AnimationModes) {
  UiLayoutBuilder b;
  b.Add(Anm("loopFrom", "LOOP", "10"))
      .Add(Anm("loopRange", "LOOP", "10_20"))
      .Add(Anm("loopAll", "LOOP", nullptr))
      .Add(Anm("fixedEnd", "FIXED", "-1"))
      .Add(Anm("fixed", "FIXED", "6"))
      .Add(Anm("start", "START", "3"))
      .Add(Anm("stop", "STOP", "15"))
      .Add(Anm("hidden", "N_ACT", nullptr));
  kxUiLayout& layout = Load(b);
  ASSERT_EQ(layout.GetItemCount(), 8u);
  struct Loop {
    const char* name;
    int32_t start, end;
  } loops[] = {{"loopFrom", 1000, 3000}, {"loopRange", 1000, 2000}, {"loopAll", 0, 3000}};
  for (const Loop& l : loops) {
    SCOPED_TRACE(l.name);
    kxUiAnm* anm = layout.FindItem(l.name)->AsAnm();
    ASSERT_NE(anm, nullptr);
    EXPECT_EQ(anm->GetEndTime(), 3000);
    EXPECT_EQ(anm->loopActive, 1);
    EXPECT_EQ(anm->loopStart, l.start);
    EXPECT_EQ(anm->loopEnd, l.end);
  }
  EXPECT_EQ(layout.FindItem("fixedEnd")->AsAnm()->GetTime(), 3000);
  EXPECT_EQ(layout.FindItem("fixed")->AsAnm()->GetTime(), 600);
  EXPECT_EQ(layout.FindItem("start")->AsAnm()->GetTime(), 300);
  EXPECT_EQ(layout.FindItem("start")->AsAnm()->playState, kxUiAnm::kRunning);
  EXPECT_EQ(layout.FindItem("stop")->AsAnm()->playToActive, 1);
  EXPECT_EQ(layout.FindItem("stop")->AsAnm()->playToTarget, 1500);
  EXPECT_EQ(layout.FindItem("hidden")->element->visible, 0);

  // Restarting plays every animation from 0 and applies the modes again.
  layout.FindItem("fixed")->AsAnm()->SetTime(0);
  layout.RestartAnimModes();
  EXPECT_EQ(layout.FindItem("fixed")->AsAnm()->GetTime(), 600);
  EXPECT_EQ(layout.FindItem("loopAll")->AsAnm()->playState, kxUiAnm::kRunning);
}

TEST_F(UiLayoutItemsTest, TextColoursOptionsAndAlternativeText) {
  UiLayoutEntry red;
  red.name = "red";
  red.createAtLoad = 1;
  red.type = "TEXT";
  red.nodeName = "MSG_A";
  red.layer = 6;
  red.colour = "255,0,0,255_0,0,0,128";
  red.params = "SH,ED,SC50,PVRB,NR";
  UiLayoutEntry plain = red;
  plain.name = "plain";
  plain.colour = nullptr;
  plain.params = "PI16";
  UiLayoutEntry empty = red;
  empty.name = "empty";
  empty.nodeName = nullptr;
  empty.colour = "0,0,255,64";
  kxUiLayout& layout = Load(UiLayoutBuilder().Add(red).Add(plain).Add(empty));
  kxUiFont* text = layout.FindItem("red")->AsFont();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->layerIndex, 6);
  EXPECT_EQ(text->GetText(), "Alpha");
  EXPECT_EQ(text->GetColor(), 0xff0000ffu);
  EXPECT_EQ(text->GetShadowColor(), 0x00000080u);
  EXPECT_EQ(text->GetShadow(), 1);
  EXPECT_EQ(text->GetOutline(), 1);
  EXPECT_FLOAT_EQ(text->GetStyle().scale.x, 0.5f);
  EXPECT_EQ(text->GetAnchor(), 8);
  EXPECT_EQ(text->GetRubyDraw(), 0);
  kxUiFont* other = layout.FindItem("plain")->AsFont();
  EXPECT_EQ(other->GetColor(), 0x000000ffu);  // black by default
  EXPECT_EQ(other->GetShadowColor(), 0x000000ffu);
  EXPECT_FLOAT_EQ(other->GetCellHeight(), 16.0f);
  EXPECT_EQ(layout.FindItem("empty")->AsFont()->GetColor(), 0x0000ff40u);
  EXPECT_TRUE(layout.FindItem("empty")->AsFont()->GetText().empty());
  EXPECT_EQ(layout.FindItem("red")->AsAnm(), nullptr);
}

TEST_F(UiLayoutItemsTest, ScrollTextShowsItsTickerWhenTooWide) {
  UiLayoutEntry box;
  box.name = "box";
  box.createAtLoad = 1;
  box.type = "CLUMP";
  box.nodeName = "xcmn_window00";
  box.file = "cmn/xcmn00.tgbin";
  box.layer = 5;
  UiLayoutEntry text;
  text.name = "text";
  text.createAtLoad = 1;
  text.type = "TEXT";
  text.nodeName = "MSG_HelpA";
  text.layer = 6;
  text.bindMode = "SCROLL";
  text.parentName = "box";
  text.parentNodeName = "xcmn_window00_center";
  kxUiLayout& layout = Load(UiLayoutBuilder().Add(box).Add(text));
  kxUiLayoutItem* item = layout.FindItem("text");
  ASSERT_NE(item->scroller, nullptr);
  ASSERT_EQ(layout.scrollItems.size(), 1u);
  kxUiFont* font = item->AsFont();
  // The box node is one unit wide: the text is far wider.
  layout.Ctrl();
  EXPECT_FLOAT_EQ(font->GetFitWidth(), 1.0f);
  EXPECT_EQ(font->visible, 0);
  EXPECT_EQ(item->scroller->enabled, 1);
  EXPECT_EQ(item->scroller->text, "About alpha");
  EXPECT_FLOAT_EQ(item->scroller->visibleWidth, 1.0f);
  EXPECT_EQ(item->scroller->GetPhase(), kxUiTransition::kOpened);
  layout.Draw();
  EXPECT_EQ(item->scroller->GetFont()->drawRequested, 1);
  // A box wide enough: the text shows itself again.
  kxUiFontSetFitWidthFactor(1000.0f);
  layout.Ctrl();
  EXPECT_EQ(font->visible, 1);
  EXPECT_EQ(item->scroller->enabled, 0);

  // Released, the item leaves the scroll items with its ticker line.
  EXPECT_EQ(layout.ReleaseItem("text"), 1);
  EXPECT_TRUE(layout.scrollItems.empty());
  EXPECT_EQ(item->element, nullptr);
  EXPECT_EQ(layout.ReleaseItem("nothing"), 0);
}

TEST_F(UiLayoutItemsTest, ItemsAreMadeAndReleasedOnRequest) {
  UiLayoutEntry later = Anm("later", nullptr, nullptr);
  later.createAtLoad = 0;
  UiLayoutEntry sprite;
  sprite.name = "sprite";
  sprite.type = "SPRITE";
  sprite.layer = 3;  // the file of the entry before
  kxUiLayout& layout = Load(UiLayoutBuilder().Add(Anm("first", nullptr, nullptr)).Add(later).Add(sprite));
  EXPECT_EQ(layout.GetItemKey(1), NameCrc32String("later"));
  EXPECT_EQ(layout.GetItemAt(2), layout.FindItem("sprite"));
  EXPECT_EQ(layout.GetItemAt(3), nullptr);
  EXPECT_FALSE(layout.FindItem("later")->IsCreated());
  EXPECT_EQ(layout.CreateItem("later"), 1);
  EXPECT_EQ(layout.CreateItem("later"), 0);
  layout.CreateAll();
  EXPECT_TRUE(layout.FindItem("sprite")->IsCreated());
  EXPECT_STREQ(layout.FindItem("sprite")->fileEntry->file, "cmn/xcmn00.tgbin");
  EXPECT_EQ(layout.elements.GetCount(), 3u);

  // Played backwards and from a time.
  kxUiLayoutItem* first = layout.FindItem("first");
  first->element->SetVisible(0);
  first->Play(true);
  EXPECT_FLOAT_EQ(first->AsAnm()->GetSpeed(), -1.0f);
  EXPECT_EQ(first->element->visible, 1);
  layout.ReleaseItem("later");
  layout.FindItem("later")->PlayFrom(900);
  EXPECT_EQ(layout.FindItem("later")->AsAnm()->GetTime(), 900);
  // Made again from another node of the file.
  first->Reload("data/ui/cmn/xcmn00.tgbin", "xcmn_choicebar00_loop");
  ASSERT_NE(first->AsAnm(), nullptr);
  EXPECT_EQ(first->element->nodeName, zokxString("xcmn_choicebar00_loop"));

  layout.ReleaseAll();
  EXPECT_EQ(layout.elements.GetCount(), 0u);
  EXPECT_EQ(layout.GetItemCount(), 3u);
  EXPECT_EQ(manager_.GetList(5).size(), 0u);
}

TEST_F(UiLayoutItemsTest, PayloadReadTwiceReadsAlike) {
  UiLayoutEntry e = Anm("a", "FIXED", "6");
  for (bool bigEndian : {true, false}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "machine order");
    g_chunks[{"data/ui/screen.tgbin", "screen"}] = UiLayoutBuilder().Add(e).Build(bigEndian);
    const std::pair<std::string, std::string> key{"data/ui/screen.tgbin", "screen"};
    const std::vector<uint8_t> before = g_chunks[key];
    for (int pass = 0; pass < 2; ++pass) {
      kxUiLayout layout;
      ASSERT_TRUE(layout.Load("data/ui/screen.tgbin", "screen"));
      ASSERT_NE(layout.FindItem("a"), nullptr);
      EXPECT_STREQ(layout.FindItem("a")->fileEntry->nodeName, kArrow);
      EXPECT_EQ(layout.FindItem("a")->AsAnm()->GetTime(), 600);
    }
    EXPECT_EQ(g_chunks[key], before);  // never written
  }
}

}  // namespace
