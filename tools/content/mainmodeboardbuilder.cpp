#include "mainmodeboardbuilder.h"

#include <cstdio>
#include <string>

#include "anmchunkwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kMainModeKeyEnd = 0xFFFFFFFFu;

UiFileBuilder::Box MainModeRect(float x0, float y0, float x1, float y1, uint32_t colour, float z) {
  return UiFileBuilder::Box{{x0, y0, z}, {x1, y1, z}, colour};
}

// An animation whose frame n (100 time units each) shows the box in colour
// n: one model coord per frame, scaled to nothing away from its frame. The
// node coords hang on the root.
void AddMainModeFrames(UiFileBuilder& b, const std::string& name, const UiFileBuilder::Box& box,
                       const std::vector<uint32_t>& colours, const std::vector<UiFileBuilder::Coord>& nodes) {
  std::vector<UiFileBuilder::Coord> coords{{"root"}};
  for (UiFileBuilder::Coord node : nodes) {
    node.parent = 0;
    coords.push_back(node);
  }
  const uint32_t first = static_cast<uint32_t>(coords.size());
  std::vector<UiFileBuilder::Part> models;
  const uint32_t count = static_cast<uint32_t>(colours.size());
  for (uint32_t n = 0; n < count; ++n) {
    coords.push_back({name + "_f" + std::to_string(n), 0});
    UiFileBuilder::Box frame = box;
    frame.colour = colours[n];
    models.push_back({name + "_f" + std::to_string(n) + "_model", first + n, frame});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  const std::vector<float> off{0, 0, 1}, on{1, 1, 1};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint32_t n = 0; n < count; ++n) {
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (n > 0) {
      keys.push_back({0, off});
      keys.push_back({n * 100 - 1, off});
    }
    keys.push_back({n * 100, on});
    if (n + 1 < count) {
      keys.push_back({n * 100 + 99, on});
      keys.push_back({n * 100 + 100, off});
    }
    keys.push_back({kMainModeKeyEnd, keys.back().second});
    curves.push_back({0, static_cast<uint16_t>(first + n), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, count > 1 ? (count - 1) * 100 : 100, false, curves);
}

// The reward kinds' icon colours (kinds 0..10).
constexpr uint32_t kMainModeRewardIconColours[11] = {0xF0C040FFu, 0x40C0F0FFu, 0xC060F0FFu, 0x60E060FFu,
                                                     0xF08040FFu, 0xF04080FFu, 0x80F0C0FFu, 0xE0E0E0FFu,
                                                     0xA0A0F0FFu, 0xF0F0A0FFu, 0xA0F0F0FFu};
constexpr uint32_t kMainModeGreyIcon = 0x606060FFu;

}  // namespace

void AddMainModeRewardListParts(UiFileBuilder& b) {
  // The opening: the window's node at the screen centre; the window comes
  // in over kRewardListOpenTime.
  const uint32_t in = b.AddClump(
      "rewardlist_dmy_in", {{"root"}, {"dmy_bg", 0, {640, 360, 0}}, {"dmy_window", 0, {kRewardListCentreX, 380, 0}}});
  b.AddAnm("rewardlist_dmy_in", {in}, kRewardListOpenTime, false);

  // The window, its rows 110 apart from y 160 (screen), the page header at
  // its top, the scroll bar at its right and the page keys at its corners.
  std::vector<UiFileBuilder::Coord> nodes = {{"root"},
                                             {"dmy_list_type", 0, {-300, -270, -1}},
                                             {"dmy_page", 0, {420, -270, -1}},
                                             {"dmy_scrollbar00_top", 0, {540, -220, -1}},
                                             {"dmy_scrollbar00_bottom", 0, {540, 240, -1}},
                                             {"dmy_l1", 0, {-520, -270, -1}},
                                             {"dmy_r2", 0, {520, -270, -1}}};
  for (int32_t i = 0; i < 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "dmy_list_bar_%02d", i);
    nodes.push_back({name, 0, {0, kRewardListFirstRowY - 380 + kRewardListRowPitch * static_cast<float>(i), -1}});
  }
  const UiFileBuilder::Box window = MainModeRect(-570, -300, 570, 300, kRewardListWindowColour, 0.0f);
  b.AddAnm("rewardlist_window00", {b.AddClump("rewardlist_window00", nodes, &window, 0)}, 100, false);

  // A row: the icon at its left, the title above the reward text, the
  // label and the stamp at its right.
  const UiFileBuilder::Box bar = MainModeRect(-kRewardListRowWidth / 2, -kRewardListRowHeight / 2,
                                              kRewardListRowWidth / 2, kRewardListRowHeight / 2, 0, -0.5f);
  AddMainModeFrames(b, "rewardlist_bar00", bar, {kRewardListBarColour, kRewardListCursorColour},
                    {{"dmy_reward_icon", 0, {-480, 0, -1}},
                     {"dmy_mission_l", 0, {-420, -22, -1}},
                     {"dmy_mission_r", 0, {330, -22, -1}},
                     {"dmy_reward_txt", 0, {-420, 22, -1}},
                     {"dmy_clear", 0, {440, 0, -1}}});
  const UiFileBuilder::Box icon = MainModeRect(-30, -30, 30, 30, 0, -1.0f);
  for (int32_t k = 0; k < 11; ++k) {
    char name[32];
    std::snprintf(name, sizeof(name), "main_info_reward_s_%02d", k + 1);
    AddMainModeFrames(b, name, icon, {kMainModeRewardIconColours[k], kMainModeGreyIcon}, {});
  }
}

