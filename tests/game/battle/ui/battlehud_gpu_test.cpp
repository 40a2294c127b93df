// The battle HUD drawn on llvmpipe from the generated layouts: the life
// bars of both sides at half life (side 1's mirrored into the right half),
// a round-win icon filling the first win slot, and the boss fighter's
// normal bar taking the layout of its life-bar kind as its phases advance
// (the common bar, then "btl_life_b1" for kind 4 and "btl_life_b2" for
// kind 5) and the common one again out of the crisis.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlecrisis.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "battle/ui/player/kxuibattlewinicon.h"
#include "battlehudbuilder.h"
#include "battlehudextrasbuilder.h"
#include "cmn/kxgame.h"
#include "testfighter.h"
#include "uiscreengpufixture.h"

namespace {

using namespace testsupport;

class BattleHudDrawGpu : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin"}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
    duel_.GetDuelParam().GetRule().SetRoundCount(3);
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(500.0f);
    }
    fighters_[0].SetEnemy(&fighters_[1]);
    fighters_[1].SetEnemy(&fighters_[0]);
    // Made and built as the battle scene makes it, then opened at once.
    manager_hud_ = std::make_unique<kxUiBattleManager>();
    manager_hud_->ResetState();
    manager_hud_->Notify(1, 1);
  }
  void ReleaseWidgets() override {
    manager_hud_.reset();
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGame::Get().owned.duelManager = nullptr;
  }
  std::vector<uint32_t> Frame() {
    for (int i = 0; i < 3; ++i) manager_hud_->Ctrl();
    return DrawFrame(0.0f, [&] { manager_hud_->Draw(); });
  }
  // Pixels are read back as 0xAABBGGRR.
  static bool IsBar(uint32_t px) {
    const uint32_t r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
    return g > 150 && r < 100 && b < 140;
  }
  static bool IsWinIcon(uint32_t px) {
    const uint32_t r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
    return r > 180 && g > 150 && b < 80;
  }
  // The columns of the row that show the bar's colour: first, last, count.
  static void BarSpan(const std::vector<uint32_t>& px, uint32_t y, uint32_t x0, uint32_t x1, int32_t* first,
                      int32_t* last, int32_t* count) {
    *first = -1;
    *last = -1;
    *count = 0;
    for (uint32_t x = x0; x < x1; ++x) {
      if (!IsBar(At(px, x, y))) continue;
      if (*first < 0) *first = static_cast<int32_t>(x);
      *last = static_cast<int32_t>(x);
      ++*count;
    }
  }

  kxDuelManager duel_;
  TestFighter fighters_[2];
  std::unique_ptr<kxUiBattleManager> manager_hud_;
};

TEST_F(BattleHudDrawGpu, HalfLifeFillsHalfTheBarOnBothSidesMirrored) {
  const std::vector<uint32_t> px = Frame();
  // A row through the normal bar's upper half (the damage bar covers only
  // the lower half).
  const uint32_t row = static_cast<uint32_t>(kBattleHudTopY + kBattleHudBarTop + 4);
  const float half = kBattleHudBarWidth / 2;
  int32_t first = 0, last = 0, count = 0;
  BarSpan(px, row, 0, kWidth / 2, &first, &last, &count);
  EXPECT_NEAR(first, kBattleHudBarInset, 2);
  EXPECT_NEAR(last, kBattleHudBarInset + half, 2);
  EXPECT_NEAR(count, half, 3);
  // Side 1: the same half width from the right edge inwards.
  BarSpan(px, row, kWidth / 2, kWidth, &first, &last, &count);
  EXPECT_NEAR(last, kWidth - kBattleHudBarInset, 2);
  EXPECT_NEAR(first, kWidth - kBattleHudBarInset - half, 2);
  EXPECT_NEAR(count, half, 3);
}

TEST_F(BattleHudDrawGpu, AWinIconFillsTheFirstWinSlot) {
  const uint32_t x = static_cast<uint32_t>(kBattleHudTopX + kBattleHudWinSlotX);
  const uint32_t y = static_cast<uint32_t>(kBattleHudTopY + kBattleHudWinSlotY);
  // The blank slot is a ring: its centre is empty before the win.
  const std::vector<uint32_t> before = Frame();
  EXPECT_FALSE(IsWinIcon(At(before, x, y)));
  kxUiBattleHud* hud = static_cast<kxUiBattleHud*>(manager_hud_->GetChild(kxUiBattleManager::kSide0Hud));
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->GetWinIcon(), nullptr);
  hud->GetWinIcon()->AddWin(0);
  const std::vector<uint32_t> after = Frame();
  EXPECT_TRUE(IsWinIcon(At(after, x, y))) << std::hex << At(after, x, y);
  // Side 1 has no win: its mirrored slot stays empty.
  EXPECT_FALSE(IsWinIcon(At(after, kWidth - x, y)));
}

