#include "customizemenubuilder.h"

#include <cstdio>

#include "cardlistbuilder.h"
#include "playercardmodebuilder.h"
#include "uifilebuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kCustomizePass = 600;
using CustomizeBox = UiFileBuilder::Box;

CustomizeBox CustomizeRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddCustomizeAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                     const CustomizeBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

}  // namespace

std::vector<GameDataFile> BuildCustomizeMenuFiles() {
  UiFileBuilder layout(kCustomizeLayoutFile);
  std::vector<UiFileBuilder::Coord> bars = {{"root"}};
  for (int32_t i = 0; i < 3; ++i) {
    char node[16];
    std::snprintf(node, sizeof node, "dmy_bar%02d", i);
    bars.push_back({node, 0, {kCustomizeBarX, kCustomizeBarTop + kCustomizeBarPitch * static_cast<float>(i), 0}});
  }
  AddCustomizeAnm(layout, "dmy_customize_top_in", bars, nullptr, kCustomizePass, false);
  const CustomizeBox mascot = CustomizeRect(860, 220, 1100, 600, 66, 0x5A8AA0FFu);
  AddCustomizeAnm(layout, "customize_char_in", {{"root"}}, &mascot, kCustomizePass, false);
  AddCustomizeAnm(layout, "customize_char_loop", {{"root"}}, &mascot, 3000, true);
  AddCustomizeAnm(layout, "customize_char_out", {{"root"}}, &mascot, kCustomizePass, false);

  UiFileBuilder text(kCustomizeTextFile);
  const CustomizeBox plate = CustomizeRect(0, -14, 280, 14, 50, 0xF4E8B0FFu);
  text.AddClump("customize_txt_title", {{"root"}}, &plate, 0);
  for (const char* name : {"customize_txt_select00", "customize_txt_select01", "customize_txt_select02"}) {
    const CustomizeBox strip = CustomizeRect(0, -9, 200, 9, 50, 0xE8ECF8FFu);
    AddCustomizeAnm(text, name, {{"root"}}, &strip, 100, false);
  }
  AddPlayerCardModeLayouts(layout, text);
  AddCardListLayouts(layout, text);
  return {{kCustomizeLayoutFile, layout.Write()}, {kCustomizeTextFile, text.Write()}};
}

std::string CustomizeMenuPointerSetXml() {
  std::string xml = "<set><name>kxSceneCustomizeMenu</name><_array num=\"3\">";
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t y =
        static_cast<int32_t>(kCustomizeBarTop + kCustomizeBarPitch * static_cast<float>(i) - kVersusBarHeight / 2);
    xml += "<collision><name>MenuList</name><x>" + std::to_string(static_cast<int32_t>(kCustomizeBarX)) + "</x><y>" +
           std::to_string(y) + "</y><w>" + std::to_string(static_cast<int32_t>(kVersusBarWidth)) + "</w><h>" +
           std::to_string(static_cast<int32_t>(kVersusBarHeight)) + "</h></collision>";
  }
  return xml + "</_array></set>";
}

const std::vector<CustomizeText>& CustomizeMenuTexts() {
  static const std::vector<CustomizeText> texts = {
      {"customize_h001", "Choose the taunts and win poses of a character.",
       "キャラクターの挑発と勝利ポーズを設定します。"},
      {"customize_h003", "Look through the cards you have collected.", "集めたカードを確認します。"},
      {"customize_h004", "Choose a character.", "キャラクターを選んでください。"},
      {"customize_h005", "Edit your player card.", "プレイヤーカードを編集します。"},
      {"customize_h035", "Set up the ghost that fights for you.", "ゴーストの設定をします。"},
      {"customize_h036", "The ghost's costume.", "ゴーストのコスチュームです。"},
      {"customize_h037", "The ghost's colour.", "ゴーストのカラーです。"},
      {"customize_h038", "The ghost's taunt.", "ゴーストの挑発です。"},
      {"customize_h039", "The ghost's win pose.", "ゴーストの勝利ポーズです。"},
      {"ghost_h000", "Save these ghost settings?", "ゴーストの設定を保存しますか？"},
      {"ghost_h001", "Discard the changes?", "変更を破棄しますか？"},
      {"ghost_h002", "Character", "キャラクター"},
      {"c_name_s_1qel", "Qel", "ケル"},
  };
  return texts;
}

}  // namespace testsupport
