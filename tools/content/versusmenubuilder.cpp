#include "versusmenubuilder.h"

#include <string>
#include <utility>

#include "charaselectbuilder.h"
#include "cardlistbuilder.h"
#include "customizemenubuilder.h"
#include "playercardmodebuilder.h"
#include "gallerylayoutbuilder.h"
#include "mainmodeboardbuilder.h"
#include "modeselectbuilder.h"
#include "onlinemenubuilder.h"
#include "optionmenubuilder.h"
#include "tgbinwriter.h"
#include "tournamentbuilder.h"
#include "playercardbuilder.h"
#include "presetwindowbuilder.h"
#include "supportmenubuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kVersusPass = 1500;  // half a second of animation
constexpr uint32_t kVersusKeyEnd = 0xFFFFFFFFu;
constexpr float kVersusGlowHeight = 160.0f;

using VersusBox = UiFileBuilder::Box;

VersusBox VersusRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddVersusAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                  const VersusBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

// The star frame: the plate, a border and a band near the bottom. A coord
// carries one model, so the border and the band have coords of their own
// under the root.
void AddVersusStarFrame(UiFileBuilder& b, const std::string& name, uint32_t plate, bool loop) {
  const std::vector<UiFileBuilder::Coord> coords = {{"root"},
                                                    {"dmy_offline_top_title_txt", 0, {80, 96, 0}},
                                                    {"dmy_offline_top_bg_starframe00_txtline", 0, {0, 640, 0}},
                                                    {"dmy_" + name + "_top", 0},
                                                    {"dmy_" + name + "_bottom", 0}};
  const std::vector<UiFileBuilder::Part> pieces = {
      {name + "_plate", 0, VersusRect(0, 56, 1280, 700, 96, plate)},
      {name + "_top", 3, VersusRect(40, 136, 1240, 142, 95, 0xE0C040FFu)},
      {name + "_bottom", 4, VersusRect(40, 612, 1240, 618, 95, 0xE0C040FFu)},
  };
  const uint32_t clump = b.AddClumpWithModels(name, coords, pieces);
  b.AddAnm(name, {clump}, kVersusPass, loop);
}

// A strip of a text picture, left-aligned on its node.
void AddVersusTextStrip(UiFileBuilder& b, const std::string& name, float width, uint32_t colour) {
  const VersusBox strip = VersusRect(0, -12, width, 12, 50, colour);
  AddVersusAnm(b, name, {{"root"}}, &strip, 100, false);
}

}  // namespace

void AddVersusMenuBars(UiFileBuilder& cmnMenu) {
  // A bar grows a little from time 0 (off) to time 100 (highlighted).
  const float h = kVersusBarHeight / 2;
  for (const auto& [name, colour] : std::vector<std::pair<std::string, uint32_t>>{
           {"cmn_menu_bar00_r", kVersusBarColour}, {"cmn_menu_bar00_r_decision", 0xF0D050C0u}}) {
    const VersusBox bar = VersusRect(0, -h, kVersusBarWidth, h, 60, colour);
    const uint32_t clump = cmnMenu.AddClump(
        name, {{"root"}, {"dmy_bar_txt", 0, {40, 0, 0}}, {"dmy_newicon", 0, {kVersusBarWidth - 30, -h, 0}}}, &bar, 0);
    const std::vector<std::pair<uint32_t, std::vector<float>>> keys = {
        {0, {0.9f, 0.9f, 1.0f}}, {100, {1.05f, 1.05f, 1.0f}}, {kVersusKeyEnd, {1.05f, 1.05f, 1.0f}}};
    cmnMenu.AddAnm(name, {clump}, 100, false, {{0, 0, {AnmFrameCurve(2, 6, keys)}}});
  }
}

