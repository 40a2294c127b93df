// The match select's and the search conditions' nodes of the online menu
// files, their pointer areas and texts.
#include <string>

#include "cmnselectbuilder.h"
#include "onlinemenubuilder.h"
#include "uifilebuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kOnlinePass = 1500;  // half a second of animation
// The search conditions' row lines start this far left of the window's
// centre; the screen moves the list window's choice arrows this much
// further out than the option row layout has them.
constexpr float kOnlineSettingLineIndent = 420.0f, kOnlineSettingArrowSpread = 20.0f;
using OnlineBox = UiFileBuilder::Box;

OnlineBox OnlineRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddOnlineAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                  const OnlineBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

std::string OnlineBarNode(int32_t i) { return "dmy_online_top_bar0" + std::to_string(i); }

}  // namespace

void AddOnlineSelectLayouts(UiFileBuilder& online, UiFileBuilder& text) {
  // The match select: the background with the title node, the bar
  // carriers with four bar nodes and the card frame.
  const OnlineBox plate = OnlineRect(0, 56, 1280, 700, 96, 0x10243CFFu);
  for (const char* name : {"online_top_bg00_in", "online_top_bg00_out"})
    AddOnlineAnm(online, name, {{"root"}, {"dmy_online_top_title_txt", 0, {80, 96, 0}}}, &plate, kOnlinePass, false);
  // The background's loop has no picture of its own: a stand-in strip
  // across the screen ran through the menu's bars.
  AddOnlineAnm(online, "online_top_bg00_loop", {{"root"}}, nullptr, 3000, true);
  std::vector<UiFileBuilder::Coord> bars = {{"root"}};
  for (int32_t i = 0; i < 4; ++i)
    bars.push_back({OnlineBarNode(i), 0, {kOnlineBarX, kOnlineBarTop + kOnlineBarPitch * static_cast<float>(i), 0}});
  for (const char* name : {"dmy_online_top_bar_all_in", "dmy_online_top_bar_all_out"})
    AddOnlineAnm(online, name, bars, nullptr, kOnlinePass, false);
  const OnlineBox card = OnlineRect(820, 200, 1180, 520, 60, 0x28385CE8u);
  AddOnlineAnm(online, "dmy_online_top_card_in", {{"root"}, {"dmy_online_top_card", 0, {820, 200, 0}}}, &card,
               kOnlinePass, false);

  // The search conditions: the setting window with its title and five row
  // nodes around its centre, the row text layouts and the lobby bar.
  std::vector<UiFileBuilder::Coord> window = {
      {"root"},
      {"dmy_setting00_window", 0, {kOnlineSettingX, kOnlineSettingY, 0}},
      {"dmy_txt_setting00_title", 0, {kOnlineSettingX, kOnlineSettingY - 100, 0}}};
  for (int32_t i = 0; i < 5; ++i)
    window.push_back(
        {"dmy_setting00_line0" + std::to_string(i),
         0,
         {kOnlineSettingX - kOnlineSettingLineIndent, kOnlineSettingY - 67 + 45 * static_cast<float>(i), 0}});
  const OnlineBox shade = OnlineRect(190, 130, 1090, 590, 90, 0x0A142080u);
  AddOnlineAnm(online, "online_setting_window00_in", window, &shade, kOnlinePass, false);
  // A row's layout hangs on its line node: its text, and its choice arrows
  // either side of the choice where the list window's own arrows stand (the
  // option row layout 00, 800 wide, on the window's centre, its arrows
  // moved 20 further out), the left node turned round so that its arrow
  // points left.
  const OptionRowColumns columns = OptionRowColumnsFor(800.0f);
  const float arrowLeft = kOnlineSettingLineIndent + columns.arrowLeft - kOnlineSettingArrowSpread;
  const float arrowRight = kOnlineSettingLineIndent + columns.arrowRight + kOnlineSettingArrowSpread;
  for (const char* name : {"dmy_online_setting00_txtlayout00", "dmy_online_setting00_txtlayout01"})
    AddOnlineAnm(online, name,
                 {{"root"},
                  {"dmy_txt", 0, {20, 0, 0}},
                  {"dmy_arrow_l", 0, {arrowLeft, 0, 0}, {0, 0, 180}},
                  {"dmy_arrow_r", 0, {arrowRight, 0, 0}}},
                 nullptr, 100, false);
  const OnlineBox lobby = OnlineRect(0, 64, 1280, 112, 80, 0x1C3C64F0u);
  AddOnlineAnm(online, "dmy_online_lobby_bar00_in", {{"root"}, {"dmy_online_lobby_bar00", 0, {60, 88, 0}}}, &lobby,
               kOnlinePass, false);

  // Lettering: the titles, the line of the star frame, the four bar labels
  // and the lobby bar's label (frame 0 player match, frame 1 ranked match).
  const OnlineBox title = OnlineRect(0, -18, 360, 18, 50, 0xA0E0F0FFu);
  // The screen makes its titles as animations: as bare clumps they were
  // never made, and the match select stood without its title.
  AddOnlineAnm(text, "online_top_title_txt", {{"root"}}, &title, 100, false);
  const OnlineBox missionTitle = OnlineRect(0, -18, 360, 18, 50, 0xF0D080FFu);
  AddOnlineAnm(text, "online_mission_title_txt", {{"root"}}, &missionTitle, 100, false);
  // The star frame's line underlines the header's title; across the
  // bottom of the screen it stood under the key bar.
  const OnlineBox band = OnlineRect(60, 120, 520, 126, 93, 0x60C0FF80u);
  AddOnlineAnm(text, "online_top_bg_starframe00_txtline_loop", {{"root"}}, &band, 3000, true);
  for (const char* name : {"online_txt_topmenu_select00_00", "online_txt_topmenu_select00_02",
                           "online_txt_topmenu_select00_03", "online_txt_topmenu_select00_04"}) {
    const OnlineBox strip = OnlineRect(0, -12, 240, 12, 50, 0xE8ECF8FFu);
    AddOnlineAnm(text, name, {{"root"}}, &strip, 100, false);
  }
  AddUiFrameAnm(text, "online_txt_lobbybar", {{"root"}},
                {OnlineRect(0, -10, 260, 10, 70, 0x80E0FFFFu), OnlineRect(0, -10, 260, 10, 70, 0xFFC060FFu)});
}

