#include "cardlistbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fightertablebuilder.h"
#include "ruleiconpictures.h"

namespace testsupport {

namespace {

constexpr uint32_t kCardListPass = 300;
using CardBox = UiFileBuilder::Box;

CardBox CardRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddCardAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                const CardBox* box, uint32_t end = kCardListPass, bool loop = false) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

UiFileBuilder::Coord At(const char* name, float x, float y, float z = 0.0f) { return {name, 0, {x, y, z}}; }

// The icon names of the items of letters A to C (colours count two on),
// the lettering and the word, special and title items.
std::vector<std::string> CardListIconNames() {
  std::vector<std::string> names = {"customize_icon_gion", "customize_icon_word", "customize_icon_costume_ex_a"};
  for (const char* word : {"costume", "provocation", "victory"})
    for (const char* letter : {"_a", "_b", "_c"}) names.push_back(std::string("customize_icon_") + word + letter);
  for (const char* letter : {"_c", "_d", "_e"}) names.push_back(std::string("customize_icon_color") + letter);
  return names;
}

// A card picture's texels, 0xRRGGBBAA rows top first.
struct CardCanvas {
  int w, h;
  std::vector<uint32_t> t;
  CardCanvas(int width, int height, uint32_t fill) : w(width), h(height), t(size_t(width) * height, fill) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) t[size_t(y) * w + x] = c;
  }
};

// A medal: a bronze rim about a gold face (kCardListIconColour) with an
// inner ring in the colour of its kind and a light glint at the top left.
std::vector<uint32_t> CardMedalPicture(uint32_t emblem) {
  CardCanvas c(64, 64, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = x + 0.5f - 32, dy = y + 0.5f - 32, r = std::sqrt(dx * dx + dy * dy);
      if (r > 31) continue;
      uint32_t colour = kCardListIconColour;
      if (r > 27)
        colour = 0x8A6420FFu;
      else if (r > 17 && r < 20.5f)
        colour = emblem;
      else if (r > 22 && r < 26 && dx < -4 && dy < -4)
        colour = 0xFFF0B0FFu;
      c.Set(x, y, colour);
    }
  return c.t;
}

// The empty place of a medal: a dark plate with rounded corners and a
// light edge.
std::vector<uint32_t> CardMedalSlotPicture() {
  CardCanvas c(40, 40, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const int ex = std::min(x, 39 - x), ey = std::min(y, 39 - y);
      if (ex < 3 && ey < 3 && (3 - ex) * (3 - ex) + (3 - ey) * (3 - ey) > 9) continue;
      c.Set(x, y, ex < 2 || ey < 2 ? 0x8090B8FFu : (y < 20 ? 0x505870FFu : 0x444C64FFu));
    }
  return c.t;
}

// A panel picture: a framed scene, a sky in the tint fading down to a
// floor, and a figure standing on it.
std::vector<uint32_t> CardPanelPicture(uint32_t tint) {
  CardCanvas c(120, 80, 0);
  const auto shade = [](uint32_t colour, float k) {
    const auto ch = [&](int s) { return uint32_t(std::min(255.0f, float((colour >> s) & 255) * k)) << s; };
    return ch(24) | ch(16) | ch(8) | 0xFFu;
  };
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      uint32_t colour =
          y < 58 ? shade(tint, 1.2f - 0.6f * float(y) / 58) : shade(0x6A5A48FFu, 1.0f - 0.3f * float(y - 58) / 22);
      // The figure: a head above a body whose arms are raised.
      const float hx = x - 60.0f, hy = y - 22.0f;
      if (hx * hx + hy * hy < 36) colour = 0x282030FFu;
      if (x >= 55 && x < 66 && y >= 29 && y < 48) colour = 0x282030FFu;
      if (y >= 48 && y < 60 && ((x >= 55 && x < 59) || (x >= 62 && x < 66))) colour = 0x282030FFu;
      if (y >= 18 && y < 31 && (std::abs(x - 49 + (y - 18) / 3) < 2 || std::abs(x - 71 - (y - 18) / 3) < 2))
        colour = 0x282030FFu;
      if (x < 3 || y < 3 || x >= 117 || y >= 77) colour = 0xE8E0C8FFu;
      c.Set(x, y, colour);
    }
  return c.t;
}

// A frame `edge` texels wide in `colour` about a see-through middle, its
// edge fading outwards when `glow` is set.
std::vector<uint32_t> CardFramePicture(int size, int edge, uint32_t colour, bool glow) {
  CardCanvas c(size, size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int d = std::min(std::min(x, size - 1 - x), std::min(y, size - 1 - y));
      if (d >= edge) continue;
      const uint32_t alpha = glow ? uint32_t(255 * (d + 1) / edge) : 255;
      c.Set(x, y, (colour & 0xFFFFFF00u) | alpha);
    }
  return c.t;
}

