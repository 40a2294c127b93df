// The offline battle menu and the stage select drawn through the game's UI
// screen on the OpenGL device (llvmpipe), 1280 x 720 so that UI units are
// pixels: the menu's bars stand over the star-frame background, and the
// stage select shows the current row's generated preview in its colour.
// The main mode's scenario select is drawn there too.
// Set QEL_TEST_FRAME_OUT to a path to get the frames as PPM pictures
// (suffixed "menu", "stage" and "scenario").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "arcade/kxuiarcadebattlemenu.h"
#include "arcadebuilder.h"
#include "charaselectbuilder.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxuibattleselectstage.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "cmnuigpufixture.h"
#include "battleoverlaybuilder.h"
#include "fighterportraitbuilder.h"
#include "fightertablebuilder.h"
#include "guidecharparambuilder.h"
#include "kxpadinput.h"
#include "mainmodeboardbuilder.h"
#include "mainmodeparambuilder.h"
#include "memory/zokxmemory.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/guide/kxuiguide.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "portraitframecheck.h"
#include "versusoffline/kxuiteambattleresult.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "messagefilebuilder.h"
#include "modeselect/kxuimodeselect.h"
#include "mode/playercard/kxuiplayercardoffline.h"
#include "modeselectbuilder.h"
#include "mode/tutorial/kxtutorialparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "option/kxuioptionmenu.h"
#include "optionmenubuilder.h"
#include "playercardbuilder.h"
#include "rewardwindowbuilder.h"
#include "saverecord.h"
#include "versusoffline/kxsceneofflinebattlemenu.h"
#include "stageselectbuilder.h"
#include "tournamentbuilder.h"
#include "tutoriallayoutbuilder.h"
#include "tutorialparambuilder.h"
#include "versusmenubuilder.h"
#include "versusoffline/kxuiofflinebattlemenu.h"
#include "versusoffline/kxuitournamentbattletable.h"
#include "zokxhash.h"

namespace {

// The centre texel of the picture the generated tutorial `name` shows on
// its first page.
uint32_t PagePictureCentre(const std::string& name) {
  const testsupport::TutorialParamBuilder table = testsupport::TutorialParamBuilder::Synthetic();
  const std::vector<testsupport::TutorialRow>& rows = table.Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].name != name) continue;
    for (size_t e = r + 1; e < rows.size() && rows[e].name.empty(); ++e)
      if (rows[e].kind == 2)
        for (const testsupport::TutorialPicture& picture : testsupport::TutorialPictures())
          if (picture.node == rows[e].node) return picture.colour;
  }
  ADD_FAILURE() << "no picture for " << name;
  return 0;
}

}  // namespace

namespace {

class OfflineMenuDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildVersusMenuFiles();
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildStageSelectFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildModeSelectFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildOptionMenuFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : testsupport::BuildArcadeFiles()) files.push_back(std::move(file));
    files.push_back(testsupport::BuildArcadeIconFile());
    for (testsupport::GameDataFile& file : testsupport::BuildTutorialLayoutFiles()) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::VersusMenuText& t : testsupport::VersusMenuTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageVersus"), "messageVersus", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxGame::Get().owned.duelManager = &duel_;
    kxVersusModeManager::Destroy();
    kxVersusModeManager::CreateInstance();
  }
  void ReleaseWindow() override {
    if (menu_ != nullptr) kxDelete(menu_);
    menu_ = nullptr;
    if (modeSelect_ != nullptr) kxDelete(modeSelect_);
    modeSelect_ = nullptr;
    if (options_ != nullptr) kxDelete(options_);
    options_ = nullptr;
    if (stage_ != nullptr) kxDelete(stage_);
    stage_ = nullptr;
    if (result_ != nullptr) kxDelete(result_);
    result_ = nullptr;
    if (arcade_ != nullptr) kxDelete(arcade_);
    arcade_ = nullptr;
    if (bracket_ != nullptr) kxDelete(bracket_);
    bracket_ = nullptr;
    kxVersusModeManager::Destroy();
    kxGame::Get().owned.duelManager = nullptr;
  }
  void Step(kxUiObjectBase* screen) {
    manager_.padInput->ClearMasks();
    screen->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  static int Blue(uint32_t p) { return int((p >> 16) & 0xFF); }
  static int Red(uint32_t p) { return int(p & 0xFF); }

  kxDuelManager duel_;
  std::vector<uint8_t> textPayload_;
  kxUiOfflineBattleMenu* menu_ = nullptr;
  kxUiBattleSelectStage* stage_ = nullptr;
  kxUiModeSelect* modeSelect_ = nullptr;
  kxUiOptionMenuTitle* options_ = nullptr;
  kxUiArcadeBattleMenu* arcade_ = nullptr;
  kxUiTeamBattleResult* result_ = nullptr;
  kxUiTournamentBattleTable* bracket_ = nullptr;
};

