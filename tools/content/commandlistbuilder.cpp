#include "commandlistbuilder.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "anmchunkwriter.h"
#include "fightertablebuilder.h"
#include "ruleiconpictures.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Header with the records following it.
std::vector<uint8_t> Header(size_t records, size_t recordSize) {
  std::vector<uint8_t> out(ListParamBuilder::kHeaderSize + records * recordSize, 0);
  PutU32(out, 4, static_cast<uint32_t>(records));
  ListParamBuilder::PutU64(out, 8, ListParamBuilder::kHeaderSize - 8);
  return out;
}

// Appends a string and points the field at `field` to it (offset 0 for "").
void PutString(std::vector<uint8_t>& out, size_t field, const std::string& text) {
  if (text.empty()) return;
  ListParamBuilder::PutU64(out, field, out.size() - field);
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

void ListParamBuilder::PutU64(std::vector<uint8_t>& payload, size_t at, uint64_t value) {
  for (int i = 0; i < 8; ++i) payload[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void ListParamBuilder::DeclareCount(std::vector<uint8_t>& payload, uint32_t count) { PutU32(payload, 4, count); }

std::vector<uint8_t> ListParamBuilder::BuildCommandList(const std::vector<CommandListRecord>& records) {
  std::vector<uint8_t> out = Header(records.size(), kCommandRecordSize);
  for (size_t r = 0; r < records.size(); ++r) {
    const CommandListRecord& rec = records[r];
    const size_t at = kHeaderSize + r * kCommandRecordSize;
    PutU32(out, at + 8, static_cast<uint32_t>(rec.kind));
    for (size_t i = 0; i < 5; ++i) PutU32(out, at + 40 + 4 * i, static_cast<uint32_t>(rec.flagBits[i]));
    PutU32(out, at + 60, static_cast<uint32_t>(rec.checkable));
    PutU32(out, at + 64, static_cast<uint32_t>(rec.actionIds[0]));
    PutU32(out, at + 68, static_cast<uint32_t>(rec.actionIds[1]));
  }
  for (size_t r = 0; r < records.size(); ++r) {
    const CommandListRecord& rec = records[r];
    const size_t at = kHeaderSize + r * kCommandRecordSize;
    PutString(out, at, rec.code);
    PutString(out, at + 16, rec.name);
    PutString(out, at + 24, rec.notation);
    PutString(out, at + 32, rec.description);
  }
  return out;
}

std::vector<uint8_t> ListParamBuilder::BuildTermList(const std::vector<TermListRecord>& records) {
  std::vector<uint8_t> out = Header(records.size(), kTermRecordSize);
  for (size_t r = 0; r < records.size(); ++r)
    PutU32(out, kHeaderSize + r * kTermRecordSize, static_cast<uint32_t>(records[r].page));
  for (size_t r = 0; r < records.size(); ++r) {
    const TermListRecord& rec = records[r];
    const size_t at = kHeaderSize + r * kTermRecordSize;
    PutString(out, at + 8, rec.name);
    PutString(out, at + 16, rec.subText);
    PutString(out, at + 24, rec.content);
    PutString(out, at + 32, rec.imageFile);
    PutString(out, at + 40, rec.imageNode);
  }
  return out;
}

std::vector<uint8_t> BuildCommandListContainer(const std::vector<uint8_t>& payload) {
  TgbinWriter writer;
  writer.AddBinaryChunk("CommandListParam", payload);
  return writer.Write();
}

std::vector<uint8_t> BuildTermListContainer(const std::vector<uint8_t>& payload) {
  TgbinWriter writer;
  writer.AddBinaryChunk("TermListParam", payload);
  return writer.Write();
}

std::string SyntheticMoveNotation(const std::string& code, int32_t actionId) {
  // The common blows are their buttons alone.
  if (actionId >= 49 && actionId <= 51) {
    const char* const blows[3] = {"<icon btn_L>", "<icon btn_M>", "<icon btn_H>"};
    return blows[actionId - 49];
  }
  // The direction of each numpad digit (5, neutral, shows nothing) and the
  // button of each trigger the fighters' data uses.
  const char* const arrows[10] = {"", "arr_ld", "arr_d", "arr_rd", "arr_l", "", "arr_r", "arr_lu", "arr_u", "arr_ru"};
  const struct {
    const char* trigger;
    const char* icon;
  } buttons[] = {{"512", "<icon btn_L>"}, {"1024", "<icon btn_M>"}, {"2048", "<icon btn_H>"}};
  const SpmDataBuilder moves = SyntheticSpecialMoves(code.empty() ? kSyntheticFighterCode : code);
  for (const SpmDataBuilder::CommandSpec& command : moves.Commands()) {
    if (command.asDerived) continue;
    const int32_t n = std::atoi(command.number.c_str());
    const int32_t id = command.kind == "spm"   ? (n >= 1 && n <= 45 ? 66 + n : 0)
                       : command.kind == "nmm" ? (n >= 1 && n <= 15 ? 51 + n : 0)
                       : command.kind == "hha" ? (n >= 1 && n <= 10 ? 113 + n : 0)
                                               : 0;
    if (id != actionId) continue;
    const char* button = nullptr;
    for (const auto& b : buttons)
      if (command.trigger == b.trigger) button = b.icon;
    if (button == nullptr) continue;
    std::string notation;
    for (const SpmKeySpec& key : command.keys)
      if (key.key >= 1 && key.key <= 9 && arrows[key.key][0] != '\0')
        notation += std::string("<icon ") + arrows[key.key] + ">";
    return notation + button;
  }
  return "";
}

std::vector<CommandListRecord> SyntheticCommandList(const std::string& code) {
  std::vector<CommandListRecord> records;
  // Kind 1 basic moves (bit 2: listed on the first page of the styles that
  // split their moves), kind 5 special moves with icons (bits 5, 6 and 9).
  const struct {
    int32_t kind;
    const char* id;
    std::array<int32_t, 5> bits;
    int32_t checkable;
    int32_t action;
  } rows[] = {
      {1, "qel_cmd_01", {2, 0, 0, 0, 0}, 0, 49},  {1, "qel_cmd_02", {2, 0, 0, 0, 0}, 0, 50},
      {1, "qel_cmd_03", {2, 0, 0, 0, 0}, 0, 51},  {5, "qel_cmd_04", {2, 6, 0, 0, 0}, 1, 67},
      {5, "qel_cmd_05", {2, 5, 0, 0, 0}, 1, 68},  {5, "qel_cmd_06", {2, 9, 0, 0, 0}, 1, 69},
      {5, "qel_cmd_07", {2, 6, 9, 0, 0}, 1, 114},
  };
  static_assert(sizeof rows / sizeof rows[0] == kSyntheticMoveCount);
  for (const auto& row : rows) {
    CommandListRecord rec;
    rec.code = code;
    rec.kind = row.kind;
    rec.name = std::string(row.id) + "_name";
    // Each fighter's inputs are its own (its command data's); a move its
    // data does not start is not listed.
    rec.notation = std::string(row.id) + "_cmd" + (code.empty() ? "" : "_" + code);
    rec.description = std::string(row.id) + "_desc";
    if (SyntheticMoveNotation(code, row.action).empty()) continue;
    rec.flagBits = row.bits;
    rec.checkable = row.checkable;
    rec.actionIds[0] = row.action;
    records.push_back(rec);
  }
  return records;
}

std::vector<TermListRecord> SyntheticTermList() {
  std::vector<TermListRecord> records;
  for (int32_t page = 0; page < 3; ++page)
    for (int32_t i = 0; i < (page == 0 ? 10 : 3); ++i) {
      TermListRecord rec;
      rec.page = page;
      const std::string id = "qel_term_" + std::to_string(page) + "_" + std::to_string(i);
      rec.name = id + "_name";
      if (i == 1) rec.subText = id + "_sub";
      rec.content = id + "_text";
      if (page == 0 && i == 0) {
        rec.imageFile = "term_img/LANG/option_term_img01.tgbin";
        rec.imageNode = "term_img_qel_01";
      }
      records.push_back(rec);
    }
  return records;
}

GameDataFile BuildCommandListFile(const std::string& code) {
  return GameDataFile{"data/param/battle/CommandListParam.bin.tgbin",
                      BuildCommandListContainer(ListParamBuilder::BuildCommandList(SyntheticCommandList(code)))};
}

GameDataFile BuildTermListFile() {
  return GameDataFile{"data/param/battle/TermListParam.bin.tgbin",
                      BuildTermListContainer(ListParamBuilder::BuildTermList(SyntheticTermList()))};
}

const std::vector<ListWindowText>& ListWindowTexts() {
  static const std::vector<ListWindowText> texts = [] {
    std::vector<ListWindowText> t;
    static std::deque<std::string> store;  // keeps the generated ids in place
    auto add = [&](std::string id, std::string text) {
      store.push_back(std::move(id));
      const char* idPtr = store.back().c_str();
      store.push_back(std::move(text));
      const char* textPtr = store.back().c_str();
      const char* japanese = TranslatedText(ListWindowTranslations(), textPtr, "jpn");
      t.push_back({idPtr, textPtr, japanese != nullptr ? japanese : textPtr});
    };
    // The window texts: headings, key guides, page names and the legend.
    const char* const windowTexts[][2] = {
        {"btlcmd_005", "Basic moves"},   {"btlcmd_006", "Super moves"},
        {"btlcmd_007", "Heart heat"},    {"btlcmd_008", "Throws"},
        {"btlcmd_009", "Special moves"}, {"btlcmd_010", "Unique moves"},
        {"btlcmd_011", "Check"},         {"btlcmd_012", "Legend"},
        {"btlcmd_020", "Attention"},     {"btlcmd_021", "Back to game"},
        {"btlcmd_032", "Details"},       {"btlcmd_033", "Basic controls"},
        {"btlcmd_034", "Move list"},     {"btlcmd_035", "Scroll"},
        {"btlcmd_036", "Support"},       {"btlcmd_m_000", "Battle"},
        {"btlcmd_m_001", "Gauges"},      {"btlcmd_m_002", "Styles"},
        {"option_t037", "Term list"},    {"cmn_ratio", "<string 1 />/<string 2 />"},
    };
    for (const auto& w : windowTexts) add(w[0], w[1]);
    // The legend: the notation's symbols (left) and what each means
    // (right, the same row); its last row is the support's ("Support").
    const char* const legend[][3] = {
        {"btlcmd_013", "<icon btn_L>", "Light attack"},
        {"btlcmd_014", "<icon btn_M>", "Medium attack"},
        {"btlcmd_015", "<icon btn_H>", "Heavy attack"},
        {"btlcmd_016", "<icon btn_R>", "Axis move"},
        {"btlcmd_017", "<icon btn_S>", "Style"},
        {"btlcmd_018", "<icon arr_r>", "Towards the opponent"},
        {"btlcmd_019", "<icon arr_l>", "Away from the opponent"},
    };
    for (int32_t n = 0; n < 7; ++n) {
      add(legend[n][0], legend[n][1]);
      add("btlcmd_0" + std::to_string(24 + n), legend[n][2]);
    }
    add("btlcmd_038", "Calls the support character");
    for (int32_t n = 39; n <= 53; ++n) add("btlcmd_0" + std::to_string(n), "Page " + std::to_string(n - 38));
    // The basic controls every fighter shares, by their number: each its
    // name, its input (the directions and the battle buttons, which the
    // page shows as the player's own keys) and what it does.
    struct BasicControl {
      int32_t number;
      const char* name;
      const char* input;
      const char* detail;
    };
    static constexpr BasicControl kBasicControls[] = {
        {1, "Walk forward", "<icon arr_r>", "Hold towards the opponent to walk up to them."},
        {2, "Walk back", "<icon arr_l>", "Hold away from the opponent to walk back."},
        {3, "Jump", "<icon arr_u>", "Jump straight up; with a direction, jump that way."},
        {4, "Crouch", "<icon arr_d>", "Crouch under high blows."},
        {5, "Dash", "<icon arr_r><icon arr_r>", "Tap towards the opponent twice to rush in."},
        {6, "Back step", "<icon arr_l><icon arr_l>", "Tap away twice to hop back out of reach."},
        {7, "Guard", "<icon arr_l>", "Hold away from the opponent to block high and middle blows."},
        {8, "Light attack", "<icon btn_L>", "A quick, weak blow."},
        {9, "Medium attack", "<icon btn_M>", "A blow of middle speed and strength; most combos go through it."},
        {10, "Side step", "<icon btn_R>", "Step aside out of the line of a straight blow."},
        {11, "Step in", "<icon arr_u><icon btn_R>", "Step into the screen, around the opponent."},
        {12, "Step out", "<icon arr_d><icon btn_R>", "Step out of the screen, around the opponent."},
        {13, "Change style", "<icon btn_S>", "Switch to the fighter's other style and its moves."},
        {14, "Taunt", "<icon btn_P>", "Taunt the opponent."},
        {15, "Throw", "<icon btn_L><icon btn_M>",
         "Press two attack buttons close to the opponent to seize them; a throw cannot be guarded."},
        {16, "Throw escape", "<icon btn_L><icon btn_M>", "Press the throw's buttons as you are seized to break free."},
        {17, "Quick rise", "<icon btn_L>", "Press an attack button as you land on the floor to spring up at once."},
        {18, "Support call", "<icon btn_G>", "Call your support character in to strike for a moment."},
        {19, "Heart heat attack", "<icon btn_B>", "Spend the full heart heat gauge on the fighter's strongest move."},
        {20, "Pause", "<icon btn_start_btl>", "Pause the battle and open this menu."},
        {21, "Move list", "<icon btn_start_btl>", "Open the fighter's moves from the pause menu."},
        {22, "Heavy attack", "<icon btn_H>", "A slow, strong blow that knocks the opponent back."},
        {23, "Counter guard", "<icon arr_l><icon btn_H>",
         "Guard and press the heavy attack as the blow lands to strike back at once."},
        {24, "Pursuit cancel", "<icon btn_C>", "Cut a move short to go on with another; it costs heart heat."},
        {25, "Get up attack", "<icon arr_d><icon btn_M>", "Strike as you rise from the floor."},
        {26, "Low guard", "<icon arr_ld>", "Hold down and away to block low blows."},
        {27, "Just Guard", "<icon arr_l>", "Guard at the very moment a blow lands to lose nothing and act first."},
        {28, "Air recovery", "<icon btn_L>", "Press an attack button while knocked into the air to land on your feet."},
    };
    for (const BasicControl& control : kBasicControls) {
      char num[16];
      std::snprintf(num, sizeof num, "%03d", control.number);
      add(std::string("btlcmd_cmn_") + num, control.name);
      add(std::string("btlcmd_h_") + num, control.input);
      add(std::string("btlcmd_detail_") + num, control.detail);
    }
    // The tables' texts.
    const std::vector<CommandListRecord> moves = SyntheticCommandList("");
    for (size_t i = 0; i < moves.size(); ++i) {
      const CommandListRecord& rec = moves[i];
      add(rec.name, kSyntheticMoveNames[i]);
      add(rec.notation, SyntheticMoveNotation("", rec.actionIds[0]));
      add(rec.description, std::string("What the ") + kSyntheticMoveNames[i] + " does.");
    }
    for (const SyntheticFighterSpec& fighter : SyntheticFighters())
      for (const CommandListRecord& rec : SyntheticCommandList(fighter.code))
        add(rec.notation, SyntheticMoveNotation(fighter.code, rec.actionIds[0]));
    // The term list's words: each term's name, the second line of the
    // terms that have one and what it means, in the list's order.
    struct Term {
      const char* name;
      const char* second;
      const char* meaning;
    };
    static constexpr Term kTerms[] = {
        {"Guard", "", "Hold back to block a blow; a guarded blow takes no life, only a little of it when it is heavy."},
        {"Throw", "Two attack buttons", "Seize a fighter standing close; a throw cannot be guarded."},
        {"Counter", "", "A blow that lands while the other fighter is starting a move does more damage."},
        {"Reversal", "", "A move started on the first frame you can act after a blow or a fall."},
        {"Combo", "", "Blows that land one after another before the other fighter can act."},
        {"Heart heat", "", "The gauge that fills as you fight; it pays for super moves."},
        {"Super move", "", "A strong move that spends heart heat."},
        {"Just Guard", "", "Guard at the moment a blow lands to lose nothing and act sooner."},
        {"Style", "", "Each fighter's own way of fighting, with moves of its own."},
        {"Crisis", "", "A fighter low on life is in crisis: the screen warns of it."},
        {"Support", "", "A second character who steps in to help its fighter for a moment."},
        {"Round", "Best of three", "Win rounds to win the match; a round ends at a knock-out or when time runs out."},
        {"Time out", "", "When the round's time runs out, the fighter with more life left wins it."},
        {"Grade", "", "The result grades the battle from S to D by its time, life and quality."},
        {"Gold", "From every battle", "Paid at the end of a battle; spend it in the gallery's shop."},
        {"Ghost", "", "A fighter that plays as you when others fight your player card online."},
    };
    const std::vector<TermListRecord> terms = SyntheticTermList();
    for (size_t i = 0; i < terms.size(); ++i) {
      const TermListRecord& rec = terms[i];
      const Term& term = kTerms[i % (sizeof kTerms / sizeof kTerms[0])];
      add(rec.name, term.name);
      if (!rec.subText.empty()) add(rec.subText, term.second);
      add(rec.content, term.meaning);
    }
    return t;
  }();
  return texts;
}

}  // namespace testsupport

namespace testsupport {

const char* const kSyntheticMoveNames[kSyntheticMoveCount] = {
    "Jab", "Rising Knee", "Low Sweep", "Flash Fist", "Whirlwind Kick", "Meteor Drop", "Heart Blast",
};

const uint32_t kListKindBarColours[7] = {0x4080C0FFu, 0xC040C0FFu, 0x40C0C0FFu, 0x80C040FFu,
                                         0xC04040FFu, 0x60A060FFu, 0xC08040FFu};

namespace {

using Box = UiFileBuilder::Box;

Box Rect(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.0f) {
  return Box{{x0, y0, z}, {x1, y1, z}, colour};
}

// A clump of the coords with one box on its root, played by an animation
// of the same name (two frames: 0 and 1).
void AddShapeAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                 const Box& box) {
  const uint32_t clump = b.AddClump(name, coords, &box, 0);
  b.AddAnm(name, {clump}, 300, false);
}

}  // namespace

void AddListWindowShapes(UiFileBuilder& btl) {
  // The root: the window stands on the screen centre.
  const uint32_t root = btl.AddClump(
      "btl_commandlist_dmy_in",
      {{"root"}, {"dmy_bg", 0, {640, 360, kListWindowDepth}}, {"dmy_window", 0, {640, 360, kListWindowDepth}}});
  btl.AddAnm("btl_commandlist_dmy_in", {root}, 300, false);

  const float rowTop = kListFirstRowY - 360.0f;
  std::vector<UiFileBuilder::Coord> window = {
      {"root"},
      {"btl_commandlist_window00_01", 0},
      {"dmy_list_bar", 0, {0, rowTop, 0}},
      {"dmy_list_bar_category", 0, {0, rowTop - kListHeadingAbove, 0}},
      // The page arrows: the left one turned half round to point left.
      {"dmy_arrow_l", 0, {-560, rowTop - 80, 0}, {0, 0, 180}},
      {"dmy_arrow_r", 0, {560, rowTop - 80, 0}},
      {"dmy_l1", 0, {-520, rowTop - 80, 0}},
      {"dmy_r2", 0, {520, rowTop - 80, 0}},
      // The title (the fighter's name, the term list's) on the header's
      // line, inside the window's top edge.
      {"dmy_char_name", 0, {-300, rowTop - 80, 0}},
      {"dmy_list_type", 0, {0, rowTop - 80, 0}},
      {"dmy_page", 0, {400, rowTop - 80, 0}},
      // The note's heading at the window's foot, clear of the key bar
      // that the screen's foot holds.
      {"dmy_txt_attention", 0, {0, 225, 0}},
      {"dmy_scrollbar00_top", 0, {540, rowTop - 30, 0}},
      {"dmy_scrollbar00_bottom", 0, {540, rowTop + 420, 0}},
      {"dmy_term_list_bar00", 0, {0, rowTop, 0}},
      {"dmy_term_list_bar01", 0, {0, rowTop, 0}},
  };
  for (int32_t i = 0; i < 4; ++i) {
    char node[32];
    std::snprintf(node, sizeof node, "dmy_list_bar01_%02d", i);
    window.push_back({node, 0, {0, rowTop + 82.0f * static_cast<float>(i), 0}});
  }
  const Box panel = Rect(-600, -320, 600, 320, kListWindowColour, 1.0f);
  btl.AddClump("btl_commandlist_window01", window, &panel, 0);

  // Row bars: the texts on the left, the icons at the right end.
  // The name's area (750 wide) and the notation's (950) start together
  // near the bar's left end.
  const std::vector<UiFileBuilder::Coord> rowNodes = {{"root"},
                                                      {"dmy_name", 0, {-100, -13, 0}},
                                                      {"dmy_command", 0, {0, 13, 0}},
                                                      {"dmy_icon", 0, {480, -13, 0}},
                                                      {"dmy_check", 0, {-480, 0, 0}},
                                                      {"dmy_term_txt", 0, {-80, -12, 0}}};
  const float w = kListBarHalfWidth, h = kListBarHalfHeight;
  for (int32_t kind = 2; kind <= 7; ++kind) {
    char name[32];
    std::snprintf(name, sizeof name, "btl_commandlist_bar%02d", kind);
    // bar02 is kind 1's bar and the rows' (never drawn) base bar; bar03 is
    // shared by kinds 4 and 6.
    const int32_t colourKind =
        kind == 2 ? 1 : (kind == 3 ? 4 : (kind == 4 ? 5 : (kind == 5 ? 2 : (kind == 6 ? 3 : 7))));
    AddShapeAnm(btl, name, rowNodes, Rect(-w, -h, w, h, kListKindBarColours[colourKind - 1]));
  }
  AddShapeAnm(btl, "btl_commandlist_bar01", rowNodes, Rect(-w, -h, w, h, 0x506070FFu));
  // A term's row: its name (its text area centred on "dmy_term_txt", so that
  // the name starts 20 in from the bar's left end) over its second line, both
  // inside the bar.
  // The list puts the second line 5 below its node and the name 2 above
  // its own: the name's middle stands 14 above the bar's, the second
  // line's 13 below, so that two lines of 24 fill the bar's 52 and neither
  // reaches the next row's bar 4 below.
  std::vector<UiFileBuilder::Coord> termNodes = rowNodes;
  for (UiFileBuilder::Coord& c : termNodes)
    if (c.name == "dmy_command") c.translation[1] = 8;
  AddShapeAnm(btl, "btl_termlist_bar00", termNodes, Rect(-w, -26, w, 26, 0x506070FFu));
  // The section's title stands on its heading bar (dark letters on the
  // bar's yellow), not above it on the window's dark blue.
  AddShapeAnm(btl, "btl_commandlist_bar_category", {{"root"}, {"dmy_title", 0, {-360, 0, 0}}},
              Rect(-w, -kListHeadingHalfHeight, w, kListHeadingHalfHeight, kListHeadingColour));
  const RulePicture arrow = ArrowPicture(32, 32);
  btl.AddTexture("btl_commandlist_arrow00_pic", arrow.width, arrow.height, arrow.texels);
  btl.AddAnm("btl_commandlist_arrow00",
             {btl.AddPictureClump("btl_commandlist_arrow00", {{"root"}}, Rect(-8, -8, 8, 8, 0xFFFFFFFFu),
                                  "btl_commandlist_arrow00_pic", 0)},
             300, false);
}

void AddListWindowTextShapes(UiFileBuilder& btlText) {
  const uint32_t colours[5] = {0xF04040FFu, 0x40F040FFu, 0x4040F0FFu, 0xF0F040FFu, 0xF040F0FFu};
  for (int32_t n = 4; n <= 8; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "btl_commandlist_txt_icon%02d", n);
    const uint16_t width = static_cast<uint16_t>(kListIconWidth);
    btlText.AddTexture(name, width, 16, std::vector<uint32_t>(static_cast<size_t>(width) * 16, colours[n - 4]));
  }
}

void AddListWindowCommonParts(UiFileBuilder& cmn) {
  const Box shade = Rect(-640, -360, 640, 360, 0x101018FFu, 2.0f);
  cmn.AddClump("cmn_bg_02", {{"root"}}, &shade, 0);
  const Box caption = Rect(-0.5f, -0.5f, 0.5f, 0.5f, 0x000000C0u);
  const uint32_t captionClump = cmn.AddClump("cmn_caption_window", {{"root"}}, &caption, 0);
  // The screens that make the caption as an animation element play it
  // from an animation of one pass, held on the box.
  cmn.AddAnm("cmn_caption_window", {captionClump}, 300, false);
  const uint32_t check = cmn.AddClump("cmn_check_icon00", {{"root"}}, nullptr, 0);
  cmn.AddAnm("cmn_check_icon00", {check}, 300, false);
  // The help window's root stands where the window's open offset brings it
  // to the screen centre. The opening grows it from nothing; a coord with
  // curves takes its whole place from them, so its translation is a curve
  // of its own that holds the node where it stands.
  const std::vector<float> at = {1280, 700, 0};
  const uint32_t content =
      cmn.AddClump("dmy_cmn_command_content", {{"root"}, {"dmy_cmn_command_content", 0, {at[0], at[1], at[2]}}});
  const std::vector<float> on = {1, 1, 1}, off = {0, 0, 0};
  const UiFileBuilder::CoordCurves grow{0,
                                        1,
                                        {AnmFrameCurve(0, 6, {{0, at}, {0xFFFFFFFFu, at}}),
                                         AnmFrameCurve(2, 6, {{0, off}, {300, on}, {0xFFFFFFFFu, on}})}};
  cmn.AddAnm("dmy_cmn_command_content", {content}, 300, false, {grow});
  const Box black = Rect(-0.5f, -360, 0.5f, 360, 0x00000080u, 1.0f);
  cmn.AddClump("cmn_command_black", {{"root"}}, &black, 0);
  // The screens that stretch the band themselves make it as a clump; the
  // main mode's reward list makes it as an animation element on its
  // screen-centre node, the backdrop that dims the board behind the list
  // (and the list behind a thumbnail): its animation plays the same shade
  // over the whole 1280 x 720 screen.
  const Box screenShade = Rect(-640, -360, 640, 360, 0x00000080u, 1.0f);
  const uint32_t screenBlack = cmn.AddClump("cmn_command_black_screen", {{"root"}}, &screenShade, 0);
  cmn.AddAnm("cmn_command_black", {screenBlack}, 300, false);
  const Box win = Rect(-500, -180, 500, 180, 0x283850FFu);
  cmn.AddClump("cmn_command_content_win",
               {{"root"},
                {"dmy_txt_attention", 0, {0, 150, 0}},
                {"dmy_command_title", 0, {0, -160, 0}},
                {"dmy_command_icon", 0, {0, -120, 0}},
                {"dmy_content_txt", 0, {-470, -80, 0}},
                {"dmy_command_txt_icon", 0, {480, -160, 0}},
                {"dmy_scroll_top", 0, {490, -100, 0}},
                {"dmy_scroll_btm", 0, {490, 140, 0}},
                {"dmy_term_img", 0, {0, -60, 0}},
                {"dmy_term_txt", 0, {-470, 20, 0}}},
               &win, 0);
}

std::vector<GameDataFile> BuildTermPictureFiles() {
  UiFileBuilder pictures("data/ui/duel/term_img/LANG/option_term_img01.tgbin");
  pictures.AddTexture("term_img_qel_01", 96, 48, std::vector<uint32_t>(96 * 48, 0x60C0E0FFu));
  std::vector<GameDataFile> files = {{pictures.Path(), pictures.Write()}};
  files.push_back(
      {"data/ui/duel/term_img/PLAT/option_term_img02.tgbin", BuildPlaceholderContainer("option_term_img02")});
  return files;
}

}  // namespace testsupport
