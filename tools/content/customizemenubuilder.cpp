#include "customizemenubuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "anmchunkwriter.h"
#include "cardlistbuilder.h"
#include "fightertablebuilder.h"
#include "playercardmodebuilder.h"
#include "fighterportraitbuilder.h"
#include "ruleiconpictures.h"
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

// A carrier whose nodes slide in from beyond the screen's left edge over
// the screen's pass. The screen closes (for its preview, or back to the
// character list) by playing its carriers backwards, so a closed screen,
// which goes on drawing under the scene it opened, shows none of what
// hangs on them.
void AddCustomizeSlideIn(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords) {
  constexpr float kOffScreen = 1400.0f;
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (size_t i = 1; i < coords.size(); ++i) {
    const std::vector<float> at = {coords[i].translation[0], coords[i].translation[1], coords[i].translation[2]};
    const std::vector<float> away = {at[0] - kOffScreen, at[1], at[2]};
    curves.push_back(
        {0, static_cast<uint16_t>(i), {AnmFrameCurve(0, 6, {{0, away}, {kCustomizePass, at}, {0xFFFFFFFFu, at}})}});
  }
  b.AddAnm(name, {b.AddClump(name, coords, nullptr, 0)}, kCustomizePass, false, curves);
}

// The customisation screen's layouts. The top strip carries the name and
// the shoulder keys; the taunt window stands at (kCustomizeWindowX,
// kCustomizeWindowTop), the victory window kCustomizeWindowPitch below it,
// each with its title bar and three item rows; the list frame at
// (kCustomizeListX, kCustomizeWindowTop) holds the text list window (seven
// rows) and the medal window (five medals).
void AddCustomizeScreenLayouts(UiFileBuilder& layout, UiFileBuilder& text) {
  using Coord = UiFileBuilder::Coord;
  AddCustomizeSlideIn(layout, "dmy_customize_menu_top_name_in",
                      {{"root"},
                       {"dmy_txt_title", 0, {640, 90, 0}},
                       {"dmy_l1", 0, {400, 90, 0}},
                       {"dmy_r1", 0, {880, 90, 0}},
                       {"dmy_arrow_l", 0, {440, 90, 0}, {0, 0, 180}},
                       {"dmy_arrow_r", 0, {840, 90, 0}}});
  AddCustomizeSlideIn(layout, "dmy_customize_menu_top_window00_in",
                      {{"root"},
                       {"dmy_window00", 0, {kCustomizeWindowX, kCustomizeWindowTop, 0}},
                       {"dmy_window01", 0, {kCustomizeWindowX, kCustomizeWindowTop + kCustomizeWindowPitch, 0}}});
  std::vector<Coord> window = {{"root"}, {"dmy_title", 0, {kCustomizeRowX, 20, 0}}};
  for (int32_t i = 0; i < 3; ++i) {
    const float y = kCustomizeRowTop + kCustomizeRowPitch * static_cast<float>(i);
    window.push_back({"dmy_list0" + std::to_string(i), 0, {kCustomizeRowX, y, 0}});
    window.push_back({"dmy_icon0" + std::to_string(i), 0, {24, y, 0}});
  }
  const CustomizeBox frame = CustomizeRect(0, 0, kCustomizeWindowWidth, 170, 60, 0x202838FFu);
  layout.AddClump("customize_window00", window, &frame, 0);
  const CustomizeBox glow = CustomizeRect(-4, -4, kCustomizeWindowWidth + 4, 174, 61, 0x4060A0FFu);
  AddCustomizeAnm(layout, "customize_window00_eff", {{"root"}}, &glow, kCustomizePass, true);
  const CustomizeBox black = CustomizeRect(0, 0, kCustomizeWindowWidth, 170, 59, 0x00000080u);
  layout.AddClump("customize_window00_black", {{"root"}}, &black, 0);
  const CustomizeBox titleBar = CustomizeRect(-200, -14, 200, 14, 58, 0x3A4A70FFu);
  AddCustomizeAnm(layout, "customize_bar00",
                  {{"root"}, {"dmy_arrow_l", 0, {-180, 0, 0}, {0, 0, 180}}, {"dmy_arrow_r", 0, {180, 0, 0}}}, &titleBar,
                  100, false);
  const CustomizeBox titleCursor = CustomizeRect(-204, -16, 204, 16, 57, 0xF0C040FFu);
  AddCustomizeAnm(layout, "customize_cursor02", {{"root"}}, &titleCursor, 100, false);
  const CustomizeBox rowBar = CustomizeRect(-175, -13, 175, 13, 58, 0x303C58FFu);
  layout.AddClump("customize_bar01", {{"root"}}, &rowBar, 0);
  // Pattern n shows the icon of kind n: the line, the win pose, the sound
  // effect, the taunt pose.
  const CustomizeBox icon = CustomizeRect(-12, -12, 12, 12, 57, 0xFFFFFFFFu);
  std::vector<std::vector<uint32_t>> kinds;
  for (int kind = 0; kind < 4; ++kind) kinds.push_back(SlotKindPicture(48, 48, kind).texels);
  layout.AddTextureSet("customize_type_icon_pic", 48, 48, kinds);
  layout.AddAnm("customize_type_icon",
                {layout.AddPictureClump("customize_type_icon", {{"root"}}, icon, "customize_type_icon_pic", 0)}, 100,
                false);
  // Dark enough for the white and the light grey row texts drawn on it.
  const CustomizeBox rowCursor = CustomizeRect(-178, -15, 178, 15, 57, 0x8A2A10FFu);
  AddCustomizeAnm(layout, "customize_cursor01", {{"root"}}, &rowCursor, 2130, true);
  AddCustomizeSlideIn(layout, "dmy_customize_menu_top_window01_in",
                      {{"root"}, {"dmy_window02", 0, {kCustomizeListX, kCustomizeWindowTop, 0}}});
  std::vector<Coord> list = {{"root"},
                             {"dmy_txt_title", 0, {200, 24, 0}},
                             {"dmy_scrollbar00_top", 0, {390, 50, 0}},
                             {"dmy_scrollbar00_bottom", 0, {390, 50 + kCustomizeListPitch * 7, 0}}};
  for (int32_t i = 0; i < 7; ++i)
    list.push_back({"dmy_txt_0" + std::to_string(i),
                    0,
                    {200, kCustomizeListTop + kCustomizeListPitch * static_cast<float>(i), 0}});
  const CustomizeBox listFrame = CustomizeRect(0, 0, 400, 60 + kCustomizeListPitch * 7, 60, 0x202838FFu);
  layout.AddClump("customize_window01", list, &listFrame, 0);
  std::vector<Coord> medals = {{"root"}, {"dmy_list", 0, {200, 200, 0}}, {"dmy_image", 0, {200, 320, 0}}};
  for (int32_t i = 0; i < 5; ++i)
    medals.push_back({"dmy_medal_0" + std::to_string(i + 1),
                      0,
                      {kCustomizeMedalX + kCustomizeMedalPitch * static_cast<float>(i), kCustomizeMedalY, 0}});
  layout.AddClump("customize_window02", medals, &listFrame, 0);
  // The card list's layouts give the medals a to c, the medal cursor and
  // the "off" mark; the screen adds medals d and e.
  for (const char* kind : {"provocation", "victory"})
    for (char letter = 'd'; letter <= 'e'; ++letter) {
      const CustomizeBox medal = CustomizeRect(-28, -28, 28, 28, 56, kind[0] == 'p' ? 0xC08040FFu : 0x40A0C0FFu);
      const std::string name = std::string("customize_icon_") + kind + "_" + letter;
      layout.AddAnm(name, {AddCardMedalIcon(layout, name, medal)}, 100, false);
    }

  const CustomizeBox sub = CustomizeRect(-140, -12, 140, 12, 50, 0xF4E8B0FFu);
  text.AddClump("customize_txt_sub_title00", {{"root"}}, &sub, 0);
  for (const char* name : {"customize_txt_set_provocation", "customize_txt_set_victory"}) {
    const CustomizeBox strip = CustomizeRect(-90, -9, 90, 9, 50, 0xE8ECF8FFu);
    AddCustomizeAnm(text, name, {{"root"}}, &strip, 100, false);
  }
}

