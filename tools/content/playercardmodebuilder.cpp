#include "playercardmodebuilder.h"

#include <cstdio>

#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kCardModePass = 600;
using CardModeBox = UiFileBuilder::Box;
using CardModeCoord = UiFileBuilder::Coord;

CardModeBox CardModeRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddCardModeAnm(UiFileBuilder& b, const std::string& name, const std::vector<CardModeCoord>& coords,
                    const CardModeBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

std::string CardModeRowNode(const char* format, int32_t i) {
  char node[32];
  std::snprintf(node, sizeof node, format, i);
  return node;
}

std::string CardModeArea(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  return std::string("<collision><name>") + name + "</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
         "</y><w>" + std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
}

}  // namespace

void AddPlayerCardModeLayouts(UiFileBuilder& layout, UiFileBuilder& text) {
  // The own card stands left of the lists.
  AddCardModeAnm(layout, "dmy_gallery_playercard_edit_in",
                 {{"root"},
                  {"dmy_card", 0, {80, 160, 0}},
                  {"dmy_window", 0, {kPlayerCardRowX, kPlayerCardTitleRowTop, 0}},
                  {"dmy_title_bg", 0, {kPlayerCardRowX, 130, 0}},
                  {"dmy_arrow_l", 0, {kPlayerCardRowX - 40, 380, 0}, {0, 0, 180}},
                  {"dmy_arrow_r", 0, {kPlayerCardRowX + 460, 380, 0}},
                  {"dmy_page", 0, {kPlayerCardRowX + 420, 600, 0}}},
                 nullptr, kCardModePass, false);
  const CardModeBox black = CardModeRect(0, 0, 1280, 720, 90, 0x101018C0u);
  AddCardModeAnm(layout, "customize_bg_black00_in", {{"root"}}, &black, kCardModePass, false);
  AddCardModeAnm(layout, "dmy_gallery_playercard_title_in", {{"root"}, {"dmy_title", 0, {80, 90, 0}}}, nullptr,
                 kCardModePass, false);
  std::vector<CardModeCoord> bars = {{"root"}};
  for (int32_t i = 0; i < 2; ++i)
    bars.push_back({CardModeRowNode("dmy_bar%02d", i),
                    0,
                    {kPlayerCardBarX, kPlayerCardBarTop + kPlayerCardBarPitch * static_cast<float>(i), 0}});
  AddCardModeAnm(layout, "dmy_gallery_playercard_top_in", bars, nullptr, kCardModePass, false);
  std::vector<CardModeCoord> friends = {{"root"},
                                        {"dmy_title_bg", 0, {kPlayerCardRowX, 100, 0}},
                                        {"dmy_lock_bg", 0, {kPlayerCardRowX + 300, 100, 0}},
                                        {"dmy_arrow_l", 0, {kPlayerCardRowX - 40, 360, 0}, {0, 0, 180}},
                                        {"dmy_arrow_r", 0, {kPlayerCardRowX + 460, 360, 0}},
                                        {"dmy_page", 0, {kPlayerCardRowX + 420, 640, 0}}};
  for (int32_t i = 0; i < 5; ++i)
    friends.push_back({CardModeRowNode("dmy_plate%02d", i),
                       0,
                       {kPlayerCardRowX, kPlayerCardFriendRowTop + kPlayerCardRowPitch * static_cast<float>(i), 0}});
  AddCardModeAnm(layout, "dmy_gallery_playercard_friendcard_in", friends, nullptr, kCardModePass, false);
  std::vector<CardModeCoord> plates = {{"root"}};
  for (int32_t i = 0; i < 4; ++i) {
    plates.push_back({CardModeRowNode("dmy_plate%02d", i), 0, {0, kPlayerCardRowPitch * static_cast<float>(i), 0}});
    plates.push_back(
        {CardModeRowNode("dmy_newicon_%02d", i), 0, {400, kPlayerCardRowPitch * static_cast<float>(i) - 20, 0}});
  }
  const CardModeBox window = CardModeRect(-20, -40, 460, 340, 80, 0x202840E0u);
  layout.AddClump("gallery_playercard_window01", plates, &window, 0);
  const CardModeBox heading = CardModeRect(0, -20, 440, 20, 78, 0x304060F0u);
  layout.AddClump(
      "gallery_playercard_title_window00",
      {{"root"}, {"dmy_txt_title", 0, {220, 0, 0}}, {"dmy_button_l", 0, {20, 0, 0}}, {"dmy_button_r", 0, {420, 0, 0}}},
      &heading, 0);
  // The list rows' cursors stand under a row from its node at the row's
  // left; the card's title cursor frames the card's title plate (300 x 28
  // about its node): it stands between the card (58 deep) and the plate
  // (56), a border of six round it.
  const CardModeBox cursor = CardModeRect(-6, -36, 446, 36, 60, 0xF0C040A0u);
  for (const char* name : {"gallery_playercard_cursor02", "gallery_playercard_cursor03"})
    AddCardModeAnm(layout, name, {{"root"}}, &cursor, 1000, true);
  const CardModeBox titleCursor = CardModeRect(-156, -20, 156, 20, 57.1f, 0xF0C040FFu);
  AddCardModeAnm(layout, "gallery_playercard_cursor01", {{"root"}}, &titleCursor, 1000, true);

  const CardModeBox titlePlate = CardModeRect(0, -14, 300, 14, 50, 0xF4E8B0FFu);
  text.AddClump("gallery_card_txt00", {{"root"}}, &titlePlate, 0);
  for (const char* name : {"gallery_card_select_txt01", "gallery_card_select_txt03"}) {
    const CardModeBox strip = CardModeRect(0, -9, 200, 9, 50, 0xE8ECF8FFu);
    AddCardModeAnm(text, name, {{"root"}}, &strip, 100, false);
  }
}

