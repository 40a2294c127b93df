// The side arrow drawn on llvmpipe from the generated layouts: side 0's
// arrow covers the pixels around the screen projection of its skill
// object's world point, and moves with the point.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlearrow.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battlehudbuilder.h"
#include "battlehudextrasbuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "cmnuigpufixture.h"
#include "effects/zokxview.h"
#include "hudbattlescene.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "testfighter.h"

namespace {

using namespace testsupport;

class BattleArrowDrawGpu : public CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin"}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    SeatFighters(duel_, &fighters_[0], &fighters_[1]);
    duel_.SetupJudge();
    duel_.GetJudge().BeginRound();
    duel_.GetJudge().SetActive();
    // Screen 0 of the game projects (x, y, z) to ui (640 + 640 x / z,
    // 360 - 360 y / z).
    screens_ = kxGame::GetDrawEnv().GetScreenManager();
    ASSERT_NE(screens_, nullptr);
    zokxView* view = screens_->GetView(0);
    ASSERT_NE(view, nullptr);
    savedView_ = view->view;
    savedProjection_ = view->projection;
    view->view = zokxMatrix44();
    view->projection = zokxMatrix44();
    view->projection.m[3][2] = 1.0f;
    view->projection.m[3][3] = 0.0f;
    SetGameScreenManager(screens_);
    hud_ = std::make_unique<kxUiBattleManager>();
    hud_->ResetState();
    hud_->Notify(1, 1);
  }
  void ReleaseWindow() override {
    hud_.reset();
    SetGameScreenManager(nullptr);
    if (zokxView* view = screens_ != nullptr ? screens_->GetView(0) : nullptr) {
      view->view = savedView_;
      view->projection = savedProjection_;
    }
    UnseatFighters(duel_, &fighters_[0], &fighters_[1]);
    kxGame::Get().owned.duelManager = nullptr;
  }
  static zokxVector3 WorldAt(float uiX, float uiY) {
    return zokxVector3((uiX - 640.0f) / 640.0f * 5.0f, (360.0f - uiY) / 360.0f * 5.0f, 5.0f);
  }
  // 0xAABBGGRR of the 1p arrow's 0x3080F0.
  static bool IsArrow(uint32_t px) {
    const int r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
    return r < 90 && g > 100 && g < 160 && b > 200;
  }
  // The arrow's pixels on row y within 12 of x = cx.
  static int32_t RowWidth(const std::vector<uint32_t>& px, int32_t cx, int32_t y) {
    int32_t n = 0;
    for (int32_t x = cx - 12; x <= cx + 12; ++x)
      if (IsArrow(At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y)))) ++n;
    return n;
  }
  // An arrow pointing down at (cx, cy): a narrow shaft 20 above the point
  // and, nearer the point, a head much wider than it.
  static void ExpectArrowAt(const std::vector<uint32_t>& px, int32_t cx, int32_t cy) {
    const int32_t shaft = RowWidth(px, cx, cy - 20), head = RowWidth(px, cx, cy - 12);
    EXPECT_GE(shaft, 4) << "shaft " << shaft << ", head " << head;
    EXPECT_LE(shaft, 10) << "shaft " << shaft << ", head " << head;
    EXPECT_GE(head, shaft + 6) << "shaft " << shaft << ", head " << head;
  }
  static int32_t CountArrow(const std::vector<uint32_t>& px, int32_t cx, int32_t cy) {
    int32_t n = 0;
    for (int32_t y = cy - 20; y <= cy + 4; ++y)
      for (int32_t x = cx - 10; x <= cx + 10; ++x)
        if (IsArrow(At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y)))) ++n;
    return n;
  }

  kxDuelManager duel_;
  TestFighter fighters_[2];
  kxCmnScreenManager* screens_ = nullptr;
  zokxMatrix44 savedView_, savedProjection_;
  std::unique_ptr<kxUiBattleManager> hud_;
};

TEST_F(BattleArrowDrawGpu, TheArrowCoversItsPointAndMovesWithIt) {
  auto* hud = static_cast<kxUiBattleHud*>(hud_->GetChild(kxUiBattleManager::kSide0Hud));
  ASSERT_NE(hud, nullptr);
  kxUiBattleArrow* arrow = hud->GetArrow();
  ASSERT_NE(arrow, nullptr);

  // Hidden: nothing of it.
  hud_->Ctrl();
  std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  EXPECT_EQ(CountArrow(px, 400, 500), 0);

  const zokxVector3 p = WorldAt(400.0f, 500.0f);
  ASSERT_NE(arrow->Show(0, kxUiBattleArrow::kShow, &p), nullptr);
  hud_->Ctrl();
  px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  SaveFrame(px, "_a");
  // The arrow over the point, pointing down at it.
  ExpectArrowAt(px, 400, 500);
  EXPECT_TRUE(IsArrow(At(px, 400, 500))) << std::hex << At(px, 400, 500);
  EXPECT_TRUE(IsArrow(At(px, 400, 480))) << std::hex << At(px, 400, 480);
  EXPECT_FALSE(IsArrow(At(px, 400, 520)));
  EXPECT_FALSE(IsArrow(At(px, 420, 500)));

  // The point moves: the arrow goes with it.
  const zokxVector3 q = WorldAt(900.0f, 200.0f);
  arrow->Show(0, kxUiBattleArrow::kShow, &q);
  hud_->Ctrl();
  px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  SaveFrame(px, "_b");
  EXPECT_EQ(CountArrow(px, 400, 500), 0);
  ExpectArrowAt(px, 900, 200);
}

}  // namespace
