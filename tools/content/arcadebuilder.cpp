#include "arcadebuilder.h"

#include <string>

#include "uifilebuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kArcadePass = 1500;  // half a second of animation

using ArcadeBox = UiFileBuilder::Box;

ArcadeBox ArcadeRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddArcadeAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                  const ArcadeBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

void AddArcadeStarFrame(UiFileBuilder& b, const std::string& name, bool loop) {
  // The title stands where the common menu's title plate letters the other
  // menus' titles (its "dmy_title_txt"): the plate stays at the top of the
  // arcade menu, above the star frame, and stood there empty.
  const std::vector<UiFileBuilder::Coord> coords = {{"root"},
                                                    {"dmy_arcade_top_title_txt", 0, {52, 24, 0}},
                                                    {"dmy_arcade_top_bg_starframe00_txtline", 0, {0, 640, 0}},
                                                    {"dmy_" + name + "_top", 0},
                                                    {"dmy_" + name + "_bottom", 0}};
  const std::vector<UiFileBuilder::Part> pieces = {
      {name + "_plate", 0, ArcadeRect(0, 56, 1280, 700, 96, kArcadeBackgroundColour)},
      {name + "_top", 3, ArcadeRect(40, 136, 1240, 142, 95, 0xF08040FFu)},
      {name + "_bottom", 4, ArcadeRect(40, 612, 1240, 618, 95, 0xF08040FFu)},
  };
  const uint32_t clump = b.AddClumpWithModels(name, coords, pieces);
  b.AddAnm(name, {clump}, kArcadePass, loop);
}

// A grade icon: time g x 100 shows grade g (0 best).
void AddArcadeGradeIcon(UiFileBuilder& b, const std::string& name, float half, uint32_t colour) {
  const ArcadeBox icon = ArcadeRect(-half, -half, half, half, 40, colour);
  AddArcadeAnm(b, name, {{"root"}}, &icon, 500, false);
}

std::vector<uint8_t> BuildArcadeMenu() {
  UiFileBuilder b(kArcadeMenuFile);
  AddArcadeStarFrame(b, "arcade_top_bg00_in", false);
  AddArcadeStarFrame(b, "arcade_top_bg00_out", false);
  // The background's loop has no picture of its own: a stand-in strip
  // across the screen ran through the menu's bars and its record window.
  AddArcadeAnm(b, "arcade_top_bg00_loop", {{"root"}}, nullptr, 3000, true);
  std::vector<UiFileBuilder::Coord> bars = {{"root"}};
  for (int32_t i = 0; i < 2; ++i)
    bars.push_back({"dmy_arcade_top_bar0" + std::to_string(i),
                    0,
                    {kVersusBarX, kVersusBarTop + kVersusBarPitch * static_cast<float>(i), 0}});
  AddArcadeAnm(b, "dmy_arcade_top_bar_all_in", bars, nullptr, kArcadePass, false);
  return b.Write();
}

std::vector<GameDataFile> BuildArcadeMenuText() {
  UiFileBuilder b(kArcadeMenuTextFile);
  const ArcadeBox band = ArcadeRect(0, -6, 1280, 6, 93, 0xF08040A0u);
  AddArcadeAnm(b, "arcade_top_bg_starframe00_txtline_loop", {{"root"}}, &band, 3000, true);
  const ArcadeBox title = ArcadeRect(0, -18, 360, 18, 50, 0xF0B070FFu);
  b.AddClump("arcade_top_title_txt", {{"root"}}, &title, 0);
  for (const char* name : {"arcade_txt_topmenu_select00_00", "arcade_txt_topmenu_select00_02"}) {
    const ArcadeBox strip = ArcadeRect(0, -12, 240, 12, 50, 0xF8ECE0FFu);
    AddArcadeAnm(b, name, {{"root"}}, &strip, 100, false);
  }
  return b.WriteFiles();
}