std::vector<GameDataFile> BuildVersusMenuFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder offline(kVersusOfflineFile);
  AddVersusStarFrame(offline, "offline_top_bg00_in", kVersusBackgroundColour, false);
  AddVersusStarFrame(offline, "offline_top_bg00_out", kVersusBackgroundColour, false);
  // The loop: a broad band a shade lighter than the plate that sweeps down
  // between the borders and back, four seconds a round.
  const VersusBox glow = VersusRect(0, 0, 1280, kVersusGlowHeight, 94, 0x1C2846FFu);
  const uint32_t glowClump = offline.AddClump("offline_top_bg00_loop", {{"root"}}, &glow, 0);
  const std::vector<float> top = {0, 142, 0}, bottom = {0, 612 - kVersusGlowHeight, 0};
  offline.AddAnm("offline_top_bg00_loop", {glowClump}, 12000, true,
                 {{0, 0, {AnmFrameCurve(0, 6, {{0, top}, {6000, bottom}, {12000, top}, {kVersusKeyEnd, top}})}}});
  std::vector<UiFileBuilder::Coord> bars = {{"root"}};
  for (int32_t i = 0; i < 6; ++i)
    bars.push_back({"dmy_offline_top_bar0" + std::to_string(i),
                    0,
                    {kVersusBarX, kVersusBarTop + kVersusBarPitch * static_cast<float>(i), 0}});
  AddVersusAnm(offline, "dmy_offline_top_bar_all_in", bars, nullptr, kVersusPass, false);
  const VersusBox card = VersusRect(820, 190, 1180, 520, 60, 0x303A58E8u);
  AddVersusAnm(offline, "dmy_offline_top_card", {{"root"}, {"dmy_offline_top_card", 0, {820, 190, 0}}}, &card,
               kVersusPass, false);
  files.push_back({kVersusOfflineFile, offline.Write()});

  UiFileBuilder text(kVersusOfflineTextFile);
  const VersusBox band = VersusRect(0, -6, 1280, 6, 93, 0xE0C04080u);
  AddVersusAnm(text, "offline_top_bg_starframe00_txtline_loop", {{"root"}}, &band, 3000, true);
  const uint32_t titleColours[5] = {0xF0E0A0FFu, 0xA0E0F0FFu, 0xF0A0A0FFu, 0xA0F0A0FFu, 0xE0A0F0FFu};
  const char* titles[5] = {"offline_top_title_txt", "single_top_title_txt", "team_top_title_txt",
                           "endless_top_title_txt", "tournament_top_title_txt"};
  for (int32_t i = 0; i < 5; ++i) {
    const VersusBox plate = VersusRect(0, -18, 360, 18, 50, titleColours[i]);
    text.AddClump(titles[i], {{"root"}}, &plate, 0);
  }
  for (const char* name : {"offline_txt_topmenu_select00_00", "offline_txt_topmenu_select00_02",
                           "offline_txt_topmenu_select00_03", "offline_txt_topmenu_select00_04"})
    AddVersusTextStrip(text, name, 240, 0xE8ECF8FFu);
  for (const char* name : {"offline_txt_tournamentmenu_select00_00", "offline_txt_tournamentmenu_select00_02",
                           "offline_txt_tournamentmenu_select00_03", "offline_txt_tournamentmenu_select00_04",
                           "offline_txt_tournamentmenu_select00_05", "offline_txt_tournamentmenu_select00_06"})
    AddVersusTextStrip(text, name, 200, 0xF0E0A0FFu);
  text.WriteInto(&files);

  UiFileBuilder tournament(kVersusTournamentFile);
  AddVersusStarFrame(tournament, "offline_tournament_bg_in", 0x2A1430FFu, false);
  AddTournamentBracketLayout(tournament);
  files.push_back({kVersusTournamentFile, tournament.Write()});
  for (GameDataFile& file : BuildTournamentFiles(CharaSelectFighterCodes())) files.push_back(std::move(file));

  for (GameDataFile& file : BuildPlayerCardFiles()) files.push_back(std::move(file));
  return files;
}

GameDataFile BuildPointerAreasFile() {
  const std::string xml = PointerAreasXml();
  TgbinWriter writer;
  writer.AddBinaryChunk("info", std::vector<uint8_t>(xml.begin(), xml.end()));
  return {kPointerAreasFile, writer.Write()};
}

