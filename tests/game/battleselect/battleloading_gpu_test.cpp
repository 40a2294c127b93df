// The battle loading's versus screen drawn through the game's UI screen on
// the OpenGL device (llvmpipe), 1280 x 720 so that UI units are pixels:
// the synthetic fighter's generated bust-up stands at the screen's node
// "dmy_vs_bu_1p" over the versus background. Set QEL_TEST_FRAME_OUT to a
// path to get the captured frame as a PPM picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxuibattleloading.h"
#include "battleselectbuilder.h"
#include "characterdatabuilder.h"
#include "cmnuigpufixture.h"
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
  // Inside side 1's bust-up (the node "dmy_vs_bu_1p" at (320, 380)), clear
  // of its name plate, and side 2's; between them no bust-up.
  ExpectColour(At(px, 250, 300), 0x8090C0FFu, "the bust-up of side 1");
  ExpectColour(At(px, 960 - 70, 300), 0x8090C0FFu, "the bust-up of side 2");
  EXPECT_NE(At(px, 640, 200) & 0xFFFFFFu, 0xC09080u) << "between the bust-ups";
}

}  // namespace
