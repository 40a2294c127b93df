#include "rewardwindowbuilder.h"

#include <string>

#include "anmchunkwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr float kOpenScaleFrom = 0.05f;

Box Rect(float halfWidth, float halfHeight, uint32_t colour, float z = 0.0f) {
  return Box{{-halfWidth, -halfHeight, z}, {halfWidth, halfHeight, z}, colour};
}

// A panel centred on the screen: coord 0 ("root") stands at the centre, the
// panel and the nodes hang on coord 1 ("body"), whose animation opens it
// vertically. `models` adds pieces on nodes (coord 2 is the first node).
void AddPanel(UiFileBuilder& b, const std::string& name, float halfWidth, float halfHeight,
              const std::vector<Coord>& nodes, std::vector<UiFileBuilder::Part> models) {
  std::vector<Coord> coords{{"root", 0xFFFF, {kRewardWindowCentreX, kRewardWindowCentreY, 0.0f}}, {"body", 0}};
  for (Coord node : nodes) {
    node.parent = 1;
    coords.push_back(node);
  }
  // The panel stands a little in front of the shade at the window's depth.
  models.insert(models.begin(), {name + "_panel", 1, Rect(halfWidth, halfHeight, kRewardWindowColour, -0.2f)});
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  b.AddAnm(
      name, {clump}, kRewardWindowOpenTime, false,
      {{0,
        1,
        {AnmFrameCurve(2, 6, {{0, {1, kOpenScaleFrom, 1}}, {kRewardWindowOpenTime, {1, 1, 1}}, {kEnd, {1, 1, 1}}})}}});
}

// A square of one colour played by an animation of the same name.
void AddSquare(UiFileBuilder& b, const std::string& name, float half, uint32_t colour, uint32_t endTime, bool loop) {
  const Box box = Rect(half, half, colour, -1.0f);
  b.AddAnm(name, {b.AddClump(name, {{"root"}}, &box, 0)}, endTime, loop);
}

}  // namespace

void AddRewardWindowParts(UiFileBuilder& b) {
  // The item window: title, message, item name on its band, the second line
  // at the lower right, the icon at the left.
  AddPanel(b, "cmn_menu_getwindow00_itemget_in", kItemWindowHalfWidth, kItemWindowHalfHeight,
           {{"dmy_txt_getwindow00_title", 0, {0, -120, 0}},
            {"dmy_txt_getwindow00_txt", 0, {40, -55, 0}},
            {"dmy_txt_getwindow00_item", 0, {0, 30, 0}},
            {"dmy_txt_getwindow_get", 0, {330, 120, 0}},
            {"dmy_getwindow_icon_big", 0, {-290, -55, 0}}},
           {{"cmn_menu_getwindow00_itemget_in_band", 4, Rect(350, 24, kRewardNameBandColour, -0.5f)}});
  // The point window: labels at the left, numbers at the right, the grade
  // row and the bonus icon at the bottom, the trend icon beside the gain.
  AddPanel(b, "cmn_menu_getwindow00_pointget_in", kPointWindowHalfWidth, kPointWindowHalfHeight,
           {{"dmy_txt_getwindow00_title", 0, {0, -140, 0}},
            {"dmy_txt_getwindow00_getgold", 0, {-330, -70, 0}},
            {"dmy_txt_getwindow_getnum", 0, {290, -70, 0}},
            {"dmy_txt_getwindow00_ownership", 0, {-330, -10, 0}},
            {"dmy_txt_getwindow_totalnum", 0, {290, -10, 0}},
            {"dmy_txt_getwindow_total", 0, {-330, 40, 0}},
            {"dmy_getwindow_lank", 0, {-260, 120, 0}},
            {"dmy_getwindow_lankeff", 0, {-260, 120, 0}},
            {"dmy_getwindow_lanktxt", 0, {-140, 120, 0}},
            {"dmy_getwindow_icon_qoj", 0, {280, 120, 0}},
            {"dmy_getwindow_icon_small", 0, {335, -70, 0}}},
           {});
  AddSquare(b, "cmn_menu_getwindow_icon_item00", 40, 0xF0C040FFu, kItemIconEndTime, false);
  AddSquare(b, "cmn_menu_getwindow_lank_s", 32, 0xFFD040FFu, 1000, false);
  AddSquare(b, "cmn_menu_getwindow_lank_a", 32, 0xE04040FFu, 1000, false);
  AddSquare(b, "cmn_menu_getwindow_lank_b", 32, 0x4080E0FFu, 1000, false);
  AddSquare(b, "cmn_menu_getwindow_lank_eff", 44, 0xFFFFFF60u, 3000, true);
  AddSquare(b, "cmn_menu_getwindow_icon00_up", 12, 0x40D060FFu, 1000, false);
  AddSquare(b, "cmn_menu_getwindow_icon00_down", 12, 0xD04040FFu, 1000, false);
}