// The offline menu's first visit opens its tutorial window over the menu:
// the frame's panel in the middle of the screen and the backdrop darkening
// the menu around it; here with the generated table's page of the menu, its text colour and picture on the page's
// panel.
TEST_F(OfflineMenuDrawGpu, FirstVisitTutorialWindowStandsOverTheMenu) {
  ScopedSaveRecord save;
  ASSERT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 1);
  CreateTutorialParam();
  const std::vector<uint8_t> payload = testsupport::TutorialParamBuilder::Synthetic().Build();
  GetTutorialParam()->LoadPayload(payload.data(), payload.size());
  menu_ = kxNew<kxUiOfflineBattleMenu>();
  menu_->ResetState();
  menu_->SetCursor(0);
  menu_->RequestOpenClose(2);
  menu_->SetTutorialRequested(1);
  menu_->RequestOpenClose(0);
  auto step = [&] {
    Step(menu_);
    if (kxUiTutorial* tutorial = menu_->GetTutorial()) tutorial->Ctrl();
  };
  for (int32_t i = 0;
       i < 120 && (menu_->GetTutorial() == nullptr || menu_->GetTutorial()->GetState() != kxUiCmnBase::kCmnOpen); ++i)
    step();
  ASSERT_NE(menu_->GetTutorial(), nullptr);
  ASSERT_EQ(menu_->GetTutorial()->GetState(), kxUiCmnBase::kCmnOpen);
  EXPECT_EQ(menu_->GetTutorial()->GetPageCount(), 1);
  // Shown once, it is marked seen in the save: the next visit of the
  // menu's scene asks for no tutorial.
  EXPECT_TRUE(save->IsTutorialShown(3));
  EXPECT_EQ(kxSceneOfflineBattleMenu::IsTutorialWanted(), 0);
  for (int32_t i = 0; i < 5; ++i) step();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] {
    menu_->Draw();
    menu_->GetTutorial()->Draw();
  });
  SaveFrame(px, "tutorial");
  // The frame's panel beside the page (raised by the window's offset of 30),
  // the page's panel and, on it, the picture in its generated colour.
  ExpectColour(At(px, 640 - 500, 330), testsupport::kTutorialFrameColour, "frame");
  ExpectColour(At(px, 640 + 400, 330 - 200), testsupport::kTutorialPageColour, "page");
  ExpectColour(At(px, 640, 330 + 40), PagePictureCentre("VERSUS_OFFLINE"), "picture");
  // The backdrop darkens the menu outside the frame.
  const uint32_t outside = At(px, 40, 40);
  EXPECT_LT(Red(outside) + Blue(outside), 2 * 0xFF);
  ReleaseWindow();
  DestroyTutorialParam();
}

TEST_F(OfflineMenuDrawGpu, BarsStandOverTheBackground) {
  menu_ = kxNew<kxUiOfflineBattleMenu>();
  menu_->ResetState();
  menu_->SetCursor(0);
  menu_->RequestOpenClose(2);
  menu_->SetTutorialRequested(0);
  menu_->RequestOpenClose(0);
  for (int32_t i = 0; i < 120 && menu_->GetMenuState() != kxUiOfflineBattleMenu::kMenuMain; ++i) Step(menu_);
  ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuMain);
  for (int32_t i = 0; i < 40; ++i) Step(menu_);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { menu_->Draw(); });
  SaveFrame(px, "menu");
  // The second bar (not highlighted) and the background beside the bars.
  const uint32_t x = uint32_t(testsupport::kVersusBarX + testsupport::kVersusBarWidth - 60);
  const uint32_t y = uint32_t(testsupport::kVersusBarTop + testsupport::kVersusBarPitch);
  const uint32_t bar = At(px, x, y);
  const uint32_t bg = At(px, 700, 600);
  ExpectColour(bg, testsupport::kVersusBackgroundColour, "background");
  EXPECT_NE(bar & 0xFFFFFF, bg & 0xFFFFFF);
  EXPECT_GT(Blue(bar), Blue(bg) + 20) << "bar";
  EXPECT_GT(Blue(bar), Red(bar));
}

