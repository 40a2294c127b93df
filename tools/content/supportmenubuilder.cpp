#include "supportmenubuilder.h"

#include <bit>
#include <cstdio>

#include "anmchunkwriter.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kStep = 3000 / 30;
constexpr uint32_t kOpenTime = 8 * kStep;
// How far left of its place a sliding part starts: off the screen.
constexpr float kSlideAway = 1400.0f;
constexpr uint32_t kWindowColour = 0x1C2840E8u, kCursorColour = 0x4080F060u, kTitleColour = 0xE8D8A0FFu;
constexpr uint32_t kCaptionColour = 0xB0B8C8FFu, kEffectColour = 0xFFF0A0FFu;
// The gallery shop's windows are a deeper blue than the support menu's: the
// shop greys the rows the gold cannot pay for, and that grey must still
// read on them.
constexpr uint32_t kShopWindowColour = 0x0C1220F0u;

UiFileBuilder::Box Rect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return UiFileBuilder::Box{{x0, y0, z}, {x1, y1, z}, colour};
}

std::string Node(const char* format, int32_t n) {
  char name[32];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

SupportItemParamRow Item(int32_t id, int32_t price, int32_t sortKey, int32_t kind, float valueA, int32_t target) {
  SupportItemParamRow r;
  r.id = id;
  r.itemNumber = id;
  r.values = {1, price, sortKey, 0};
  r.texts[0] = SupportItemNameText(id);
  r.texts[1] = Node("support_item_desc_%02d", id);
  r.texts[2] = r.texts[0];
  r.effects[0].conditionId = kind;
  r.effects[0].arguments[0] = std::bit_cast<int32_t>(valueA);
  r.effects[0].target = target;
  return r;
}

struct ItemText {
  int32_t id;
  const char* name;
  const char* description;
};
constexpr ItemText kItemTexts[] = {
    {1, "Power Charm", "Raises the attack of your fighter."}, {2, "Iron Charm", "Raises the defence of your fighter."},
    {4, "Spirit Charm", "Fills the gauge faster."},           {5, "Weakening Seal", "Lowers the opponent's attack."},
    {6, "Spare Charm", "Kept for the item shop only."},       {7, "Golden Charm", "A costly charm of great strength."},
    {21, "Campaign Banner", "Used in the campaign only."},    {23, "Lucky Draw", "One charm chosen at random."},
};

// The gallery shop's own pieces of the support layout: the opening with the
// windows' nodes, the ten-row window of art and models, the two side
// windows (description and thumbnail) and the page-title window with the
// two page keys' nodes.
void AddGalleryShopLayouts(UiFileBuilder& menu) {
  const uint32_t in = menu.AddClump("dmy_gallery_shop_in", {{"root"},
                                                            {"dmy_window", 0, {0, 0, 0}},
                                                            {"dmy_window00", 0, {0, 0, 0}},
                                                            {"dmy_window_only", 0, {0, -40, 0}},
                                                            {"dmy_window01", 0, {0, 0, 0}},
                                                            {"dmy_title", 0, {0, 0, 0}}});
  menu.AddAnm("dmy_gallery_shop_in", {in}, kOpenTime, false);

  std::vector<UiFileBuilder::Coord> coords = {{"root"}};
  for (int32_t r = 0; r < 10; ++r) {
    const float y = kShopWideRowY0 + kShopWideRowStep * static_cast<float>(r);
    coords.push_back({Node("dmy_txt_title_%02d", r + 1), 0, {120, y, -1}});
    coords.push_back({Node("dmy_txt_point_%02d", r + 1), 0, {560, y, -1}});
    coords.push_back({Node("dmy_icon_%02d", r + 1), 0, {100, y, -1}});
    coords.push_back({Node("dmy_cur_%02d", r + 1), 0, {400, y, 0}});
    coords.push_back({Node("dmy_get_%02d", r + 1), 0, {kShopGetX, y, -1}});
  }
  coords.push_back({"dmy_tex_txt_01", 0, {100, 128, -1}});
  coords.push_back({"dmy_tex_txt_02", 0, {560, 128, -1}});
  coords.push_back({"dmy_scrollbar00_top", 0, {780, 150, -1}});
  coords.push_back({"dmy_scrollbar00_bottom", 0, {780, 600, -1}});
  const UiFileBuilder::Box wide = Rect(80, 110, 800, 640, 2, kShopWindowColour);
  menu.AddClump("story_support_window01", coords, &wide, 0);

  const UiFileBuilder::Box side = Rect(830, 110, 1200, 640, 2, kShopWindowColour);
  const std::vector<UiFileBuilder::Coord> sideCoords = {{"root"},
                                                        {"dmy_txt", 0, {850, 480, -1}},
                                                        {"dmy_thumbnail_2d", 0, {1015, 290, -1}},
                                                        {"dmy_thumbnail_3d", 0, {1015, 290, -1}}};
  menu.AddClump("story_support_window02", sideCoords, &side, 0);
  menu.AddClump("story_support_window03", sideCoords, &side, 0);

  // The page-title window with its two page keys stands right of the
  // category's heading plate (the common title at 140 to 380): over it the
  // plate covered its left key and the page's title.
  const UiFileBuilder::Box titleBar = Rect(kShopKeyLX - 30, 60, kShopKeyRX + 30, 100, 2, kShopWindowColour);
  menu.AddClump("shop_title_window00",
                {{"root"},
                 {"dmy_txt_title", 0, {(kShopKeyLX + kShopKeyRX) / 2, 80, -1}},
                 {"dmy_l1", 0, {kShopKeyLX, 80, -1}},
                 {"dmy_r1", 0, {kShopKeyRX, 80, -1}}},
                &titleBar, 0);
}

}  // namespace

