// The single-element screen: the element kinds it makes in the game's
// default element list, the release of the previous element, the screen
// fit of sprites only, and its two steps.
#include <gtest/gtest.h>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "system/ui/kxuisimpledraw.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"

namespace {

using testsupport::UiFileBuilder;

constexpr const char* kFile = "data/ui/simple.tgbin";

class UiSimpleDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiFileBuilder b(kFile);
    b.AddAnm("logo_anm", {b.AddClump("logo", {{"root"}})}, 3000, false);
    b.AddTexture("logo_tex", 6, 3, std::vector<uint32_t>(18, 0xFFFFFFFFu));
    ASSERT_TRUE(sys_.Write(kFile, b.Write()));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &defaultList_;
    resources_.RequestLoad(kFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFile), 2u);
  }
  void TearDown() override {
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  kxUiObjectList defaultList_;
};

TEST_F(UiSimpleDrawTest, KindsFitAndRelease) {
  const struct {
    const char* name;
    int32_t kind;
    const char* node;
    const char* className;  // null: no element
    bool fitted;
  } cases[] = {
      {"animation", 0, "logo_anm", "kxUiAnm", false},
      {"clump", 1, "logo", "kxUiClump", false},
      {"sprite", 2, "logo_tex", "kxUiSprite", true},
      {"unknown kind", 3, "logo_anm", nullptr, false},
  };
  kxUiSimpleDraw draw("kxUiSimpleDraw::Ctrl", 28, 0xfffdfff4u, "kxUiSimpleDraw::Draw", 115, 0xfffdfff4u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a shown sprite (asked to draw), which the new
    // element replaces: the list then holds the new element alone, one
    // that was never asked to draw.
    kxUiObject* previous = draw.SetElement(kFile, "logo_tex", kxUiSimpleDraw::kSprite);
    ASSERT_NE(previous, nullptr);
    draw.Draw();
    ASSERT_EQ(previous->drawRequested, 1);
    ASSERT_EQ(defaultList_.GetCount(), 1u);
    kxUiObject* element = draw.SetElement(kFile, c.node, c.kind);
    EXPECT_EQ(element, draw.GetElement());
    if (c.className == nullptr) {
      EXPECT_EQ(element, nullptr);
      EXPECT_EQ(defaultList_.GetCount(), 0u);
      continue;
    }
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->GetTypeInfo()->name, c.className);
    EXPECT_EQ(element->GetLayerIndex(), kxUiSimpleDraw::kLayer);
    EXPECT_EQ(defaultList_.GetCount(), 1u);
    EXPECT_TRUE(defaultList_.Contains(element));
    EXPECT_EQ(element->drawRequested, 0) << "the shown sprite stayed";

    draw.FitSpriteToScreen();
    if (auto* sprite = dynamic_cast<kxUiSprite*>(element)) {
      EXPECT_FLOAT_EQ(sprite->size.x, c.fitted ? 4.0f : 6.0f);
      EXPECT_FLOAT_EQ(sprite->size.y, c.fitted ? 2.0f : 3.0f);
    }
    if (auto* clump = dynamic_cast<kxUiClump*>(element)) {
      EXPECT_EQ(clump->GetMatrix().m[0][0], 1.0f);
    }
    if (auto* anm = dynamic_cast<kxUiAnm*>(element)) {
      EXPECT_EQ(anm->GetMatrix().m[0][0], 1.0f);
    }

    draw.Draw();
    EXPECT_EQ(element->drawRequested, 1);
    draw.Release();
    EXPECT_EQ(draw.GetElement(), nullptr);
    EXPECT_EQ(defaultList_.GetCount(), 0u);
    draw.Release();  // nothing left: nothing happens
  }
}

TEST_F(UiSimpleDrawTest, CtrlRunsTheElementWhichOutlivesTheScreen) {
  auto* draw = kxNew<kxUiSimpleDraw>("kxUiSimpleDraw::Ctrl", 28, 0xfffdfff4u, "kxUiSimpleDraw::Draw", 115, 0xfffdfff4u);
  draw->Ctrl();  // no element: nothing
  draw->Draw();
  auto* anm = static_cast<kxUiAnm*>(draw->SetElement(kFile, "logo_anm", kxUiSimpleDraw::kAnm));
  ASSERT_NE(anm, nullptr);
  anm->Play();
  draw->Ctrl();
  EXPECT_GT(anm->GetTime(), 0);
  // Deleting the screen leaves the element to the list.
  kxDelete(draw);
  EXPECT_TRUE(defaultList_.Contains(anm));
}

}  // namespace
