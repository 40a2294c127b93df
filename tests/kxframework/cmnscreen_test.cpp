#include <gtest/gtest.h>

#include <cstring>

#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"

namespace {

class FixedOperator : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override {}
  void OnChangeEnd() override {}
  void OnLeave() override {}
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    env_ = zokxDrawEnv::CreateForThread();
  }
  void TearDown() override {
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  zokxDrawEnv* env_ = nullptr;
};

TEST_F(ScreenTest, CreateTwoScreensAndDrawThem) {
  kxCmnScreenManager manager;
  manager.Create(2);
  ASSERT_EQ(manager.count, 2u);
  EXPECT_EQ(manager.GetScreen(2), nullptr);
  for (uint32_t i = 0; i < 2; ++i) {
    kxCmnScreen* screen = manager.GetScreen(i);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->GetLayerSetRef()->GetLayerSet()->GetName(), i == 0 ? "Screen_0" : "Screen_1");
    EXPECT_EQ(screen->enabled, 1);
    EXPECT_EQ(screen->drawParam0, -1);
    EXPECT_EQ(screen->GetLayerSetRef()->primary, 0xFF);
    EXPECT_EQ(screen->GetLayerSetRef()->secondary, 0xFF);
    EXPECT_EQ(manager.GetView(i), screen->GetView());
  }
  // The set is built from the default table: 20 layers, each drawn with the
  // screen's view.
  zokxLayerSet* set = manager.GetScreen(0)->GetLayerSetRef()->GetLayerSet();
  EXPECT_EQ(set->GetLayerCount(), 20u);
  zokxLayer* opaque = set->GetList().FindLayer("OPAQUE");
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->GetView(), manager.GetView(0));

  // Pushing the viewport makes the screen the thread's current reference
  // with the draw parameters as its ids.
  kxCmnScreen* screen = manager.GetScreen(0);
  screen->SetDrawParam0(2);
  screen->SetDrawParam1(15);
  manager.SetCurrent(0);
  screen->PushViewport(nullptr);
  EXPECT_EQ(env_->GetCurrentLayerRef(), screen->GetLayerSetRef());
  EXPECT_EQ(screen->GetLayerSetRef()->primary, 2);
  EXPECT_EQ(zokxSelectLayer(nullptr, 70, 0.5f, nullptr), opaque);
  screen->FinishFrame();
  screen->PopViewport(nullptr);
  EXPECT_EQ(env_->GetCurrentLayerRef(), nullptr);

  manager.BeginDraw();
  EXPECT_EQ(env_->GetLayerRefCount(), 2u);
  manager.EndDraw();
  EXPECT_EQ(env_->GetLayerRefCount(), 0u);

  manager.Destroy();
  EXPECT_EQ(manager.count, 0u);
  EXPECT_EQ(manager.GetScreen(0), nullptr);
}

TEST_F(ScreenTest, CameraAppliesToTheView) {
  kxCmnScreen screen(0);
  screen.SetViewport(0, 0, 1280, 720, 1.0f, 1000.0f);
  const zokxMatrix44 before = screen.GetView()->view;
  screen.ApplyCamera();  // empty current slot: unchanged
  EXPECT_EQ(std::memcmp(&before, &screen.GetView()->view, sizeof(before)), 0);

  auto* op = kxNew<FixedOperator>();
  op->camera.SetLookAt(zokxVector3(0, -10, 0), zokxVector3(0, 0, 0), zokxVector3(0, 0, 1));
  op->camera.fieldOfView = 60.0f;
  op->camera.UpdateMatrix();
  screen.GetCameraTable()->Set(0, op);
  screen.ApplyCamera();
  EXPECT_EQ(screen.GetView()->fov, 60.0f);
  EXPECT_EQ(screen.GetView()->view.m[2][3], op->camera.viewMatrix.m[2][3]);
  EXPECT_EQ(screen.GetView()->nearZ, 1.0f);
  screen.GetCameraTable()->DeleteAll();

  // A borrowed table replaces the owned one and is not deleted with the
  // screen.
  kxCmnCameraTable borrowed;
  screen.SetCameraTable(&borrowed);
  EXPECT_EQ(screen.GetCameraTable(), &borrowed);
  EXPECT_EQ(screen.ownsCameraTable, 0);
}

TEST(CmnSplit, Layouts) {
  const uint32_t counts[] = {3, 2, 2, 4, 4, 3, 5};
  for (int32_t layout = 0; layout < 7; ++layout) {
    EXPECT_EQ(kxCmnGetSplitCount(layout), counts[layout]);
    zokxVector<float> shares;
    kxCmnGetSplitShares(shares, layout);
    EXPECT_EQ(shares.size(), counts[layout]);
    EXPECT_GE(shares.capacity(), 8u);
  }
  struct Case {
    int32_t layout;
    uint32_t screen;
    kxCmnSplitRect rect;
  };
  // 1280 x 720 at the origin; 1280 * 0.34 = 435.2 (fraction below 0.5: + 1).
  const Case cases[] = {
      {0, 0, {422, 0, 436, 720}},  {0, 1, {858, 0, 422, 720}},
      {0, 2, {0, 0, 422, 720}},    {1, 1, {640, 0, 640, 720}},
      {2, 1, {0, 432, 1280, 288}}, {3, 3, {640, 360, 640, 360}},
      {4, 3, {960, 0, 320, 720}},  {5, 2, {0, 482.4f, 1280, 237.6f}},
      {6, 3, {768, 0, 256, 720}},  {6, 5, {0, 0, 0, 0}},
      {7, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << "/" << c.screen);
    zokxVector<float> shares;
    kxCmnGetSplitShares(shares, c.layout < 7 ? c.layout : 0);
    const kxCmnSplitRect r = kxCmnGetSplitRect(0, 0, 1280, 720, shares, c.screen, c.layout);
    EXPECT_NEAR(r.x, c.rect.x, 0.01f);
    EXPECT_NEAR(r.y, c.rect.y, 0.01f);
    EXPECT_NEAR(r.width, c.rect.width, 0.01f);
    EXPECT_NEAR(r.height, c.rect.height, 0.01f);
  }
  // A fraction above 0.5 widens the centre by 2.
  zokxVector<float> shares;
  kxCmnGetSplitShares(shares, 0);
  EXPECT_EQ(kxCmnGetSplitRect(0, 0, 1000, 720, shares, 0, 0).width, 340.0f);  // 340 exactly: + 0
  EXPECT_EQ(kxCmnGetSplitRect(0, 0, 1002, 720, shares, 0, 0).width, 342.0f);  // 340.68: + 2
}

}  // namespace
