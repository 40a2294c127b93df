#include "mainmodeboardbuilder.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "anmchunkwriter.h"
#include "charaselectbuilder.h"
#include "fighterportraitbuilder.h"
#include "fightertablebuilder.h"
#include "mainmodeparambuilder.h"
#include "ruleiconpictures.h"
#include "syntheticfighterbuilder.h"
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
  std::vector<UiFileBuilder::Box> frames;
  for (uint32_t colour : colours) {
    frames.push_back(box);
    frames.back().colour = colour;
  }
  AddUiFrameAnm(b, name, coords, frames);
}

// The reward kinds' icon colours (kinds 0..10).
constexpr uint32_t kMainModeRewardIconColours[11] = {0xF0C040FFu, 0x40C0F0FFu, 0xC060F0FFu, 0x60E060FFu,
                                                     0xF08040FFu, 0xF04080FFu, 0x80F0C0FFu, 0xE0E0E0FFu,
                                                     0xA0A0F0FFu, 0xF0F0A0FFu, 0xA0F0F0FFu};
constexpr uint32_t kMainModeGreyIcon = 0x606060FFu;

// One look of a clump made of several models: from each start time on, the
// models of its mask show and the others are scaled to nothing.
struct MainModeLook {
  std::string name;
  uint32_t endTime;
  std::vector<std::pair<uint32_t, uint32_t>> segments;  // {start time, model mask}
  bool loop = false;
};

// A clump of the nodes (on the root) and one model per box, and one
// animation per look.
void AddMainModeLooks(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Box>& boxes,
                      const std::vector<UiFileBuilder::Coord>& nodes, const std::vector<MainModeLook>& looks,
                      const std::vector<std::string>& textures = {}) {
  std::vector<UiFileBuilder::Coord> coords{{"root"}};
  for (UiFileBuilder::Coord node : nodes) {
    node.parent = 0;
    coords.push_back(node);
  }
  const uint32_t first = static_cast<uint32_t>(coords.size());
  std::vector<UiFileBuilder::Part> models;
  for (uint32_t n = 0; n < boxes.size(); ++n) {
    coords.push_back({name + "_m" + std::to_string(n), 0});
    models.push_back({name + "_m" + std::to_string(n) + "_model", first + n, boxes[n],
                      n < textures.size() ? textures[n] : std::string()});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  const std::vector<float> off{0, 0, 1}, on{1, 1, 1};
  for (const MainModeLook& look : looks) {
    std::vector<UiFileBuilder::CoordCurves> curves;
    for (uint32_t n = 0; n < boxes.size(); ++n) {
      std::vector<std::pair<uint32_t, std::vector<float>>> keys;
      for (size_t i = 0; i < look.segments.size(); ++i) {
        const bool shown = (look.segments[i].second >> n & 1u) != 0;
        keys.push_back({look.segments[i].first, shown ? on : off});
        if (i + 1 < look.segments.size()) keys.push_back({look.segments[i + 1].first - 1, shown ? on : off});
      }
      keys.push_back({kMainModeKeyEnd, keys.back().second});
      curves.push_back({0, static_cast<uint16_t>(first + n), {AnmFrameCurve(2, 6, keys)}});
    }
    b.AddAnm(look.name, {clump}, look.endTime, look.loop, curves);
  }
}

// A look per frame n at time n x 100, one box colour each; with pictures,
// frame n shows pictures[n] (the colour then tints nothing).
void AddMainModeFramed(UiFileBuilder& b, const std::string& name, const UiFileBuilder::Box& box,
                       const std::vector<uint32_t>& colours, const std::vector<UiFileBuilder::Coord>& nodes,
                       const std::vector<RulePicture>& pictures = {}) {
  std::vector<UiFileBuilder::Box> boxes;
  std::vector<std::string> textures;
  for (size_t n = 0; n < pictures.size(); ++n) {
    textures.push_back(name + "_pic" + std::to_string(n));
    b.AddTexture(textures.back(), pictures[n].width, pictures[n].height, pictures[n].texels);
  }
  MainModeLook look{name, colours.size() > 1 ? static_cast<uint32_t>(colours.size() - 1) * 100 : 100, {}};
  for (uint32_t n = 0; n < colours.size(); ++n) {
    UiFileBuilder::Box frame = box;
    frame.colour = n < textures.size() ? 0xFFFFFFFFu : colours[n];
    boxes.push_back(frame);
    look.segments.push_back({n * 100, 1u << n});
  }
  AddMainModeLooks(b, name, boxes, nodes, {look}, textures);
}

// A plain clump of nodes with an optional box, played by an animation of
// the same name.
void AddMainModePlain(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& nodes,
                      const UiFileBuilder::Box* box, uint32_t endTime, bool loop = false) {
  std::vector<UiFileBuilder::Coord> coords{{"root"}};
  for (UiFileBuilder::Coord node : nodes) {
    node.parent = 0;
    coords.push_back(node);
  }
  b.AddAnm(name, {b.AddClump(name, coords, box, 0)}, endTime, loop);
}

// The slide of a board: its node comes in from `fromX` to the board's place.
void AddMainModeSlide(UiFileBuilder& b, const std::string& name, float fromX) {
  const uint32_t clump = b.AddClump(name, {{"root"}, {"dmy_main_panel", 0, {0, 0, 0}}});
  const std::vector<std::pair<uint32_t, std::vector<float>>> keys = {
      {0, {kMainModeBoardX + fromX, kMainModeBoardY, 0}},
      {kMainModeSlideTime, {kMainModeBoardX, kMainModeBoardY, 0}},
      {kMainModeKeyEnd, {kMainModeBoardX, kMainModeBoardY, 0}}};
  b.AddAnm(name, {clump}, kMainModeSlideTime, false, {{0, 0, {AnmFrameCurve(0, 6, keys)}}});
}

}  // namespace

