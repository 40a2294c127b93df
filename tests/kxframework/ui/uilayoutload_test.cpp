// Reading layout chunks: items in file order, the first entry of a name
// winning, inherited file names, sprites and nested layouts made at load,
// binding, and the checks on the chunk's header and sizes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kxframework.h"
#include "kxtgbinaccess.h"
#include "uilayoutbuilder.h"
#include "ui/kxuilayout.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitaskbase.h"
#include "zokxhash.h"

namespace {

using testsupport::UiLayoutBuilder;
using testsupport::UiLayoutEntry;

// Layout chunks by (path, chunk name).
std::map<std::pair<std::string, std::string>, std::vector<uint8_t>> g_chunks;

bool FindChunk(const char* path, const char* name, const uint8_t** data, int32_t* size) {
  auto it = g_chunks.find({path, name});
  if (it == g_chunks.end()) return false;
  *data = it->second.data();
  *size = static_cast<int32_t>(it->second.size());
  return true;
}

class UiLayoutLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_chunks.clear();
    kxTgbinAccess access;
    access.findBinaryChunk = &FindChunk;
    kxSetTgbinAccess(&access);
    kxFramework::Get().uiManager = &manager_;
    manager_.Init();  // the keyword tables
  }
  void TearDown() override {
    manager_.Terminate();
    kxFramework::Get().uiManager = nullptr;
    kxSetTgbinAccess(nullptr);
  }
  static kxUiSprite* Sprite(const kxUiLayout& layout, const char* name) {
    kxUiLayoutItem* part = layout.FindItem(name);
    return part ? static_cast<kxUiSprite*>(part->element) : nullptr;
  }
  kxUiManager manager_;
};

// The menu: a sprite made at load, one made on request that inherits the
// file, a skipped entry, a second "title" that is ignored, and a nested
// layout whose sprite follows the title's node "cursor".
std::vector<uint8_t> MenuLayout(bool bigEndian) {
  UiLayoutEntry title;
  title.name = "title";
  title.createAtLoad = 1;
  title.type = "SPRITE";
  title.nodeName = "tex_title";
  title.file = "menu.tgbin";
  title.layer = 2;
  title.params = "PVRB,BL";
  UiLayoutEntry icon;
  icon.name = "icon";
  icon.type = "SPRITE";
  icon.nodeName = "tex_icon";
  icon.layer = 3;
  icon.animMode = "N_ACT";
  UiLayoutEntry skipped;
  skipped.name = "skipped";
  skipped.createAtLoad = 1;
  UiLayoutEntry again = title;
  again.layer = 7;
  again.file = nullptr;
  UiLayoutEntry inner;
  inner.name = "inner";
  inner.createAtLoad = 1;
  inner.type = "LAYOUT";
  inner.nodeName = "inner_chunk";
  inner.parentNodeName = "pfx_";
  return UiLayoutBuilder().Add(title).Add(icon).Add(skipped).Add(again).Add(inner).Build(bigEndian);
}

std::vector<uint8_t> InnerLayout() {
  UiLayoutEntry leaf;
  leaf.name = "leaf";
  leaf.createAtLoad = 1;
  leaf.type = "SPRITE";
  leaf.file = "leaf.tgbin";
  leaf.layer = 4;
  leaf.bindMode = "POS";
  leaf.parentName = "leaf_parent";
  leaf.parentNodeName = "cursor";
  leaf.followOpacity = 1;
  UiLayoutEntry parent;
  parent.name = "leaf_parent";
  parent.type = "SPRITE";
  parent.file = "leaf.tgbin";
  // The parent comes later in the file: the leaf made at load finds no
  // element to follow; made again after the parent, it follows it.
  return UiLayoutBuilder().Add(leaf).Add(parent).Build();
}

TEST_F(UiLayoutLoadTest, EntriesBecomePartsAndMarkedOnesAreMade) {
  for (bool bigEndian : {true, false}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "machine order");
    g_chunks[{"data/ui/menu", "menu"}] = MenuLayout(bigEndian);
    g_chunks[{"data/ui/menu.tgbin", "inner_chunk"}] = InnerLayout();
    kxUiLayout* layout = kxUiTaskBase::CreateLayout("data/ui/menu", "menu");
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->order.size(), 3u);
    EXPECT_EQ(layout->order[0], NameCrc32String("title"));
    EXPECT_EQ(layout->order[1], NameCrc32String("icon"));
    EXPECT_EQ(layout->order[2], NameCrc32String("inner"));
    EXPECT_EQ(layout->FindItem("skipped"), nullptr);

    kxUiSprite* title = Sprite(*layout, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->layerIndex, 2);  // the first "title" wins
    EXPECT_EQ(title->fileName, zokxString("data/ui/menu.tgbin"));
    EXPECT_EQ(title->nodeName, zokxString("tex_title"));
    EXPECT_EQ(title->anchor, 8);
    EXPECT_NE(title->drawFlags & 0x40u, 0u);
    EXPECT_TRUE(layout->elements.Contains(title));

    kxUiLayoutItem* icon = layout->FindItem("icon");
    EXPECT_FALSE(icon->IsCreated());
    EXPECT_EQ(icon->Create(), 1);
    EXPECT_EQ(icon->Create(), 0);                                                    // made once
    EXPECT_EQ(Sprite(*layout, "icon")->fileName, zokxString("data/ui/menu.tgbin"));  // inherited
    EXPECT_EQ(Sprite(*layout, "icon")->visible, 0);                                  // "N_ACT" hides it

    kxUiLayout* nested = layout->FindChild(NameCrc32String("inner"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->name, zokxString("pfx_"));
    EXPECT_EQ(nested->parentItem, layout->FindItem("inner"));
    kxUiSprite* leaf = Sprite(*nested, "leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->attachment, nullptr);
    kxUiLayoutItem* leafPart = nested->FindItem("leaf");
    nested->elements.Remove(leaf);
    leafPart->element = nullptr;
    ASSERT_EQ(nested->FindItem("leaf_parent")->Create(), 1);
    ASSERT_EQ(leafPart->Create(), 1);
    leaf = Sprite(*nested, "leaf");
    ASSERT_NE(leaf->attachment, nullptr);
    EXPECT_EQ(leaf->attachment->parent, nested->FindItem("leaf_parent")->element);
    EXPECT_EQ(leaf->attachment->nodeName, zokxString("cursor"));
    EXPECT_EQ(leaf->attachment->opacityEnabled, 1);
    delete layout;
    EXPECT_TRUE(manager_.GetList(2).empty());
    EXPECT_TRUE(manager_.GetList(4).empty());
  }
}