// The placement and preview screens' parts. The button panel puts a
// square under each pointer area of the placement screen.
std::vector<uint32_t> PlacementButtonPicture(int32_t button);

void AddCustomizePlacementLayouts(UiFileBuilder& layout, UiFileBuilder& text) {
  AddCustomizeAnm(layout, "dmy_customize_soundeffect_in",
                  {{"root"},
                   {"dmy_title", 0, {kPlacementTitleX, kPlacementTitleY, 0}},
                   {"dmy_victory", 0, {kPlacementTitleX, kPlacementTagY, 0}},
                   {"dmy_help", 0, {kPlacementTitleX, kPlacementHelpY, 0}}},
                  nullptr, kCustomizePass, false);
  const CustomizeBox title = CustomizeRect(-160, -16, 160, 16, 50, 0xF4E8B0FFu);
  AddCustomizeAnm(text, "customize_txt_soundeffect", {{"root"}}, &title, kCustomizePass, false);
  const CustomizeBox tag = CustomizeRect(-70, -10, 70, 10, 50, 0x60B0E0FFu);
  AddCustomizeAnm(text, "customize_txt_soundeffect_win", {{"root"}}, &tag, 100, false);
  const float d = kPlacementCrossStep;
  const float centres[10][2] = {{kPlacementVisibleX, kPlacementVisibleY},     {kPlacementCrossX, kPlacementCrossY - d},
                                {kPlacementCrossX, kPlacementCrossY + d},     {kPlacementCrossX - d, kPlacementCrossY},
                                {kPlacementCrossX + d, kPlacementCrossY},     {kPlacementPairX, kPlacementScaleY},
                                {kPlacementPairX + 2 * d, kPlacementScaleY},  {kPlacementPairX, kPlacementRotateY},
                                {kPlacementPairX + 2 * d, kPlacementRotateY}, {kPlacementVisibleX, kPlacementResetY}};
  std::vector<UiFileBuilder::Coord> coords = {{"root"}};
  std::vector<UiFileBuilder::Part> buttons;
  for (uint32_t i = 0; i < 10; ++i) {
    coords.push_back({"btn" + std::to_string(i), 0, {centres[i][0], centres[i][1], 0}});
    const std::string name = "customize_soundeffect_btn" + std::to_string(i);
    layout.AddTexture(name + "_pic", 32, 32, PlacementButtonPicture(static_cast<int32_t>(i)));
    buttons.push_back({name, i + 1, CustomizeRect(-15, -15, 15, 15, 52, kPlacementPanelColour), name + "_pic"});
  }
  layout.AddClumpWithModels("customize_soundeffect_panel", coords, buttons);
  // The cursor: four edges of a square about the centre, and a cross.
  const float h = kPlacementCursorHalf;
  const uint32_t frame = layout.AddClumpWithModels(
      "customize_soundeffect_cursor00", {{"root"}, {"top", 0}, {"bottom", 0}, {"left", 0}, {"right", 0}},
      {{"customize_soundeffect_cursor00_top", 1, CustomizeRect(-h, -h, h, 2 - h, -2, kPlacementCursorColour)},
       {"customize_soundeffect_cursor00_bottom", 2, CustomizeRect(-h, h - 2, h, h, -2, kPlacementCursorColour)},
       {"customize_soundeffect_cursor00_left", 3, CustomizeRect(-h, -h, 2 - h, h, -2, kPlacementCursorColour)},
       {"customize_soundeffect_cursor00_right", 4, CustomizeRect(h - 2, -h, h, h, -2, kPlacementCursorColour)}});
  layout.AddAnm("customize_soundeffect_cursor00", {frame}, 3000, true);
  const uint32_t cross = layout.AddClumpWithModels(
      "customize_soundeffect_cursor01", {{"root"}, {"across", 0}, {"down", 0}},
      {{"customize_soundeffect_cursor01_across", 1, CustomizeRect(-10, -1, 10, 1, -2, kPlacementCursorColour)},
       {"customize_soundeffect_cursor01_down", 2, CustomizeRect(-1, -10, 1, 10, -2, kPlacementCursorColour)}});
  layout.AddAnm("customize_soundeffect_cursor01", {cross}, 3000, true);

  // The preview's own title and its caption stand at the band's right end,
  // clear of the placement screen's title and help line, which the
  // preview shows in the band's middle once the line has been spoken.
  const CustomizeBox band = CustomizeRect(0, kPreviewBandTop, 1280, kPreviewBandBottom, 70, kPreviewBandColour);
  AddCustomizeAnm(layout, "dmy_customize_preview_in",
                  {{"root"}, {"dmy_title", 0, {kPreviewTitleX, (kPreviewBandTop + kPreviewBandBottom) / 2, 0}}}, &band,
                  kCustomizePass, false);
  AddCustomizeAnm(text, "customize_txt_preview", {{"root"}}, &title, 100, false);
  const CustomizeBox help = CustomizeRect(-120, -9, 120, 9, 0, 0xE8ECF8FFu);
  AddCustomizeAnm(text, "customize_txt_preview_help", {{"root", 0xFFFF, {kPreviewTitleX, kPreviewHelpY, 0}}}, &help,
                  100, false);
}

