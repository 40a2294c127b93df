// QUK's counter-provoke speaks its line on the OpenGL device (llvmpipe)
// through the game's own caption hooks and speaking-line player: during a
// provoke's direction (another fighter's special taunt runs, kind 14) the
// line shows its generated text in the speaking-line box over the screen
// and plays its voice; outside it only the voice plays and no box shows.
// Set QEL_TEST_FRAME_OUT to a path to get the frame as a PPM picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxpart4_player/quk/actioncommand/kxplact_4_quk_provoke01.h"
#include "battle/player/kxpart4_player/quk/kxplayer_4_quk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "cardlistbuilder.h"
#include "cmnuigpufixture.h"
#include "customizeparambuilder.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "sys/kxgameservicehooks.h"
#include "system/message/kxspeakingline.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/ui/cmn/kxuisubtitle.h"
#include "zokxhash.h"

namespace qukprovokeline {

using namespace testsupport;

class QukLineGpu : public CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    // The line's record of the generated text table, beside the fixture's.
    const std::vector<CustomizeText>& texts = CardListTexts();
    const auto line = std::find_if(texts.begin(), texts.end(), [](const CustomizeText& t) {
      return std::strcmp(t.id, kxPlAct_4_QUK_Provoke01::kCounterLine) == 0;
    });
    ASSERT_NE(line, texts.end()) << "the line's text in the generated table";
    text_ = line->english;
    MessageRecordSpec record;
    record.id = line->id;
    record.text = line->english;
    linePayload_ = BuildMessagePayload({record});
    messages_.AddTablePayload(NameCrc32String("lines"), "lines", 0, linePayload_.data(),
                              static_cast<uint32_t>(linePayload_.size()));
    captions_ = kxGetPlayerCaptionHooks();
    services_ = kxGetGameServiceHooks();
    kxInstallSpeakingLineHooks();
    kxSpeakingLineManager::Create();
    kxBattleDirectionManager::Create();
    quk_.SetSide(0);
  }
  void ReleaseWindow() override {
    kxBattleDirectionManager::Destroy();
    kxSpeakingLineManager::Destroy();
    kxSetGameServiceHooks(&services_);
    kxSetPlayerCaptionHooks(&captions_);
  }
  // The counter-provoke's entry into its start phase, as the action's
  // state step enters it.
  void EnterCounterProvoke() {
    kxPlAct_4_QUK_Provoke01 provoke(&quk_, nullptr, "kxPlAct_4_QUK_Provoke01", 0);
    provoke.counterProvoke = 1;
    provoke.OnEnterSt("");
  }
  kxUiSubtitle* Window() const {
    const kxSpeakingLine* line = kxSpeakingLineManager::Get()->GetLine();
    return line != nullptr ? line->GetWindow() : nullptr;
  }

  std::string text_;
  std::vector<uint8_t> linePayload_;
  kxPlayerCaptionHooks captions_{};
  kxGameServiceHooks services_{};
  kxPlayer_4_QUK quk_;
};

int Grey(uint32_t pixel) { return int((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF)) / 3; }

TEST_F(QukLineGpu, DuringATauntTheCounterLineShowsInTheSpeakingLineBox) {
  // Outside a taunt's direction: the voice alone, no box.
  EnterCounterProvoke();
  ASSERT_NE(kxSpeakingLineManager::Get()->GetLine(), nullptr);
  EXPECT_EQ(kxSpeakingLineManager::Get()->GetMode(), kxSpeakingLineManager::kVoiceOnly);
  EXPECT_EQ(Window(), nullptr);
  kxSpeakingLineManager::Get()->Stop();

  kxBattleDirectionManager::BeginDirection(1, kxPlAct_Provoke::kDirectionKind);
  EnterCounterProvoke();
  EXPECT_EQ(kxSpeakingLineManager::Get()->GetMode(), kxSpeakingLineManager::kSubtitleAndVoice);
  EXPECT_EQ(kxSpeakingLineManager::Get()->GetVoiceSlot(), 1) << "side 0's voice slot";
  kxUiSubtitle* window = Window();
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 3; ++i) window->Ctrl();
  ASSERT_TRUE(window->HasText());
  const std::vector<uint32_t> px = DrawFrame(0.5f, [&] { window->Draw(); });
  SaveFrame(px);
  // The box: dark around the block's centre, the line's white letters in
  // it, as wide as the generated text needs.
  const zokxVector2 centre = window->BlockAnchor();
  const float halfW = (window->GetMaxWidth() + 100.0f) * 1.1f / 2.0f;
  const float halfH = (window->GetTotalHeight() + 30.0f) * 1.1f / 2.0f;
  EXPECT_LT(Grey(At(px, uint32_t(centre.x - halfW + 8), uint32_t(centre.y))), 48) << "the box's left end";
  EXPECT_LT(Grey(At(px, uint32_t(centre.x + halfW - 8), uint32_t(centre.y))), 48) << "the box's right end";
  int white = 0;
  uint32_t minX = kWidth, maxX = 0;
  for (uint32_t y = uint32_t(centre.y - halfH); y < uint32_t(centre.y + halfH); ++y)
    for (uint32_t x = uint32_t(centre.x - halfW); x < uint32_t(centre.x + halfW); ++x) {
      const uint32_t p = At(px, x, y);
      if ((p & 0xFF) < 200 || (p >> 8 & 0xFF) < 200 || (p >> 16 & 0xFF) < 200) continue;
      ++white;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
  EXPECT_GT(white, 4 * int(text_.size())) << "the letters of \"" << text_ << "\"";
  // The test font's letters are some 6 pixels apart: the whole line shows,
  // centred in the box.
  EXPECT_GT(maxX - minX, 5u * uint32_t(text_.size())) << "the whole line";
  EXPECT_NEAR((minX + maxX) / 2.0, centre.x, 8.0);
}

}  // namespace qukprovokeline