std::vector<uint8_t> BuildArcadeResult() {
  UiFileBuilder b(kArcadeResultFile);
  // The window's carrier: the window, the total grade and the eight lines.
  std::vector<UiFileBuilder::Coord> in = {
      {"root"}, {"dmy_arcade_record_window", 0, {0, 0, 0}}, {"dmy_arcade_record_totallank", 0, {1000, 560, 0}}};
  for (int32_t i = 0; i < 8; ++i)
    in.push_back({"dmy_arcade_record_line0" + std::to_string(i + 1), 0, {240, 170 + 44 * static_cast<float>(i), 0}});
  AddArcadeAnm(b, "dmy_result_arcade_record_window_in", in, nullptr, kArcadePass, false);
  std::vector<UiFileBuilder::Coord> window = {{"root"},
                                              {"dmy_txt_arcade_record_title", 0, {640, 120, 0}},
                                              {"dmy_title_grade", 0, {1000, 120, 0}},
                                              {"dmy_arcade_record_upicon00", 0, {1060, 540, 0}},
                                              {"dmy_arcade_record_upicon01", 0, {1060, 600, 0}}};
  for (int32_t i = 0; i < 8; ++i)
    window.push_back(
        {"dmy_txt_arcade_record_btl0" + std::to_string(i + 1), 0, {230, 170 + 44 * static_cast<float>(i), 0}});
  const ArcadeBox plate = ArcadeRect(160, 90, 1120, 640, 80, 0x181428F0u);
  AddArcadeAnm(b, "result_arcade_record_window", window, &plate, kArcadePass, false);
  const ArcadeBox line = ArcadeRect(0, -18, 720, 18, 70, 0x302848E0u);
  AddArcadeAnm(b, "dmy_result_arcade_record_line",
               {{"root"},
                {"dmy_arcade_record_charicon", 0, {30, 0, 0}},
                {"dmy_txt_arcade_record_vs", 0, {90, 0, 0}},
                {"dmy_txt_arcade_record_charname_l", 0, {110, 0, 0}},
                {"dmy_txt_arcade_record_pt", 0, {600, 0, 0}},
                {"dmy_arcade_record_lankicon", 0, {680, 0, 0}}},
               &line, kArcadePass, false);
  AddArcadeGradeIcon(b, "result_arcade_record_lank00", 36, 0xF0D020FFu);
  AddArcadeGradeIcon(b, "result_arcade_record_lank01", 14, 0xF0D020FFu);
  AddArcadeGradeIcon(b, "result_arcade_record_upicon", 10, 0x40D060FFu);
  AddArcadeGradeIcon(b, "result_arcade_record_upeff", 44, 0xFFFFFF60u);
  AddArcadeAnm(b, "dmy_result_arcade_record_lankupwindow_in",
               {{"root"}, {"dmy_arcade_record_lankupwindow", 0, {0, 0, 0}}}, nullptr, kArcadePass, false);
  const ArcadeBox rankUp = ArcadeRect(400, 240, 880, 480, 30, 0xF0F0F0F0u);
  AddArcadeAnm(b, "result_arcade_record_lankupwindow",
               {{"root"},
                {"dmy_txt_arcade_record_lankup", 0, {640, 280, 0}},
                {"dmy_arcade_record_lankup_lank00", 0, {540, 380, 0}},
                {"dmy_arcade_record_lankup_lank01", 0, {740, 380, 0}},
                {"dmy_arcade_record_lankup_icon", 0, {640, 380, 0}},
                {"dmy_arcade_record_lankupwindow_eff", 0, {640, 360, 0}}},
               &rankUp, kArcadePass, false);
  AddArcadeGradeIcon(b, "result_arcade_record_lankupwindow_eff", 60, 0xFFFFFF40u);
  return b.Write();
}

std::vector<uint8_t> BuildArcadeResultTotal() {
  UiFileBuilder b(kArcadeResultTotalFile);
  const ArcadeBox plate = ArcadeRect(160, 540, 900, 636, 78, 0x241C38F0u);
  AddArcadeAnm(b, "dmy_result_record_total",
               {{"root"},
                {"dmy_txt_gimmick", 0, {200, 560, 0}},
                {"dmy_txt_gimmick_onoff", 0, {420, 560, 0}},
                {"dmy_txt_grade_total", 0, {200, 600, 0}},
                {"dmy_txt_grade_point", 0, {420, 600, 0}},
                {"dmy_txt_next", 0, {620, 600, 0}},
                {"dmy_txt_next_point", 0, {760, 600, 0}}},
               &plate, kArcadePass, false);
  return b.Write();
}