// The player card beside the bars: the free battle card with a new save's
// blank portraits, then the tournament card once the cursor is on the
// tournament item.
TEST_F(OfflineMenuDrawGpu, PlayerCardFollowsTheItemUnderTheCursor) {
  ScopedSaveRecord save;
  menu_ = kxNew<kxUiOfflineBattleMenu>();
  menu_->ResetState();
  menu_->SetCursor(0);
  menu_->RequestOpenClose(2);
  menu_->SetTutorialRequested(0);
  menu_->RequestOpenClose(0);
  kxUiPlayerCardOffline* card = menu_->GetPlayerCard();
  ASSERT_NE(card, nullptr);
  const auto step = [&] {
    Step(menu_);
    card->Ctrl();
  };
  for (int32_t i = 0; i < 120 && menu_->GetMenuState() != kxUiOfflineBattleMenu::kMenuMain; ++i) step();
  ASSERT_EQ(menu_->GetMenuState(), kxUiOfflineBattleMenu::kMenuMain);
  for (int32_t i = 0; i < 40; ++i) step();
  ASSERT_NE(card->GetSection(0).portraits[0], nullptr);
  const auto draw = [&] {
    menu_->Draw();
    card->Draw();
  };
  // The card hangs below its carrier node at (820, 190); its lower right
  // corner is clear of texts, and each of the six places (characters and
  // supports) shows the blank portrait's picture on its node.
  const uint32_t cornerX = 820 + uint32_t(testsupport::kPlayerCardOfflineWidth) - 20;
  const uint32_t cornerY = 190 + uint32_t(testsupport::kPlayerCardOfflineHeight) - 12;
  std::vector<uint32_t> px = DrawFrame(0.0f, draw);
  SaveFrame(px, "card");
  ExpectColour(At(px, cornerX, cornerY), testsupport::kPlayerCardOfflineColour, "free battle card");
  const testsupport::FighterPicture& blank =
      testsupport::FighterPortraitsOf(testsupport::kPlayerCardBlankPortraitCode).face;
  for (int32_t place = 0; place < 6; ++place) {
    const kxUiSprite* portrait = card->GetSection(place / 3).portraits[place % 3];
    ASSERT_NE(portrait, nullptr) << "place " << place;
    const float x = 820.0f + 60.0f + 120.0f * float(place % 3), y = 190.0f + (place < 3 ? 112.0f : 252.0f);
    const float hw = portrait->size.x / 2, hh = portrait->size.y / 2;
    const testsupport::PortraitFrameMatch m =
        testsupport::MatchPortrait(px, kWidth, blank, x - hw, y - hh, x + hw, y + hh, false);
    EXPECT_GT(m.compared, 500) << "place " << place;
    EXPECT_LT(m.difference, 16.0) << "the blank portrait of place " << place;
  }
  for (int32_t press = 0; press < 2; ++press) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(0x40, 0, 0x40, 0, 0x40);
    menu_->Ctrl();
    card->Ctrl();
  }
  ASSERT_EQ(menu_->GetCursor(), kxUiOfflineBattleMenu::kItemTournament);
  for (int32_t i = 0; i < 5; ++i) step();
  px = DrawFrame(0.0f, draw);
  SaveFrame(px, "card_tournament");
  ExpectColour(At(px, cornerX, cornerY), testsupport::kPlayerCardTournamentColour, "tournament card");
  ReleaseWindow();
}

TEST_F(OfflineMenuDrawGpu, StageSelectShowsTheCurrentRowsPreview) {
  duel_.GetDuelParam().SetMode(1);
  const int32_t row = 4;
  duel_.GetDuelParam().SetStage(0, static_cast<int32_t>(kxUiBattleSelectStage::GetStageRows()[row].key), 1);
  stage_ = kxNew<kxUiBattleSelectStage>("ssel::Ctrl", 28, 0, "ssel::Draw", 115, 0);
  stage_->ResetState();
  stage_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int32_t i = 0; i < 120 && stage_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(stage_);
  ASSERT_EQ(stage_->GetState(), kxUiCmnBase::kCmnOpen);
  for (int32_t i = 0; i < 30; ++i) Step(stage_);
  ASSERT_NE(stage_->GetPreview(), nullptr);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { stage_->Draw(); });
  SaveFrame(px, "stage");
  // The preview's middle, centred on the frame's node at (640, 300): the
  // middle of the row's stage picture.
  const std::vector<uint32_t> picture = testsupport::StagePreviewTexels(row);
  ExpectColour(At(px, 640, 300),
               picture[size_t(testsupport::kStagePreviewHeight / 2) * testsupport::kStagePreviewWidth +
                       testsupport::kStagePreviewWidth / 2],
               "preview");
}

