#include "battleselectbuilder.h"

#include <string>

#include "charaselectbuilder.h"
#include "rewardiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

void AddBtlSelAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                  const UiFileBuilder::Box* box, uint32_t endTime, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, endTime, loop);
}

}  // namespace

void AddBattleSelectFrameParts(UiFileBuilder& menu) {
  const UiFileBuilder::Box backdrop{{0, 0, 100}, {1280, 720, 100}, 0x182838FFu};
  AddBtlSelAnm(menu, "cmn_menu_cel_bg00", {{"root"}}, &backdrop, 3000, true);
  const UiFileBuilder::Box frame{{0, 0, 80}, {1280, 56, 80}, 0x0C1420E8u};
  AddBtlSelAnm(menu, "cmn_menu_frame00_cel_in", {{"root"}}, &frame, kBtlSelFrameInTime, false);
  AddBtlSelAnm(menu, "cmn_menu_frame00_cel_loop", {{"root"}}, &frame, 3000, true);
  // The title's plate; the screen's title lettering hangs on its node.
  const UiFileBuilder::Box title{{40, 10, 70}, {480, 46, 70}, 0x2A3C70FFu};
  AddBtlSelAnm(menu, "cmn_menu_frame00_cel_title_in", {{"root"}, {"dmy_title_txt", 0, {60, 28, 0}}}, &title, 1500,
               false);
}

std::vector<GameDataFile> BuildBattleSelectFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder common(kBtlSelCommonFile);
  const UiFileBuilder::Box nameBase{{-130, -18, 45}, {130, 18, 45}, 0x181818D0u};
  AddBtlSelAnm(common, "btlsel_name_base", {{"root"}}, &nameBase, 300, false);
  AddBtlSelAnm(common, "btlsel_sp_name_base", {{"root"}}, &nameBase, 300, false);
  const UiFileBuilder::Box splash{{-200, -200, 58}, {200, 200, 58}, 0x30406040u};
  AddBtlSelAnm(common, "csel_obj_splash", {{"root"}}, &splash, 300, false);
  const UiFileBuilder::Box digit{{-10, -14, 20}, {10, 14, 20}, 0xFFFFFFFFu};
  AddBtlSelAnm(common, "timecount", {{"root"}}, &digit, 1000, false);
  AddCharaSelectBattleSelectParts(common);
  files.push_back({kBtlSelCommonFile, common.Write()});
  UiFileBuilder text(kBtlSelTextFile);
  const UiFileBuilder::Box label{{-40, -12, 35}, {40, 12, 35}, 0xF0F0F0FFu};
  for (int32_t n = 1; n <= 4; ++n)
    AddBtlSelAnm(text, "txt_player_" + std::to_string(n) + "p", {{"root"}}, &label, 400, false);
  AddBtlSelAnm(text, "txt_style", {{"root"}}, &label, 900, false);
  AddBtlSelAnm(text, "txt_support", {{"root"}}, &label, 300, false);
  AddCharaSelectBattleSelectTexts(text);
  text.WriteInto(&files);
  UiFileBuilder text150(kBtlSelText150File);
  AddBtlSelAnm(text150, "txt_style2", {{"root"}}, &label, 900, false);
  files.push_back({kBtlSelText150File, text150.Write()});
  return files;
}

}  // namespace testsupport