// A layout whose nested layout is itself, directly or through another
// layout, would nest until the stack runs out: a layout already on the
// chain of parents is not made again.
TEST_F(UiLayoutLoadTest, ASelfNestingLayoutLoadsOnce) {
  UiLayoutEntry self;
  self.name = "self";
  self.createAtLoad = 1;
  self.type = "LAYOUT";
  self.nodeName = "loop";
  self.file = "loop.tgbin";
  g_chunks[{"data/ui/loop.tgbin", "loop"}] = UiLayoutBuilder().Add(self).Build();
  kxUiLayout* layout = kxUiTaskBase::CreateLayout("data/ui/loop.tgbin", "loop");
  ASSERT_NE(layout, nullptr);
  EXPECT_NE(layout->FindItem("self"), nullptr);
  EXPECT_EQ(layout->FindChild(NameCrc32String("self")), nullptr);
  EXPECT_EQ(layout->CreateItem("self"), 1);  // asked again, still refused
  EXPECT_EQ(layout->FindChild(NameCrc32String("self")), nullptr);
  delete layout;

  // Two layouts naming each other: each loads once below the first.
  UiLayoutEntry toB = self, toA = self;
  toB.name = "b";
  toB.nodeName = "b";
  toB.file = "pair.tgbin";
  toA.name = "a";
  toA.nodeName = "a";
  toA.file = "pair.tgbin";
  g_chunks[{"data/ui/pair.tgbin", "a"}] = UiLayoutBuilder().Add(toB).Build();
  g_chunks[{"data/ui/pair.tgbin", "b"}] = UiLayoutBuilder().Add(toA).Build();
  layout = kxUiTaskBase::CreateLayout("data/ui/pair.tgbin", "a");
  kxUiLayout* b = layout->FindChild("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FindChild("a"), nullptr);
  delete layout;
}

TEST_F(UiLayoutLoadTest, BadChunksReadNothing) {
  std::vector<uint8_t> truncated = MenuLayout(true);
  truncated.resize(12 + 56 * 2);  // the header counts five entries
  std::vector<uint8_t> empty = UiLayoutBuilder().Build();
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    bool loads;
  };
  const Case cases[] = {
      {"WrongVersion", UiLayoutBuilder().Add(UiLayoutEntry{}).Build(true, 1001), false},
      {"ShortHeader", {0, 0, 3}, false},
      {"Truncated", truncated, false},
      {"NoEntries", empty, true},
  };
  for (const Case& c : cases) {
    g_chunks[{"data/ui/bad", "bad"}] = c.payload;
    kxUiLayout layout;
    EXPECT_EQ(layout.Load("data/ui/bad", "bad"), c.loads) << c.name;
    EXPECT_TRUE(layout.items.empty()) << c.name;
  }
  kxUiLayout layout;
  EXPECT_FALSE(layout.Load("data/ui/missing", "bad"));
  // A layout whose load failed is still returned, empty.
  kxUiLayout* created = kxUiTaskBase::CreateLayout("data/ui/missing", "menu");
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->items.empty());
  delete created;
}

TEST_F(UiLayoutLoadTest, KeywordTablesLiveFromInitToTerminate) {
  EXPECT_EQ(kxUiLayout::LookupItemType("LAYOUT"), 6);
  EXPECT_EQ(kxUiLayout::LookupItemType("BOGUS"), 0);
  EXPECT_STREQ(kxUiLayout::LookupBindMode("SCROLL"), "fencenone");
  EXPECT_STREQ(kxUiLayout::LookupBindMode("LINE_BREAK"), "linebreak");
  EXPECT_EQ(kxUiLayout::LookupAnimMode("LOOP"), 3);
  EXPECT_EQ(kxUiLayout::LookupAnimMode("BOGUS"), -1);
  manager_.Terminate();
  EXPECT_EQ(kxUiLayout::LookupItemType("SPRITE"), 0);
  EXPECT_EQ(kxUiLayout::LookupBindMode("POS"), nullptr);
  EXPECT_EQ(kxUiLayout::LookupAnimMode("N_ACT"), -1);
  // Read without the tables, every entry is of no type and makes nothing.
  g_chunks[{"data/ui/menu", "menu"}] = MenuLayout(true);
  kxUiLayout layout;
  EXPECT_TRUE(layout.Load("data/ui/menu", "menu"));
  EXPECT_EQ(layout.items.size(), 3u);
  EXPECT_EQ(layout.elements.GetCount(), 0u);
  manager_.Init();
}

}  // namespace