std::string PointerAreasXml() {
  std::string xml;
  const auto rect = [](const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
           "</y><w>" + std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
  };
  xml += "<set><name>kxSceneOfflineBattleMenu</name><_array num=\"3\">";
  for (int32_t i = 0; i < 3; ++i)
    xml += rect("MenuItem", static_cast<int32_t>(kVersusBarX),
                static_cast<int32_t>(kVersusBarTop + kVersusBarPitch * static_cast<float>(i) - kVersusBarHeight / 2),
                static_cast<int32_t>(kVersusBarWidth), static_cast<int32_t>(kVersusBarHeight));
  xml += "</_array></set>";
  // The stage select's five icons, left to right at 640 + (i - 2) x 150
  // around y 560: the centre, the two to its left (nearest first) and the
  // two to its right (nearest first).
  xml += "<set><name>kxSceneBattleSelectStage</name><_array num=\"5\">";
  xml += rect("IconCenter", 580, 520, 120, 80);
  xml += rect("IconLeft", 430, 520, 120, 80);
  xml += rect("IconLeft", 280, 520, 120, 80);
  xml += rect("IconRight", 730, 520, 120, 80);
  xml += rect("IconRight", 880, 520, 120, 80);
  xml += "</_array></set>";
  // The agreement windows' page arrows (left first), around the arrows
  // drawn at x 140 and 1140, y 335.
  xml += "<set><name>kxUiAgreementBase</name><_array num=\"2\">";
  xml += rect("Arrow", 100, 295, 80, 80);
  xml += rect("Arrow", 1100, 295, 80, 80);
  xml += "</_array></set>";
  // The password window's nine digits (left to right) around the digit row
  // of the window centred on the screen, and the bands above and below the
  // row where the cursor's arrows stand.
  xml += "<set><name>kxUiPasswordSettingWindow</name><_array num=\"11\">";
  for (int32_t i = 0; i < 9; ++i) xml += rect("Num", 462 + 40 * i, 360, 36, 40);
  xml += rect("ArrowUP", 460, 332, 360, 26);
  xml += rect("ArrowDown", 460, 402, 360, 26);
  xml += "</_array></set>";
  xml += ModeSelectPointerSetXml();
  xml += OptionMenuPointerSetXml();
  xml += MainModePointerSetXml();
  xml += GalleryPointerSetXml();
  xml += CustomizeMenuPointerSetXml();
  xml += PlayerCardModePointerSetXml();
  xml += CardListPointerSetXml();
  xml += GalleryShopPointerSetXml();
  xml += OnlineMenuPointerSetXml();
  xml += PresetWindowPointerSetXml();
  // The reader takes as many sets as the array declares.
  size_t sets = 0;
  for (size_t at = xml.find("<set>"); at != std::string::npos; at = xml.find("<set>", at + 1)) ++sets;
  return "<info><_array num=\"" + std::to_string(sets) + "\">" + xml + "</_array></info>";
}