namespace testsupport {

namespace {

using Coord = UiFileBuilder::Coord;
using Box = UiFileBuilder::Box;

void AddBtlSelClump(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box* box) {
  b.AddClump(name, coords, box, 0);
}

void AddBtlSelDigits(UiFileBuilder& b, const std::string& name, uint32_t colour) {
  const Box digit{{-10, -14, 40}, {10, 14, 40}, colour};
  AddBtlSelAnm(b, name, {{"root"}}, &digit, kBtlSelDigitTime, false);
}

// The versus screen's layout: the two sides' panel nodes left and right.
void AddBtlSelVersusScreen(UiFileBuilder& b) {
  std::vector<Coord> all = {{"root"}};
  for (int32_t s = 1; s <= 2; ++s) {
    const float x = s == 1 ? 320.0f : 960.0f;
    const std::string p = std::to_string(s) + "p";
    all.push_back({"dmy_vs_bu_" + p, 0, {x, 380, 0}});
    all.push_back({"dmy_vs_bu_" + p + "_shadow", 0, {x + 12, 392, 0}});
    all.push_back({"dmy_vs_name_" + p, 0, {x, 620, 0}});
    all.push_back({"dmy_vs_name_" + p + "_bg", 0, {x, 620, 0}});
    all.push_back({"dmy_vs_player_" + p, 0, {x - 180, 120, 0}});
    all.push_back({"dmy_txt_style_" + p, 0, {x, 660, 0}});
    all.push_back({"dmy_csel_obj_splash_" + p, 0, {x, 380, 0}});
    all.push_back({"dmy_csel_support_" + p, 0, {x + 180, 540, 0}});
    all.push_back({"dmy_sp_name_" + p, 0, {x + 180, 600, 0}});
    all.push_back({"dmy_sp_name_base_" + p, 0, {x + 180, 600, 0}});
    all.push_back({"dmy_txt_support_" + p, 0, {x + 180, 500, 0}});
    all.push_back({"dmy_onlineplate_" + p, 0, {x, 60, 0}});
  }
  all.push_back({"dmy_battle_txt", 0, {640, 90, 0}});
  AddBtlSelAnm(b, "vs_all", all, nullptr, 3000, true);
  const Box bg{{0, 0, 120}, {1280, 720, 120}, 0x101018FFu};
  AddBtlSelAnm(b, "vs_bg", {{"root"}}, &bg, 3000, true);
  AddBtlSelAnm(b, "vs_bg_team", {{"root"}}, &bg, 3000, true);
  const Box gion{{0, 300, 110}, {1280, 420, 110}, 0x40204080u};
  AddBtlSelAnm(b, "vs_gion", {{"root"}}, &gion, 3000, true);
  AddBtlSelAnm(b, "vs_gion_team", {{"root"}}, &gion, 3000, true);
  const Box vs{{580, 320, 30}, {700, 400, 30}, 0xF0C020FFu};
  for (const char* name : {"vs_vs_in", "vs_team_in"}) AddBtlSelAnm(b, name, {{"root"}}, &vs, 1500, false);
  for (const char* name : {"vs_vs", "vs_team_loop"}) AddBtlSelAnm(b, name, {{"root"}}, &vs, 1500, false);
  const Box battle{{560, 70, 30}, {720, 110, 30}, 0xE0E0E0FFu};
  AddBtlSelAnm(b, "vs_battle_txt", {{"root"}}, &battle, 300, false);
  // A member's column, top down: its figure, its name plate under the
  // figure's foot, then its support's panel (label, portrait, name).
  std::vector<Coord> team = {{"root"}};
  for (int32_t s = 1; s <= 2; ++s) {
    const std::string p = std::to_string(s) + "p";
    const char* labels[3] = {"1st", "2nd", "3rd"};
    for (int32_t m = 0; m < 3; ++m) {
      const float x = kTeamVersusColumnX[s - 1] + kTeamVersusColumnPitch * static_cast<float>(m);
      team.push_back({"dmy_char_" + p + "_" + labels[m], 0, {x, 360, 0}});
      team.push_back({"dmy_name_" + p + "_" + labels[m], 0, {x, 470, 0}});
      team.push_back({"dmy_sp_" + p + "_" + labels[m], 0, {x, kTeamVersusSupportY, 0}});
    }
  }
  AddBtlSelAnm(b, "vs_team_all", team, nullptr, 3000, true);
  const Box wins{{540, 120, 20}, {740, 170, 20}, 0x202830E0u};
  AddBtlSelAnm(b, "vs_wins",
               {{"root"},
                {"dmy_vs_wins_base", 0, {640, 145, 0}},
                {"dmy_vs_txt_wins", 0, {560, 145, 0}},
                {"dmy_vs_wins_num_1000", 0, {620, 145, 0}},
                {"dmy_vs_wins_num_100", 0, {645, 145, 0}},
                {"dmy_vs_wins_num_10", 0, {670, 145, 0}},
                {"dmy_vs_wins_num_1", 0, {695, 145, 0}}},
               nullptr, 1500, false);
  AddBtlSelAnm(b, "vs_wins_base", {{"root"}}, &wins, 300, false);
}

}  // namespace

void AddBattleLoadingTextParts(UiFileBuilder& text) {
  // The caption and its digits stand above their node, where the screens
  // place them over the key bar at the bottom of the screen.
  const Box caption{{-80, kLoadingDigitY - 15, 20}, {80, kLoadingDigitY + 15, 20}, 0xE8E8E8FFu};
  AddBtlSelAnm(text, "cmn_loading_txt",
               {{"root"},
                {"dmy_cmn_loading01", 0, {kLoadingDigitX[0], kLoadingDigitY, 0}},
                {"dmy_cmn_loading02", 0, {kLoadingDigitX[1], kLoadingDigitY, 0}},
                {"dmy_cmn_loading03", 0, {kLoadingDigitX[2], kLoadingDigitY, 0}}},
               &caption, 6000, true);
  // Narrower than the other digits: three fit between the caption and the
  // screen's edge with a gap between them. Frame d (time 100 d) shows the
  // digit d, lettered as its own figure.
  const Box digit{{-8, -14, 40}, {8, 14, 40}, kLoadingDigitColour};
  AddUiFrameAnm(text, "cmn_loading_num", {{"root"}}, std::vector<Box>(10, digit));
}

std::vector<GameDataFile> BuildBattleLoadingFiles(const std::vector<std::string>& codes) {
  std::vector<GameDataFile> files;
  UiFileBuilder vs("data/ui/btlsel/vs/vs.tgbin");
  AddBtlSelVersusScreen(vs);
  files.push_back({vs.Path(), vs.Write()});
  UiFileBuilder vsText("data/ui/btlsel/vs/LANG/vs_txt.tgbin");
  const Box label{{-40, -12, 10}, {40, 12, 10}, 0xE0E0E0FFu};
  AddBtlSelAnm(vsText, "vs_txt_wins", {{"root"}}, &label, 300, false);
  for (const char* name : {"vs_wins_num", "vs_wins_num02", "vs_wins_num03", "vs_wins_num04"})
    AddBtlSelDigits(vsText, name, 0xF0D040FFu);
  vsText.WriteInto(&files);
  UiFileBuilder arcade("data/ui/btlsel/vs/vs_arcade.tgbin");
  AddBtlSelAnm(arcade, "vs_arcade_bg", {{"root"}, {"dmy_vs_arcade_txt", 0, {0, 0, 0}}}, &label, 300, false);
  files.push_back({arcade.Path(), arcade.Write()});
  UiFileBuilder arcadeText("data/ui/btlsel/vs/LANG/vs_arcade_txt.tgbin");
  AddBtlSelAnm(arcadeText, "vs_arcade_txt", {{"root"}}, &label, 800, false);
  arcadeText.WriteInto(&files);
  // The character select's layout and texts with the team nodes, and the
  // fighters' pictures, as the character select's builder writes them.
  files.push_back(BuildCselLayoutFile());
  for (GameDataFile& file : BuildCselTextFile()) files.push_back(std::move(file));
  for (GameDataFile& file : BuildCharaSelectFighterFiles(codes)) files.push_back(std::move(file));
  return files;
}

void AddBattleLoadingCselParts(UiFileBuilder& csel) {
  for (int32_t s = 1; s <= 2; ++s) {
    const std::string p = std::to_string(s) + "p";
    AddBtlSelAnm(csel, "dmy_csel_team_char_" + p, {{"root"}, {"dmy_char_" + p}}, nullptr, 300, false);
    // The member's name plate; the story mark at its outer top corner.
    const float outward = s == 1 ? 1.0f : -1.0f;
    AddBtlSelAnm(csel, "dmy_csel_team_name_" + p,
                 {{"root"},
                  {"dmy_name_txt_" + p},
                  {"dmy_name_bace_" + p},
                  {"dmy_vampire_icon_" + p, 0, {-100.0f * outward, -22, -1}}},
                 nullptr, 300, false);
    // The support's panel about its portrait: the "Support" label above
    // it, the support's name plate under it (all four stood on one point,
    // the label over the portrait).
    AddBtlSelAnm(csel, "dmy_csel_team_support_" + p,
                 {{"root"},
                  {"dmy_csel_support_" + p},
                  {"dmy_sp_name_" + p, 0, {0, kTeamSupportNameY, -1}},
                  {"dmy_sp_name_bace_" + p, 0, {0, kTeamSupportNameY, 0}},
                  {"dmy_txt_support_" + p, 0, {0, kTeamSupportLabelY, -1}}},
                 nullptr, 300, false);
  }
  const Box frame{{0, 0, 60}, {1280, 720, 60}, 0x00000000u};
  AddBtlSelClump(csel, "csel_team_frame", {{"root"}}, &frame);
  // The team select's places of each side's three members: a row each,
  // down the side's column at the screen's edge where a single fighter's
  // bust-up stands, above the side's decision strip: the small bust-up at
  // the edge with its name plate across its foot, the support picture
  // beside its shoulder toward the grid; the middle row's support name
  // stays above the grid, the last row's below it.
  std::vector<Coord> team = {{"root"}};
  const char* labels[3] = {"1st", "2nd", "3rd"};
  for (int32_t s = 1; s <= 2; ++s) {
    const std::string p = std::to_string(s) + "p";
    const auto x = [s](float fromEdge) { return s == 1 ? fromEdge : 1280.0f - fromEdge; };
    for (int32_t m = 0; m < 3; ++m) {
      const float y = kCselTeamRowTop + kCselTeamRowPitch * static_cast<float>(m);
      const std::string member = p + "_" + labels[m];
      team.push_back({"dmy_char_" + member, 0, {x(kCselTeamBustX), y, 0}});
      team.push_back({"dmy_name_" + member, 0, {x(kCselTeamBustX + 60), y + 62, -1}});
      team.push_back({"dmy_sp_" + member, 0, {x(kCselTeamBustX + 160), y - 40, 0}});
      team.push_back({"dmy_sp_type_" + member, 0, {x(kCselTeamBustX + 160), y + 20, -1}});
    }
  }
  AddBtlSelClump(csel, "csel_team_all", team, nullptr);
}

void AddBattleLoadingCselTexts(UiFileBuilder& cselText) {
  const Box label{{-40, -12, 10}, {40, 12, 10}, 0xE0E0E0FFu};
  AddBtlSelClump(cselText, "csel_team_battle_num", {{"root"}}, &label);
}

void AddBattleSelectOnlinePlates(UiFileBuilder& online) {
  const Box plateBox{{-160, -20, 30}, {160, 20, 30}, 0x203040E0u};
  for (const char* side : {"1p", "2p"}) {
    const std::string n = std::string("online_cmn00_platelayout_") + side;
    AddBtlSelAnm(online, n,
                 {{"root"},
                  {"dmy_" + n + "_icon_tusin", 0, {-130, 0, 0}},
                  {"dmy_txt_" + n + "_id", 0, {-100, 0, 0}},
                  {"dmy_" + n + "_icon_voice", 0, {130, 0, 0}},
                  {"online_cmnj00_iconbase", 0, {-130, 0, 0}},
                  {"online_cmnj00_iconbase01", 0, {130, 0, 0}}},
                 &plateBox, 300, false);
  }
  const Box icon{{-12, -12, 25}, {12, 12, 25}, 0xFFFFFFFFu};
  const RulePicture voice = VoiceChatPicture(48, 48);
  online.AddTexture("online_cmn00_icon_voice_pic", voice.width, voice.height, voice.texels);
  online.AddAnm("online_cmn00_icon_voice",
                {online.AddPictureClump("online_cmn00_icon_voice", {{"root"}}, icon, "online_cmn00_icon_voice_pic")},
                300, false);
}

const std::vector<BattleSelectText>& BattleSelectTexts() {
  static const std::vector<BattleSelectText> texts = {
      {"endmenu_t007", "Rematch", "再戦する"},
      {"endmenu_h007", "Fight the same battle again.", "同じ設定でもう一度対戦します。"},
      {"endmenu_t003", "Character Select", "キャラクター選択へ"},
      {"endmenu_h003", "Choose the fighters again.", "キャラクターを選び直します。"},
      {"endmenu_t009", "Battle Settings", "対戦設定へ"},
      {"endmenu_h009", "Change the battle's settings.", "対戦の設定を変更します。"},
      {"endmenu_t002", "Quit", "やめる"},
      {"endmenu_h002", "Return to the mode select.", "モード選択に戻ります。"},
      {"endmenu_t004", "Retry", "リトライ"},
      {"endmenu_h004", "Try this battle again.", "このバトルに再挑戦します。"},
      {"main_mode_em000", "Back to the Board", "ボードに戻る"},
      {"main_mode_em002", "Return to the main mode's board.", "メインモードのボードに戻ります。"},
      {"main_mode_em003", "Return to the board?", "ボードに戻りますか？"},
      {"main_mode_t045", "Battle Result", "バトル結果"},
      {"story_h006", "Accept this result.", "この結果で進みます。"},
      {"campaign_sys_0060", "Continue", "つづける"},
      {"campaign_sys_0061", "Give Up", "あきらめる"},
      {"campaign_btlmenu_0000", "Give up this battle?", "このバトルをあきらめますか？"},
      {"campaign_btlmenu_0001", "Continue the battle?", "バトルをつづけますか？"},
      {"endmenu_q002", "Quit and return to the mode select?", "モード選択に戻りますか？"},
      {"endmenu_q003", "Return to the character select?", "キャラクター選択に戻りますか？"},
      {"endmenu_q009", "Quit the arcade?", "アーケードをやめますか？"},
      {"endmenu_q010", "Choose another character?", "キャラクターを選び直しますか？"},
      {"endmenu_q011", "Change the battle settings?", "対戦設定を変更しますか？"},
  };
  return texts;
}

}  // namespace testsupport