std::string PointerRect(const char* name, float x, float y, float w, float h) {
  return std::string("<collision><name>") + name + "</name><x>" + std::to_string(static_cast<int32_t>(x)) + "</x><y>" +
         std::to_string(static_cast<int32_t>(y)) + "</y><w>" + std::to_string(static_cast<int32_t>(w)) + "</w><h>" +
         std::to_string(static_cast<int32_t>(h)) + "</h></collision>";
}

// A slot layout: "Set" over each window's title bar (taunt, victory),
// "Medal" over the three item rows of the window of `window`, the shoulder
// keys and the seven rows of the text list.
std::string SlotPointerSet(const char* name, int32_t window) {
  std::string areas;
  for (int32_t w = 0; w < 2; ++w)
    areas += PointerRect("Set", kCustomizeWindowX + kCustomizeRowX - 200,
                         kCustomizeWindowTop + kCustomizeWindowPitch * static_cast<float>(w) + 6, 400, 28);
  const float top = kCustomizeWindowTop + kCustomizeWindowPitch * static_cast<float>(window);
  for (int32_t i = 0; i < 3; ++i)
    areas += PointerRect("Medal", kCustomizeWindowX + kCustomizeRowX - 175,
                         top + kCustomizeRowTop + kCustomizeRowPitch * static_cast<float>(i) - 13, 350, 26);
  areas += PointerRect("ButtonL", 384, 74, 32, 32);
  areas += PointerRect("ButtonR", 864, 74, 32, 32);
  for (int32_t i = 0; i < 7; ++i)
    areas += PointerRect("List", kCustomizeListX + 25,
                         kCustomizeWindowTop + kCustomizeListTop + kCustomizeListPitch * static_cast<float>(i) - 13,
                         350, 26);
  return std::string("<set><name>") + name + "</name><_array num=\"17\">" + areas + "</_array></set>";
}

