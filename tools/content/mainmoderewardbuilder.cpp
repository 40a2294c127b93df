#include "mainmoderewardbuilder.h"

#include <string>

#include "anmchunkwriter.h"
#include "rewardiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kGoldPopupEnd = 0xFFFFFFFFu;

UiFileBuilder::Box GoldPopupRect(float halfWidth, float halfHeight, uint32_t colour, float z) {
  return UiFileBuilder::Box{{-halfWidth, -halfHeight, z}, {halfWidth, halfHeight, z}, colour};
}

// A panel on coord 1 ("body") under a root at (x, y), with nodes hanging on
// the body; played by an animation of the same name that opens the body
// vertically when openTime is not 0.
void AddGoldPopupPanel(UiFileBuilder& b, const std::string& name, float x, float y, float halfWidth, float halfHeight,
                       uint32_t colour, const std::vector<UiFileBuilder::Coord>& nodes, uint32_t openTime) {
  std::vector<UiFileBuilder::Coord> coords{{"root", 0xFFFF, {x, y, 0.0f}}, {"body", 0}};
  for (UiFileBuilder::Coord node : nodes) {
    node.parent = 1;
    coords.push_back(node);
  }
  const uint32_t clump =
      b.AddClumpWithModels(name, coords, {{name + "_panel", 1, GoldPopupRect(halfWidth, halfHeight, colour, -0.2f)}});
  if (openTime == 0) {
    b.AddAnm(name, {clump}, 100, false);
    return;
  }
  b.AddAnm(name, {clump}, openTime, false,
           {{0, 1, {AnmFrameCurve(2, 6, {{0, {1, 0.05f, 1}}, {openTime, {1, 1, 1}}, {kGoldPopupEnd, {1, 1, 1}}})}}});
}

void AddGoldPopupSquare(UiFileBuilder& b, const std::string& name, float half, uint32_t colour, uint32_t endTime,
                        bool loop) {
  const UiFileBuilder::Box box = GoldPopupRect(half, half, colour, -1.0f);
  b.AddAnm(name, {b.AddClump(name, {{"root"}}, &box, 0)}, endTime, loop);
}

// The reward icon: frame n (100 time units each) shows the picture of
// reward kind n on a badge of colour n; one coord per frame, scaled to
// nothing away from it.
void AddRewardIconFrames(UiFileBuilder& b, const std::string& name, const std::vector<uint32_t>& colours, float half) {
  std::vector<UiFileBuilder::Box> frames;
  std::vector<std::string> pictures;
  const uint16_t size = static_cast<uint16_t>(half * 4.0f / 3.0f);
  for (size_t kind = 0; kind < colours.size(); ++kind) {
    frames.push_back(GoldPopupRect(half, half, 0xFFFFFFFFu, -1.0f));
    pictures.push_back(name + "_pic" + std::to_string(kind));
    const RulePicture p = RewardIconPicture(size, size, static_cast<int>(kind), colours[kind]);
    b.AddTexture(pictures.back(), p.width, p.height, p.texels);
  }
  AddUiPictureFrameAnm(b, name, {{"root"}}, frames, pictures);
}

}  // namespace