// The mode select's eight bars, the highlight frame around the bar under the
// cursor, and one down press moving it to the second bar.
TEST_F(OfflineMenuDrawGpu, ModeSelectHighlightMovesWithTheCursor) {
  modeSelect_ = kxNew<kxUiModeSelect>();
  modeSelect_->ResetState();
  modeSelect_->SetCursor(0);
  modeSelect_->RequestOpenClose(0);
  for (int32_t i = 0; i < 120 && modeSelect_->GetSubState() != kxUiModeSelect::kSubMenu; ++i) Step(modeSelect_);
  ASSERT_EQ(modeSelect_->GetSubState(), kxUiModeSelect::kSubMenu);
  for (int32_t i = 0; i < 10; ++i) Step(modeSelect_);
  // Past the bar texts and clear of the arcade bonus mark at the bar's end.
  const uint32_t x = uint32_t(testsupport::kModeSelectBarX + 300);
  const auto barY = [](int32_t i) {
    return uint32_t(testsupport::kModeSelectBarTop + testsupport::kModeSelectBarPitch * float(i));
  };
  // Just above a bar: inside its highlight frame, outside the bar.
  const auto frameEdge = [&](int32_t i) { return barY(i) - uint32_t(testsupport::kModeSelectBarHeight / 2) - 2; };
  std::vector<uint32_t> px = DrawFrame(0.0f, [&] { modeSelect_->Draw(); });
  SaveFrame(px, "modeselect");
  for (int32_t i = 0; i < 8; ++i) EXPECT_GT(Blue(At(px, x, barY(i))), Red(At(px, x, barY(i))) + 20) << "bar " << i;
  ExpectColour(At(px, x, frameEdge(0)), testsupport::kModeSelectHighlightColour, "highlight on the first bar");
  EXPECT_LT(Red(At(px, x, frameEdge(1))), 0x80) << "no highlight on the second bar";
  manager_.padInput->ClearMasks();
  manager_.padInput->AddMasks(0x40, 0, 0x40, 0, 0x40);
  modeSelect_->Ctrl();
  for (int32_t i = 0; i < 5; ++i) Step(modeSelect_);
  ASSERT_EQ(modeSelect_->GetCursor(), 1);
  px = DrawFrame(0.0f, [&] { modeSelect_->Draw(); });
  SaveFrame(px, "modeselect_down");
  ExpectColour(At(px, x, frameEdge(1)), testsupport::kModeSelectHighlightColour, "highlight on the second bar");
  EXPECT_LT(Red(At(px, x, frameEdge(0))), 0x80) << "the first bar's highlight is gone";
}

// The arcade battle menu's two bars over the arcade star frame.
TEST_F(OfflineMenuDrawGpu, ArcadeMenuShowsItsTwoBarsOverItsBackground) {
  arcade_ = kxNew<kxUiArcadeBattleMenu>();
  arcade_->ResetState();
  arcade_->SetCursor(0);
  arcade_->SetTutorialPending(0);
  arcade_->RequestOpenClose(0);
  for (int32_t i = 0; i < 120 && arcade_->GetSubState() != kxUiArcadeBattleMenu::kSubMenu; ++i) Step(arcade_);
  ASSERT_EQ(arcade_->GetSubState(), kxUiArcadeBattleMenu::kSubMenu);
  for (int32_t i = 0; i < 40; ++i) Step(arcade_);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { arcade_->Draw(); });
  SaveFrame(px, "arcade");
  const uint32_t x = uint32_t(testsupport::kVersusBarX + testsupport::kVersusBarWidth - 60);
  // Below the bars, left of the player card and above the help line.
  const uint32_t bg = At(px, 640, 450);
  ExpectColour(bg, testsupport::kArcadeBackgroundColour, "background");
  for (int32_t item = 0; item < 2; ++item) {
    const uint32_t bar = At(px, x, uint32_t(testsupport::kVersusBarTop + testsupport::kVersusBarPitch * float(item)));
    EXPECT_GT(Blue(bar), Blue(bg) + 20) << "bar " << item;
    EXPECT_GT(Blue(bar), Red(bar)) << "bar " << item;
  }
  // No third bar.
  const uint32_t below = At(px, x, uint32_t(testsupport::kVersusBarTop + testsupport::kVersusBarPitch * 2.0f));
  ExpectColour(below, testsupport::kArcadeBackgroundColour, "below the bars");
}