namespace {

std::string MainModeName(const char* format, int32_t a, int32_t b = 0, int32_t c = 0) {
  char name[64];
  std::snprintf(name, sizeof(name), format, a, b, c);
  return name;
}

}  // namespace

void AddMainModeRewardListParts(UiFileBuilder& b) {
  // The opening: the window's node at the screen centre; the window comes
  // in over kRewardListOpenTime.
  const uint32_t in = b.AddClump(
      "rewardlist_dmy_in", {{"root"}, {"dmy_bg", 0, {640, 360, 0}}, {"dmy_window", 0, {kRewardListCentreX, 380, 0}}});
  b.AddAnm("rewardlist_dmy_in", {in}, kRewardListOpenTime, false);

  // The window, its rows 110 apart from y 185 (screen), the page header at
  // its top (the page's number on the name's line, clear of the board's
  // header under the window), the scroll bar at its right and the page
  // keys at its corners.
  std::vector<UiFileBuilder::Coord> nodes = {{"root"},
                                             {"dmy_list_type", 0, {-300, -270, -1}},
                                             {"dmy_page", 0, {420, -255, -1}},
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

void AddMainModeBoardParts(UiFileBuilder& b) {
  const UiFileBuilder::Box bg = MainModeRect(0, 0, 1280, 720, kMainModeBackgroundColour, 5.0f);
  AddMainModePlain(b, "main_bg", {}, &bg, 100);
  const UiFileBuilder::Box band = MainModeRect(0, 0, 1280, 56, kMainModeFrameColour, 1.0f);
  AddMainModePlain(b, "main_menu_frame00_in", {}, &band, 300);
  AddMainModePlain(b, "main_menu_frame00_loop", {}, &band, 3000, true);
  AddMainModePlain(b, "main_menu_frame00_title_in", {{"dmy_title_txt", 0, {120, 28, -1}}}, nullptr, 300);
  AddMainModePlain(b, "dmy_main_bu_title_in", {{"dmy_title", 0, {160, 90, -1}}}, nullptr, 300);
  AddMainModePlain(b, "dmy_main_all",
                   {{"dmy_main_clear_base", 0, {1000, 90, 0}},
                    {"dmy_main_page_base", 0, {640, 610, 0}},
                    {"dmy_main_info", 0, {640, 560, 0}},
                    {"dmy_key_help_base", 0, {1044, 140, -1}}},
                   nullptr, 300);
  const UiFileBuilder::Box clearBase = MainModeRect(-160, -24, 160, 24, kMainModeFrameColour, 0.5f);
  AddMainModePlain(b, "main_clear_base",
                   {{"dmy_complete", 0, {0, 0, -1}},
                    {"dmy_clear", 0, {-140, 0, -1}},
                    {"dmy_clear_num", 0, {40, 0, -1}},
                    {"dmy_key_help", 0, {-164, 50, -1}}},
                   &clearBase, 300);
  std::vector<UiFileBuilder::Coord> pageNodes = {{"dmy_clear", 0, {-520, 0, -1}},
                                                 {"dmy_guide_btn_l", 0, {-600, 0, -1}},
                                                 {"dmy_guide_btn_r", 0, {600, 0, -1}},
                                                 {"dmy_arrow_l", 0, {-560, 0, -1}, {0, 0, 180}},
                                                 {"dmy_arrow_r", 0, {560, 0, -1}}};
  for (int32_t i = 1; i <= 14; ++i)
    pageNodes.push_back(
        {MainModeName("dmy_page_icon_%02d", i), 0, {-390.0f + 60.0f * static_cast<float>(i - 1), 0, -1}});
  AddMainModePlain(b, "main_page_base", pageNodes, nullptr, 300);
  // The page arrows: the picture points right, the left arrow's node is
  // turned by half a turn.
  const UiFileBuilder::Box arrow = MainModeRect(-12, -12, 12, 12, 0xFFFFFFFFu, -1.0f);
  const RulePicture arrowPicture = ArrowPicture(48, 48);
  b.AddTexture("rewardlist_arrow00_pic", arrowPicture.width, arrowPicture.height, arrowPicture.texels);
  b.AddAnm("rewardlist_arrow00",
           {b.AddPictureClump("rewardlist_arrow00", {{"root"}}, arrow, "rewardlist_arrow00_pic", 0)}, 100, false);
  const UiFileBuilder::Box fresh = MainModeRect(-10, -30, 10, -20, 0xFFFFFFFFu, -2.0f);
  const RulePicture freshPicture = NewMarkPicture(40, 20, 0xE04040FFu);
  b.AddTexture("main_page_new_pic", freshPicture.width, freshPicture.height, freshPicture.texels);
  b.AddAnm("main_page_new", {b.AddPictureClump("main_page_new", {{"root"}}, fresh, "main_page_new_pic", 0)}, 100,
           false);
  // The plate the two key hints stand on, under the clear count. The
  // header keeps inside the tutorial window's width (120 to 1160), which
  // covers it while it stands open.
  const UiFileBuilder::Box keyPlate = MainModeRect(820, 122, 1158, 158, kMainModeFrameColour, 0.5f);
  AddMainModePlain(b, "main_key_help_base", {}, &keyPlate, 100);
  AddMainModePlain(b, "main_info_base", {{"dmy_info_page", 0, {-500, -40, -1}}}, nullptr, 300);
  const UiFileBuilder::Box pageIcon = MainModeRect(-20, -16, 20, 16, 0, -1.0f);
  for (int32_t part = 1; part <= 8; ++part)
    AddMainModeFramed(
        b, MainModeName("main_page_icon%d", part), pageIcon, {kMainModePageIconColour, kMainModeCurrentPageIconColour},
        {},
        {PageMarkPicture(80, 64, kMainModePageIconColour), PageMarkPicture(80, 64, kMainModeCurrentPageIconColour)});
  AddMainModeSlide(b, "dmy_main_panel_in_r", 1280.0f);
  AddMainModeSlide(b, "dmy_main_panel_in_l", -1280.0f);

  // A panel's boxes hang on its "dmy_status" node; the icons on theirs.
  AddMainModePlain(b, "main_panel_info_difficulty", {{"dmy_difficulty", 0, {0, 0, -1}}}, nullptr, 100);
  std::vector<UiFileBuilder::Coord> rewardNodes;
  for (int32_t i = 1; i <= 5; ++i)
    rewardNodes.push_back({MainModeName("dmy_reward_%02d", i), 0, {-60.0f + 30.0f * static_cast<float>(i - 1), 0, -1}});
  AddMainModePlain(b, "main_panel_info_reward", rewardNodes, nullptr, 100);
  AddMainModePlain(b, "main_panel_info_mission", {{"dmy_mission", 0, {-45, 0, -1}}}, nullptr, 100);
  const UiFileBuilder::Box rank = MainModeRect(-14, -14, 14, 14, 0, -1.0f);
  // Frame d shows difficulty d + 1.
  const std::vector<uint32_t> ranks = {0x80E080FFu, 0xE0E080FFu, 0xF0A060FFu, 0xF06060FFu, 0xC060F0FFu};
  std::vector<RulePicture> rankPictures;
  for (size_t d = 0; d < ranks.size(); ++d)
    rankPictures.push_back(NumberPlatePicture(56, 56, ranks[d], std::to_string(d + 1)));
  AddMainModeFramed(b, "main_rank_icon", rank, ranks, {}, rankPictures);
  const UiFileBuilder::Box secret = MainModeRect(-10, -10, 10, 10, 0, -1.0f);
  AddMainModeFramed(b, "main_secret_icon", secret, {kMainModeMissionDoneColour, kMainModeMissionOpenColour}, {},
                    {MissionMarkPicture(40, 40, kMainModeMissionDoneColour, true),
                     MissionMarkPicture(40, 40, kMainModeMissionOpenColour, false)});
  const UiFileBuilder::Box flash = MainModeRect(-120, -100, 120, 100, 0xFFFFFF80u, -3.0f);
  AddMainModePlain(b, "main_panel_open_eff", {}, &flash, 600);

  // The info box under the board.
  AddMainModePlain(b, "dmy_main_info_s_in", {{"dmy_main_info_s", 0, {640, 660, 0}}}, nullptr, 300);
  const UiFileBuilder::Box info = MainModeRect(-400, -36, 400, 36, 0, 0.5f);
  AddMainModeFramed(b, "main_info_s", info, {0x283048F0u, 0x302848F0u, 0x483028F0u},
                    // Left to right: the rank, the panel's kind, the two
                    // names (each fitted to 200 from its node), the reward
                    // icons and the missions, none over another.
                    {{"dmy_rank_icon", 0, {-370, 0, -1}},
                     {"dmy_txt_info_s", 0, {-310, 0, -1}},
                     {"dmy_reward_box", 0, {230, 0, -1}},
                     {"dmy_secret_icon", 0, {360, 0, -1}},
                     {"dmy_name_1p", 0, {-270, 0, -1}},
                     {"dmy_name_2p", 0, {-60, 0, -1}}});
  std::vector<UiFileBuilder::Coord> rewardBoxNodes;
  for (int32_t i = 1; i <= 5; ++i)
    rewardBoxNodes.push_back(
        {MainModeName("dmy_reward_s_%02d", i), 0, {-60.0f + 30.0f * static_cast<float>(i - 1), 0, -1}});
  AddMainModePlain(b, "main_icon_reward_box", rewardBoxNodes, nullptr, 100);
}

void AddMainModeBoardTextParts(UiFileBuilder& b) {
  AddMainModePlain(b, "main_txt_title", {}, nullptr, 100);
  const UiFileBuilder::Box terms = MainModeRect(-100, -14, 100, 14, 0, -2.0f);
  AddMainModeFramed(b, "main_txt_terms_mess", terms, {0xF0E080FFu, 0xE0D070FFu, 0xD0C060FFu, 0xC0B050FFu}, {});
  const UiFileBuilder::Box clear = MainModeRect(-50, -16, 50, 16, kRewardListStampColour, -2.0f);
  AddMainModePlain(b, "main_txt_clear", {}, &clear, 100);
  const UiFileBuilder::Box kind = MainModeRect(-30, -12, 30, 12, 0, -1.0f);
  AddMainModeFramed(b, "main_txt_info_s", kind, {0xC0C0C0FFu, 0xF0C040FFu, 0xF06040FFu}, {});
}

GameDataFile BuildMainModePanelFile(int32_t part, int32_t ordinal) {
  const std::string path = MainModeName("data/ui/main_mode/panel/main_panel_%d_%d.tgbin", part, ordinal);
  UiFileBuilder b(path);
  std::vector<UiFileBuilder::Coord> anchors;
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t column = (i - 1) % 4, row = (i - 1) / 4;
    anchors.push_back({MainModeName("dmy_main_panel_%d_%d_%02d", part, ordinal, i),
                       0,
                       {kMainModePanelPitchX * (static_cast<float>(column) - 1.5f),
                        kMainModePanelPitchY * (static_cast<float>(row) - 0.5f), 0}});
  }
  for (int32_t k = 1; k <= 2; ++k)
    anchors.push_back(
        {MainModeName("dmy_main_lively_%d_%d_%d", part, ordinal, k), 0, {-560.0f + 1120.0f * (k - 1), -230, 0}});
  AddMainModePlain(b, MainModeName("dmy_main_panel_%d_%d", part, ordinal), anchors, nullptr, 100);
  // Models: 0 open, 1 locked, 2 the cursor's outline behind the panel, 3
  // the panel's words (its number and whom it fights, MainModePanelWords)
  // at its top, over either look.
  const float w = kMainModePanelWidth / 2, h = kMainModePanelHeight / 2;
  const std::vector<UiFileBuilder::Box> boxes = {
      MainModeRect(-w, -h, w, h, kMainModePanelOpenColour, 0.0f),
      MainModeRect(-w, -h, w, h, kMainModePanelLockedColour, 0.0f),
      MainModeRect(-w - 6, -h - 6, w + 6, h + 6, kMainModeCursorColour, 0.5f),
      MainModeRect(-w + 8, -64, w - 8, -4, 0xFFFFFFFFu, -0.5f)};
  // Under the words: the clear mark (or a locked boss panel's clears still
  // needed) and the info page's box; the boss decoration over them.
  const std::vector<UiFileBuilder::Coord> panelNodes = {{"dmy_terms", 0, {0, 24, -1}},
                                                        {"dmy_clear", 0, {0, 22, -1}},
                                                        {"dmy_status", 0, {0, 58, -1}},
                                                        {"dmy_decoration", 0, {0, -72, -1}}};
  for (int32_t i = 1; i <= 8; ++i) {
    const std::string name = MainModeName("main_panel_%d_%d_%02d", part, ordinal, i);
    AddMainModeLooks(b, name, boxes, panelNodes,
                     {{name, 100, {{0, 9u}, {100, 10u}}},
                      {name + "_select", 100, {{0, 13u}}},
                      {name + "_select_off", 100, {{0, 14u}}},
                      {name + "_decision", 300, {{0, 13u}, {100, 9u}, {200, 13u}}},
                      {name + "_open", 600, {{0, 10u}, {300, 9u}}}});
  }
  const UiFileBuilder::Box gion = MainModeRect(-40, -8, 40, 8, 0xF0D040FFu, -1.0f);
  const std::string gionName = MainModeName("main_panel_gion_%d_%d", part, ordinal);
  AddMainModeLooks(b, gionName, {gion}, {}, {{gionName, 300, {{0, 1u}}}, {gionName + "_select", 300, {{0, 1u}}}});
  // The board's two ambient parts play at their anchors; no picture is
  // made for them, so they draw nothing.
  for (int32_t k = 1; k <= 2; ++k)
    AddMainModePlain(b, MainModeName("main_lively_%d_%d_%d", part, ordinal, k), {}, nullptr, 3000, true);
  return {path, b.Write()};
}

std::vector<UiWords> MainModePanelWords() {
  std::vector<UiWords> words;
  const MainModeParamBuilder table = MainModeParamBuilder::Synthetic();
  const std::vector<MainModePanelRow>& rows = table.Rows();
  // A board's ordinal counts the boards of its part in table order.
  std::vector<std::pair<int32_t, int32_t>> boards;  // {part, board}
  int32_t index = 0, lastBoard = -1;
  for (const MainModePanelRow& row : rows) {
    if (row.board != lastBoard) {
      boards.push_back({row.part, row.board});
      lastBoard = row.board;
      index = 0;
    }
    ++index;
    int32_t ordinal = 0;
    for (const auto& [part, board] : boards) ordinal += part == row.part ? 1 : 0;
    const std::string name = MainModeName("main_panel_%d_%d_%02d", row.part, ordinal, index) + "_m3";
    const std::string foe = SyntheticFighterName(row.fighterCodes[1][0]);
    const int32_t number = static_cast<int32_t>(&row - rows.data()) + 1;
    words.push_back({name, WordKind::kPlate, "Battle " + std::to_string(number) + "\nvs " + foe,
                     "第" + std::to_string(number) + "戦\n" + foe + "戦"});
  }
  return words;
}

void AddMainModeScenarioParts(UiFileBuilder& b) {
  AddMainModePlain(b, "dmy_main_info_window_in",
                   {{"dmy_main_info_window", 0, {640, 340, 0}},
                    {"dmy_main_txt_info_window", 0, {640, 110, -2}},
                    {"dmy_main_gold", 0, {1080, 60, -2}}},
                   nullptr, kMainModeScenarioOpenTime);
  const UiFileBuilder::Box black = MainModeRect(0, 0, 1280, 720, 0x00000080u, 2.0f);
  AddMainModePlain(b, "main_black", {}, &black, kMainModeScenarioOpenTime);
  const UiFileBuilder::Box window = MainModeRect(-520, -230, 520, 230, 0, 1.0f);
  AddMainModeFramed(b, "main_info_window", window, {0xE8E0D0FFu, 0xE8D8E0FFu, 0xF0D8C8FFu},
                    {{"dmy_vs", 0, {0, -120, -1}},
                     {"dmy_player", 0, {-380, -200, -1}},
                     {"dmy_enemy", 0, {380, -200, -1}},
                     {"dmy_player_support", 0, {-380, 40, -1}},
                     {"dmy_enemy_support", 0, {380, 40, -1}},
                     {"dmy_player_support_name", 0, {-460, 70, -1}},
                     {"dmy_enemy_support_naem", 0, {460, 70, -1}},
                     {"dmy_image_player", 0, {kMainModeScenarioPictureX[0], -90, -1}},
                     {"dmy_image_enemy", 0, {kMainModeScenarioPictureX[1], -90, -1}},
                     {"dmy_txt_player_name", 0, {-380, 10, -1}},
                     {"dmy_txt_enemy_name", 0, {380, 10, -1}},
                     {"dmy_seacret", 0, {-200, 110, -1}},
                     {"dmy_seacret_icon", 0, {-45, 110, -1}},
                     {"dmy_mission", 0, {-480, 110, -1}},
                     {"dmy_txt_mission_lt", 0, {-480, 140, -1}},
                     {"dmy_txt_mission_lt2", 0, {-480, 170, -1}},
                     {"dmy_txt_mission_lt3", 0, {-480, 200, -1}},
                     {"dmy_txt_mission_rb", 0, {200, 215, -1}},
                     {"dmy_panelclear", 0, {260, 150, -1}},
                     {"dmy_txt_panelclear", 0, {330, 150, -1}},
                     {"dmy_coin_icon", 0, {260, 190, -1}}});
  const UiFileBuilder::Box coin = MainModeRect(-12, -12, 12, 12, 0xFFFFFFFFu, -1.0f);
  const RulePicture coinPicture = CoinPicture(48, 48);
  b.AddTexture("main_coin_icon_pic", coinPicture.width, coinPicture.height, coinPicture.texels);
  b.AddPictureClump("main_coin_icon", {{"root"}}, coin, "main_coin_icon_pic", 0);
}

void AddMainModeScenarioTextParts(UiFileBuilder& b) {
  const UiFileBuilder::Box label = MainModeRect(-60, -12, 60, 12, 0x303030FFu, -1.0f);
  for (const char* name : {"main_txt_player", "main_txt_enemy", "main_txt_player_support", "main_txt_enemy_support",
                           "main_txt_seacret", "main_txt_mission", "main_txt_panelclear"})
    b.AddClump(name, {{"root"}}, &label, 0);
  const UiFileBuilder::Box plate = MainModeRect(-160, -24, 160, 24, 0, 0.5f);
  AddMainModeFramed(b, "main_txt_info_window", plate, {0x406080FFu, 0x604080FFu, 0x806040FFu},
                    {{"dmy_rank_icon", 0, {-120, 0, -1}}, {"dmy_difficulty", 0, {-60, 0, -1}}});
}

GameDataFile BuildStoryCharaPictureFile(const std::string& code) {
  // Drawn once per code and process, as the select's portraits are: a test
  // program writes the main mode's files for many of its cases, and the
  // pictures cost more than the rest of the files together.
  static std::mutex lock;
  static std::map<std::string, GameDataFile> drawn;
  std::lock_guard<std::mutex> hold(lock);
  if (const auto found = drawn.find(code); found != drawn.end()) return found->second;
  const std::string path = "data/ui/story/char/story_char_img_" + code + ".tgbin";
  UiFileBuilder b(path);
  // The fighter's head and shoulders over a dark tone of its clothes, as
  // its face in the character select; a code without a fighter shows the
  // plain humanoid in grey.
  FighterPortraitRequest face;
  face.framing = FighterPortraitRequest::Framing::kFace;
  face.width = face.height = kMainModeScenarioPictureSize;
  face.supersample = 2;
  const SyntheticFighterSpec* fighter = nullptr;
  for (const SyntheticFighterSpec& f : SyntheticFighters())
    if (f.code == code) fighter = &f;
  FighterPicture picture;
  if (fighter != nullptr) {
    face.backdrop = fighter->colour;
    picture = DrawFighterPortrait(SyntheticFighterBody(*fighter), face);
  } else {
    face.backdrop = 0x505866FFu;
    face.flatColour = 0x5A6070FFu;
    picture = DrawFighterPortrait(SyntheticBody(kSyntheticModelCode, CharacterLook{}), face);
  }
  b.AddTexture("story_char_img_" + code, picture.width, picture.height, picture.texels);
  return drawn[code] = {path, b.Write()};
}

void AddMainModeTextParts(UiFileBuilder& b) {
  const UiFileBuilder::Box stamp = MainModeRect(-40, -30, 40, 30, kRewardListStampColour, -1.5f);
  b.AddAnm("main_txt_clear2", {b.AddClump("main_txt_clear2", {{"root"}}, &stamp, 0)}, 200, false);
}

std::vector<GameDataFile> BuildMainModeUiFiles() {
  UiFileBuilder main(kMainModeUiFile);
  AddMainModeRewardListParts(main);
  AddMainModeBoardParts(main);
  AddMainModeScenarioParts(main);
  UiFileBuilder text(kMainModeTextUiFile);
  AddMainModeTextParts(text);
  AddMainModeBoardTextParts(text);
  AddMainModeScenarioTextParts(text);
  std::vector<GameDataFile> files = {
      {kMainModeUiFile, main.Write()}, BuildMainModePanelFile(1, 1), BuildMainModePanelFile(1, 2)};
  text.WriteInto(&files);
  const std::vector<std::string> codes = CharaSelectFighterCodes();
  for (const std::string& code : codes) files.push_back(BuildStoryCharaPictureFile(code));
  return files;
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
  // The scenario select's window.
  xml += "<set><name>kxUiStorySelectScenario</name><_array num=\"1\">";
  xml += rect("MenuItem", 120, 110, 1040, 460);
  xml += "</_array></set>";
  // The boards of part 1: their eight panels and the page keys beside the
  // page icons.
  for (int32_t board = 0; board < 2; ++board) {
    xml += "<set><name>kxSceneMainModePage" + std::to_string(board) + "</name><_array num=\"10\">";
    for (int32_t i = 0; i < 8; ++i) {
      const float x = kMainModeBoardX + kMainModePanelPitchX * (static_cast<float>(i % 4) - 1.5f);
      const float y = kMainModeBoardY + kMainModePanelPitchY * (static_cast<float>(i / 4) - 0.5f);
      xml += rect("Panel", static_cast<int32_t>(x - kMainModePanelWidth / 2),
                  static_cast<int32_t>(y - kMainModePanelHeight / 2), static_cast<int32_t>(kMainModePanelWidth),
                  static_cast<int32_t>(kMainModePanelHeight));
    }
    xml += rect("PageButtonL", 20, 590, 60, 40);
    xml += rect("PageButtonR", 1200, 590, 60, 40);
    xml += "</_array></set>";
  }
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
      // The board's new panel, the battle evaluation's notices and the
      // mission lists.
      {"main_mode_msg001", "A new panel has opened!", "新しいパネルが開きました！"},
      {"main_mode_re002", "Panel clear reward", "パネルクリア報酬"},
      {"main_mode_re003", "Reward for <string /> boss panels cleared", "ボスパネル<string />枚クリア報酬"},
      {"main_mode_re004", "Reward for <string /> panels cleared", "パネル<string />枚クリア報酬"},
      {"main_mode_re005", "Reward for <string /> missions achieved", "ミッション<string />個達成報酬"},
      {"main_mode_re006", "Reward", "報酬"},
      {"main_mode_re007", "Reward for completing part <string />", "第<string />部コンプリート報酬"},
      {"main_mode_re008", "You got a new <string />!", "新しい<string />を手に入れました！"},
      {"main_mode_re009", "It can also be viewed as a model:", "モデルとしても見られます："},
      {"main_mode_t020", "costume", "コスチューム"},
      {"main_mode_t021", "colour", "カラー"},
      {"story_re003", "Every panel of these fighters is cleared:", "このキャラクターのパネルをすべてクリア："},
      {"story_re004", "You got a new picture!", "新しいイラストを手に入れました！"},
      {"story_re014", "You have completed the main mode!", "メインモードをコンプリートしました！"},
      {"story_re005", "You got a new piece of music!", "新しい音楽を手に入れました！"},
      {"story_re006", "Reward", "報酬"},
      {"story_re007", "Added to your collection.", "コレクションに追加されました。"},
      {"story_re008", "Reward", "報酬"},
      {"story_re009", "Reward", "報酬"},
      {"story_re010", "Mission <string /> reward", "ミッション<string />報酬"},
      {"story_re011", "Reward", "報酬"},
      {"story_re012", "Reward", "報酬"},
      {"story_re013", "Reward", "報酬"},
      {"story_re015", "Reward", "報酬"},
      {"story_re016", "<string />", "<string />"},
      {"story_re017", "Reward", "報酬"},
      {"story_re018", "You got a new title!", "新しい称号を手に入れました！"},
      {"story_q000", "Buy a hint for <string /> G?", "<string />Gでヒントを買いますか？"},
      {"story_q001", "Not enough gold.", "ゴールドが足りません。"},
      {"story_t004", "Hint", "ヒント"},
      {"story_t005", "[Done]", "［達成］"},
      {"story_t006", "[  ]", "［　］"},
      {"story_h003", "Buy a hint to reveal a hidden mission.", "ヒントを買うと隠しミッションがわかります。"},
      {"story_h004", "Every mission is revealed.", "すべてのミッションがわかりました。"},
      {"btl_s_mission_t000", "Missions", "ミッション"},
      {"btl_s_mission_none", "No missions", "ミッションはありません"},
  };
  return texts;
}

}  // namespace testsupport