std::string SupportItemNameText(int32_t id) { return Node("support_item_name_%02d", id); }

uint32_t SupportPictureColour(int32_t id) {
  // Hues spread over the ids; opaque.
  static constexpr uint32_t kColours[] = {0xE04040FFu, 0x40C040FFu, 0x4060E0FFu, 0xE0C040FFu,
                                          0xC040C0FFu, 0x40C0C0FFu, 0xF08030FFu, 0x8040F0FFu};
  return kColours[static_cast<uint32_t>(id) % (sizeof kColours / sizeof kColours[0])];
}

std::vector<SupportItemParamRow> GameSupportItems() {
  std::vector<SupportItemParamRow> rows = {
      Item(1, 100, 1, 20, 110.0f, 1),    // attack up
      Item(2, 120, 2, 16, 10.0f, 1),     // defence up
      Item(4, 150, 3, 17, 20.0f, 1),     // gauge: refused while side 0 has condition 42
      Item(5, 200, 4, 13, 10.0f, 0),     // the opponent's attack down
      Item(6, 80, 5, 20, 120.0f, 1),     // only in the item shop
      Item(7, 90000, 6, 20, 150.0f, 1),  // dearer than a new save's gold
      Item(21, 100, 7, 25, 10.0f, 1),    // campaign only: listed after the usable ones
      Item(23, 250, 0, -1, 0.0f, 1),     // the random item
  };
  rows[4].last = 1;
  return rows;
}

std::vector<SupportMenuText> SupportMenuTexts() {
  std::vector<SupportMenuText> texts = {
      {"story_support_sys_000", "Buy this item?", "このアイテムを買いますか？"},
      {"campaign_sys_0113", "Buy this item?", "このアイテムを買いますか？"},
      {"campaign_sys_0041", "Please wait...", "しばらくお待ちください…"},
      {"campaign_net_0007", "The item could not be bought.", "アイテムを買えませんでした。"},
      {"campaign_support_0003", "You got <string />!", "<string />を手に入れました！"},
      {"campaign_support_0004", "The item is set for the next battle.", "次のバトルにアイテムをセットしました。"},
      {"story_h005", "Choose an item for the next battle.", "次のバトルのアイテムを選んでください。"},
      // "btl_easybeat_setting" and its two options are the character
      // select's texts.
      {"btl_easybeat_config", "Easy Beat Setting", "イージービート設定"},
      {"story_t002", "Support Items", "サポートアイテム"},
  };
  for (const ItemText& t : kItemTexts) {
    texts.push_back({SupportItemNameText(t.id), t.name, t.name});
    texts.push_back({Node("support_item_desc_%02d", t.id), t.description, t.description});
  }
  return texts;
}