uint32_t CardIconEmblem(const std::string& name) {
  if (name.find("provocation") != std::string::npos) return 0xC05030FFu;
  if (name.find("victory") != std::string::npos) return 0x3070C0FFu;
  if (name.find("costume") != std::string::npos) return 0x8040A0FFu;
  if (name.find("color") != std::string::npos) return 0xC03050FFu;
  if (name.find("gion") != std::string::npos) return 0x30A050FFu;
  return 0x2090A0FFu;
}

}  // namespace

uint32_t AddCardPanelPicture(UiFileBuilder& b, const std::string& name, const CardBox& box, uint32_t tint) {
  b.AddTexture(name + "_pic", 120, 80, CardPanelPicture(tint));
  return b.AddPictureClump(name, {{"root"}}, box, name + "_pic", 0);
}

uint32_t AddCardMedalIcon(UiFileBuilder& b, const std::string& name, const CardBox& box) {
  b.AddTexture(name + "_pic", 64, 64, CardMedalPicture(CardIconEmblem(name)));
  return b.AddPictureClump(name, {{"root"}}, box, name + "_pic", 0);
}

void AddCardListLayouts(UiFileBuilder& layout, UiFileBuilder& text) {
  // The name bar stands right of the screen's sub-title.
  const CardBox nameBar = CardRect(520, 88, 860, 132, 40, 0x30384CFFu);
  AddCardAnm(layout, "dmy_customize_medal_list_top_name_in",
             {{"root"},
              At("dmy_txt_title", 690, 110),
              At("dmy_l1", kCardListLbX, kCardListKeyY),
              At("dmy_r1", kCardListRbX, kCardListKeyY),
              {"dmy_arrow_l", 0, {540, 110, 0}, {0, 0, 180}},
              At("dmy_arrow_r", 840, 110)},
             &nameBar);
  AddCardAnm(layout, "dmy_customize_medal_list_top_window_in",
             {{"root"}, At("dmy_window00", 0, 0), At("dmy_window01", 0, 0), At("dmy_window02", 0, 0)}, nullptr);
  std::vector<UiFileBuilder::Coord> grid = {{"root"}, At("dmy_txt_title", 370, 160), At("dmy_xooint_window", 0, 0)};
  char node[32];
  for (int32_t i = 0; i < 24; ++i) {
    std::snprintf(node, sizeof node, "dmy_medal_%02d", i + 1);
    grid.push_back({node,
                    0,
                    {kCardListMedalX + kCardListMedalPitch * static_cast<float>(i % 6),
                     kCardListMedalY + kCardListMedalPitch * static_cast<float>(i / 6), 0}});
  }
  // The windows end above the common menu's help line (from y 572).
  const CardBox gridBox = CardRect(70, 140, 670, 566, 60, 0x1C2030E0u);
  AddCardAnm(layout, "customize_list_window00", grid, &gridBox);
  const CardBox panel = CardRect(710, 140, 1230, 480, 60, 0x1C2030E0u);
  AddCardAnm(layout, "customize_list_window01",
             {{"root"}, At("dmy_txt_title", 970, 162), At("dmy_image", 970, 280), At("dmy_txt_message00", 970, 385)},
             &panel);
  // The level window carries the level gauge and its label and draws no
  // frame of its own: the panel hides the gauge, and an empty frame would
  // stand below the panel.
  AddCardAnm(layout, "customize_list_window02", {{"root"}, At("dmy_gauge", 990, 531), At("dmy_lv", 760, 531)}, nullptr);
  // The cursor frames the medal it stands on; the sold-out glow rings it.
  const CardBox cursor = CardRect(-46, -46, 46, 46, 52, 0xFFF060A0u);
  layout.AddTexture("customize_cursor00_pic", 46, 46, CardFramePicture(46, 3, 0xFFD040FFu, false));
  layout.AddAnm("customize_cursor00",
                {layout.AddPictureClump("customize_cursor00", {{"root"}}, cursor, "customize_cursor00_pic", 0)}, 3000,
                true);
  const CardBox medal = CardRect(-40, -40, 40, 40, 56, 0x505870FFu);
  layout.AddTexture("dmy_medal_pic", 40, 40, CardMedalSlotPicture());
  layout.AddPictureClump("dmy_medal",
                         {{"root"},
                          At("dmy_medal", 0, 0),
                          At("dmy_newicon", 28, -30),
                          At("dmy_geticon", 0, 28),
                          At("dmy_medaleff", 0, 0),
                          At("dmy_medaloff", 0, 0),
                          At("dmy_lock", 22, 22)},
                         medal, "dmy_medal_pic", 0);
  const CardBox effect = CardRect(-44, -44, 44, 44, 50, 0xFFFFFF60u);
  layout.AddTexture("customize_icon_eff_pic", 44, 44, CardFramePicture(44, 5, 0xFFF8D8FFu, true));
  layout.AddAnm("customize_icon_eff",
                {layout.AddPictureClump("customize_icon_eff", {{"root"}}, effect, "customize_icon_eff_pic", 0)},
                kCardListPass, false);
  const CardBox off = CardRect(-40, -40, 40, 40, 48, 0x000000A0u);
  layout.AddClump("customize_icon_off", {{"root"}}, &off, 0);
  const CardBox lock = CardRect(-10, -12, 10, 12, 46, 0xFFFFFFFFu);
  const RulePicture padlock = PadlockPicture(40, 48);
  layout.AddTexture("customize_icon_lock_pic", padlock.width, padlock.height, padlock.texels);
  layout.AddPictureClump("customize_icon_lock", {{"root"}}, lock, "customize_icon_lock_pic", 0);
  const CardBox gauge = CardRect(0, -8, 200, 8, 50, 0x60C0FFFFu);
  AddCardAnm(layout, "customize_lv_gauge", {{"root"}}, &gauge);
  const CardBox icon = CardRect(-30, -30, 30, 30, 54, kCardListIconColour);
  for (const std::string& name : CardListIconNames()) {
    layout.AddAnm(name, {AddCardMedalIcon(layout, name, icon)}, kCardListPass, false);
  }

  const CardBox subTitle = CardRect(0, -14, 240, 14, 40, 0xF4E8B0FFu);
  AddCardAnm(text, "customize_txt_sub_title01", {{"root"}}, &subTitle);
  const CardBox get = CardRect(-24, -10, 24, 10, 44, kCardListGetColour);
  AddCardAnm(text, "customize_get_icon00", {{"root"}}, &get);
  const CardBox lv = CardRect(0, -9, 40, 9, 44, 0xE8ECF8FFu);
  AddCardAnm(text, "customize_txt_lv", {{"root"}}, &lv);
}