// In a crisis at 15% life the crisis colour pulses round the bar, and the
// life left stays readable through the pulse: the filled part stands out
// from the emptied part in every frame of the pulse, and it ends where the
// life ends.
TEST_F(BattleHudDrawGpu, TheCrisisPulseLeavesTheRemainingLifeReadable) {
  duel_.GetSideSlot(0).SetLife(150.0f);
  kxUiBattleHud* hud = static_cast<kxUiBattleHud*>(manager_hud_->GetChild(kxUiBattleManager::kSide0Hud));
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->GetCrisis(), nullptr);
  hud->GetCrisis()->SetCrisis(true);
  const uint32_t row = static_cast<uint32_t>(kBattleHudTopY + kBattleHudBarTop + 4);
  const float filled = kBattleHudBarWidth * 0.15f;
  auto distance = [](uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) {
      const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
      d += x > y ? x - y : y - x;
    }
    return d;
  };
  int32_t crisisShown = 0;
  for (int32_t moment = 0; moment < 4; ++moment) {
    std::vector<uint32_t> px;
    for (int32_t i = 0; i < 4; ++i) px = Frame();
    // The crisis colour round the bar, just above its top row.
    const uint32_t ring = At(px, static_cast<uint32_t>(kBattleHudBarInset + kBattleHudBarWidth * 0.3f),
                             static_cast<uint32_t>(kBattleHudTopY + kBattleHudBarTop - 4));
    if ((ring & 0xFF) > 150 && ((ring >> 8) & 0xFF) < 120) ++crisisShown;
    const uint32_t empty = At(px, static_cast<uint32_t>(kBattleHudBarInset + kBattleHudBarWidth * 0.6f), row);
    const uint32_t inside = At(px, static_cast<uint32_t>(kBattleHudBarInset + filled * 0.5f), row);
    const uint32_t past = At(px, static_cast<uint32_t>(kBattleHudBarInset + filled + 12.0f), row);
    EXPECT_GT(distance(inside, empty), 120)
        << "moment " << moment << std::hex << " filled " << inside << " empty " << empty;
    EXPECT_LT(distance(past, empty), 40) << "moment " << moment << std::hex << " past the life " << past;
  }
  EXPECT_GT(crisisShown, 0);
}

// With a support on each side, each side's own face stays whole beside the
// support's portrait and its frame: neither stands over it.
TEST_F(BattleHudDrawGpu, TheFaceStandsClearOfTheSupportsPortrait) {
  struct SupportBody : TestFighter {
    const char* GetCharaCode() const override { return "2sup"; }
  };
  const GameDataFile supportFace = BuildBattleHudSupportGaugeFaceFile("2sup");
  ASSERT_TRUE(sys_->Write(supportFace.path, supportFace.bytes));
  resources_.RequestLoad(supportFace.path.c_str(), nullptr);
  ASSERT_EQ(TgbinLoadSystem::WaitDone(supportFace.path.c_str()), 2u);
  SupportBody bodies[2];
  std::unique_ptr<kxSupportChara> supports[2];
  manager_hud_.reset();
  for (int32_t side = 0; side < 2; ++side) {
    bodies[side].SetSide(side);
    supports[side] = std::make_unique<kxSupportChara>(&bodies[side]);
    duel_.GetSideSlot(side).SetSupport(supports[side].get());
  }
  manager_hud_ = std::make_unique<kxUiBattleManager>();
  manager_hud_->ResetState();
  manager_hud_->Notify(1, 1);
  for (const int32_t child : {kxUiBattleManager::kSide0Hud, kxUiBattleManager::kSide1Hud}) {
    const kxUiBattleHud* hud = static_cast<kxUiBattleHud*>(manager_hud_->GetChild(child));
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetSupportGauge(), nullptr);
    ASSERT_NE(hud->GetSupportGauge()->GetPart(kxUiBattleSupportGauge::kFace), nullptr);
  }
  const std::vector<uint32_t> px = Frame();
  manager_hud_.reset();
  for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).SetSupport(nullptr);
  // The face (the common grey stand-in: the test fighter has no files) on
  // its node of the life frame, side 1's mirrored; a few pixels in from
  // its edges.
  const float faceX = kBattleHudBarInset + 24.0f;
  const float faceY = kBattleHudTopY + kBattleHudBarTop + 54.0f;
  for (int32_t side = 0; side < 2; ++side) {
    int32_t covered = 0;
    for (float dy = -20.0f; dy <= 20.0f; dy += 4.0f)
      for (float dx = -20.0f; dx <= 20.0f; dx += 4.0f) {
        const float x = side == 0 ? faceX + dx : float(kWidth) - faceX - dx;
        const uint32_t p = At(px, uint32_t(x), uint32_t(faceY + dy));
        const int r = int(p & 0xFF), g = int((p >> 8) & 0xFF), b = int((p >> 16) & 0xFF);
        if (std::abs(r - 0x80) > 12 || std::abs(g - 0x80) > 12 || std::abs(b - 0x80) > 12) ++covered;
      }
    EXPECT_EQ(covered, 0) << "pixels of side " << side << "'s face covered";
  }
}

