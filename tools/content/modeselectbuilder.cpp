#include "modeselectbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "anmchunkwriter.h"
#include "fighterportraitbuilder.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kMselPass = 1500;  // half a second
constexpr uint32_t kMselKeyEnd = 0xFFFFFFFFu;

using MselBox = UiFileBuilder::Box;

MselBox MselRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddMselAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                const MselBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

std::string MselNumbered(const char* format, int32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

float MselBarY(int32_t i) { return kModeSelectBarTop + kModeSelectBarPitch * static_cast<float>(i); }

// A bar: slightly smaller at time 0 (off) than at time 100 (highlighted).
void AddMselBar(UiFileBuilder& b, const std::string& name, uint32_t colour, float z) {
  const float h = kModeSelectBarHeight / 2;
  const MselBox bar = MselRect(0, -h, kModeSelectBarWidth, h, z, colour);
  const uint32_t clump = b.AddClump(name, {{"root"}}, &bar, 0);
  const std::vector<std::pair<uint32_t, std::vector<float>>> keys = {
      {0, {0.94f, 0.9f, 1.0f}}, {100, {1.0f, 1.0f, 1.0f}}, {kMselKeyEnd, {1.0f, 1.0f, 1.0f}}};
  b.AddAnm(name, {clump}, 100, false, {{0, 0, {AnmFrameCurve(2, 6, keys)}}});
}

}  // namespace

std::vector<GameDataFile> BuildModeSelectFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder msel(kModeSelectFile);
  std::vector<UiFileBuilder::Coord> nodes = {{"root"}};
  for (int32_t i = 0; i < 8; ++i) {
    const float y = MselBarY(i);
    nodes.push_back({MselNumbered("dmy_msel_select_window%02d", i + 1), 0, {kModeSelectBarX, y, 0}});
    nodes.push_back({MselNumbered("dmy_msel_select_txt%02d", i + 1), 0, {kModeSelectBarX + 40, y, 0}});
    nodes.push_back({MselNumbered("dmy_msel_select_cursor%02d", i + 1), 0, {kModeSelectBarX - 24, y, 0}});
  }
  nodes.push_back({"dmy_arcade_icon01_qoj", 0, {kModeSelectBarX + kModeSelectBarWidth - 30, MselBarY(1), 0}});
  nodes.push_back({"dmy_online_icon01_new", 0, {kModeSelectBarX + kModeSelectBarWidth - 30, MselBarY(3), 0}});
  AddMselAnm(msel, "dmy_msel_select_window_in", nodes, nullptr, kMselPass, false);
  for (int32_t i = 0; i < 8; ++i) {
    AddMselBar(msel, MselNumbered("msel_select_window%02d", i + 1), kModeSelectBarColour, 60);
    // The highlight: a bright frame a little larger than the bar.
    const float h = kModeSelectBarHeight / 2 + 4;
    const MselBox frame = MselRect(-6, -h, kModeSelectBarWidth + 6, h, 62, kModeSelectHighlightColour);
    AddMselAnm(msel, MselNumbered("msel_select_window%02d_loop", i + 1), {{"root"}}, &frame, 3000, true);
    const MselBox flash = MselRect(0, -h, kModeSelectBarWidth, h, 58, 0xFFFFFFC0u);
    AddMselAnm(msel, MselNumbered("msel_select_window%02d_decision", i + 1), {{"root"}}, &flash, 600, false);
  }
  // The character: the guide standing right of the bars.
  const FighterPicture& host = GuidePortraitsDrawn().figure;
  msel.AddTexture("msel_char01_pic", host.width, host.height, host.texels);
  const MselBox figure = MselRect(860, 170, 1120, 600, 70, 0xFFFFFFFFu);
  for (const auto& [name, end, loop] : {std::tuple<const char*, uint32_t, bool>{"msel_char01_in", kMselPass, false},
                                        {"msel_char01_roop", 3000, true},
                                        {"msel_char01_out", kMselPass, false}})
    msel.AddAnm(name, {msel.AddPictureClump(name, {{"root"}}, figure, "msel_char01_pic", 0)}, end, loop);
  AddMselAnm(msel, "dmy_msel_online_banner",
             {{"root"}, {"dmy_banner", 0, {1040, 640, 0}}, {"dmy_btn_guide", 0, {1160, 660, 0}}}, nullptr, kMselPass,
             false);
  files.push_back({kModeSelectFile, msel.Write()});

  // The texts under their language token: the data folder's writer makes
  // one file per language.
  UiFileBuilder text(kModeSelectTextFile);
  for (int32_t i = 0; i < 8; ++i) {
    // The entry's words (the word table's) on the bar, from its text node
    // to short of the bar's end.
    const MselBox strip = MselRect(0, -15, kModeSelectBarWidth - 80, 15, 50, 0xE8ECF8FFu);
    AddMselAnm(text, MselNumbered("msel_select_txt%02d", i + 1), {{"root"}}, &strip, 100, false);
  }
  const MselBox title = MselRect(0, -19, 460, 19, 50, 0xF4E8B0FFu);
  text.AddClump("msel_title_txt", {{"root"}}, &title, 0);
  text.WriteInto(&files);
  // The character select's danger mark (stage gimmicks on) in the arcade
  // icons' lettering.
  UiFileBuilder iconText("data/ui/arcade_icon/LANG/arcade_icon_txt.tgbin");
  const MselBox danger = MselRect(-30, -10, 30, 10, -1, 0xF03030FFu);
  AddMselAnm(iconText, "arcade_icon02_danger", {{"root"}}, &danger, 3000, true);
  iconText.WriteInto(&files);
  UiFileBuilder none("data/ui/online/LANG/online_mission_banner.tgbin");
  files.push_back({none.Path(), none.Write()});
  return files;
}