void AddRewardWindowTexts(UiFileBuilder& b) {
  // The grade's lettering, one frame of 100 units per grade (S, A, B, C,
  // D): each frame shows only its own part ("cmn_txt_getwindow_lank_<g>",
  // the word table's "Rank S" and so on).
  const std::string name = "cmn_txt_getwindow_lank";
  std::vector<Coord> coords = {{"txt"}};
  std::vector<UiFileBuilder::Part> models;
  for (uint32_t g = 0; g < 5; ++g) {
    coords.push_back({name + "_" + std::to_string(g), 0});
    models.push_back({name + "_" + std::to_string(g) + "_model", g + 1, Box{{0, -18, -1}, {170, 18, -1}, 0xF0F0F0FFu}});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  const std::vector<float> on = {1, 1, 1}, off = {0, 0, 0};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint32_t g = 0; g < 5; ++g) {
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    const uint32_t at = g * 100;
    if (at > 0) keys.push_back({0, off}), keys.push_back({at - 1, off});
    keys.push_back({at, on});
    keys.push_back({at + 99, on});
    keys.push_back({at + 100, off});
    keys.push_back({kEnd, off});
    curves.push_back({0, static_cast<uint16_t>(g + 1), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, 500, false, curves);
}

GameDataFile BuildArcadeIconFile() {
  UiFileBuilder b(kArcadeIconFile);
  AddSquare(b, "arcade_icon03_qoj", 24, 0xFF80C0FFu, 3000, true);
  // The mode select's arcade bonus mark.
  AddSquare(b, "arcade_icon01_qoj", 14, 0xFFD040FFu, 3000, true);
  // The character select's challenge mark on the arcade rank frame.
  AddSquare(b, "arcade_icon02_qoj", 14, 0xFF60A0FFu, 3000, true);
  return {kArcadeIconFile, b.Write()};
}

const std::vector<RewardWindowText>& RewardWindowTexts() {
  static const std::vector<RewardWindowText> texts = {
      // The item window's titles.
      {"reward_item", "Item obtained", "アイテム獲得"},
      {"reward_medal", "Medal obtained", "メダル獲得"},
      {"reward_medal_grow", "Medal upgraded", "メダル強化"},
      {"reward_medal_combine", "Medals combined", "メダル合成"},
      {"reward_cs_bonus_item", "Bonus item", "ボーナスアイテム"},
      {"reward_cs_bonus_word", "Bonus word", "ボーナスワード"},
      {"campaign_event_sys_066", "Event reward", "イベント報酬"},
      // The point window's titles and labels.
      {"reward_gold_battle", "Battle reward", "バトル報酬"},
      {"reward_gold_clear", "Clear reward", "クリア報酬"},
      {"reward_gold_sm1", "Mission reward", "ミッション報酬"},
      {"reward_gold_sm2", "Mission reward", "ミッション報酬"},
      {"reward_gold_sm3", "Mission reward", "ミッション報酬"},
      {"reward_gold_network", "Online battle reward", "オンラインバトル報酬"},
      {"reward_cs", "Customize points", "カスタマイズポイント"},
      {"reward_cs_battle", "Battle customize points", "バトル報酬ポイント"},
      {"reward_cs_ghost", "Ghost battle points", "ゴーストバトル報酬"},
      {"arcade_result_014", "Arcade reward", "アーケード報酬"},
      {"reward_gold_tournament", "Tournament reward", "トーナメント報酬"},
      {"reward_gold_tournament_bonus", "Tournament prize", "トーナメント賞金"},
      {"reward_gold_team", "Team battle reward", "チームバトル報酬"},
      {"reward_gold_endless", "Endless battle reward", "エンドレスバトル報酬"},
      {"reward_gold_endless_bonus", "Bonus for %d wins", "%d連勝ボーナス"},
      {"reward_point", "Gold earned", "獲得ゴールド"},
      {"possession_gold", "Gold held", "所持ゴールド"},
      {"reward_bp", "BP earned", "獲得BP"},
      {"total_bp", "Total BP", "合計BP"},
      {"possession_cs", "Points held", "所持ポイント"},
  };
  return texts;
}

}  // namespace testsupport
