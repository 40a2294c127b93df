// The character select's face grid and side 0's fighter panel drawn through
// the game's UI screen on the OpenGL device (llvmpipe) from the generated
// layouts: the synthetic fighter's face (the picture of its body's head
// and shoulders) fills its dummy of the grid and its figure stands on the
// panel, a silhouette on the screen's ground; the running screen draws
// each side's cursor on its face and side 0's picked fighter on its panel. Set QEL_TEST_FRAME_OUT to a path to get the
// frame as a PPM picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "battleselect/kxuibattleselectchar.h"
#include "battleselect/kxuibattleselectcharobject.h"
#include "battleselect/kxuiplayersettingwindow.h"
#include "battleselectbuilder.h"
#include "network/kxbuttonsetting.h"
#include "charaselectbuilder.h"
#include "charaselectfixture.h"
#include "charaselectpad.h"
#include "cmnuigpufixture.h"
#include "fighterportraitbuilder.h"
#include "fightertablebuilder.h"
#include "portraitframecheck.h"
#include "syntheticfighterbuilder.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"

namespace {

class CharaSelectGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::GameDataFile> built =
        testsupport::BuildCharaSelectFiles({testsupport::kSyntheticFighterCode, "1qev", "1jix"});
    for (testsupport::GameDataFile& file : testsupport::BuildBattleSelectFiles()) built.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : built) {
      std::string path = file.path;
      const size_t eng = path.find("/eng/");
      if (eng != std::string::npos) {
        path.replace(eng, 5, "/LANG/");
      } else if (path.find("/ui/btlsel/") != std::string::npos && path.find("/LANG/") == std::string::npos &&
                 (path.find("/jpn/") != std::string::npos || path.find("txt") != std::string::npos ||
                  path.find("/name_l_") != std::string::npos)) {
        continue;  // the other language folders
      }
      ASSERT_TRUE(sys_->Write(path, file.bytes));
      paths_.push_back(path);
    }
    for (const std::string& path : paths_) {
      resources_.RequestLoad(path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), 2u) << path;
      files_.AddFile(path.c_str());
    }
    roster_.Add(testsupport::kSyntheticFighterId, testsupport::kSyntheticFighterCode).Add(17, "1qev").Add(7, "1jix");
    kxGame::Get().owned.playerParam = &roster_;
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
  }
  void ReleaseWindow() override {
    kxUiBattleSelectChar::SetPadReaderMaker(nullptr);
    testsupport::ClearCharaSelectPresses();
    panel_.reset();
    screen_.reset();
    files_.ReleaseAll();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
  }

  // The running screen on its scripted pads in the mode given, side 0 on
  // fighter 17 and side 1 on 7, stepped until it stands open.
  void OpenRunningScreen(int32_t mode) {
    kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectScriptPad);
    testsupport::ClearCharaSelectPresses();
    duel_.GetDuelParam().SetMode(mode);
    duel_.GetDuelParam().GetPlayerParam(0)->SetCharaId(17);
    duel_.GetDuelParam().GetPlayerParam(1)->SetCharaId(7);
    screen_ = std::make_unique<kxUiBattleSelectChar>("kxUiBattleSelectChar::Ctrl", 28, 0u, "kxUiBattleSelectChar::Draw",
                                                     115, 0u);
    screen_->ResetState();
    screen_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    for (int i = 0; i < 10 && screen_->GetState() != kxUiCmnBase::kCmnOpen; ++i) Step(0);
    ASSERT_EQ(screen_->GetState(), kxUiCmnBase::kCmnOpen);
  }
  // One frame of the screen, side 0 pressing `press`, its files waited for.
  void Step(uint32_t press) {
    testsupport::g_cselTriggered[0] = press;
    screen_->Ctrl();
    testsupport::ClearCharaSelectPresses();
    testsupport::TgbinLoadSystem::WaitIdle();
  }

  std::vector<std::string> paths_;
  kxFileLoadListForUi files_;
  testsupport::CharaSelectRoster roster_;
  kxDuelManager duel_;
  std::unique_ptr<kxUiBattleSelectChar> screen_;
  std::unique_ptr<kxUiBattleSelectCharObject> panel_;
};