// The menus' cursor: a yellow arrow pointing right at its row, with a dark
// rim, on a clear ground (a flat square stood for it).
std::vector<uint32_t> MenuCursorArrowTexels(uint16_t n) {
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  const float mid = (static_cast<float>(n) - 1.0f) / 2.0f;
  for (uint16_t y = 0; y < n; ++y)
    for (uint16_t x = 0; x < n; ++x) {
      // Inside the triangle from the left edge's full height to the tip at
      // the right edge's middle, and how far inside.
      const float reach = (static_cast<float>(n - 1) - static_cast<float>(x)) / 2.0f;
      const float depth = std::min(reach - std::fabs(static_cast<float>(y) - mid), static_cast<float>(x));
      if (depth < 0.0f) continue;
      texels[size_t(y) * n + x] = depth < 2.0f ? 0x302010FFu : 0xF8D040FFu;
    }
  return texels;
}

void AddModeSelectCmnMenuParts(UiFileBuilder& cmnMenu) {
  constexpr uint16_t kArrowTexels = 32;
  cmnMenu.AddTexture("cmn_menu_cursor00_pic", kArrowTexels, kArrowTexels, MenuCursorArrowTexels(kArrowTexels));
  const MselBox arrow = MselRect(-10, -10, 10, 10, 40, 0xFFFFFFFFu);
  cmnMenu.AddAnm("cmn_menu_cursor00",
                 {cmnMenu.AddPictureClump("cmn_menu_cursor00", {{"root"}}, arrow, "cmn_menu_cursor00_pic", 0)}, 1000,
                 true);
  const float h = kModeSelectBarHeight / 2 + 6;
  const MselBox effect = MselRect(-8, -h, 428, h, 62, 0xF0C84880u);
  AddMselAnm(cmnMenu, "cmn_menu_bar00_r_eff", {{"root"}}, &effect, 3000, true);
}

GameDataFile BuildCmnMenuWin64File() {
  UiFileBuilder b(kCmnMenuWin64File);
  const MselBox flash = MselRect(-40, -30, 400, 30, 58, 0xFFFFFFC0u);
  AddMselAnm(b, "cmn_menu_bar00_r_decision", {{"root"}}, &flash, 600, false);
  return {kCmnMenuWin64File, b.Write()};
}

void AddModeSelectCommonParts(UiFileBuilder& cmn) {
  // At the depth of the node or place it is put on (other screens set it a
  // little in front of their rows).
  const MselBox badge = MselRect(-16, -10, 16, 10, 0, 0xFFFFFFFFu);
  const RulePicture mark = NewMarkPicture(64, 40, 0xE04040FFu);
  cmn.AddTexture("cmn_new_icon00_pic", mark.width, mark.height, mark.texels);
  cmn.AddAnm("cmn_new_icon00", {cmn.AddPictureClump("cmn_new_icon00", {{"root"}}, badge, "cmn_new_icon00_pic", 0)},
             1000, true);
}

std::string ModeSelectPointerSetXml() {
  const auto rect = [](const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
           "</y><w>" + std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
  };
  std::string xml = "<set><name>kxSceneModeSelect</name><_array num=\"9\">";
  for (int32_t i = 0; i < 8; ++i)
    xml += rect("ModeSelect", static_cast<int32_t>(kModeSelectBarX),
                static_cast<int32_t>(MselBarY(i) - kModeSelectBarHeight / 2), static_cast<int32_t>(kModeSelectBarWidth),
                static_cast<int32_t>(kModeSelectBarHeight));
  xml += rect("OnlineMissionBanner", 960, 600, 160, 80);
  xml += "</_array></set>";
  return xml;
}

const std::vector<ModeSelectText>& ModeSelectTexts() {
  static const std::vector<ModeSelectText> texts = {
      {"modeselect_h001", "Clear missions on the main mode board.", "メインモードのミッションに挑戦します。"},
      {"modeselect_h002", "Fight through a series of CPU opponents.", "CPUと連続で対戦します。"},
      {"modeselect_h010", "Free battles, team battles and tournaments.",
       "フリーバトル、チームバトル、トーナメントで遊びます。"},
      {"modeselect_h011", "Fight players online.", "オンラインで対戦します。"},
      {"modeselect_h004", "Practise moves against a dummy.", "トレーニングをします。"},
      {"modeselect_h006", "Set your fighters' taunts and win poses, look through your cards and edit your player card.",
       "挑発と勝利ポーズの設定、カードの確認、プレイヤーカードの編集をします。"},
      {"modeselect_h007", "View characters, pictures and music.", "ギャラリーを見ます。"},
      {"modeselect_h008", "Change the game's settings.", "ゲームの設定を変更します。"},
      {"modeselect_d000", "<string /> has joined the roster.", "<string />が参戦しました。"},
      {"modeselect_d001", "A new fighter can now be chosen.", "新しいキャラクターが使用できるようになりました。"},
      {"modeselect_d002", "A season fighter can now be chosen.", "シーズンキャラクターが使用できるようになりました。"},
      {"story_re002", "New dictionary entries were added.", "辞典に新しい項目が追加されました。"},
      {"main_mode_re010", "Custom card obtained", "カスタムカード獲得"},
      {"arcade_modsel_002", "Arcade bonus! Rewards are increased this time.",
       "アーケードボーナス発生！報酬が増えます。"},
      {"MSG_GameEnd", "Quit Game", "ゲーム終了"},
      {"MSG_GameEndConfirm", "Quit the game?", "ゲームを終了しますか？"},
      {"contentscheck_08_PC", "Could not connect to the online service.", "オンラインサービスに接続できませんでした。"},
  };
  return texts;
}

}  // namespace testsupport
