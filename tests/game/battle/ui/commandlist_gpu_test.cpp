// The command list drawn on llvmpipe from the generated layouts: a page of
// seven moves in two sections shows five row bars of the first section's
// colour under one heading bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/ui/command/kxuicommandlist.h"
#include "battlehudbuilder.h"
#include "cmn/kxgame.h"
#include "cmnuibuilder.h"
#include "commandlistbuilder.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "uiscreengpufixture.h"

namespace {

using namespace testsupport;

class CommandListDrawGpu : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const GameDataFile& file : BuildCommonUiFiles()) {
      if (file.path == kCmnUiFile) {
        ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      }
    }
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const char* path : {kCmnUiFile, "data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin"}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    ASSERT_TRUE(sys_->Write(kxPlayerParam::kCharaCodePath,
                            TableContainer({{"characode", CharaCodePayload({{0, "dummy"}, {13, "1ddd"}})}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    kxGame::Get().owned.playerParam = &codes_;
    codes_.LoadCharaCode();
    kxGame::Get().owned.duelManager = &duel_;
    kxGame::Get().owned.uiObjectList = &list_;
    duel_.GetDuelParam().GetPlayerParam(0)->SetCharaId(13);
    kxCommandListParam::Create();
  }
  void ReleaseWidgets() override {
    window_.reset();
    list_.Clear();
    kxCommandListParam::Destroy();
    kxGame::Get().owned.uiObjectList = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
  }
  // Pixels are read back as 0xAABBGGRR; colours are given as 0xRRGGBBAA.
  static bool Is(uint32_t px, uint32_t rgba) {
    const int32_t r = static_cast<int32_t>(px & 0xFF), g = static_cast<int32_t>((px >> 8) & 0xFF),
                  b = static_cast<int32_t>((px >> 16) & 0xFF);
    const int32_t er = static_cast<int32_t>(rgba >> 24), eg = static_cast<int32_t>((rgba >> 16) & 0xFF),
                  eb = static_cast<int32_t>((rgba >> 8) & 0xFF);
    return std::abs(r - er) < 24 && std::abs(g - eg) < 24 && std::abs(b - eb) < 24;
  }
  // Runs of a colour down one pixel column between two rows of the screen.
  static int32_t Runs(const std::vector<uint32_t>& px, uint32_t x, uint32_t y0, uint32_t y1, uint32_t rgba) {
    int32_t runs = 0;
    bool inside = false;
    for (uint32_t y = y0; y < y1; ++y) {
      const bool hit = Is(At(px, x, y), rgba);
      if (hit && !inside) ++runs;
      inside = hit;
    }
    return runs;
  }

  kxPlayerParam codes_;
  kxDuelManager duel_;
  kxUiObjectList list_;
  std::unique_ptr<kxUiCommandList> window_;
};

TEST_F(CommandListDrawGpu, SevenMovesInTwoSectionsDrawFiveRowBarsAndOneHeading) {
  // Five special moves (kind 5) come before two basic moves (kind 1).
  std::vector<CommandListRecord> moves;
  for (int32_t i = 0; i < 7; ++i) {
    CommandListRecord r;
    r.code = "1ddd";
    r.kind = i < 2 ? 1 : 5;
    r.name = "move_" + std::to_string(i);
    r.flagBits = {2, 0, 0, 0, 0};  // fighter 13: one page
    moves.push_back(r);
  }
  const std::vector<uint8_t> payload = ListParamBuilder::BuildCommandList(moves);
  kxCommandListParam::Get()->LoadPayload(payload.data(), payload.size(), true);
  window_ = std::make_unique<kxUiCommandList>();
  window_->ResetState();
  window_->RequestOpenClose(0);
  for (int i = 0; i < 30 && window_->GetState() != kxUiCmnBase::kCmnOpen; ++i) window_->Ctrl();
  ASSERT_EQ(window_->GetState(), kxUiCmnBase::kCmnOpen);
  window_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { window_->Draw(); });
  // A column right of the texts, inside the bars.
  const uint32_t x = 640 + 420;
  const uint32_t y0 = 80, y1 = 620;
  EXPECT_EQ(Runs(px, x, y0, y1, kListKindBarColours[4]), 5) << "five special-move rows";
  EXPECT_EQ(Runs(px, x, y0, y1, kListKindBarColours[0]), 0) << "the basic moves are below the fifth row";
  EXPECT_EQ(Runs(px, x, y0, y1, kListHeadingColour), 1) << "one heading above the first row";
  EXPECT_TRUE(Is(At(px, x, static_cast<uint32_t>(kListFirstRowY)), kListKindBarColours[4]));
  EXPECT_TRUE(Is(At(px, x, static_cast<uint32_t>(kListFirstRowY - kListHeadingAbove)), kListHeadingColour));
}

}  // namespace