TEST_F(CharaSelectGpu, GridFaceAndSideZeroBustUp) {
  screen_ = std::make_unique<kxUiBattleSelectChar>("kxUiBattleSelectChar::Ctrl", 28, 0u, "kxUiBattleSelectChar::Draw",
                                                   115, 0u);
  screen_->BuildAvailableSet();
  screen_->BuildGrid();
  const int32_t grid = screen_->FindGridIndex(testsupport::kSyntheticFighterId, 0);
  ASSERT_EQ(screen_->GetGridChara(grid, 0), testsupport::kSyntheticFighterId);

  kxUiAnm* faces = defaultList_.CreateAnm(testsupport::kCselFile, "dmy_csel_face_icon", 5);
  ASSERT_NE(faces, nullptr);
  char dummy[40];
  std::snprintf(dummy, sizeof dummy, "dmy_csel_face_icon%02d", GridIndexToFaceDummy(grid));
  kxUiAnm* face = defaultList_.CreateAnmAttached(testsupport::kCselFaceFile, "csel_face_1qel", dummy, faces, "matrix");
  ASSERT_NE(face, nullptr);

  panel_ = std::make_unique<kxUiBattleSelectCharObject>();
  panel_->SetLoadList(&files_);
  panel_->SetSlot(0, 0, 0);
  panel_->Setup(faces);
  panel_->SetFighter("1qel", "1qel", 0, 0, 1);
  ASSERT_EQ(panel_->GetFighterSlot().state, kxUiBattleSelectCharObject::kSlotPlayingIn);
  for (int i = 0; i < 3; ++i) {
    defaultList_.CtrlAll();
    panel_->Ctrl();
  }

  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] {
    defaultList_.RequestDrawAll();
    panel_->Draw();
  });
  SaveFrame(px);
  // The face: the dummy's place in the top row, its picture over the
  // cell, shaded (no flat square).
  const int32_t row0 = kxRosterRowLength(kxRosterStage(), 0);
  const float left = 640.0f - static_cast<float>(row0 - 1) * testsupport::kCselFacePitch * 0.5f;
  const float fx = left + testsupport::kCselFacePitch * static_cast<float>(grid);
  const float fy = testsupport::kCselGridTop, half = testsupport::kCselFaceHalf;
  const testsupport::FighterPortraits& portraits = testsupport::FighterPortraitsOf(testsupport::kSyntheticFighterCode);
  const testsupport::PortraitFrameMatch drawnFace =
      testsupport::MatchPortrait(px, kWidth, portraits.face, fx - half, fy - half, fx + half, fy + half, false);
  EXPECT_GT(drawnFace.compared, 500);
  EXPECT_LT(drawnFace.difference, 16.0) << "the face in its dummy";
  EXPECT_GE(drawnFace.brightest - drawnFace.darkest, 40) << "the face's shading";
  // Beside it, between two faces, nothing.
  ExpectColour(At(px, static_cast<uint32_t>(fx + testsupport::kCselFacePitch * 0.5f),
                  static_cast<uint32_t>(testsupport::kCselGridTop)),
               0x000000FFu, "between faces");
  // The figure on side 0's panel, between its style text and its name.
  const float bx = testsupport::kCselBustX[0], by = testsupport::kCselBustY;
  const float bw = testsupport::kCselBustHalfWidth, bh = testsupport::kCselBustHalfHeight;
  const testsupport::PortraitFrameMatch bust =
      testsupport::MatchPortrait(px, kWidth, portraits.figure, bx - bw, by - bh, bx + bw, by + bh, false,
                                 static_cast<int>(by - 150.0f), static_cast<int>(by + 150.0f));
  EXPECT_GT(bust.compared, 3000);
  EXPECT_LT(bust.difference, 16.0) << "the bust-up";
  // A silhouette, not a rectangle: the box's upper corners show the ground.
  ExpectColour(At(px, static_cast<uint32_t>(bx + bw - 20.0f), static_cast<uint32_t>(by - bh + 20.0f)), 0x000000FFu,
               "beside the figure's head");
}

