// The battle loading's versus screen drawn through the game's UI screen on
// the OpenGL device (llvmpipe), 1280 x 720 so that UI units are pixels:
// the synthetic fighter's generated figure (the picture of its body)
// stands at the screen's nodes "dmy_vs_bu_1p" and, mirrored to face it,
// "dmy_vs_bu_2p" over the versus background. Set QEL_TEST_FRAME_OUT to a
// path to get the captured frame as a PPM picture.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxuibattleloading.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "characterdatabuilder.h"
#include "cmnuigpufixture.h"
#include "fighterportraitbuilder.h"
#include "letteringpixels.h"
#include "portraitframecheck.h"
#include "uifilebuilder.h"

namespace {

class VersusScreenGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildBattleSelectFiles();
    for (testsupport::GameDataFile& f : testsupport::BuildBattleLoadingFiles({testsupport::kSyntheticFighterCode}))
      files.push_back(std::move(f));
    testsupport::UiFileBuilder text(testsupport::kCmnTextFile);
    testsupport::AddBattleLoadingTextParts(text);
    files.push_back({testsupport::kCmnTextFile, text.Write()});
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(sys_->Write(f.path, f.bytes));
    for (const testsupport::GameDataFile& f : files) {
      resources_.RequestLoad(f.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(f.path.c_str()), 2u) << f.path;
    }
    chars_ = std::make_unique<testsupport::CharacterDataBuilder>(*sys_);
    testsupport::CharacterSpec fighter;
    fighter.id = testsupport::kSyntheticFighterId;
    fighter.code = testsupport::kSyntheticFighterCode;
    fighter.row = testsupport::SyntheticFighterRow();
    chars_->Add(fighter);
    ASSERT_TRUE(chars_->Install());
    duel_ = std::make_unique<kxDuelManager>();
    kxGame::Get().owned.duelManager = duel_.get();
    duel_->GetDuelParam().SetMode(1);
    for (int32_t side = 0; side < 2; ++side)
      duel_->GetDuelParam().GetPlayerParam(side)->SetHuman(testsupport::kSyntheticFighterId, 0, side, 0, 0, 0);
  }
  void ReleaseWindow() override {
    screen_.reset();
    kxGame::Get().owned.duelManager = nullptr;
    duel_.reset();
    chars_.reset();
  }

  std::unique_ptr<testsupport::CharacterDataBuilder> chars_;
  std::unique_ptr<kxDuelManager> duel_;
  std::unique_ptr<kxUiBattleLoading> screen_;
};

TEST_F(VersusScreenGpu, TheFightersBustUpStandsAtItsNode) {
  screen_ = std::make_unique<kxUiBattleLoading>();
  screen_->Build();
  screen_->RequestOpenClose(kxUiCmnBase::kRequestOpen);
  for (int i = 0; i < 3; ++i) screen_->Ctrl();
  const kxUiBattleLoadingSide* first = screen_->GetPanel(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetPart(kxUiBattleLoadingSide::kImage), nullptr);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { screen_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  SaveFrame(px);
  // Side 1's figure at the node "dmy_vs_bu_1p" (320, 380) and side 2's
  // mirrored at (960, 380), above their name plates (at y 620); the box's
  // upper outer corners show the versus background, as between the two.
  const testsupport::FighterPicture& figure =
      testsupport::FighterPortraitsOf(testsupport::kSyntheticFighterCode).figure;
  const float w = testsupport::kCselBustHalfWidth, h = testsupport::kCselBustHalfHeight;
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 320.0f : 960.0f, y = 380.0f;
    const testsupport::PortraitFrameMatch m =
        testsupport::MatchPortrait(px, kWidth, figure, x - w, y - h, x + w, y + h, side == 1, 0, 590);
    EXPECT_GT(m.compared, 3000) << "side " << side;
    EXPECT_LT(m.difference, 16.0) << "the figure of side " << side;
    const uint32_t corner =
        At(px, static_cast<uint32_t>(side == 0 ? x - w + 20.0f : x + w - 20.0f), static_cast<uint32_t>(y - h + 20.0f));
    EXPECT_EQ(corner & 0xFFFFFFu, At(px, 640, 140) & 0xFFFFFFu) << "beside the figure's head, side " << side;
  }
}

// The team battle's versus screen: three members a side, each with its
// support. Every member's support portrait shows whole under its column,
// clear of the "Support" label, the support's name plate and the member's
// own name plate; the label stands above the portrait.
TEST_F(VersusScreenGpu, TheTeamPanelsShowEachSupportsPortraitClearOfItsLabel) {
  duel_->GetDuelParam().SetMode(13);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t m = 0; m < 3; ++m) {
      kxDuelInput* member = duel_->GetDuelParam().GetMemberParam(side, m);
      member->SetHuman(testsupport::kSyntheticFighterId, 0, side, 0, 0, 0);
      member->SetSupport(testsupport::kSyntheticFighterId, 0, 0);
      member->SetSupportAllowed(1);
    }
  screen_ = std::make_unique<kxUiBattleLoading>();
  screen_->Build();
  screen_->RequestOpenClose(kxUiCmnBase::kRequestOpen);
  for (int i = 0; i < 3; ++i) screen_->Ctrl();
  ASSERT_EQ(screen_->GetPanelCount(), 6);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { screen_->Draw(); });
  SaveFrame(px, "team");
  const auto rgb = [&](int x, int y) {
    const uint32_t p = At(px, uint32_t(x), uint32_t(y));
    return std::array<int, 3>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
  };
  const testsupport::FighterPicture& face = testsupport::FighterPortraitsOf(testsupport::kSyntheticFighterCode).face;
  const float half = 40.0f;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t m = 0; m < 3; ++m) {
      const float x = testsupport::kTeamVersusColumnX[side] + testsupport::kTeamVersusColumnPitch * float(m);
      const float y = testsupport::kTeamVersusSupportY;
      const testsupport::PortraitFrameMatch portrait =
          testsupport::MatchPortrait(px, kWidth, face, x - half, y - half, x + half, y + half, false);
      EXPECT_GT(portrait.compared, 2000) << "side " << side << " member " << m;
      EXPECT_LT(portrait.difference, 16.0) << "the support portrait of side " << side << " member " << m;
      const float labelY = y + testsupport::kTeamSupportLabelY;
      const testsupport::LetteringPixels label = testsupport::CountLettering(
          rgb, int(x - 50), int(labelY - 14), int(x + 50), int(labelY + 14), testsupport::WordKind::kPlate);
      EXPECT_TRUE(label.ShowsWords()) << "the support label of side " << side << " member " << m << ": " << label;
    }
  // The emblem between the two teams reads "VS", not a flat plate.
  const testsupport::LetteringPixels emblem =
      testsupport::CountLettering(rgb, 580, 320, 700, 400, testsupport::WordKind::kCall);
  EXPECT_TRUE(emblem.ShowsWords()) << "the VS emblem: " << emblem;
}

}  // namespace
