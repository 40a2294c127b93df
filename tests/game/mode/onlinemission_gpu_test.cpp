// The online-mission screen drawn through the game's UI screen on the OpenGL
// device (llvmpipe), 1280 x 720 so that UI units are pixels, over the
// generated online menu files and the builder's mission table in week 3:
// the six cards of this week's campaign stand in their colours over the
// screen's backdrop, the selected campaign card in its wider frame, and a
// done mission's card carries the cleared mark. Set QEL_TEST_FRAME_OUT to a
// path to get the frame as a PPM picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cmnuigpufixture.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "mode/versusonline/onlinemission/kxuionlinemission.h"
#include "onlinemenubuilder.h"
#include "onlinemissions.h"
#include "onlinemissionscreenbuilder.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"

namespace {

using Screen = VSOnline::kxUiOnlineMission;

class OnlineMissionDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildOnlineMenuFiles()) {
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    save_ = std::make_unique<ScopedSaveRecord>();
    SetTutorialShown((*save_)->tutorial.shown, Screen::kTutorialFlag, 1);
    missions_.Load(testsupport::OnlineMissionParamBuilder::Synthetic());
  }
  void ReleaseWindow() override {
    screen_.reset();
    save_.reset();
  }

  testsupport::ScopedOnlineMissions missions_{3};
  std::unique_ptr<ScopedSaveRecord> save_;
  std::unique_ptr<Screen> screen_;
};

TEST_F(OnlineMissionDrawGpu, ThisWeeksCardsStandInTheirColours) {
  // The second mission of campaign 3 is done.
  kxOnlineMissionManager::Progress(missions_->FindMissionAt(3, 1)->id)->value4 = 1;
  screen_ = std::make_unique<Screen>();
  screen_->ResetState();
  screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int32_t i = 0; i < 120 && screen_->GetPhase() != Screen::kPhaseBrowse; ++i) screen_->Ctrl();
  ASSERT_EQ(screen_->GetPhase(), Screen::kPhaseBrowse);
  screen_->Ctrl();
  ASSERT_EQ(screen_->GetPages().GetPageCampaign(), 3);
  ASSERT_EQ(screen_->GetPages().GetSelected(), 0);

  const std::vector<uint32_t> px = DrawFrame(1.0f, [&] { screen_->Draw(); });
  ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
  SaveFrame(px);
  const float y = testsupport::kOnlineMissionCardY;
  const float half = testsupport::kOnlineMissionCardHalfWidth;
  for (int32_t card = 0; card < Screen::kCards; ++card) {
    SCOPED_TRACE(card);
    const float x = testsupport::kOnlineMissionCardLeft + testsupport::kOnlineMissionCardPitch * float(card);
    // Left of the marks, below the effect.
    ExpectColour(At(px, uint32_t(x - half + 10), uint32_t(y + 40)),
                 testsupport::OnlineMissionCardColour(card, card == 0), "the card");
    // The selected card's frame reaches 4 units further than any card.
    ExpectColour(At(px, uint32_t(x - half - 4), uint32_t(y)),
                 card == 0 ? testsupport::OnlineMissionCardColour(0, true) : testsupport::kOnlineMissionBackdropColour,
                 "beside the card");
  }
  // The cleared mark on the done mission's card (slot 1, card 2), none on
  // the next card.
  const float done = testsupport::kOnlineMissionCardLeft + 2 * testsupport::kOnlineMissionCardPitch;
  const float open = done + testsupport::kOnlineMissionCardPitch;
  // The mark is a picture of its word: texels away from the card's own
  // colour around the mark's place.
  auto markTexels = [&](float x, uint32_t card) {
    int n = 0;
    for (uint32_t v = uint32_t(y + 50); v < uint32_t(y + 70); ++v)
      for (uint32_t u = uint32_t(x - 40); u < uint32_t(x + 40); ++u) {
        const uint32_t p = At(px, u, v);
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int(p >> shift & 0xFF) - int(card >> (24 - shift) & 0xFF));
        n += d > 90;
      }
    return n;
  };
  EXPECT_GT(markTexels(done, testsupport::OnlineMissionCardColour(2, false)), 60) << "the cleared mark";
  EXPECT_EQ(markTexels(open, testsupport::OnlineMissionCardColour(3, false)), 0) << "no mark on an open mission";
}

}  // namespace