// The screen itself: side 0 has picked 17 and moves its support cursor,
// side 1 points at 7; both cursors stand on their faces in their players'
// colours, and side 0's panel shows 17's bust-up.
TEST_F(CharaSelectGpu, TheRunningScreenDrawsBothCursorsAndThePickedBustUp) {
  ASSERT_NO_FATAL_FAILURE(OpenRunningScreen(1));
  ASSERT_EQ(screen_->GetGridChara(screen_->GetSide(0).cursor, 0), 17);
  // The fighter, then its player setting window as it opens.
  Step(kxGetDecideButton());
  const kxBattleSelectSide& side0 = screen_->GetSide(0);
  for (int i = 0; i < 60 && side0.supportPhase == 0; ++i) {
    const kxUiPlayerSettingWindowWithCustomizeWindow* window = side0.fighters[0].window;
    const bool open = side0.step == 4 && window != nullptr && window->GetCurrentPhase() == kxUiTransition::kOpened;
    Step(open ? kxGetDecideButton() : 0);
  }
  for (int i = 0; i < 30; ++i) Step(0);
  ASSERT_EQ(screen_->GetSide(0).supportPhase, 1);
  const int32_t support = screen_->GetSide(0).cursor;
  const int32_t other = screen_->GetSide(1).cursor;
  ASSERT_EQ(screen_->GetGridChara(other, 0), 7);
  ASSERT_NE(support, other);
  ASSERT_EQ(screen_->GetSide(0).supportCursor.drawn, 1);
  ASSERT_EQ(screen_->GetSide(1).charaCursor.drawn, 1);

  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { screen_->Draw(); });
  SaveFrame(px, "screen");
  // A face's place: its row and column of the grid.
  auto faceAt = [](int32_t index, float* x, float* y) {
    int32_t row = 0, start = 0;
    while (index >= start + kxRosterRowLength(kxRosterStage(), row)) start += kxRosterRowLength(kxRosterStage(), row++);
    const int32_t length = kxRosterRowLength(kxRosterStage(), row);
    *x = 640.0f - static_cast<float>(length - 1) * testsupport::kCselFacePitch * 0.5f +
         testsupport::kCselFacePitch * static_cast<float>(index - start);
    *y = testsupport::kCselGridTop + testsupport::kCselFacePitch * static_cast<float>(row);
  };
  struct Mark {
    const char* name;
    int32_t index;
    uint32_t colour;
  };
  const Mark marks[] = {{"side 0's support cursor", support, testsupport::kCselCursorColours[0]},
                        {"side 1's cursor", other, testsupport::kCselCursorColours[1]}};
  const float half = testsupport::kCselFaceHalf;
  for (const Mark& m : marks) {
    float x = 0, y = 0;
    faceAt(m.index, &x, &y);
    // The frame's top bar, just above the face; the face's picture inside
    // it.
    ExpectColour(At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y - half - 1.5f)), m.colour, m.name);
    const std::string code = testsupport::FindSyntheticFighter(screen_->GetGridChara(m.index, 0))->code;
    const testsupport::PortraitFrameMatch face = testsupport::MatchPortrait(
        px, kWidth, testsupport::FighterPortraitsOf(code).face, x - half, y - half, x + half, y + half, false);
    EXPECT_GT(face.compared, 300) << m.name;
    EXPECT_LT(face.difference, 16.0) << m.name;
  }
  const float bx = testsupport::kCselBustX[0], by = testsupport::kCselBustY;
  const float bw = testsupport::kCselBustHalfWidth, bh = testsupport::kCselBustHalfHeight;
  const testsupport::PortraitFrameMatch bust =
      testsupport::MatchPortrait(px, kWidth, testsupport::FighterPortraitsOf("1qev").figure, bx - bw, by - bh, bx + bw,
                                 by + bh, false, static_cast<int>(by - 150.0f), static_cast<int>(by + 150.0f));
  EXPECT_GT(bust.compared, 3000);
  EXPECT_LT(bust.difference, 16.0) << "side 0's bust-up";
}

