// The character viewer's model drawn on the OpenGL device (llvmpipe) from
// the generated files: the synthetic fighter's first costume under the
// viewer's orbit camera over the viewer's grey clear colour. A held turn
// moves the model's pixels; the background's stay grey.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "charviewerbuilder.h"
#include "clumpdrawgpufixture.h"
#include "galleryparambuilder.h"
#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"
#include "mode/gallery/charviewer/kxcharviewercamera.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"
#include "renderbridge/zorx.h"
#include "syntheticfighterbuilder.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

constexpr uint8_t kGrey = 128;

class CharViewerDrawGpu : public testsupport::ClumpDrawGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ClumpDrawGpuFixture::SetUp());
    madeSystem_ = zokxSystem::Get() == nullptr;
    if (madeSystem_) zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(60);
    CreateCharViewerParam()->Clear();
  }
  void TearDown() override {
    DestroyCharViewerParam();
    if (madeSystem_) zokxSystem::Destroy();
    ClumpDrawGpuFixture::TearDown();
  }
  // The frame: the viewer's grey clear colour, the controller's draw task.
  testsupport::GpuImage DrawViewer(kxCharViewerAnmController& controller) {
    kxCharViewerCamera* camera = controller.GetCamera();
    camera->Compute();
    view_->SetViewport(0, 0, 1280, 720);
    view_->SetCamera(camera->GetCamera());
    view_->SetViewport(0, 0, 64, 64);
    return DrawOpaque(
        [&] {
          zorxSetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
          zorxClear(7);
          controller.Draw();
        },
        -1);
  }
  static bool IsGrey(const std::array<uint8_t, 4>& p) {
    for (int c = 0; c < 3; ++c)
      if (p[c] + 2 < kGrey || p[c] > kGrey + 2) return false;
    return true;
  }
  bool madeSystem_ = false;
};

TEST_F(CharViewerDrawGpu, TheModelDrawsOverGreyAndAHeldTurnMovesIt) {
  testsupport::TgbinLoadSystem load;
  std::string error;
  std::vector<testsupport::GameDataFile> files = testsupport::BuildSyntheticBodyFiles(&error);
  for (testsupport::GameDataFile& f : testsupport::BuildCharViewerFiles()) files.push_back(std::move(f));
  for (testsupport::GameDataFile& f : testsupport::BuildGalleryParamFiles()) files.push_back(std::move(f));
  for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(load.Write(f.path, f.bytes)) << f.path;
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxCharViewerParam::kPath, false), nullptr);
  GetCharViewerParam()->Load();
  GetCharViewerParam()->SetSelection(0, 0);
  ASSERT_NE(GetCurrentCharViewerEntry(), nullptr);

  const std::string body = "data/spc/1qel00bod1.tgbin";
  zokxFileLoadList list;
  for (const std::string& path : {body, std::string(testsupport::kCharViewerFile)}) list.AddInCurrentHeap(path.c_str());
  for (int i = 0; i < 200 && !list.IsLoaded(); ++i) testsupport::TgbinLoadSystem::WaitIdle();
  ASSERT_TRUE(list.IsLoaded());

  kxCharViewerViewSettings settings;
  kxCharViewerAnmController controller;
  controller.SetParamRow(&settings);
  zokxTgbinLoadRecord* record = list.GetLoadRecord(body.c_str());
  controller.SetModel(record != nullptr ? record->GetDocument() : nullptr, "1qel00bod1", "1qel", "1qel00");
  ASSERT_NE(controller.GetStaticModel(), nullptr);
  controller.SetupAnimations(&list, {testsupport::kCharViewerFile});
  controller.AddPlayList(0, {{1, 1, 0}, {2, -1, 0}});
  ASSERT_EQ(controller.SelectPlayList(0), 1);
  controller.SetModelMatrix(zokxMatrix44::IdentityMatrix());
  controller.ResetCamera();
  controller.Update();

  const testsupport::GpuImage before = DrawViewer(controller);
  ASSERT_EQ(before.width, 64u);
  int model = 0;
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) model += IsGrey(before.At(x, y)) ? 0 : 1;
  EXPECT_GT(model, 20) << "the model covers part of the screen";
  EXPECT_TRUE(IsGrey(before.At(1, 1)));
  EXPECT_TRUE(IsGrey(before.At(62, 1)));

  // A held turn: a quarter of a turn over a second.
  for (int f = 0; f < 60; ++f) controller.TurnRight();
  controller.SetPaused(1);
  controller.Update();
  const testsupport::GpuImage after = DrawViewer(controller);
  int changed = 0;
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) changed += before.At(x, y) != after.At(x, y) ? 1 : 0;
  EXPECT_GT(changed, 5) << "the model's pixels moved";
  EXPECT_TRUE(IsGrey(after.At(1, 1)));
  EXPECT_TRUE(IsGrey(after.At(62, 1)));
}

}  // namespace
