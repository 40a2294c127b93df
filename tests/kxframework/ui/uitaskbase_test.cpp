// Screen task bases (their two frame tasks and masks), element flags, the
// element list's ownership and the element's file and chunk helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../kernel_fixture.h"
#include "kxtask.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuitaskbase.h"
#include "zokxhash.h"

namespace {

std::vector<std::string> g_log;

class Screen : public kxUiTaskBase {
 public:
  Screen() = default;
  Screen(uint32_t ctrlMask, uint32_t drawMask)
      : kxUiTaskBase("Screen::Ctrl", 28, ctrlMask, "Screen::Draw", 115, drawMask) {}
  ~Screen() override { g_log.push_back("delete screen"); }
  void Ctrl() override { g_log.push_back("screen ctrl"); }
  void Draw() override { g_log.push_back("screen draw"); }
};

class Element : public kxUiObject {
 public:
  Element(const char* n, int32_t layer) : kxUiObject(kKindNoFile, layer), name(n) {}
  ~Element() override { g_log.push_back("delete " + name); }
  void Ctrl() override { g_log.push_back("ctrl " + name); }
  void Draw() override { g_log.push_back("draw " + name); }
  void AfterCtrl() override { g_log.push_back("after " + name); }
  std::string name;
};

class UiTaskBaseTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    g_log.clear();
    kxFramework::Get().uiManager = &manager_;
  }
  void TearDown() override {
    kxFramework::Get().uiManager = nullptr;
    KernelTest::TearDown();
  }
  kxUiManager manager_;
};

TEST_F(UiTaskBaseTest, TheDefaultScreenHasNoTasks) {
  Screen screen;
  EXPECT_EQ(screen.GetCtrlTask(), nullptr);
  EXPECT_EQ(screen.GetDrawTask(), nullptr);
  EXPECT_EQ(screen.GetCtrlPriority(), 65);
  EXPECT_EQ(screen.GetDrawPriority(), 114);
  screen.SetTasksEnable(1);
  screen.SetCtrlEnable(1);
  EXPECT_EQ(screen.IsCtrlEnabled(), 0);
  EXPECT_EQ(screen.IsDrawEnabled(), 0);
  RunFrame();
  EXPECT_TRUE(g_log.empty());
}

TEST_F(UiTaskBaseTest, TasksCarryTheUiMaskBitsAndStopUnderThem) {
  struct Case {
    uint32_t ctrlMask, drawMask, ctrlExpected, drawExpected;
  } const cases[] = {
      {0, 0, 0x8000u, 0x80000000u},
      {0x3, 0x20000, 0x8003u, 0x80020000u},
  };
  for (const Case& c : cases) {
    Screen screen(c.ctrlMask, c.drawMask);
    ASSERT_NE(screen.GetCtrlTask(), nullptr);
    EXPECT_EQ(screen.GetCtrlTask()->GetMask(), c.ctrlExpected);
    EXPECT_EQ(screen.GetDrawTask()->GetMask(), c.drawExpected);
    EXPECT_STREQ(screen.GetCtrlTask()->GetName(), "Screen::Ctrl");
  }

  Screen screen(0, 0);
  struct Block {
    const char* name;
    uint32_t mask;
    std::vector<std::string> ran;
  } const blocks[] = {
      {"none", 0, {"screen ctrl", "screen draw"}},
      {"bit 15 stops the update", 0x8000, {"screen draw"}},
      {"bit 31 stops the drawing", 0x80000000u, {"screen ctrl"}},
      {"bit 0 stops neither", 1, {"screen ctrl", "screen draw"}},
  };
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.name);
    g_log.clear();
    if (b.mask != 0) Tasks().PushBlockMask(b.mask);
    RunFrame();
    if (b.mask != 0) Tasks().PopBlockMask();
    EXPECT_EQ(g_log, b.ran);
  }
  screen.SetTasksEnable(0);
  EXPECT_EQ(screen.IsCtrlEnabled(), 0);
  g_log.clear();
  RunFrame();
  EXPECT_TRUE(g_log.empty());
  screen.SetDrawEnable(1);
  RunFrame();
  EXPECT_EQ(g_log, std::vector<std::string>{"screen draw"});
}

TEST_F(UiTaskBaseTest, ElementFlagsDecideWhatRunsAndDraws) {
  Element shown("shown", 1), late("late", 1), unlisted("unlisted", 10);
  EXPECT_EQ(manager_.GetList(1).size(), 2u);
  for (int i = 0; i < kxUiManager::kLayerLists; ++i)
    for (kxUiObject* e : manager_.GetList(i)) EXPECT_NE(e, &unlisted);
  manager_.RemoveObject(&unlisted);  // nothing to remove
  EXPECT_EQ(manager_.GetList(1).size(), 2u);

  shown.SetVisible(0);
  EXPECT_EQ(shown.active, 0);
  shown.CtrlIfActive();
  shown.RequestDraw();
  late.RequestDraw();
  unlisted.RequestDraw();
  manager_.AfterCtrl();
  manager_.DrawLayerOrtho();
  EXPECT_EQ(g_log, (std::vector<std::string>{"after late", "draw late"}));
  g_log.clear();
  shown.SetVisible(1);
  shown.CtrlIfActive();
  manager_.DrawLayerOrtho();  // no request this frame
  EXPECT_EQ(g_log, std::vector<std::string>{"ctrl shown"});
}

