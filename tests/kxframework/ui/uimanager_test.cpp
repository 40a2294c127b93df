// The user-interface manager's lists, the message manager's heap and the
// layout object's ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxscissorcommand.h"
#include "effects/zokxshaderconstants.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuilayout.h"
#include "ui/kxuiscrollfont.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxsystem.h"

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

class Scroll : public kxUiScrollFont {
 public:
  ~Scroll() override { g_events.push_back("delete scroll"); }
};

TEST(UiLayoutTest, DefaultLayoutIsEmpty) {
  kxUiLayout* layout = new kxUiLayout();
  EXPECT_EQ(layout->name, zokxString(""));
  EXPECT_EQ(layout->parentItem, nullptr);
  EXPECT_EQ(layout->active, 1);
  EXPECT_EQ(layout->anmKind, 0);
  delete layout;
}

TEST(UiLayoutTest, DeletionReleasesNestedLayoutsBeforeOwnParts) {
  g_events.clear();
  auto* layout = new kxUiLayout();
  layout->anmKind = 4;
  kxUiLayoutItem* title = layout->AddItem("title");
  layout->SetItemElement(title, new Element("title", 1));
  kxUiLayoutItem* list = layout->AddItem("list");
  layout->SetItemScroller(list, new Scroll());
  kxUiLayoutItem* inner = layout->AddItem("inner");
  kxUiLayout* nested = layout->AddNestedLayout(inner);
  EXPECT_EQ(nested->name, zokxString("inner"));
  EXPECT_EQ(nested->parentItem, inner);
  EXPECT_EQ(nested->anmKind, 4);
  nested->SetItemElement(nested->AddItem("icon"), new Element("icon", 1));
  EXPECT_EQ(layout->order.size(), 3u);
  EXPECT_EQ(layout->scrollItems.size(), 1u);

  delete layout;
  ASSERT_EQ(g_events.size(), 3u);
  EXPECT_EQ(g_events[0], "delete icon");  // the nested layout's element first
  // Then the own parts in key order: the title's element and the scroll.
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "delete title"), g_events.end());
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "delete scroll"), g_events.end());
}

// Both managers are made in the UI heap, as the framework makes them; the UI
// manager's own heap is the application heap, the message manager keeps the
// UI heap.
TEST(UiManagerHeapTest, MadeInTheUiHeapPushingTheApplicationHeap) {
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  // A table of its own, or two free slots of the one an earlier test of the
  // process left.
  const bool ownTable = heaps->GetHeapCount() == 0;
  if (ownTable) heaps->SetHeapCount(3);
  int32_t app = -1, ui = -1;
  for (int32_t id = 1; id < heaps->GetHeapCount() && ui < 0; ++id)
    if (heaps->GetHeap(id) == nullptr) (app < 0 ? app : ui) = id;
  ASSERT_GE(ui, 0) << "the heap table has no two free slots";
  const int32_t savedApp = heaps->applicationHeapId;
  heaps->CreateHeap(app, "App", 4u << 20, true);
  heaps->CreateChildHeap(ui, "->Ui", heaps->GetHeap(app));
  heaps->applicationHeapId = app;
  PushHeapId(ui);
  auto* manager = kxNew<kxUiManager>();
  auto* messages = kxNew<kxMessageManager>();
  PopHeapId();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(heaps->FindHeapContaining(manager), heaps->GetHeap(app));  // the child's block lies in its parent
  EXPECT_TRUE(heaps->GetHeap(ui)->Contains(manager));
  manager->PushHeap();
  EXPECT_EQ(CurrentHeapId(), app);
  manager->PopHeap();
  messages->PushHeap();
  EXPECT_EQ(CurrentHeapId(), ui);
  messages->PopHeap();
  PushHeapId(ui);
  kxDelete(messages);
  kxDelete(manager);
  PopHeapId();
  heaps->DestroyHeap(ui);
  heaps->DestroyHeap(app);
  if (ownTable) heaps->SetHeapCount(0);
  heaps->applicationHeapId = savedApp;
}

// The scale record reads the system object's screen size: whether the
// screen is wider than the reference when it is built, and the factors when
// it is updated.
TEST(UiScreenScaleTest, FollowsTheSystemScreenSize) {
  struct Case {
    uint32_t width, height;
    int32_t aboveReference;
    float scaleX, scaleY;
  };
  for (const Case& c :
       {Case{1280, 720, 0, 1.0f, 1.0f}, Case{1920, 1080, 1, 1.5f, 1.5f}, Case{640, 360, 0, 0.5f, 0.5f}}) {
    SCOPED_TRACE(c.width);
    zokxSystem* system = zokxSystem::Create();
    system->SetScreenSize(c.width, c.height);
    system->ApplyScreenSize();
    kxUiManager manager;
    EXPECT_EQ(manager.screenScale.aboveReference, c.aboveReference);
    EXPECT_EQ(manager.screenScale.scale.x, 1.0f);  // built at (1, 1)
    EXPECT_EQ(manager.ScaleY(2.0f), 2.0f);
    manager.screenScale.Update();
    EXPECT_FLOAT_EQ(manager.screenScale.scale.x, c.scaleX);
    EXPECT_FLOAT_EQ(manager.screenScale.scale.y, c.scaleY);
    EXPECT_FLOAT_EQ(manager.ScaleX(10.0f), 10.0f * c.scaleX);
    zokxSystem::Destroy();
  }
}