// The title option menu's six bars.
TEST_F(OfflineMenuDrawGpu, OptionMenuShowsItsSixBars) {
  options_ = kxNew<kxUiOptionMenuTitle>();
  options_->ResetState();
  options_->RequestOpenClose(0);
  for (int32_t i = 0; i < 120 && options_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(options_);
  ASSERT_EQ(options_->GetState(), kxUiCmnBase::kCmnOpen);
  for (int32_t i = 0; i < 10; ++i) Step(options_);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { options_->Draw(); });
  SaveFrame(px, "options");
  const uint32_t x = uint32_t(testsupport::kOptionBarX + testsupport::kVersusBarWidth - 60);
  for (int32_t row = 0; row < 6; ++row) {
    const uint32_t y = uint32_t(testsupport::kOptionBarTop + testsupport::kOptionBarPitch * float(row));
    EXPECT_GT(Blue(At(px, x, y)), Red(At(px, x, y)) + 20) << "bar " << row;
  }
}

// The tournament bracket: the eight entrants' bars, the two of the drawn
// first match in their vs form.
TEST_F(OfflineMenuDrawGpu, BracketShowsTheEntrantsBarsAndTheFirstMatchsVsBars) {
  duel_.GetDuelParam().SetMode(14);
  kxVersusTournamentState& t = kxVersusModeManager::GetInstance()->GetTournament();
  t.Init(3, 8, 0);
  t.Setup();
  bracket_ = kxNew<kxUiTournamentBattleTable>("bracket::Ctrl", 28, 0, "bracket::Draw", 115, 0);
  bracket_->Reset();
  for (int32_t i = 0; i < 200 && bracket_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(bracket_);
  ASSERT_EQ(bracket_->GetState(), kxUiCmnBase::kCmnOpen);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { bracket_->Draw(); });
  SaveFrame(px, "bracket");
  const auto rowY = [](int32_t row) {
    return uint32_t(testsupport::kTournamentRowTop + testsupport::kTournamentRowPitch * float(row) + 10.0f);
  };
  // Near the inner end of each bar, clear of the face, name and lose mark.
  const uint32_t leftX = uint32_t(testsupport::kTournamentLeftBarX + testsupport::kTournamentBarWidth - 50);
  const uint32_t rightX = 1280u - leftX;
  for (int32_t entrant = 0; entrant < 8; ++entrant) {
    const uint32_t p = At(px, entrant < 4 ? leftX : rightX, rowY(entrant % 4));
    if (entrant < 2)
      EXPECT_GT(Red(p), Blue(p) + 80) << "the first match's vs bar, entrant " << entrant;
    else
      EXPECT_GT(Blue(p), Red(p) + 20) << "the plain bar of entrant " << entrant;
  }
}

// The team battle's result after a series side 0 won against the CPU: the
// winner's and the loser's marks read apart, and so do the human team's
// and the CPU team's labels under them.
TEST_F(OfflineMenuDrawGpu, TeamResultMarksTellTheWinnerFromTheLoserAndTheCpu) {
  for (const testsupport::GameDataFile& file : testsupport::BuildBattleResultFiles()) {
    ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
  }
  duel_.GetDuelParam().SetMode(13);
  duel_.GetDuelParam().GetPlayerParam(1)->SetCpuFlag(1);
  kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
  team.results.clear();
  for (const int32_t winner : {0, 1, 0, 0}) team.AddResult(winner, 0, 0);
  result_ = kxNew<kxUiTeamBattleResult>("result::Ctrl", 28, 0, "result::Draw", 115, 0);
  result_->Open();
  for (int32_t i = 0; i < 3000 && result_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(result_);
  ASSERT_EQ(result_->GetState(), kxUiCmnBase::kCmnOpen);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { result_->Draw(); });
  SaveFrame(px, "team_result");
  // Texels of a box about a point on the left and its mirror on the right
  // that differ by more than 60 in a channel.
  const auto apart = [&](int cx, int cy, int hw, int hh) {
    int count = 0;
    for (int y = cy - hh; y < cy + hh; ++y)
      for (int dx = -hw; dx < hw; ++dx) {
        const uint32_t a = At(px, uint32_t(cx + dx), uint32_t(y)), b = At(px, uint32_t(1280 - cx + dx), uint32_t(y));
        for (const int shift : {0, 8, 16})
          if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 60) {
            ++count;
            break;
          }
      }
    return count;
  };
  EXPECT_GT(apart(440, 110, 160, 30), 300) << "the won and the lost series' marks";
  EXPECT_GT(apart(440, 660, 90, 18), 100) << "the human and the CPU team's labels";
}