std::string PlayerCardModePointerSetXml() {
  std::string xml = "<set><name>kxSceneBrowsePlayerCard</name><_array num=\"2\">";
  for (int32_t i = 0; i < 2; ++i)
    xml += CardModeArea(
        "MenuList", static_cast<int32_t>(kPlayerCardBarX),
        static_cast<int32_t>(kPlayerCardBarTop + kPlayerCardBarPitch * static_cast<float>(i) - kVersusBarHeight / 2),
        static_cast<int32_t>(kVersusBarWidth), static_cast<int32_t>(kVersusBarHeight));
  xml += "</_array></set>";
  const auto list = [](const char* name, int32_t rows, float top) {
    std::string set = std::string("<set><name>") + name + "</name><_array num=\"" + std::to_string(rows + 2) + "\">";
    for (int32_t i = 0; i < rows; ++i)
      set += CardModeArea("ListItem", static_cast<int32_t>(kPlayerCardRowX),
                          static_cast<int32_t>(top + kPlayerCardRowPitch * static_cast<float>(i) - 36), 440, 72);
    set += CardModeArea("ButtonL", static_cast<int32_t>(kPlayerCardRowX) - 60, 340, 40, 40);
    set += CardModeArea("ButtonR", static_cast<int32_t>(kPlayerCardRowX) + 460, 340, 40, 40);
    return set + "</_array></set>";
  };
  xml += list("kxPlayerCardEditTitleName", 4, kPlayerCardTitleRowTop);
  xml += list("kxPlayerCardFriendCardList", 5, kPlayerCardFriendRowTop);
  return xml;
}

const std::vector<CustomizeText>& PlayerCardModeTexts() {
  static const std::vector<CustomizeText> texts = {
      {"customize_h025", "View and edit your player card.", "プレイヤーカードを確認・編集します。"},
      {"customize_h028", "Choose the title shown on your card.", "カードに表示する称号を選びます。"},
      {"customize_h029", "Choose a title.", "称号を選んでください。"},
      {"customize_h032", "Look through the cards of players you have met.", "対戦したプレイヤーのカードを見ます。"},
      {"customize_h033", "Lock a card to keep it in the list.", "カードをロックすると一覧に残ります。"},
      {"customize_t011", "Sort", "並び替え"},
      {"customize_t012", "Title music", "称号の曲"},
      {"customize_t013", "Friend cards", "フレンドカード"},
      {"customize_t014", "Titles", "称号"},
      {"customize_t015", "Locked first", "ロック順"},
      {"customize_t016", "New first", "新着順"},
      {"customize_t017", "Newest first", "新しい順"},
      {"customize_t018", "Oldest first", "古い順"},
      {"customize_t020", "Locked <string 1 />/<string 2 />", "ロック <string 1 />/<string 2 />"},
      {"playercard_t010", "You have not met any players yet.", "まだ対戦したプレイヤーがいません。"},
      {"playercard_t011", "You have no titles yet.", "まだ称号を持っていません。"},
      {"cmn_lock", "Lock", "ロック"},
  };
  return texts;
}

}  // namespace testsupport