std::vector<GameDataFile> BuildArcadeResultText() {
  UiFileBuilder b(kArcadeResultTextFile);
  const ArcadeBox label = ArcadeRect(-60, -14, 60, 14, 50, 0xD0B050FFu);
  AddArcadeAnm(b, "result_arcade_txt_grade", {{"root"}}, &label, 100, false);
  return b.WriteFiles();
}

// The rank icons a face of the character select carries (time g x 100
// grade g, the end time no record) on their holder.
std::vector<uint8_t> BuildCharaSelectArcade() {
  UiFileBuilder b(kCharaSelectArcadeFile);
  AddArcadeAnm(b, "dmy_csel_arcade_rank_icon_in", {{"root"}, {"dmy_csel_arcade_rank_icon", 0, {0, 0, -1}}}, nullptr,
               kArcadePass, false);
  AddArcadeGradeIcon(b, "csel_arcade_rank_icon_v", 6, 0xF0D020FFu);
  AddArcadeGradeIcon(b, "csel_arcade_rank_icon_h", 6, 0xF06020FFu);
  AddArcadeGradeIcon(b, "csel_arcade_rank_icon_n", 6, 0xA0A0A0FFu);
  return b.Write();
}

// The difficulty's rank on the rank frame: frame b per difficulty.
std::vector<GameDataFile> BuildCharaSelectArcadeText() {
  UiFileBuilder b(kCharaSelectArcadeTextFile);
  const ArcadeBox rank = ArcadeRect(-40, -14, 40, 14, -1, 0xF0C050FFu);
  AddArcadeAnm(b, "csel_arcade_rank", {{"root"}}, &rank, 500, false);
  return b.WriteFiles();
}

}  // namespace

std::vector<GameDataFile> BuildArcadeFiles() {
  std::vector<GameDataFile> files = {{kArcadeMenuFile, BuildArcadeMenu()},
                                     {kArcadeResultFile, BuildArcadeResult()},
                                     {kArcadeResultTotalFile, BuildArcadeResultTotal()},
                                     {kCharaSelectArcadeFile, BuildCharaSelectArcade()}};
  for (auto build : {&BuildArcadeMenuText, &BuildArcadeResultText, &BuildCharaSelectArcadeText})
    for (GameDataFile& file : build()) files.push_back(std::move(file));
  return files;
}

void AddEndlessResultParts(UiFileBuilder& result) {
  // The team result places both teams' labels and win marks as well.
  AddArcadeAnm(result, "result_team_all",
               {{"root"},
                {"dmy_result_team_window", 0, {0, 0, 0}},
                {"dmy_result_team_win_1p", 0, {440, 110, 0}},
                {"dmy_result_team_win_2p", 0, {840, 110, 0}},
                {"dmy_result_txt_1p", 0, {440, 660, 0}},
                {"dmy_result_txt_2p", 0, {840, 660, 0}}},
               nullptr, kArcadePass, false);
  std::vector<UiFileBuilder::Coord> window = {{"root"},
                                              {"dmy_txt_vs", 0, {640, 180, 0}},
                                              {"dmy_txt_vs_1p", 0, {600, 180, 0}},
                                              {"dmy_txt_vs_2p", 0, {680, 180, 0}},
                                              {"dmy_scroll_top", 0, {980, 230, 0}},
                                              {"dmy_scroll_btm", 0, {980, 560, 0}},
                                              {"dmy_newrecord", 0, {640, 620, 0}}};
  for (int32_t i = 0; i < 5; ++i)
    window.push_back({"dmy_history" + std::to_string(i + 1), 0, {340, 240 + 70 * static_cast<float>(i), 0}});
  const ArcadeBox plate = ArcadeRect(280, 150, 1000, 600, 80, 0xE8E8F0F0u);
  result.AddClump("result_team_window", window, &plate, 0);
  for (const auto& [name, colour] : std::vector<std::pair<std::string, uint32_t>>{
           {"result_history_eff_1pwin", 0x3060C0E0u}, {"result_history_eff_2pwin", 0xC03060E0u}}) {
    const ArcadeBox strip = ArcadeRect(0, -26, 600, 26, 70, colour);
    AddArcadeAnm(result, name,
                 {{"root"},
                  {"dmy_txt_battle1", 0, {300, 0, 0}},
                  {"dmy_txt_battle1_1p", 0, {260, 0, 0}},
                  {"dmy_txt_battle1_2p", 0, {340, 0, 0}}},
                 &strip, 600, false);
  }
}