// The win lines of every row of both halves: an entrant with a win has its
// line grown from its own bar towards the first joint, one without has none.
// The middle of the screen is where the final meets, not where a line of
// the right half starts.
TEST_F(OfflineMenuDrawGpu, BracketDrawsTheWinLinesOfEveryRow) {
  duel_.GetDuelParam().SetMode(14);
  kxVersusTournamentState& t = kxVersusModeManager::GetInstance()->GetTournament();
  t.Init(3, 8, 0);
  t.Setup();
  for (int32_t winner : {0, 3, 4, 7}) t.entrants[size_t(winner)].wins = 1;
  bracket_ = kxNew<kxUiTournamentBattleTable>("bracket::Ctrl", 28, 0, "bracket::Draw", 115, 0);
  bracket_->Reset();
  for (int32_t i = 0; i < 200 && bracket_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(bracket_);
  ASSERT_EQ(bracket_->GetState(), kxUiCmnBase::kCmnOpen);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { bracket_->Draw(); });
  SaveFrame(px, "winlines");
  const float lineStart = testsupport::kTournamentLeftBarX + testsupport::kTournamentBarWidth;
  for (int32_t entrant = 0; entrant < 8; ++entrant) {
    const int32_t row = entrant % 4;
    const uint32_t y = uint32_t(testsupport::kTournamentRowTop + testsupport::kTournamentRowPitch * float(row));
    // Half way to the first joint, from the bar's inner end: the right
    // half is the left one mirrored.
    const float nearBar = lineStart + 45.0f;
    const uint32_t x = uint32_t(entrant < 4 ? nearBar : 1280.0f - nearBar);
    const uint32_t p = At(px, x, y);
    const bool won = entrant == 0 || entrant == 3 || entrant == 4 || entrant == 7;
    if (won)
      EXPECT_GT(Red(p), Blue(p) + 80) << "the win line of entrant " << entrant << " (row " << row + 1 << ")";
    else
      EXPECT_LT(Red(p), Blue(p) + 80) << "no win line for entrant " << entrant << " (row " << row + 1 << ")";
    // Past the first joint nothing of a one-win line shows: a line of the
    // right half grown from the middle of the screen would.
    const float pastJoint = lineStart + 135.0f;
    const uint32_t past = At(px, uint32_t(entrant < 4 ? pastJoint : 1280.0f - pastJoint), y);
    EXPECT_LT(Red(past), Blue(past) + 80) << "a win line past the first joint, entrant " << entrant;
  }
}

// The bracket's lines join every entrant's bar to its pair's joint, each
// pair's joint to its half's and both halves to the middle of the screen:
// a point half way along each run shows the line, not the backdrop.
TEST_F(OfflineMenuDrawGpu, BracketLinesJoinEveryBarToTheMiddle) {
  duel_.GetDuelParam().SetMode(14);
  kxVersusTournamentState& t = kxVersusModeManager::GetInstance()->GetTournament();
  t.Init(3, 8, 0);
  t.Setup();
  bracket_ = kxNew<kxUiTournamentBattleTable>("bracket::Ctrl", 28, 0, "bracket::Draw", 115, 0);
  bracket_->Reset();
  for (int32_t i = 0; i < 200 && bracket_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(bracket_);
  ASSERT_EQ(bracket_->GetState(), kxUiCmnBase::kCmnOpen);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { bracket_->Draw(); });
  SaveFrame(px, "bracket_lines");
  const float end = testsupport::kTournamentLeftBarX + testsupport::kTournamentBarWidth;
  const auto rowY = [](int32_t row) {
    return testsupport::kTournamentRowTop + testsupport::kTournamentRowPitch * float(row);
  };
  const float pairY[2] = {(rowY(0) + rowY(1)) / 2, (rowY(2) + rowY(3)) / 2};
  struct Run {
    const char* what;
    float x, y;  // half way along it, on the left half
  };
  const std::vector<Run> runs = {{"bar 1 to its joint", end + 45, rowY(0)},
                                 {"bar 2 to its joint", end + 45, rowY(1)},
                                 {"bar 3 to its joint", end + 45, rowY(2)},
                                 {"bar 4 to its joint", end + 45, rowY(3)},
                                 {"first pair to the half's joint", end + 135, pairY[0]},
                                 {"second pair to the half's joint", end + 135, pairY[1]},
                                 {"the half to the middle", (end + 180 + 640) / 2, (pairY[0] + pairY[1]) / 2}};
  const int backdropGreen = int((At(px, 640, 580) >> 8) & 0xFF);
  for (const Run& run : runs)
    for (const bool left : {true, false}) {
      const float x = left ? run.x : 1280.0f - run.x;
      const uint32_t p = At(px, uint32_t(x), uint32_t(run.y));
      EXPECT_GT(int((p >> 8) & 0xFF), backdropGreen + 60)
          << (left ? "left" : "right") << " half: no line from " << run.what << " at " << x << ", " << run.y;
    }
}

}  // namespace

