// The lettering of the generated UI files: the builders of the screens the
// player reads draw every lettering part as a picture of its words, in every
// language folder's look, with the letters inside the part's box (neither
// clipped at its edges nor empty nor shrunk to specks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "arcadebuilder.h"
#include "battlehudbuilder.h"
#include "battleoverlaybuilder.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "fightertablebuilder.h"
#include "customizemenubuilder.h"
#include "modeselectbuilder.h"
#include "onlinemenubuilder.h"
#include "optionmenubuilder.h"
#include "stageselectbuilder.h"
#include "titlebuilder.h"
#include "uifilebuilder.h"
#include "versusmenubuilder.h"
#include "wordpicturebuilder.h"
#include "wordtable.h"

namespace {

using testsupport::DrawnLettering;
using testsupport::WordKind;

// Where the ink of a picture lies (texels at least half covered).
struct Ink {
  int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool onEdge = false;  // any texel of the outermost ring is covered
};

Ink InkOf(const testsupport::WordPicture& p) {
  Ink ink;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t alpha = p.texels[size_t(y) * p.width + x] & 0xFF;
      if (alpha < 128) continue;
      ++ink.count;
      ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
      ink.onEdge = ink.onEdge || x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
    }
  return ink;
}

bool Blank(const std::string& words) { return words.find_first_not_of(" \n") == std::string::npos; }

// The words fill their box: the letters reach a third of its height, or
// (words shrunk to a long box's width) two thirds of its width.
void ExpectReadable(const DrawnLettering& d) {
  SCOPED_TRACE(d.part + " in " + d.folder + ": \"" + d.request.words + "\"");
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.letters.width, static_cast<uint16_t>(std::ceil(d.request.width)));
  ASSERT_EQ(d.letters.height, static_cast<uint16_t>(std::ceil(d.request.height)));
  if (Blank(d.request.words)) return;
  const Ink ink = InkOf(d.letters);
  ASSERT_GT(ink.count, 0) << "no letters drawn";
  EXPECT_FALSE(ink.onEdge) << "letters clipped at the box's edge (" << d.letters.width << " x " << d.letters.height
                           << ")";
  const int inkWidth = ink.x1 - ink.x0 + 1, inkHeight = ink.y1 - ink.y0 + 1;
  EXPECT_TRUE(inkHeight * 3 >= d.letters.height || inkWidth * 3 >= d.letters.width * 2)
      << "letters of " << inkWidth << " x " << inkHeight << " in a box of " << d.letters.width << " x "
      << d.letters.height;
}

// The screens a player reads from the title to the battle's end, built as
// the data generator builds them.
void BuildTheScreens() {
  const std::vector<std::string> codes = testsupport::CharaSelectFighterCodes();
  testsupport::BuildTitleFiles({testsupport::kSyntheticFighterCode});
  testsupport::BuildModeSelectFiles();
  testsupport::BuildVersusMenuFiles();
  testsupport::BuildArcadeFiles();
  testsupport::BuildOptionMenuFiles();
  testsupport::BuildOnlineMenuFiles();
  testsupport::BuildCustomizeMenuFiles();
  testsupport::BuildCharaSelectFiles(codes);
  testsupport::BuildStageSelectFiles();
  testsupport::BuildBattleSelectFiles();
  testsupport::BuildBattleLoadingFiles(codes);
  testsupport::BuildBattleHudFiles();
  testsupport::BuildBattleResultFiles();
}

TEST(Lettering, TheScreensDrawEveryKindOfPlateReadablyInEveryFolderLook) {
  BuildTheScreens();
  const std::vector<DrawnLettering> drawn = testsupport::DrawnLetteringSoFar();
  std::set<std::pair<int, std::string>> kindsByFolder;
  for (const DrawnLettering& d : drawn) {
    ExpectReadable(d);
    kindsByFolder.insert({static_cast<int>(d.request.kind),
                          testsupport::LetteringFolderOf("/" + d.folder + "/").japanese ? "jpn" : "eng"});
  }
  // Every kind in the Latin folders' look and the Japanese one.
  for (int kind = 0; kind < testsupport::kWordKindCount; ++kind)
    for (const char* folder : {"eng", "jpn"})
      EXPECT_TRUE(kindsByFolder.count({kind, folder})) << "no plate of kind " << kind << " in " << folder;
  // The parts the player must read by name.
  std::set<std::string> parts;
  for (const DrawnLettering& d : drawn) parts.insert(d.part);
  for (const char* part : {"title_logo", "title_pressstart", "msel_select_txt01", "msel_select_txt08",
                           "offline_txt_topmenu_select00_00", "csel_txt_title", "ssel_txt_title", "signal_round",
                           "signal_fight", "signal_ko", "signal_timeover", "result_win_0", "online_matching00_vs_in"})
    EXPECT_TRUE(parts.count(part)) << part << " drawn as no lettering";
  // A part that reads as lettering and keeps a flat colour is a bar without
  // words on the screen.
  EXPECT_EQ(testsupport::UnknownLetteringPartsSoFar(), std::vector<std::string>{});
}

TEST(Lettering, EveryRowOfTheWordTableHasItsGlyphsInEveryFolder) {
  // Boxes of each kind's usual size: each row's words, in each folder's
  // words and font, drawn whole.
  const float boxes[testsupport::kWordKindCount][2] = {{400, 30}, {460, 38}, {240, 32},
                                                       {480, 80}, {120, 24}, {480, 16}};
  for (const testsupport::LetteringFolder& folder : testsupport::LetteringFolders()) {
    std::set<std::string> seen;
    for (const testsupport::UiWords& row : testsupport::AllUiWords()) {
      DrawnLettering d;
      d.part = row.part;
      d.folder = folder.folder;
      d.request.words = folder.japanese && !row.japanese.empty() ? row.japanese : row.english;
      if (!seen.insert(d.request.words + char('0' + static_cast<int>(row.kind))).second) continue;
      d.request.kind = row.kind;
      d.request.font = folder.font;
      d.request.width = boxes[static_cast<int>(row.kind)][0];
      d.request.height = boxes[static_cast<int>(row.kind)][1];
      testsupport::PaintWordPicture(d.request, &d.letters, &d.error);
      ExpectReadable(d);
    }
  }
}

TEST(Lettering, PicturesAreCentredLeftOrRightAsAsked) {
  struct Case {
    testsupport::WordAlign align;
    int from, to;  // where the ink's middle lies, in tenths of the width
  } const cases[] = {{testsupport::WordAlign::kLeft, 0, 3},
                     {testsupport::WordAlign::kCentre, 4, 6},
                     {testsupport::WordAlign::kRight, 7, 10}};
  for (const Case& c : cases) {
    testsupport::WordPictureRequest request{"KO", WordKind::kCall, testsupport::WordFont::kLatin, c.align, 400, 40};
    testsupport::WordPicture picture;
    std::string error;
    ASSERT_TRUE(testsupport::PaintWordPicture(request, &picture, &error)) << error;
    const Ink ink = InkOf(picture);
    const int middle = (ink.x0 + ink.x1) / 2 * 10 / picture.width;
    EXPECT_GE(middle, c.from) << static_cast<int>(c.align);
    EXPECT_LE(middle, c.to) << static_cast<int>(c.align);
  }
  // A character no font has is an error, not an empty plate.
  testsupport::WordPicture picture;
  std::string error;
  EXPECT_FALSE(testsupport::PaintWordPicture({"\xF4\x8F\xBF\xBD", WordKind::kPlate}, &picture, &error));
  EXPECT_NE(error.find("U+"), std::string::npos) << error;
}

}  // namespace