void AddSupportMenuCommonParts(UiFileBuilder& cmn) {
  // A screen's sub-title slides in from the left with the screen and out
  // again when the screen plays it backward (a screen over it).
  const std::vector<float> at = {260, 100, 0}, away = {260 - kSlideAway, 100, 0};
  const uint32_t title = cmn.AddClump("dmy_cmn_title_in", {{"root"}, {"dmy_title", 0, {at[0], at[1], at[2]}}});
  cmn.AddAnm("dmy_cmn_title_in", {title}, kOpenTime, false,
             {{0, 1, {AnmFrameCurve(0, 6, {{0, away}, {kOpenTime, at}, {0xFFFFFFFFu, at}})}}});
  const uint32_t gold = cmn.AddClump("dmy_cmn_xooint_window_in", {{"root"}, {"dmy_xooint_window", 0, {1000, 620, 0}}});
  cmn.AddAnm("dmy_cmn_xooint_window_in", {gold}, kOpenTime, false);
  // The gallery shop's gold window and its opening.
  const uint32_t jpoint =
      cmn.AddClump("dmy_cmn_jpoint_window_in", {{"root"}, {"dmy_jpoint_window", 0, {1000, 620, 0}}});
  cmn.AddAnm("dmy_cmn_jpoint_window_in", {jpoint}, kOpenTime, false);
  const UiFileBuilder::Box plate = Rect(-160, -24, 160, 24, -0.2f, kWindowColour);
  cmn.AddClump("cmn_jpoint_window00", {{"root"}, {"dmy_g_point", 0, {140, 0, -1}}}, &plate, 0);
}

void AddGalleryShopCommonTexts(UiFileBuilder& cmnText) {
  const UiFileBuilder::Box label = Rect(0, -12, 80, 12, -2, kShopPurchasedColour);
  cmnText.AddClump("cmn_txt_get", {{"root"}}, &label, 0);
}

std::string GalleryShopPointerSetXml() {
  const auto area = [](const char* name, float x) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(static_cast<int32_t>(x) - 30) +
           "</x><y>56</y><w>60</w><h>48</h></collision>";
  };
  return "<set><name>kxUiGalleryShop</name><_array num=\"2\">" + area("ButtonLB", kShopKeyLX) +
         area("ButtonRB", kShopKeyRX) + "</_array></set>";
}

