// Builds the guide character's table chunk "GuideCharParam": 96-byte
// records after a 16-byte header (record count at 4, first record's offset
// at 8 counted from that field), strings written after the records with
// their offsets counted from their fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct GuideCharRow {
  std::string name;
  std::string chara;
  // {speaker name text id, speech text id} of up to four lines.
  std::vector<std::pair<std::string, std::string>> lines;
  int32_t side = 0;
  int32_t stay = 0;
  int32_t keepBubble = 0;
};

class GuideCharParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/GuideCharParam.bin.tgbin";
  static constexpr const char* kChunkName = "GuideCharParam";
  GuideCharParamBuilder& Add(const GuideCharRow& row) {
    rows_.push_back(row);
    return *this;
  }
  // declaredCount < 0 declares the rows there are.
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;
  const std::vector<GuideCharRow>& Rows() const { return rows_; }

 private:
  std::vector<GuideCharRow> rows_;
};

}  // namespace testsupport

#include "gamedatafolder.h"

namespace testsupport {

// `stem` followed by characters of '@'..'_' chosen so that the name's
// NameCrc32String is `key` (no zero byte, no character outside that range).
std::string GuideNameForKey(const std::string& stem, uint32_t key);

// The game's guide entries: one per guide key of the main-mode board, the
// scenario selection and the support window, each a readable stem forged
// to its key, all with the character "guide_chara00", the left side, and
// one or two lines of the speaker "guide_speaker_00".
struct GuideEntryKey {
  const char* stem;
  uint32_t key;
  int32_t lines;
};
const std::vector<GuideEntryKey>& GameGuideKeys();
GuideCharParamBuilder GameGuideTable();

// "data/ui/guide/guide.tgbin": the frame animations "guide_in" and
// "guide_out" (nodes "dmy_guide_chara", "dmy_guide_fukidasi",
// "dmy_guide_gion"), the bubble "guide_fukidasi_in" (nodes
// "dmy_guide_fukidasi_txt", "dmy_guide_fukidasi_txt_name"), the sound mark
// "guide_gion_in" (a burst in kGuideGionColour) and the character
// "guide_chara00" (the guide's bust, GuidePortraitsDrawn().bust).
constexpr const char* kGuideUiFile = "data/ui/guide/guide.tgbin";
constexpr const char* kGuideCharaNode = "guide_chara00";
constexpr uint32_t kGuideBubbleColour = 0xF4F0E0FFu, kGuideGionColour = 0xF0B020FFu;
// Where the bubble and the character stand for an entry of side 0: the
// character small in the bottom left corner, left of the menus' help line
// and under the main-mode board's page key; its bubble a strip of one line
// above it, with the speaker's name on a tab over the strip's left end,
// under the lowest entry of the menus and the main-mode board and above the
// menus' help line.
constexpr float kGuideBubbleX = 264.0f, kGuideBubbleY = 561.0f, kGuideBubbleHalfW = 256.0f, kGuideBubbleHalfH = 10.0f;
constexpr float kGuideNameTabW = 100.0f, kGuideNameTabH = 18.0f;
// The bubble's and the character's depth on their frame, which stands at
// -100 as the guide's texts do: a little behind the texts and in front of
// the windows of the menus under them (the main-mode board's rewards list
// stands at -91).
constexpr float kGuideBubbleDepth = 4.0f;
constexpr float kGuideCharaX = 50.0f, kGuideCharaY = 670.0f, kGuideCharaHalfW = 40.0f, kGuideCharaHalfH = 46.0f;
GameDataFile BuildGuideUiFile();

// The guide's texts: the name format, the speaker and the lines.
struct GuideText {
  std::string id;
  std::string english;
  std::string japanese;
};
const std::vector<GuideText>& GuideTexts();

}  // namespace testsupport