void AddMainModeRewardParts(UiFileBuilder& b) {
  // The nodes that carry texts and icons stand 1 in front of their panel
  // (smaller z is nearer), so that what follows them is drawn over it.
  // The popup: title at the top, the gained and owned gold below it, the
  // six lines down the lower half.
  std::vector<UiFileBuilder::Coord> nodes{{"dmy_title", 0, {0, -200, -1}},
                                          {"dmy_txt_get_gold", 0, {-360, -140, -1}},
                                          {"dmy_num_get_gold", 0, {360, -140, -1}},
                                          {"dmy_txt_have_gold", 0, {-360, -95, -1}},
                                          {"dmy_num_have_gold", 0, {360, -95, -1}}};
  for (int32_t i = 1; i <= 6; ++i)
    nodes.push_back({"dmy_reward" + std::to_string(i), 0, {0, -40.0f + 42.0f * static_cast<float>(i - 1), -1}});
  AddGoldPopupPanel(b, "cmn_reward_gold_window_in", 640, 360, kGoldPopupHalfWidth, kGoldPopupHalfHeight,
                    kGoldPopupColour, nodes, kGoldPopupOpenTime);
  // The rank windows stand at the popup's upper right.
  const UiFileBuilder::Box rankBox{{980, 110, -1}, {1060, 190, -1}, 0xFFFFFFFFu};
  const struct {
    const char* name;
    uint32_t colour;
  } ranks[] = {{"cmn_reward_gold_window_lank_s", kGoldRankSColour},
               {"cmn_reward_gold_window_lank_a", kGoldRankAColour},
               {"cmn_reward_gold_window_lank_b", kGoldRankBColour}};
  for (const auto& r : ranks) {
    const RulePicture window = RankWindowPicture(64, 64, r.colour);
    const std::string picture = std::string(r.name) + "_pic";
    b.AddTexture(picture, window.width, window.height, window.texels);
    b.AddAnm(r.name, {b.AddPictureClump(r.name, {{"root"}}, rankBox, picture)}, kGoldPopupOpenTime, false);
  }
  // The sparkle is a line of light just under the rank window.
  const UiFileBuilder::Box sparkle{{970, 196, -1.5f}, {1070, 206, -1.5f}, 0xFFFFFFFFu};
  const RulePicture glints = SparkleBarPicture(128, 16);
  b.AddTexture("cmn_reward_gold_window_lank_eff_pic", glints.width, glints.height, glints.texels);
  b.AddAnm("cmn_reward_gold_window_lank_eff",
           {b.AddPictureClump("cmn_reward_gold_window_lank_eff", {{"root"}}, sparkle,
                              "cmn_reward_gold_window_lank_eff_pic")},
           3000, true);

  // A line: a band with the text at its left, the number at its right and
  // the rank letter's slot beside the number.
  const uint32_t line =
      b.AddClumpWithModels("dmy_cmn_txt_reward_gold",
                           {{"root"},
                            {"dmy_txt_reward", 0, {-360, 0, -1}},
                            {"dmy_num_reward", 0, {360, 0, -1}},
                            {"dmy_txt_grade", 0, {240, -330, -1}}},
                           {{"dmy_cmn_txt_reward_gold_band", 0, GoldPopupRect(380, 18, kGoldLineColour, -0.4f)}});
  b.AddAnm("dmy_cmn_txt_reward_gold", {line}, kGoldLineTime, false);

  // The gold coin beside an amount of gold to be won (the online missions'
  // reward).
  const RulePicture coin = CoinPicture(48, 48);
  b.AddTexture("cmn_reward_icon_gold_pic", coin.width, coin.height, coin.texels);
  b.AddAnm("cmn_reward_icon_gold",
           {b.AddPictureClump("cmn_reward_icon_gold", {{"root"}}, GoldPopupRect(12, 12, 0xFFFFFFFFu, -1.0f),
                              "cmn_reward_icon_gold_pic")},
           100, false);

  // The owned-gold window: a plate whose number node is at its right end.
  const uint32_t xo =
      b.AddClumpWithModels("cmn_xooint_window00", {{"root"}, {"dmy_g_point", 0, {140, 0, -1}}},
                           {{"cmn_xooint_window00_plate", 0, GoldPopupRect(160, 24, kXoWindowColour, -0.2f)}});
  (void)xo;

  // The mission reward window and its layouts, centred on their position.
  AddGoldPopupPanel(b, "cmn_menu_getwindow_window01", 0, 0, 420, 180, kMissionRewardWindowColour,
                    {{"dmy_title", 0, {0, -140, -1}}}, 0);
  const uint32_t layout =
      b.AddClump("dmy_cmn_menu_getwindow_layout01", {{"root"},
                                                     {"dmy_txt_getwindow00_title", 0, {-380, -140, -1}},
                                                     {"dmy_txt_getwindow00_ownership", 0, {-380, 130, -1}},
                                                     {"dmy_txt_getwindow_totalnum", 0, {380, 130, -1}}});
  b.AddAnm("dmy_cmn_menu_getwindow_layout01", {layout}, 100, false);
  const uint32_t row = b.AddClumpWithModels(
      "dmy_cmn_menu_getwindow_layout00",
      {{"root"},
       {"dmy_check", 0, {-380, -80, -1}},
       {"dmy_txt_misson_title", 0, {-340, -80, -1}},
       {"dmy_item_title", 0, {60, -80, -1}},
       {"dmy_item_name", 0, {380, -80, -1}},
       {"dmy_row_band", 0, {0, -80, 0}}},
      {{"dmy_cmn_menu_getwindow_layout00_band", 5, GoldPopupRect(400, 20, kMissionRewardRowColour, -0.4f)}});
  b.AddAnm("dmy_cmn_menu_getwindow_layout00", {row}, 100, false);

  // The reward notice's layout on the window's centre: the icon at the
  // left, the reward's name below the middle, the message above it.
  const uint32_t notice = b.AddClump("dmy_cmn_reward_layout", {{"root"},
                                                               {"dmy_reward_icon", 0, {0, -60, -1}},
                                                               {"dmy_txt_reward", 0, {0, 80, -1}},
                                                               {"dmy_txt", 0, {0, -150, -1}}});
  b.AddAnm("dmy_cmn_reward_layout", {notice}, 100, false);
  AddRewardIconFrames(b, "cmn_reward_icon", kRewardIconColours, 48.0f);
  AddGoldPopupSquare(b, "cmn_reward_eff_in", 70.0f, 0xFFF0A080u, 600, false);
  AddGoldPopupSquare(b, "cmn_reward_eff_loop", 64.0f, 0xFFE07060u, 3000, true);
}

void AddMainModeRewardTexts(UiFileBuilder& b) {
  const UiFileBuilder::Box get{{0, -10, -1}, {120, 10, -1}, 0xC8F0C8FFu};
  b.AddAnm("cmn_txt_get_gold", {b.AddClump("cmn_txt_get_gold", {{"txt"}}, &get, 0)}, 100, false);
  const UiFileBuilder::Box have{{0, -10, -1}, {120, 10, -1}, 0xF0E0A0FFu};
  b.AddAnm("cmn_txt_have_gold", {b.AddClump("cmn_txt_have_gold", {{"txt"}}, &have, 0)}, 100, false);
}

const std::vector<MainModeRewardText>& MainModeRewardTexts() {
  static const std::vector<MainModeRewardText> texts = {
      {"reward_gold_battle_clear", "Clear bonus", "クリアボーナス"},
      {"reward_gold_sm4", "Sub-mission <string /> bonus", "サブミッション<string />ボーナス"},
      {"reward_gold_sm", "Mission rewards", "ミッション報酬"},
      {"main_mode_t039", "Sort", "並び替え"},
      {"main_mode_t040", "Acquired first", "獲得済みを先に"},
      {"main_mode_t041", "Not acquired first", "未獲得を先に"},
      {"main_mode_t042", "Show gold rewards", "ゴールド報酬を表示"},
      {"main_mode_t043", "List order", "リスト順"},
  };
  return texts;
}

}  // namespace testsupport
