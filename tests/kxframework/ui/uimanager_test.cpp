// The user-interface manager's lists, the message manager and the layout
// object's ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kxframework.h"
#include "kxpadinput.h"
#include "ui/kxuilayout.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "zokxhash.h"

namespace {

std::vector<std::string> g_events;

class Element : public kxUiObject {
 public:
  Element(const char* n, int32_t layer) : kxUiObject(2, layer), name(n) {}
  ~Element() override { g_events.push_back("delete " + name); }
  void Ctrl() override { g_events.push_back("ctrl " + name); }
  void Draw() override { g_events.push_back("draw " + name); }
  std::string name;
};

class UiManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    kxFramework::Get().uiManager = &manager;
  }
  void TearDown() override { kxFramework::Get().uiManager = nullptr; }
  kxUiManager manager;
};

TEST_F(UiManagerTest, FreshManager) {
  for (int i = 0; i < kxUiManager::kLayerLists; ++i) EXPECT_TRUE(manager.GetList(i).empty());
  EXPECT_EQ(manager.padInput, nullptr);
  EXPECT_EQ(manager.layerSet, nullptr);
  EXPECT_EQ(manager.screenScale.scale.x, 1.0f);
  EXPECT_EQ(manager.screenScale.scale.y, 1.0f);
  EXPECT_EQ(manager.screenScale.aboveReference, 0);
  for (const auto& r : manager.screenRects) EXPECT_EQ(r.values[0] | r.values[3], 0);
  EXPECT_FLOAT_EQ(manager.ScaleX(3.0f), 3.0f);
  manager.Init();
  ASSERT_NE(manager.padInput, nullptr);
  EXPECT_EQ(manager.padInput->CountEnabledSlots(), 8);
  kxPadInput* pad = manager.padInput;
  manager.Init();  // made once
  EXPECT_EQ(manager.padInput, pad);
  manager.Terminate();
  EXPECT_EQ(manager.padInput, nullptr);
}

TEST_F(UiManagerTest, ElementsAreListedByLayerAndDrawnWhenRequested) {
  Element game("game", 0), b("b", 2), a("a", 1), unlisted("unlisted", 12);
  EXPECT_EQ(manager.GetList(0).size(), 1u);
  EXPECT_EQ(manager.GetList(2).size(), 1u);
  for (Element* e : {&game, &a, &b, &unlisted}) e->RequestDraw();
  b.visible = 0;
  manager.DrawLayerOrtho();
  manager.DrawLayerGame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"draw a", "draw game"}));
  // The requests were used up, the hidden element's too.
  g_events.clear();
  b.visible = 1;
  manager.DrawLayerOrtho();
  EXPECT_TRUE(g_events.empty());
  a.active = 0;
  a.CtrlIfActive();
  game.CtrlIfActive();
  EXPECT_EQ(g_events, std::vector<std::string>{"ctrl game"});
  {
    Element gone("gone", 1);
    EXPECT_EQ(manager.GetList(1).size(), 2u);
  }
  EXPECT_EQ(manager.GetList(1).size(), 1u);

  manager.SetScreenRect(2, 1, 2, 3, 4, 0.5f, 0.25f);
  manager.SetScreenRect(4, 1, 2, 3, 4, 0.5f, 0.25f);  // ignored
  EXPECT_EQ(manager.screenRects[2].values[3], 4);
  manager.ClearScreenRect(2);
  EXPECT_EQ(manager.screenRects[2].a, 0.0f);
  EXPECT_EQ(manager.screenRects[2].values[0], 1);
}

class Table : public kxMessageTable {
 public:
  Table(uint32_t h, const char* t) : hash(h), text(t) {}
  const void* Find(uint32_t h) const override { return h == hash ? text : nullptr; }
  uint32_t hash;
  const char* text;
};

TEST_F(UiManagerTest, MessageManagerSearchesHighestPriorityFirst) {
  kxMessageManager messages;
  EXPECT_EQ(messages.FindByHash(NameCrc32String("TITLE")), nullptr);
  messages.AddTable(1, new Table(NameCrc32String("TITLE"), "low"));
  messages.AddTable(5, new Table(NameCrc32String("TITLE"), "high"));
  messages.AddTable(3, new Table(NameCrc32String("OTHER"), "other"));
  EXPECT_STREQ(static_cast<const char*>(messages.FindById("TITLE")), "high");
  EXPECT_STREQ(static_cast<const char*>(messages.FindById("OTHER")), "other");
  EXPECT_EQ(messages.FindById("NONE"), nullptr);
}

class Scroll : public kxUiLayoutScroll {
 public:
  ~Scroll() override { g_events.push_back("delete scroll"); }
};

TEST(UiLayoutTest, DefaultLayoutIsEmpty) {
  kxUiLayout* layout = new kxUiLayout();
  EXPECT_EQ(layout->name, zokxString(""));
  EXPECT_EQ(layout->parentPart, nullptr);
  EXPECT_EQ(layout->active, 1);
  EXPECT_EQ(layout->anmKind, 0);
  delete layout;
}

TEST(UiLayoutTest, DeletionReleasesNestedLayoutsBeforeOwnParts) {
  g_events.clear();
  auto* layout = new kxUiLayout();
  layout->anmKind = 4;
  kxUiLayoutPart* title = layout->AddPart("title");
  layout->SetPartElement(title, new Element("title", 1));
  kxUiLayoutPart* list = layout->AddPart("list");
  layout->SetPartScroll(list, new Scroll());
  kxUiLayoutPart* inner = layout->AddPart("inner");
  kxUiLayout* nested = layout->AddNestedLayout(inner);
  EXPECT_EQ(nested->name, zokxString("inner"));
  EXPECT_EQ(nested->parentPart, inner);
  EXPECT_EQ(nested->anmKind, 4);
  nested->SetPartElement(nested->AddPart("icon"), new Element("icon", 1));
  EXPECT_EQ(layout->partOrder.size(), 3u);
  EXPECT_EQ(layout->scrollParts.size(), 1u);

  delete layout;
  ASSERT_EQ(g_events.size(), 3u);
  EXPECT_EQ(g_events[0], "delete icon");  // the nested layout's element first
  // Then the own parts in key order: the title's element and the scroll.
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "delete title"), g_events.end());
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "delete scroll"), g_events.end());
}

}  // namespace