TEST_F(UiTaskBaseTest, TheListOwnsItsElements) {
  {
    kxUiObjectList list;
    auto* a = new Element("a", 2);
    auto* b = new Element("b", 2);
    auto* c = new Element("c", 2);
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.Add(nullptr);
    EXPECT_EQ(list.GetCount(), 3u);
    b->active = 0;
    list.CtrlAll();
    list.RequestDrawAll();
    manager_.DrawLayerOrtho();
    EXPECT_EQ(g_log, (std::vector<std::string>{"ctrl a", "ctrl c", "draw a", "draw b", "draw c"}));
    g_log.clear();

    list.RemoveLink(b);  // unlinked, not deleted
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_TRUE(g_log.empty());
    list.Remove(b);  // not listed: deleted all the same
    EXPECT_EQ(g_log, std::vector<std::string>{"delete b"});
    list.Remove(nullptr);
    list.Remove(a);
    EXPECT_EQ(list.GetCount(), 1u);
    list.ClearLinks();
    EXPECT_EQ(list.GetCount(), 0u);
    list.Add(c);
    g_log.clear();
  }
  EXPECT_EQ(g_log, std::vector<std::string>{"delete c"});  // the list's end
  EXPECT_TRUE(manager_.GetList(2).empty());
}

// Child screens are made in the engine heap, as the game makes them.
TEST_F(UiTaskBaseTest, ChildScreenHelpers) {
  auto* first = ZOKX_NEW Screen();
  auto* second = ZOKX_NEW Screen();
  zokxList<kxUiTaskBase*> children;
  children.push_back(first);
  children.push_back(second);
  children.push_back(first);
  kxUiObjectList::CtrlChildren(children);
  kxUiObjectList::DrawChildren(children);
  EXPECT_EQ(g_log.size(), 6u);
  g_log.clear();
  kxUiObjectList::DeleteChild(children, static_cast<kxUiTaskBase*>(first));
  EXPECT_EQ(children.size(), 1u);
  EXPECT_EQ(g_log, std::vector<std::string>{"delete screen"});
  kxUiObjectList::DeleteChild(children, static_cast<kxUiTaskBase*>(nullptr));
  kxUiObjectList::DeleteChild(children, static_cast<kxUiTaskBase*>(second));
  EXPECT_TRUE(children.empty());
}

TEST(UiObjectStatics, OffsetAndScaleAndNodeName) {
  zokxMatrix44 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 1);
  const zokxVector3 scale(2, 3, 4), offset(10, 20, 30);
  kxUiObject::ApplyOffsetAndScale(&m, &offset, &scale);
  const zokxMatrix44 expected(2, 6, 12, 14, 10, 18, 28, 28, 18, 30, 44, 42, 0, 0, 0, 1);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m.m[r][c], expected.m[r][c]) << r << "," << c;
  zokxMatrix44 same = expected;
  kxUiObject::ApplyOffsetAndScale(&same, nullptr, nullptr);
  EXPECT_FLOAT_EQ(same.m[1][3], 28);

  class Named : public kxUiObject {
   public:
    void Ctrl() override {}
    void Draw() override {}
  } element;
  EXPECT_EQ(element.nodeKey.set, 0);
  element.SetNodeName("title_00");
  EXPECT_EQ(element.nodeKey.set, 1);
  EXPECT_EQ(element.nodeKey.hash, NameCrc32String("title_00"));
  EXPECT_EQ(element.nodeName, zokxString("title_00"));
  element.SetNodeName(nullptr);
  EXPECT_EQ(element.nodeKey.set, 0);
}

TEST(UiObjectStatics, FilesAndChunksThroughTheResourceManager) {
  testsupport::TgbinLoadSystem load;
  testsupport::TgbinWriter writer;
  writer.AddBinaryChunk("part", {1, 2});
  ASSERT_TRUE(load.Write("ui/f.tgbin", writer.Write()));
  kxUiResourceManager resources;
  resources.Init();
  kxFramework::Get().uiResources = &resources;
  EXPECT_EQ(kxUiObject::GetFile(nullptr), nullptr);
  EXPECT_EQ(kxUiObject::GetFile("ui/f.tgbin"), nullptr);  // not listed
  resources.RequestLoad("ui/f.tgbin", nullptr);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("ui/f.tgbin"), zokxTgbinLoadRecord::kLoaded);
  const zokxChunkKey part = zokxChunkKey::Make("part");
  const zokxChunkKey other = zokxChunkKey::Make("other");
  auto refs = [&] { return resources.FindEntry("ui/f.tgbin")->references; };

  zokxTgbinDocument* document = kxUiObject::GetFile("ui/f.tgbin");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(refs(), 0);
  EXPECT_NE(kxUiObject::FindChunkInDocument(document, &part, &zokxChunkTypeBinary), nullptr);
  EXPECT_EQ(kxUiObject::FindChunkInDocument(document, nullptr, &zokxChunkTypeBinary), nullptr);
  EXPECT_EQ(kxUiObject::FindChunkInDocument(nullptr, &part, &zokxChunkTypeBinary), nullptr);
  EXPECT_EQ(kxUiObject::HasChunk("ui/f.tgbin", &part, &zokxChunkTypeBinary), 1);
  EXPECT_EQ(kxUiObject::HasChunk("ui/f.tgbin", &other, &zokxChunkTypeBinary), 0);
  EXPECT_EQ(refs(), 0);
  EXPECT_EQ(kxUiObject::FindChunk("ui/f.tgbin", &other, &zokxChunkTypeBinary), nullptr);
  EXPECT_EQ(refs(), 0);
  EXPECT_NE(kxUiObject::FindChunk("ui/f.tgbin", &part, &zokxChunkTypeBinary), nullptr);
  EXPECT_EQ(refs(), 1);  // kept while the chunk is used
  EXPECT_EQ(kxUiObject::AcquireFile("ui/f.tgbin"), document);
  EXPECT_EQ(refs(), 2);
  resources.Release("ui/f.tgbin");
  resources.Release("ui/f.tgbin");
  resources.ReleaseLoadNow("ui/f.tgbin");
  kxFramework::Get().uiResources = nullptr;
}

}  // namespace