// Side 0 done: its decision seal beside its name plate's foot, a gold
// square with a dark tick, and nothing of it over the panel's support
// picture (it was a flat yellow bar across the whole panel's foot).
TEST_F(CharaSelectGpu, ADoneSideShowsItsDecisionSeal) {
  ASSERT_NO_FATAL_FAILURE(OpenRunningScreen(1));
  const kxBattleSelectSide& side0 = screen_->GetSide(0);
  for (int i = 0; i < 240 && side0.done == 0; ++i) {
    const kxBattleSelectMember& pick = (side0.supportPhase != 0 ? side0.supports : side0.fighters)[0];
    const bool open =
        side0.step == 4 && pick.window != nullptr && pick.window->GetCurrentPhase() == kxUiTransition::kOpened;
    Step(open || side0.pickDecided == 0 ? kxGetDecideButton() : 0);
  }
  ASSERT_EQ(side0.done, 1);
  for (int i = 0; i < 30; ++i) Step(0);
  const std::vector<uint32_t> px = DrawFrame(0.0f, [&] { screen_->Draw(); });
  SaveFrame(px, "done");
  const auto near = [](uint32_t p, uint32_t rgba) {
    for (int32_t c = 0; c < 3; ++c)
      if (std::abs(static_cast<int32_t>((p >> (8 * c)) & 0xFF) - static_cast<int32_t>((rgba >> (24 - 8 * c)) & 0xFF)) >
          24)
        return false;
    return true;
  };
  const uint32_t x = static_cast<uint32_t>(testsupport::kCselBustX[0] + testsupport::kCselDecisionInward);
  const uint32_t y = static_cast<uint32_t>(testsupport::kCselDecisionY);
  EXPECT_TRUE(near(At(px, x - 10, y - 9), testsupport::kCselDecisionColour)) << "the seal";
  EXPECT_TRUE(near(At(px, x - 2, y + 6), testsupport::kCselDecisionTickColour)) << "the tick's foot";
  EXPECT_TRUE(near(At(px, x + 10, y - 6), testsupport::kCselDecisionTickColour)) << "the tick's top";
  // The panel's foot, where the support's picture stands.
  const uint32_t foot = static_cast<uint32_t>(testsupport::kCselBustY + 230.0f);
  const uint32_t panel = static_cast<uint32_t>(testsupport::kCselBustX[0]);
  for (uint32_t px0 : {panel - 100, panel, panel + 100})
    EXPECT_FALSE(near(At(px, px0, foot), testsupport::kCselDecisionColour)) << "gold over the panel at " << px0;
}

