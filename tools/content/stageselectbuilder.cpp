#include "stageselectbuilder.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "battleselect/kxuibattleselectstage.h"
#include "ruleiconpictures.h"
#include "stagebuilder.h"
#include "system/stage/kxstageid.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using StageSelectBox = UiFileBuilder::Box;

StageSelectBox StageSelectRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddStageSelectAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                       const StageSelectBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

constexpr float kIconY = 560.0f, kIconPitch = 150.0f;

}  // namespace

uint32_t StagePreviewColour(int32_t row) {
  // Eighteen hues around the wheel, bright enough to tell apart.
  const float h = static_cast<float>(row % 18) / 18.0f * 6.0f;
  const int32_t sector = static_cast<int32_t>(h);
  const float f = h - static_cast<float>(sector);
  const float v = 0.9f, p = 0.25f, q = v - (v - p) * f, t = p + (v - p) * f;
  float r = v, g = t, b = p;
  switch (sector % 6) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  const auto byte = [](float c) { return static_cast<uint32_t>(c * 255.0f + 0.5f); };
  return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | 0xFFu;
}

std::vector<uint32_t> StagePreviewTexels(int32_t row) {
  const kxUiBattleSelectStage::StageRow& stage = kxUiBattleSelectStage::GetStageRows()[row];
  if (row != kxUiBattleSelectStage::kRandomRow) {
    // Drawn once per row and process: a test program writes the stage
    // select's files for many of its cases.
    static std::mutex lock;
    static std::map<int32_t, std::vector<uint32_t>> drawn;
    std::lock_guard<std::mutex> hold(lock);
    std::vector<uint32_t>& texels = drawn[row];
    if (texels.empty()) {
      const char* key = kxStageKeyOfIndex(kxStageIndexOfId(stage.key));
      texels = ArenaPicture(ArenaThemeOfStage(key != nullptr ? key : ""), kStagePreviewWidth, kStagePreviewHeight);
    }
    return texels;
  }
  // The random row: its colour with a lighter horizon band and a dark floor.
  const uint32_t colour = StagePreviewColour(row);
  std::vector<uint32_t> texels(size_t(kStagePreviewWidth) * kStagePreviewHeight, colour);
  for (uint16_t y = 0; y < kStagePreviewHeight; ++y)
    for (uint16_t x = 0; x < kStagePreviewWidth; ++x) {
      uint32_t& t = texels[size_t(y) * kStagePreviewWidth + x];
      if (y > kStagePreviewHeight * 2 / 3) t = (colour & 0xFEFEFE00u) >> 1 | 0xFFu;
      if (y >= kStagePreviewHeight / 3 && y < kStagePreviewHeight / 3 + 8) t = 0xF8F8F0FFu;
    }
  return texels;
}

std::string StagePreviewPath(const char* code) { return std::string("data/ui/btlsel/ssel/ssel_") + code + ".tgbin"; }