std::vector<GameDataFile> BuildSupportMenuFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder menu(kSupportMenuPath);
  // The window: a panel with the rows' nodes; its own coords are screen
  // positions (the opening's node stands at the origin).
  std::vector<UiFileBuilder::Coord> coords = {{"root"}};
  for (int32_t r = 0; r < 7; ++r) {
    const float y = kSupportRowY0 + kSupportRowStep * static_cast<float>(r);
    coords.push_back({Node("dmy_txt_title_%02d", r + 1), 0, {kSupportRowX, y, -1}});
    coords.push_back({Node("dmy_txt_point_%02d", r + 1), 0, {600, y, -1}});
    coords.push_back({Node("dmy_icon_%02d", r + 1), 0, {700, y, -1}});
    coords.push_back({Node("dmy_cur_%02d", r + 1), 0, {460, y, 0}});
    coords.push_back({Node("dmy_get_%02d", r + 1), 0, {kShopGetX, y, -1}});
  }
  coords.push_back({"dmy_txt_content", 0, {kSupportRowX, 560, -1}});
  coords.push_back({"dmy_tex_txt_01", 0, {200, 128, -1}});
  coords.push_back({"dmy_tex_txt_02", 0, {850, 570, -1}});
  coords.push_back({"dmy_scrollbar00_top", 0, {780, 150, -1}});
  coords.push_back({"dmy_scrollbar00_bottom", 0, {780, 520, -1}});
  const UiFileBuilder::Box panel = Rect(180, 110, 800, 620, 2, kWindowColour);
  menu.AddClump("story_support_window00", coords, &panel, 0);
  const UiFileBuilder::Box bar = Rect(-280, 16, 280, 20, 1, kCursorColour);
  const uint32_t cursor = menu.AddClump("story_support_cursor00", {{"root"}}, &bar, 0);
  menu.AddAnm("story_support_cursor00", {cursor}, 30 * kStep, true);
  // A glow around the picture, behind it.
  const UiFileBuilder::Box flash = Rect(kSupportPictureX0 - 1040, kSupportPictureY0 - 360, kSupportPictureX1 - 1020,
                                        kSupportPictureY1 - 340, 1, kEffectColour);
  const uint32_t effect = menu.AddClump("story_support_img_eff", {{"root"}}, &flash, 0);
  menu.AddAnm("story_support_img_eff", {effect}, 10 * kStep, false);
  const uint32_t in = menu.AddClump("dmy_story_support_menu_in", {{"root"}, {"dmy_window", 0, {0, 0, 0}}});
  menu.AddAnm("dmy_story_support_menu_in", {in}, kOpenTime, false);
  const uint32_t imageIn = menu.AddClump("dmy_story_support_menu_img_in", {{"root"}, {"dmy_image", 0, {1030, 350, 0}}});
  menu.AddAnm("dmy_story_support_menu_img_in", {imageIn}, kOpenTime, false);
  AddGalleryShopLayouts(menu);
  files.push_back({kSupportMenuPath, menu.Write()});

  UiFileBuilder text(kSupportMenuTextPath);
  const UiFileBuilder::Box titlePlate = Rect(-120, -16, 120, 16, -1, kTitleColour);
  text.AddClump("story_txt_title_support", {{"root"}}, &titlePlate, 0);
  const UiFileBuilder::Box caption = Rect(0, -10, 160, 10, -1, kCaptionColour);
  text.AddClump("story_txt_support_window00", {{"root"}}, &caption, 0);
  text.AddClump("story_txt_support_gold", {{"root"}}, &caption, 0);
  const UiFileBuilder::Box label = Rect(0, -14, 60, 14, -2, kSupportSetLabelColour);
  text.AddClump("story_txt_support_set", {{"root"}}, &label, 0);
  text.AddClump("story_txt_support_item_name", {{"root"}}, &caption, 0);
  for (const char* title : {"story_txt_title_shop_art", "story_txt_title_shop_bgm", "story_txt_title_shop_model",
                            "story_txt_title_shop_voice"})
    text.AddClump(title, {{"root"}}, &titlePlate, 0);
  text.WriteInto(&files);

  // The pictures hang on "dmy_image" (1030, 350).
  UiFileBuilder pictures(kSupportCharPath);
  for (const SupportItemParamRow& row : GameSupportItems()) {
    const UiFileBuilder::Box picture = Rect(kSupportPictureX0 - 1030, kSupportPictureY0 - 350, kSupportPictureX1 - 1030,
                                            kSupportPictureY1 - 350, -1, SupportPictureColour(row.id));
    pictures.AddClump(Node("support_char_%02d", row.id + 1), {{"root"}}, &picture, 0);
  }
  files.push_back({kSupportCharPath, pictures.Write()});

  SupportItemParamBuilder table;
  for (const SupportItemParamRow& row : GameSupportItems()) table.Add(row);
  TgbinWriter writer;
  writer.AddBinaryChunk("SupportItemParam", table.Build());
  files.push_back({"data/param/SupportItemParam.bin.tgbin", writer.Write()});
  return files;
}

}  // namespace testsupport
