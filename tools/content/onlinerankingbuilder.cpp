#include "onlinerankingbuilder.h"

#include <cstdio>
#include <string>
#include <vector>

#include "playercardbuilder.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

Box RankingRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return Box{{x0, y0, z}, {x1, y1, z}, colour};
}

constexpr float kListLeft = 140.0f, kListRight = kRankingBarX - 20.0f;
constexpr float kHeaderY = 160.0f;
// A line's half width around its node.
constexpr float kLineHalf = (kListRight - kListLeft) / 2;

// One clump with a model on its root, played by an animation of its name.
void AddPlate(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box& box,
              uint32_t endTime, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, &box, 0);
  b.AddAnm(name, {clump}, endTime, loop);
}

std::vector<Coord> FrameNodes() {
  std::vector<Coord> coords = {{"root"}};
  for (int32_t i = 0; i < 10; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "dmy_ranking_player%02d_cursor", i);
    coords.push_back({name, 0, {kRankingLineX, kRankingLineTop + kRankingLinePitch * static_cast<float>(i), 0}});
  }
  coords.push_back({"dmy_scrollbar_top", 0, {kRankingBarX, kRankingLineTop - 20, -1}});
  coords.push_back({"dmy_scrollbar_bottom", 0, {kRankingBarX, kRankingLineTop + kRankingLinePitch * 9.5f, -1}});
  coords.push_back({"dmy_ranking_button_l1", 0, {kRankingKeyLeftX, kRankingKeyY, -2}});
  coords.push_back({"dmy_ranking_button_r1", 0, {kRankingKeyRightX, kRankingKeyY, -2}});
  coords.push_back({"dmy_txt_ranking_list_position", 0, {kListLeft + 100, kHeaderY, -2}});
  coords.push_back({"dmy_txt_ranking_list_id", 0, {kListLeft + 360, kHeaderY, -2}});
  coords.push_back({"dmy_txt_ranking00_list_rank", 0, {kListRight - 120, kHeaderY, -2}});
  // The card's top left corner: the card stands centred on (640, 380).
  coords.push_back(
      {"dmy_ranking_carddisplay", 0, {640 - kPlayerCardProfileWidth / 2, 380 - kPlayerCardProfileHeight / 2, -20}});
  coords.push_back({"dmy_txt_ranking_carddisplay", 0, {640, 150, -21}});
  return coords;
}

void AddScreenParts(UiFileBuilder& b) {
  // The list frame: a panel behind the ten lines.
  AddPlate(b, "ranking00_region_in", FrameNodes(),
           RankingRect(kListLeft - 10, kHeaderY - 24, kListRight + 10, kRankingLineTop + kRankingLinePitch * 9.6f, 0,
                       0x18203CE0u),
           300, false);
  AddPlate(b, "ranking_bg_online_loop", {{"root"}}, RankingRect(0, 0, 1280, 720, 2, 0x0C1224FFu), 3000, true);
  AddPlate(b, "ranking_base_region", {{"root"}},
           RankingRect(kListLeft - 10, 90, kListRight + 10, 130, 0.5f, 0x26305AF0u), 300, false);
  AddPlate(b, "ranking_base_campaign", {{"root"}},
           RankingRect(kListLeft - 10, 90, kListRight + 10, 130, 0.5f, 0x5A3026F0u), 300, false);
  // The lobby bar across the top, its label node on the left.
  AddPlate(b, "dmy_online_lobby_bar00_in", {{"root"}, {"dmy_online_lobby_bar_txt", 0, {120, 40, -1}}},
           RankingRect(0, 20, 1280, 60, 0.2f, 0x303C70F0u), 300, false);
  // One line: the plate, the mark of the own entry on its left, the place,
  // the name, the region icon and the points on the right.
  AddPlate(b, "dmy_ranking00_layout_region",
           {{"root"},
            {"dmy_txt_ranking_you", 0, {-kLineHalf + 24, 0, -1}},
            {"dmy_ranking_star", 0, {-kLineHalf + 64, 0, -1}},
            {"dmy_txt_ranking_position", 0, {-kLineHalf + 190, 0, -1}},
            {"dmy_txt_ranking_id", 0, {-kLineHalf + 230, 0, -1}},
            {"dmy_ranking_region", 0, {kLineHalf - 220, 0, -1}},
            {"dmy_txt_ranking_score", 0, {kLineHalf - 20, 0, -1}}},
           RankingRect(-kLineHalf, -18, kLineHalf, 18, 0, 0x2A3866E8u), 300, false);
  AddPlate(b, "ranking_player00_cursor_loop", {{"root"}},
           RankingRect(-kLineHalf - 4, -21, kLineHalf + 4, 21, 0.1f, 0xF0C04060u), 1500, true);
  // The star of places 1, 2 and 3 by frame: gold, silver, bronze.
  std::vector<Box> stars;
  std::vector<std::string> pictures;
  for (uint32_t colour : {0xF0C830FFu, 0xC8D0DCFFu, 0xC07838FFu}) {
    const RulePicture star = StarPicture(48, 48, colour);
    pictures.push_back("ranking_icon_star_f" + std::to_string(pictures.size()) + "_pic");
    b.AddTexture(pictures.back(), star.width, star.height, star.texels);
    stars.push_back(RankingRect(-12, -12, 12, 12, -2, 0xFFFFFFFFu));
  }
  AddUiPictureFrameAnm(b, "ranking_icon_star", {{"root"}}, stars, pictures);
  // The card's frame, over the list.
  AddPlate(b, "ranking_carddisplay_in", {{"root"}}, RankingRect(300, 120, 980, 640, -10, 0x101828F4u), 300, false);
}

