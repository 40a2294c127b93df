#include "rewardwindowbuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anmchunkwriter.h"
#include "uifilebuilder.h"
#include "wordpicturebuilder.h"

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

// A colour with its red, green and blue scaled by `f` (at most 1).
uint32_t Shade(uint32_t colour, float f) {
  uint32_t out = colour & 0xFFu;
  for (int shift : {8, 16, 24}) {
    const float c = static_cast<float>((colour >> shift) & 0xFFu) * std::clamp(f, 0.0f, 1.0f);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

// A medal `n` texels wide: a disc in `colour`, lighter at its top left,
// with a pale rim and, when given, its letter in the middle.
std::vector<uint32_t> MedalTexels(int n, uint32_t colour, const char* letter) {
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  const float c = (n - 1) / 2.0f, outer = n / 2.0f - 0.5f, rim = outer - n / 14.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(x - c, y - c);
      if (d <= rim) {
        // Light from the top left: brighter there, darker to the lower right.
        const float light = 0.8f + 0.2f * ((c - x) + (c - y)) / (2.0f * rim);
        texels[size_t(y) * n + x] = Shade(colour, light);
      } else if (d <= outer) {
        texels[size_t(y) * n + x] = 0xF8F0D8FFu;
      }
    }
  if (letter != nullptr) {
    WordPicture words;
    std::string error;
    const float inner = n * 0.62f;
    if (PaintWordPicture({letter, WordKind::kPlate, WordFont::kLatin, WordAlign::kCentre, inner, inner}, &words,
                         &error))
      PutWordPicture(words, int((n - words.width) / 2), int((n - words.height) / 2), n, &texels);
  }
  return texels;
}

// A five-pointed star `n` texels wide in `colour` with a dark edge.
std::vector<uint32_t> StarTexels(int n, uint32_t colour) {
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  const float c = (n - 1) / 2.0f, outer = n / 2.0f - 0.5f, inner = outer * 0.45f;
  constexpr float kPi = 3.14159265f;
  // Inside the star: the point's distance from the centre against the
  // star's edge at its angle (a straight line between a tip and a notch).
  auto edge = [&](float angle) {
    const float sector = 2.0f * kPi / 10.0f;
    float a = std::fmod(angle + kPi / 2.0f + 4.0f * kPi, 2.0f * sector);
    if (a > sector) a = 2.0f * sector - a;
    const float t = a / sector;
    return outer * (1.0f - t) + inner * t;
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = x - c, dy = y - c, d = std::hypot(dx, dy), e = edge(std::atan2(dy, dx));
      if (d <= e - 1.5f)
        texels[size_t(y) * n + x] = Shade(colour, 0.85f + 0.15f * (c - y) / outer);
      else if (d <= e)
        texels[size_t(y) * n + x] = Shade(colour, 0.4f);
    }
  return texels;
}

// An arrow `n` texels wide pointing up or down in `colour`, a dark edge
// about it.
std::vector<uint32_t> ArrowTexels(int n, uint32_t colour, bool up) {
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int row = up ? y : n - 1 - y;
      // The head: the upper half a triangle; the shaft: the middle third below.
      const float half = n / 2.0f, fromMiddle = std::abs(x + 0.5f - half);
      const bool head = row < n / 2 && fromMiddle <= (row + 1) * half / (n / 2.0f);
      const bool shaft = row >= n / 2 && fromMiddle <= n / 6.0f;
      if (!head && !shaft) continue;
      const bool rim = (head && fromMiddle > (row + 1) * half / (n / 2.0f) - 1.5f) ||
                       (shaft && (fromMiddle > n / 6.0f - 1.0f || row == n - 1));
      texels[size_t(y) * n + x] = rim ? Shade(colour, 0.45f) : colour;
    }
  return texels;
}

// A soft glow `n` texels wide: `colour` fading out from the centre.
std::vector<uint32_t> GlowTexels(int n, uint32_t colour) {
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  const float c = (n - 1) / 2.0f, outer = n / 2.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float t = 1.0f - std::hypot(x - c, y - c) / outer;
      if (t <= 0.0f) continue;
      const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(colour & 0xFFu) * t * t);
      texels[size_t(y) * n + x] = (colour & 0xFFFFFF00u) | alpha;
    }
  return texels;
}