// The main mode's scenario select over the generated main-mode files and
// part 1's synthetic boards on a fresh save (board 1's first panel opened).
class MainModeDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildMainModeUiFiles()) {
      ASSERT_TRUE(sys_->Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    createdPanels_ = kxMainModeParam::Get() == nullptr;
    const std::vector<uint8_t> payload = testsupport::MainModeParamBuilder::Synthetic().Build();
    kxMainModeParam* table = kxMainModeParam::Create();
    table->Clear();
    table->LoadPayload(payload.data(), payload.size());
    kxMainModeFlags::Reset(&save_.Get());
    kxGame::Get().owned.duelManager = &duel_;
    SetMainModeCursor(0, 0);
  }
  void ReleaseWindow() override {
    if (scenario_ != nullptr) kxDelete(scenario_);
    scenario_ = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
    kxMainModeParam::Get()->Clear();
    if (createdPanels_) kxMainModeParam::Destroy();
  }
  void Step(kxUiObjectBase* screen) {
    manager_.padInput->ClearMasks();
    screen->Ctrl();
    testsupport::TgbinLoadSystem::WaitIdle();
  }

  ScopedSaveRecord save_;
  kxDuelManager duel_;
  bool createdPanels_ = false;
  kxUiStorySelectScenario* scenario_ = nullptr;
};

TEST_F(MainModeDrawGpu, ScenarioSelectDrawsBothFightersPictures) {
  scenario_ = kxNew<kxUiStorySelectScenario>();
  scenario_->Reset();
  scenario_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int32_t i = 0; i < 120 && scenario_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(scenario_);
  ASSERT_EQ(scenario_->GetState(), kxUiCmnBase::kCmnOpen);
  for (int32_t i = 0; i < 3; ++i) Step(scenario_);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { scenario_->Draw(); });
  SaveFrame(px, "scenario");
  // Each side's picture is the fighter's face (its head and shoulders over
  // its backdrop, shaded by the light), not a box of one colour: its square
  // on the screen (two thirds of the texture, hung from its node by its
  // upper left corner) holds many colours, none over most of it.
  const uint32_t shown = uint32_t(testsupport::kMainModeScenarioPictureSize * 2 / 3);
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "side 0" : "side 1");
    const uint32_t x0 = uint32_t(640.0f + testsupport::kMainModeScenarioPictureX[side]), y0 = 340 - 90;
    std::map<uint32_t, uint32_t> counts;
    for (uint32_t y = y0 + 2; y < y0 + shown - 2; ++y)
      for (uint32_t x = x0 + 2; x < x0 + shown - 2; ++x) ++counts[At(px, x, y) & 0xF8F8F8F8u];
    uint32_t most = 0, total = 0;
    for (const auto& [colour, n] : counts) {
      most = std::max(most, n);
      total += n;
    }
    EXPECT_GE(counts.size(), 12u) << "a flat picture";
    EXPECT_LT(most * 10, total * 7) << "one colour covers most of the picture";
  }
}

