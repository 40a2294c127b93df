#pragma once
// The battle HUD drawn on the OpenGL device (llvmpipe) over two fighters of
// the test's own classes: the generated HUD files, each side's fighter meter
// laid out from its fighter's meter part table, the fighters in a duel
// manager's side slots at full life. `InstallSides` loads and seats them;
// the test then sets its fighters' state and calls `StartHud`, which makes
// the HUD as a round start makes it.
// Header-only: it needs the test program's QEL_BUILD_ROOT.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battlehudbuilder.h"
#include "battlehudsidebuilder.h"
#include "battlemeterbuilder.h"
#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "uiscreengpufixture.h"

namespace testsupport {

// Pixels are read back as 0xAABBGGRR; colours are given as 0xRRGGBBAA.
inline bool PixelNear(uint32_t px, uint32_t rgba, int32_t tolerance) {
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t got = static_cast<int32_t>((px >> (8 * c)) & 0xFF);
    const int32_t want = static_cast<int32_t>((rgba >> (24 - 8 * c)) & 0xFF);
    if (std::abs(got - want) > tolerance) return false;
  }
  return true;
}

class FighterMeterGpuFixture : public UiScreenGpuFixture {
 protected:
  struct Side {
    kxPlayer* fighter;
    int32_t id;
    const char* code;
  };
  static constexpr int32_t kKeepRoundCount = -1;

  // Writes and loads the HUD's files for both sides' fighters and seats
  // them in the duel (the round count set unless kKeepRoundCount).
  void InstallSides(const Side& side0, const Side& side1, int32_t roundCount = 3) {
    std::vector<GameDataFile> files = BuildBattleHudFiles();
    chars_ = std::make_unique<CharacterDataBuilder>(*sys_);
    std::vector<std::string> paths = {"data/ui/duel/btl_cmn.tgbin", "data/ui/duel/LANG/btl_cmn_txt.tgbin",
                                      kxUiBattleHhgGauge::kFile130};
    int32_t added = -1;
    for (const Side& s : {side0, side1}) {
      if (s.id == added) continue;
      added = s.id;
      int32_t count = 0;
      const kxUiPartDesc* table = kxGetFighterMeterPartTable(s.id, &count);
      ASSERT_NE(table, nullptr) << "no meter part table for fighter " << s.id;
      for (GameDataFile& f : BuildBattleHudFighterFiles(s.code, table, count)) files.push_back(std::move(f));
      chars_->Add({s.id, s.code, {}, {}, {}});
      paths.push_back(std::string("data/ui/duel/char/btl_") + s.code + ".tgbin");
    }
    for (const GameDataFile& file : files) ASSERT_TRUE(sys_->Write(file.path, file.bytes)) << file.path;
    ASSERT_TRUE(chars_->Install());
    for (const std::string& path : paths) {
      resources_.RequestLoad(path.c_str(), nullptr);
      ASSERT_EQ(TgbinLoadSystem::WaitDone(path.c_str()), 2u) << path;
    }
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
    if (roundCount != kKeepRoundCount) duel_.GetDuelParam().GetRule().SetRoundCount(roundCount);
    const Side sides[2] = {side0, side1};
    for (int32_t n = 0; n < 2; ++n) {
      fighters_[n] = sides[n].fighter;
      fighters_[n]->SetSide(n);
      fighters_[n]->SetCharaId(sides[n].id);
      duel_.GetSideSlot(n).AddPlayer(fighters_[n]);
      duel_.GetSideSlot(n).SetMaxLife(1000.0f);
      duel_.GetSideSlot(n).SetLife(1000.0f);
    }
    fighters_[0]->SetEnemy(fighters_[1]);
    fighters_[1]->SetEnemy(fighters_[0]);
  }
  // The HUD as the round start makes it, then `frames` of its step.
  void StartHud(int32_t frames = 0) {
    hud_ = std::make_unique<kxUiBattleManager>();
    hud_->ResetState();
    hud_->Notify(1, 1);
    HudFrames(frames);
  }
  void HudFrames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) hud_->Ctrl();
  }
  std::vector<uint32_t> DrawHud() {
    return DrawFrame(0.0f, [&] { hud_->Draw(); });
  }
  void ReleaseWidgets() override {
    hud_.reset();
    for (int32_t n = 0; n < 2; ++n) {
      if (fighters_[n] != nullptr) duel_.GetSideSlot(n).RemovePlayer(fighters_[n]);
      fighters_[n] = nullptr;
    }
    kxGame::Get().owned.duelManager = nullptr;
    chars_.reset();
  }

  // Side 0's meter node on the heart-heat gauge's node, below the raised
  // caption.
  static float MeterNodeX() { return kBattleHudUnderX + kBattleHudHhgBarX + kBattleMeterBarX; }
  static float MeterNodeY() { return kBattleHudUnderY - kBattleHudCaptionLift + kBattleHudHhgBarY + kBattleMeterBarY; }
  // How many pixels along side 0's bar row, from 10 before its node to 10
  // past its end, show the bar's colour.
  static int32_t MeterBarLength(const std::vector<uint32_t>& px) {
    const auto row = static_cast<uint32_t>(MeterNodeY() + kBattleMeterBarHeight / 2);
    int32_t n = 0;
    for (int32_t i = -10; i < static_cast<int32_t>(kBattleMeterBarWidth) + 10; ++i)
      if (PixelNear(At(px, static_cast<uint32_t>(MeterNodeX() + static_cast<float>(i)), row), kBattleMeterBarColour,
                    24))
        ++n;
    return n;
  }
  // Pixels of the colour within [x0, x1) x [y0, y1).
  static int32_t CountNear(const std::vector<uint32_t>& px, uint32_t rgba, int32_t tolerance, uint32_t x0 = 0,
                           uint32_t x1 = kWidth, uint32_t y0 = 0, uint32_t y1 = kHeight) {
    int32_t n = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) n += PixelNear(At(px, x, y), rgba, tolerance) ? 1 : 0;
    return n;
  }

  std::unique_ptr<CharacterDataBuilder> chars_;
  kxDuelManager duel_;
  kxPlayer* fighters_[2] = {nullptr, nullptr};
  std::unique_ptr<kxUiBattleManager> hud_;
};

}  // namespace testsupport