// The team select: each member of a side stands on its own row of the team
// layout down the side's column, its small bust-up at the row's place
// (they hung on places the screen never made, and stood at the screen's
// top-left corner); a member that is complete stays shown while the next
// one picks. Side 0's setting window covers the faces it opens over.
TEST_F(CharaSelectGpu, TheTeamSelectShowsEachMemberOnItsRow) {
  ASSERT_NO_FATAL_FAILURE(OpenRunningScreen(13));
  ASSERT_NE(screen_->GetTeamLayout(), nullptr);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t m = 0; m < 3; ++m) ASSERT_NE(screen_->GetPanel(side, m), nullptr) << side << " " << m;

  // Whether the figure of the code stands on the member's row of the side.
  const auto bustOnRow = [&](const std::vector<uint32_t>& px, int32_t side, int32_t member, const std::string& code,
                             const char* what) {
    const float w = testsupport::kCselBustHalfWidth / 3.0f, h = testsupport::kCselBustHalfHeight / 3.0f;
    const float x = side == 0 ? testsupport::kCselTeamBustX : 1280.0f - testsupport::kCselTeamBustX;
    const float y = testsupport::kCselTeamRowTop + testsupport::kCselTeamRowPitch * static_cast<float>(member);
    // The rows above the name plate across the figure's foot.
    const testsupport::PortraitFrameMatch bust =
        testsupport::MatchPortrait(px, kWidth, testsupport::FighterPortraitsOf(code).figure, x - w, y - h, x + w, y + h,
                                   side == 1, static_cast<int>(y - h), static_cast<int>(y + 44.0f));
    EXPECT_GT(bust.compared, 800) << what;
    EXPECT_LT(bust.difference, 16.0) << what;
  };
  // The first members under the sides' cursors.
  for (int i = 0; i < 20; ++i) Step(0);
  std::vector<uint32_t> px = DrawFrame(0.0f, [&] { screen_->Draw(); });
  SaveFrame(px, "team-first");
  bustOnRow(px, 0, 0, "1qev", "side 0's first member");
  bustOnRow(px, 1, 0, "1jix", "side 1's first member");

  // Side 0's first member: its fighter with its setting window, its
  // support with its own.
  const kxBattleSelectSide& side0 = screen_->GetSide(0);
  bool covered = false;
  for (int i = 0; i < 240 && side0.member == 0; ++i) {
    const kxBattleSelectMember& pick = (side0.supportPhase != 0 ? side0.supports : side0.fighters)[0];
    const bool open =
        side0.step == 4 && pick.window != nullptr && pick.window->GetCurrentPhase() == kxUiTransition::kOpened;
    if (open && !covered && side0.supportPhase == 0) {
      // The window opens over the grid's outer columns: a face under it
      // is hidden by it.
      covered = true;
      for (int k = 0; k < 10; ++k) Step(0);
      px = DrawFrame(0.0f, [&] { screen_->Draw(); });
      SaveFrame(px, "team-window");
      // Side 1's face (side 0's own carries its decision mark).
      const int32_t index = screen_->FindGridIndex(7, 0);
      int32_t row = 0, start = 0;
      while (index >= start + kxRosterRowLength(kxRosterStage(), row))
        start += kxRosterRowLength(kxRosterStage(), row++);
      const int32_t length = kxRosterRowLength(kxRosterStage(), row);
      const float fx = 640.0f - static_cast<float>(length - 1) * testsupport::kCselFacePitch * 0.5f +
                       testsupport::kCselFacePitch * static_cast<float>(index - start);
      const float fy = testsupport::kCselGridTop + testsupport::kCselFacePitch * static_cast<float>(row);
      const float half = testsupport::kCselFaceHalf;
      ASSERT_LT(fx + half, 300.0f) << "the face is not one of the outer columns under the window";
      const testsupport::PortraitFrameMatch face = testsupport::MatchPortrait(
          px, kWidth, testsupport::FighterPortraitsOf("1jix").face, fx - half, fy - half, fx + half, fy + half, false);
      EXPECT_GT(face.difference, 40.0) << "the face shows through the setting window";
    }
    Step(open || side0.pickDecided == 0 ? kxGetDecideButton() : 0);
  }
  ASSERT_TRUE(covered);
  ASSERT_EQ(side0.member, 1);
  for (int i = 0; i < 30; ++i) Step(0);
  px = DrawFrame(0.0f, [&] { screen_->Draw(); });
  SaveFrame(px, "team-second");
  // The first member stays on its row; the second shows the face its
  // cursor stands on, on the row under it.
  bustOnRow(px, 0, 0, "1qev", "side 0's first member, complete");
  const int32_t next = screen_->GetGridChara(side0.cursor, 0);
  ASSERT_NE(next, 17);
  const testsupport::SyntheticFighterSpec* nextFighter = testsupport::FindSyntheticFighter(next);
  ASSERT_NE(nextFighter, nullptr);
  bustOnRow(px, 0, 1, nextFighter->code, "side 0's second member");
}

}  // namespace