const std::vector<VersusMenuText>& VersusMenuTexts() {
  static const std::vector<VersusMenuText> texts = {
      {"versus_h000", "Fight one battle against the CPU or another player.", "CPUや他のプレイヤーと対戦します。"},
      {"versus_h001", "Fight with teams of three.", "3人のチームで対戦します。"},
      {"versus_h003", "Fight through an eight-entrant tournament.", "8人のトーナメントで戦います。"},
      {"tips_show", "Tips", "ヒント"},
      {"btl_sel_00", "Waiting for the other player...", "相手を待っています…"},
      {"btl_sel_01", "The other player chooses the stage.", "相手がステージを選んでいます。"},
      {"btl_sel_05", "Player vs CPU", "プレイヤー対CPU"},
      {"btl_sel_06", "Player vs Player", "プレイヤー対プレイヤー"},
      {"btl_sel_07", "CPU vs CPU", "CPU対CPU"},
      {"modeselect_h012", "You fight against the CPU.", "CPUと対戦します。"},
      {"modeselect_h013", "Two players fight each other.", "2人のプレイヤーで対戦します。"},
      {"modeselect_h014", "Watch the CPU fight itself.", "CPU同士の対戦を観戦します。"},
      {"versus_rule_000", "Rules", "ルール"},
      {"versus_rule_001", "Team Rule", "チームルール"},
      {"versus_rule_002", "Keep Life", "体力引き継ぎ"},
      {"versus_rule_003", "Keep Gauge", "ゲージ引き継ぎ"},
      {"versus_rule_006", "All Members Play", "全員対戦"},
      {"versus_rule_007", "Rounds", "ラウンド数"},
      {"versus_rule_008", "Round Time", "制限時間"},
      {"versus_rule_009", "CPU Strength", "CPUの強さ"},
      {"versus_rule_010", "Winner Stays", "勝ち抜き戦"},
      {"versus_rule_011", "Member vs Member", "総当たり戦"},
      {"versus_rule_012", "Decide", "決定"},
      {"versus_rule_off", "OFF", "OFF"},
      {"versus_rule_on", "ON", "ON"},
      {"option_btlround_000", "1", "1"},
      {"option_btlround_001", "3", "3"},
      {"option_btlround_002", "5", "5"},
      {"option_btltime_000", "No limit", "無制限"},
      {"option_btltime_001", "30", "30"},
      {"option_btltime_002", "60", "60"},
      {"option_btltime_004", "99", "99"},
      {"option_t008", "CPU Level", "CPUレベル"},
      {"versus_level_very_easy", "Very Easy", "とてもやさしい"},
      {"versus_level_easy", "Easy", "やさしい"},
      {"versus_level_normal", "Normal", "ふつう"},
      {"versus_level_hard", "Hard", "むずかしい"},
      {"versus_level_very_hard", "Very Hard", "とてもむずかしい"},
      {"cmn_difficult_01", "Very Hard", "とてもむずかしい"},
      {"cmn_difficult_02", "Hard", "むずかしい"},
      {"cmn_difficult_03", "Normal", "ふつう"},
      {"cmn_difficult_04", "Easy", "やさしい"},
      {"cmn_difficult_05", "Very Easy", "とてもやさしい"},
      {"versus_tournament_000", "Tournament", "トーナメント"},
      {"versus_tournament_002", "Players", "プレイヤー数"},
      {"versus_tournament_003", "8", "8"},
      {"versus_tournament_006", "1", "1"},
      {"versus_tournament_007", "2", "2"},
      {"versus_tournament_014", "3", "3"},
      {"versus_tournament_015", "4", "4"},
      {"versus_tournament_016", "5", "5"},
      {"versus_tournament_017", "6", "6"},
      {"versus_tournament_018", "7", "7"},
      // The tournament's bracket screen.
      {"versus_tournament", "Tournament", "トーナメント"},
      {"versus_tournament_008", "Fight", "対戦する"},
      {"versus_tournament_009", "Decide", "勝敗を決める"},
      {"versus_tournament_012", "Quit the tournament?", "トーナメントをやめますか？"},
      {"versus_tournament_019", "Press START on your pad.", "使うパッドのSTARTを押してください。"},
      {"versus_tournament_020", "Watch", "観戦する"},
      {"versus_tournament_021", "Skip", "スキップ"},
      {"networkmode_900", "Player", "プレイヤー"},
      {"versus_t000", "Free Battle", "フリーバトル"},
      {"versus_t001", "Team Battle", "チームバトル"},
      {"versus_t002", "Arcade", "アーケード"},
      {"versus_t003", "Tournament", "トーナメント"},
      {"versus_t004", "Endless Battle", "エンドレスバトル"},
      {"stage_sel_00", "Gimmicks", "ギミック"},
      {"stage_sel_01", "Music", "BGM"},
      {"stage_sel_02", "Side 1 theme", "1P側のテーマ"},
      {"stage_sel_03", "Side 2 theme", "2P側のテーマ"},
      {"stage_sel_06", "Stage Info", "ステージ情報"},
      {"stage_sel_h_01", "This stage cannot be chosen with this fighter.", "このキャラクターでは選べません。"},
      {"stage_sel_h_03", "Play the theme of the side 1 fighter.", "1P側のキャラクターのテーマを流します。"},
      {"stage_sel_h_04", "Play the theme of the side 2 fighter.", "2P側のキャラクターのテーマを流します。"},
      {"stage_sel_h_25", "Stage Info", "ステージ情報"},
      {"stage_sel_rank_preset_12", "Choose the stage of the preset.", "プリセットのステージを選んでください。"},
      {"6voq01_bgm_t000", "Theme of the Stand user", "スタンド使いのテーマ"},
      {"6qaw01_bgm_t000", "Theme of the rider", "騎手のテーマ"},
      // The stage rows' names and tutorial texts.
      {"stage_sel_h_06", "Castle Hall", "城の広間"},
      {"stage_sel_h_07", "Mountain Road", "山道"},
      {"stage_sel_h_08", "Castle Tower", "城の塔"},
      {"stage_sel_h_09", "Old Quarter", "旧市街"},
      {"stage_sel_h_23", "Bridge", "橋"},
      {"stage_sel_h_20", "Harbour", "港"},
      {"stage_sel_h_10", "Lakeside", "湖畔"},
      {"stage_sel_h_11", "Village", "村"},
      {"stage_sel_h_12", "Ruins", "遺跡"},
      {"stage_sel_h_13", "Desert", "砂漠"},
      {"stage_sel_h_21", "Highway", "街道"},
      {"stage_sel_h_14", "Prison", "監獄"},
      {"stage_sel_h_24", "Wetland", "湿地"},
      {"stage_sel_h_15", "Station", "駅"},
      {"stage_sel_h_22", "Meadow", "草原"},
      {"stage_sel_h_16", "Cape", "岬"},
      {"stage_sel_h_17", "Tower", "塔"},
      {"stage_sel_h_18", "Random", "ランダム"},
      {"stage_sel_h_26", "Stage %d: mind the walls.", "ステージ%d：壁に注意。"},
      {"stage_sel_h_27", "Stage %d: mind the edges.", "ステージ%d：端に注意。"},
      {"stage_sel_h_28", "Stage %d: mind the walls.", "ステージ%d：壁に注意。"},
      {"stage_sel_h_29", "Stage %d: mind the traffic.", "ステージ%d：車に注意。"},
      {"stage_sel_h_30", "Stage %d: mind the gap.", "ステージ%d：隙間に注意。"},
      {"stage_sel_h_31", "Stage %d: mind the water.", "ステージ%d：水に注意。"},
      {"stage_sel_h_32", "Stage %d: mind the houses.", "ステージ%d：家に注意。"},
      {"stage_sel_h_33", "Stage %d: mind the cranes.", "ステージ%d：クレーンに注意。"},
      {"stage_sel_h_34", "Stage %d: mind the pillars.", "ステージ%d：柱に注意。"},
      {"stage_sel_h_35", "Stage %d: mind the sand.", "ステージ%d：砂に注意。"},
      {"stage_sel_h_36", "Stage %d: mind the carts.", "ステージ%d：馬車に注意。"},
      {"stage_sel_h_37", "Stage %d: mind the bars.", "ステージ%d：鉄格子に注意。"},
      {"stage_sel_h_38", "Stage %d: mind the trains.", "ステージ%d：列車に注意。"},
      {"stage_sel_h_39", "Stage %d: mind the mud.", "ステージ%d：泥に注意。"},
      {"stage_sel_h_40", "Stage %d: mind the grass.", "ステージ%d：草に注意。"},
      {"stage_sel_h_41", "Stage %d: mind the cliff.", "ステージ%d：崖に注意。"},
      {"stage_sel_h_42", "Stage %d: mind the stairs.", "ステージ%d：階段に注意。"},
  };
  return texts;
}

}  // namespace testsupport
