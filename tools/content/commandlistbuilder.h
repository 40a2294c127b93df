#pragma once
// Builds the payloads of the pause menu's two list tables (little-endian):
// "CommandListParam" (72-byte records: code, kind, name / notation /
// description text ids, five flag bit numbers, checkable, two action ids)
// and "TermListParam" (48-byte records: page, name / second line / content
// text ids, picture file and node). Both start with a 16-byte header {u32
// unused, u32 record count, u64 offset of the first record from byte 8};
// the strings follow the records, each record field holding the offset of
// its string from the field's own address (0 for an empty string). The
// containers "data/param/battle/CommandListParam.bin.tgbin" and
// "data/param/battle/TermListParam.bin.tgbin" carry one binary chunk each.
// The data folder's tables and the texts they name come last.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "texttranslation.h"

namespace testsupport {

class UiFileBuilder;

struct CommandListRecord {
  std::string code;  // "" is written as offset 0
  int32_t kind = 1;
  std::string name, notation, description;
  std::array<int32_t, 5> flagBits{};
  int32_t checkable = 0;
  int32_t actionIds[2] = {-1, -1};
};

struct TermListRecord {
  int32_t page = 0;
  std::string name, subText, content;
  std::string imageFile, imageNode;
};

class ListParamBuilder {
 public:
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kCommandRecordSize = 72;
  static constexpr size_t kTermRecordSize = 48;

  static std::vector<uint8_t> BuildCommandList(const std::vector<CommandListRecord>& records);
  static std::vector<uint8_t> BuildTermList(const std::vector<TermListRecord>& records);
  // Overwrites the header's record count.
  static void DeclareCount(std::vector<uint8_t>& payload, uint32_t count);
  static void PutU64(std::vector<uint8_t>& payload, size_t at, uint64_t value);
};

std::vector<uint8_t> BuildCommandListContainer(const std::vector<uint8_t>& payload);
std::vector<uint8_t> BuildTermListContainer(const std::vector<uint8_t>& payload);

// The data folder's command list: the synthetic fighter's moves in two
// sections (basic moves, kind 1, and special moves, kind 5, with icons),
// seven in all, with the English names below in their order.
constexpr size_t kSyntheticMoveCount = 7;
extern const char* const kSyntheticMoveNames[kSyntheticMoveCount];
// A fighter's list ("" for the first synthetic fighter's, with text ids
// of no code): the moves its command data starts, each with a notation id
// of its own ("<id>_cmd_<code>").
std::vector<CommandListRecord> SyntheticCommandList(const std::string& code);
// The notation of what `code`'s fighter presses for the move of an action
// id: the directions of its special-move data's command (numpad digits as
// arrow icons) and its button as the action icon ("<icon btn_L>", M or H);
// the common blows 49-51 are their buttons. "" when the data starts no
// such move.
std::string SyntheticMoveNotation(const std::string& code, int32_t actionId);
// The data folder's glossary: terms on each of the three pages, one with a
// picture.
std::vector<TermListRecord> SyntheticTermList();
GameDataFile BuildCommandListFile(const std::string& code);
GameDataFile BuildTermListFile();

// The list windows' layouts, as small synthetic shapes at every node the
// windows use (the window's root node "dmy_window" at the screen centre):
// - in "data/ui/duel/btl_cmn.tgbin" (AddListWindowShapes): the root
//   animation "btl_commandlist_dmy_in", the window "btl_commandlist_window01"
//   (kListWindowColour) with its nodes, the row bars of the seven section
//   kinds "btl_commandlist_bar02" ... "_bar07" (kListKindBarColours), the
//   basic rows' "btl_commandlist_bar01", the term rows'
//   "btl_termlist_bar00", the heading bar "btl_commandlist_bar_category"
//   (kListHeadingColour) and the page arrows;
// - in "data/ui/duel/LANG/btl_cmn_txt.tgbin" (AddListWindowTextShapes): the
//   row icons "btl_commandlist_txt_icon04" ... "08" (textures of
//   kListIconWidth x 16);
// - in "data/ui/cmn/cmn.tgbin" (AddListWindowCommonParts): the backdrop
//   "cmn_bg_02", the legend frame "cmn_caption_window", the check mark
//   "cmn_check_icon00" and the help window's "dmy_cmn_command_content",
//   "cmn_command_black" and "cmn_command_content_win";
// - the term pictures' files (BuildTermPictureFiles).
// Row bars are kListBarHalfWidth either side of x 640, kListBarHalfHeight
// above and below their row's centre; the first row's centre stands at
// kListFirstRowY, the heading bar's centre kListHeadingAbove above its row.
// A row's name stands in its upper half, its notation in the lower, each
// text area centred on its node. The list windows stand at depth
// kListWindowDepth, in front of the pause menu's dark plate (which the
// pause puts 21 behind the list screen); the help window's content, 100 in
// front of its node, before them. The help window's root animation grows
// the window from nothing at its first frame, where it rests while closed.
constexpr float kListWindowDepth = -50.0f;
constexpr float kListFirstRowY = 160.0f;
constexpr float kListBarHalfWidth = 500.0f, kListBarHalfHeight = 30.0f;
constexpr float kListHeadingAbove = 41.0f, kListHeadingHalfHeight = 11.0f;
constexpr float kListIconWidth = 20.0f;
constexpr uint32_t kListWindowColour = 0x203040FFu;
constexpr uint32_t kListHeadingColour = 0xE0C020FFu;
// Kinds 1..7.
extern const uint32_t kListKindBarColours[7];
void AddListWindowShapes(UiFileBuilder& btl);
void AddListWindowTextShapes(UiFileBuilder& btlText);
void AddListWindowCommonParts(UiFileBuilder& cmn);
std::vector<GameDataFile> BuildTermPictureFiles();

// The texts of the list windows and of the tables above.
struct ListWindowText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<ListWindowText>& ListWindowTexts();
// The list windows' texts in every language folder, by their English.
const std::vector<TextTranslation>& ListWindowTranslations();

}  // namespace testsupport
