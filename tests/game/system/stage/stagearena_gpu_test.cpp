// The generated arena drawn on the OpenGL device (llvmpipe): the stage table
// and the arena container of the game data, loaded as the battle loads a
// stage, under a fixed camera above the arena's edge looking at its centre.
// The floor fills the lower screen in its colour; above its far edge the
// clear colour shows.
#include <gtest/gtest.h>

#include <array>

#include "clumpdrawgpufixture.h"
#include "kxcmncameraoperator.h"
#include "stagebuilder.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

class StageArenaDrawGpu : public testsupport::ClumpDrawGpuFixture {};

TEST_F(StageArenaDrawGpu, TheFloorFillsTheLowerScreenInItsColour) {
  testsupport::TgbinLoadSystem load;
  // No path tokens are registered here: the table goes to its path as named.
  for (const testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles()) {
    if (file.path == testsupport::kArenaPath) {
      ASSERT_TRUE(load.Write(file.path, file.bytes));
    }
    if (file.path.find("HIGH_SPEC") != std::string::npos) {
      ASSERT_TRUE(load.Write(kxStageInfo::kPath, file.bytes));
    }
  }
  for (const char* path : {kxStageInfo::kPath, testsupport::kArenaPath}) {
    zokxTgbinDocManager::Get().RequestLoad(path);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), zokxTgbinLoadRecord::kLoaded) << path;
  }
  kxStageInfoManager stages;
  stages.Load();
  const kxStageInfo* arena = stages.Find(kxStageKeyToId(testsupport::kArenaStageKey));
  ASSERT_NE(arena, nullptr);
  kxStageObjectList list;
  list.Load(arena);
  ASSERT_EQ(list.clumps.size(), 3u);  // the floor, the tree and the grass beside the fighters' line
  list.Ctrl();

  // The projection is laid out on the logical 1280 x 720 screen and drawn
  // into the 64 x 64 back buffer.
  kxCmnCamera camera;
  camera.fieldOfView = 45.0f;
  camera.SetLookAt(zokxVector3(0, -800, 150), zokxVector3(0, 0, 0), zokxVector3(0, 0, 1));
  camera.UpdateMatrix();
  view_->SetViewport(0, 0, 1280, 720);
  view_->SetCamera(camera);
  view_->SetViewport(0, 0, 64, 64);

  testsupport::GpuImage image = DrawOpaque([&] { list.Draw(); });
  ASSERT_EQ(image.width, 64u);
  const uint32_t c = testsupport::kArenaFloorColour;
  const std::array<uint8_t, 4> floor{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                                     static_cast<uint8_t>(c >> 8), 255};
  const std::array<uint8_t, 4> clear{0, 0, 0, 255};
  for (uint32_t y : {40u, 50u, 63u})
    for (uint32_t x : {0u, 32u, 63u}) EXPECT_EQ(image.At(x, y), floor) << x << ", " << y;
  // The far edge lies 5.9 degrees above the view's centre, 13 below its top.
  for (uint32_t y : {2u, 10u}) EXPECT_EQ(image.At(32, y), clear) << y;
}

}  // namespace