std::vector<GameDataFile> BuildCardListFiles() {
  std::vector<GameDataFile> out;
  const std::string model = kSyntheticFighterCode;
  UiFileBuilder pictures("data/ui/customize/img_medal/customize_image_" + model + ".tgbin");
  const CardBox picture = CardRect(-120, -80, 120, 80, 58, 0x8098C0FFu);
  for (const char* kind : {"provocation", "victory"})
    for (const char* suffix : {"_a", "_b", "_c"})
      AddCardPanelPicture(pictures, std::string("medal_img_") + kind + "_" + model + suffix, picture,
                          kind[0] == 'p' ? 0xD09050FFu : 0x5090D0FFu);
  out.push_back({pictures.Path(), pictures.Write()});
  for (const char* name : {"medal_img_gion", "medal_img_word"}) {
    UiFileBuilder b(std::string("data/ui/customize/img_medal/") + name + ".tgbin");
    AddCardPanelPicture(b, name, picture, name[10] == 'g' ? 0x60B070FFu : 0x70A0B0FFu);
    out.push_back({b.Path(), b.Write()});
  }
  return out;
}

std::string CardListPointerSetXml() {
  const auto area = [](const char* name, float x) {
    return std::string("<collision><name>") + name + "</name><x>" + std::to_string(static_cast<int32_t>(x) - 30) +
           "</x><y>" + std::to_string(static_cast<int32_t>(kCardListKeyY) - 24) + "</y><w>60</w><h>48</h></collision>";
  };
  return "<set><name>kxUiCardList</name><_array num=\"2\">" + area("ButtonLB", kCardListLbX) +
         area("ButtonRB", kCardListRbX) + "</_array></set>";
}

const std::vector<CustomizeText>& CardListTexts() {
  static const std::vector<CustomizeText> texts = {
      {"customize_t010", "Details", "詳細"},
      {"customize_t019", "Medals", "メダル"},
      {"customize_t029", "SOLD OUT", "売り切れ"},
      {"customize_t030", "Buy", "購入"},
      {"customize_h018", "A taunt of this character.", "このキャラクターの挑発です。"},
      {"customize_h019", "A win pose of this character.", "このキャラクターの勝利ポーズです。"},
      {"customize_h020", "A lettering set.", "擬音のセットです。"},
      {"customize_h021", "Words this character speaks.", "このキャラクターのセリフです。"},
      {"customize_h022", "A colour of this character.", "このキャラクターのカラーです。"},
      {"customize_h023", "A costume of this character.", "このキャラクターのコスチュームです。"},
      {"customize_h040", "A special item.", "特別なアイテムです。"},
      {"customize_h041", "A special item.", "特別なアイテムです。"},
      {"customize_h042", "A special item.", "特別なアイテムです。"},
      {"customize_h043", "A special item.", "特別なアイテムです。"},
      {"customize_h045", "A player title.", "プレイヤー称号です。"},
      {"gallery_shop_sys001", "Buy this item?", "購入しますか？"},
      {"main_mode_h010", "Earned in the main mode.", "メインモードで入手できます。"},
      {"online_mission_sys_021", "Earned in the online missions.", "オンラインミッションで入手できます。"},
      {"1qel_btlwin_09", "That was special.", "特別だったぜ。"},
      {"1qel_btlwin_11", "Stay down.", "寝ていろ。"},
      {"1qel_provoke_11", "Over here!", "こっちだ！"},
      {"4quk01_provoke_19", "Answer me that, then!", "ならば答えてみろ！"},
  };
  return texts;
}

}  // namespace testsupport
