// The session list's and the lobby's nodes of the online menu files and
// their texts.
#include <string>

#include "onlinesessionbuilder.h"
#include "playercardbuilder.h"
#include "rewardiconpictures.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Box = UiFileBuilder::Box;
using Coord = UiFileBuilder::Coord;

Box Rect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void Anm(UiFileBuilder& b, const std::string& name, const std::vector<Coord>& coords, const Box* box, uint32_t end,
         bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

// n frames of one plate in the given colours (frame k at time 100 x k).
void Frames(UiFileBuilder& b, const std::string& name, float w, float h, const std::vector<uint32_t>& colours) {
  std::vector<Box> frames;
  for (const uint32_t c : colours) frames.push_back(Rect(-w / 2, -h / 2, w / 2, h / 2, 40, c));
  AddUiFrameAnm(b, name, {{"root"}}, frames);
}

// The connection meter, frame g for grade g (0 unknown, 1 poor, 2 fair, 3
// good): three bars rising left to right, the first g lit in the grade's
// colour, the others dark, each bar its own part with its picture. Each
// frame's bars hang on a coord of their own that is scaled to nothing away
// from its frame.
void ConnectionBars(UiFileBuilder& b, const std::string& name) {
  std::vector<Coord> coords = {{"root"}};
  std::vector<UiFileBuilder::Part> models;
  std::vector<std::string> pictures;
  std::vector<uint32_t> frameCoords;
  for (uint32_t g = 0; g < 4; ++g) {
    const uint32_t frame = static_cast<uint32_t>(coords.size());
    frameCoords.push_back(frame);
    coords.push_back({name + "_f" + std::to_string(g), 0});
    for (uint32_t k = 0; k < 3; ++k) {
      const float x = -15.0f + 11.0f * static_cast<float>(k), top = 6.0f - 7.0f * static_cast<float>(k);
      const std::string bar = name + "_f" + std::to_string(g) + "_bar" + std::to_string(k);
      coords.push_back({bar, static_cast<uint16_t>(frame)});
      models.push_back(
          {bar + "_model", static_cast<uint32_t>(coords.size() - 1), Rect(x, top, x + 8.0f, 12.0f, 40, 0xFFFFFFFFu)});
      pictures.push_back(bar + "_pic");
      const RulePicture p = MeterBarPicture(16, static_cast<uint16_t>(2.0f * (12.0f - top)),
                                            ConnectionBarColour(static_cast<int>(g), static_cast<int>(k)));
      b.AddTexture(pictures.back(), p.width, p.height, p.texels);
    }
  }
  const uint32_t clump = b.AddClumpWithPictures(name, coords, models, pictures);
  constexpr uint32_t kStep = 100, kHoldToEnd = 0xFFFFFFFFu;
  const std::vector<float> off{0, 0, 1}, on{1, 1, 1};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint32_t n = 0; n < 4; ++n) {
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (n > 0) {
      keys.push_back({0, off});
      keys.push_back({n * kStep - 1, off});
    }
    keys.push_back({n * kStep, on});
    if (n + 1 < 4) {
      keys.push_back({n * kStep + kStep - 1, on});
      keys.push_back({n * kStep + kStep, off});
    }
    keys.push_back({kHoldToEnd, keys.back().second});
    curves.push_back({0, static_cast<uint16_t>(frameCoords[n]), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, 3 * kStep, false, curves);
}

// A rule icon's frames (44 x 28), frame k in rules[k]'s colour: a plate
// with a round count's pips (count > 0) or a time limit's stopwatch (count
// 0) beside the rule's number, which reads the same in every language.
struct RuleFrame {
  uint32_t colour;
  int count;
  std::string number;
};
void RuleIcons(UiFileBuilder& b, const std::string& name, const std::vector<RuleFrame>& rules) {
  constexpr float kW = 44, kH = 28;
  std::vector<Box> frames;
  std::vector<std::string> pictures;
  for (size_t k = 0; k < rules.size(); ++k) {
    const RuleFrame& r = rules[k];
    const RulePicture p = r.count > 0 ? RoundCountPicture(2 * kW, 2 * kH, r.colour, r.count, r.number)
                                      : TimeLimitPicture(2 * kW, 2 * kH, r.colour, r.number);
    pictures.push_back(name + "_f" + std::to_string(k) + "_pic");
    b.AddTexture(pictures.back(), p.width, p.height, p.texels);
    frames.push_back(Rect(-kW / 2, -kH / 2, kW / 2, kH / 2, 40, 0xFFFFFFFFu));
  }
  AddUiPictureFrameAnm(b, name, {{"root"}}, frames, pictures);
}

std::string BarNode(int32_t r) { return "dmy_online_sessionlist_bar0" + std::to_string(r); }

}  // namespace

void AddOnlineSessionLayouts(UiFileBuilder& online, UiFileBuilder& text) {
  (void)text;
  // Back to front: the panel (96), the rows' bars (90) with the headers in
  // front of the panel and the names, points and icons in front of their
  // bars (88), then the host card's frame (70) with its caption, and the
  // host card (58 and nearer) on it. Texts and icons stand at their nodes'
  // depth (the icons' corners 40 nearer than their node); at the layout's
  // z 0 the rows' texts stood in front of the host card's frame.
  constexpr float kHeaderZ = 94, kRowZ = 88, kIconNodeZ = kRowZ - 40, kCardFrameZ = 70, kCaptionZ = 68;
  // The list's three passes share their nodes: the five bars, the scroll
  // bar's ends, the headers and the host card's frame.
  std::vector<Coord> list = {{"root"}};
  for (int32_t r = 0; r < 5; ++r)
    list.push_back({BarNode(r), 0, {kSessionRowX, kSessionRowTop + kSessionRowPitch * static_cast<float>(r), 0}});
  list.push_back({"dmy_scrollbar01_top", 0, {kSessionRowX + kSessionRowWidth + 20, kSessionRowTop - 30, 0}});
  list.push_back({"dmy_scrollbar01_bottom", 0, {kSessionRowX + kSessionRowWidth + 20, kSessionRowTop + 350, 0}});
  list.push_back({"dmy_txt_online_sessionlist_listtxt_id", 0, {kSessionRowX + 20, kSessionRowTop - 56, kHeaderZ}});
  list.push_back({"dmy_txt_online_sessionlist_listtxt_rank", 0, {kSessionRowX + 760, kSessionRowTop - 56, kHeaderZ}});
  list.push_back({"dmy_online_sessionlist00_carddisplay", 0, {640, 360, 0}});
  const Box panel = Rect(100, 140, 1180, 640, 96, 0x0C1A2CE0u);
  Anm(online, "online_sessionlist00_in", list, &panel, kSessionPass, false);
  Anm(online, "online_sessionlist00_loop", list, &panel, 3000, true);
  Anm(online, "online_sessionlist00_out", list, &panel, kSessionPass, false);
  // One row: name, points and the four icons.
  const float half = kSessionRowHeight / 2;
  const Box bar = Rect(0, -half, kSessionRowWidth, half, 90, 0x20406CF0u);
  Anm(online, "online_sessionlist_bar_layout00",
      {{"root"},
       {"dmy_txt_sessionlist00_id", 0, {30, 0, kRowZ}},
       {"dmy_txt_sessionlist00_ranknum", 0, {700, 0, kRowZ}},
       {"dmy_sessionlist00_region", 0, {620, 0, kIconNodeZ}},
       {"dmy_sessionlist00_icon00", 0, {800, 0, kIconNodeZ}},
       {"dmy_sessionlist00_icon01", 0, {870, 0, kIconNodeZ}},
       {"dmy_sessionlist00_icon02", 0, {940, 0, kIconNodeZ}}},
      &bar, kSessionPass, false);
  const Box on = Rect(-6, -half - 4, kSessionRowWidth + 6, half + 4, 91, 0x80C8FF60u);
  Anm(online, "online_sessionlist_bar_on", {{"root"}}, &on, 3000, true);
  const Box flash = Rect(0, -half, kSessionRowWidth, half, 89, 0xFFFFFFA0u);
  Anm(online, "online_sessionlist_kettei_in", {{"root"}}, &flash, 900, false);
  const Box card = Rect(-360, -230, 360, 230, kCardFrameZ, 0x182840F8u);
  Anm(online, "online_sessionlist00_carddisplay_in",
      {{"root"},
       {"dmy_txt_carddisplay_host", 0, {-340, -200, kCaptionZ}},
       // The host card's top left corner: the card stands centred 20 below
       // the frame's middle.
       {"dmy_carddisplay_hostcard", 0, {-kPlayerCardProfileWidth / 2, 20 - kPlayerCardProfileHeight / 2, 0}}},
      &card, kSessionPass, false);
  // The row icons: the region (hidden), rounds 1/3/5, time 60/99 and the
  // connection grades 0-3.
  AddRegionMark(online, "online_region", 40, 24, 40, {0x808080FFu});
  RuleIcons(online, "online_icon00_round", {{0x60A0FFFFu, 1, "1"}, {0x60FFA0FFu, 3, "3"}, {0xFFA060FFu, 5, "5"}});
  RuleIcons(online, "online_icon00_time", {{0xA0A0FFFFu, 0, "60"}, {0xFFFF80FFu, 0, "99"}});
  ConnectionBars(online, "online_icon00_tusin");
}

void AddOnlineAwaitLayouts(UiFileBuilder& online, UiFileBuilder& text) {
  // The lobby's frame: the anchors of the message window, the bubble, the
  // rule icons, the card carriers, the count and the cut-in.
  const Box backdrop = Rect(0, 56, 1280, 700, 97, 0x101828F0u);
  Anm(online, "online_matching00_in",
      {{"root"},
       {"dmy_online_matching00_window", 0, {640, 610, 0}},
       {"dmy_online_matching00_fukidasi", 0, {960, 170, 0}},
       {"dmy_online_matching00_icon_round", 0, {580, 120, 0}},
       {"dmy_online_matching00_icon_time", 0, {700, 120, 0}},
       {"dmy_txt_online_matching00_message", 0, {640, 610, 0}},
       {"dmy_online_matching00_cardanim", 0, {0, 0, 0}},
       {"dmy_online_matching00_timecount_c", 0, {640, 200, 0}},
       {"dmy_online_matching00_timecount_l", 0, {620, 200, 0}},
       {"dmy_online_matching00_timecount_r", 0, {660, 200, 0}},
       {"dmy_online_matching00_characut", 0, {640, 360, 0}}},
      &backdrop, kSessionPass, false);
  // The card carriers of both sides, entering and idle: the card node is
  // the player card's top left corner, the card (and its frame) centred
  // on (kLobbyCardX, kLobbyCardY).
  const float cardX = kPlayerCardProfileWidth / 2, cardY = kPlayerCardProfileHeight / 2;
  const char* sides[2] = {"1p", "2p"};
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<Coord> carrier = {
        {"root"},
        {"dmy_online_matching00_card", 0, {kLobbyCardX[s] - cardX, kLobbyCardY - cardY, 0}},
        {"dmy_online_gion", 0, {kLobbyCardX[s], kLobbyCardY, 0}}};
    Anm(online, std::string("online_matching00_card_") + sides[s] + "_in", carrier, nullptr, kSessionPass, false);
    Anm(online, std::string("online_matching00_card_") + sides[s] + "_loop", carrier, nullptr, 3000, true);
  }
  // The card's frame with its icon nodes (a plain group, not played),
  // round the card's middle: the ready label and the history mark above
  // the card, the connection icons below it. The connection icons (of the
  // online common file, whose corners stand at their node) are drawn at
  // their nodes' depth, in front of the frame: at the layout's z 0 they
  // stood in front of the waiting message's dim layer.
  const float iconZ = 56;
  const Box frame = Rect(-250, -200, 250, 190, 60, 0x22344EF8u);
  online.AddClump("dmy_online_matching00_playercard",
                  {{"root", 0xFFFF, {cardX, cardY, 0}},
                   {"dmy_online_matching00_card", 0, {0, 0, 0}},
                   {"dmy_online_matching00_icon_kakugo", 0, {0, -174, 0}},
                   {"dmy_online_matching00_icon_card", 0, {220, -174, 0}},
                   {"dmy_online_matching00_icon_headset", 0, {-220, 170, iconZ}},
                   {"dmy_online_matching00_icon_tusin", 0, {220, 170, iconZ}},
                   {"dmy_online_matching00_icon_voice", 0, {-180, 170, iconZ}},
                   {"dmy_online_matching00_kettei", 0, {0, 0, 0}}},
                  &frame, 0);
  // The history mark: frame 1 when the member is in the match history.
  {
    std::vector<Box> frames;
    std::vector<std::string> pictures;
    for (const bool met : {false, true}) {
      frames.push_back(Rect(-15, -15, 15, 15, 40, 0xFFFFFFFFu));
      pictures.push_back(std::string("online_icon00_s_card_pic") + (met ? "1" : "0"));
      const RulePicture p = HistoryMarkPicture(60, 60, met);
      online.AddTexture(pictures.back(), p.width, p.height, p.texels);
    }
    AddUiPictureFrameAnm(online, "online_icon00_s_card", {{"root"}}, frames, pictures);
  }
  const Box decided = Rect(-260, -180, 260, 180, 58, 0xFFF0A080u);
  Anm(online, "online_matching00_ketteigion_in", {{"root"}}, &decided, 900, false);
  const Box arrival = Rect(-270, -190, 270, 190, 59, 0x80E0FF60u);
  Anm(online, "online_matching00_gion00", {{"root"}}, &arrival, 900, false);
  Anm(online, "online_matching00_timecount_loop", {{"root"}}, nullptr, 3000, true);
  Frames(online, "online_matching00_timecount_num", 16, 24, {0xFFFFFFFFu});
  const Box cut = Rect(0, 260, 1280, 460, 20, 0xF0F0FFE0u);
  Anm(online, "online_matching_characut_in", {{"root"}}, &cut, 3000, false);
  const Box vs = Rect(590, 330, 690, 430, 50, 0xFF6040FFu);
  Anm(online, "online_matching00_vs_in", {{"root"}}, &vs, 900, false);
  Anm(online, "online_matching00_vs_loop", {{"root"}}, &vs, 3000, true);

  // Lettering: the new-challenger bubble and the ready label (frame 0 not
  // decided, 1 decided).
  const Box bubble = Rect(-120, -40, 120, 40, 40, 0xFFE060FFu);
  Anm(text, "online_txt_matching_obj_fukidasi_inout", {{"root"}}, &bubble, 1800, false);
  Frames(text, "online_icon_txt00_kakugo", 120, 28, {0x8090A0FFu, 0x40FF80FFu});
}

const std::vector<OnlineSessionText>& OnlineSessionTexts() {
  static const std::vector<OnlineSessionText> texts = {
      {"networkmode_042", "Choose a session to join.", "参加するセッションを選んでください。"},
      {"networkmode_118", "Waiting for an opponent in your lobby.", "ロビーで対戦相手を待っています。"},
      {"networkmode_192", "An opponent has arrived.", "対戦相手が来ました。"},
      {"networkmode_259", "Waiting for an opponent...", "対戦相手を待っています..."},
      {"networkmode_377", "Remove this player from the lobby?", "このプレイヤーをロビーから外しますか？"},
      {"networkmode_378", "Leave the lobby?", "ロビーを離れますか？"},
      {"networkmode_406", "Points", "ポイント"},
      {"networkmode_1200", "Host", "ホスト"},
  };
  return texts;
}

}  // namespace testsupport
