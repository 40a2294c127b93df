// The character select's face grid and side 0's fighter panel drawn through
// the game's UI screen on the OpenGL device (llvmpipe) from the generated
// layouts: the synthetic fighter's face fills its dummy of the grid and its
// bust-up stands on the panel. Set QEL_TEST_FRAME_OUT to a path to get the
// frame as a PPM picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "battleselect/kxuibattleselectchar.h"
#include "battleselect/kxuibattleselectcharobject.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "charaselectfixture.h"
#include "cmnuigpufixture.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"

namespace {

class CharaSelectGpu : public testsupport::CmnUiGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CmnUiGpuFixture::SetUp());
    std::vector<testsupport::GameDataFile> built =
        testsupport::BuildCharaSelectFiles({testsupport::kSyntheticFighterCode});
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
    roster_.Add(testsupport::kSyntheticFighterId, testsupport::kSyntheticFighterCode);
    kxGame::Get().owned.playerParam = &roster_;
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);
  }
  void ReleaseWindow() override {
    panel_.reset();
    screen_.reset();
    files_.ReleaseAll();
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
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
  // The face: the dummy's place in the top row.
  const int32_t row0 = kxRosterRowLength(kxRosterStage(), 0);
  const float left = 640.0f - static_cast<float>(row0 - 1) * testsupport::kCselFacePitch * 0.5f;
  const float fx = left + testsupport::kCselFacePitch * static_cast<float>(grid);
  ExpectColour(At(px, static_cast<uint32_t>(fx), static_cast<uint32_t>(testsupport::kCselGridTop)),
               testsupport::kSyntheticFighterColour, "the face in its dummy");
  // Beside it, between two faces, nothing.
  ExpectColour(At(px, static_cast<uint32_t>(fx + testsupport::kCselFacePitch * 0.5f),
                  static_cast<uint32_t>(testsupport::kCselGridTop)),
               0x000000FFu, "between faces");
  // The bust-up on side 0's panel, above its name and below its style text.
  ExpectColour(At(px, static_cast<uint32_t>(testsupport::kCselBustX[0] - 60.0f),
                  static_cast<uint32_t>(testsupport::kCselBustY - 100.0f)),
               testsupport::kSyntheticFighterColour, "the bust-up");
}

}  // namespace