// The screen-space pass: elements of layers 1-9 draw without fog, then every
// active screen rectangle becomes a scissor and a full-screen scissor in
// render layer 3 of the UI layer set, scaled to the screen.
class UiManagerClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    system_ = zokxSystem::Create();
    system_->SetScreenSize(1920, 1080);
    system_->ApplyScreenSize();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread(64 * 1024);
    set_ = new zokxLayerSet("UI", nullptr, static_cast<const zokxRenderLayerTable*>(nullptr));
    ASSERT_NE(set_->AddLayer("NORMAL", "CLIP", kxUiManager::kClipLayerId, 0, nullptr, 1), nullptr);
    ASSERT_NE(set_->AddLayer("NORMAL", "OTHER", 4, 0, nullptr, 1), nullptr);
    clip_ = set_->GetList().FindLayer("CLIP");
    other_ = set_->GetList().FindLayer("OTHER");
    ASSERT_NE(clip_, nullptr);
    kxFramework::Get().uiManager = &manager_;
  }
  void TearDown() override {
    kxFramework::Get().uiManager = nullptr;
    manager_.layerSet = nullptr;
    delete set_;
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    zokxSystem::Destroy();
  }
  std::vector<std::string> Commands(zokxLayer* layer) {
    std::vector<std::string> out;
    for (zokxDrawNode* n = layer->GetFirstNode(); n; n = n->next) {
      auto* c = dynamic_cast<zokxScissorCommand*>(n);
      if (!c) {
        out.push_back("?");
      } else if (c->fullScreen) {
        out.push_back("full@" + std::to_string(c->priority));
      } else {
        out.push_back(std::to_string(c->rect[0]) + "," + std::to_string(c->rect[1]) + "," + std::to_string(c->rect[2]) +
                      "," + std::to_string(c->rect[3]) + "@" + std::to_string(c->priority));
      }
    }
    return out;
  }
  zokxSystem* system_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  zokxLayerSet* set_ = nullptr;
  zokxLayer* clip_ = nullptr;
  zokxLayer* other_ = nullptr;
  kxUiManager manager_;
};

// Records the fog record current while it draws.
class FogProbe : public kxUiObject {
 public:
  explicit FogProbe(int32_t layer) : kxUiObject(2, layer) {}
  void Ctrl() override {}
  void Draw() override { seen = zokxDrawEnv::GetCurrent()->GetParam(0); }
  void* seen = nullptr;
};

TEST_F(UiManagerClipTest, ActiveRectanglesClipLayerThreeScaledToTheScreen) {
  manager_.layerSet = set_;
  manager_.SetScreenRect(0, 0, 135, 1280, 450, 100.0f, 300.0f);
  manager_.SetScreenRect(1, 10, 10, 20, 20, 0.0f, 0.0f);  // inactive
  manager_.SetScreenRect(3, 640, 360, 640, 360, 50.0f, 40.0f);
  zokxDrawEnvParam fog;
  env_->PushScope();
  env_->PushDrawParam(&fog);
  FogProbe probe(5);
  probe.RequestDraw();
  manager_.DrawLayerOrtho();
  EXPECT_EQ(probe.seen, &zokxDrawEnvParam::Default());
  EXPECT_EQ(env_->GetParam(0), &fog);  // the caller's record is back
  env_->PopScope();
  EXPECT_EQ(Commands(clip_),
            (std::vector<std::string>{"0,202,1920,675@100", "full@300", "960,540,960,540@50", "full@40"}));
  EXPECT_EQ(other_->GetNodeCount(), 0u);

  // Cleared rectangles and a missing layer set record nothing.
  clip_->Clear();
  manager_.ClearScreenRect(0);
  manager_.ClearScreenRect(3);
  manager_.DrawLayerOrtho();
  EXPECT_EQ(clip_->GetNodeCount(), 0u);
  manager_.SetScreenRect(0, 0, 0, 10, 10, 1.0f, 2.0f);
  manager_.layerSet = nullptr;
  manager_.DrawLayerOrtho();
  EXPECT_EQ(clip_->GetNodeCount(), 0u);
}

// A sprite draws into the layer its render layer id selects in the UI
// manager's layer set.
TEST_F(UiManagerClipTest, SpritesFindTheirLayerInTheUiLayerSet) {
  manager_.layerSet = set_;
  kxUiSprite clipped(1), other(1), missing(1);
  other.renderLayerId = 4;
  missing.renderLayerId = 9;
  for (kxUiSprite* s : {&clipped, &other, &missing}) s->Draw();
  EXPECT_EQ(clipped.drawTarget, clip_);
  EXPECT_EQ(other.drawTarget, other_);
  EXPECT_EQ(missing.drawTarget, nullptr);
}

TEST_F(UiManagerClipTest, AfterCtrlRunsActiveElementsOfEveryLayer) {
  class After : public Element {
   public:
    using Element::Element;
    void AfterCtrl() override { g_events.push_back("after " + name); }
  };
  After top("top", 9), game("game", 0), idle("idle", 3), unlisted("unlisted", 10);
  idle.active = 0;
  manager_.AfterCtrl();
  EXPECT_EQ(g_events, (std::vector<std::string>{"after game", "after top"}));
}

}  // namespace