void AddMainModeTextParts(UiFileBuilder& b) {
  const UiFileBuilder::Box stamp = MainModeRect(-40, -30, 40, 30, kRewardListStampColour, -1.5f);
  b.AddAnm("main_txt_clear2", {b.AddClump("main_txt_clear2", {{"root"}}, &stamp, 0)}, 200, false);
}

std::vector<GameDataFile> BuildMainModeUiFiles() {
  UiFileBuilder main(kMainModeUiFile);
  AddMainModeRewardListParts(main);
  UiFileBuilder text(kMainModeTextUiFile);
  AddMainModeTextParts(text);
  return {{kMainModeUiFile, main.Write()}, {kMainModeTextUiFile, text.Write()}};
}

std::string MainModePointerSetXml() {
  const auto rect = [](const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
           "</y><w>" + std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
  };
  std::string xml = "<set><name>kxUiMainModeRewardList</name><_array num=\"7\">";
  for (int32_t i = 0; i < 5; ++i)
    xml += rect("RewardList", static_cast<int32_t>(kRewardListCentreX - kRewardListRowWidth / 2),
                static_cast<int32_t>(kRewardListFirstRowY + kRewardListRowPitch * static_cast<float>(i) -
                                     kRewardListRowHeight / 2),
                static_cast<int32_t>(kRewardListRowWidth), static_cast<int32_t>(kRewardListRowHeight));
  xml += rect("ButtonL", 80, 70, 100, 80);
  xml += rect("ButtonR", 1100, 70, 100, 80);
  xml += "</_array></set>";
  return xml;
}

const std::vector<MainModeBoardText>& MainModeBoardTexts() {
  static const std::vector<MainModeBoardText> texts = {
      {"cmn_part", "Part <string />", "第<string />部"},
      {"cmn_part_title_01", "The Castle Road", "城への道"},
      {"cmn_part_title_02", "The Harbour", "港"},
      {"cmn_part_title_03", "The Old Forest", "古の森"},
      {"cmn_part_title_04", "The Desert", "砂漠"},
      {"cmn_part_title_05", "The Ruins", "遺跡"},
      {"cmn_part_title_06", "The Mountain", "山"},
      {"cmn_part_title_07", "The Capital", "都"},
      {"cmn_part_title_08", "The Last Gate", "最後の門"},
      {"cmn_unknown", "???", "？？？"},
      {"main_mode_t007", "Info", "情報"},
      {"main_mode_t008", "Rewards", "報酬"},
      {"main_mode_t010", "Cleared", "クリア"},
      {"main_mode_t011", "Rewards", "報酬一覧"},
      {"main_mode_t012", "Item", "アイテム"},
      {"main_mode_t013", "Gold", "ゴールド"},
      {"main_mode_t015", "Dictionary", "辞典"},
      {"main_mode_t017", "Title", "称号"},
      {"main_mode_t031", "Clears", "クリア状況"},
      {"main_mode_t032", "Missions", "ミッション"},
      {"main_mode_t033", "Difficulty", "難易度"},
      {"main_mode_t034", "Rewards", "報酬"},
      {"main_mode_t035", "Costume", "コスチューム"},
      {"main_mode_t036", "Colour", "カラー"},
      {"main_mode_t044", "Picture", "画像"},
      {"main_mode_h006", "The missions of this panel and their rewards.", "このパネルのミッションと報酬です。"},
      {"main_mode_h007", "Rewards for your progress through the main mode.", "メインモードの進行に応じた報酬です。"},
      {"main_mode_re_t001", "Clear <string /> panels", "パネルを<string />枚クリア"},
      {"main_mode_re_t002", "Achieve <string /> missions", "ミッションを<string />個達成"},
      {"main_mode_re_t003", "Complete part 1", "第1部をコンプリート"},
      {"main_mode_re_t004", "Complete part 2", "第2部をコンプリート"},
      {"main_mode_re_t005", "Complete part 3", "第3部をコンプリート"},
      {"main_mode_re_t006", "Complete part 4", "第4部をコンプリート"},
      {"main_mode_re_t007", "Complete part 5", "第5部をコンプリート"},
      {"main_mode_re_t008", "Complete part 6", "第6部をコンプリート"},
      {"main_mode_re_t009", "Complete part 7", "第7部をコンプリート"},
      {"main_mode_re_t010", "Complete part 8", "第8部をコンプリート"},
      {"main_mode_re_t012", "Panel rewards", "パネル報酬"},
      {"main_mode_re_t013", "Part rewards", "部の報酬"},
      {"main_mode_re_t014", "Mission rewards", "ミッション報酬"},
      {"main_mode_re_t015", "Complete the side board", "サイドボードをコンプリート"},
      {"main_mode_q000", "Start this battle?", "このバトルを始めますか？"},
      {"gallery_shop_category000", "Art", "イラスト"},
      {"gallery_shop_category001", "Music", "音楽"},
      {"gallery_shop_category003", "Model", "モデル"},
  };
  return texts;
}

}  // namespace testsupport