// The placement screen's button i (the order of its pointer areas): the
// guide switch an eye, the cross four arrows (up, down, left, right), the
// scale pair a small and a large frame, the turn pair an arrow round
// to the left and one round to the right, the reset a round arrow about a
// dot; light marks on the panel's colour inside a light edge.
std::vector<uint32_t> PlacementButtonPicture(int32_t button) {
  constexpr int kSize = 32;
  constexpr uint32_t kMark = 0xE8F0FFFFu, kEdge = 0x7088B8FFu;
  std::vector<uint32_t> t(size_t(kSize) * kSize, kPlacementPanelColour);
  const float pi = 3.14159265f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - 16, dy = y + 0.5f - 16, r = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);  // 0 right, pi / 2 down
      bool mark = false;
      switch (button) {
        case 0: {  // an eye: the lids' almond, the iris inside it
          const float lid = 8.0f * (1.0f - (dx / 13) * (dx / 13));
          mark = (std::abs(dx) < 13 && std::abs(std::abs(dy) - lid) < 1.2f) || r < 4.5f;
          break;
        }
        case 1:
        case 2:
        case 3:
        case 4: {  // an arrow head pointing its way
          const float along = button == 1 ? -dy : button == 2 ? dy : button == 3 ? -dx : dx;
          const float across = button <= 2 ? dx : dy;
          mark = along > -7 && along < 8 && std::abs(across) < (8 - along) * 0.8f;
          break;
        }
        case 5:
        case 6: {  // a frame, small for smaller, large for larger
          const float half = button == 5 ? 6.5f : 11.0f, m = std::max(std::abs(dx), std::abs(dy));
          mark = m < half && m > half - 2.5f;
          break;
        }
        case 7:
        case 8:
        case 9: {  // a round arrow: a ring with a gap, a head at its end
          const float gap = button == 9 ? 0.9f : 1.3f;
          const float end = -pi / 2;  // the ring's gap at the top
          float from = a - end;
          while (from < 0) from += 2 * pi;
          const bool ring = r > 7 && r < 10 && from > gap / 2 && from < 2 * pi - gap / 2;
          // The head where the ring ends, pointing into the gap: turning
          // right the ring ends at the gap's left side, turning left at
          // its right side.
          const float dir = button == 8 ? 1.0f : -1.0f;  // where the head points along x
          const float ax = dir * (dx + dir * 4.0f), ay = dy + 8.5f;
          const bool head = ax > -2 && ax < 5 && std::abs(ay) < (5 - ax) * 0.75f;
          mark = ring || head || (button == 9 && r < 3);
          break;
        }
        default: break;
      }
      uint32_t colour = mark ? kMark : kPlacementPanelColour;
      if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) colour = kEdge;
      t[size_t(y) * kSize + x] = colour;
    }
  return t;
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
  // The character: the guide's figure standing right of the bars, as on
  // the mode select.
  const FighterPicture& guide = GuidePortraitsDrawn().figure;
  layout.AddTexture("customize_char_pic", guide.width, guide.height, guide.texels);
  const CustomizeBox mascot = CustomizeRect(860, 220, 1100, 600, 66, 0xFFFFFFFFu);
  for (const auto& [name, end, loop] :
       {std::tuple<const char*, uint32_t, bool>{"customize_char_in", kCustomizePass, false},
        {"customize_char_loop", 3000, true},
        {"customize_char_out", kCustomizePass, false}})
    layout.AddAnm(name, {layout.AddPictureClump(name, {{"root"}}, mascot, "customize_char_pic", 0)}, end, loop);

  UiFileBuilder text(kCustomizeTextFile);
  const CustomizeBox plate = CustomizeRect(0, -14, 280, 14, 50, 0xF4E8B0FFu);
  text.AddClump("customize_txt_title", {{"root"}}, &plate, 0);
  for (const char* name : {"customize_txt_select00", "customize_txt_select01", "customize_txt_select02"}) {
    const CustomizeBox strip = CustomizeRect(0, -9, 200, 9, 50, 0xE8ECF8FFu);
    AddCustomizeAnm(text, name, {{"root"}}, &strip, 100, false);
  }
  AddCustomizeScreenLayouts(layout, text);
  AddCustomizePlacementLayouts(layout, text);
  AddPlayerCardModeLayouts(layout, text);
  AddCardListLayouts(layout, text);
  // The synthetic fighter's medal pictures: taunt and win poses a to f.
  UiFileBuilder medals(kCustomizeMedalFile);
  for (const char* kind : {"provocation", "victory"})
    for (char letter = 'a'; letter <= 'f'; ++letter) {
      const CustomizeBox picture = CustomizeRect(-120, -90, 120, 90, 54, kind[0] == 'p' ? 0xD09050FFu : 0x5090D0FFu);
      const std::string name = std::string("medal_img_") + kind + "_" + kSyntheticFighterCode + "_" + letter;
      medals.AddAnm(name, {AddCardPanelPicture(medals, name, picture, picture.colour)}, 100, false);
    }
  std::vector<GameDataFile> files = {{kCustomizeLayoutFile, layout.Write()}, {kCustomizeMedalFile, medals.Write()}};
  text.WriteInto(&files);
  return files;
}