class VuqLifeBarDrawGpu : public UiScreenGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiScreenGpuFixture::SetUp());
    for (const GameDataFile& file : BuildBattleHudFiles()) ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    for (const char* path : {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin"}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
    kxPlayer* const fighters[2] = {&vuq_, &other_};
    for (int32_t side = 0; side < 2; ++side) {
      fighters[side]->SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(fighters[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(700.0f);
    }
    manager_hud_ = std::make_unique<kxUiBattleManager>();
    manager_hud_->ResetState();
    manager_hud_->Notify(1, 1);
  }
  void ReleaseWidgets() override {
    manager_hud_.reset();
    duel_.GetSideSlot(0).RemovePlayer(&vuq_);
    duel_.GetSideSlot(1).RemovePlayer(&other_);
    kxGame::Get().owned.duelManager = nullptr;
  }
  // The colour in the middle of side 0's filled bar (upper half: the damage
  // bar covers only the lower one), as 0xRRGGBB.
  uint32_t BarColour() {
    for (int i = 0; i < 3; ++i) manager_hud_->Ctrl();
    const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { manager_hud_->Draw(); });
    const uint32_t x = static_cast<uint32_t>(kBattleHudBarInset + kBattleHudBarWidth * 0.3f);
    const uint32_t y = static_cast<uint32_t>(kBattleHudTopY + kBattleHudBarTop + 4);
    const uint32_t p = At(px, x, y);
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  // Within a few steps of the layout's colour channel by channel.
  static bool Near(uint32_t rgb, uint32_t rgba) {
    for (int shift : {24, 16, 8}) {
      const int a = static_cast<int>((rgb >> (shift - 8)) & 0xFF), b = static_cast<int>((rgba >> shift) & 0xFF);
      if (a - b > 24 || b - a > 24) return false;
    }
    return true;
  }

  kxDuelManager duel_;
  kxPlayer_0_VUQ vuq_;
  TestFighter other_;
  std::unique_ptr<kxUiBattleManager> manager_hud_;
};

TEST_F(VuqLifeBarDrawGpu, ThePhasesChangeTheLayoutOfItsNormalBar) {
  struct Step {
    const char* what;
    void (*step)(kxPlayer_0_VUQ&);
    uint32_t colour;  // the layout's 0xRRGGBBAA
  };
  const Step steps[] = {
      {"phase 0", [](kxPlayer_0_VUQ&) {}, kBattleHudNormalBarColour},
      {"phase 1", [](kxPlayer_0_VUQ& p) { p.AdvancePhase(); }, kBattleHudNormalBarColour},
      {"phase 2: btl_life_b1", [](kxPlayer_0_VUQ& p) { p.AdvancePhase(); }, 0x20A0F0FFu},
      {"phase 3: btl_life_b2", [](kxPlayer_0_VUQ& p) { p.AdvancePhase(); }, 0x2060F0FFu},
      {"out of the crisis", [](kxPlayer_0_VUQ& p) { p.ClearCrisis(); }, kBattleHudNormalBarColour},
  };
  kxUiBattleHud* hud = static_cast<kxUiBattleHud*>(manager_hud_->GetChild(kxUiBattleManager::kSide0Hud));
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->GetLifeBar(), nullptr);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.step(vuq_);
    // The fighter's rebuild reaches the HUD through the battle scene, which
    // this screen has none of: the side's bar is rebuilt as it asks.
    hud->GetLifeBar()->RebuildNormalBar();
    const uint32_t rgb = BarColour();
    EXPECT_TRUE(Near(rgb, s.colour)) << std::hex << rgb;
  }
}

}  // namespace