std::vector<GameDataFile> BuildStageSelectFiles() {
  std::vector<GameDataFile> files;
  const kxUiBattleSelectStage::StageRow* rows = kxUiBattleSelectStage::GetStageRows();

  UiFileBuilder ssel(kStageSelectFile);
  const StageSelectBox band = StageSelectRect(0, 500, 1280, 620, 90, 0x101828C8u);
  AddStageSelectAnm(ssel, "ssel_all",
                    {{"root"},
                     {"dmy_tutorial_window", 0, {980, 120, 0}},
                     {"dmy_plate_1p", 0, {120, 80, 0}},
                     {"dmy_plate_2p", 0, {1160, 80, 0}},
                     {"dmy_ssel_name", 0, {640, 464, 0}},
                     {"dmy_ssel_timecount01", 0, {620, 80, 0}},
                     {"dmy_ssel_timecount02", 0, {660, 80, 0}}},
                    &band, 1500, false);
  const StageSelectBox frame = StageSelectRect(430, 170, 850, 430, 85, 0xE0E0E8FFu);
  AddStageSelectAnm(ssel, "ssel_img_bg_move",
                    {{"root"}, {"dmy_ssell_ss", 0, {640, 300, 0}}, {"dmy_ssell_ss01", 0, {640, 300, 0}}}, &frame, 600,
                    false);
  AddStageSelectAnm(ssel, "ssel_img_bg_in", {{"root"}, {"dmy_ssell_ss", 0, {0, 0, 0}}}, nullptr, 600, false);
  std::vector<UiFileBuilder::Coord> icons = {{"root"}};
  for (int32_t i = 0; i < 5; ++i)
    icons.push_back({"dmy_ssel_stage_icon0" + std::to_string(i + 1),
                     0,
                     {640.0f + kIconPitch * static_cast<float>(i - 2), kIconY, 0}});
  // The arrow's picture points right: the left arrow's node is turned
  // round, as the screen hangs it there unturned.
  icons.push_back({"dmy_ssel_arrow_l", 0, {250, kIconY, 0}, {0, 0, 180}});
  icons.push_back({"dmy_ssel_arrow_r", 0, {1030, kIconY, 0}});
  icons.push_back({"dmy_vampire_icon", 0, {640, 512, 0}});
  icons.push_back({"dmy_ssel_stage_gimmick_icon", 0, {640, 610, 0}});
  AddStageSelectAnm(ssel, "ssel_stage_icon", icons, nullptr, 1500, false);
  const RulePicture arrowPicture = ArrowPicture(24, 40);
  ssel.AddTexture("ssel_stage_arrow00_pic", arrowPicture.width, arrowPicture.height, arrowPicture.texels);
  ssel.AddAnm("ssel_stage_arrow00",
              {ssel.AddPictureClump("ssel_stage_arrow00", {{"root"}},
                                    StageSelectRect(-12, -20, 12, 20, 60, 0xFFFFFFFFu), "ssel_stage_arrow00_pic", 0)},
              300, false);
  const StageSelectBox decision1 = StageSelectRect(-70, -48, 70, 48, 62, 0xF04040A0u);
  const StageSelectBox decision2 = StageSelectRect(-70, -48, 70, 48, 62, 0x4070F0A0u);
  AddStageSelectAnm(ssel, "ssel_stage_icon_decision_1p", {{"root"}}, &decision1, 1000, false);
  AddStageSelectAnm(ssel, "ssel_stage_icon_decision_2p", {{"root"}}, &decision2, 1000, false);
  AddStageSelectAnm(ssel, "dmy_ssel_music_window_in", {{"root"}, {"dmy_window", 0, {640, 670, 0}}}, nullptr, 600,
                    false);
  const StageSelectBox music = StageSelectRect(-220, -16, 220, 16, 70, 0x203050E0u);
  ssel.AddClump("ssel_music_window00", {{"root"}, {"dmy_title_l", 0, {-200, 0, 0}}, {"dmy_title_r", 0, {200, 0, 0}}},
                &music, 0);
  files.push_back({kStageSelectFile, ssel.Write()});

  UiFileBuilder text(kStageSelectTextFile);
  const StageSelectBox title = StageSelectRect(0, -18, 320, 18, 50, 0xF0E0A0FFu);
  text.AddClump("ssel_txt_title", {{"root"}}, &title, 0);
  // The name plate: frame n (time 100 n) names the stage whose name frame
  // is n (the word table's "ssel_stage_name_f<n>").
  uint32_t nameFrames = 1;
  for (int32_t row = 0; row < kxUiBattleSelectStage::kRowCount; ++row)
    nameFrames = std::max(nameFrames, rows[row].secondFrameTime / 100 + 1);
  AddUiFrameAnm(text, "ssel_stage_name", {{"root"}},
                std::vector<StageSelectBox>(nameFrames, StageSelectRect(-220, -18, 220, 18, 55, 0xE8ECF8FFu)));
  const StageSelectBox gimmick = StageSelectRect(-40, -10, 40, 10, 55, 0x60E060FFu);
  const uint32_t gimmickClump = text.AddClump("ssel_gimick_icon", {{"root"}}, &gimmick, 0);
  text.AddAnm("ssel_gimick_icon", {gimmickClump}, 100, false,
              {{0,
                0,
                {AnmFrameCurve(
                    2, 6, {{0, {1.0f, 1.0f, 1.0f}}, {100, {0.4f, 0.4f, 1.0f}}, {0xFFFFFFFFu, {0.4f, 0.4f, 1.0f}}})}}});
  const StageSelectBox cursor1 = StageSelectRect(-66, -44, 66, 44, 64, 0xF0404060u);
  const StageSelectBox cursor2 = StageSelectRect(-66, -44, 66, 44, 64, 0x4070F060u);
  AddStageSelectAnm(text, "ssel_stage_csr_1p", {{"root"}}, &cursor1, 1000, true);
  AddStageSelectAnm(text, "ssel_stage_csr_2p", {{"root"}}, &cursor2, 1000, true);
  for (int32_t row = 0; row < kxUiBattleSelectStage::kRowCount; ++row) {
    const StageSelectBox icon = StageSelectRect(-60, -40, 60, 40, 66, StagePreviewColour(row));
    AddStageSelectAnm(text, std::string("ssel_icon_") + rows[row].code, {{"root"}}, &icon, 100, false);
  }
  text.WriteInto(&files);

  UiFileBuilder tutorial(kStageSelectTutorialFile);
  const StageSelectBox window = StageSelectRect(-170, 0, 170, 300, 58, 0xF0F0F0E0u);
  tutorial.AddClump(
      "stg_tutorial_window",
      {{"root"}, {"dmy_txt_title", 0, {0, 20, 0}}, {"dmy_txt", 0, {-150, 170, 0}}, {"dmy_stg", 0, {0, 100, 0}}},
      &window, 0);
  for (int32_t row = 0; row < kxUiBattleSelectStage::kRowCount; ++row) {
    if (row == kxUiBattleSelectStage::kRandomRow) continue;
    const StageSelectBox picture = StageSelectRect(-100, -40, 100, 40, 57, StagePreviewColour(row));
    AddStageSelectAnm(tutorial, std::string("stg_tutorial_") + rows[row].code, {{"root"}}, &picture, 100, false);
  }
  tutorial.WriteInto(&files);

  for (int32_t row = 0; row < kxUiBattleSelectStage::kRowCount; ++row) {
    const std::string code = rows[row].code;
    UiFileBuilder preview(StagePreviewPath(rows[row].code));
    preview.AddTexture("ssel_" + code, kStagePreviewWidth, kStagePreviewHeight, StagePreviewTexels(row));
    files.push_back({StagePreviewPath(rows[row].code), preview.Write()});
  }
  return files;
}

}  // namespace testsupport