std::string CustomizeMenuPointerSetXml() {
  std::string xml = "<set><name>kxSceneCustomizeMenu</name><_array num=\"8\">";
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t y =
        static_cast<int32_t>(kCustomizeBarTop + kCustomizeBarPitch * static_cast<float>(i) - kVersusBarHeight / 2);
    xml += "<collision><name>MenuList</name><x>" + std::to_string(static_cast<int32_t>(kCustomizeBarX)) + "</x><y>" +
           std::to_string(y) + "</y><w>" + std::to_string(static_cast<int32_t>(kVersusBarWidth)) + "</w><h>" +
           std::to_string(static_cast<int32_t>(kVersusBarHeight)) + "</h></collision>";
  }
  for (int32_t i = 0; i < 5; ++i)
    xml += PointerRect("MedalSelect",
                       kCustomizeListX + kCustomizeMedalX + kCustomizeMedalPitch * static_cast<float>(i) - 28,
                       kCustomizeWindowTop + kCustomizeMedalY - 28, 56, 56);
  xml += "</_array></set>";
  // The placement screen: each area a 32-pixel square about its centre.
  auto square = [](const char* name, float x, float y) { return PointerRect(name, x - 16, y - 16, 32, 32); };
  const float d = kPlacementCrossStep;
  std::string placement = square("BtnVisible", kPlacementVisibleX, kPlacementVisibleY);
  placement += square("BtnCross", kPlacementCrossX, kPlacementCrossY - d);
  placement += square("BtnCross", kPlacementCrossX, kPlacementCrossY + d);
  placement += square("BtnCross", kPlacementCrossX - d, kPlacementCrossY);
  placement += square("BtnCross", kPlacementCrossX + d, kPlacementCrossY);
  placement += square("BtnScale", kPlacementPairX, kPlacementScaleY);
  placement += square("BtnScale", kPlacementPairX + 2 * d, kPlacementScaleY);
  placement += square("BtnRotate", kPlacementPairX, kPlacementRotateY);
  placement += square("BtnRotate", kPlacementPairX + 2 * d, kPlacementRotateY);
  placement += square("BtnReset", kPlacementVisibleX, kPlacementResetY);
  xml += "<set><name>customize_soundeffect</name><_array num=\"10\">" + placement + "</_array></set>";
  return xml + SlotPointerSet("kxCustomizeSetProvoke", 0) + SlotPointerSet("kxCustomizeSetWin", 1);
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
      {"customize_h002", "Choose the character to customise.", "カスタマイズするキャラクターを選んでください。"},
      {"customize_h007", "Choose taunts or win poses.", "挑発か勝利ポーズを選んでください。"},
      {"customize_h008", "Choose the taunt to set.", "設定する挑発を選んでください。"},
      {"customize_h009", "The line spoken in the taunt.", "挑発のセリフです。"},
      {"customize_h010", "The pose of the taunt.", "挑発のポーズです。"},
      {"customize_h011", "The sound effect of the taunt.", "挑発の擬音です。"},
      {"customize_h012", "Choose the win pose to set.", "設定する勝利ポーズを選んでください。"},
      {"customize_h013", "The line spoken in the win pose.", "勝利ポーズのセリフです。"},
      {"customize_h014", "The pose of the win.", "勝利ポーズのポーズです。"},
      {"customize_h015", "The sound effect of the win pose.", "勝利ポーズの擬音です。"},
      {"customize_t004", "Taunt lines", "挑発セリフ"},
      {"customize_t005", "Taunt poses", "挑発ポーズ"},
      {"customize_t006", "Sound effects", "擬音"},
      {"customize_t007", "Win lines", "勝利セリフ"},
      {"customize_t008", "Win poses", "勝利ポーズ"},
      {"customize_t009", "Sound effect", "擬音"},
      {"customize_t023", "Taunt line", "挑発セリフ"},
      {"customize_t024", "Taunt pose", "挑発ポーズ"},
      {"customize_t025", "Taunt sound effect", "挑発擬音"},
      {"customize_t026", "Win line", "勝利セリフ"},
      {"customize_t027", "Win pose", "勝利ポーズ"},
      {"customize_t028", "Win sound effect", "勝利擬音"},
      {"customize_set_prov", "Taunt %d", "挑発%d"},
      {"customize_set_win", "Win pose %d", "勝利ポーズ%d"},
      {"customize_q000", "Save the changes?", "変更を保存しますか？"},
      {"customize_q001", "Reset %s to its default?", "%sを初期設定に戻しますか？"},
      {"customize_q002", "%s was reset to its default.", "%sを初期設定に戻しました。"},
      {"customize_q003", "Leave without saving?", "保存せずに終了しますか？"},
      {"1qel_provoke_00", "Is that all?", "それで終わりか？"},
      {"1qel_provoke_01", "Come on!", "かかってこい！"},
      {"1qel_provoke_02", "Too slow!", "遅い！"},
      {"1qel_provoke_10", "Try harder!", "もっと本気で来い！"},
      {"1qel_btlwin_10", "Who is next?", "次は誰だ？"},
      // The lettering placement and preview screens.
      {"customize_h016", "Place the sound effect where it shows in battle.",
       "バトルで表示する擬音の位置を決めてください。"},
      {"charactercustomize_000", "Direction: move", "方向キー：移動"},
      {"charactercustomize_001_win", "LB / RB: size", "LB / RB：大きさ"},
      {"charactercustomize_002_win", "LT / RT: turn", "LT / RT：回転"},
      {"charactercustomize_005", "START: reset the place", "START：位置リセット"},
      {"charactercustomize_003", "Y: hide the guide", "Y：ガイド非表示"},
      {"charactercustomize_004", "Show the guide", "ガイド表示"},
      {"cmn_play", "Play", "再生"},
  };
  return texts;
}

}  // namespace testsupport