// The window's ground reaches its bottom edge behind the support names, the
// panel-clear gold and the three rule lines (all in black), so each of them
// reads on it: no dark band of another window stands behind a line.
TEST_F(MainModeDrawGpu, ScenarioWindowsLinesStandOnItsOwnGround) {
  scenario_ = kxNew<kxUiStorySelectScenario>();
  scenario_->Reset();
  scenario_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  for (int32_t i = 0; i < 120 && scenario_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(scenario_);
  ASSERT_EQ(scenario_->GetState(), kxUiCmnBase::kCmnOpen);
  for (int32_t i = 0; i < 3; ++i) Step(scenario_);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { scenario_->Draw(); });
  // The window (its node at 640, 340; 1040 x 460): its ground beside the
  // fighters' pictures.
  const uint32_t ground = At(px, 640, 200) & 0xFFFFFFu;
  // Written as 0xRRGGBB.
  const auto rgb = [](uint32_t p) { return (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu); };
  const auto luminance = [](uint32_t rgb) {
    double l[3];
    for (int c = 0; c < 3; ++c) {
      const double v = double(rgb >> (8 * c) & 0xFFu) / 255.0;
      l[c] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
  };
  ASSERT_GE((luminance(ground) + 0.05) / 0.05, 4.5) << std::hex << "black lines on the ground 0x" << rgb(ground);
  const struct {
    const char* what;
    uint32_t y;
  } rows[] = {{"support names", 420},
              {"first rule line", 490},
              {"second rule line", 520},
              {"third rule line", 550},
              {"under the rule lines", 565}};
  for (const auto& row : rows)
    for (const uint32_t x : {130u, 640u, 1150u}) {
      const uint32_t p = At(px, x, row.y) & 0xFFFFFFu;
      int32_t off = 0;
      for (int c = 0; c < 3; ++c) off += std::abs(int32_t(p >> (8 * c) & 0xFFu) - int32_t(ground >> (8 * c) & 0xFFu));
      EXPECT_LE(off, 12) << row.what << " at " << x << ", " << row.y << std::hex << ": 0x" << rgb(p)
                         << " instead of the window's 0x" << rgb(ground);
    }
}

namespace {

// The guide with one of the main mode's generated keys: the character and
// the bubble at the entry's side (the left), the line's glyphs on the
// bubble, nothing at the other edge.
class GuideDrawGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    const testsupport::GameDataFile file = testsupport::BuildGuideUiFile();
    ASSERT_TRUE(sys_->Write(file.path, file.bytes));
    resources_.RequestLoad(file.path.c_str(), nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u);
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::GuideText& t : testsupport::GuideTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageGuide"), "messageGuide", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    table_ = testsupport::GameGuideTable().Build();
    CreateGuideCharParam()->LoadPayload(table_.data(), table_.size());
  }
  void ReleaseWindow() override {
    guide_.reset();
    DestroyGuideCharParam();
  }

  std::vector<uint8_t> textPayload_, table_;
  std::unique_ptr<kxUiGuide> guide_;
};

TEST_F(GuideDrawGpu, BubbleWithTheLineAtTheEntrysSide) {
  guide_ = std::make_unique<kxUiGuide>();
  guide_->Build();
  ASSERT_TRUE(guide_->SetLine(kxUiMainMode::kDecideLine, 0));
  guide_->Open();
  for (int32_t i = 0; i < 120 && guide_->GetState() != kxUiGuide::kShown; ++i) guide_->Ctrl();
  ASSERT_EQ(guide_->GetState(), kxUiGuide::kShown);
  // The bubble opens.
  for (int32_t i = 0; i < 20; ++i) guide_->Ctrl();
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { guide_->Draw(); });
  SaveFrame(px, "guide");
  const uint32_t charaX = uint32_t(testsupport::kGuideCharaX), charaY = uint32_t(testsupport::kGuideCharaY);
  const testsupport::FighterPicture& bust = testsupport::GuidePortraitsDrawn().bust;
  ExpectColour(At(px, charaX, charaY), bust.texels[size_t(bust.height / 2) * bust.width + bust.width / 2], "character");
  ExpectColour(At(px, kWidth - charaX, charaY), 0, 0, 0, "nothing at the right edge");
  const uint32_t bx = uint32_t(testsupport::kGuideBubbleX), by = uint32_t(testsupport::kGuideBubbleY);
  const uint32_t half = uint32_t(testsupport::kGuideBubbleHalfW);
  ExpectColour(At(px, bx + half - 8, by), testsupport::kGuideBubbleColour, "bubble");
  // The speaker's name on the tab over the bubble's left end and the line
  // in the bubble: dark glyph pixels on the light bubble.
  const auto darkPixels = [&](uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
    int n = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) {
        const uint32_t p = At(px, x, y);
        if ((p & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p >> 16 & 0xFF) < 0x60) ++n;
      }
    return n;
  };
  const uint32_t top = by - uint32_t(testsupport::kGuideBubbleHalfH),
                 bottom = by + uint32_t(testsupport::kGuideBubbleHalfH);
  const uint32_t tabTop = top - uint32_t(testsupport::kGuideNameTabH),
                 tabRight = bx - half + uint32_t(testsupport::kGuideNameTabW);
  EXPECT_GT(darkPixels(bx - half, tabRight, tabTop, top), 20) << "the speaker's name";
  EXPECT_GT(darkPixels(bx - half, bx, top, bottom), 20) << "the line";
  ReleaseWindow();
}

}  // namespace
