// The practice input history drawn on llvmpipe from the generated layouts
// and icons: holding down-forward and L makes a row whose direction icon
// starts at the column's left end on the row's line and whose button icon
// stands right of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattleinputhistory.h"
#include "battlehudbuilder.h"
#include "cmn/kxgame.h"
#include "icontablebuilder.h"
#include "kxkeyicon.h"
#include "practiceoverlaybuilder.h"
#include "system/ui/draw/kxuiicontext.h"
#include "testfighter.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "cmnuigpufixture.h"
#include "hudbattlescene.h"

namespace {

using namespace testsupport;

class PracticeOverlayDrawGpu : public CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const GameDataFile& file : BuildGameIconFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    // No path tokens are replaced in tests: the key caps under the name the
    // icon text asks for.
    const std::vector<GameDataFile> caps = BuildKeyIconFiles();
    ASSERT_FALSE(caps.empty());
    ASSERT_TRUE(sys_->Write(kxUiIconText::kKeyIconFile, caps.front().bytes));
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin", kInputIconFile,
                             kxUiIconText::kKeyIconFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxIconTablePath, false), nullptr);
    kxSetKeyIconHooks(kxKeyIconHooks());
    kxLoadIconTable();
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(3);
    SeatFighters(duel_, &fighters_[0], &fighters_[1]);
    hud_ = std::make_unique<kxUiBattleManager>();
    hud_->ResetState();
    hud_->Notify(1, 1);
  }
  void ReleaseWindow() override {
    hud_.reset();
    kxClearIconTable();
    zokxTgbinDocManager::Get().Release(kxIconTablePath);
    UnseatFighters(duel_, &fighters_[0], &fighters_[1]);
    kxGame::Get().owned.duelManager = nullptr;
  }
  static bool IsPlate(uint32_t px) {
    // 0xAABBGGRR of the plate's 0x3060C0.
    const int r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
    return r < 80 && g > 70 && g < 130 && b > 160;
  }
  static bool IsLit(uint32_t px) { return (px & 0xFFFFFFu) != 0; }

  kxDuelManager duel_;
  TestFighter fighters_[2];
  std::unique_ptr<kxUiBattleManager> hud_;
};

TEST_F(PracticeOverlayDrawGpu, HoldingDownForwardAndLAddsARow) {
  auto* hud = static_cast<kxUiBattleHud*>(hud_->GetChild(kxUiBattleManager::kSide0Hud));
  ASSERT_NE(hud, nullptr);
  auto* history = static_cast<kxUiBattleInputHistory*>(hud->GetChild(kxUiBattleHud::kInputHistory));
  ASSERT_NE(history, nullptr);
  kxPlayerInput& input = fighters_[0].GetInput();
  input.SetupButtons(0);
  input.ClearHistory();
  const uint32_t held = input.m_dirDown | input.m_dirRight | input.m_btnAttackL;
  for (int i = 0; i < 3; ++i) {
    input.m_held = held;
    input.PushFrame(held);
    hud_->Ctrl();
  }
  const int32_t n = history->GetRowElementCount();
  ASSERT_GE(n, 2);
  // The newest row: the arrow at the column's start, then the L button.
  EXPECT_FLOAT_EQ(history->GetRowElementY(n - 2), kxUiBattleInputHistory::kRowY);
  EXPECT_FLOAT_EQ(history->GetRowElementX(n - 2), kxUiBattleInputHistory::kStartX0);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { hud_->Draw(); });
  SaveFrame(px);
  const uint32_t y = static_cast<uint32_t>(kxUiBattleInputHistory::kRowY);
  EXPECT_FALSE(IsPlate(At(px, 78, y)));
  EXPECT_TRUE(IsPlate(At(px, 82, y))) << std::hex << At(px, 82, y);
  EXPECT_TRUE(IsPlate(At(px, 82, y + 12))) << std::hex << At(px, 82, y + 12);
  // Above the newest row nothing; below it the first frame's row (the
  // direction alone, L only pressed then) pushed down by one row.
  EXPECT_FALSE(IsPlate(At(px, 82, y - 20)));
  EXPECT_TRUE(IsPlate(At(px, 82, y + 32)));
  // The button icon: lit pixels right of the arrow's 32 columns, on the
  // row's line.
  int32_t lit = 0;
  for (uint32_t x = 80 + 32; x < 80 + 32 + 48; ++x)
    for (uint32_t row = y - 12; row <= y + 12; ++row)
      if (IsLit(At(px, x, row)) && !IsPlate(At(px, x, row))) ++lit;
  EXPECT_GT(lit, 40);
  // Nothing of the row left of the column.
  for (uint32_t x = 40; x < 78; ++x) EXPECT_FALSE(IsLit(At(px, x, y))) << x;
}

}  // namespace