std::string OnlineSelectPointerAreasXml() {
  std::string xml;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y =
        static_cast<int32_t>(kOnlineBarTop + kOnlineBarPitch * static_cast<float>(i) - kVersusBarHeight / 2);
    xml += "<collision><name>MenuItem</name><x>" + std::to_string(static_cast<int32_t>(kOnlineBarX)) + "</x><y>" +
           std::to_string(y) + "</y><w>" + std::to_string(static_cast<int32_t>(kVersusBarWidth)) + "</w><h>" +
           std::to_string(static_cast<int32_t>(kVersusBarHeight)) + "</h></collision>";
  }
  return xml;
}

const std::vector<OnlineMenuText>& OnlineMenuTexts() {
  static const std::vector<OnlineMenuText> texts = {
      {"networkmode_017", "Fight players of any strength.", "さまざまなプレイヤーと対戦します。"},
      {"networkmode_020", "Fight for rank points.", "ランクポイントをかけて対戦します。"},
      {"networkmode_021", "See the rankings.", "ランキングを見ます。"},
      {"networkmode_022", "Search the sessions that match your conditions.", "条件に合うセッションを検索します。"},
      {"networkmode_339", "Create a session and wait for an opponent.", "セッションを作成して対戦相手を待ちます。"},
      {"networkmode_341", "Join the best session at once.", "最適なセッションにすぐ参加します。"},
      {"networkmode_1001", "Create Session", "セッション作成"},
      {"networkmode_1002", "Search Sessions", "セッション検索"},
      {"networkmode_1003", "Quick Match", "クイックマッチ"},
      {"networkmode_1100", "Time Limit", "制限時間"},
      {"networkmode_1103", "Rounds", "ラウンド数"},
      {"networkmode_1107", "Host", "ホスト"},
      {"networkmode_1111", "Search", "検索"},
      {"networkmode_1113", "Any", "指定なし"},
      {"networkmode_056", "Create", "作成する"},
      {"networkmode_057", "Search", "検索する"},
      {"networkmode_058", "On", "オン"},
      {"networkmode_059", "Off", "オフ"},
      {"networkmode_060", "Fighter Setting", "キャラクター設定"},
      {"networkmode_167", "Same Area", "同じ地域"},
      {"networkmode_168", "Any Area", "すべての地域"},
      {"networkmode_169", "Search every area? The connection may be slow.", "すべての地域を検索しますか？"},
      {"networkmode_173", "Set", "設定する"},
      {"networkmode_184", "Accept players of every area? The connection may be slow.",
       "すべての地域から募集しますか？"},
      {"networkmode_430", "Area", "地域"},
      {"networkmode_535", "Set the conditions of your session.", "セッションの条件を設定してください。"},
      {"networkmode_536", "Set the conditions of the search.", "検索条件を設定してください。"},
      {"networkmode_537", "Set the conditions of the player match search.",
       "プレイヤーマッチの検索条件を設定してください。"},
      {"practice_m000", "Train While Waiting", "トレーニングで待つ"},
      {"practice_m001", "Create", "作成"},
      {"practice_m002", "Train while you wait for an opponent.", "対戦相手を待つ間トレーニングします。"},
      {"practice_m003", "Watch for the opponent's arrival?", "対戦相手の到着を知らせますか？"},
      {"practice_m004", "Yes", "はい"},
      {"practice_m005", "No", "いいえ"},
      {"stage_sel_rank_preset_01", "Rank Match Preset", "ランクマッチプリセット"},
      {"stage_sel_rank_preset_05", "Set the fighters of your ranked matches.",
       "ランクマッチのキャラクターを設定します。"},
      {"stage_sel_rank_preset_07", "Set a rank match preset first.", "先にランクマッチプリセットを設定してください。"},
      {"stage_sel_rank_preset_15", "Your fighter's setting stays on. Search anyway?",
       "キャラクター設定がオンです。検索しますか？"},
      {"stage_sel_rank_preset_16", "Your fighter's setting stays on. Create anyway?",
       "キャラクター設定がオンです。作成しますか？"},
      {"stage_sel_rank_preset_17", "A fighter of the preset is not available.",
       "プリセットのキャラクターが使えません。"},
      {"stage_sel_rank_preset_18", "Change the rank match preset.", "ランクマッチプリセットを変更します。"},
      {"online_mission_sys_013", "Take on the online missions.", "オンラインミッションに挑戦します。"},
  };
  return texts;
}

}  // namespace testsupport
