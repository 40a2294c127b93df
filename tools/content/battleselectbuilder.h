// The battle select's layouts. The common menu file gets the select's
// frame parts "cmn_menu_cel_bg00" (a full-screen backdrop),
// "cmn_menu_frame00_cel_in" (the frame's entry, half a second),
// "cmn_menu_frame00_cel_loop" (the frame held) and
// "cmn_menu_frame00_cel_title_in" (the title plate, with the text node
// "dmy_title_txt"). "data/ui/btlsel/btlsel_cmn.tgbin" holds the select's
// common parts and its text files are the language folders'
// "btlsel_cmn_txt" and "btlsel_cmn_txt_150".
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kBtlSelCommonFile = "data/ui/btlsel/btlsel_cmn.tgbin";
constexpr const char* kBtlSelTextFile = "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin";
constexpr const char* kBtlSelText150File = "data/ui/btlsel/LANG/btlsel_cmn_txt_150.tgbin";
// Frames of the select frame's entry (30 a second).
constexpr uint32_t kBtlSelFrameInTime = 1500;

// The battle loading's files: "data/ui/btlsel/vs/vs.tgbin" (the versus
// screen "vs_all" with the panels' nodes "dmy_vs_bu_1p" ... and the plates'
// "dmy_onlineplate_1p"/"_2p", its background, "VS" animations, team nodes
// and the endless win plate), "data/ui/btlsel/vs/LANG/vs_txt.tgbin" (the
// win label and four digit layouts of ten frames), the arcade counter,
// the team frame of "data/ui/btlsel/csel/csel.tgbin", and per fighter code
// "data/ui/btlsel/char/bu_<code>.tgbin" (the bust-up clumps "bu_<code>",
// "bu_<code>_2p", their shadows and team forms), the name plate
// "data/ui/btlsel/LANG/name_l_<code>.tgbin" and the support portrait
// "data/ui/btlsel/char/csel_support_<code>.tgbin".
std::vector<GameDataFile> BuildBattleLoadingFiles(const std::vector<std::string>& codes);
// The team battle's versus screen: the first member's column of each side,
// the columns' pitch and the height of the support portraits' centres; the
// support's label and name plate stand that far above and below its
// portrait's centre.
constexpr float kTeamVersusColumnX[2] = {200.0f, 840.0f};
constexpr float kTeamVersusColumnPitch = 120.0f;
constexpr float kTeamVersusSupportY = 570.0f;
constexpr float kTeamSupportLabelY = -58.0f, kTeamSupportNameY = 64.0f;
// The team nodes and frame of "data/ui/btlsel/csel/csel.tgbin" and the team
// number of its "csel_txt" (charaselectbuilder.h writes both files).
void AddBattleLoadingCselParts(UiFileBuilder& csel);
void AddBattleLoadingCselTexts(UiFileBuilder& cselText);
// The loading text "cmn_loading_txt" (with the digit nodes
// "dmy_cmn_loading01" ... "03") and the digit "cmn_loading_num" (ten
// frames) into a common text file.
// The loading caption's digit nodes "dmy_cmn_loading01" (ones) to "03"
// (hundreds), x from the caption's root: the screens put the caption's right
// edge 64 units left of the screen's, and the three digits fill that room.
constexpr float kLoadingDigitX[3] = {130, 110, 90};
constexpr float kLoadingDigitY = -21;
constexpr uint32_t kLoadingDigitColour = 0xFFFFFFFFu;
void AddBattleLoadingTextParts(UiFileBuilder& text);
// The select screens' large online plates "online_cmn00_platelayout_1p"
// and "_2p" (icon, name and voice nodes, the two icon bases) and the voice
// icon into the online common file.
void AddBattleSelectOnlinePlates(UiFileBuilder& online);
// Frames of a digit layout.
constexpr uint32_t kBtlSelDigitTime = 1000;

// The battle end menu's rows, help lines and questions, English and
// Japanese, for the generated message tables.
struct BattleSelectText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<BattleSelectText>& BattleSelectTexts();

// The four frame parts into the common menu file.
void AddBattleSelectFrameParts(UiFileBuilder& menu);
// The select's own files; the text files name the language folder "LANG".
std::vector<GameDataFile> BuildBattleSelectFiles();

}  // namespace testsupport