// A gift box `n` texels wide: a box in `colour` tied with a pale ribbon.
std::vector<uint32_t> GiftTexels(int n, uint32_t colour) {
  std::vector<uint32_t> texels(size_t(n) * n, 0x00000000u);
  const int lid = n * 3 / 10, margin = n / 10, ribbon = n / 8;
  for (int y = lid; y < n - 1; ++y)
    for (int x = margin; x < n - margin; ++x) {
      const bool edge = x == margin || x == n - margin - 1 || y == lid || y == n - 2 || y == lid + n / 8;
      const bool band = std::abs(x - n / 2) < ribbon;
      texels[size_t(y) * n + x] = band   ? 0xF8F0E0FFu
                                  : edge ? Shade(colour, 0.5f)
                                         : Shade(colour, y < lid + n / 8 ? 1.0f : 0.85f);
    }
  // The bow: two loops over the lid.
  const float by = lid - 1.0f;
  for (int y = 0; y < lid; ++y)
    for (int x = 0; x < n; ++x)
      for (float side : {-1.0f, 1.0f}) {
        const float cx = n / 2.0f + side * n / 6.0f, r = n / 7.0f;
        const float d = std::hypot(x - cx, (y - (by - r)) * 1.2f);
        if (d <= r && d >= r - 2.5f) texels[size_t(y) * n + x] = 0xF8F0E0FFu;
      }
  return texels;
}

// A picture `texels` (square, `size` texels wide) shown over a box of
// `half` units about the node, played by an animation of the part's name.
void AddPicture(UiFileBuilder& b, const std::string& name, float half, int size, const std::vector<uint32_t>& texels,
                uint32_t endTime, bool loop) {
  b.AddTexture(name, uint16_t(size), uint16_t(size), texels);
  const uint32_t clump = b.AddPictureClump(name, {{"root"}}, Rect(half, half, 0xFFFFFFFFu, -1.0f), name, 0);
  b.AddAnm(name, {clump}, endTime, loop);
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
  AddPicture(b, "cmn_menu_getwindow_icon_item00", 40, 80, GiftTexels(80, 0xE05050FFu), kItemIconEndTime, false);
  // The grade badges: a gold medal lettered S, a silver one lettered A
  // and, for the grades below (B to D, which the rank's lettering names),
  // a bronze medal with a star.
  AddPicture(b, "cmn_menu_getwindow_lank_s", 32, 64, MedalTexels(64, 0xE8B020FFu, "S"), 1000, false);
  AddPicture(b, "cmn_menu_getwindow_lank_a", 32, 64, MedalTexels(64, 0xA8B0C0FFu, "A"), 1000, false);
  std::vector<uint32_t> bronze = MedalTexels(64, 0xB06830FFu, nullptr);
  const std::vector<uint32_t> star = StarTexels(32, 0xF8E8C0FFu);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((star[size_t(y) * 32 + x] & 0xFFu) != 0)
        bronze[size_t(y + 16) * 64 + size_t(x + 16)] = star[size_t(y) * 32 + x];
  AddPicture(b, "cmn_menu_getwindow_lank_b", 32, 64, bronze, 1000, false);
  AddPicture(b, "cmn_menu_getwindow_lank_eff", 44, 64, GlowTexels(64, 0xFFF0B0A0u), 3000, true);
  AddPicture(b, "cmn_menu_getwindow_icon00_up", 12, 24, ArrowTexels(24, 0x40D060FFu, true), 1000, false);
  AddPicture(b, "cmn_menu_getwindow_icon00_down", 12, 24, ArrowTexels(24, 0xD04040FFu, false), 1000, false);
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
  // The bonus icon: a star on a pink medal.
  std::vector<uint32_t> bonus = MedalTexels(48, 0xE060A0FFu, nullptr);
  const std::vector<uint32_t> bonusStar = StarTexels(28, 0xFFF0A0FFu);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 28; ++x)
      if ((bonusStar[size_t(y) * 28 + x] & 0xFFu) != 0)
        bonus[size_t(y + 10) * 48 + size_t(x + 10)] = bonusStar[size_t(y) * 28 + x];
  AddPicture(b, "arcade_icon03_qoj", 24, 48, bonus, 3000, true);
  // The mode select's arcade bonus mark: a gold star.
  AddPicture(b, "arcade_icon01_qoj", 14, 28, StarTexels(28, 0xFFD040FFu), 3000, true);
  // The character select's challenge mark on the arcade rank frame: a rose
  // star.
  AddPicture(b, "arcade_icon02_qoj", 14, 28, StarTexels(28, 0xFF60A0FFu), 3000, true);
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
