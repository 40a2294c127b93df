// The character select's layouts and pictures, and the parts the common UI
// file gains for them:
//
// "data/ui/btlsel/csel/csel.tgbin": the face grid part "dmy_csel_face_icon"
// (the 61 dummies "dmy_csel_face_icon01".."61" on three rows of 20, 21 and
// 20 faces in the middle of the screen, and per side the name, splash,
// style and vampire-icon dummies the fighter panel hangs on it and the
// player setting and preset windows' places "dmy_setting_window_<n>p" and
// "dmy_preset_window_<n>p"), the face cursors (below), the preset window
// "csel_preset_window" (rows "dmy_bar01".."03" with the face dummies
// "dmy_main_icon<nn>" and "dmy_support_icon<nn>") and its bar
// "csel_preset_bar", each
// side's fighter panel "csel_char_<n>p_in", support panel "csel_support_<n>p"
// and support type window "csel_support_type_win_<n>p", the preview panel
// "csel_info_window00" and its row frame "csel_customize_icon00".
// The battle select's "data/ui/btlsel/btlsel_cmn.tgbin" (with the name
// plates, splash, style and support lettering of battleselectbuilder.h)
// gains the stock icons "btlsel_support_bom" and "btlsel_support_rev", its
// "btlsel_cmn_txt" the support type lettering "txt_type" and
// "txt_suport_type_<n>p".
// "data/ui/btlsel/csel/LANG/csel_txt.tgbin" and
// "csel_support_txt.tgbin" (the empty support "csel_support_99blank01").
//
// Per fighter code (and the random face "99ran01"): the face
// "csel_face_<code>" of "data/ui/btlsel/char/csel_face.tgbin" (with the
// blank face "csel_face_99blk00"), the bust-up file
// "data/ui/btlsel/char/bu_<code>.tgbin" ("bu_<code>", "_2p", the shadows
// and the team forms), the support picture
// "data/ui/btlsel/char/csel_support_<code>.tgbin" (the face, the bust-ups
// and the support picture are pictures of the fighter's generated body,
// fighterportraitbuilder.h; the random face is a question mark), the name plate
// "data/ui/btlsel/LANG/name_l_<code>.tgbin" and the costume pictures
// "medal_img_costume_<code>_normal" (and "_<n>p" for the colours 2-4) and
// the first costume's thumbnail "medal_img_costume_<code>_a" of
// "data/ui/customize/img_costume/medal_img_costume_<code>.tgbin".
//
// "data/ui/cmn/cmn.tgbin" gains the support tips frames
// "dmy_cmn_support_window" and "dmy_cmn_support_window02" (nodes
// "dmy_sp_window_1p" and "_2p"), the tips windows "cmn_tutorial_window01"
// and "cmn_tutorial_window02", the vampire icon "cmn_vampire_icon00", the
// challenge window's difficulty icon "cmn_difficlty_icon" (frame d, 100
// time units each, a row of pips for difficulty d) and the preset switch
// "dmy_cmn_preset_lr".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "messagefilebuilder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kCselFile = "data/ui/btlsel/csel/csel.tgbin";
constexpr const char* kCselFaceFile = "data/ui/btlsel/char/csel_face.tgbin";
// The grid's face size and the faces' pitch; row y of the top row.
constexpr float kCselFaceHalf = 17.0f;
constexpr float kCselFacePitch = 38.0f;
constexpr float kCselGridTop = 300.0f;
// Where each side's bust-up stands, and its half size.
constexpr float kCselBustX[2] = {120.0f, 1160.0f};
constexpr float kCselBustY = 300.0f;
constexpr float kCselBustHalfWidth = 150.0f, kCselBustHalfHeight = 260.0f;
// The team select's member rows: the first row's y and the rows' pitch,
// and the small bust-up's x from the side's screen edge (it is a third of
// the bust-up's size).
constexpr float kCselTeamRowTop = 110.0f, kCselTeamRowPitch = 160.0f;
constexpr float kCselTeamBustX = 60.0f;
// A side's decision seal: beside the foot of its name plate toward the
// grid (clear of the support panel and, in the team select, of the
// members' plates), its half size, its gold and its tick's colour.
constexpr float kCselDecisionInward = 145.0f, kCselDecisionY = 500.0f;
constexpr float kCselDecisionHalfWidth = 14.0f, kCselDecisionHalfHeight = 14.0f;
constexpr uint32_t kCselDecisionColour = 0xF0D040FFu, kCselDecisionTickColour = 0x302008FFu;

// The face cursors "csel_face_csr_<n>p" (and "_ran") of players 1-4 with
// their text dummies "dmy_<n>p" (and "_ran"), the shared cursor
// "csel_face_csr_1p2p" (and "_ran"), and the player numbers
// "csel_txt_face_csr_<n>p" and "csel_txt_face_csr_main" of the text file.
constexpr int32_t kCselCursorPlayers = 4;
constexpr uint32_t kCselCursorColours[kCselCursorPlayers] = {0xE83030FFu, 0x3070F0FFu, 0x30C050FFu, 0xF0C030FFu};
constexpr uint32_t kCselSharedCursorColour = 0xC050E0FFu;

// The fighter codes the character select files are made for: every
// synthetic fighter of the builders.
std::vector<std::string> CharaSelectFighterCodes();
// A code's colour (0xRRGGBBAA): its clothes' for a fighter; its costume
// pictures and tournament icon take it.
uint32_t CharaSelectColour(const std::string& code);

// "data/ui/btlsel/csel/csel.tgbin", and its text file (under "LANG").
GameDataFile BuildCselLayoutFile();
std::vector<GameDataFile> BuildCselTextFile();
// The bust-up, name plate (under "LANG") and support portrait of each code,
// with its player setting files (below).
std::vector<GameDataFile> BuildCharaSelectFighterFiles(const std::vector<std::string>& codes);
// The player setting window's files of each code: the costume pictures and
// the (empty) lettering catalogue "data/param/battle/gion/gion_<code>.bin.tgbin".
std::vector<GameDataFile> BuildCharaSelectSettingFiles(const std::vector<std::string>& codes);
// The files above for these fighter codes, with every language folder
// written out.
std::vector<GameDataFile> BuildCharaSelectFiles(const std::vector<std::string>& codes);
// The parts of the battle select's common file and of its text file.
void AddCharaSelectBattleSelectParts(UiFileBuilder& common);
void AddCharaSelectBattleSelectTexts(UiFileBuilder& text);
// The parts of cmn.tgbin listed above.
void AddCharaSelectCommonParts(UiFileBuilder& cmn);

// The texts of the setting rows, the preview and the tips: id, English,
// Japanese.
struct CharaSelectText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<CharaSelectText>& CharaSelectTexts();
// Appends them as message records in one language.
void AppendCharaSelectMessages(std::vector<MessageRecordSpec>* records, bool japanese);

}  // namespace testsupport