void AddEndlessResultTextParts(UiFileBuilder& resultText) {
  // A side's mark, one frame each (each its own words): 0 the team that
  // won the series, 1 the team that lost it, 2 an endless run that ended
  // in a defeat.
  const ArcadeBox banner = ArcadeRect(-160, -30, 160, 30, 50, 0xF0C040FFu);
  AddUiFrameAnm(resultText, "result_team_win", {{"root"}}, {banner, banner, banner});
  // The team result's player labels: frames 0-2 a human team (0 side 0's,
  // 1 side 1's), 3 and 4 the computer's team on side 0 or 1.
  const ArcadeBox player = ArcadeRect(-90, -18, 90, 18, 45, 0x80C0F0FFu);
  AddUiFrameAnm(resultText, "result_txt_player", {{"root"}}, {player, player, player, player, player});
  const ArcadeBox record = ArcadeRect(-120, -20, 120, 20, 40, 0xF04040FFu);
  AddArcadeAnm(resultText, "result_txt_newrecord_in", {{"root"}}, &record, 900, false);
  AddArcadeAnm(resultText, "result_txt_newrecord_loop", {{"root"}}, &record, 1800, true);
}

const std::vector<ArcadeText>& ArcadeTexts() {
  static const std::vector<ArcadeText> texts = {
      {"versus_h005", "Fight eight CPU opponents one after another.", "CPUと8連戦します。"},
      {"versus_h002", "Fight CPU opponents until you lose.", "負けるまでCPUと戦い続けます。"},
      {"arcade_rank_S", "S", "S"},
      {"arcade_result_001", "<string 1 />'s record (<string 2 />)", "<string 1 />の記録（<string 2 />）"},
      {"arcade_result_002", "Battle <string />", "第<string />戦"},
      {"arcade_result_003", "VS", "VS"},
      {"arcade_result_004", "<string /> pts", "<string />点"},
      {"arcade_result_006", "Total", "合計"},
      {"arcade_result_007", "Stage gimmicks", "ステージギミック"},
      {"arcade_result_008", "ON", "ON"},
      {"arcade_result_009", "OFF", "OFF"},
      {"arcade_result_011", "Rank <string 2 /> cleared with many fighters on <string 1 />!",
       "<string 1 />で多くのキャラクターがランク<string 2 />！"},
      {"arcade_result_012", "Every fighter cleared on <string 1 />!", "<string 1 />を全キャラクターでクリア！"},
      {"arcade_result_013", "Rank up!", "ランクアップ！"},
      {"arcade_result_015", "Next rank", "次のランクまで"},
      {"versus_endless_000", "<string /> wins", "<string />勝"},
      {"versus_battle_count", "<string />", "<string />"},
      {"versus_symbol_win", "WIN", "WIN"},
      {"versus_symbol_lose", "LOSE", "LOSE"},
      {"versus_battle_result_text", "<string 1 /> <string 2 />", "<string 1 /> <string 2 />"},
      {"versus_team_000", "VS", "VS"},
      {"versus_team_001", "1P TEAM", "1Pチーム"},
      {"versus_team_002", "2P TEAM", "2Pチーム"},
      {"versus_tournament_010", "Play again", "もう一度遊ぶ"},
      {"versus_tournament_011", "Quit", "やめる"},
  };
  return texts;
}

}  // namespace testsupport