void AddScreenTexts(UiFileBuilder& b) {
  AddPlate(b, "ranking_txt_title_online", {{"root"}}, RankingRect(540, 96, 740, 124, 0.3f, 0x4878D0FFu), 300, false);
  AddPlate(b, "ranking_txt_title_friend", {{"root"}}, RankingRect(540, 96, 740, 124, 0.3f, 0x48B070FFu), 300, false);
  AddPlate(b, "online_txt_lobbybar", {{"root"}}, RankingRect(-80, -12, 80, 12, -0.5f, 0x8090C0FFu), 300, false);
}

}  // namespace

std::vector<GameDataFile> BuildOnlineRankingFiles() {
  UiFileBuilder screen(kOnlineRankingFile);
  AddScreenParts(screen);
  UiFileBuilder texts(kOnlineRankingTextFile);
  AddScreenTexts(texts);
  std::vector<GameDataFile> files = {{kOnlineRankingFile, screen.Write()}};
  texts.WriteInto(&files);
  return files;
}

void AddRankingLoadingMark(UiFileBuilder& onlineCommon) {
  AddPlate(onlineCommon, "online_cmn00_load00_loop", {{"root"}}, RankingRect(-20, -6, 20, 6, -1, 0x6070A0C0u), 1500,
           true);
}

std::string RankingPointerAreasXml() {
  const auto rect = [](const char* name, float x, float y) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(static_cast<int32_t>(x) - 30) +
           "</x><y>" + std::to_string(static_cast<int32_t>(y) - 25) + "</y><w>60</w><h>50</h></collision>";
  };
  return rect("ButtonL", kRankingKeyLeftX, kRankingKeyY) + rect("ButtonR", kRankingKeyRightX, kRankingKeyY);
}

const std::vector<OnlineRankingText>& OnlineRankingTexts() {
  static const std::vector<OnlineRankingText> texts = {
      {"networkmode_015", "<string />", "<string />位"},
      {"ranking_003", "There are no entries on this board yet.", "このランキングにはまだ登録がありません。"},
      {"ranking_005", "Downloading the rankings...", "ランキングをダウンロードしています..."},
      {"ranking_012", "Rank", "順位"},
      {"ranking_014", "YOU", "YOU"},
      {"ranking_017", "You have no friends to list.", "表示できるフレンドがいません。"},
      {"campaign_sys_0008", "Score", "スコア"},
      {"networkmode_1201", "The player card of this player.", "このプレイヤーのプレイヤーカードです。"},
      {"customize_t002", "Player Card", "プレイヤーカード"},
  };
  return texts;
}

}  // namespace testsupport
